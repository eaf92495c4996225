#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "wire/card_views.h"
#include "wire/enumerations.h"

namespace quennath::rules {

struct OpeningStatus {
  wire::StatusName Name{};
  int Value = 1;
  bool Permanent = false;
  /// The definition id of the card that applied it, or empty.
  std::string Source;
};

/// One copy of a card. A decklist gives only `Id` and `Finish`.
struct OpeningCard {
  /// Empty for an empty slot.
  std::string Id;
  wire::Finish Finish = wire::Finish::NonFoil;
  int Damage = 0;
  std::vector<OpeningCard> Equipment;
  std::vector<OpeningStatus> Statuses;
  bool ArrivedThisTurn = false;
  int AttacksThisTurn = 0;
  bool Spent = false;
  /// As the author says, if the author does: face up is spent in the Reserve and shown where a
  /// card is otherwise hidden.
  std::optional<bool> FaceDown;
  bool SetThisTurn = false;
  bool Revealed = false;
};

/// What a seat brings. A decklist gives only the two decks.
struct OpeningSide {
  /// In an authored start the first card is the top one, and nothing is shuffled.
  std::vector<OpeningCard> MainDeck;
  std::vector<OpeningCard> NexusDeck;
  int Life = 20;
  int MaxHp = 20;
  std::vector<OpeningCard> Hand, Army, Reserve, Traps, Discard, Exile;
  OpeningCard Legend;
  int DeckOutDamage = 0;
  int WishesUsedThisTurn = 0;
  std::vector<wire::EffectUsageView> EffectUsagesThisTurn;
  std::vector<wire::PaymentSubstitution> PaymentSubstitutions;
  std::vector<std::string> RestrictionFacts;
  std::vector<OpeningStatus> Statuses;

  /// A decklist of plain copies of these card ids.
  static OpeningSide OfDeck(std::span<const std::string> main, std::span<const std::string> nexus);
};

/// The moment at which an authored board is taken up.
struct AuthoredStart {
  int Turn = 1;
  wire::TurnPhase Phase = wire::TurnPhase::Action;
  wire::PlayerId ActivePlayer{};
  /// It belongs to the active player.
  OpeningCard Arena;
};

/// How a duel begins: with the toss, from two decklists, or in the middle of an authored turn.
struct Opening {
  std::int64_t Seed = 0;
  bool Untimed = false;
  std::array<OpeningSide, 2> Sides;
  std::optional<AuthoredStart> Start;

  /// Reads an opening document, ignoring members that it does not know. Throws `ArgumentError`,
  /// saying why, for any other text and for another card set.
  static Opening Read(std::string_view document);
};

}  // namespace quennath::rules
