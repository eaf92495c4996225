#pragma once

#include <string>
#include <string_view>

#include "core/errors.h"
#include "platform/ui/element.h"

namespace quennath::menus {

/// The element of kind `T` named `name` under `root`: the first of that name below it, in tree
/// order. A missing one, or a first one of another kind, is an `InvalidOperationError` naming the
/// kind and the name, for the layout and the matchmaking screen agree on nothing else; a later
/// element of the name does not stand in for it.
template <class T = ui::Element>
ui::Ref<T> RequiredElement(ui::Element& root, std::string_view name) {
  ui::Ref<> named;
  for (const ui::Ref<>& child : root.Children())
    if ((named = child->Find(name))) break;
  if (ui::Ref<T> found = std::dynamic_pointer_cast<T>(named)) return found;
  throw InvalidOperationError("the Match Making tree has no " + std::string(T::kType) + " named '" +
                              std::string(name) +
                              "'; the handoff's name= is the contract between the layout and "
                              "this screen");
}

}  // namespace quennath::menus
