/*
 * Keeps a copy of the account's decks and the id of the chosen one, and joins the list, the case,
 * the prompt and the share dialog to the deck store. Control comes back from those collaborators
 * through the callbacks handed out in `Build`; a handler goes to the store, then either `Refresh`
 * reads the decks again or `Draw` repaints from the copy already held. Pointers to listed decks
 * point into that copy, so none may be used after a `Refresh`. A deck just added is chosen by
 * `Refresh` first and `Select` second, because `Select` knows listed ids only.
 */
#include "menus/decks/deck_manager_screen.h"

#include <exception>
#include <string>
#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "decks/deck_code.h"
#include "decks/deck_store.h"
#include "hosting/duel_handoff.h"
#include "menus/account/menu_session.h"
#include "menus/decks/deck_case.h"
#include "menus/decks/deck_manager_list.h"
#include "menus/decks/deck_share_overlay.h"
#include "menus/kit/deck_dressing.h"
#include "menus/kit/deck_visuals.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/style_values.h"
#include "platform/ui/text_element.h"
#include "platform/ui/text_field.h"
#include "presentation/cards/menu_card_face.h"
#include "presentation/services/sounds.h"
#include "presentation/services/touch_layout.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using decks::DeckDocument;
using words::MenuWords;

/// The deck last sent to the preview, kept for the process: the menu scene is made again when the
/// duel scene hands back to it.
std::optional<std::string>& Previewed() {
  // Made on the first call and then shared by all screens of the process, so an id set by one
  // screen can be taken by the next one built.
  static std::optional<std::string> previewed;
  return previewed;
}

// For a raw pointer this overload wins over the by-value one, being more specialised, so the
// caller gets a reference once null is ruled out.
template <class T>
T& Given(T* given, std::string_view name) {
  if (!given) throw ArgumentError(name, "The Deck Manager needs its " + std::string(name) + ".");
  return *given;
}

template <class F>
F Given(F given, std::string_view name) {
  if (!given) throw ArgumentError(name, "The Deck Manager needs its " + std::string(name) + ".");
  return given;
}

/// Checks the arguments in their order, so that the first missing one is named.
decks::DeckStore& Checked(ui::Element* root, decks::DeckStore* store,
                          const DeckManagerScreen::Catalogue& catalogue, MenuSession* session,
                          const DeckManagerScreen::EditCardsAction& editCards) {
  // Runs inside the initialiser of `store_`, the first member declared, so a null `session` is
  // caught before the constructor dereferences it and `catalogue` and `editCards` are tested
  // before they are moved from.
  Given(root, "root");
  Given(store, "store");
  if (!catalogue) throw ArgumentError("catalogue", "The Deck Manager needs its catalogue.");
  Given(session, "session");
  if (!editCards) throw ArgumentError("editCards", "The Deck Manager needs its editCards.");
  return *store;
}

// Finds a named element of the wanted type or throws. The error is the same for each name: it
// lists what the layout must hold and does not say which element was missing.
template <class T = ui::Element>
ui::Ref<T> Required(ui::Element& root, std::string_view name) {
  if (ui::Ref<T> found = root.Find<T>(name)) return found;
  throw InvalidOperationError(std::string(DeckManagerScreen::MissingElement));
}

/// A name shown as it stands, whatever it holds.
void Literal(ui::Label& label, std::string text) {
  // Markup is turned off first, so a name such as "<b>X" shows its brackets instead of being read
  // as formatting. The text is captured by value, so it does not depend on the deck it came from,
  // which `Refresh` replaces.
  label.SetMarkup(false);
  MenuWords::Put(label, [text = std::move(text)] { return text; });
}

void Plated(ui::Button& button, bool primary) {
  button.SetClass("btn--primary", primary);
  button.SetClass("btn--glass", !primary);
  // The plate is optional: a button without one still gets its own classes.
  if (ui::Ref<> plate = button.FindByClass("plate")) {
    plate->SetClass("plate--primary", primary);
    plate->SetClass("plate--glass", !primary);
  }
}

}  // namespace

DeckManagerScreen::DeckManagerScreen(ui::Element* root, decks::DeckStore* store,
                                     Catalogue catalogue, MenuSession* session,
                                     EditCardsAction editCards, TopBarScreen::BackFunction back)
    : store_(Checked(root, store, catalogue, session, editCards)),
      catalogue_(std::move(catalogue)),
      session_(*session),
      editCards_(std::move(editCards)),
      toTheDuel_(session),
      chrome_(std::make_unique<TopBarScreen>(root, Title, std::move(back))),
      touch_(presentation::TouchLayout::On(*root)) {
  // `Build` must come first, since `Refresh` ends in a drawing that goes through `list_` and
  // `case_`.
  Build(*root);
  Refresh();
}

// Defined here, where the collaborators' headers are included; the class header only
// forward-declares some of them, and `unique_ptr` needs the complete type to delete it.
DeckManagerScreen::~DeckManagerScreen() = default;

// Construction.

void DeckManagerScreen::Build(ui::Element& root) {
  subject_ = Required<ui::Label>(root, "subject");
  status_ = Required<ui::Label>(root, "status");
  ui::Ref<ui::ScrollView> decks = Required<ui::ScrollView>(root, "decks");
  ui::Ref<ui::ScrollView> presentation = Required<ui::ScrollView>(root, "pres-scroll");
  // The case gets plain pointers, which keep nothing alive, and the temporary Refs end with this
  // statement, so the tree under `root` has to go on holding these elements.
  DeckCase::Elements parts{.PresentationScroll = presentation.get(),
                           .Pool = Required(root, "feature-pool").get(),
                           .Fan = Required(root, "fan").get(),
                           .SlotDots = Required(root, "slot-dots").get(),
                           .Playmat = Required(root, "playmat").get(),
                           .MatSleeve = Required(root, "mat-sleeve").get(),
                           .Slots = Required(root, "slots").get(),
                           .Mats = Required(root, "mats").get(),
                           .Arenas = Required(root, "arenas").get()};
  ui::Ref<> meta = Required(root, "deck-meta");
  ui::Ref<> actions = Required(root, "actions");
  deckName_ = Required<ui::Label>(root, "deck-name");
  parts.MatName = Required<ui::Label>(root, "mat-name").get();
  parts.SleeveName = Required<ui::Label>(root, "sleeve-name").get();
  parts.FeaturedLabel = Required<ui::Label>(root, "featured-label").get();
  parts.Previous = Required<ui::Button>(root, "prev").get();
  parts.Next = Required<ui::Button>(root, "next").get();
  editCardsButton_ = Required<ui::Button>(root, "edit-cards");
  // Looked up with `Find`, not `Required`: a layout without this button passes null here and does
  // not stop the screen from being built.
  parts.Preview = root.Find<ui::Button>(DeckCase::PreviewName).get();

  // Title and count are searched for inside the named header, because both headers use the same
  // two child names and a search from `root` could not tell them apart. Any of the three missing
  // throws; the count starts blank.
  const auto header = [&root](std::string_view name, std::string_view title) {
    ui::Ref<> found = root.Find(name);
    ui::Ref<ui::Label> titled = found ? found->Find<ui::Label>("title") : nullptr;
    ui::Ref<ui::Label> count = found ? found->Find<ui::Label>("count") : nullptr;
    if (!titled || !count) throw InvalidOperationError(std::string(MissingHeader));
    MenuWords::Put(*titled, title);
    count->SetText("");
    return std::pair(found, count);
  };
  const auto [listHeader, listCount] = header("list-header", "YOUR DECKS");
  const auto [presHeader, presCount] = header("pres-header", "PRESENTATION");
  parts.PresentationHeader = presHeader.get();
  parts.PresentationCount = presCount.get();

  // The callbacks hold `this`, which stays good because the screen cannot be copied or moved.
  // `RowSleeve` and `RedrawList` go through `list_`, which is made further down, so they must not
  // run while the case is being constructed. `Guidance` spells out its return type because a
  // lambda would otherwise return a copy.
  case_ = std::make_unique<DeckCase>(
      parts, touch_,
      DeckCase::Needs{.Selected = [this] { return Chosen(); },
                      .Save = [this](DeckDocument& deck) { Save(deck); },
                      .Offered = [this] { return OfferedSleeves(); },
                      .Guidance = [this]() -> const decks::DeckGuidance& { return Guidance(); },
                      .RowSleeve = [this](std::string_view id,
                                          const Sleeve& sleeve) { list_->ShowSleeve(id, sleeve); },
                      .RedrawList = [this] { DrawList(); },
                      .Preview = [this] { Preview(); }});

  metaLine_ = ui::Make<ui::Label>();
  metaLine_->SetName("deck-counts");
  metaLine_->AddClass("t-display");
  metaLine_->AddClass("t-label");
  metaLine_->Style().SetPadding(ui::Length(0));
  metaLine_->Style().SetMargin(ui::Length(0));
  meta->Add(metaLine_);

  Primary(*actions);
  connections_ += editCardsButton_->Clicked().connect([this] { EditCards(); });

  list_ = std::make_unique<DeckManagerList>(
      *decks, *listCount, touch_,
      DeckManagerList::Actions{.Select = [this](const std::string& id) { Select(id); },
                               .Rename = [this](const std::string& id) { AskRename(id); },
                               .Duplicate = [this](const std::string& id) { Duplicate(id); },
                               .Delete = [this](const std::string& id) { AskDelete(id); },
                               .NewDeck = [this] { AskNewDeck(); },
                               .Import = [this] { Import(); }});

  prompt_ = std::make_unique<DeckPromptLayer>(root, [this] { Answer(); }, [this] { Cancel(); });
  // `shared_from_this` needs `root` to be owned by a shared pointer already.
  share_ = std::make_unique<DeckShareOverlay>(root.shared_from_this());
}

/// The Active Deck's button, in the top bar's actions: the one the layout authors there, or one
/// made like it.
void DeckManagerScreen::Primary(ui::Element& actions) {
  // Each part is looked for and made only when absent, so a layout may author the whole button, a
  // bare one, or none.
  active_ = actions.Find<ui::Button>("set-active");
  if (!active_) {
    active_ = ui::Make<ui::Button>();
    active_->SetName("set-active");
    actions.Add(active_);
  }
  active_->AddClass("btn");
  active_->AddClass("btn--primary");
  if (!active_->FindByClass("plate")) {
    auto plate = ui::Make<>();
    plate->AddClass("plate");
    plate->AddClass("plate--primary");
    plate->SetPicking(ui::Picking::Ignore);
    // Inserted at the front, so the plate comes before the label among the button's children.
    active_->Insert(0, std::move(plate));
  }
  activeLabel_ = active_->FindByClass<ui::Label>("btn__label");
  if (!activeLabel_) {
    activeLabel_ = ui::Make<ui::Label>();
    activeLabel_->AddClass("btn__label");
    activeLabel_->AddClass("t-display");
    activeLabel_->SetPicking(ui::Picking::Ignore);
    active_->Add(activeLabel_);
  }
  connections_ += active_->Clicked().connect([this] { MakeActive(); });
}

// The listing and the choice.

void DeckManagerScreen::Refresh() {
  // Replaces the listed copy, which ends every pointer got from `Find`, `Selected` or `Chosen`.
  loaded_ = store_.All();
  unreadable_ = static_cast<std::int64_t>(store_.Unreadable().size());
  const std::string active = store_.ActiveDeck();
  // The choice falls back in steps: the deck chosen before, else the Active Deck if nothing was
  // chosen, else the first listed, else none. With "b" chosen, "c" active and a new list of "a"
  // and "c", `keep` is "b", which is not found, so "a" is chosen. Had `selected_` been empty,
  // `keep` would be "c" and "c" would be chosen.
  std::optional<std::string> keep = selected_;
  if (!keep && !active.empty()) keep = active;
  selected_.reset();
  if (const DeckDocument* kept = Find(keep))
    selected_ = kept->Id();
  else if (!loaded_.empty())
    selected_ = loaded_.front().Id();
  Draw();
}

void DeckManagerScreen::Select(std::optional<std::string_view> id) {
  const DeckDocument* deck = Find(id);
  if (!deck) return;
  // Taken from the listed deck, not from `id`, which is only a view of the caller's text. The
  // case's slot is reset before drawing, so the new deck does not open on the slot picked for the
  // last one.
  selected_ = deck->Id();
  case_->ResetSlot();
  Draw();
}

// Gives null for no id, an empty id or an unlisted one, so callers can pass an unset choice
// straight in. The pointer lasts until `loaded_` is next replaced.
const DeckDocument* DeckManagerScreen::Find(std::optional<std::string_view> id) const {
  if (!id || id->empty()) return nullptr;
  for (const DeckDocument& deck : loaded_)
    if (deck.Id() == *id) return &deck;
  return nullptr;
}

const DeckDocument* DeckManagerScreen::Selected() const { return Find(selected_); }

// The writable twin of `Selected`, for the case: it hands out the listed deck itself, so a change
// made through it shows at the next drawing without a `Refresh`. Keeping the change takes a `Save`
// as well.
DeckDocument* DeckManagerScreen::Chosen() {
  if (!selected_) return nullptr;
  for (DeckDocument& deck : loaded_)
    if (deck.Id() == *selected_) return &deck;
  return nullptr;
}

void DeckManagerScreen::Save(DeckDocument& deck) { store_.Save(deck); }

// Reads the card set on first need and keeps the result for the life of the screen.
const decks::DeckGuidance& DeckManagerScreen::Guidance() {
  if (!guidance_) {
    catalogueAsked_ = true;
    try {
      guidance_.emplace(catalogue_());
    } catch (const std::exception& failure) {
      log::Warning(
          "the Deck Manager could not read this build's card set, so every card is shown by its "
          "definition id: {}",
          failure.what());
      // An empty guidance is stored after a failure too, so the catalogue is not asked again and
      // the warning is logged once per screen.
      guidance_.emplace();
    }
  }
  return *guidance_;
}

std::vector<const Sleeve*> DeckManagerScreen::OfferedSleeves() const {
  const std::optional<web::InventoryView>& inventory = session_.Inventory();
  // No inventory at all is passed on as `nullopt`, which is distinct from an inventory that lists
  // no sleeves: that one goes on as an empty vector.
  if (!inventory) return DeckVisuals::OfferedSleeves(std::nullopt);
  return DeckVisuals::OfferedSleeves(
      std::vector<std::string>(inventory->Sleeves.begin(), inventory->Sleeves.end()));
}

// Drawing.

void DeckManagerScreen::Draw() {
  // The sleeve index is set before the case is drawn, so the case starts from the chosen deck's
  // sleeve. With no deck chosen the index stays as it was.
  if (const DeckDocument* deck = Selected()) {
    const std::vector<const Sleeve*> offered = OfferedSleeves();
    case_->SetSleeveIndex(DeckDressing::IndexOfSleeve(DeckVisuals::SleeveOf(deck, offered).Key));
  }
  DrawList();
  DrawChosen();
  case_->DrawCase();
  case_->DrawPresentation();
}

void DeckManagerScreen::DrawList() {
  const std::vector<const Sleeve*> offered = OfferedSleeves();
  const std::string active = store_.ActiveDeck();
  // The listing carries views and spans into `active`, `offered`, `loaded_` and `selected_`; the
  // first two are locals, so it is good for the length of this call and must not be kept.
  list_->Draw({.Decks = loaded_,
               .Active = active,
               .Selected = selected_,
               .Offered = offered,
               .Guidance = &Guidance(),
               .Unreadable = unreadable_});
}

void DeckManagerScreen::DrawChosen() {
  const DeckDocument* deck = Selected();
  // Worked out anew at each drawing, and emptied when no deck is chosen, so `Summary` never speaks
  // of an earlier deck. The lambdas below copy it, so later changes to `summary_` do not reach
  // them.
  summary_ = deck ? std::optional(Guidance().Summarise(*deck)) : std::nullopt;
  if (deck) {
    Literal(*subject_, DeckManagerList::Caps(deck->Name));
    Literal(*deckName_, DeckManagerList::Caps(deck->Name));
  } else {
    MenuWords::Put(*subject_, NoDecks);
    MenuWords::Put(*deckName_, NoDecks);
  }
  status_->SetShown(deck != nullptr);
  if (summary_) {
    MenuWords::Put(*status_, [summary = *summary_] { return summary.Status(); });
    status_->SetClass("status--ok", summary_->Legal());
    status_->SetClass("status--warn", !summary_->Legal());
    MenuWords::Put(*metaLine_, [summary = *summary_] { return summary.MetaLine(); });
  } else {
    MenuWords::Put(*metaLine_, [] { return std::string(); });
  }
  editCardsButton_->SetEnabled(deck != nullptr);
  case_->PreviewButton().SetEnabled(deck != nullptr);
  // Three states come from this flag. No deck: SET ACTIVE, primary look, disabled. A deck that is
  // not active: the same label and look, enabled. The Active Deck: ACTIVE DECK, glass look,
  // disabled.
  const bool isActive = deck && deck->Id() == store_.ActiveDeck();
  MenuWords::Put(*activeLabel_, isActive ? IsActive : SetActive);
  active_->SetEnabled(deck && !isActive);
  Plated(*active_, !isActive);
}

// The prompt.

void DeckManagerScreen::AskNewDeck() {
  // A new deck has no subject, so an id left by an earlier rename or delete prompt is cleared.
  promptDeck_.reset();
  prompt_->Ask(
      DeckPrompt::NewDeck, [] { return std::string(MenuWords::Say("NAME YOUR NEW DECK")); },
      decks::DeckStore::UnusedName(loaded_, MenuWords::Say(NewDeckName)),
      [] { return std::string(MenuWords::Say("CREATE")); });
}

void DeckManagerScreen::AskRename(std::string_view id) {
  const DeckDocument* deck = Find(id);
  if (!deck) return;
  // The id is kept, not the pointer, because a `Refresh` while the prompt is open would leave the
  // pointer dangling.
  promptDeck_ = deck->Id();
  prompt_->Ask(
      DeckPrompt::Rename, [] { return std::string(MenuWords::Say("RENAME THIS DECK")); },
      deck->Name, [] { return std::string(MenuWords::Say("RENAME")); });
}

void DeckManagerScreen::AskDelete(std::string_view id) {
  const DeckDocument* deck = Find(id);
  if (!deck) return;
  promptDeck_ = deck->Id();
  // The question holds its own copy of the name, and `nullopt` takes the place of the starting
  // text the other two prompts give.
  prompt_->Ask(
      DeckPrompt::Delete,
      [name = DeckManagerList::Caps(deck->Name)] { return MenuWords::Format("DELETE {0}?", name); },
      std::nullopt, [] { return std::string(MenuWords::Say("DELETE")); });
}

void DeckManagerScreen::Answer() {
  // The kind, the deck and the typed name are all read before `Cancel`, which clears `promptDeck_`
  // and closes the prompt.
  const DeckPrompt asked = prompt_->Asking();
  const std::optional<std::string> about = promptDeck_;
  std::string name = prompt_->Typed();
  Cancel();
  switch (asked) {
    case DeckPrompt::Delete:
      if (about) store_.Delete(*about);
      // Clearing the choice lets `Refresh` fall back to the Active Deck, if it is listed; with the
      // deleted id still set it would go to the first deck instead. Deleting some other deck
      // leaves the choice alone.
      if (about && selected_ == about) selected_.reset();
      Refresh();
      return;
    case DeckPrompt::Rename:
      // An empty name leaves the deck as it was, though the list is still read again.
      if (about && !name.empty()) store_.Rename(*about, std::move(name));
      Refresh();
      return;
    case DeckPrompt::NewDeck: {
      // An emptied field falls back to the same unused name the prompt suggested from the list.
      if (name.empty()) name = decks::DeckStore::UnusedName(loaded_, MenuWords::Say(NewDeckName));
      const DeckDocument made = store_.Create(std::move(name));
      selected_.reset();
      // The new deck is not in `loaded_` until this has run, and `Select` ignores ids it cannot
      // find there.
      Refresh();
      Select(made.Id());
      return;
    }
    case DeckPrompt::None: return;
  }
}

// Serves both as the prompt's own cancel callback and as the first step of `Answer`.
void DeckManagerScreen::Cancel() {
  promptDeck_.reset();
  prompt_->Close();
}

DeckPrompt DeckManagerScreen::Asking() const { return prompt_->Asking(); }

ui::TextField& DeckManagerScreen::Field() const { return prompt_->Field(); }

// Copies, imports and the Active Deck.

void DeckManagerScreen::Duplicate(std::string_view id) {
  const DeckDocument* deck = Find(id);
  if (!deck) return;
  // The name is built from the deck's name and then made unused among the listed ones: in English,
  // "EMBER" is tried as "EMBER COPY". `deck` points into `loaded_`, so its last use comes before
  // the `Refresh` below.
  const std::string copyName =
      decks::DeckStore::UnusedName(loaded_, MenuWords::Format(CopyName, deck->Name));
  const std::optional<DeckDocument> copy = store_.Duplicate(deck->Id(), copyName);
  selected_.reset();
  Refresh();
  if (copy) Select(copy->Id());
}

void DeckManagerScreen::Import() {
  // The clipboard text is decoded against the card set before the store is touched, so a code that
  // cannot be read leaves the list and the choice unchanged.
  const decks::DeckCodeReading reading =
      decks::DeckCode::Decode(share_->Clipboard().Read(), Guidance());
  if (!reading.Succeeded() || !reading.Deck) {
    Tell(reading.Outcome, reading.Message());
    return;
  }
  const std::optional<DeckDocument> added = store_.AddReceived(*reading.Deck);
  // The store gives no deck back when it does not take this one, and that is told as a full
  // account.
  if (!added) {
    Tell(decks::DeckCodeOutcome::AccountFull,
         decks::DeckCode::Say(decks::DeckCodeOutcome::AccountFull, 0));
    return;
  }
  selected_.reset();
  Refresh();
  Select(added->Id());
}

// The outcome is left unnamed and has no effect here; the dialog shows the sentence alone, under
// the IMPORT title.
void DeckManagerScreen::Tell(decks::DeckCodeOutcome, std::string sentence) {
  share_->Tell([] { return std::string(MenuWords::Say(ImportWord)); },
               [sentence = std::move(sentence)] { return sentence; });
}

void DeckManagerScreen::MakeActive() {
  const DeckDocument* deck = Selected();
  if (!deck) return;
  store_.SetActiveDeck(deck->Id());
  // `Draw` is enough here: the decks themselves have not changed, and both the list and the button
  // ask the store afresh which deck is active.
  Draw();
  presentation::Sounds::Play(presentation::SoundCue::DeckSaved);
}

void DeckManagerScreen::EditCards() { editCards_(); }

// The case and the preview.

void DeckManagerScreen::Preview() {
  const std::optional<hosting::HeldDemo> demo = case_->Demo();
  const DeckDocument* deck = Selected();
  // Needs both a demo from the case and a chosen deck; lacking either, nothing is recorded and the
  // scene stays.
  if (!demo || !deck) return;
  // The id and the demo are put down before the step to the duel scene is taken, because this
  // screen goes with the menu scene and a later one has to pick the id up.
  Previewed() = deck->Id();
  hosting::DuelHandoff::HandOver(*demo);
  toTheDuel_.Take();
}

std::optional<std::string> DeckManagerScreen::TakePreviewed() {
  // Reads and clears in one step: after a preview of "a" the first call gives "a" and the next
  // gives none.
  return std::exchange(Previewed(), std::nullopt);
}

float DeckManagerScreen::SlotHeight(float width) {
  return presentation::MenuCardFace::Height(width);
}

// From here on the calls go to the case with their arguments untouched. The case was given
// `Chosen`, `Save` and `DrawList` as callbacks, so it can change the deck, store it and redraw the
// list without the screen taking part.
void DeckManagerScreen::PreviousSleeve() { case_->PreviousSleeve(); }
void DeckManagerScreen::NextSleeve() { case_->NextSleeve(); }
void DeckManagerScreen::StepSleeve(int by) { case_->StepSleeve(by); }
void DeckManagerScreen::ChooseSleeve(int index) { case_->ChooseSleeve(index); }
void DeckManagerScreen::ChoosePlaymat(std::optional<std::string_view> key) {
  case_->ChoosePlaymat(key);
}
void DeckManagerScreen::ChooseArena(std::optional<std::string_view> key) {
  case_->ChooseArena(key);
}
void DeckManagerScreen::ChooseSlot(int slot) { case_->ChooseSlot(slot); }
void DeckManagerScreen::Feature(std::string_view definitionId) { case_->Feature(definitionId); }
bool DeckManagerScreen::Offers(const Sleeve& sleeve) const { return case_->Offers(sleeve); }
std::string DeckManagerScreen::SleeveName() const { return case_->SleeveName(); }
int DeckManagerScreen::SleeveIndex() const { return case_->SleeveIndex(); }
int DeckManagerScreen::Slot() const { return case_->Slot(); }

}  // namespace quennath::menus
