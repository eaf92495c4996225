// Replays of seeded duels of the stand-in rules library, played into the duel scene as the program
// builds it, with the overlay's transport asking for speeds, pauses and seeks.

#include "hosting/replay_behaviour.h"

#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "staged_duel.h"

#include "core/errors.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/motion/chair_names.h"
#include "presentation/scene/duel_scene.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/screen/duel_screen.h"
#include "presentation/services/duel_preferences.h"
#include "presentation/services/duel_return.h"
#include "presentation/services/duel_stakes.h"
#include "presentation/table/staged_table.h"
#include "recorded_duel.h"
#include "session/native/in_process_duel_session.h"
#include "session/remote_duel_session.h"
#include "standins/rules/duel/duel_fixtures.h"
#include "support/driver/driver.h"
#include "support/log_capture.h"
#include "wire/protocol_json.h"
#include "wire/record/operations.h"

namespace quennath::hosting {
namespace {

using presentation::DuelDestination;
using presentation::DuelPresenter;
using presentation::DuelUi;
using session::ReplayFrame;
using wire::PlayerId;

// The tests lean on what this seed yields: more than 20 frames, and a printing that first appears
// at frame 3 or later. Another seed has to satisfy both.
constexpr std::int64_t kSeed = 2;

/// One recorded duel for the whole file, opened afresh for each replay.
const presentation::RecordedDuel& Recorded() {
  static const presentation::RecordedDuel recorded = presentation::PlayAndRecord(kSeed);
  return recorded;
}

// A replay is read forwards and then closed, so each caller needs one of its own; only the record
// is shared.
std::shared_ptr<session::InProcessReplay> Opened() {
  session::ReplayOpening opening =
      session::InProcessReplay::Open("baseset", Recorded().Record, PlayerId::One);
  // As gives null when the opening holds another outcome; throwing here names the problem before
  // the null is dereferenced.
  const auto* opened = opening.As<session::ReplayOpening::Opened>();
  if (!opened) throw InvalidOperationError("the recorded duel did not open as a replay");
  return opened->Replay;
}

/// Every frame of the recorded duel, read straight from the library.
const std::vector<ReplayFrame>& AllFrames() {
  // The expected values for the tests: the index in this list is the replay's Position. Read once,
  // until Next yields nothing.
  static const std::vector<ReplayFrame> frames = [] {
    std::vector<ReplayFrame> read;
    const auto replay = Opened();
    while (auto frame = replay->Next()) read.push_back(std::move(*frame));
    replay->Dispose();
    return read;
  }();
  return frames;
}

wire::CardCatalogue Printed() {
  return session::InProcessDuelSession::Catalogue(R"({"cardSet":"baseset"})").Catalogue;
}

std::string Encoded(std::span<const wire::EventView> events) {
  std::string text;
  for (const wire::EventView& event : events) text += wire::ProtocolJson::Encode(event) + "\n";
  return text;
}

std::string Encoded(const wire::List<wire::EventView>& events) {
  return Encoded(std::span<const wire::EventView>(events.begin(), events.end()));
}

// An absent list reads "none" and an empty one gives an empty text, so a seek and a step without
// events stay distinguishable.
std::string Encoded(const std::optional<wire::List<wire::EventView>>& events) {
  return events ? Encoded(*events) : "none";
}

/// The events of every frame up to `frame`, encoded.
std::string EventsUpTo(int frame) {
  std::string text;
  // The bound is inclusive: EventsUpTo(0) holds the first frame's events. The index is unchecked,
  // so `frame` has to be below the number of frames.
  for (int step = 0; step <= frame; ++step)
    text += Encoded(AllFrames()[static_cast<std::size_t>(step)].Events);
  return text;
}

/// The printings named by `definitionId` anywhere in a view.
std::set<std::string> PrintedIn(const wire::OmniscientView& view) {
  const std::string json = wire::ProtocolJson::Encode(view);
  constexpr std::string_view kKey = R"("definitionId":")";
  std::set<std::string> named;
  // The key is matched as text with its opening quote, 16 characters long. A match at 40 makes
  // `from` 56, and the name runs to the next quote. This holds only while the encoder writes no
  // space after the colon and names contain no escaped quote.
  for (auto at = json.find(kKey); at != std::string::npos; at = json.find(kKey, at + 1)) {
    const std::size_t from = at + kKey.size();
    named.insert(json.substr(from, json.find('"', from) - from));
  }
  return named;
}

/// The base set without the first printing that comes to the table only from the third frame on,
/// and the frame it comes in.
std::pair<wire::CardCatalogue, int> PrintedButOneLateCard() {
  std::set<std::string> seen;
  for (std::size_t frame = 0; frame < AllFrames().size(); ++frame)
    for (const std::string& named : PrintedIn(AllFrames()[frame].View)) {
      // The insert has to run before the frame test: printings of frames 0 to 2 are skipped but
      // must still count as seen, or they would pass for late ones at frame 3.
      if (!seen.insert(named).second || frame < 3) continue;
      wire::CardCatalogue printed = Printed();
      std::vector<wire::CatalogueEntry> kept;
      for (const wire::CatalogueEntry& entry : printed.Printings)
        if (entry.Id.Value != named) kept.push_back(entry);
      // Exactly one entry may go; if none matched, the catalogue would be complete and the drawing
      // would not fail for a missing printing.
      EXPECT_EQ(kept.size() + 1, printed.Printings.size()) << named;
      printed.Printings = std::move(kept);
      return {std::move(printed), static_cast<int>(frame)};
    }
  throw InvalidOperationError("every printing of the duel is on the table from its first frame");
}

/// The duel scene "Staged" with its overlay, and a replay behaviour beside its board on a clock
/// that the test moves.
class Replaying : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GT(AllFrames().size(), 20u);
    const StagedDuel staged = StagedDuel::Load(game);
    ASSERT_TRUE(staged.Scene);
    board = staged.Board;
    ui = staged.Host;
    names = staged.Names;
    ASSERT_TRUE(board && ui && names && ui->Screen());
    replay = &board->Owner().Add<QuennathReplayBehaviour>();
    // Both hooks go in before Play: time then moves only through `now`, and a scene change is
    // noted in `loaded` instead of happening.
    replay->Clock = [this] { return now; };
    replay->LoadScene = [this](std::string_view scene) { loaded.emplace_back(scene); };
  }

  HeldReplay Held(std::shared_ptr<session::InProcessReplay> opened,
                  std::optional<wire::CardCatalogue> printed = Printed()) {
    // Keeps a second reference, taken before `opened` is moved away, so a test can call Next after
    // the behaviour has finished and see whether the replay was closed.
    held = opened;
    return HeldReplay(std::move(opened), std::move(printed), PlayerId::One,
                      {"Ashwalker", "Gold", 3, 1512, 14}, {"Mirelle", "", 0, 1498, std::nullopt},
                      true);
  }

  void Play() { replay->Play(board, names, ui, Held(Opened())); }

  /// Lets the reader finish, as the frames go by on a clock that stands still.
  void ReadEverything() {
    // Advance takes in what the reader has delivered; with `now` unchanged no cadence passes, so
    // the position stays put. The spin limit turns a stuck reader into a failure instead of a
    // hang. Tests that step by cadence call this first, so a step does not wait for a frame still
    // being read.
    for (int spin = 0; replay->Open() && spin < 10'000'000; ++spin) {
      replay->Advance();
      std::this_thread::yield();
    }
    ASSERT_FALSE(replay->Open()) << "the reader never finished";
    ASSERT_EQ(replay->FramesRead(), static_cast<int>(AllFrames().size()));
  }

  /// Steps the clock by `seconds` and plays one frame of the scene's time.
  void After(double seconds) {
    now += seconds;
    replay->Advance();
  }

  presentation::DuelScreen& Screen() { return *ui->Screen(); }
  presentation::ReplayTransport& Transport() { return Screen().Transport(); }

  Driver game;
  DuelPresenter* board = nullptr;
  DuelUi* ui = nullptr;
  presentation::ChairNames* names = nullptr;
  QuennathReplayBehaviour* replay = nullptr;
  std::shared_ptr<session::InProcessReplay> held;
  std::vector<std::string> loaded;
  double now = 100;
};

TEST_F(Replaying, ShowsTheFirstFrameAtOnceWithTheSeatsTheirBadgesAndTheStakes) {
  Play();
  EXPECT_EQ(replay->Position(), 0);
  EXPECT_EQ(replay->FrameCount(), static_cast<int>(AllFrames().size()));
  EXPECT_FALSE(replay->Paused());
  EXPECT_EQ(board->Drawings(), 1);
  EXPECT_EQ(board->TurnNumber(), AllFrames()[0].View.TurnNumber);
  EXPECT_EQ(names->Name(PlayerId::One), "Ashwalker");
  EXPECT_EQ(names->Name(PlayerId::Two), "Mirelle");
  EXPECT_EQ(board->BadgeOf(PlayerId::One), wire::SeatBadge("Gold", 3, std::nullopt));
  EXPECT_FALSE(board->BadgeOf(PlayerId::Two)) << "a chair without a tier wears no badge";
  ASSERT_TRUE(presentation::DuelStakes::In(PlayerId::One));
  EXPECT_EQ(presentation::DuelStakes::In(PlayerId::One)->Rating(), 1512);
  EXPECT_EQ(presentation::DuelStakes::In(PlayerId::One)->Moved(), 14);
  EXPECT_EQ(presentation::DuelStakes::In(PlayerId::Two)->Moved(), std::nullopt);
  EXPECT_TRUE(presentation::DuelStakes::Rated());
  EXPECT_EQ(ui->MatchmakingTab, DuelDestination::RecentMatches);
  EXPECT_EQ(Transport().TransportFrames(), replay->FrameCount());
}

TEST_F(Replaying, StepsOneFrameACadenceAtEachSpeedAndNeverSkipsOne) {
  // Each cadence is 1.5 seconds divided by the speed, so 4x gives 0.375; these values are exact in
  // binary and can be compared with EXPECT_EQ.
  const std::tuple<int, double> cases[] = {{1, 1.5}, {2, 0.75}, {4, 0.375}};
  Play();
  ReadEverything();
  for (const auto& [speed, cadence] : cases) {
    SCOPED_TRACE(speed);
    replay->Pace(speed);
    EXPECT_EQ(replay->Cadence(), cadence);
    EXPECT_FLOAT_EQ(presentation::DuelPreferences::ReplayTravelScale(), 1.0f / speed);
    EXPECT_EQ(ui->ReplaySpeed, speed);
    // The position carries over between speeds: every round moves two frames, from 0 to 2, 4 and
    // 6.
    const int from = replay->Position();
    After(cadence - 0.01);
    EXPECT_EQ(replay->Position(), from) << "the frame had not stood its time";
    After(0.01);
    EXPECT_EQ(replay->Position(), from + 1);
    // A long frame of the scene still shows one frame after the other.
    After(cadence * 10);
    // At 1x the clock has just jumped 15 seconds, ten cadences, yet one frame is shown. The
    // surplus is dropped too, since the next round expects its frame to stand for a full cadence.
    EXPECT_EQ(replay->Position(), from + 2);
    const ReplayFrame& shown = AllFrames()[static_cast<std::size_t>(from + 2)];
    EXPECT_EQ(Encoded(board->Since()), Encoded(shown.Events));
    EXPECT_EQ(wire::Print(*replay->Showing()), wire::Print(shown.View));
  }
  EXPECT_EQ(board->Seeks(), 0);
  EXPECT_EQ(Transport().TransportRead(), replay->FrameCount());
  EXPECT_EQ(Transport().Playhead(), replay->Position());
}

TEST_F(Replaying, PlayingToTheEndPausesThereAndResumingStartsOver) {
  Play();
  ReadEverything();
  const int last = replay->FrameCount() - 1;
  for (int frame = 1; frame <= last; ++frame) After(QuennathReplayBehaviour::FrameSeconds);
  EXPECT_EQ(replay->Position(), last);
  EXPECT_TRUE(replay->Paused());
  EXPECT_TRUE(Transport().TransportPaused());
  EXPECT_EQ(board->Result(), Recorded().Outcome.Result);
  EXPECT_EQ(Encoded(board->History()), (EventsUpTo(last)));
  After(100);
  EXPECT_EQ(replay->Position(), last);

  // Resumes through the overlay's signal, not by calling the behaviour. On the last frame this
  // starts over, and the jump back to 0 counts as one seek.
  Screen().Pausing.emit(false);
  EXPECT_EQ(replay->Position(), 0);
  EXPECT_FALSE(replay->Paused());
  EXPECT_EQ(board->Seeks(), 1);
  After(QuennathReplayBehaviour::FrameSeconds);
  EXPECT_EQ(replay->Position(), 1);
}

TEST_F(Replaying, APauseHoldsTheFrameAndAResumeGivesItAFullCadence) {
  Play();
  ReadEverything();
  Screen().Pausing.emit(true);
  EXPECT_TRUE(replay->Paused());
  After(10);
  EXPECT_EQ(replay->Position(), 0);
  // The ten paused seconds do not count: the frame gets a new cadence, so 1.4 seconds are too few
  // and the 0.1 after them completes 1.5.
  Screen().Pausing.emit(false);
  After(1.4);
  EXPECT_EQ(replay->Position(), 0);
  After(0.1);
  EXPECT_EQ(replay->Position(), 1);
  replay->Pause(false);
  EXPECT_FALSE(replay->Paused()) << "resuming what plays changes nothing";
}

TEST_F(Replaying, SeeksForwardBackAndToTheNextFrame) {
  Play();
  ReadEverything();
  const int last = replay->FrameCount() - 1;
  const int middle = last / 2;

  Screen().Seeking.emit(last + 50);
  EXPECT_EQ(replay->Position(), last) << "beyond the frames read lands on the last";
  EXPECT_TRUE(replay->Paused());

  Screen().Seeking.emit(middle);
  EXPECT_EQ(replay->Position(), middle);
  EXPECT_EQ(board->Seeks(), 2);
  // A jump leaves Since empty, while History has to match every frame from 0 up to the target,
  // also when going backwards.
  EXPECT_FALSE(board->Since());
  EXPECT_EQ(Encoded(board->History()), (EventsUpTo(middle)));
  EXPECT_EQ(board->TurnNumber(), AllFrames()[static_cast<std::size_t>(middle)].View.TurnNumber);
  EXPECT_TRUE(replay->Paused()) << "a seek does not resume";
  EXPECT_EQ(Transport().Playhead(), middle);

  // One frame ahead is drawn as a step, so the seek count stays at two and Since is filled again.
  replay->Seek(middle + 1);
  EXPECT_EQ(replay->Position(), middle + 1);
  EXPECT_EQ(board->Seeks(), 2) << "the next frame is an ordinary step";
  EXPECT_EQ(Encoded(board->Since()),
            Encoded(AllFrames()[static_cast<std::size_t>(middle + 1)].Events));

  replay->Seek(-4);
  EXPECT_EQ(replay->Position(), 0);
  EXPECT_EQ(Encoded(board->History()), (EventsUpTo(0)));
}

TEST_F(Replaying, TheSpeedSwitchAndTheBehaviourSetEachOtherOnce) {
  Play();
  int paced = 0;
  // Counts every announcement. The switch and the behaviour set each other, so an unguarded echo
  // would raise the count by more than one or never end.
  Screen().Paced.connect([&](int) { ++paced; });
  Transport().Pace(2);
  EXPECT_EQ(paced, 1);
  EXPECT_EQ(replay->Speed(), 2);
  EXPECT_FLOAT_EQ(presentation::DuelPreferences::ReplayTravelScale(), 0.5f);

  replay->Pace(4);
  EXPECT_EQ(paced, 2);
  EXPECT_EQ(Transport().Speed(), 4);
  EXPECT_EQ(ui->ReplaySpeed, 4);

  // 3 lies between two accepted speeds, where a plain range check would let it through. The
  // refusal has to come before anything is stored, as both speeds must still read 4.
  for (const int refused : {0, 3, -1, 8}) {
    SCOPED_TRACE(refused);
    try {
      replay->Pace(refused);
      ADD_FAILURE() << "the speed was taken";
    } catch (const ArgumentOutOfRangeError& error) {
      EXPECT_EQ(error.Parameter(), "speed");
      EXPECT_NE(std::string(error.what())
                    .find("a replay plays at 1x, 2x or 4x and was asked for " +
                          std::to_string(refused) + "x"),
                std::string::npos)
          << error.what();
    }
    EXPECT_EQ(replay->Speed(), 4);
    EXPECT_EQ(Transport().Speed(), 4);
  }
}

TEST_F(Replaying, LeavingStopsTheReadingAndReturnsToTheRecentMatches) {
  Play();
  ui->Leaving.emit();
  EXPECT_FALSE(replay->Open());
  EXPECT_EQ(loaded, std::vector<std::string>{"Menus"});
  EXPECT_EQ(presentation::DuelReturn::Take(), DuelDestination::RecentMatches);
  EXPECT_THROW(held->Next(), ObjectDisposedError) << "the replay is closed";
}

TEST_F(Replaying, DestroyingTheSceneEndsTheReaderAndPutsTheSettingsBack) {
  Play();
  replay->Pace(4);
  replay->Destroy();
  game.Step(1);
  EXPECT_THROW(held->Next(), ObjectDisposedError);
  // The travel scale and the stakes are static and outlive the scene, so they would carry into the
  // next duel if the behaviour did not reset them.
  EXPECT_FLOAT_EQ(presentation::DuelPreferences::ReplayTravelScale(), 1.0f);
  EXPECT_EQ(ui->ReplaySpeed, 1);
  EXPECT_FALSE(presentation::DuelStakes::In(PlayerId::One));
  EXPECT_FALSE(presentation::DuelStakes::Rated());
}

TEST_F(Replaying, AFirstFrameThatFailsIsKeptAndDrawsNothing) {
  game.AllowError("The replay's first frame failed");
  const LogCapture log;
  auto closed = Opened();
  // Closed before it is handed over, so the first read inside Play throws ObjectDisposedError,
  // which has to be kept and not escape from Play.
  closed->Dispose();
  replay->Play(board, names, ui, Held(closed));
  EXPECT_TRUE(replay->Stopped());
  EXPECT_THROW(std::rethrow_exception(replay->Stopped()), ObjectDisposedError);
  EXPECT_TRUE(log.Contains("The replay's first frame failed")) << "the failure is logged";
  EXPECT_EQ(replay->Position(), -1);
  EXPECT_FALSE(replay->Open());
  EXPECT_EQ(board->Drawings(), 0);
  EXPECT_EQ(Transport().TransportFrames(), replay->FrameCount());
  // With no frame read there is nothing to seek to or resume, so these calls must leave the
  // position at -1.
  replay->Seek(3);
  replay->Pause(false);
  After(10);
  EXPECT_EQ(replay->Position(), -1);
}

TEST_F(Replaying, ADrawingThatFailsStopsTheReadingAndPauses) {
  game.AllowError("Showing the replay failed");
  const LogCapture log;
  // The replay itself is intact; the empty catalogue makes the drawing of the first frame fail,
  // and the position stays at -1 because a frame counts only once drawn.
  replay->Play(board, names, ui, Held(Opened(), wire::CardCatalogue{}));
  EXPECT_TRUE(log.Contains("Showing the replay failed"));
  EXPECT_TRUE(replay->Stopped()) << "the printings of the board are missing";
  EXPECT_TRUE(replay->Paused());
  EXPECT_FALSE(replay->Open());
  EXPECT_EQ(replay->Position(), -1);
  EXPECT_THROW(held->Next(), ObjectDisposedError);
}

TEST_F(Replaying, ADrawingThatFailsLaterLeavesTheFramesReadToSeekAmong) {
  game.AllowError("Showing the replay failed");
  auto [printed, failing] = PrintedButOneLateCard();
  ASSERT_GE(failing, 3);
  replay->Play(board, names, ui, Held(Opened(), std::move(printed)));
  // Every frame is read before the failure, because a failed drawing stops the reading and seeking
  // reaches only the frames read.
  ReadEverything();
  // With `failing` at 5, this makes steps 1 to 4 and stands on frame 4; the next After meets the
  // missing printing.
  for (int frame = 1; frame < failing; ++frame) After(QuennathReplayBehaviour::FrameSeconds);
  ASSERT_EQ(replay->Position(), failing - 1);
  ASSERT_FALSE(replay->Stopped());

  After(QuennathReplayBehaviour::FrameSeconds);
  EXPECT_TRUE(replay->Stopped());
  EXPECT_TRUE(replay->Paused());
  EXPECT_EQ(replay->Position(), failing - 1) << "the failed frame is not stood on";
  EXPECT_EQ(replay->FramesRead(), replay->FrameCount());

  replay->Seek(0);
  EXPECT_EQ(replay->Position(), 0);
  replay->Pause(false);
  After(QuennathReplayBehaviour::FrameSeconds);
  EXPECT_EQ(replay->Position(), 1) << "the frames before the failure still play";
}

TEST_F(Replaying, AReplayOfOneFrameShowsItReadsNoMoreAndStandsPaused) {
  // A session that is opened but never played records the opening alone, which replays as a single
  // frame.
  auto channel = std::make_shared<rules::LocalChannel>();
  session::RemoteDuelSession::Open(channel, rules::SeededOpening(kSeed));
  session::ReplayOpening opening =
      session::InProcessReplay::Open("baseset", channel->Played->Record(), PlayerId::One);
  const auto* opened = opening.As<session::ReplayOpening::Opened>();
  ASSERT_TRUE(opened) << opening;
  ASSERT_EQ(opened->Replay->FrameCount(), 1);

  replay->Play(board, names, ui, Held(opened->Replay));
  EXPECT_EQ(replay->Position(), 0);
  EXPECT_FALSE(replay->Open());
  EXPECT_TRUE(replay->Paused());
  EXPECT_EQ(board->Drawings(), 1);
  EXPECT_THROW(held->Next(), ObjectDisposedError) << "the replay is closed at once";
  // Frame 0 is also the last, so starting over reaches the end at once and pauses again.
  Screen().Pausing.emit(false);
  EXPECT_EQ(replay->Position(), 0);
  EXPECT_TRUE(replay->Paused()) << "starting over stands on the last frame again";
}

TEST_F(Replaying, RefusesAMissingBoardOrReplay) {
  try {
    // Only the board is null here, so the parameter named in the error has to be `board`; below,
    // the board is given and the replay is missing.
    replay->Play(nullptr, names, ui, Held(Opened()));
    ADD_FAILURE();
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "board");
  }
  try {
    replay->Play(board, names, ui, std::nullopt);
    ADD_FAILURE();
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "held");
  }
}

TEST_F(Replaying, PlaysWithoutAnOverlayOrSeatNames) {
  // The overlay and the names are optional, so Play, the steps and the seeks have to work with
  // both of them null.
  replay->Play(board, nullptr, nullptr, Held(Opened()));
  ReadEverything();
  After(QuennathReplayBehaviour::FrameSeconds);
  EXPECT_EQ(replay->Position(), 1);
  replay->Seek(10);
  EXPECT_EQ(replay->Position(), 10);
}

}  // namespace
}  // namespace quennath::hosting
