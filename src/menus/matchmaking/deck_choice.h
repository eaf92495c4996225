#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/signal.h"
#include "decks/deck_document.h"
#include "decks/deck_guidance.h"
#include "menus/matchmaking/match_format.h"
#include "platform/ui/element.h"
#include "wire/catalogue.h"

namespace quennath::ui {
class Button;
class Label;
}  // namespace quennath::ui

namespace quennath::decks {
class DeckStore;
}

namespace quennath::menus {

class DuelArt;
class MenuSession;
struct Sleeve;

/// The format chips and the deck choice of the matchmaking screen: which format is chosen, the
/// list of the account's legal decks as cells, the deck chosen to queue with and the duel deck card
/// that shows it, the no-deck hint and the status chip's idle word. The choice is held in memory
/// only: it is not the Active Deck, and it ends with the screen.
///
/// Main thread. The matchmaking screen makes one over the elements it looked up and owns it for its
/// life; what the choice needs of the screen's other parts it asks through `Around`. While a search
/// holds the list (`Lock`), the chosen deck stays what it was and nothing in the list can be
/// chosen or edited.
class DeckChoice {
 public:
  static constexpr std::string_view CellPrefix = "queue-deck-";
  static constexpr std::string_view LockedClass = "mm-decks--locked";
  static constexpr std::string_view SegmentOnClass = "mm-seg--on";
  static constexpr std::string_view SearchingPhrase = "SEARCHING · {0}";
  static constexpr std::string_view CountsPhrase = "{0} Main Deck / {1} Nexus Deck";
  static constexpr std::string_view ActivePhrase = "ACTIVE DECK";
  static constexpr std::string_view EditPhrase = "EDIT DECK";
  static constexpr std::string_view Ready = "READY";
  static constexpr std::string_view Searching = "SEARCHING";
  static constexpr std::string_view Found = "FOUND";
  static constexpr std::string_view NoDeck = "NO DECK";
  static constexpr float SleeveWidth = 35;
  static constexpr float FeaturedWidth = 30;
  static constexpr float ArenaWidth = 40;
  static constexpr float ArenaHeight = 24;

  /// The formats with their words, in member order.
  static const std::array<std::pair<MatchFormat, std::string_view>, 5> Formats;
  /// The status chip's words with the class each wears.
  static const std::array<std::pair<std::string_view, std::string_view>, 4> StatusClasses;

  /// What the choice writes.
  struct Parts {
    ui::Ref<ui::Label> Status;
    ui::Ref<ui::Label> SearchingCaption;
    ui::Ref<> CodeRow;
    ui::Ref<> NoDeck;
    ui::Ref<> DeckList;
    ui::Ref<ui::Label> DuelName;
    ui::Ref<ui::Label> DuelCounts;
    ui::Ref<DuelArt> Art;
  };

  /// What the rest of the screen tells the choice. Each may be empty: then there is no deck
  /// against the computer, the search stands idle, and there is no find state to show.
  struct Around {
    std::function<std::optional<decks::DeckDocument>()> VsAiDeck;
    std::function<bool()> Idle;
    std::function<void()> ShowFindState;
  };

  using Catalogue = std::function<wire::CardCatalogue()>;
  /// Opens a deck in the deck builder; answers whether the builder showed.
  using EditDeckHook = std::function<bool(std::string)>;

  DeckChoice(Parts parts, MenuSession& session, decks::DeckStore& decks, Catalogue catalogue,
             EditDeckHook editDeck);
  DeckChoice(const DeckChoice&) = delete;
  DeckChoice& operator=(const DeckChoice&) = delete;

  void SetAround(Around around) { around_ = std::move(around); }
  /// The chips by format; the screen's format row fills them.
  std::map<MatchFormat, ui::Ref<>>& Chips() { return chips_; }

  // The format.

  MatchFormat Format() const { return format_; }
  /// Holds the format, lights its chip, binds the searching caption and shows the code row for
  /// Private alone.
  void ChooseFormat(MatchFormat format);
  /// The format's word, or its member name for one the table lacks.
  static std::string Word(MatchFormat format);

  // The deck.

  /// Resolves the choice and draws the deck area again.
  void ShowDeck();
  /// The held deck while locked; else the held, the Active or the first legal deck, which it then
  /// holds.
  std::optional<decks::DeckDocument> ResolveSelection();
  std::optional<decks::DeckDocument> LegalIn(std::span<const decks::DeckDocument> decks,
                                             std::string_view id);
  bool Legal(const decks::DeckDocument& deck);
  const decks::DeckGuidance& Guidance();
  std::optional<decks::DeckDocument> Selected() const;
  std::optional<decks::DeckDocument> Active() const;
  /// Makes a cell for every legal deck of the store, in its order.
  void DrawList();
  ui::Ref<> BuildCell(const decks::DeckDocument& deck, std::span<const Sleeve* const> offered,
                      const decks::DeckGuidance& guidance, bool active);
  ui::Element* Cell(std::optional<std::string_view> id) const;
  ui::Button* EditButton(std::string_view id) const;
  /// Chooses a listed or listable deck; false when locked, missing or illegal.
  bool Choose(std::string_view id);
  /// Marks the cell of `id` alone and shows the duel deck.
  void Mark(std::optional<std::string_view> id);
  void Sweep(ui::Element& cell);
  void EditDeck(const std::string& id);
  static std::string Counts(std::int64_t main, std::int64_t nexus);
  void ShowDuelDeck(const decks::DeckDocument* deck);

  void Lock(bool on);
  void ShowLock();
  bool Locked() const { return locked_; }

  /// Puts a status word on the chip and exactly its class.
  static void Wear(ui::Label& chip, std::string_view word);
  /// Display flex or none.
  static void Shown(ui::Element& element, bool shown);

  const std::optional<std::string>& SelectedDeck() const { return selectedDeck_; }
  std::span<const std::string> ListedDecks() const { return cellOrder_; }
  ui::Element& DeckList() const { return *parts_.DeckList; }

 private:
  void Clicked(ui::Element& cell, const std::string& id, ui::ClickEvent& click);
  bool Idle() const { return !around_.Idle || around_.Idle(); }
  std::optional<decks::DeckDocument> VsAiDeck() const;
  const std::shared_ptr<const wire::CatalogueEntry>& Banner(const wire::CatalogueEntry& printing);

  Parts parts_;
  MenuSession& session_;
  decks::DeckStore& decks_;
  Catalogue catalogue_;
  EditDeckHook editDeck_;
  Around around_;

  MatchFormat format_ = MatchFormat::Ranked;
  std::map<MatchFormat, ui::Ref<>> chips_;
  std::optional<decks::DeckGuidance> guidance_;
  std::optional<std::string> selectedDeck_;
  bool locked_ = false;
  std::map<std::string, ui::Ref<>, std::less<>> cells_;
  std::vector<std::string> cellOrder_;
  std::map<std::string, std::shared_ptr<const wire::CatalogueEntry>, std::less<>> banners_;
};

}  // namespace quennath::menus
