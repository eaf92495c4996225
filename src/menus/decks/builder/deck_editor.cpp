#include "menus/decks/builder/deck_editor.h"

#include <utility>

namespace quennath::menus {
namespace {

std::int64_t Counted(const decks::DeckCopies& copies, std::string_view card,
                     std::optional<wire::Finish> finish) {
  std::int64_t count = 0;
  for (std::size_t at = 0; at < copies.Count(); ++at)
    if (copies[at] == card && (!finish || copies.FinishOf(at) == *finish)) ++count;
  return count;
}

}  // namespace

void DeckEditor::Open(std::optional<decks::DeckDocument> deck) {
  editing_ = std::move(deck);
  stored_ = editing_ ? std::optional<std::string>(editing_->Write()) : std::nullopt;
  summary_.reset();
}

bool DeckEditor::Dirty() const { return editing_ && editing_->Write() != stored_; }

void DeckEditor::Saved() {
  if (editing_) stored_ = editing_->Write();
}

void DeckEditor::Summarise(const decks::DeckGuidance& guidance) {
  if (editing_)
    summary_ = guidance.Summarise(*editing_);
  else
    summary_.reset();
}

decks::DeckLanes DeckEditor::Lanes(const decks::DeckGuidance& guidance) const {
  return editing_ ? guidance.Lanes(*editing_) : decks::DeckLanes{};
}

std::int64_t DeckEditor::Copies(std::string_view definitionId) const {
  if (!editing_) return 0;
  return Counted(editing_->MainDeck(), definitionId, std::nullopt) +
         Counted(editing_->NexusDeck(), definitionId, std::nullopt);
}

std::int64_t DeckEditor::CopiesIn(std::string_view definitionId, wire::Finish finish) const {
  if (!editing_) return 0;
  return Counted(editing_->MainDeck(), definitionId, finish) +
         Counted(editing_->NexusDeck(), definitionId, finish);
}

}  // namespace quennath::menus
