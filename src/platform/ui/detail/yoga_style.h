#pragma once

#include <yoga/Yoga.h>

#include "platform/ui/style_properties.h"

namespace quennath::ui::detail {

/// Writes the layout properties of `style`. Only a value that differs makes the node dirty.
void WriteYogaStyle(YGNodeRef node, const ComputedStyle& style);

}  // namespace quennath::ui::detail
