#pragma once

#include <string>

#include "board_views.h"
#include "platform/render/texture.h"
#include "platform/scene/object.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_model.h"
#include "presentation/board/duel_presenter.h"
#include "support/graphics/graphics_test.h"
#include "support/temporary_folder.h"
#include "wire/catalogue.h"

namespace quennath::presentation {

/// Counts the repaints of the card it stands on.
class CountedRefresh final : public CardCompanion {
 public:
  void Refresh() override { ++Refreshed; }
  int Refreshed = 0;
};

/// The colours of the built-in pictures that `CardTable` mounts.
inline constexpr Rgba8 kBackBlue{20, 40, 220, 255};
inline constexpr Rgba8 kSleeveRed{220, 30, 30, 255};

/// A seat's board of player One with an art folder, the live card templates, a blue "CardBack"
/// and a red sleeve "gold" among the built-in pictures, on an open device.
class CardTable : public GraphicsTest {
 protected:
  explicit CardTable(Int2 windowSize = {256, 256});
  ~CardTable() override;

  /// A printing laid out by hand in English, whose serial names its art.
  static wire::CatalogueEntry Printed(const std::string& serial);
  /// Writes the serial's art of that tier as a prepared face file of one colour.
  void PrepareArt(const std::string& serial, const std::string& tier, Rgba8 colour);
  /// Pumps the card-art store until no read is in flight.
  static void Settle();

  /// A card object made as the board makes one, with a counter of its repaints.
  CardEntity& MakeCard(const std::string& name = "card");
  static wire::CardView Known(int id, wire::Finish finish = wire::Finish::NonFoil);

  TemporaryFolder art_;
  TemporaryFolder builtIn_;
  DuelPresenter* board_ = nullptr;
};

}  // namespace quennath::presentation
