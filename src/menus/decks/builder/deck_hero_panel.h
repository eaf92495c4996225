#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/ui/element.h"
#include "presentation/cards/menu_card_face.h"
#include "wire/catalogue.h"

namespace quennath::ui {
class Button;
class Label;
class ScrollView;
}  // namespace quennath::ui

namespace quennath::menus {

/// What the hero column shows: the card, its counts and whether its buttons can act.
struct HeroLook {
  /// None shows no card, and no counts.
  const wire::CatalogueEntry* Printing = nullptr;
  wire::Finish Finish = wire::Finish::NonFoil;
  /// Copies of the card in the deck, every finish, both parts.
  int Copies = 0;
  /// The most copies the deck may hold: 3 in the Main Deck, else 1.
  int Most = 3;
  int Owned = 0;
  bool CanAdd = false;
  bool CanRemove = false;
  presentation::ColourVision Vision = presentation::ColourVision::Off;
};

/// The deck builder's hero column: the chosen card large, with the OWNED and IN DECK lines under
/// its words, all in a scroll view of their own ("hero-details"), so that the ADD and REMOVE strip
/// at the column's foot stays in view however long the card's text runs. It decides nothing: the
/// screen hands it a `HeroLook`. Main thread; owned by `DeckBuilderScreen`.
class DeckHeroPanel {
 public:
  static constexpr std::string_view OwnedShape = "OWNED {0}";
  static constexpr std::string_view InDeckShape = "IN DECK {0} / {1}";

  /// Rebuilds `column`, which must hold its own "actions" strip as a direct child, around the
  /// details view. Throws `InvalidOperationError` when it does not.
  DeckHeroPanel(ui::Ref<> column, ui::Ref<ui::Button> add, ui::Ref<ui::Button> remove);
  ~DeckHeroPanel();

  /// Shows the look; the card face is made at the first drawing, with the card set's keywords.
  void Draw(const HeroLook& look, std::span<const std::string> keywords);

  /// "OWNED 3", through the menu words.
  static std::string OwnedLine(int owned);

  ui::ScrollView& Details() const { return *details_; }
  ui::Label& Owned() const { return *owned_; }
  ui::Label& InDeck() const { return *inDeck_; }
  /// None before the first drawing.
  presentation::MenuCardFace* Face() const { return face_.get(); }

 private:
  ui::Ref<> column_;
  ui::Ref<ui::Button> add_, remove_;
  ui::Ref<ui::ScrollView> details_;
  ui::Ref<ui::Label> owned_, inDeck_;
  std::unique_ptr<presentation::MenuCardFace> face_;
};

}  // namespace quennath::menus
