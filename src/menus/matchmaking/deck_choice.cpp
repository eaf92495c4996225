/*
 * Holds the player's choice of deck and format for a match and shows it in the deck list, the duel
 * panel and the status chip. `ShowDeck` settles the selection against the store, rebuilds the
 * cells and marks the chosen one, while `Choose` changes the selection and redraws the list just
 * when the deck has no cell yet. The lock is shared by all of this: while it is on, the selection
 * stays as it is and clicks, edits and sweeps do nothing.
 */
#include "menus/matchmaking/deck_choice.h"

#include <string>
#include <utility>

#include "decks/deck_store.h"
#include "menus/account/menu_session.h"
#include "menus/kit/deck_dressing.h"
#include "menus/kit/deck_visuals.h"
#include "menus/kit/touch_targets.h"
#include "menus/matchmaking/duel_art.h"
#include "menus/matchmaking/matchmaking_screen.h"
#include "platform/ui/button.h"
#include "platform/ui/style_values.h"
#include "platform/ui/text_element.h"
#include "presentation/services/sounds.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using decks::DeckDocument;
using words::MenuWords;

// Labels ignore picking, so a press on the text lands on the element beneath it.
ui::Ref<ui::Label> Words(std::string_view name, std::initializer_list<std::string_view> classes) {
  auto label = ui::Make<ui::Label>();
  label->SetName(std::string(name));
  for (std::string_view type : classes) label->AddClass(type);
  label->SetPicking(ui::Picking::Ignore);
  return label;
}

ui::Ref<> Part(std::string_view name, std::string_view className) {
  auto part = ui::Make<>();
  part->SetName(std::string(name));
  part->AddClass(className);
  return part;
}

}  // namespace

const std::array<std::pair<MatchFormat, std::string_view>, 5> DeckChoice::Formats{{
    {MatchFormat::Standard, "STANDARD"},
    {MatchFormat::Ranked, "RANKED"},
    {MatchFormat::Private, "PRIVATE"},
    {MatchFormat::Draft, "DRAFT"},
    {MatchFormat::VsAi, "VS AI"},
}};

const std::array<std::pair<std::string_view, std::string_view>, 4> DeckChoice::StatusClasses{{
    {Ready, "status--idle"},
    {Searching, "status--active"},
    {Found, "status--ok"},
    {NoDeck, "status--warn"},
}};

DeckChoice::DeckChoice(Parts parts, MenuSession& session, decks::DeckStore& decks,
                       Catalogue catalogue, EditDeckHook editDeck)
    : parts_(std::move(parts)),
      session_(session),
      decks_(decks),
      catalogue_(std::move(catalogue)),
      editDeck_(std::move(editDeck)) {}

// Updates the chips, the searching caption and the code row. The no-deck notice, the duel panel
// and the status also depend on the format, but are brought up to date by `ShowDeck`.
void DeckChoice::ChooseFormat(MatchFormat format) {
  format_ = format;
  for (const auto& [chip, element] : chips_)
    MatchmakingScreen::Light(*element, SegmentOnClass, chip == format);
  MenuWords::Put(*parts_.SearchingCaption, [format] {
    return MenuWords::Format(SearchingPhrase, std::string(MenuWords::Say(Word(format))));
  });
  Shown(*parts_.CodeRow, format == MatchFormat::Private);
}

std::string DeckChoice::Word(MatchFormat format) {
  for (const auto& [member, word] : Formats)
    if (member == format) return std::string(word);
  // A format that the table does not list is shown as its number.
  return std::to_string(static_cast<std::int32_t>(format));
}

// The order matters: `ResolveSelection` may replace the selected id, and `Mark` walks the cells
// that `DrawList` has just made.
void DeckChoice::ShowDeck() {
  const std::optional<DeckDocument> deck = ResolveSelection();
  DrawList();
  Mark(deck ? std::optional<std::string_view>(deck->Id()) : std::nullopt);
  Shown(*parts_.NoDeck, !deck && format_ != MatchFormat::VsAi);
  if (around_.ShowFindState) around_.ShowFindState();
  if (Idle()) {
    // Against the AI, the deck from the `VsAiDeck` hook decides whether a match can be played,
    // even when the player has no legal deck.
    const bool playable = format_ == MatchFormat::VsAi ? VsAiDeck().has_value() : deck.has_value();
    Wear(*parts_.Status, playable ? Ready : NoDeck);
  }
}

// Tries the present selection, then the store's active deck, then the first legal deck in store
// order, and stores the result. With "a" selected but illegal, "b" active but illegal and "c"
// legal, the selection becomes "c"; with no legal deck it is cleared. Under the lock the selected
// deck is returned as the store has it, without a check of its legality.
std::optional<DeckDocument> DeckChoice::ResolveSelection() {
  if (locked_) return Selected();
  const std::vector<DeckDocument> all = decks_.All();
  std::optional<DeckDocument> found = LegalIn(all, selectedDeck_.value_or(""));
  if (!found) found = LegalIn(all, decks_.ActiveDeck());
  if (!found)
    for (const DeckDocument& deck : all)
      if (Legal(deck)) {
        found = deck;
        break;
      }
  selectedDeck_ = found ? std::optional(found->Id()) : std::nullopt;
  return found;
}

std::optional<DeckDocument> DeckChoice::LegalIn(std::span<const DeckDocument> decks,
                                                std::string_view id) {
  // An empty id stands for no choice, which is how an unset selection arrives here.
  if (id.empty()) return std::nullopt;
  for (const DeckDocument& deck : decks)
    if (deck.Id() == id) return Legal(deck) ? std::optional(deck) : std::nullopt;
  return std::nullopt;
}

bool DeckChoice::Legal(const DeckDocument& deck) { return Guidance().Summarise(deck).Legal(); }

const decks::DeckGuidance& DeckChoice::Guidance() {
  // Built from the catalogue at the first need and then reused, as the list and the legality
  // checks ask for it often.
  if (!guidance_) guidance_.emplace(catalogue_());
  return *guidance_;
}

std::optional<DeckDocument> DeckChoice::Selected() const {
  return selectedDeck_ ? decks_.Get(*selectedDeck_) : std::nullopt;
}

std::optional<DeckDocument> DeckChoice::Active() const { return decks_.Active(); }

void DeckChoice::DrawList() {
  // The list, the map and the order are emptied together so that they keep describing the same
  // cells. A pointer taken earlier from `Cell` or `EditButton` must not be used after this.
  parts_.DeckList->Clear();
  cells_.clear();
  cellOrder_.clear();
  const std::string active = decks_.ActiveDeck();
  // A missing inventory is passed on as none and not as an empty list, so the two cases stay
  // distinct.
  const auto& inventory = session_.Inventory();
  const std::vector<const Sleeve*> offered = DeckVisuals::OfferedSleeves(
      inventory ? std::optional(std::vector<std::string>(inventory->Sleeves.begin(),
                                                         inventory->Sleeves.end()))
                : std::nullopt);
  const decks::DeckGuidance& guidance = Guidance();
  for (const DeckDocument& deck : decks_.All()) {
    // Illegal decks get no cell, so `Cell` returns null for their ids.
    if (!guidance.Summarise(deck).Legal()) continue;
    ui::Ref<> cell = BuildCell(deck, offered, guidance, deck.Id() == active);
    parts_.DeckList->Add(cell);
    cells_.emplace(deck.Id(), std::move(cell));
    cellOrder_.push_back(deck.Id());
  }
  // The edit buttons are new, so the present lock has to be applied to them again.
  ShowLock();
}

ui::Ref<> DeckChoice::BuildCell(const DeckDocument& deck, std::span<const Sleeve* const> offered,
                                const decks::DeckGuidance& guidance, bool active) {
  const DeckVisuals::Lookup printing = [&guidance](std::string_view id) {
    return guidance.Printing(id);
  };
  // The cell gets a function and not the present value, so it reads the lock as it stands when
  // asked.
  ui::Ref<> cell =
      DeckVisuals::Cell(std::string(CellPrefix) + deck.Id(), &deck, [this] { return locked_; });

  ui::Ref<> body = Part("body", "mm-deck__body");
  ui::Ref<> sleeve = DeckVisuals::CardSlot("sleeve", SleeveWidth);
  DeckVisuals::Back(*sleeve, &DeckVisuals::SleeveOf(&deck, offered));
  body->Add(std::move(sleeve));
  ui::Ref<> words = Part("words", "mm-deck__words");
  ui::Ref<ui::Label> name = Words("name", {"t-display", "mm-deck__name"});
  // Without markup, a name that contains tag-like characters is shown as it was written.
  name->SetMarkup(false);
  name->SetText(deck.Name);
  words->Add(std::move(name));
  ui::Ref<ui::Label> counts = Words("counts", {"t-body", "mm-deck__counts"});
  // The text function captures just the two numbers, so it does not rely on `deck`, which lives
  // only as long as the loop in `DrawList`.
  const auto main = static_cast<std::int64_t>(deck.MainDeck().Count());
  const auto nexus = static_cast<std::int64_t>(deck.NexusDeck().Count());
  MenuWords::Put(*counts, [main, nexus] { return Counts(main, nexus); });
  words->Add(std::move(counts));
  body->Add(std::move(words));
  ui::Ref<> featured = Part("featured", "mm-deck__featured");
  int at = 0;
  for (const FeaturedCard& card : DeckVisuals::FeaturedThree(deck, printing)) {
    ui::Ref<> slot = DeckVisuals::CardSlot("featured-" + std::to_string(at), FeaturedWidth);
    // The first slot stands free; those from the second on are tucked.
    if (at > 0) slot->AddClass("mm-deck__card--tucked");
    DeckVisuals::Face(*slot, card.Printing ? &*card.Printing : nullptr, card.Finish);
    featured->Add(std::move(slot));
    ++at;
  }
  body->Add(std::move(featured));
  cell->Add(std::move(body));

  ui::Ref<> foot = Part("foot", "mm-deck__foot");
  // A deck without a presentation and a presentation without an arena both give no key. The tile
  // is added only if `ArenaOf` then returns an arena.
  const std::optional<std::string_view> arenaKey =
      deck.Presentation && deck.Presentation->Arena
          ? std::optional<std::string_view>(*deck.Presentation->Arena)
          : std::nullopt;
  if (const auto arena = DeckDressing::ArenaOf(arenaKey)) {
    ui::Ref<> tile = DeckVisuals::StillTile(arena->Resource(), ArenaWidth, ArenaHeight);
    tile->SetName("arena");
    tile->AddClass("mm-deck__arena");
    foot->Add(std::move(tile));
  }
  if (active) {
    ui::Ref<ui::Label> mark = Words("active", {"t-display", "t-caption", "mm-deck__active"});
    MenuWords::Put(*mark, ActivePhrase);
    foot->Add(std::move(mark));
  }
  auto edit = ui::Make<ui::Button>();
  edit->SetName("edit-deck");
  for (std::string_view type : {"btn--link", "t-display", "mm-deck__edit"}) edit->AddClass(type);
  MenuWords::Put(*edit, EditPhrase);
  // The id is copied into the handler, which outlives `deck`.
  edit->Clicked().connect([this, id = deck.Id()] { EditDeck(id); });
  foot->Add(std::move(edit));
  cell->Add(std::move(foot));

  TouchTargets::Pressable(*cell);
  // The handler refers to its cell by plain reference; a `Ref` kept in the cell's own handler
  // would make the cell hold itself alive.
  ui::Element& held = *cell;
  cell->On<ui::ClickEvent>(
      [this, &held, id = deck.Id()](ui::ClickEvent& click) { Clicked(held, id, click); });
  return cell;
}

// A click inside the edit button also reaches the cell. It is left alone here, so that opening a
// deck for editing does not select it as well.
void DeckChoice::Clicked(ui::Element& cell, const std::string& id, ui::ClickEvent& click) {
  if (ui::Button* edit = cell.Find<ui::Button>("edit-deck").get();
      edit && click.Target && edit->Contains(*click.Target))
    return;
  if (locked_) {
    click.Stop();
    return;
  }
  // `Choose` also returns true for the deck already selected, so the ids are compared to play the
  // sound for a real change only.
  const std::optional<std::string> before = selectedDeck_;
  if (Choose(id) && selectedDeck_ != before)
    presentation::Sounds::Play(presentation::SoundCue::UiToggle);
}

ui::Element* DeckChoice::Cell(std::optional<std::string_view> id) const {
  if (!id) return nullptr;
  const auto found = cells_.find(*id);
  return found == cells_.end() ? nullptr : found->second.get();
}

ui::Button* DeckChoice::EditButton(std::string_view id) const {
  ui::Element* cell = Cell(id);
  return cell ? cell->Find<ui::Button>("edit-deck").get() : nullptr;
}

// Returns false, changing nothing, when locked or when the deck is gone or illegal. The store is
// asked again because it may have changed since the list was drawn. A legal deck without a cell,
// such as one added since then, goes through `ShowDeck`, which builds it.
bool DeckChoice::Choose(std::string_view id) {
  if (locked_) return false;
  const std::optional<DeckDocument> deck = decks_.Get(id);
  if (!deck || !Legal(*deck)) return false;
  const bool same = selectedDeck_ == deck->Id();
  selectedDeck_ = deck->Id();
  ui::Element* cell = Cell(deck->Id());
  if (cell)
    Mark(deck->Id());
  else
    ShowDeck();
  // The cell is looked up anew, since `ShowDeck` may have replaced the whole list.
  if (!same && !locked_) DeckVisuals::Sweep(Cell(deck->Id()));
  return true;
}

// Selects the cell with this id and deselects the others; none deselects them all. Against the AI
// the list still marks the player's deck, but the duel panel shows the hook's deck.
void DeckChoice::Mark(std::optional<std::string_view> id) {
  for (const auto& [listed, cell] : cells_) DeckVisuals::Select(cell.get(), id && listed == *id);
  if (format_ == MatchFormat::VsAi) {
    const std::optional<DeckDocument> deck = VsAiDeck();
    ShowDuelDeck(deck ? &*deck : nullptr);
    return;
  }
  const std::optional<DeckDocument> deck = id ? decks_.Get(*id) : std::nullopt;
  ShowDuelDeck(deck ? &*deck : nullptr);
}

void DeckChoice::Sweep(ui::Element& cell) {
  if (!locked_) DeckVisuals::Sweep(&cell);
}

void DeckChoice::EditDeck(const std::string& id) {
  if (!locked_ && editDeck_) editDeck_(id);
}

std::string DeckChoice::Counts(std::int64_t main, std::int64_t nexus) {
  return MenuWords::Format(CountsPhrase, MenuWords::Number(main), MenuWords::Number(nexus));
}

// Null empties the name, the counts and the art, so nothing of the deck shown before remains.
void DeckChoice::ShowDuelDeck(const DeckDocument* deck) {
  parts_.DuelName->SetMarkup(false);
  if (!deck) {
    parts_.DuelName->SetText("");
    MenuWords::Put(*parts_.DuelCounts, [] { return std::string(); });
    parts_.Art->Show("", nullptr);
    return;
  }
  parts_.DuelName->SetText(deck->Name);
  const auto main = static_cast<std::int64_t>(deck->MainDeck().Count());
  const auto nexus = static_cast<std::int64_t>(deck->NexusDeck().Count());
  MenuWords::Put(*parts_.DuelCounts, [main, nexus] { return Counts(main, nexus); });
  const decks::DeckGuidance& guidance = Guidance();
  const wire::CatalogueEntry* banner = DeckVisuals::BannerCard(
      *deck, [&guidance](std::string_view id) { return guidance.Printing(id); });
  parts_.Art->Show(deck->Id(), banner ? Banner(*banner) : nullptr);
}

// Freezes or frees the choice without resolving it again; a caller that wants the selection
// checked after unlocking calls `ShowDeck`.
void DeckChoice::Lock(bool on) {
  locked_ = on;
  ShowLock();
}

void DeckChoice::ShowLock() {
  parts_.DeckList->SetClass(LockedClass, locked_);
  for (const std::string& id : cellOrder_)
    if (ui::Button* edit = EditButton(id)) edit->SetEnabled(!locked_);
}

void DeckChoice::Wear(ui::Label& chip, std::string_view word) {
  MenuWords::Put(chip, word);
  for (const auto& [said, className] : StatusClasses) chip.SetClass(className, said == word);
}

// `None` takes the element out of the layout, so it leaves no gap.
void DeckChoice::Shown(ui::Element& element, bool shown) {
  element.Style().Set(ui::style::Display, shown ? ui::Display::Flex : ui::Display::None);
}

const std::shared_ptr<const wire::CatalogueEntry>& DeckChoice::Banner(
    const wire::CatalogueEntry& printing) {
  // One entry for each printing, so that the art sees the very entry again and keeps its picture.
  auto& kept = banners_[printing.Id.Value];
  // A new key starts with a null pointer, which marks the first request. The entry is copied then,
  // so it does not depend on the lifetime of `printing`.
  if (!kept) kept = std::make_shared<const wire::CatalogueEntry>(printing);
  return kept;
}

std::optional<DeckDocument> DeckChoice::VsAiDeck() const {
  // An unset hook counts as no deck, which `ShowDeck` reports as not playable.
  return around_.VsAiDeck ? around_.VsAiDeck() : std::nullopt;
}

}  // namespace quennath::menus
