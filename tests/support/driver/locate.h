#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/math/geometry.h"
#include "platform/ui/element.h"

/// Finding controls as a player would, and saying what is in the way.
namespace quennath::locate {

/// `path` is an element's name, or names joined by '/', each somewhere beneath the one before. Of
/// several in the window's panels, the best is one that the pointer reaches, then one that is
/// shown. Null when there is none.
ui::Ref<> Find(std::string_view path);

/// What keeps `element` out of sight, as the end of a sentence; none when it is shown.
std::optional<std::string> WhyHidden(const ui::Element& element);

/// A screen point at which the pointer lands on `element` or within it, the middle if that will do.
/// Throws `DriverError`, naming what hides or covers it, when there is none.
Vec2 PointOn(const ui::Element& element);

/// `Button "submit"`, or `Element .scrim within "dialog"`.
std::string Describe(const ui::Element& element);

}  // namespace quennath::locate
