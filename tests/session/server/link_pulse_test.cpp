/*
 * Tests the thread that keeps asking a link who is seated, using a scripted server and a clock
 * that the test moves itself. The fixture starts the pulse and takes its first ask, so a test
 * begins with one ask read and unanswered. What the pulse reports is gathered by its callback and
 * reaches the test through a future that is ready only when the callback has been destroyed, so
 * getting it also waits for the pulse to end.
 */
#include "session/server/link_pulse.h"

#include <chrono>
#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/errors.h"
#include "core/process_state.h"
#include "session/scripted_server.h"

namespace quennath::session {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto kRefused = R"({"type":"Refused","rule":"NotSeated","detail":""})";

// Doubled braces are fmt's spelling of literal ones.
std::string SeatingOf(std::string_view one) {
  return fmt::format(
      R"({{"type":"Seating","match":3,"one":"{}","two":null,"oneSleeve":null,"twoSleeve":null}})",
      one);
}

/// Held by the callback alone, so it ends with the pulse's thread and then tells what it heard.
struct Reports {
  ~Reports() { Ended.set_value(std::move(Sentences)); }

  std::vector<std::string> Sentences;
  std::promise<std::vector<std::string>> Ended;
};

class LinkPulseTest : public testing::Test {
 protected:
  LinkPulseTest() {
    auto reports = std::make_shared<Reports>();
    reportsAtTheEnd = reports->Ended.get_future();
    pulse = LinkPulse::Start(link, [reports](std::exception_ptr failure) {
      reports->Sentences.push_back(MessageOf(failure));
    });
    AwaitAsk();
  }

  void AwaitAsk() {
    EXPECT_EQ(server.NextRequest(), R"({"version":19,"request":{"type":"MatchSeats"}})");
  }

  // Returns once the pulse is in its two-second rest, so the answer has been dealt with and the
  // clock may be moved.
  void AnswerAndAwaitRest(std::string_view line) {
    server.Answer(line);
    clock.AwaitWaiter(2s);
  }

  // Declared first, so the clock exists before the server, link and pulse and outlives them.
  DrivenClock clock;
  ScriptedServer server;
  std::shared_ptr<ServerLink> link = server.Connect();
  std::future<std::vector<std::string>> reportsAtTheEnd;
  std::unique_ptr<LinkPulse> pulse;
};

TEST_F(LinkPulseTest, AsksEveryTwoSecondsAndKeepsTheLatestSeatingThroughRefusals) {
  // An answer, and the seat that should be known after it: a refusal before any seating leaves
  // nothing known, while one after "ada" leaves "ada" in place.
  const std::pair<std::string, std::optional<std::string>> beats[] = {{kRefused, std::nullopt},
                                                                      {SeatingOf("ada"), "ada"},
                                                                      {kRefused, "ada"},
                                                                      {SeatingOf("bo"), "bo"}};

  for (const auto& [answer, known] : beats) {
    AnswerAndAwaitRest(answer);
    const auto seating = pulse->Seating();
    EXPECT_EQ(seating ? seating->One : std::nullopt, known);
    clock.Advance(2s);
    AwaitAsk();
  }
  EXPECT_FALSE(pulse->Failure());
}

// The clock never moves here, so an ask that follows an answer can only come from a probe. The
// first probe is made while an ask is in flight and skips the rest after it; the second interrupts
// a rest. The last line shows that neither carries over, since the pulse rests again.
TEST_F(LinkPulseTest, AProbeSkipsOrCutsShortOneWait) {
  pulse->Probe();
  server.Answer(kRefused);
  AwaitAsk();

  AnswerAndAwaitRest(kRefused);
  pulse->Probe();
  AwaitAsk();

  AnswerAndAwaitRest(kRefused);
}

TEST_F(LinkPulseTest, DisposingDuringTheWaitEndsTheThreadAndLeavesTheLinkOpen) {
  AnswerAndAwaitRest(kRefused);

  pulse->Dispose();

  EXPECT_THAT(reportsAtTheEnd.get(), IsEmpty());
  // The link still carries an exchange after its pulse has ended.
  server.Answer(SeatingOf("ada"));
  EXPECT_EQ(link->Seats().One, "ada");
}

// The server never answers and the clock stands still, so a reset that waited for the ask would
// hang. The ask ends when the link is disposed, and that is not reported as a failure.
TEST_F(LinkPulseTest, AnAskInFlightOutlivesItsPulseAndEndsSilentlyWithTheLink) {
  pulse.reset();
  std::exchange(link, nullptr)->Dispose();

  EXPECT_THAT(reportsAtTheEnd.get(), IsEmpty());
}

TEST_F(LinkPulseTest, ASilentServerIsReportedOnce) {
  clock.AwaitWaiter(20s);
  clock.Advance(20s);

  // Getting the reports first means the thread has ended before its failure is looked at.
  EXPECT_THAT(reportsAtTheEnd.get(), ElementsAre("the server did not answer within 20 s"));
  EXPECT_THROW(std::rethrow_exception(pulse->Failure()), ServerUnreachableException);
}

TEST_F(LinkPulseTest, AnAnswerThatIsNotUnderstoodEndsItToo) {
  // A well-formed message, but not one that answers this question.
  server.Answer(R"({"type":"Left"})");

  EXPECT_THAT(reportsAtTheEnd.get(),
              ElementsAre("this program asked for who is sitting at this match and the server "
                          "answered Left { }"));
}

TEST_F(LinkPulseTest, TheEndOfTheProcessDoesNotWaitForASilentServer) {
  ProcessState::Reset();

  // Neither an answer nor a movement of the clock helps here, so the reset alone has to end the
  // ask.
  EXPECT_THAT(reportsAtTheEnd.get(), IsEmpty());
  EXPECT_FALSE(pulse->Failure());
}

}  // namespace
}  // namespace quennath::session
