/*
 * Drives `InProcessReplay` against the scripted rules library. A test queues the texts that the
 * library will return, opens or steps a replay, and then checks both the decoded outcome and the
 * calls that reached the library. Answers are queued ahead, because a call that finds none waits
 * inside the library.
 */
#include "session/native/in_process_replay.h"

#include <future>
#include <memory>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "session/native/scripted_library_test.h"
#include "session/throws.h"
#include "session/view_texts.h"
#include "wire/protocol_json.h"

namespace quennath::session {
namespace {

using testing::ElementsAre;

constexpr auto kEnded = R"({"type":"ReplayEnded"})";

class InProcessReplayTest : public ScriptedLibraryTest {
 protected:
  // Static, so that it can also be handed to `std::async` as a plain function.
  static ReplayOpening Open() {
    return InProcessReplay::Open("core", "moves", wire::PlayerId::Two);
  }

  std::shared_ptr<InProcessReplay> Opened() {
    library.Answer(R"({"type":"ReplayOpened","replay":6,"frames":40})");
    return Open().Get<ReplayOpening::Opened>().Replay;
  }
};

TEST_F(InProcessReplayTest, ReadsFramesUntilTheLibrarySaysThatItHasEnded) {
  auto replay = Opened();
  library.Answer(R"({"type":"ReplayFrame","events":[{"type":"HiddenTrapSet"}],"view":)" +
                 view_texts::OmniscientView(4) + "}");
  library.Answer(kEnded);

  EXPECT_EQ(replay->FrameCount(), 40);
  const ReplayFrame frame = replay->Next().value();
  EXPECT_EQ(frame.View.TurnNumber, 4);
  EXPECT_EQ(frame.Events.size(), 1u);
  EXPECT_FALSE(replay->Next());
  // Drops the last reference, so the close is recorded before the calls are taken.
  replay.reset();
  EXPECT_THAT(library.TakeCalls(), ElementsAre("replay_open(core, moves, Two)", "replay_next(6)",
                                               "replay_next(6)", "replay_close(6)"));
}

TEST_F(InProcessReplayTest, ARecordThatDoesNotPlayIsAnOutcome) {
  library.Answer(R"({"type":"ReplayOutOfDate","staleness":"DoesNotReplay","detail":"move 3"})");
  library.Answer(R"({"type":"BoundaryFailure","detail":"torn"})");
  library.Answer(kEnded);

  EXPECT_EQ(Open(), (ReplayOpening::OutOfDate{wire::ReplayStaleness::DoesNotReplay, "move 3"}));
  EXPECT_EQ(Open(), ReplayOpening::Failed{"torn"});
  EXPECT_FAILS(Open(), wire::QuennathProtocolException,
               "`quennath_replay_open` answers a replay, an out-of-date record or a failure, and "
               "answered ReplayEnded { }");
}

TEST_F(InProcessReplayTest, ClosesOnceEvenAfterAFailedStep) {
  const auto replay = Opened();
  library.Answer(R"({"type":"BoundaryFailure","detail":"torn"})");
  // A null pointer in place of a text is a boundary failure too.
  library.Answer(std::nullopt);
  EXPECT_FAILS(replay->Next(), wire::QuennathBoundaryException, testing::EndsWith(": torn"));
  EXPECT_THROW(replay->Next(), wire::QuennathBoundaryException);
  // Empties the record, so that the last check sees only what disposing causes.
  library.TakeCalls();

  replay->Dispose();
  replay->Dispose();

  EXPECT_THROW(replay->Next(), ObjectDisposedError);
  EXPECT_THAT(library.TakeCalls(), ElementsAre("replay_close(6)"));
}

TEST_F(InProcessReplayTest, ProgressIsAnsweredWhileARecordOpens) {
  auto opening = std::async(std::launch::async, Open);
  library.AwaitWaitingCall();

  // The high 32 bits are the frames played and the low 32 the total: 1 and 5 here. A low half of
  // all ones reads as the signed value -1.
  library.SetProgress(0x1'0000'0005);
  EXPECT_EQ(InProcessReplay::Progress(), (ReplayProgress{.Played = 1, .Total = 5}));
  library.SetProgress(0x0'FFFF'FFFF);
  EXPECT_EQ(InProcessReplay::Progress(), (ReplayProgress{.Played = 0, .Total = -1}));

  // Lets the waiting call return. Without an answer, `get` would block for good.
  library.Answer(R"({"type":"BoundaryFailure","detail":""})");
  opening.get();
}

TEST_F(InProcessReplayTest, TwoReplaysAreNeverInTheLibraryTogether) {
  constexpr int kSteps = 2000;
  const auto first = Opened();
  const auto second = Opened();
  // One answer for each step of both threads, all alike, so it does not matter which thread takes
  // which.
  for (int step = 0; step < 2 * kSteps; ++step) library.Answer(kEnded);

  const auto read = [](InProcessReplay* replay) {
    for (int step = 0; step < kSteps; ++step) replay->Next();
  };
  {
    // Joins at the end of this block, so both loops are over before the overlap is checked.
    const std::jthread other(read, second.get());
    read(first.get());
  }

  EXPECT_FALSE(library.CallsOverlapped());
}

}  // namespace
}  // namespace quennath::session
