/*
 * Plays one seeded duel to its end over a local channel and returns its outcome, its record and a
 * replay opened from that record.
 */
#include "recorded_duel.h"

#include <memory>

#include "session/remote_duel_session.h"
#include "session/runner/seeded_duel_choices.h"
#include "standins/rules/duel/duel_fixtures.h"

namespace quennath::presentation {

RecordedDuel PlayAndRecord(std::int64_t seed) {
  auto channel = std::make_shared<rules::LocalChannel>();
  const auto played = session::RemoteDuelSession::Open(channel, rules::SeededOpening(seed));
  session::SeededDuelChoices choices(seed, -seed);
  session::DuelOutcome outcome = session::DuelRunner::Play(*played, choices);
  // Read after Play has returned, so that the record holds the whole duel.
  std::string record = channel->Played->Record();
  session::ReplayOpening opening =
      session::InProcessReplay::Open("baseset", record, wire::PlayerId::One);
  return {std::move(outcome), std::move(opening), std::move(record)};
}

}  // namespace quennath::presentation
