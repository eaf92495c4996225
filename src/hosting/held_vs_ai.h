#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "session/native/in_process_bot.h"
#include "wire/enumerations.h"
#include "wire/server_messages.h"

namespace quennath::hosting {

/// A duel against the computer, as the matchmaking screen prepares it and the hand-off carries it
/// into the duel scene: the person's deck in seat One against one of the engine's bot decks in
/// seat Two. Immutable; any thread.
class HeldVsAi {
 public:
  /// The person always sits here, and the bot in the other seat.
  static constexpr wire::PlayerId PersonSeat = wire::PlayerId::One;

  /// Throws `ArgumentError` on "person" for a missing deck or one without its main or nexus deck,
  /// and on "bot" for a missing bot deck.
  HeldVsAi(session::BotTier tier, std::optional<wire::DecklistDocument> person,
           std::optional<std::string> personDeck, std::optional<session::BotDeck> bot,
           std::int64_t seed, std::int64_t botSeed, std::optional<std::string> name,
           std::optional<std::string> avatar, std::optional<std::string> opponent);

  session::BotTier Tier() const { return tier_; }
  const wire::DecklistDocument& Person() const { return person_; }
  /// The person's deck's name, for the log.
  const std::optional<std::string>& PersonDeck() const { return personDeck_; }
  const session::BotDeck& Bot() const { return bot_; }
  /// The duel's seed, written into the opening document.
  std::int64_t Seed() const { return seed_; }
  std::int64_t BotSeed() const { return botSeed_; }
  /// The person's name for seat One.
  const std::optional<std::string>& Name() const { return name_; }
  /// The person's avatar for seat One's badge.
  const std::optional<std::string>& Avatar() const { return avatar_; }
  /// The label of seat Two.
  const std::optional<std::string>& Opponent() const { return opponent_; }

  /// The rules library's opening document of this duel over `cardSet`: compact JSON, untimed, with
  /// no finishes. Throws `ArgumentError` on "cardSet" for an empty or missing name.
  std::string Opening(std::optional<std::string_view> cardSet) const;

  /// How the log names the duel.
  std::string Printed() const;

 private:
  session::BotTier tier_;
  wire::DecklistDocument person_;
  std::optional<std::string> personDeck_;
  session::BotDeck bot_;
  std::int64_t seed_;
  std::int64_t botSeed_;
  std::optional<std::string> name_;
  std::optional<std::string> avatar_;
  std::optional<std::string> opponent_;
};

}  // namespace quennath::hosting
