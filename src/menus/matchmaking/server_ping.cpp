/*
 * Finds the quickest TCP connect time to the signed-in account's game servers and shows it as a
 * figure and a signal class. A refresh asks the account for its server addresses, measures them
 * one after another, and keeps the smallest result. Each address is split into host and port and
 * sampled several times on the pool. The result returns to the main thread before the label and
 * classes change. Separately, geometry events on the label size the signal bars from its font.
 */
#include "menus/matchmaking/server_ping.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "core/errors.h"
#include "core/tcp.h"
#include "platform/ui/style_properties.h"
#include "platform/ui/text_element.h"
#include "web/duel_answers.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using words::MenuWords;

/// A connect timed on the `Clock`, which follows the monotonic clock outside tests. The lookup of
/// a host name is part of the connect, so it counts in the time.
std::optional<PingTime> TimedConnect(const std::string& host, int port, Seconds timeout,
                                     std::stop_token stop) {
  const Seconds started = Clock::Now();
  try {
    const TcpStream connected = TcpStream::Connect(host, port, timeout, std::move(stop));
    // The clock is read before `connected` is destroyed, so closing the connection is not counted.
    return std::chrono::duration_cast<PingTime>(Clock::Now() - started);
  } catch (const Error&) {
    return std::nullopt;
  }
}

// Relative tolerance with a small absolute floor for values near zero: 12 and 12.00001 match,
// since 0.00001 is below 0.000012.
bool Near(double a, double b) {
  const double larger = std::max(std::abs(a), std::abs(b));
  return std::abs(a - b) < std::max(larger * 1e-6, 1e-9);
}

}  // namespace

ServerPing::ServerPing(ui::Ref<ui::Label> ping, ui::Ref<> signal, Account account)
    : ping_(std::move(ping)),
      signal_(std::move(signal)),
      account_(std::move(account)),
      pinger_(
          [](std::string address, std::stop_token stop) { return MeasureAsync(address, stop); }) {
  // The checks read the members because the parameters have already been moved from, and they
  // precede the first use of `ping_`.
  if (!ping_) throw ArgumentError("ping", "A server ping needs the label it shows its figure on.");
  if (!signal_) throw ArgumentError("signal", "A server ping needs the element of its bars.");
  if (!account_)
    throw ArgumentError("account", "A server ping needs a way to find the signed-in account.");
  connections_ += ping_->On<ui::GeometryEvent>([this] { Signal(); });
  ShowPing(std::nullopt);
}

void ServerPing::SetPinger(Pinger pinger) {
  pinger_ = pinger ? std::move(pinger) : Pinger([](std::string address, std::stop_token stop) {
    return MeasureAsync(address, stop);
  });
}

void ServerPing::Refresh() { pinging_ = ShowPingAsync(); }

Task<> ServerPing::ShowPingAsync() {
  const std::optional<web::AccountLink> account = account_();
  // While signed out, the figure and bars stay as they were.
  if (!account) co_return;
  std::optional<PingTime> quickest;
  // A failure of any kind keeps what was found before it, and nothing is logged: the dash says
  // enough, and a ping run is never a reason for the screen to fail.
  try {
    const web::GameServersView servers = co_await account->ServersAsync();
    for (const std::string& address : servers.Servers) {
      const std::optional<PingTime> measured = co_await pinger_(address, {});
      if (measured && (!quickest || *measured < *quickest)) quickest = measured;
    }
  } catch (...) {
  }
  // `MeasureAsync` moves to the pool, so this hop must precede any change to the elements; both
  // success and failure pass through it.
  co_await ResumeOnMain();
  ShowPing(quickest);
}

void ServerPing::ShowPing(std::optional<PingTime> measured) {
  MenuWords::Put(*ping_, [measured] {
    if (!measured) return MenuWords::Format(PingLine, NoPing);
    // In the default rounding mode ties go to the even number: 42.5 shows as 42, 43.5 as 44. The
    // classes below use the unrounded time.
    return MenuWords::Format(
        PingLine, MenuWords::Number(static_cast<std::int64_t>(std::nearbyint(measured->count()))));
  });
  const double ms = measured ? measured->count() : std::numeric_limits<double>::quiet_NaN();
  // At most one class is on, each upper bound belongs to the better class, and no measurement
  // clears all three.
  signal_->SetClass(GoodSignalClass, measured && ms <= GoodPingMilliseconds);
  signal_->SetClass(FairSignalClass,
                    measured && ms > GoodPingMilliseconds && ms <= FairPingMilliseconds);
  signal_->SetClass(PoorSignalClass, measured && ms > FairPingMilliseconds);
}

void ServerPing::Signal() {
  const double scale = ping_->Resolved().FontSize * BarScale;
  // Written as a negation so that NaN is turned away along with zero and negative sizes.
  if (!(scale > 0)) return;
  const auto bars = signal_->Children();
  for (std::size_t i = 0; i < bars.size() && i < std::size(BarFractions); ++i) {
    const auto wanted = static_cast<float>(scale * BarFractions[i]);
    const std::optional<ui::Length> now = bars[i]->Style().Get(ui::style::Height);
    // Skipping heights that already match keeps repeated geometry events from rewriting the style.
    if (now && now->In == ui::Length::Unit::Points && Near(now->Value, wanted)) continue;
    bars[i]->Style().Set(ui::style::Height, ui::Length(wanted));
  }
}

std::optional<std::pair<std::string, int>> ServerPing::Split(std::string_view address) {
  // Splits at the last colon: "host:7000" gives "host" and 7000, while ":7000" and "host:" give
  // none.
  const std::size_t colon = address.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  const std::string_view digits = address.substr(colon + 1);
  if (digits.empty()) return std::nullopt;
  // `from_chars` would accept a leading minus, so non-digits are refused first.
  for (const char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  std::int32_t port = 0;
  const auto [end, failed] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  // Digits too large for the 32-bit port, such as 2147483648, end here.
  if (failed != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return std::pair(std::string(address.substr(0, colon)), port);
}

Task<std::optional<PingTime>> ServerPing::MeasureAsync(std::string address,
                                                       std::stop_token stopping, Sampler sample) {
  const auto split = Split(address);
  if (!split) co_return std::nullopt;
  if (!sample) sample = &TimedConnect;
  // Sampling blocks its thread, so it leaves the caller's thread first.
  co_await ResumeOnPool();
  std::optional<PingTime> quickest;
  for (int i = 0; i < PingSamples; ++i) {
    // A stop ends the sampling but still returns the quickest time taken so far.
    if (stopping.stop_requested()) break;
    std::optional<PingTime> taken;
    // A sample that fails in any way is lost alone; the next one is tried.
    try {
      taken = sample(split->first, split->second, PingTimeout, stopping);
    } catch (...) {
    }
    if (taken && (!quickest || *taken < *quickest)) quickest = taken;
  }
  co_return quickest;
}

}  // namespace quennath::menus
