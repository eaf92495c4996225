#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "decks/deck_code.h"
#include "decks/deck_document.h"
#include "decks/deck_guidance.h"
#include "menus/decks/deck_prompt.h"
#include "menus/kit/duel_scene_step.h"
#include "menus/kit/top_bar.h"
#include "platform/ui/element.h"
#include "wire/catalogue.h"

namespace quennath::decks {
class DeckStore;
}

namespace quennath::ui {
class Button;
class Label;
class ScrollView;
class TextField;
}  // namespace quennath::ui

namespace quennath::menus {

class DeckCase;
class DeckManagerList;
class DeckShareOverlay;
class MenuSession;
struct Sleeve;

/// The screen on which a player keeps the signed-in account's decks: the list of them with
/// RENAME, DUPLICATE and DELETE, + NEW DECK and IMPORT from a share code on the clipboard, the
/// Active Deck, and the chosen deck's case and presentation column, where its sleeve, playmat,
/// arena and featured cards are chosen and previewed on the duel table.
///
/// A thin owner over "screens/DeckManager.xml": the list, the case and the prompt are its
/// collaborators, each drawing what the screen tells it; the screen holds the listed decks and
/// the choice, and goes to the deck store. The menu shell builds it once per menu scene and
/// refreshes it each time it shows it. Main thread.
class DeckManagerScreen {
 public:
  static constexpr std::string_view Document = "screens/DeckManager.xml";
  static constexpr std::string_view Title = "DECK MANAGER";
  static constexpr std::string_view NoDecks = "NO DECKS YET";
  static constexpr std::string_view NewDeckName = "NEW DECK";
  static constexpr std::string_view CopySuffix = " COPY";
  static constexpr std::string_view CopyName = "{0} COPY";
  static constexpr std::string_view SetActive = "SET ACTIVE";
  static constexpr std::string_view IsActive = "ACTIVE DECK";
  static constexpr std::string_view ImportWord = "IMPORT";
  static constexpr std::string_view MissingElement =
      "screens/DeckManager is missing an element this screen fills; the handoff names decks, "
      "pres-scroll, feature-pool, deck-name, deck-meta, fan, slot-dots, playmat, mat-sleeve, "
      "mat-name, sleeve-name, slots, mats, arenas, featured-label, prev, next and edit-cards, and "
      "its TopBar names subject, status and actions";
  static constexpr std::string_view MissingHeader =
      "screens/DeckManager is missing a PanelHeader instance this screen fills";

  using Catalogue = std::function<wire::CardCatalogue()>;
  /// Opens the deck builder, on the deck chosen here when there is one.
  using EditCardsAction = std::function<void()>;

  /// Builds the screen over `root` and lists the decks. Throws `ArgumentError` on "root",
  /// "store", "catalogue", "session" or "editCards", in that order, and `InvalidOperationError`
  /// when the layout lacks an element it fills.
  DeckManagerScreen(ui::Element* root, decks::DeckStore* store, Catalogue catalogue,
                    MenuSession* session, EditCardsAction editCards,
                    TopBarScreen::BackFunction back);
  ~DeckManagerScreen();
  DeckManagerScreen(const DeckManagerScreen&) = delete;
  DeckManagerScreen& operator=(const DeckManagerScreen&) = delete;

  /// Lists the decks again, keeping the chosen deck while it is listed, and redraws everything.
  void Refresh();
  /// Chooses a listed deck; an id that is not listed is ignored.
  void Select(std::optional<std::string_view> id);

  void AskNewDeck();
  void AskRename(std::string_view id);
  void AskDelete(std::string_view id);
  /// Carries out the open prompt; the field's done key runs it too.
  void Answer();
  /// Closes the prompt.
  void Cancel();
  DeckPrompt Asking() const;

  void Duplicate(std::string_view id);
  /// Adds the deck of the share code on the clipboard, or tells in the share dialog why not.
  void Import();
  void MakeActive();
  void EditCards();

  void Preview();
  void PreviousSleeve();
  void NextSleeve();
  void StepSleeve(int by);
  void ChooseSleeve(int index);
  void ChoosePlaymat(std::optional<std::string_view> key);
  void ChooseArena(std::optional<std::string_view> key);
  void ChooseSlot(int slot);
  void Feature(std::string_view definitionId);
  bool Offers(const Sleeve& sleeve) const;
  std::string SleeveName() const;

  /// The deck last sent to the preview, once: it is forgotten as it is given.
  static std::optional<std::string> TakePreviewed();
  /// The height of a card slot of that width.
  static float SlotHeight(float width);

  std::span<const decks::DeckDocument> Decks() const { return loaded_; }
  /// The chosen deck, as listed; none when nothing is chosen.
  const decks::DeckDocument* Selected() const;
  const std::optional<decks::DeckSummary>& Summary() const { return summary_; }
  std::int64_t Unreadable() const { return unreadable_; }
  int SleeveIndex() const;
  int Slot() const;
  std::vector<const Sleeve*> OfferedSleeves() const;
  const decks::DeckGuidance& Guidance();

  TopBarScreen& Chrome() { return *chrome_; }
  DuelSceneStep& ToTheDuel() { return toTheDuel_; }
  const std::optional<std::string>& SceneLoaded() const { return toTheDuel_.SceneLoaded(); }
  DeckManagerList& List() { return *list_; }
  DeckCase& Case() { return *case_; }
  DeckShareOverlay& Share() { return *share_; }
  DeckPromptLayer& Prompt() { return *prompt_; }
  ui::TextField& Field() const;
  ui::Label& Subject() const { return *subject_; }
  ui::Label& Status() const { return *status_; }
  ui::Label& DeckName() const { return *deckName_; }
  ui::Label& MetaLine() const { return *metaLine_; }
  ui::Button& Active() const { return *active_; }
  ui::Label& ActiveLabel() const { return *activeLabel_; }
  ui::Button& EditCardsButton() const { return *editCardsButton_; }

 private:
  void Build(ui::Element& root);
  void Primary(ui::Element& actions);
  void Draw();
  void DrawList();
  void DrawChosen();
  decks::DeckDocument* Chosen();
  const decks::DeckDocument* Find(std::optional<std::string_view> id) const;
  void Save(decks::DeckDocument& deck);
  void Tell(decks::DeckCodeOutcome outcome, std::string sentence);

  decks::DeckStore& store_;
  Catalogue catalogue_;
  MenuSession& session_;
  EditCardsAction editCards_;
  DuelSceneStep toTheDuel_;
  std::unique_ptr<TopBarScreen> chrome_;
  bool touch_ = false;

  ui::Ref<ui::Label> subject_, status_, deckName_, metaLine_, activeLabel_;
  ui::Ref<ui::Button> active_, editCardsButton_;

  std::unique_ptr<DeckManagerList> list_;
  std::unique_ptr<DeckCase> case_;
  std::unique_ptr<DeckPromptLayer> prompt_;
  std::unique_ptr<DeckShareOverlay> share_;

  std::optional<decks::DeckGuidance> guidance_;
  bool catalogueAsked_ = false;
  std::vector<decks::DeckDocument> loaded_;
  std::optional<std::string> selected_;
  std::optional<decks::DeckSummary> summary_;
  std::optional<std::string> promptDeck_;
  std::int64_t unreadable_ = 0;
  Connections connections_;
};

}  // namespace quennath::menus
