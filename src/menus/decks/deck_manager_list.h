#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "decks/deck_document.h"
#include "decks/deck_guidance.h"
#include "platform/math/color.h"
#include "platform/ui/element.h"

namespace quennath::ui {
class Button;
class Label;
}  // namespace quennath::ui

namespace quennath::menus {

struct Sleeve;

/// The deck manager's list of the account's decks: one cell per deck over its playmat, with its
/// sleeve, name, summary line and a dot lit for the Active Deck, and RENAME, DUPLICATE and DELETE
/// in its foot; then + NEW DECK and IMPORT, and a line for the deck files that could not be read.
/// It draws what it is given and reports presses through its actions, which usually draw the
/// list anew under the press. Main thread; owned by the deck manager.
class DeckManagerList {
 public:
  static constexpr std::string_view CellPrefix = "deck-";
  static constexpr std::string_view CellClass = "deck-cell";
  static constexpr std::string_view NewEntry = "+ NEW DECK";
  static constexpr float SleeveWide = 35;
  static constexpr Color Live = Color::FromBytes(76, 175, 80, 255);
  static constexpr Color Dormant = Color::FromBytes(157, 143, 128, 110);

  struct Actions {
    std::function<void(const std::string&)> Select;
    std::function<void(const std::string&)> Rename;
    std::function<void(const std::string&)> Duplicate;
    std::function<void(const std::string&)> Delete;
    std::function<void()> NewDeck;
    std::function<void()> Import;
  };

  /// What one drawing shows.
  struct Listing {
    std::span<const decks::DeckDocument> Decks;
    std::string_view Active;
    std::optional<std::string_view> Selected;
    std::span<const Sleeve* const> Offered;
    const decks::DeckGuidance* Guidance = nullptr;
    std::int64_t Unreadable = 0;
  };

  /// `list` is emptied and filled on each `Draw`; `count` says how many decks it lists.
  DeckManagerList(ui::Element& list, ui::Label& count, bool touch, Actions actions);

  void Draw(const Listing& listing);
  /// Dresses the listed deck's sleeve slot in `sleeve`.
  void ShowSleeve(std::string_view id, const Sleeve& sleeve);

  /// The cells as drawn last, by deck id.
  const std::map<std::string, ui::Ref<>, std::less<>>& Rows() const { return rows_; }
  /// The foot's two buttons as drawn last; none before the first `Draw`.
  ui::Button* NewDeckButton() const { return newDeckButton_.get(); }
  ui::Button* ImportButton() const { return importButton_.get(); }
  /// The deck name in capitals, by rules that do not depend on the language.
  static std::string Caps(std::optional<std::string_view> name);

 private:
  ui::Ref<> Row(const decks::DeckDocument& deck, bool active, const Listing& listing);
  /// A cell's line of counts under the deck's name.
  ui::Ref<ui::Label> MetaLabel(decks::DeckSummary summary) const;
  ui::Ref<> Foot();

  ui::Ref<> list_;
  ui::Ref<ui::Label> count_;
  bool touch_;
  Actions actions_;
  std::map<std::string, ui::Ref<>, std::less<>> rows_;
  ui::Ref<ui::Button> newDeckButton_;
  ui::Ref<ui::Button> importButton_;
};

}  // namespace quennath::menus
