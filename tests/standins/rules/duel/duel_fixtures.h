#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "rules/duel/duel.h"
#include "session/duel_channel.h"

namespace quennath::rules {

/// Seat One's Action phase of turn 3, with a Wild Boar in its hand and two in its Reserve. `extra`
/// is added to the document's members, as in `,"untimed":true`.
std::string BoarStart(std::string_view extra = "");

/// The computer's decks `one` and `two` against each other, shuffled by `seed`.
std::string DeckOpening(std::int64_t seed, std::size_t one, std::size_t two);
/// Two of the computer's decks picked by `seed` itself, as the seeded duels of the tests play them.
std::string SeededOpening(std::int64_t seed);

/// The request of protocol version 19 that makes `call`, a JSON object.
std::string Request(std::string_view call);
std::string Submission(int revision, std::string_view seat, int action,
                       std::string_view answers = "[]");

/// A duel of this process behind a channel, as a game server would keep it: the first text opens
/// it, and every later one is answered by it.
class LocalChannel final : public session::IDuelChannel {
 public:
  std::string Exchange(const std::string& message) override;
  void Dispose() override {}

  std::shared_ptr<Duel> Played;
};

}  // namespace quennath::rules
