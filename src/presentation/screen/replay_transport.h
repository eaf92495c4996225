#pragma once

#include <array>
#include <limits>
#include <optional>
#include <span>
#include <string_view>

#include "core/signal.h"
#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/ui/button.h"
#include "platform/ui/element.h"
#include "platform/ui/events.h"
#include "platform/ui/style_values.h"
#include "presentation/board/replay_moves.h"

namespace quennath::presentation {

struct DuelNotifications;

/// What the replay transport needs of the overlay around it: the readouts at the bottom of the
/// screen that the strip keeps clear of. Each may be null, and counts only while it stands (shown
/// and laid out). The duel screen implements it. Main thread.
class TransportNeeds {
 public:
  /// The touch layout's turn block, at the bottom left.
  virtual ui::Element* TurnBlock() const = 0;
  /// The near seat's block and its status row: at the bottom right on a phone, the bottom left on
  /// a desktop.
  virtual ui::Element* NearBlock() const = 0;
  virtual ui::Element* NearStatuses() const = 0;
  /// The words of a desktop's turn strip, at the bottom right; they lie in a panel of their own
  /// beneath the overlay's.
  virtual ui::Element* TurnStrip() const = 0;

 protected:
  ~TransportNeeds() = default;
};

/// The controls of a replay: the pace switch on the prompt surface (1x, 2x, 4x) and the transport
/// strip at the bottom of the screen, a play or pause button and a bar with the playhead, the part
/// not yet read and a mark at each frame where a creature or a legend was played or killed.
///
/// The strip slides away below the screen while the replay plays untouched, and comes back while
/// the pointer is near the bottom edge (and a moment after), while paused and while scrubbing.
/// Scrubbing the bar holds the pointer and asks for the frame once the pointer lets go; the player
/// cannot scrub past what has been read. It asks the replay through the overlay's notifications
/// (`Paced`, `Pausing`, `Seeking`) and never calls it. Owned by one duel screen; main thread.
class ReplayTransport {
 public:
  // The elements it binds beneath the overlay's root.
  static constexpr std::string_view SurfacePaceName = "surface-pace";
  static constexpr std::string_view PaceThumbName = "pace-thumb";
  static constexpr std::string_view PaceOneName = "pace-one";
  static constexpr std::string_view PaceTwoName = "pace-two";
  static constexpr std::string_view PaceFourName = "pace-four";
  static constexpr std::string_view StripName = "transport";
  static constexpr std::string_view PlayName = "transport-play";
  static constexpr std::string_view PlayMarkName = "mark";
  static constexpr std::string_view BarName = "transport-bar";
  static constexpr std::string_view LaneName = "transport-lane";
  static constexpr std::string_view UnreadName = "transport-unread";
  static constexpr std::string_view MarksName = "transport-marks";
  static constexpr std::string_view HeadName = "transport-head";
  /// Followed by the move's name: "transport-marks-CreaturePlay".
  static constexpr std::string_view MarkLayerPrefix = "transport-marks-";

  static constexpr std::string_view PaceTwoClass = "duel-pace--two";
  static constexpr std::string_view PaceFourClass = "duel-pace--four";
  static constexpr std::string_view SpeedOnClass = "duel-pace__speed--on";
  static constexpr std::string_view MarkClass = "duel-transport__mark";

  static constexpr std::string_view PauseIconResource = "Menus/icons/pause";
  static constexpr std::string_view PlayIconResource = "Menus/icons/play";

  static constexpr Color CreaturePlayInk = Color::FromHex(0xA9E86A);
  static constexpr Color LegendPlayInk = Color::FromHex(0x4296F5);
  static constexpr Color KillInk = Color::FromHex(0xE8483C);

  /// The band at the bottom of the safe area that raises the strip, in heights of the strip.
  static constexpr float BandHeights = 1.5f;
  static constexpr float Gap = 12;
  static constexpr float Inset = 16;
  static constexpr double MouseGrace = 0.5;
  static constexpr double TouchGrace = 3;
  /// How far down the strip goes when the screen's bottom is not known.
  static constexpr float AwayOffset = 4096;
  /// Smaller changes of place are not written.
  static constexpr float Threshold = 0.5f;
  /// No pointer is scrubbing.
  static constexpr int NoPointer = -1;

  /// Binds the pace switch and the strip beneath `root`, adds a layer of marks for each kind of
  /// move, and puts the strip out of use. Throws `InvalidOperationError` for a missing element.
  ReplayTransport(ui::Element& root, TransportNeeds& needs, DuelNotifications& notifications);
  ReplayTransport(const ReplayTransport&) = delete;
  ReplayTransport& operator=(const ReplayTransport&) = delete;

  /// 1, 2 or 4; anything else throws `ArgumentOutOfRangeError` and changes nothing. `Paced` is
  /// raised only for a change.
  void Pace(int speed);
  int Speed() const { return speed_; }

  /// Where the replay stands: entry i of `moves` is the move of frame i, for every frame read.
  void Transport(int position, int frameCount, bool paused, std::span<const ReplayMove> moves);
  /// Puts the strip in or out of use, as the pace switch shows or hides.
  void Transporting(bool shown);
  /// From the play button; `Pausing` is raised only for a change.
  void Pause(bool paused);
  /// A finger press that no control took: raises the strip when it is in use, down and the point
  /// is in the band, and then the press is used up.
  bool RaiseTransport(Vec2 point);
  /// Whether the panel point lies in the band at the bottom of the safe area under the strip.
  bool InTheBand(Vec2 point) const;
  /// Brings the strip up or down.
  void Revealed();
  /// Fits the strip between the safe edges and the readouts beside it.
  void PlaceTransport();
  /// Raises `Seeking`.
  void Seek(int frame);
  /// The element is the strip or within it.
  bool OfTheTransport(const ui::Element* element) const;

  /// The timing step at `now`, seconds since start-up.
  void Timed(double now);
  /// The pointer's panel point this frame.
  void Pointing(Vec2 point);

  /// The scrubbed frame while scrubbing, else the replay's, never below 0.
  int Playhead() const;
  /// The playhead's share of the bar, 0 to 1.
  double PlayheadAt() const { return Along(Playhead()); }
  /// A frame's share of the bar, 0 to 1; 0 with fewer than two frames.
  double Along(int frame) const;

  /// Throws `ArgumentOutOfRangeError` for `None`, which is never marked.
  static Color MarkInk(ReplayMove move);
  static float MarkWidthOf(ReplayMove move) { return move == ReplayMove::LegendKill ? 6 : 2; }

  // Readings.

  bool Transported() const { return shown_; }
  bool TransportUp() const { return up_; }
  bool Stowed() const { return stowed_; }
  bool TransportPaused() const { return paused_; }
  int TransportFrames() const { return frames_; }
  int TransportRead() const { return read_; }
  bool Scrubbing() const { return scrubbing_; }
  bool InBand() const { return inBand_; }

  ui::Element& SurfacePace() const { return *surfacePace_; }
  ui::Element& PaceThumb() const { return *paceThumb_; }
  ui::Button& PaceOne() const { return *paceOne_; }
  ui::Button& PaceTwo() const { return *paceTwo_; }
  ui::Button& PaceFour() const { return *paceFour_; }
  ui::Element& TransportStrip() const { return *strip_; }
  ui::Button& TransportPlay() const { return *play_; }
  ui::Element& TransportBar() const { return *bar_; }
  ui::Element& TransportUnread() const { return *unread_; }
  ui::Element& TransportHead() const { return *head_; }
  ui::Element& TransportMarks() const { return *marks_; }
  /// The layer of one marked move.
  ui::Element& MarkLayer(ReplayMove move) const;
  /// Where the strip stands at rest, in panel units, once it is in use and laid out: what the
  /// reserve buttons keep clear of.
  std::optional<Rect> TransportRest() const;

 private:
  void Paces();
  void Played();
  void Headed();
  void Hoisted(bool up);
  void Stow(bool hidden);
  void Slide();
  /// The screen root's rectangle inside its borders, where the device's insets are written.
  std::optional<Rect> SafeBound() const;

  void Scrub(ui::PointerDownEvent& press);
  void ScrubTo(Vec2 point);
  void Scrubbed(ui::PointerMoveEvent& move);
  void Sought(ui::PointerUpEvent& release);
  void Unscrubbed();

  ui::Element& root_;
  TransportNeeds& needs_;
  DuelNotifications& notifications_;

  int speed_ = 1;
  int frames_ = 0;
  int read_ = 0;
  int position_ = -1;
  bool paused_ = false;
  int marked_ = 0;

  bool scrubbing_ = false;
  int scrubFrame_ = 0;
  int scrubPointer_ = NoPointer;

  bool shown_ = false;
  bool up_ = false;
  bool stowed_ = false;
  bool inBand_ = false;
  double bandAt_ = -std::numeric_limits<double>::infinity();
  double now_ = 0;
  bool slideAtOnce_ = false;
  float slideTo_ = std::numeric_limits<float>::quiet_NaN();
  float placedLeft_ = std::numeric_limits<float>::quiet_NaN();
  float placedRight_ = std::numeric_limits<float>::quiet_NaN();

  ui::Ref<> surfacePace_;
  ui::Ref<> paceThumb_;
  ui::Ref<ui::Button> paceOne_;
  ui::Ref<ui::Button> paceTwo_;
  ui::Ref<ui::Button> paceFour_;
  ui::Ref<> strip_;
  ui::Ref<ui::Button> play_;
  ui::Ref<> playMark_;
  ui::Ref<> bar_;
  ui::Ref<> lane_;
  ui::Ref<> unread_;
  ui::Ref<> marks_;
  ui::Ref<> head_;
  std::array<ui::Ref<>, 4> markLayers_;
  ui::Picture pausePicture_;
  ui::Picture playPicture_;

  Connections hooks_;
};

}  // namespace quennath::presentation
