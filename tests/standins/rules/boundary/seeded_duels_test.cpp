// Seeded duels played as the client plays them: through its own session, runner and replay reader,
// over the library that the build makes, loaded by name.

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "rules/cards/card_set.h"
#include "session/native/in_process_duel_session.h"
#include "session/native/in_process_replay.h"
#include "session/remote_duel_session.h"
#include "session/runner/duel_runner.h"
#include "session/runner/seeded_duel_choices.h"
#include "standins/rules/duel/duel_fixtures.h"
#include "wire/protocol_json.h"

namespace quennath::rules {
namespace {

using session::InProcessDuelSession;
using session::InProcessReplay;
using session::ReplayOpening;
using wire::CardView;
using wire::EventView;
using wire::PlayerId;
using wire::ZoneRef;

constexpr std::array kSeats{PlayerId::One, PlayerId::Two};

/// What one viewer could see after one step, and heard during it.
struct Sight {
  /// The instance ids of every card that its view or its reveal shows.
  std::set<int> Cards;
  /// The instance ids that the events of the step name, and the events, to say what leaked.
  std::set<int> Heard;
  std::string Told;
  /// The cards of the duel, counted zone by zone.
  std::size_t Count = 0;
};

/// The seats, then the spectators.
using Sights = std::array<Sight, 3>;
constexpr std::size_t kSpectators = 2;

/// The numbers that follow `"id":` in `json`, which only a card view has.
void GatherIds(std::string_view json, std::set<int>& into) {
  constexpr std::string_view kId = R"("id":)";
  for (auto at = json.find(kId); at != std::string_view::npos; at = json.find(kId, at + 1)) {
    int id = 0;
    for (auto digit = at + kId.size();
         digit < json.size() && json[digit] >= '0' && json[digit] <= '9'; ++digit) {
      id = id * 10 + (json[digit] - '0');
    }
    into.insert(id);
  }
}

/// The numbers, alone or in a list, that follow the members of events which name a card.
void GatherCardIds(std::string_view json, std::set<int>& into) {
  GatherIds(json, into);
  // Of these, the last three name cards only as lists: a lone number there is a count.
  constexpr std::array<std::string_view, 12> kKeys{
      R"("card":)",    R"("creature":)", R"("attacker":)",  R"("blocker":)",
      R"("source":)",  R"("target":)",   R"("equipment":)", R"("by":)",
      R"("paidFor":)", R"("revealed":)", R"("cards":)",     R"("eligible":)"};
  for (std::size_t index = 0; index < kKeys.size(); ++index) {
    const std::string_view key = kKeys[index];
    for (auto at = json.find(key); at != std::string_view::npos; at = json.find(key, at + 1)) {
      auto digit = at + key.size();
      const bool isList = digit < json.size() && json[digit] == '[';
      if (!isList && index >= kKeys.size() - 3) continue;
      do {
        if (isList) ++digit;
        if (digit >= json.size() || json[digit] < '0' || json[digit] > '9') break;
        int id = 0;
        for (; digit < json.size() && json[digit] >= '0' && json[digit] <= '9'; ++digit)
          id = id * 10 + (json[digit] - '0');
        into.insert(id);
      } while (isList && digit < json.size() && json[digit] == ',');
    }
  }
}

std::size_t OnBoard(const wire::BoardView& board) {
  std::size_t count = board.MainDeckSize + board.Discard.size() + board.Exile.size();
  for (const auto& creature : board.Army) {
    if (creature) count += 1 + creature->AttachedEquipment.size();
  }
  if (board.LegendZone) count += 1 + board.LegendZone->AttachedEquipment.size();
  return count;
}

template <class Slots>
std::size_t Occupied(const Slots& slots) {
  return std::ranges::count_if(slots, [](const auto& slot) { return slot.has_value(); });
}

std::size_t CountOf(const wire::PlayerView& view) {
  const auto& own = view.Own;
  const auto& them = view.Opponent;
  return OnBoard(own.Board) + own.Hand.size() + own.Reserve.size() + own.NexusDeck.size() +
         Occupied(own.TrapZones) + OnBoard(them.Board) + them.HandCount + them.ReserveCount +
         them.NexusDeckCount + Occupied(them.TrapZones) + (view.Arena ? 1 : 0);
}

void GatherHeard(const session::Recount& recount, Sight& into) {
  const auto* since = recount.As<session::Recount::Since>();
  EXPECT_TRUE(since);
  if (!since) return;
  for (const EventView& event : since->Events) {
    const std::string text = wire::ProtocolJson::Encode(event);
    GatherCardIds(text, into.Heard);
    into.Told += text + "\n";
  }
}

/// What each viewer sees now, and heard since `revision`.
Sights SightsNow(session::IDuelSession& duel, int revision) {
  Sights sights;
  for (const PlayerId seat : kSeats) {
    Sight& sight = sights[wire::SeatIndex(seat)];
    const wire::PlayerView view = duel.View(seat);
    EXPECT_EQ(view.Viewer, seat);
    sight.Count = CountOf(view);
    GatherIds(wire::ProtocolJson::Encode(view), sight.Cards);
    if (const auto reveal = duel.Revealed(seat))
      GatherIds(wire::ProtocolJson::Encode(*reveal), sight.Cards);
    GatherHeard(duel.EventsSince(revision, seat), sight);
    GatherIds(wire::ProtocolJson::Encode(duel.Spectate(seat)), sights[kSpectators].Cards);
  }
  GatherHeard(duel.SpectatorEventsSince(revision), sights[kSpectators]);
  return sights;
}

std::set<int> IdsOf(const wire::List<CardView>& cards) {
  std::set<int> ids;
  for (const CardView& card : cards) ids.insert(card.Id.Value);
  return ids;
}

/// The cards of `owner` that nobody else may identify, by the truth of a replay's frame: the hand,
/// the Nexus Deck, the face-down Reserve and set traps, less what is revealed to all.
std::set<int> HiddenByItsOwner(const wire::OmniscientSideView& owner) {
  std::set<int> hidden = IdsOf(owner.Own.Hand);
  hidden.merge(IdsOf(owner.Own.NexusDeck));
  for (const auto& reserve : owner.Own.Reserve) {
    if (!reserve.Spent) hidden.insert(reserve.Card.Id.Value);
  }
  for (const auto& trap : owner.Own.TrapZones) {
    if (trap && trap->FaceDown) hidden.insert(trap->Id.Value);
  }
  for (const int shown : IdsOf(owner.Revealed)) hidden.erase(shown);
  return hidden;
}

/// The cards of `owner` that the other seat may not identify: less what is shown to it alone.
std::set<int> HiddenFromTheOther(const wire::OmniscientSideView& owner,
                                 const wire::OmniscientSideView& other) {
  std::set<int> hidden = HiddenByItsOwner(owner);
  for (const int shown : IdsOf(other.Shown)) hidden.erase(shown);
  return hidden;
}

std::set<int> Both(const std::set<int>& one, const std::set<int>& two) {
  std::set<int> both;
  std::ranges::set_intersection(one, two, std::inserter(both, both.begin()));
  return both;
}

/// Hidden from one viewer: a card hidden when the step began and when it ended may be named
/// neither by a view nor by an event of the step.
void ExpectNothingHiddenSeen(const Sight& sight, const std::set<int>& hiddenNow,
                             const std::set<int>& hiddenBefore, std::string_view viewer,
                             std::size_t step) {
  for (const int card : hiddenNow)
    EXPECT_FALSE(sight.Cards.contains(card)) << viewer << " saw #" << card << " at " << step;
  for (const int card : Both(hiddenNow, hiddenBefore))
    EXPECT_FALSE(sight.Heard.contains(card))
        << viewer << " heard #" << card << " at " << step << " in:\n"
        << sight.Told;
}

bool IsDraw(const EventView& event, PlayerId seat) {
  const auto* disclosed = event.As<EventView::Disclosed>();
  const auto* moved = disclosed ? disclosed->Event.As<wire::DisclosedEvent::CardMoved>() : nullptr;
  return moved && moved->From == ZoneRef(ZoneRef::MainDeck{seat}) &&
         moved->To == ZoneRef(ZoneRef::Hand{seat});
}

bool IsHiddenDraw(const EventView& event, PlayerId seat) {
  const auto* moved = event.As<EventView::HiddenCardMoved>();
  return moved && moved->From == ZoneRef(ZoneRef::MainDeck{seat}) &&
         moved->To == ZoneRef(ZoneRef::Hand{seat});
}

wire::List<EventView> WholeLog(session::IDuelSession& duel, PlayerId seat) {
  const auto recount = duel.EventsSince(0, seat);
  const auto* since = recount.As<session::Recount::Since>();
  EXPECT_TRUE(since);
  return since ? since->Events : wire::List<EventView>{};
}

std::string Encoded(const wire::List<EventView>& events) {
  std::string text;
  for (const EventView& event : events) text += wire::ProtocolJson::Encode(event);
  return text;
}

/// Each seat hears its own draws and never what the other drew.
void ExpectDrawsHeardOnlyByTheDrawer(session::IDuelSession& duel) {
  for (const PlayerId seat : kSeats) {
    const auto log = WholeLog(duel, seat);
    const PlayerId other = wire::Other(seat);
    EXPECT_TRUE(std::ranges::any_of(log, [&](const auto& event) { return IsDraw(event, seat); }));
    EXPECT_TRUE(
        std::ranges::any_of(log, [&](const auto& event) { return IsHiddenDraw(event, other); }));
    EXPECT_FALSE(std::ranges::any_of(log, [&](const auto& event) { return IsDraw(event, other); }))
        << "seat " << wire::Name(seat) << " heard the other seat's draw";
  }
}

/// The same seeded duel played in this process, as a game server would play it: its record.
std::string RecordOfTheSame(const std::string& opening, std::int64_t seed,
                            const session::DuelOutcome& expected) {
  auto channel = std::make_shared<LocalChannel>();
  const auto duel = session::RemoteDuelSession::Open(channel, opening);
  session::SeededDuelChoices choices(seed, -seed);
  const session::DuelOutcome outcome = session::DuelRunner::Play(*duel, choices);
  EXPECT_EQ(outcome.Result, expected.Result);
  EXPECT_EQ(outcome.Revision, expected.Revision);
  EXPECT_EQ(outcome.Commands, expected.Commands);
  EXPECT_EQ(Encoded(outcome.EventsForOne), Encoded(expected.EventsForOne));
  return channel->Played->Record();
}

TEST(SeededDuels, EndKeepTheirCardsHideWhatIsHiddenAndReplayToTheSameEnd) {
  for (std::int64_t seed = 1; seed <= 12 && !HasFailure(); ++seed) {
    SCOPED_TRACE(seed);
    const std::string opening = DeckOpening(seed, seed % 4, seed / 4 % 4);
    const auto duel = InProcessDuelSession::Open(opening);
    session::SeededDuelChoices choices(seed, -seed);

    std::vector<Sights> steps{SightsNow(*duel, 0)};
    session::DuelOutcome outcome;
    int revision = duel->ToAct().Revision;
    while (session::DuelRunner::Advance(*duel, choices)) {
      ++outcome.Commands;
      steps.push_back(SightsNow(*duel, revision));
      revision = duel->ToAct().Revision;
      ASSERT_LT(outcome.Commands, 5000);
    }
    const session::Acting end = duel->ToAct();
    ASSERT_FALSE(session::IsOngoing(end));
    outcome.Result = end.Result;
    outcome.Revision = end.Revision;
    outcome.EventsForOne = WholeLog(*duel, PlayerId::One);
    for (const auto& sights : steps) {
      for (const PlayerId seat : kSeats)
        EXPECT_EQ(sights[wire::SeatIndex(seat)].Count, steps[0][0].Count);
    }
    ExpectDrawsHeardOnlyByTheDrawer(*duel);

    auto opened =
        InProcessReplay::Open("baseset", RecordOfTheSame(opening, seed, outcome), PlayerId::One);
    const auto* replay = opened.As<ReplayOpening::Opened>();
    ASSERT_TRUE(replay) << opened;
    EXPECT_EQ(replay->Replay->FrameCount(), outcome.Commands + 1);
    std::size_t step = 0;
    std::optional<session::ReplayFrame> last;
    std::array<std::set<int>, 3> hiddenBefore;
    while (auto frame = replay->Replay->Next()) {
      ASSERT_LT(step, steps.size());
      const auto& one = frame->View.Near;
      const auto& two = frame->View.Far;
      std::array<std::set<int>, 3> hidden{HiddenFromTheOther(two, one),
                                          HiddenFromTheOther(one, two), HiddenByItsOwner(one)};
      hidden[kSpectators].merge(HiddenByItsOwner(two));
      for (std::size_t viewer = 0; viewer < hidden.size(); ++viewer) {
        ExpectNothingHiddenSeen(steps[step][viewer], hidden[viewer], hiddenBefore[viewer],
                                std::array{"One", "Two", "a spectator"}[viewer], step);
      }
      hiddenBefore = std::move(hidden);
      ++step;
      last = std::move(frame);
    }
    EXPECT_EQ(step, steps.size());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->View.Result, outcome.Result);
    duel->Dispose();
  }
}

}  // namespace
}  // namespace quennath::rules
