#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "presentation/services/sound_cue.h"
#include "wire/disclosed_events.h"
#include "wire/enumerations.h"
#include "wire/events.h"
#include "wire/views.h"

namespace quennath::presentation {

/// Which cue a duel event or a newly standing status sounds. Stateless.
class DuelSounds {
 public:
  static std::optional<SoundCue> For(const wire::EventView& heard, wire::PlayerId viewer);
  static std::optional<SoundCue> For(const wire::DisclosedEvent& happened, wire::PlayerId viewer);
  /// The cues of the statuses that stand on `now` and did not on `was`, in board order: each
  /// side's own statuses, then its army's cards, then its legend. A status is the same while its
  /// unit, order, name and source are, whatever its value.
  static std::vector<SoundCue> Applied(std::span<const wire::BoardView> was,
                                       std::span<const wire::BoardView> now);
  static std::optional<SoundCue> Status(wire::StatusName name);
  /// The cues that go through `SoundSpacing`: those of the statuses.
  static bool Spaced(SoundCue cue);
};

/// Spaces a burst of cues that arrive in one redraw into a short sequence, at least `Apart` from
/// one another, and drops a cue that would sound again within `Again`. Main thread; one per duel
/// screen, ticked every frame with the real time.
class SoundSpacing {
 public:
  static constexpr double Apart = 0.15;
  static constexpr double Again = 0.3;

  explicit SoundSpacing(std::function<void(SoundCue)> play);

  /// A cue repeated within one batch counts once.
  void Hear(std::span<const SoundCue> cues);
  /// Plays what has come due, in order.
  void Tick(double now);
  /// Forgets what waits, as when the history is read again from the start.
  void Hush();

 private:
  std::function<void(SoundCue)> play_;
  std::deque<std::pair<SoundCue, double>> waiting_;
  std::map<SoundCue, double> lastAt_;
  double clock_;
  double free_;
};

/// Sounds a duel as its history grows: the cues of newly heard events at once, and those of newly
/// standing statuses through a `SoundSpacing`. The duel screen gives it the board at each redraw.
/// Main thread.
class DuelSoundTrack {
 public:
  explicit DuelSoundTrack(std::function<void(SoundCue)> play);

  /// `seeks` is the board's count of history replacements: when it moves, the history is taken
  /// from its end again and nothing of it sounds. The first call only takes its place.
  void Redraw(std::span<const wire::EventView> history, int seeks, wire::PlayerId viewer,
              std::span<const wire::BoardView> boards);
  void Tick(double now) { spacing_.Tick(now); }

 private:
  std::function<void(SoundCue)> play_;
  SoundSpacing spacing_;
  bool drawn_ = false;
  std::size_t heard_ = 0;
  int seeks_ = 0;
  std::optional<std::vector<wire::BoardView>> earlier_;
};

}  // namespace quennath::presentation
