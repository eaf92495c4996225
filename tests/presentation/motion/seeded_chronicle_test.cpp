// Whole seeded duels of the stand-in rules library, told by the duel log as a seat's screen and a
// replay's would tell them, refresh by refresh, in every language that may be offered.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/unicode.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/scene.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/motion/duel_chronicle.h"
#include "recorded_duel.h"
#include "session/native/in_process_duel_session.h"
#include "session/runner/duel_runner.h"
#include "session/runner/seeded_duel_choices.h"
#include "standins/rules/duel/duel_fixtures.h"
#include "words/duel/narration.h"

namespace quennath::presentation {
namespace {

using session::InProcessDuelSession;
using wire::EventView;
using wire::PlayerId;
using words::GameLanguage;
using words::Narration;

std::string SeatName(PlayerId seat) { return seat == PlayerId::One ? "Ann" : "bo"; }

const wire::List<EventView>& EventsOf(const session::Recount& recount) {
  const auto* since = recount.As<session::Recount::Since>();
  EXPECT_TRUE(since) << recount;
  static const wire::List<EventView> none;
  return since ? since->Events : none;
}

int Count(std::span<const EventView> history, wire::DisclosedEvent::Tag kind) {
  int count = 0;
  for (const EventView& event : history) {
    const auto* disclosed = event.As<EventView::Disclosed>();
    if (disclosed && disclosed->Event.Kind() == kind) ++count;
  }
  return count;
}

/// "bo won the duel", in `language`: a line that opens with anything but the name is capitalised.
std::string WonLine(GameLanguage language, const std::string& name) {
  const std::string_view written = Narration::Template(language, words::Phrase::LogWon);
  std::string line(written);
  line.replace(line.find("{name}"), 6, name);
  if (written.starts_with("{name}")) return line;
  std::size_t after = 0;
  const char32_t first = unicode::Next(line, after);
  std::string cased;
  unicode::Append(cased, unicode::ToUpper(first));
  return cased + line.substr(after);
}

/// What every log of a finished duel shows: no slot left unfilled, a heading for each turn, links
/// numbered in order within their chain, and the duel's end last, in the log's language.
void ExpectToldWhole(const DuelChronicle& log, std::span<const EventView> history,
                     const wire::GameResult& result, GameLanguage language) {
  ASSERT_FALSE(log.Entries().empty());
  int headings = 0;
  std::map<const ChronicleChain*, int> links;
  for (const ChronicleEntry& entry : log.Entries()) {
    EXPECT_FALSE(entry.Text().empty());
    EXPECT_EQ(entry.Text().find('{'), std::string::npos) << entry.Text();
    if (entry.Heading() && entry.Actor()) ++headings;
    if (entry.Link()) {
      ASSERT_TRUE(entry.Chain()) << entry.Text();
      EXPECT_EQ(*entry.Link(), ++links[entry.Chain()]) << entry.Text();
    }
    if (entry.Notice() && !entry.Heading()) EXPECT_EQ(*entry.Notice(), entry.Text());
  }
  for (const auto& [chain, counted] : links) EXPECT_EQ(chain->Links(), counted);
  EXPECT_EQ(headings, Count(history, wire::DisclosedEvent::Tag::TurnAdvanced));
  ASSERT_GT(headings, 2);
  if (const auto* won = result.As<wire::GameResult::Won>())
    EXPECT_EQ(log.Entries().back().Text(), WonLine(language, SeatName(won->Player)));
}

class SeededChronicles : public testing::TestWithParam<std::int64_t> {
 protected:
  const wire::CardCatalogue printed =
      InProcessDuelSession::Catalogue(R"({"cardSet":"baseset"})").Catalogue;
};

TEST_P(SeededChronicles, ASeatsLogTellsTheWholeDuelInEveryCompleteLanguage) {
  const auto duel = InProcessDuelSession::Open(rules::SeededOpening(GetParam()));
  session::SeededDuelChoices choices(GetParam(), -GetParam());
  DuelPresenter& seat = scene::Scenes::Add("seat").Add<DuelPresenter>();
  const std::vector<GameLanguage> languages = Narration::CompleteLanguages();
  ASSERT_FALSE(languages.empty());
  // One log for each language, each told in its own language at every refresh, as a screen would.
  std::vector<std::unique_ptr<DuelChronicle>> logs;
  for (std::size_t each = 0; each < languages.size(); ++each)
    logs.push_back(std::make_unique<DuelChronicle>(PlayerId::Two, DuelChronicle::Looking(seat),
                                                   SeatName, false));
  int revisionHeard = 0;
  int heard = 0;
  do {
    const session::Acting acting = duel->ToAct();
    seat.Show(duel->View(PlayerId::Two), duel->Revealed(PlayerId::Two), printed,
              EventsOf(duel->EventsSince(revisionHeard, PlayerId::Two)));
    revisionHeard = acting.Revision;
    const auto offer = acting.ToAct == PlayerId::Two ? duel->Actions(PlayerId::Two) : nullptr;
    SCOPED_TRACE(acting.Revision);
    for (std::size_t each = 0; each < languages.size(); ++each) {
      Narration::SetLanguage(languages[each]);
      DuelChronicle& log = *logs[each];
      log.Learn(offer.get());
      log.Learn(seat.Battle());
      log.Toss(seat.Toss());
      ASSERT_NO_THROW(log.Hear(seat.History(), heard)) << Narration::NameOf(languages[each]);
    }
    heard = static_cast<int>(seat.History().size());
  } while (session::DuelRunner::Advance(*duel, choices));

  for (std::size_t each = 0; each < languages.size(); ++each) {
    SCOPED_TRACE(Narration::NameOf(languages[each]));
    ExpectToldWhole(*logs[each], seat.History(), seat.Result(), languages[each]);
  }
  // The viewer's own draws are told by the card.
  const auto& english = logs.front()->Entries();
  EXPECT_TRUE(std::ranges::any_of(english, [](const ChronicleEntry& entry) {
    return entry.Text().ends_with(" was drawn") && entry.Text() != "A card was drawn";
  }));
  EXPECT_TRUE(std::ranges::any_of(
      english, [](const ChronicleEntry& entry) { return entry.Text() == "Ann drew a card"; }));
  duel->Dispose();
}

TEST_P(SeededChronicles, AReplaysLogTellsTheWholeDuelWithItsTrapsHidden) {
  const RecordedDuel recorded = PlayAndRecord(GetParam());
  const session::DuelOutcome& outcome = recorded.Outcome;
  const auto* replay = recorded.Opening.As<session::ReplayOpening::Opened>();
  ASSERT_TRUE(replay) << recorded.Opening;

  DuelPresenter& board = scene::Scenes::Add("replay").Add<DuelPresenter>();
  DuelChronicle log(PlayerId::One, DuelChronicle::Looking(board), SeatName, true);
  int heard = 0;
  while (auto frame = replay->Replay->Next()) {
    board.Show(frame->View, printed, frame->Events);
    log.Learn(board.Battle());
    log.Hear(board.History(), heard);
    heard = static_cast<int>(board.History().size());
  }
  ExpectToldWhole(log, board.History(), outcome.Result, GameLanguage::English);
  // A replay shows no trap by its name as it is set.
  for (const ChronicleEntry& entry : log.Entries())
    EXPECT_FALSE(entry.Text().ends_with(" was set face-down")) << entry.Text();

  replay->Replay->Dispose();
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeededChronicles, testing::Values(1, 2, 3));

}  // namespace
}  // namespace quennath::presentation
