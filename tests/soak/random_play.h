#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/scene/handle.h"
#include "platform/ui/element.h"
#include "play_places.h"
#include "sandbox/faults.h"
#include "support/driver/driver.h"

namespace quennath::soak {

/// What a run found: a crash and a hang end the process from their own hooks, the rest come here.
struct Finding {
  std::string What;
  std::uint64_t Seed = 0;
  std::int64_t Event = 0;
};

/// One run's draw of random numbers for an event: a fixed count, whatever the event turns out to
/// be, so that the events of a seed are the same however the program answers them.
struct Draw {
  std::array<double, 6> U{};
  double operator[](std::size_t at) const { return U[at]; }
  /// A whole number in [0, count) from the draw at `at`.
  std::size_t Pick(std::size_t at, std::size_t count) const;
};

/// Plays the whole program at random, as a restless player would: clicks, taps, drags, wheel
/// notches and keys, mostly on controls that are shown, uncovered and take presses, sometimes
/// anywhere; now and then it resizes the window or turns into a phone; from time to time it goes
/// into a duel through the real menus (against the computer, or online against the sandbox's bot)
/// and plays it with random presses and drags on the table and the overlay, helped on by a
/// pointer player so that duels reach their ends. Meanwhile it plans faults on the sandbox's
/// servers at seeded moments and clears them. Main thread, between the driver's frames.
class RandomPlay {
 public:
  struct Options {
    std::uint64_t Seed = 1;
    std::int64_t Events = 2000;
    /// The device's folder, which survives a turn to a phone's shape.
    std::filesystem::path Storage;
    std::string Username;
    std::string Password;
    /// Says each event's place on the standard error.
    bool Trace = false;
    /// Says, every so many events, how far the run is, how long it took and its resident size;
    /// none at 0.
    std::int64_t ProgressEvery = 0;
  };

  RandomPlay(Driver& game, sandbox::FaultPlan& faults, Options options);
  ~RandomPlay();

  /// Plays every event; gives the first finding, or none.
  std::optional<Finding> Run();

  /// The event being played, for the crash and hang hooks. Any thread.
  static std::int64_t EventNow();

  /// What the run did, for its closing line.
  std::string Tally() const;
  /// How much the resident size grew between two rests at the same menu screen, the earlier one
  /// after the third duel: the most of it over the screens rested at twice or more. None before
  /// there were rests enough to tell.
  std::optional<double> ResidentGrowth() const;
  const PlacesReached& Places() const { return places_; }

 private:
  struct Table;
  enum class Where { Menus, Duel, Crossing };

  Where Now() const;
  void PlayOne(const Draw& draw);
  void PlayInTheMenus(const Draw& draw);
  void PlayInTheDuel(const Draw& draw);

  // Gestures over the program as it stands.
  std::vector<ui::Ref<>> Controls() const;
  std::optional<Vec2> SomeControl(const Draw& draw, std::size_t at) const;
  Vec2 SomePoint(const Draw& draw, std::size_t at) const;
  void Press(Vec2 point);
  void DragBetween(Vec2 from, Vec2 to);
  void Key(const Draw& draw);
  void Turn(const Draw& draw);
  void PlanFault(const Draw& draw);

  // Roads through the menus, each giving up quietly when the program does not follow.
  bool SignedOut() const;
  void SignInAgain();
  bool BackToTheDashboard();
  /// Goes to the place that the run reached least, by a road from the dashboard.
  void TakeARoad(const Draw& draw);
  void GoIntoADuel(bool online);
  void CutTheGameServerOff();
  void LeaveTheDuel();
  /// Steps until `holds`, at most `patience`; false when it did not come.
  bool Await(const std::function<bool()>& holds, Seconds patience);
  bool Shown(std::string_view path) const;
  bool ClickIfShown(std::string_view path);

  void CheckGrowth();
  void Progress(std::int64_t event) const;

  Driver& game_;
  sandbox::FaultPlan& faults_;
  Options options_;
  std::mt19937_64 random_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  std::unique_ptr<Table> table_;
  std::optional<scene::Identity> duelScene_;
  bool phone_ = false;
  /// The first duel comes early in the run.
  std::int64_t sinceDuel_ = 380;
  std::int64_t inDuel_ = 0;
  std::int64_t duelBudget_ = 0;
  int leaveTries_ = 0;
  int coveredReturns_ = 0;
  bool nextOnline_ = false;
  std::int64_t sinceFault_ = 0;
  bool backFromADuel_ = false;
  // The tally.
  int duelsEntered_ = 0;
  int duelsDecided_ = 0;
  int signIns_ = 0;
  int faultsPlanned_ = 0;
  int turns_ = 0;
  int roadsTaken_ = 0;
  /// How often each road stopped short, by its place in the table of roads.
  std::map<std::size_t, std::int64_t> roadStops_;
  int gaveUp_ = 0;
  std::vector<std::size_t> panelsAtRest_;
  struct Rest {
    double Resident;
    std::string_view Screen;
    /// The signed-in account's decks, which the deck lists show each with its live cards.
    std::size_t Decks;
  };
  /// The most that the resident size grew between two rests at one screen with as many decks.
  struct Growth {
    double Megabytes;
    std::string_view Screen;
    std::size_t Decks;
    double From;
    double To;
  };
  static std::size_t DecksNow();
  std::optional<Growth> GrowthAtRest() const;
  std::vector<Rest> rests_;
  PlacesReached places_;
};

}  // namespace quennath::soak
