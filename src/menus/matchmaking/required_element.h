#pragma once

#include <string>
#include <string_view>

#include "core/errors.h"
#include "platform/ui/element.h"

namespace quennath::menus {

/// The element of kind `T` named `name` under `root`. A missing one, or one of another kind, is an
/// `InvalidOperationError` naming the kind and the name, for the layout and the matchmaking screen
/// agree on nothing else.
template <class T = ui::Element>
ui::Ref<T> RequiredElement(ui::Element& root, std::string_view name) {
  if (ui::Ref<T> found = root.Find<T>(name)) return found;
  throw InvalidOperationError("the Match Making tree has no " + std::string(T::kType) + " named '" +
                              std::string(name) +
                              "'; the handoff's name= is the contract between the layout and "
                              "this screen");
}

}  // namespace quennath::menus
