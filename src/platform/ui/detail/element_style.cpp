/*
 * Records what is out of date about an element and leaves a trail of `Descendant` marks up its
 * ancestors, by which the work can be found from the root. Inline declarations are split between
 * plain values and blocks for the cascade.
 */
#include "platform/ui/detail/element_style.h"

#include <algorithm>
#include <utility>

namespace quennath::ui::detail {
namespace {

bool NeedsCascade(const Declaration& declaration) {
  const auto inherits = [](const InlineStyle::Entry& entry) { return !entry.Value.has_value(); };
  return declaration.IsCustom() || declaration.IsDeferred() ||
         std::ranges::any_of(declaration.Fixed(), inherits);
}

}  // namespace

ElementStyle::ElementStyle(Element& owner)
    : Cascaded(InitialStyle()), Target(Cascaded.Style), Shown(Cascaded.Style), owner_(owner) {}

void ElementStyle::Invalidate(Stale what) {
  Pending.Add(what);
  for (Element* above = owner_.Parent(); above; above = above->Parent()) {
    ElementStyle& style = above->Styling();
    // An ancestor already marked has its own trail upwards, and one that is not displayed will
    // have everything beneath it restyled when it shows.
    if (!style.IsDisplayed || style.Pending.Has(Stale::Descendant)) break;
    style.Pending.Add(Stale::Descendant);
  }
}

void ElementStyle::Invalidate(std::span<const Dependency> dependencies) {
  for (const auto& [tested, subject] : dependencies) {
    if (!tested->Admits(owner_)) continue;
    // The element is itself the subject here; otherwise only elements beneath it can be affected,
    // and the subject is noted once for them.
    if (tested == subject) {
      Invalidate(Stale::Rules);
    } else if (IsDisplayed && std::ranges::count(PendingSubjects, subject) == 0) {
      PendingSubjects.push_back(subject);
      Invalidate(Stale::Descendant);
    }
  }
}

void ElementStyle::Declare(const Block& block) {
  Block cascading;
  for (const Declaration& declaration : block) {
    if (NeedsCascade(declaration)) {
      cascading.push_back(declaration);
    } else {
      for (const InlineStyle::Entry& entry : declaration.Fixed()) owner_.Style().Put(entry);
    }
  }
  if (cascading.empty()) return;
  // Each block has its own allocation, so pointers to it survive the growth of the vector.
  OwnBlocks.push_back(std::make_unique<const Block>(std::move(cascading)));
  Invalidate(Stale::Rules);
}

const StyleAndVariables& InitialStyle() {
  // Shared by all callers, because styles are compared by identity.
  static const StyleAndVariables initial{std::make_shared<ComputedStyle>(),
                                         std::make_shared<Variables>()};
  return initial;
}

}  // namespace quennath::ui::detail
