#include "platform/ui/attachments.h"

#include <algorithm>

namespace quennath::ui {

void Attachments::Clear() {
  while (!entries_.empty()) Remove(entries_.back().Type);
}

void Attachments::Remove(std::type_index type) {
  const auto entry = std::ranges::find(entries_, type, &Entry::Type);
  if (entry == entries_.end()) return;
  // Its destructor may look at the other attachments, so the list is put in order first.
  const std::shared_ptr<void> leaving = std::move(entry->Value);
  entries_.erase(entry);
}

}  // namespace quennath::ui
