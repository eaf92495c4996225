#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "decks/deck_document.h"
#include "decks/deck_guidance.h"
#include "menus/decks/builder/deck_grid.h"
#include "platform/math/color.h"
#include "platform/ui/element.h"
#include "presentation/cards/menu_card_face.h"

namespace quennath::menus {

using TileFace = std::unique_ptr<presentation::MenuCardFace>;

/// Faces of an old drawing offered to the next one, queued in tile order under `CarryKey`.
using CarriedFaces = std::unordered_map<std::string, std::deque<TileFace>>;

/// What gives a tile its pointer handling: the tile, its card, its lane and index (none and −1 for
/// a vault tile) and its finish.
using TileHandler = std::function<void(ui::Element& tile, const std::string& card,
                                       std::optional<DeckLane> lane, int index, wire::Finish)>;

/// What the lane and vault drawings read of the screen at each drawing. Main thread.
struct TileDrawing {
  const decks::DeckGuidance* Guidance = nullptr;
  presentation::ColourVision Vision = presentation::ColourVision::Off;
  /// False while the screen draws quietly or the player asked for reduced motion.
  bool Animate = false;
  /// Where tiles go while they vanish; none draws no vanishing.
  ui::Element* Carried = nullptr;
  /// What draws the faces' cards; none draws live cards from the card-art store.
  std::shared_ptr<presentation::CardPictures> Pictures;
  TileHandler Handle;

  TileFace MakeFace(const ui::Ref<>& tile) const;
};

/// The deck builder's tile builders, face reuse and tile tweens. Main thread.
class DeckTiles {
 public:
  static constexpr Color Gold = Color::FromBytes(255, 209, 102, 255);
  static constexpr double SlotStagger = 20;
  static constexpr float SlotRise = 0.86f;
  static constexpr double SlotFade = 150;
  /// A vanishing tile is removed this long after its delay.
  static constexpr double SlotGoneMs = 190;

  /// A "card-slot" of the card's proportions at `width` with `gutter` after it, holding its "art"
  /// and, for the vault, a hidden count badge.
  static ui::Ref<> Slot(std::string name, float width, float gutter, bool withBadge);
  static ui::Ref<> Slot(std::string name, float width, bool withBadge) {
    return Slot(std::move(name), width, 2, withBadge);
  }
  static ui::Ref<> Row(std::string name);
  static ui::Ref<> Shelf();

  static std::string CarryKey(std::string_view card, wire::Finish finish);
  /// Takes every face that shows a printing out of `faces`, keyed by the copy at its index; none
  /// when there is no such face.
  static std::optional<CarriedFaces> Carry(std::span<const decks::DeckCopy> copies,
                                           std::vector<TileFace>& faces);
  static TileFace Take(CarriedFaces* carried, std::string_view card, wire::Finish finish);
  /// Shows `printing` on `face`, first taking over the picture of a carried face that already
  /// shows it in that finish, so that it is not painted again. An unknown printing shows nothing.
  static void Show(presentation::MenuCardFace& face, presentation::MenuCardFace* carried,
                   const wire::CatalogueEntry* printing, int count, wire::Finish finish);

  /// Over `SlotFade`, runs t from `from` to `to`, easing out: the tile's opacity is t and its
  /// scale `SlotRise` + (1 − `SlotRise`) t.
  static void Grow(ui::Element& tile, float from, float to);
  /// Starts at nothing and grows in after `column` staggers.
  static void Appear(ui::Element& tile, int column);
  /// Lifts the tile out of its row into `carried` where it stands on screen, and shrinks it away
  /// after `column` staggers. A tile not laid out is simply removed.
  static void Vanish(const ui::Ref<>& tile, ui::Element& carried, int column);
  /// Moves `element` from `by` units lower back to its place.
  static void Slide(ui::Element& element, float by);
};

}  // namespace quennath::menus
