#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "core/clock.h"
#include "core/signal.h"
#include "core/task.h"
#include "platform/ui/element.h"
#include "web/account_link.h"

namespace quennath::ui {
class Label;
}

namespace quennath::menus {

/// A measured connect time, kept to the fraction so that the signal judges it unrounded.
using PingTime = std::chrono::duration<double, std::milli>;

/// How quickly this device reaches the game servers: each run asks the web API for the servers,
/// times a few TCP connects to each, and shows the quickest on the matchmaking screen's "ping"
/// label as "{0} MS", with three signal bars beside it classed good, fair or poor.
///
/// The matchmaking screen makes one over its "ping" label and "ping-signal" element and owns it
/// for its life. Main thread, except that `MeasureAsync` connects and waits on the pool. Runs are
/// not cancelled: one overtaken by a newer one still shows its answer when it ends, so the one
/// that ends last holds the display.
class ServerPing {
 public:
  /// Measures one server given as "host:port"; none when nothing was measured.
  using Pinger = std::function<Task<std::optional<PingTime>>(std::string, std::stop_token)>;
  /// The signed-in session's account link, or none while nobody is signed in.
  using Account = std::function<std::optional<web::AccountLink>()>;
  /// One timed connect, blocking: the time it took, or none when it failed or took longer than
  /// `timeout`. Any thread.
  using Sampler = std::function<std::optional<PingTime>(const std::string& host, int port,
                                                        Seconds timeout, std::stop_token)>;

  static constexpr Seconds PingTimeout{2};
  static constexpr int PingSamples = 3;
  static constexpr double GoodPingMilliseconds = 80;
  static constexpr double FairPingMilliseconds = 150;
  static constexpr std::string_view PingLine = "{0} MS";
  static constexpr std::string_view NoPing = "\u2014";
  static constexpr std::string_view GoodSignalClass = "mm-signal--good";
  static constexpr std::string_view FairSignalClass = "mm-signal--fair";
  static constexpr std::string_view PoorSignalClass = "mm-signal--poor";
  /// Of the bar scale, which is this much of the label's font size.
  static constexpr double BarScale = 0.72;
  static constexpr double BarFractions[] = {0.45, 0.72, 1.0};

  /// Over the screen's label and signal, which outlive it. Shows no measurement, and resizes the
  /// bars whenever the label's layout changes. A missing argument is an `ArgumentError` on its
  /// name.
  ServerPing(ui::Ref<ui::Label> ping, ui::Ref<> signal, Account account);
  ServerPing(const ServerPing&) = delete;
  ServerPing& operator=(const ServerPing&) = delete;

  /// One run: nothing while nobody is signed in; otherwise every server in the web API's order,
  /// one after the other, and then the quickest. A failure ends the loop and shows what was found
  /// before it.
  Task<> ShowPingAsync();
  /// Starts a run and keeps its task as `Pinging`.
  void Refresh();
  /// The figure, said again whenever the language changes, and the signal's class.
  void ShowPing(std::optional<PingTime> measured);
  /// Sizes the bars from the label's resolved font size.
  void Signal();

  /// The quickest of `PingSamples` connects, each given at most `PingTimeout`; none for an
  /// address that is not "host:port" with a decimal port, or when no connect succeeded. The host
  /// is all before the last colon, brackets and all.
  static Task<std::optional<PingTime>> MeasureAsync(std::string address, std::stop_token stopping,
                                                    Sampler sample = {});
  /// The host and port of `address`, split at its last colon; none as `MeasureAsync` says.
  static std::optional<std::pair<std::string, int>> Split(std::string_view address);

  /// The latest run; a completed task before the first.
  const Task<>& Pinging() const { return pinging_; }
  const Pinger& Measure() const { return pinger_; }
  /// An empty function puts `MeasureAsync` back.
  void SetPinger(Pinger pinger);

  TaskScope& Scope() { return scope_; }

 private:
  ui::Ref<ui::Label> ping_;
  ui::Ref<> signal_;
  Account account_;
  Pinger pinger_;
  Task<> pinging_ = CompletedTask();
  Connections connections_;
  TaskScope scope_;
};

}  // namespace quennath::menus
