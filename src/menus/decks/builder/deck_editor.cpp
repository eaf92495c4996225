/*
 * Holds one open deck document and applies selection and edits to it. Lane edits share one path:
 * split the document with Lanes, change that temporary split, then write it back through Commit.
 * The chosen copy is kept as a lane and an index, not as an identity, so an edit that succeeds
 * calls Forget before positions can shift. Edits leave the summary alone, so CanSave answers from
 * the last Summarise until that is called again.
 */
#include "menus/decks/builder/deck_editor.h"

#include <utility>
#include <vector>

#include "core/unicode.h"
#include "words/duel/narration.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using words::MenuWords;

// Walks the copies by index because card and finish are read separately; with no finish given,
// copies in different finishes count together.
std::int64_t Counted(const decks::DeckCopies& copies, std::string_view card,
                     std::optional<wire::Finish> finish) {
  std::int64_t count = 0;
  for (std::size_t at = 0; at < copies.Count(); ++at)
    if (copies[at] == card && (!finish || copies.FinishOf(at) == *finish)) ++count;
  return count;
}

// The reference points into the caller's own lanes, so that object must outlive its use, and
// changing it leaves the document untouched until Commit. Main sits after the switch so that every
// path returns a lane.
std::vector<decks::DeckCopy>& LaneIn(decks::DeckLanes& lanes, DeckLane lane) {
  switch (lane) {
    case DeckLane::Legends: return lanes.Legends;
    case DeckLane::Wishes: return lanes.Wishes;
    case DeckLane::Main: break;
  }
  return lanes.Main;
}

}  // namespace

// The snapshot is taken from Write, not from the text the deck was loaded from, so Dirty compares
// two outputs of the same writer and a freshly opened deck starts unchanged. The summary stays
// empty, and CanSave false, until Summarise runs.
void DeckEditor::Open(std::optional<decks::DeckDocument> deck) {
  editing_ = std::move(deck);
  stored_ = editing_ ? std::optional<std::string>(editing_->Write()) : std::nullopt;
  summary_.reset();
  ForgetHero();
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

// Choosing.

bool DeckEditor::Select(const decks::DeckGuidance& guidance, std::string_view definitionId,
                        wire::Finish finish) {
  const wire::CatalogueEntry* printing = guidance.Printing(definitionId);
  if (!printing) return false;
  // The entry is copied into hero_, so the hero does not depend on the pointer that guidance
  // returned.
  hero_ = *printing;
  aloneIn_ = Collection::Printed(printing, finish) ? finish : wire::Finish::NonFoil;
  Forget();
  return true;
}

// Every check comes before the first assignment, so a refused call leaves the earlier hero and
// choice as they were.
bool DeckEditor::SelectCopy(const decks::DeckGuidance& guidance, DeckLane lane, int index) {
  if (!editing_ || index < 0) return false;
  decks::DeckLanes lanes = Lanes(guidance);
  const std::vector<decks::DeckCopy>& copies = LaneIn(lanes, lane);
  if (static_cast<std::size_t>(index) >= copies.size()) return false;
  const decks::DeckCopy& copy = copies[static_cast<std::size_t>(index)];
  const wire::CatalogueEntry* printing = guidance.Printing(copy.Card);
  if (!printing) return false;
  hero_ = *printing;
  // The finish is stored beside the choice so that HeroFinish still gives it after Forget, for
  // example once this copy has been removed.
  aloneIn_ = copy.Finish;
  chosenLane_ = lane;
  chosenIndex_ = index;
  return true;
}

void DeckEditor::Forget() {
  chosenLane_.reset();
  chosenIndex_ = -1;
}

void DeckEditor::ForgetHero() {
  Forget();
  hero_.reset();
  aloneIn_ = wire::Finish::NonFoil;
}

// The lanes are split afresh on each call and the index is checked again, since the document can
// also be changed through Editing. An index of 4 in a lane now holding 4 copies gives none.
std::optional<decks::DeckCopy> DeckEditor::Chosen(const decks::DeckGuidance& guidance) const {
  if (!editing_ || !chosenLane_ || chosenIndex_ < 0) return std::nullopt;
  decks::DeckLanes lanes = Lanes(guidance);
  const std::vector<decks::DeckCopy>& copies = LaneIn(lanes, *chosenLane_);
  if (static_cast<std::size_t>(chosenIndex_) >= copies.size()) return std::nullopt;
  return copies[static_cast<std::size_t>(chosenIndex_)];
}

wire::Finish DeckEditor::HeroFinish(const decks::DeckGuidance& guidance) const {
  const std::optional<decks::DeckCopy> chosen = Chosen(guidance);
  return chosen ? chosen->Finish : aloneIn_;
}

// The rules of adding.

std::string DeckEditor::WhyNot(const decks::DeckGuidance& guidance, const Collection& holdings,
                               const wire::CatalogueEntry& printing, wire::Finish finish) const {
  // The tests run from the most basic reason to the most specific, and the first that fails
  // supplies the message: no lane for the kind, none owned, too many copies of the card, then a
  // full lane.
  const std::optional<DeckLane> lane = DeckGrid::LaneOf(printing.Kind);
  if (!lane)
    return unicode::ToUpper(
        MenuWords::Format(NowhereReason, words::Narration::Word(printing.Kind)));
  if (holdings.Owned(&printing, finish) == 0) return std::string(MenuWords::Say(NotOwnedReason));
  // Counts all finishes together, so a foil and a non-foil copy of one card use up the same
  // allowance.
  const std::int64_t copies = Copies(printing.Id.Value);
  const std::string name = MenuWords::CardName(printing.Name);
  if (*lane != DeckLane::Main) {
    // The number shown in the message is a literal separate from the constant tested, here and in
    // the limits below; change both together.
    if (copies >= decks::DeckGuidance::MostNexusCopies)
      return MenuWords::Format(NexusCopiesReason, name, "1");
    if (*lane == DeckLane::Wishes && static_cast<std::int64_t>(Lanes(guidance).Wishes.size()) >=
                                         decks::DeckGuidance::RequiredWishes)
      return MenuWords::Format(WishesFullReason, "3");
    return {};
  }
  if (copies >= decks::DeckGuidance::MostCopies)
    return MenuWords::Format(MainCopiesReason, name, copies, "3");
  // Without a deck the count is taken as 0, so this method can still answer; AddCopy refuses that
  // case itself.
  if (static_cast<std::int64_t>(editing_ ? editing_->MainDeck().Count() : 0) >=
      decks::DeckGuidance::MostMainDeck)
    return MenuWords::Format(MainFullReason, "50");
  return {};
}

// Editing.

bool DeckEditor::AddCopy(const decks::DeckGuidance& guidance, const Collection& holdings,
                         std::string_view definitionId, wire::Finish finish) {
  if (!editing_) return false;
  const wire::CatalogueEntry* printing = guidance.Printing(definitionId);
  if (!printing) return false;
  const std::optional<DeckLane> lane = DeckGrid::LaneOf(printing->Kind);
  // The lane test must come first, as the lane is dereferenced below; an empty reason from WhyNot
  // is what permits the copy.
  if (!lane || !WhyNot(guidance, holdings, *printing, finish).empty()) return false;
  Forget();
  decks::DeckLanes lanes = Lanes(guidance);
  LaneIn(lanes, *lane).push_back({.Card = printing->Id.Value, .Finish = finish});
  Commit(lanes);
  return true;
}

// Lane and index are taken by value, which Remove relies on: it passes the chosen position, and
// Forget clears those fields before the erase uses it.
bool DeckEditor::RemoveAt(const decks::DeckGuidance& guidance, DeckLane lane, int index) {
  if (!editing_ || index < 0) return false;
  decks::DeckLanes lanes = Lanes(guidance);
  std::vector<decks::DeckCopy>& copies = LaneIn(lanes, lane);
  if (static_cast<std::size_t>(index) >= copies.size()) return false;
  Forget();
  copies.erase(copies.begin() + index);
  Commit(lanes);
  return true;
}

std::optional<decks::DeckCopy> DeckEditor::Lift(const decks::DeckGuidance& guidance, DeckLane lane,
                                                int index) {
  if (!editing_ || index < 0) return std::nullopt;
  decks::DeckLanes lanes = Lanes(guidance);
  std::vector<decks::DeckCopy>& copies = LaneIn(lanes, lane);
  if (static_cast<std::size_t>(index) >= copies.size()) return std::nullopt;
  Forget();
  // Copied out before the erase, which would otherwise leave nothing valid to return.
  decks::DeckCopy lifted = copies[static_cast<std::size_t>(index)];
  copies.erase(copies.begin() + index);
  Commit(lanes);
  return lifted;
}

bool DeckEditor::Insert(const decks::DeckGuidance& guidance, DeckLane lane, int index,
                        decks::DeckCopy copy) {
  if (!editing_) return false;
  decks::DeckLanes lanes = Lanes(guidance);
  std::vector<decks::DeckCopy>& copies = LaneIn(lanes, lane);
  // With 4 copies in the lane, index 2 inserts before the third, while -1 or 4 appends. The
  // iterator stays valid because nothing touches the vector before the insert.
  const auto at = index >= 0 && static_cast<std::size_t>(index) < copies.size()
                      ? copies.begin() + index
                      : copies.end();
  Forget();
  copies.insert(at, std::move(copy));
  Commit(lanes);
  return true;
}

bool DeckEditor::Remove(const decks::DeckGuidance& guidance) {
  if (!editing_ || !hero_) return false;
  if (Chosen(guidance)) return RemoveAt(guidance, *chosenLane_, chosenIndex_);
  const std::string& card = hero_->Id.Value;
  const wire::Finish finish = aloneIn_;
  decks::DeckCopies& main = editing_->MainDeck();
  decks::DeckCopies& nexus = editing_->NexusDeck();
  // Short-circuiting stops at the first success, so at most one of these four attempts takes
  // effect. The hero is kept, so calling again goes on to the next matching copy.
  const bool removed = TakeOut(main, card, finish) || TakeOut(nexus, card, finish) ||
                       main.Remove(card) || nexus.Remove(card);
  if (removed) Forget();
  return removed;
}

// Clears both parts before refilling them, so lanes must be a complete split: a copy left out of
// it is lost from the deck. Callers therefore start from Lanes and change only the one lane.
void DeckEditor::Commit(const decks::DeckLanes& lanes) {
  if (!editing_) return;
  decks::DeckCopies& main = editing_->MainDeck();
  main.Clear();
  for (const decks::DeckCopy& copy : lanes.Main) main.Add(copy);
  decks::DeckCopies& nexus = editing_->NexusDeck();
  nexus.Clear();
  for (const std::vector<decks::DeckCopy>* lane : {&lanes.Legends, &lanes.Wishes})
    for (const decks::DeckCopy& copy : *lane) nexus.Add(copy);
}

// Forgets the choice first, since its index would point at a different card afterwards. The saved
// snapshot is untouched, so Dirty reports the replacement if the text differs.
void DeckEditor::StandardDeck(const decks::DeckGuidance& guidance) {
  if (!editing_) return;
  Forget();
  guidance.StandardDeck(*editing_);
}

bool DeckEditor::TakeOut(decks::DeckCopies& copies, std::string_view card, wire::Finish finish) {
  for (std::size_t at = 0; at < copies.Count(); ++at) {
    if (copies[at] == card && copies.FinishOf(at) == finish) {
      // Returning at once means the loop never continues over positions that the removal has
      // shifted.
      copies.RemoveAt(at);
      return true;
    }
  }
  return false;
}

}  // namespace quennath::menus
