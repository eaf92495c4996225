#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quennath::presentation {

/// Where the menus open after a duel. The numbers are fixed.
enum class DuelDestination : std::int32_t {
  Matchmaking = 0,
  LiveMatches = 1,
  RecentMatches = 2,
  Dashboard = 3,
  DeckManager = 4,
  VsAi = 5,
};

/// The destination that a duel leaves behind for the menus: written as the player leaves the duel,
/// and taken once by the menus as they land. Static, over process state; main thread.
class DuelReturn {
 public:
  /// Replaces any destination already held.
  static void To(DuelDestination destination);
  static void ToMatchmaking() { To(DuelDestination::Matchmaking); }
  /// The destination held, which is then forgotten; none when there was none.
  static std::optional<DuelDestination> Take();
};

/// What the menus learn of the tutorials played in the duel scene: which were finished, and which
/// one to land on next. Immutable.
class TutorialLanding {
 public:
  TutorialLanding(std::vector<std::string> finished, std::optional<std::string> following)
      : finished_(std::move(finished)), following_(std::move(following)) {}

  /// In the order they were finished, each once.
  const std::vector<std::string>& Finished() const { return finished_; }
  const std::optional<std::string>& Following() const { return following_; }
  bool ToDashboard() const { return !following_; }

 private:
  std::vector<std::string> finished_;
  std::optional<std::string> following_;
};

/// The record of the tutorials that the tutorial behaviour keeps for the menus. Taking it empties
/// it. Static, over process state; main thread.
class TutorialReturn {
 public:
  /// Lists the tutorial unless it is listed already. Throws `ArgumentError` for an empty id.
  static void Finished(std::string_view id);
  /// The menus land on the dashboard.
  static void ToDashboard();
  /// The menus land on the tutorial `id`. Throws `ArgumentError` for an empty id.
  static void ToTheTutorialAfter(std::string_view id);
  /// Something was recorded since the last `Take`.
  static bool Written();
  /// None when nothing was recorded since the last take.
  static std::optional<TutorialLanding> Take();
};

}  // namespace quennath::presentation
