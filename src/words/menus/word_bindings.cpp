/*
 * Remembers which interface elements show translated words and says them again on request. What is
 * known of an element is a `Holder` attached to the element itself, while `written_` lists the
 * elements by weak pointer and so keeps none of them alive. Binding attaches and lists on first
 * use and later only overwrites the holder. `Resay` walks the list, drops the dead and compares
 * each text with the one last given.
 */
#include "words/menus/word_bindings.h"

#include <algorithm>
#include <utility>

#include "platform/ui/element.h"
#include "platform/ui/text_element.h"
#include "platform/ui/text_field.h"

namespace quennath::words {

void WordBindings::Put(ui::TextElement& element, Producer words, std::string said) {
  Holder& holder = HolderOf(element);
  holder.Text = std::move(words);
  holder.TextSaid = std::move(said);
  element.SetText(holder.TextSaid);
}

void WordBindings::Placeholder(ui::TextField& field, Producer words, std::string said) {
  Holder& holder = HolderOf(field);
  holder.Placeholder = std::move(words);
  holder.PlaceholderSaid = std::move(said);
  field.SetPlaceholder(holder.PlaceholderSaid);
}

bool WordBindings::Says(const ui::TextElement& element) const {
  const Holder* holder = Held(element);
  return holder && holder->Text && element.Text() == holder->TextSaid;
}

const WordBindings::Holder* WordBindings::Held(const ui::Element& element) {
  return element.Attachment<Holder>();
}

WordBindings::Holder& WordBindings::HolderOf(ui::Element& element) {
  // An element that already has a holder is not listed again, so `Resay` says it once however
  // often it is bound.
  if (Holder* held = element.Attachment<Holder>()) return *held;
  Holder& made = element.Attach<Holder>();
  written_.push_back(element.weak_from_this());
  if (written_.size() > forgetAt_) Forget();
  return made;
}

void WordBindings::Forget() {
  std::erase_if(written_, [](const std::weak_ptr<ui::Element>& entry) { return entry.expired(); });
  // Doubling keeps sweeps rare: with 300 entries left and `kFirstLimit` no more than 600, the next
  // sweep waits for the 601st.
  forgetAt_ = std::max(kFirstLimit, 2 * written_.size());
}

void WordBindings::Resay() {
  // A producer may bind elements of its own; those join the list after the ones kept here.
  std::vector<std::weak_ptr<ui::Element>> listed = std::exchange(written_, {});
  std::vector<std::weak_ptr<ui::Element>> kept;
  kept.reserve(listed.size());
  std::size_t next = 0;
  const auto rejoin = [&] {
    kept.insert(kept.end(), std::make_move_iterator(listed.begin() + next),
                std::make_move_iterator(listed.end()));
    kept.insert(kept.end(), std::make_move_iterator(written_.begin()),
                std::make_move_iterator(written_.end()));
    written_ = std::move(kept);
  };
  try {
    for (; next < listed.size(); ++next) {
      const ui::Ref<> element = listed[next].lock();
      if (!element || !element->Attachment<Holder>()) continue;
      // Kept before its producer runs, so an element whose words throw stays listed; the `++next`
      // below keeps `rejoin` from adding its moved-out entry again.
      kept.push_back(std::move(listed[next]));
      Resay(*element);
    }
  } catch (...) {
    // What is left unsaid stays bound, for the next time.
    ++next;
    rejoin();
    throw;
  }
  rejoin();
}

void WordBindings::Resay(ui::Element& element) {
  Holder& holder = *element.Attachment<Holder>();
  // Copies, since a producer may bind its element again and so replace itself.
  if (auto* text = dynamic_cast<ui::TextElement*>(&element); text && holder.Text) {
    if (text->Text() == holder.TextSaid) {
      const Producer words = holder.Text;
      // If the producer throws, `TextSaid` still matches what the element shows, so the next
      // `Resay` tries again.
      holder.TextSaid = words();
      text->SetText(holder.TextSaid);
    } else {
      // Drops the text producer only; the holder stays, since it may also carry a placeholder.
      holder.Text = nullptr;
    }
  }
  if (auto* field = dynamic_cast<ui::TextField*>(&element); field && holder.Placeholder) {
    const Producer words = holder.Placeholder;
    holder.PlaceholderSaid = words();
    field->SetPlaceholder(holder.PlaceholderSaid);
  }
}

}  // namespace quennath::words
