#pragma once

#include <memory>
#include <optional>
#include <string>

#include "card_table.h"
#include "core/clock.h"
#include "presentation/board/card_entity.h"
#include "wire/actions.h"
#include "wire/card_views.h"

namespace quennath::presentation {

/// Cards made as the board makes them, on a table whose time the test drives frame by frame.
class CardMarks : public CardTable {
 protected:
  /// Runs a frame first, so that the test's first frame is one step after it.
  CardMarks();

  /// A board card "card <id>" on layer 6, showing `view` as it stands in `zone`.
  CardEntity& BoardCard(const wire::CardView& view, ZoneKind zone = ZoneKind::Army,
                        std::optional<wire::CatalogueEntry> printing = std::nullopt);
  /// Hangs an offered action on the card, as the placement of offers does.
  static void Offer(CardEntity& card, wire::DuelAction action);
  /// Hangs an offered answer naming the card on it.
  static void Ask(CardEntity& card);
  /// Asks to flip the card to pay, worth 1.
  static void AskToFlip(CardEntity& card);
  /// Moves time on by `seconds` and runs one frame of the scenes.
  void Frame(double seconds);
  /// Runs frames of `step` until `seconds` have passed.
  void Frames(double seconds, double step = 1.0 / 30);

  static wire::DuelAction Attack(int attacker, std::optional<int> target = std::nullopt);
  static wire::DuelAction Block(int blocker);
  static wire::DuelAction Play(int card);

  DrivenClock clock_;
};

}  // namespace quennath::presentation
