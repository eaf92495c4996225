// Stands in for the computer's player until it lands: it takes the first action that does not
// concede, and answers the first option of every question.

#include "rules/bot/bot.h"

#include <variant>

namespace quennath::rules {

std::optional<Tier> TierNamed(std::string_view name) {
  if (name == "EASY") return Tier::Easy;
  if (name == "MEDIUM") return Tier::Medium;
  if (name == "HARD") return Tier::Hard;
  return std::nullopt;
}

Bot::Bot(Tier tier, wire::PlayerId seat, std::int64_t seed)
    : tier_(tier), seat_(seat), seed_(static_cast<std::uint64_t>(seed)) {}

BotChoice Bot::Move(const Game& game, std::stop_token) {
  // The placeholder plays the same way at every tier and seed.
  static_cast<void>(tier_);
  static_cast<void>(seed_);
  ++moves_;
  const auto actions = game.Actions(seat_);
  BotChoice choice{.Fallback = true};
  for (int action = 0; action < std::ssize(actions); ++action) {
    if (!actions[action].Is<wire::DuelAction::Concede>()) {
      choice.Ordinal = action;
      break;
    }
  }
  for (int asked = 0; asked < 64; ++asked) {
    Game trial = game;
    const Verdict verdict = trial.Play({seat_, choice.Ordinal, choice.Answers}, nullptr);
    if (!std::holds_alternative<wire::OfferedQuestion>(verdict)) break;
    choice.Answers.push_back({0});
  }
  return choice;
}

}  // namespace quennath::rules
