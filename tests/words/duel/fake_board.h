#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "wire/card_views.h"
#include "wire/catalogue.h"
#include "wire/coin_toss.h"
#include "wire/duel_basics.h"
#include "wire/events.h"
#include "words/duel/board_words.h"
#include "words/duel/play_words.h"

namespace quennath::words {

/// A board for the words to read, set up by hand. Only the cards put on it are shown face up.
class FakeBoard final : public IBoardWords {
 public:
  struct Card {
    wire::CardView View;
    std::optional<wire::CatalogueEntry> Printing;
    wire::ZoneRef Standing;
  };

  /// Shows card `id` under `name`, as `printing` prints it, standing in `standing`; the view's
  /// effective stats are `stats` when given.
  FakeBoard& Put(int id, std::string name, std::optional<wire::CatalogueEntry> printing,
                 wire::ZoneRef standing = wire::ZoneRef::Army{},
                 std::optional<wire::CardStatsView> stats = std::nullopt);

  std::optional<ShownCard> CardFor(wire::CardInstanceId id) const override;
  wire::PlayerId Viewer() const override;
  std::optional<wire::CardInstanceId> Attacker() const override { return Attacking; }
  std::optional<wire::Resolvable::PendingEffect> Redirecting() const override { return Redirected; }
  std::span<const wire::EventView> Recent() const override { return Batch; }
  std::optional<wire::CoinToss> Toss() const override { return Tossed; }

  std::map<int, Card> Cards;
  /// None: the board has been shown no view.
  std::optional<wire::PlayerId> Seat = wire::PlayerId::One;
  std::optional<wire::CardInstanceId> Attacking;
  std::optional<wire::Resolvable::PendingEffect> Redirected;
  std::vector<wire::EventView> Batch;
  std::optional<wire::CoinToss> Tossed;
};

/// Both texts, for the failures of tests.
inline void PrintTo(const Wording& wording, std::ostream* out) {
  *out << '"' << wording.Label << "\" / \"" << wording.Detail << '"';
}

/// A printing with what the words read of it.
wire::CatalogueEntry Printed(wire::CardKind kind, int value, wire::ResourceType resource,
                             std::string rules = "",
                             std::optional<wire::CreatureStats> stats = std::nullopt);

/// Stats as the board shows them on a card.
wire::CardStatsView Stats(int atk, int maxHp, int currentHp);

}  // namespace quennath::words
