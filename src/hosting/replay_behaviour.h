#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stop_token>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "hosting/held_replay.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "presentation/board/replay_moves.h"
#include "session/native/in_process_replay.h"
#include "wire/catalogue.h"
#include "wire/events.h"
#include "wire/views.h"

namespace quennath::presentation {
class ChairNames;
class DuelPresenter;
class DuelUi;
}  // namespace quennath::presentation

namespace quennath::hosting {

/// Plays a recorded duel on the duel board: the first frame at once, the rest as a reader thread
/// pulls them from the rules library, one frame every `Cadence()` seconds, with the overlay's
/// replay transport showing where it stands and asking for pauses, speeds and seeks.
///
/// A component of the duel scene, found or added beside the board presenter by the delivery into
/// the scene, which calls `Play`. Main thread; only its `Reader` runs on a thread of its own.
class QuennathReplayBehaviour final : public scene::Component {
 public:
  /// Seconds a frame stands at 1x.
  static constexpr double FrameSeconds = 1.5;
  static constexpr std::array<int, 3> Speeds{1, 2, 4};

  /// Pulls the frames after the first from the library on its own thread, from frame `from` up to
  /// the announced `count`, and keeps them for the behaviour to drain. It owns the replay from
  /// then on and closes it when it ends. Made and stopped on the main thread.
  class Reader {
   public:
    static constexpr std::string_view ThreadName = "Quennath replay reader";

    Reader(std::shared_ptr<session::InProcessReplay> replay, int from, int count);
    /// Stops it.
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    /// Moves the frames read since the last drain, and their marks, onto the ends of `into` and
    /// `movesInto`; sets `failure` to what ended the reading, if anything did. True once the worker
    /// has finished, so that nothing more will come.
    bool Drain(std::vector<session::ReplayFrame>& into,
               std::vector<presentation::ReplayMove>& movesInto, std::exception_ptr& failure);
    /// Asks the worker to end, waits for it to finish the frame in progress and closes the replay.
    /// Twice is harmless.
    void Stop();

   private:
    /// What the worker and the main thread share; the worker holds it too, so that it never
    /// reads a dead reader.
    struct Shared {
      std::shared_ptr<session::InProcessReplay> Replay;
      std::mutex Gate;
      std::condition_variable Ended;
      std::vector<session::ReplayFrame> Read;
      std::vector<presentation::ReplayMove> Marked;
      std::exception_ptr Failed;
      bool Over = false;
      /// Read between frames, without the gate.
      std::atomic<bool> Stopping = false;
    };

    static void Work(Shared& shared, int from, int count, const std::stop_token& processEnds);

    std::shared_ptr<Shared> shared_;
    bool stopped_ = false;
  };

  QuennathReplayBehaviour();
  ~QuennathReplayBehaviour() override;

  /// Starts playing `held` on `board`, naming the seats on `names` and driving the transport of
  /// `ui`; both of those may be null. Throws `ArgumentError` naming "board" or "held" when either
  /// is missing. A replay whose first frame fails is closed and kept in `Stopped`, with nothing
  /// drawn.
  void Play(presentation::DuelPresenter* board, presentation::ChairNames* names,
            presentation::DuelUi* ui, const std::optional<HeldReplay>& held);

  /// One step of playback; once a frame, from the scene's update.
  void Advance();
  /// 1, 2 or 4; anything else throws `ArgumentOutOfRangeError` before anything changes.
  void Pace(int speed);
  void Pause(bool paused);
  /// Jumps to `frame`, held within the frames read so far.
  void Seek(int frame);
  /// Ends the replay and returns to the recent matches of the menus.
  void Leave();

  // Readings.

  /// The frame shown; -1 before any is.
  int Position() const { return position_; }
  /// How many frames the library announced when the replay opened.
  int FrameCount() const { return frameCount_; }
  /// How many frames have come from the library so far.
  int FramesRead() const { return static_cast<int>(frames_.size()); }
  int Speed() const { return speed_; }
  bool Paused() const { return paused_; }
  /// Seconds each frame stands at the current speed.
  double Cadence() const { return FrameSeconds / speed_; }
  /// While a reader is running.
  bool Open() const { return reader_ != nullptr; }
  /// One mark per frame read.
  std::span<const presentation::ReplayMove> Moves() const { return moves_; }
  const std::optional<wire::OmniscientView>& Showing() const { return showing_; }
  /// What stopped the replay, or the reading, if anything did.
  const std::exception_ptr& Stopped() const { return stopped_; }

  /// Seconds of the behaviour's time; real time since start-up unless replaced.
  std::function<double()> Clock;
  /// Changes the scene; unless replaced, the scene crossing returns to the named scene.
  std::function<void(std::string_view)> LoadScene;

 private:
  void OnUpdate() override;
  void OnDestroy() override;

  void Subscribe(presentation::DuelUi& ui);
  void Seat(presentation::DuelPresenter& board, presentation::ChairNames* names,
            const HeldReplay& held);
  void ReadTheFirstFrame(std::shared_ptr<session::InProcessReplay> replay);
  void Drain();
  void StopReading();
  /// Frames announced while the reader runs, frames read once it has gone.
  int Total() const;
  bool ShowsTheLast() const { return position_ >= 0 && position_ == Total() - 1; }
  void Step(int frame, double now);
  void StandOn(int frame, double now);
  void Fail(std::exception_ptr failure);
  void Tell();
  void Paced(int speed);
  /// Stops, lets go of the interface and puts the duel's shared settings back. Twice is harmless.
  void End();

  std::vector<session::ReplayFrame> frames_;
  std::vector<presentation::ReplayMove> moves_;
  std::vector<wire::EventView> sought_;
  scene::Handle<presentation::DuelPresenter> presenter_;
  scene::Handle<presentation::DuelUi> surface_;
  wire::CardCatalogue printed_;
  std::unique_ptr<Reader> reader_;

  int position_ = -1;
  int frameCount_ = 0;
  int speed_ = 1;
  bool paused_ = false;
  std::optional<wire::OmniscientView> showing_;
  std::exception_ptr stopped_;
  double shownAt_ = 0;

  struct Told {
    int Position = std::numeric_limits<int>::min();
    int Frames = -1;
    bool Paused = false;
    int Read = -1;
  };
  Told told_;
  bool keepingTheSwitch_ = false;
  // Nothing to end before the first `Play`.
  bool ended_ = true;

  Connections subscriptions_;
};

}  // namespace quennath::hosting
