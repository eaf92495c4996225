/*
 * Drives a replay's pace switch and transport strip. Clicks and drags change the local state,
 * redraw at once and go out as notifications, while `Transport` brings the replay's own state back
 * in and draws it. `Headed` places the playhead; `Revealed` decides whether the strip should be up
 * and leaves the movement to `Slide`. `up_` is where the strip is meant to be, `slideTo_` the
 * offset last written for it, and `stowed_` whether its button and bar are hidden. `Timed` moves
 * the clock that the hiding delay is measured on, and `Pointing` tells whether the pointer holds
 * the strip up.
 */
#include "presentation/screen/replay_transport.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <variant>

#include "core/errors.h"
#include "platform/ui/panel.h"
#include "presentation/screen/duel_notifications.h"
#include "presentation/screen/screen_elements.h"
#include "presentation/services/touch_layout.h"

namespace quennath::presentation {

namespace {

// The order has to follow the enum's values: the constructor names layer i after entry i, while
// `MarkLayer` finds a layer by the move's value less one.
constexpr ReplayMove kMarked[] = {ReplayMove::CreaturePlay, ReplayMove::LegendPlay,
                                  ReplayMove::CreatureKill, ReplayMove::LegendKill};

std::string_view MoveName(ReplayMove move) {
  switch (move) {
    case ReplayMove::None: return "None";
    case ReplayMove::CreaturePlay: return "CreaturePlay";
    case ReplayMove::LegendPlay: return "LegendPlay";
    case ReplayMove::CreatureKill: return "CreatureKill";
    case ReplayMove::LegendKill: return "LegendKill";
  }
  return "None";
}

// NaN in any of the four numbers stands for a place that layout has not settled yet.
bool Known(const Rect& rect) {
  return !std::isnan(rect.X) && !std::isnan(rect.Y) && !std::isnan(rect.Width) &&
         !std::isnan(rect.Height);
}

/// Shown, laid out and of some size: a readout the strip must keep clear of.
/// Where `element` stands in the units of `within`'s panel, when it is shown and laid out.
std::optional<Rect> Standing(const ui::Element* element, const ui::Element& within) {
  if (!element || element->Resolved().Display == ui::Display::None || !element->IsShown())
    return std::nullopt;
  Rect rect = element->WorldRect();
  if (!Known(rect) || !rect.HasArea()) return std::nullopt;
  const ui::Panel* from = element->Panel();
  const ui::Panel* to = within.Panel();
  if (from != to) {
    // Readouts of another panel meet the strip on the screen.
    if (!from || !to) return std::nullopt;
    // Two opposite corners are enough to rebuild the rectangle in the strip's panel, through the
    // screen as the common ground. The result is tested again below, since the conversion can
    // itself yield NaN or an empty size.
    const Vec2 min = to->FromScreen(from->ToScreen(rect.Min()));
    const Vec2 max = to->FromScreen(from->ToScreen(rect.Max()));
    rect = {min.x, min.y, max.x - min.x, max.y - min.y};
    if (!Known(rect) || !rect.HasArea()) return std::nullopt;
  }
  return rect;
}

// `was` is the value last written, not last seen, so small drifts add up until they count: from
// 10, 10.4 is skipped and 10.5 is written. A NaN `was` means nothing has been written yet and
// forces the first write.
bool Moved(float was, float now) { return std::isnan(was) || std::abs(was - now) >= 0.5f; }

// A share of 0.25 becomes 25%. Percentages let the marks and the playhead follow the bar's width
// without being written again when it changes.
ui::Length Share(double along) { return ui::Length::Percent(static_cast<float>(along * 100)); }

}  // namespace

ReplayTransport::ReplayTransport(ui::Element& root, TransportNeeds& needs,
                                 DuelNotifications& notifications)
    : root_(root), needs_(needs), notifications_(notifications) {
  using S = ScreenElements;
  // The surface comes first because the thumb and the three buttons are looked up beneath it, and
  // `Paces` needs them all bound.
  surfacePace_ = S::Found(root, SurfacePaceName);
  paceThumb_ = S::Found(*surfacePace_, PaceThumbName);
  paceOne_ = S::Found<ui::Button>(*surfacePace_, PaceOneName);
  paceTwo_ = S::Found<ui::Button>(*surfacePace_, PaceTwoName);
  paceFour_ = S::Found<ui::Button>(*surfacePace_, PaceFourName);
  Paces();
  hooks_ += paceOne_->Clicked().connect([this] { Pace(1); });
  hooks_ += paceTwo_->Clicked().connect([this] { Pace(2); });
  hooks_ += paceFour_->Clicked().connect([this] { Pace(4); });

  strip_ = S::Found(root, StripName);
  play_ = S::Found<ui::Button>(*strip_, PlayName);
  bar_ = S::Found(*strip_, BarName);
  lane_ = S::Found(*bar_, LaneName);
  unread_ = S::Found(*bar_, UnreadName);
  marks_ = S::Found(*bar_, MarksName);
  head_ = S::Found(*bar_, HeadName);
  playMark_ = S::Found(*play_, PlayMarkName);

  // Each layer fills the marks element, so the same percentage means the same frame in all of
  // them. They ignore picking, which leaves presses on a mark to the bar.
  for (std::size_t i = 0; i < markLayers_.size(); ++i) {
    auto layer = ui::Make();
    layer->SetName(std::string(MarkLayerPrefix) + std::string(MoveName(kMarked[i])));
    layer->SetPicking(ui::Picking::Ignore);
    layer->Style().Set(ui::style::Position, ui::Position::Absolute);
    layer->Style().SetInset(0);
    marks_->Add(layer);
    markLayers_[i] = std::move(layer);
  }

  pausePicture_ = S::Picture(PauseIconResource);
  playPicture_ = S::Picture(PlayIconResource);
  playMark_->Style().Set(ui::style::BackgroundTint, Color::White());
  Played();

  // Written out here because `shown_` is already false, so `Transporting(false)` would return at
  // once and do none of it.
  strip_->SetShown(false);
  Hoisted(false);
  Stow(true);

  hooks_ += play_->Clicked().connect([this] { Pause(!paused_); });
  hooks_ += bar_->On<ui::PointerDownEvent>([this](ui::PointerDownEvent& press) { Scrub(press); });
  hooks_ += bar_->On<ui::PointerMoveEvent>([this](ui::PointerMoveEvent& move) { Scrubbed(move); });
  hooks_ += bar_->On<ui::PointerUpEvent>([this](ui::PointerUpEvent& release) { Sought(release); });
  // Losing the capture ends the drag without a seek, and the playhead goes back to the replay's
  // position.
  hooks_ += bar_->On<ui::CaptureLostEvent>([this] { Unscrubbed(); });
}

ui::Element& ReplayTransport::MarkLayer(ReplayMove move) const {
  // Counts on `None` being 0: it gives -1 and throws, while the four marked moves give 0 to 3.
  const int index = static_cast<int>(move) - 1;
  if (index < 0 || index >= static_cast<int>(markLayers_.size()))
    throw ArgumentOutOfRangeError("move", std::to_string(static_cast<int>(move)),
                                  "a frame that did nothing is not marked");
  return *markLayers_[static_cast<std::size_t>(index)];
}

// The pace switch.

void ReplayTransport::Paces() {
  // Every class is set or removed on each call, so nothing of the former speed stays behind. 1x
  // has no class on the surface; it is the look without the other two.
  surfacePace_->SetClass(PaceTwoClass, speed_ == 2);
  surfacePace_->SetClass(PaceFourClass, speed_ == 4);
  paceOne_->SetClass(SpeedOnClass, speed_ == 1);
  paceTwo_->SetClass(SpeedOnClass, speed_ == 2);
  paceFour_->SetClass(SpeedOnClass, speed_ == 4);
}

void ReplayTransport::Pace(int speed) {
  if (speed != 1 && speed != 2 && speed != 4)
    throw ArgumentOutOfRangeError(
        "speed", std::to_string(speed),
        "the pace switch reads 1x, 2x and 4x and was asked for " + std::to_string(speed) + "x");
  // The new speed is stored and drawn before the signal goes out, so a listener that reads `Speed`
  // or sets another pace finds the switch already settled.
  const int was = std::exchange(speed_, speed);
  Paces();
  if (speed != was) notifications_.Paced.emit(speed);
}

// Where the replay stands.

Color ReplayTransport::MarkInk(ReplayMove move) {
  // Both kills share one ink; a legend's is told apart by its width, 6 against 2.
  switch (move) {
    case ReplayMove::CreaturePlay: return CreaturePlayInk;
    case ReplayMove::LegendPlay: return LegendPlayInk;
    case ReplayMove::CreatureKill:
    case ReplayMove::LegendKill: return KillInk;
    case ReplayMove::None: break;
  }
  throw ArgumentOutOfRangeError("move", std::to_string(static_cast<int>(move)),
                                "a frame that did nothing is not marked");
}

double ReplayTransport::Along(int frame) const {
  // With 11 frames, frame 5 stands at 0.5 and frame 10 at 1. A single frame would divide by zero,
  // hence the early answer.
  if (frames_ < 2) return 0;
  return std::clamp(static_cast<double>(frame) / (frames_ - 1), 0.0, 1.0);
}

// `position_` is -1 until the replay reports, which reads as frame 0 here.
int ReplayTransport::Playhead() const { return scrubbing_ ? scrubFrame_ : std::max(position_, 0); }

void ReplayTransport::Transport(int position, int frameCount, bool paused,
                                std::span<const ReplayMove> moves) {
  const int read = static_cast<int>(moves.size());
  // Marks are placed by their share of the frame count, so a new count makes the old ones wrong;
  // fewer frames read than already marked means the moves have started over. Both cases clear the
  // layers and mark from the beginning.
  if (frameCount != frames_ || read < marked_) {
    for (const ui::Ref<>& layer : markLayers_) layer->Clear();
    marked_ = 0;
  }
  // Has to be set before the loop below, because `Along` divides by it.
  frames_ = frameCount;
  read_ = read;
  position_ = position;
  // The replay's own pause state is taken over without raising `Pausing`, so a report is not
  // echoed back as a request.
  if (paused != paused_) {
    paused_ = paused;
    Played();
  }

  // `marked_` counts the frames already looked at, so a call visits just the new ones: with 3
  // looked at and 6 read, frames 3, 4 and 5. Frame 0 is never marked.
  for (int i = std::max(marked_, 1); i < read && i <= frameCount - 1; ++i) {
    const ReplayMove move = moves[static_cast<std::size_t>(i)];
    if (move == ReplayMove::None) continue;
    auto mark = ui::Make();
    mark->SetPicking(ui::Picking::Ignore);
    mark->Attach<ReplayMove>(move);
    mark->AddClass(MarkClass);
    const float width = MarkWidthOf(move);
    mark->Style().Set(ui::style::Position, ui::Position::Absolute);
    mark->Style().Set(ui::style::Top, ui::Length(0));
    mark->Style().Set(ui::style::Bottom, ui::Length(0));
    mark->Style().Set(ui::style::Width, ui::Length(width));
    // Pulls the mark back by half its width to centre it on its frame: a mark 6 wide gets a margin
    // of -3.
    mark->Style().Set(ui::style::MarginLeft, ui::Length(-width / 2));
    mark->Style().Set(ui::style::Left, Share(Along(i)));
    mark->Style().Set(ui::style::BackgroundColor, MarkInk(move));
    MarkLayer(move).Add(std::move(mark));
  }
  marked_ = std::max(marked_, read);

  const bool unread = frameCount >= 2 && read < frameCount;
  unread_->SetShown(unread);
  // The unread part starts at the last frame read: with 4 of 11 read, that is frame 3, at 30%.
  // With nothing read it covers the bar from 0.
  if (unread) unread_->Style().Set(ui::style::Left, Share(Along(std::max(read - 1, 0))));
  Headed();
  Revealed();
}

void ReplayTransport::Played() {
  // The button shows what a press would do, so a paused replay shows the play picture. Without a
  // picture the inline image is cleared rather than set to nothing.
  const ui::Picture& picture = paused_ ? playPicture_ : pausePicture_;
  if (std::holds_alternative<std::monostate>(picture))
    playMark_->Style().Clear(ui::style::BackgroundImage);
  else
    playMark_->Style().Set(ui::style::BackgroundImage, picture);
}

void ReplayTransport::Headed() { head_->Style().Set(ui::style::Left, Share(PlayheadAt())); }

void ReplayTransport::Pause(bool paused) {
  const bool was = std::exchange(paused_, paused);
  Played();
  // Pausing brings the strip up. Resuming drops it in this same call if the pointer has been out
  // of the band for longer than the grace.
  Revealed();
  if (paused != was) notifications_.Pausing.emit(paused);
}

void ReplayTransport::Seek(int frame) { notifications_.Seeking.emit(frame); }

bool ReplayTransport::OfTheTransport(const ui::Element* element) const {
  return element && strip_->Contains(*element);
}

// Showing and hiding.

void ReplayTransport::Transporting(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  strip_->SetShown(shown);
  // A drag does not outlive a change of use: it is dropped without a seek and its pointer
  // released.
  Unscrubbed();
  if (!shown) {
    Hoisted(false);
    Stow(true);
    return;
  }
  // The first placement must not be seen as a slide. The transition gets no duration until `Slide`
  // finds the strip arrived, and the NaN target makes `Slide` write its offset even if it equals
  // the old one.
  slideAtOnce_ = true;
  slideTo_ = std::numeric_limits<float>::quiet_NaN();
  strip_->Style().Set(ui::style::Transition,
                      ui::Transitions{ui::Transition{.Property = "all", .Duration = Seconds{0}}});
  Revealed();
}

void ReplayTransport::Revealed() {
  if (!shown_) return;
  if (paused_ || scrubbing_ || inBand_) {
    if (!up_) Hoisted(true);
  } else {
    const double grace = TouchLayout::On(root_) ? TouchGrace : MouseGrace;
    // With a mouse that left the band at 10.0 the strip is still up at 10.4 and goes down at 10.5.
    // `bandAt_` starts at minus infinity, so the strip begins down.
    const bool up = (now_ - bandAt_) < grace;
    if (up != up_) Hoisted(up);
    if (!up) {
      Slide();
      return;
    }
  }
  // The parts are made visible before the slide up, so that they are seen coming in; on the way
  // down `Slide` hides them after they have arrived.
  if (stowed_) Stow(false);
  Slide();
}

void ReplayTransport::Hoisted(bool up) {
  up_ = up;
  // Pointers are ignored from the moment the strip is sent down, even while it is still in sight
  // on its way.
  const ui::Picking picking = up ? ui::Picking::Position : ui::Picking::Ignore;
  strip_->SetPicking(picking);
  play_->SetPicking(picking);
  bar_->SetPicking(picking);
}

void ReplayTransport::Stow(bool hidden) {
  stowed_ = hidden;
  // The strip itself is left alone, as its layout is still read while it is down, by
  // `TransportRest` and through it by `InTheBand`.
  for (ui::Element* part : {static_cast<ui::Element*>(play_.get()), bar_.get()}) {
    if (hidden)
      part->Style().Set(ui::style::Visibility, ui::Visibility::Hidden);
    else
      part->Style().Clear(ui::style::Visibility);
  }
}

std::optional<Rect> ReplayTransport::TransportRest() const {
  const ui::Element* parent = strip_->Parent();
  if (!shown_ || !parent) return std::nullopt;
  const Rect& laid = strip_->Layout();
  if (!Known(laid) || !Known(parent->WorldRect())) return std::nullopt;
  // Takes the layout through the parent's transform instead of the strip's own world rectangle,
  // which would include the offset `Slide` writes and so move along with it.
  const Rect rest = parent->WorldTransform().Bounds(laid);
  if (!Known(rest) || !rest.HasArea()) return std::nullopt;
  return rest;
}

void ReplayTransport::Slide() {
  const std::optional<Rect> rest = TransportRest();
  float wanted = 0;
  if (!up_) {
    float bottom = std::numeric_limits<float>::quiet_NaN();
    if (const ui::Panel* panel = strip_->Panel()) bottom = panel->Root().WorldRect().Max().y;
    // Puts the strip's top one unit below the screen: with the bottom at 800 and the strip resting
    // at 740 the offset is 61. `AwayOffset` serves until both are known, and a later call then
    // corrects it.
    wanted = rest && !std::isnan(bottom) ? bottom - rest->Y + 1 : AwayOffset;
  }
  if (Moved(slideTo_, wanted)) {
    slideTo_ = wanted;
    strip_->Style().Set(ui::style::Translate, ui::LengthPair{ui::Length(0), ui::Length(wanted)});
  }

  const ui::ComputedStyle& shown = strip_->Resolved();
  const float height = strip_->Layout().Height;
  // Where the strip stands now, perhaps partway through a transition, as against `slideTo_`, where
  // it is headed.
  const float at = shown.Translate.Y.Of(std::isnan(height) ? 0 : height);
  const bool arrived = std::abs(at - slideTo_) <= Threshold;
  // Waiting for `rest` keeps the correction from `AwayOffset` to the measured offset free of
  // animation too.
  if (slideAtOnce_ && arrived && rest) {
    slideAtOnce_ = false;
    strip_->Style().Clear(ui::style::Transition);
  }
  if (arrived && !up_ && !stowed_) Stow(true);
}

std::optional<Rect> ReplayTransport::SafeBound() const {
  const Rect whole = root_.WorldRect();
  if (!Known(whole)) return std::nullopt;
  const ui::ComputedStyle& style = root_.Resolved();
  return Rect::Between(whole.Min() + Vec2{style.BorderLeftWidth, style.BorderTopWidth},
                       whole.Max() - Vec2{style.BorderRightWidth, style.BorderBottomWidth});
}

bool ReplayTransport::InTheBand(Vec2 point) const {
  const std::optional<Rect> rest = TransportRest();
  const std::optional<Rect> safe = SafeBound();
  if (!rest || !safe) return false;
  // A strip 60 high over a safe bottom of 780 gives a band from 690 down. It has no lower limit,
  // so the device's inset below the safe area belongs to it.
  return point.y >= safe->Max().y - BandHeights * rest->Height && point.x >= rest->X &&
         point.x <= rest->Max().x;
}

bool ReplayTransport::RaiseTransport(Vec2 point) {
  // A strip that is already up gives false, which leaves the press to others.
  if (!shown_ || up_ || !InTheBand(point)) return false;
  inBand_ = true;
  bandAt_ = now_;
  Revealed();
  return true;
}

void ReplayTransport::Timed(double now) {
  now_ = now;
  // While the pointer stays in the band this time follows the clock, so the grace runs from the
  // moment it leaves.
  if (inBand_) bandAt_ = now;
  Revealed();
}

void ReplayTransport::Pointing(Vec2 point) { inBand_ = shown_ && InTheBand(point); }

void ReplayTransport::PlaceTransport() {
  if (!shown_) return;
  const ui::Element* parent = strip_->Parent();
  const std::optional<Rect> safe = SafeBound();
  if (!parent || !safe) return;
  const Rect room = parent->WorldRect();
  if (!Known(room)) return;

  // Each readout is kept clear on the side it stands: the near seat's block is at the bottom
  // right on a phone but at the bottom left on a desktop.
  float left = safe->X + Inset;
  float right = safe->Max().x - Inset;
  const float middle = safe->X + safe->Width / 2;
  for (const ui::Element* beside :
       {needs_.TurnBlock(), needs_.NearBlock(), needs_.NearStatuses(), needs_.TurnStrip()}) {
    const auto readout = Standing(beside, *strip_);
    if (!readout) continue;
    // The readout's centre picks its side. With the middle at 500, a readout from 40 to 240 moves
    // the left limit to 252, and one starting at 700 moves the right limit to 688. A centre
    // exactly on the middle counts as right.
    if (readout->X + readout->Width / 2 < middle)
      left = std::max(left, readout->Max().x + Gap);
    else
      right = std::min(right, readout->X - Gap);
  }

  // Absolute places count from inside the parent's borders, where a screen root keeps the
  // device's insets.
  const ui::ComputedStyle& framing = parent->Resolved();
  const float insetLeft = left - (room.X + framing.BorderLeftWidth);
  if (Moved(placedLeft_, insetLeft)) {
    placedLeft_ = insetLeft;
    strip_->Style().Set(ui::style::Left, ui::Length(insetLeft));
  }
  const float insetRight = room.Max().x - framing.BorderRightWidth - right;
  if (Moved(placedRight_, insetRight)) {
    placedRight_ = insetRight;
    strip_->Style().Set(ui::style::Right, ui::Length(insetRight));
  }
}

// Scrubbing.

void ReplayTransport::Scrub(ui::PointerDownEvent& press) {
  if (!press.IsPrimary() || !up_ || scrubbing_) return;
  scrubbing_ = true;
  scrubPointer_ = press.Id;
  // Capturing the pointer keeps its moves and its release coming to the bar after it has left it.
  bar_->CapturePointer(press.Id);
  ScrubTo(press.Position);
  press.Stop();
}

void ReplayTransport::ScrubTo(Vec2 point) {
  const int last = frames_ - 1;
  const Rect lane = lane_->WorldRect();
  int frame = 0;
  // With 11 frames and a lane from 100 to 300, a point at 145 gives 2.25 and so frame 2; one at
  // 150 gives 2.5 and also frame 2. A lane not laid out, or fewer than two frames, gives frame 0.
  if (last > 0 && lane.Width > 0) {
    // In double, so that a point halfway between two frames is not pushed past it by rounding.
    const double share = std::clamp(
        (static_cast<double>(point.x) - lane.X) / static_cast<double>(lane.Width), 0.0, 1.0);
    // Halves go to the even neighbour under the default rounding mode.
    frame = static_cast<int>(std::nearbyint(share * last));
  }
  // Stops the drag at the last frame read: with 4 read, frame 3, however far the pointer goes.
  scrubFrame_ = std::clamp(frame, 0, std::max(read_ - 1, 0));
  Headed();
}

void ReplayTransport::Scrubbed(ui::PointerMoveEvent& move) {
  if (!scrubbing_ || move.Id != scrubPointer_) return;
  ScrubTo(move.Position);
  move.Stop();
}

void ReplayTransport::Sought(ui::PointerUpEvent& release) {
  if (!scrubbing_ || release.Id != scrubPointer_) return;
  ScrubTo(release.Position);
  const int frame = scrubFrame_;
  // Stored before the scrub ends, because `Headed` then draws `position_`; otherwise the playhead
  // would jump back until the replay reports the new frame. The seek comes last, when a listener
  // finds the drag over.
  position_ = frame;
  Unscrubbed();
  release.Stop();
  Seek(frame);
}

void ReplayTransport::Unscrubbed() {
  if (!scrubbing_) return;
  // Cleared before the pointer is released, so that a lost-capture event raised by the release
  // comes back here and returns at once.
  scrubbing_ = false;
  const int pointer = std::exchange(scrubPointer_, NoPointer);
  if (bar_->HasCapture(pointer)) bar_->ReleasePointer(pointer);
  Headed();
}

}  // namespace quennath::presentation
