/*
 * Checks ServerPing from the inside out: splitting an address, taking the quickest of three
 * samples, showing the figure with its signal class, and a whole run over the server list of the
 * web API. Samples, pingers and web answers are scripted in most tests, while those that pass no
 * sampler or pinger make real connects. The display tests share one ServerPing over a label and a
 * signal element, and await a run through the task it returns or, after Refresh, through Pinging.
 */
#include "menus/matchmaking/server_ping.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/clock.h"
#include "flow_fixture.h"
#include "platform/ui/panel.h"
#include "platform/ui/style_sheet.h"
#include "platform/ui/text_element.h"
#include "sandbox/game/game_server.h"
#include "support/deaf_port.h"
#include "web_api_fixture.h"

namespace quennath::menus {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::FloatNear;

constexpr std::string_view Base = "http://played.test";

TEST(ServerPingAddress, SplitsAtTheLastColonAndTakesOnlyPlainDecimalPorts) {
  using Split = std::optional<std::pair<std::string, int>>;
  // Splitting checks the form and not the port's range: 70000 passes, while 99999999999 does not
  // fit an int and is refused. The last colon counts, so the colons inside [::1] stay with the
  // host. A sign or a blank before the digits is refused too.
  const std::tuple<std::string_view, Split> cases[] = {
      {"127.0.0.1:9001", std::pair<std::string, int>("127.0.0.1", 9001)},
      {"[::1]:9001", std::pair<std::string, int>("[::1]", 9001)},
      {"host:70000", std::pair<std::string, int>("host", 70000)},
      {"host:port", std::nullopt},
      {"host", std::nullopt},
      {":9001", std::nullopt},
      {"host:", std::nullopt},
      {"host:+9001", std::nullopt},
      {"host: 9001", std::nullopt},
      {"host:99999999999", std::nullopt},
  };
  for (const auto& [address, expected] : cases)
    EXPECT_EQ(ServerPing::Split(address), expected) << address;
}

/// A sampler that answers from a script and remembers what it was asked.
struct ScriptedSamples {
  // One entry for each call, in order: a number from zero up is the time in milliseconds, nullopt
  // is a sample that did not count, and a negative number makes the call throw.
  std::vector<std::optional<double>> Script;
  std::vector<std::tuple<std::string, int, Seconds>> Asked;

  ServerPing::Sampler Function() {
    // The function keeps a pointer to this object, so the script must outlive the measurement.
    // Each test awaits the result before its script goes out of scope.
    return [this](const std::string& host, int port, Seconds timeout, std::stop_token) {
      // Noted before the outcome is decided, so a call that throws is remembered too, and the size
      // less one is the index of this call. A call beyond the script throws from at().
      Asked.emplace_back(host, port, timeout);
      const std::optional<double> next = Script.at(Asked.size() - 1);
      if (next && *next < 0) throw IoError("the sample broke");
      return next ? std::optional<PingTime>(*next) : std::nullopt;
    };
  }
};

TEST(ServerPingMeasure, AnswersTheQuickestOfThreeSamplesThatCounted) {
  // Of 95, nothing and 61 the answer is 61. All three samples are taken even though the first
  // already gave a figure, each with a time-out of two seconds.
  ScriptedSamples samples{.Script = {95.0, std::nullopt, 61.0}};
  EXPECT_EQ(Await(ServerPing::MeasureAsync("h:9001", {}, samples.Function())), PingTime(61));
  EXPECT_THAT(samples.Asked,
              ElementsAre(std::tuple("h", 9001, Seconds(2)), std::tuple("h", 9001, Seconds(2)),
                          std::tuple("h", 9001, Seconds(2))));

  // A sample that throws is lost alone.
  ScriptedSamples broken{.Script = {-1.0, 30.0, -1.0}};
  EXPECT_EQ(Await(ServerPing::MeasureAsync("h:1", {}, broken.Function())), PingTime(30));

  ScriptedSamples none{.Script = {std::nullopt, std::nullopt, std::nullopt}};
  EXPECT_EQ(Await(ServerPing::MeasureAsync("h:1", {}, none.Function())), std::nullopt);

  // An address that is not host and port is not measured at all, and a stop ends the samples.
  ScriptedSamples unasked{.Script = {1.0, 1.0, 1.0}};
  // Both cases share this sampler, so the one check at the end shows that neither the port "x" nor
  // the token stopped beforehand led to a single sample.
  EXPECT_EQ(Await(ServerPing::MeasureAsync("h:x", {}, unasked.Function())), std::nullopt);
  std::stop_source stopped;
  stopped.request_stop();
  EXPECT_EQ(Await(ServerPing::MeasureAsync("h:1", stopped.get_token(), unasked.Function())),
            std::nullopt);
  EXPECT_TRUE(unasked.Asked.empty());
}

TEST(ServerPingMeasure, APortBeyondTheRangeFailsEveryConnectAtOnce) {
  // The address splits, so the samples are really tried. Each has to come to nothing for the
  // answer to be empty.
  EXPECT_EQ(Await(ServerPing::MeasureAsync("127.0.0.1:70000", {})), std::nullopt);
}

TEST(ServerPingMeasure, AServerThatNeverAcceptsCostsThreeTimeOutsAndIsNotMeasured) {
  const DeafPort deaf;
  DrivenClock clock;
  const Task<std::optional<PingTime>> measured =
      ServerPing::MeasureAsync("127.0.0.1:" + std::to_string(deaf.Port()), {});
  for (int i = 0; i < ServerPing::PingSamples; ++i) {
    // The clock may move only once the sample is waiting on it. Time advanced earlier would be
    // lost to that sample, which would then wait for two seconds that nobody advances. The samples
    // run one after the other, so each round of the loop ends one of them.
    clock.AwaitWaiter(2s);
    clock.Advance(2s);
  }
  EXPECT_EQ(Await(measured), std::nullopt);
}

/// The ping's label and three bars in a panel whose sheet sizes the label's text.
class PingDisplay : public testing::Test {
 protected:
  PingDisplay() {
    // The fixed font size of 20 pixels is what makes the bar heights in the layout test exact
    // numbers.
    panel.Root().AddSheet(ui::StyleSheet::Parse(".ping { font-size: 20px; }", "ping.css"));
    label->AddClass("ping");
    for (int i = 0; i < 3; ++i) signal->Add(ui::Make());
    panel.Root().Add(label);
    panel.Root().Add(signal);
  }
  ~PingDisplay() override { played->Close(); }

  // Gathers the classes in the order good, fair, poor, so a match with a single name also proves
  // that the other two are off.
  std::vector<std::string> Classes() const {
    std::vector<std::string> on;
    for (auto name :
         {ServerPing::GoodSignalClass, ServerPing::FairSignalClass, ServerPing::PoorSignalClass})
      if (signal->HasClass(name)) on.emplace_back(name);
    return on;
  }
  // Takes the server objects already joined by commas; an empty string gives a valid answer with
  // an empty list.
  void Serve(std::string_view addresses) {
    played->Answer(200, R"({"servers":[)" + std::string(addresses) + "]}");
  }

  ui::Panel panel;
  ui::Ref<ui::Label> label = ui::Make<ui::Label>();
  ui::Ref<> signal = ui::Make();
  std::shared_ptr<PlayedWeb> played = std::make_shared<PlayedWeb>();
  // Read again through the function given to the ping, so a test signs out by resetting it.
  // Members are built in the order they are declared: played has to come before this, and label
  // and signal before the ping.
  std::optional<web::AccountLink> signedIn =
      web::WebLink(Base, played).SignedIn(LongSession("tok"));
  ServerPing ping{label, signal, [this] { return signedIn; }};
};

TEST_F(PingDisplay, ShowsTheFigureRoundedHalfToEvenAndJudgesTheSignalUnrounded) {
  EXPECT_EQ(label->Text(), "\u2014 MS");
  EXPECT_TRUE(Classes().empty());
  // The limits 80 and 150 still belong to the better class. 80.4 reads as 80 but is judged fair,
  // and 150.2 reads as 150 but is judged poor, so the class comes from the unrounded time. Halves
  // go to the even number: 2.5 gives 2 and 3.5 gives 4.
  const std::tuple<double, std::string, std::string_view> cases[] = {
      {61, "61 MS", ServerPing::GoodSignalClass},
      {80.0, "80 MS", ServerPing::GoodSignalClass},
      {80.4, "80 MS", ServerPing::FairSignalClass},
      {150.0, "150 MS", ServerPing::FairSignalClass},
      {150.2, "150 MS", ServerPing::PoorSignalClass},
      {2.5, "2 MS", ServerPing::GoodSignalClass},
      {3.5, "4 MS", ServerPing::GoodSignalClass},
      {1234.0, "1,234 MS", ServerPing::PoorSignalClass},
  };
  for (const auto& [ms, text, signalled] : cases) {
    ping.ShowPing(PingTime(ms));
    EXPECT_EQ(label->Text(), text) << ms;
    EXPECT_THAT(Classes(), ElementsAre(std::string(signalled))) << ms;
  }
  ping.ShowPing(std::nullopt);
  EXPECT_EQ(label->Text(), "\u2014 MS");
  EXPECT_TRUE(Classes().empty());
}

TEST_F(PingDisplay, SizesTheBarsFromTheLabelsFontSizeWhenItsLayoutChanges) {
  panel.Update();
  std::vector<float> heights;
  for (const auto& bar : signal->Children())
    heights.push_back(bar->Style().Get(ui::style::Height).value_or(ui::Length::Auto()).Value);
  // At a font size of 20 these are 0.324, 0.5184 and 0.72 times the font size.
  EXPECT_THAT(heights, ElementsAre(FloatNear(6.48F, 1e-4F), FloatNear(10.368F, 1e-4F),
                                   FloatNear(14.4F, 1e-4F)));
}

TEST_F(PingDisplay, ARunShowsTheQuickestServerInTheOrderOfTheList) {
  std::vector<std::string> asked;
  // The slower server comes first, at 120 against 45, so showing the first answer instead of the
  // quickest would fail.
  ping.SetPinger([&](std::string address, std::stop_token) {
    asked.push_back(address);
    return CompletedTask(address == "a:1" ? std::optional<PingTime>(120)
                                          : std::optional<PingTime>(45));
  });
  Serve(R"({"address":"a:1"},{"address":"b:2"})");
  ping.Refresh();
  Await(ping.Pinging());
  EXPECT_THAT(asked, ElementsAre("a:1", "b:2"));
  EXPECT_EQ(played->Seen().back().Url, std::string(Base) + "/v1/servers");
  EXPECT_EQ(label->Text(), "45 MS");
  EXPECT_THAT(Classes(), ElementsAre(std::string(ServerPing::GoodSignalClass)));

  // An empty list and an unreadable one both leave the dash and no class, whatever came before.
  Serve("");
  Await(ping.ShowPingAsync());
  EXPECT_EQ(label->Text(), "\u2014 MS");
  EXPECT_TRUE(Classes().empty());
  // A figure is put back first, because the dash left by the empty list would otherwise hide a run
  // that changed nothing.
  ping.ShowPing(PingTime(20));
  played->Answer(503, R"({"error":"unavailable"})");
  Await(ping.ShowPingAsync());
  EXPECT_EQ(label->Text(), "\u2014 MS");
  EXPECT_TRUE(Classes().empty());
}

TEST_F(PingDisplay, AFailedMeasurementOfAnyKindEndsTheRunWithWhatWasFoundBeforeIt) {
  // A failed task of the program's own errors or of any other exception, and a pinger that
  // throws before it gives a task at all.
  const std::function<Task<std::optional<PingTime>>()> failures[] = {
      [] { return FailedTask<std::optional<PingTime>>(std::make_exception_ptr(IoError("no"))); },
      [] {
        return FailedTask<std::optional<PingTime>>(
            std::make_exception_ptr(std::runtime_error("no")));
      },
      []() -> Task<std::optional<PingTime>> { throw std::length_error("no"); },
  };
  for (std::size_t i = 0; i < std::size(failures); ++i) {
    ping.SetPinger([&, i](std::string address, std::stop_token) {
      // The failing server stands between one of 140 and one of 10. The label reads 140 only if
      // the run keeps what it had and never gets to the quicker server behind the failure.
      if (address == "c:3") return failures[i]();
      return CompletedTask(std::optional<PingTime>(address == "a:1" ? 140 : 10));
    });
    Serve(R"({"address":"a:1"},{"address":"c:3"},{"address":"b:2"})");
    const Task<> run = ping.ShowPingAsync();
    // The failure stays inside the run: its task completes normally, even when the pinger throws
    // before giving a task.
    ASSERT_NO_THROW(Await(run)) << i;
    EXPECT_EQ(label->Text(), "140 MS") << i;
    EXPECT_THAT(Classes(), ElementsAre(std::string(ServerPing::FairSignalClass))) << i;
    // Clears the figure, so the next kind of failure cannot pass on the 140 left from this round.
    ping.ShowPing(std::nullopt);
  }
}

TEST_F(PingDisplay, SignedOutARunAsksNothingAndChangesNothing) {
  ping.ShowPing(PingTime(33));
  signedIn.reset();
  Await(ping.ShowPingAsync());
  // Signed out, the old figure stays, unlike after an unreadable list, which puts the dash in its
  // place.
  EXPECT_EQ(played->Count(), 0U);
  EXPECT_EQ(label->Text(), "33 MS");
}

/// The sandbox's web API naming a game server of its own, both on loopback.
class SandboxPing : public sandbox::WebApiTest {
 protected:
  SandboxPing() {
    // The game server is a member and so is already built when this body runs, which is why its
    // port can be named here.
    Start({}, "127.0.0.1:" + std::to_string(game.Port()));
    label->AddClass("ping");
    for (int i = 0; i < 3; ++i) signal->Add(ui::Make());
    panel.Root().Add(label);
    panel.Root().Add(signal);
  }

  sandbox::GameServer game{arena_};
  ui::Panel panel;
  ui::Ref<ui::Label> label = ui::Make<ui::Label>();
  ui::Ref<> signal = ui::Make();
};

TEST_F(SandboxPing, MeasuresTheSandboxGameServerOverRealConnects) {
  const web::AccountLink link = web::WebLink(web_->Url()).SignedIn(LongSession(SignUp("pinger")));
  ServerPing ping{label, signal, [&] { return std::optional(link); }};
  ping.Refresh();
  Await(ping.Pinging());
  // Real connects take a time that varies, so only the form of the text is checked.
  EXPECT_THAT(label->Text(), testing::MatchesRegex("[0-9,]+ MS"));
  // The three truth values add up as numbers, so a sum of one means exactly one class is set.
  EXPECT_EQ(signal->HasClass(ServerPing::GoodSignalClass) +
                signal->HasClass(ServerPing::FairSignalClass) +
                signal->HasClass(ServerPing::PoorSignalClass),
            1);
}

}  // namespace
}  // namespace quennath::menus
