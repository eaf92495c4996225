/*
 * Plays a recorded duel again from its opening and keeps one frame for each position on the way.
 * Open first compares the record's format, card set, rules and fingerprint with this library's,
 * then plays the steps in order, and answers with OutOfDate at the first thing that no longer
 * fits. All frames exist before Next hands out the first. Progress is shared by all replays in the
 * process, through a single atomic number.
 */
#include "rules/replay/replay.h"

#include <fmt/format.h>

#include <atomic>
#include <utility>

#include "core/errors.h"
#include "rules/cards/card_set.h"
#include "rules/duel/record.h"
#include "rules/game/game.h"
#include "rules/game/opening.h"

namespace quennath::rules {
namespace {

// Both counts live in one number, so a reader cannot see a new count of steps beside an old total.
std::atomic<std::int64_t> progress{0};

// Step 3 of 10 is stored as 3 * 2^32 + 10 = 12884901898. Each count must fit in its 32 bits.
void Publish(std::size_t played, std::size_t total) {
  progress.store(static_cast<std::int64_t>(played) << 32 | static_cast<std::int64_t>(total));
}

// The view shows both sides, but the events are those that the watcher's seat heard; happenings
// with nothing for that seat are skipped.
Replay::Frame FrameOf(const Game& game, const Journal& told, wire::PlayerId watcher) {
  std::vector<wire::EventView> events;
  for (const Happening& happening : told) {
    const wire::EventView& heard = happening.ForSeat[wire::SeatIndex(watcher)];
    if (heard) events.push_back(heard);
  }
  return {.View = game.Omniscient(watcher), .Events = std::move(events)};
}

Replay::OutOfDate NoLongerPlays(std::string detail) {
  return {.Reason = wire::ReplayStaleness::DoesNotReplay, .Detail = std::move(detail)};
}

/// Whether this library can play `record` at all, before any move is tried.
std::optional<Replay::OutOfDate> StalenessOf(const DuelRecord& record) {
  // The format comes first, and the cheaper comparisons by name and revision come before the
  // fingerprint. Passing them all does not promise that every step will play.
  if (record.Format != DuelRecord::kFormat) {
    return NoLongerPlays(fmt::format("the record is of format {}, and this library reads format {}",
                                     record.Format, DuelRecord::kFormat));
  }
  if (record.CardSet != kCardSetName) {
    return Replay::OutOfDate{
        .Reason = wire::ReplayStaleness::CardsChanged,
        .Detail = fmt::format("the record was played with the card set '{}'", record.CardSet)};
  }
  if (record.Rules != kRulesRevision) {
    return NoLongerPlays(
        fmt::format("the record was played under revision {} of the rules, and "
                    "these are revision {}",
                    record.Rules, kRulesRevision));
  }
  // Catches a card set that kept its name while its cards changed.
  if (record.Fingerprint != Fingerprint()) {
    return Replay::OutOfDate{.Reason = wire::ReplayStaleness::CardsChanged,
                             .Detail = fmt::format("the record's cards have the fingerprint {}, "
                                                   "and this card set's is {}",
                                                   record.Fingerprint, Fingerprint())};
  }
  return std::nullopt;
}

}  // namespace

std::variant<Replay, Replay::OutOfDate> Replay::Open(std::string_view cardSet,
                                                     std::string_view record,
                                                     wire::PlayerId watcher) {
  wire::SeatIndex(watcher);
  // An unknown set asked for by the caller is an error and throws, whereas an unknown set named
  // inside the record is reported as OutOfDate.
  if (cardSet != kCardSetName)
    throw ArgumentError("cardSet", fmt::format("there is no card set named '{}'", cardSet));
  const DuelRecord read = DuelRecord::Read(record);
  if (auto stale = StalenessOf(read)) return *std::move(stale);

  const std::size_t total = read.Steps.size();
  // Until this point Progress still answers for the previous record.
  Publish(0, total);
  std::optional<Game> game;
  std::vector<Frame> frames;
  Journal told;
  try {
    game = Game::Open(Opening::Read(read.Opening), &told);
  } catch (const Error& failure) {
    return NoLongerPlays(fmt::format("the record's opening no longer opens: {}", failure.what()));
  }
  // The opening is a frame too, so a record of 10 steps gives 11 frames, and one without steps
  // gives 1.
  frames.push_back(FrameOf(*game, told, watcher));

  for (std::size_t step = 0; step < total; ++step) {
    const RecordedStep& recorded = read.Steps[step];
    // The same journal serves each step, so it is emptied to keep earlier events out of the next
    // frame.
    told.clear();
    // A step that these rules cannot even read is one that no longer replays.
    try {
      if (recorded.Forfeited) {
        // Play judges ordinary moves itself, but a forfeit skips Play, so whether the duel is
        // still going on is tested here.
        if (!game->Result().Is<wire::GameResult::Ongoing>())
          return NoLongerPlays(fmt::format("step {} is a forfeit of a decided duel", step + 1));
        game->Lose(recorded.Taken.Player, *recorded.Forfeited, &told);
      } else if (!std::holds_alternative<Taken>(game->Play(recorded.Taken, &told))) {
        // Messages count steps from 1, while the loop counts from 0.
        return NoLongerPlays(
            fmt::format("step {} is no longer a move that can be taken", step + 1));
      }
    } catch (const Error& failure) {
      return NoLongerPlays(fmt::format("step {} cannot be read: {}", step + 1, failure.what()));
    }
    frames.push_back(FrameOf(*game, told, watcher));
    // If the fifth of 10 steps fails, Progress stays at 4 of 10.
    Publish(step + 1, total);
  }
  return Replay(std::move(frames));
}

std::int64_t Replay::Progress() { return progress.load(); }

// Gives a copy and moves on by one; the frames stay stored, so FrameCount does not shrink as they
// are read.
std::optional<Replay::Frame> Replay::Next() {
  if (next_ == frames_.size()) return std::nullopt;
  return frames_[next_++];
}

}  // namespace quennath::rules
