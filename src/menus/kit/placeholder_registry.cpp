/*
 * Keeps two lists per screen, names and elements, that grow and shrink together so that one index
 * means the same entry in both.
 */
#include "menus/kit/placeholder_registry.h"

#include <algorithm>
#include <iterator>

#include "core/errors.h"

namespace quennath::menus {

void PlaceholderRegistry::Register(MenuScreen screen, std::string_view name, ui::Element* element) {
  Record(screen, name, element);
  // Record has thrown by now if there is no element, so the pointer can be used.
  element->SetEnabled(false);
}

void PlaceholderRegistry::Record(MenuScreen screen, std::string_view name, ui::Element* element) {
  if (!element)
    throw ArgumentError("element", "no element named " + std::string(name) + " on " +
                                       NameOf(screen) + " to register as a placeholder");
  names_[screen].emplace_back(name);
  elements_[screen].push_back(element->shared_from_this());
  element->AddClass(ClassName);
}

void PlaceholderRegistry::Release(MenuScreen screen, std::string_view name) {
  std::vector<std::string>& names = names_[screen];
  const auto found = std::ranges::find(names, name);
  if (found == names.end()) return;
  std::vector<ui::Ref<>>& elements = elements_[screen];
  const auto at = elements.begin() + std::distance(names.begin(), found);
  // This copy keeps the element alive after its entry is erased, for the two calls below. With
  // names A, B, A, releasing A removes index 0 from both lists and leaves the later A.
  const ui::Ref<> element = *at;
  names.erase(found);
  elements.erase(at);
  element->RemoveClass(ClassName);
  element->SetEnabled(true);
}

}  // namespace quennath::menus
