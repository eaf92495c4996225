/*
 * Shows the opening coin toss over the duel's document, from the call of a face to the choice of
 * who goes first. Read copies the board's state and Tick moves the clock and the stage on; both
 * finish in Sides and Draw, and Draw ends in Fly, which poses the coin. Neither Read nor Call has
 * a clock, so they leave a moment unset and the next Tick stamps it with its own time. The two
 * painters take no arguments of their own: they paint from the fraction and the turn that Draw and
 * Fly last stored, which is why those two ask for the repaints.
 */
#include "presentation/motion/coin_toss_overlay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/unicode.h"
#include "platform/ui/canvas.h"
#include "platform/ui/path.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/services/pictures.h"
#include "presentation/services/sounds.h"
#include "words/duel/narration.h"

namespace quennath::presentation {
namespace {

using wire::CoinFace;
using wire::PlayerId;
using words::Narration;
using words::Phrase;

// NaN marks a moment that has not come yet. It compares unequal even to itself, so test it with
// Set and never with ==.
constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = std::numbers::pi;

bool Set(double value) { return !std::isnan(value); }

std::string FaceWord(CoinFace face) { return unicode::ToUpper(Narration::Word(face)); }

void Display(ui::Element& element, bool shown) {
  element.Style().Set(ui::style::Display, shown ? ui::Display::Flex : ui::Display::None);
}

}  // namespace

// The flight.

CoinFlight CoinFlight::At(double since, bool sameFace) {
  // A start that lies in the future counts as zero, which gives the resting pose.
  const double t0 = std::max(0.0, since);
  // The thrown face ends up on top after an even number of half turns, and one more half turn
  // brings up the other. HalfTurns must therefore stay even, or the side seen at the end of the
  // air phase would contradict sameFace, which the settling phase goes by.
  const int halfTurns = sameFace ? HalfTurns : HalfTurns + 1;
  const auto whole = static_cast<float>(halfTurns * kPi);
  CoinFlight pose;
  if (t0 < WindSeconds) {
    // The wind-up dips and recovers: halfway through, the sine is 1, so the coin sits 10 below its
    // rest at 0.95 of its size, and it is back at rest when the throw begins.
    const double s = std::sin(kPi * t0 / WindSeconds);
    pose.Lift = static_cast<float>(-10 * s);
    pose.Scale = static_cast<float>(1 - 0.05 * s);
    pose.ShowingThrown = true;
  } else if (t0 < WindSeconds + AirSeconds) {
    const double t = (t0 - WindSeconds) / AirSeconds;
    // A parabola that is 0 at both ends and exactly Peak at t = 0.5, where 4 * 0.5 * 0.5 is 1.
    pose.Lift = static_cast<float>(4 * Peak * t * (1 - t));
    // The spin starts fast and slows to a stop: at t = 0.5 the coin has already made 1 - 0.25 =
    // 0.75 of its whole turn.
    pose.Turn = static_cast<float>(halfTurns * kPi * (1 - (1 - t) * (1 - t)));
    pose.Scale = static_cast<float>(1 + 0.32 * std::sin(kPi * t));
    pose.ShowingThrown = Showing(pose.Turn);
  } else if (t0 < Seconds) {
    const double u = (t0 - WindSeconds - AirSeconds) / SettleSeconds;
    // Two bounces, since the sine's absolute value has two humps over u from 0 to 1, and the
    // squared factor shrinks the second: about 14.6 high at u = 0.25, but only about 1.6 at u =
    // 0.75.
    pose.Lift = static_cast<float>(26 * (1 - u) * (1 - u) * std::abs(std::sin(2 * kPi * u)));
    pose.Turn = whole;
    pose.Scale = static_cast<float>(1 + 0.07 * std::exp(-12 * u));
    // The rocking starts at 0.2 radians and has died out at u = 1, so it joins the still pose
    // below without a jump.
    pose.Rock = static_cast<float>(0.2 * (1 - u) * (1 - u) * std::cos(3 * kPi * u));
    pose.ShowingThrown = sameFace;
    pose.Landed = true;
  } else {
    // At rest only the turn differs from the default pose. It is the same value as while settling,
    // so the rim needs no repaint from the landing on.
    pose.Turn = whole;
    pose.ShowingThrown = sameFace;
    pose.Landed = true;
  }
  return pose;
}

// How much of the face's height is seen: 1 when flat to the viewer, 0 when edge-on.
float CoinFlight::Facing() const { return std::abs(std::cos(Turn)); }
bool CoinFlight::Showing(float turn) { return std::cos(turn) >= 0; }

// The board presenter, as the overlay reads it.

class CoinTossOverlay::PresenterBoard final : public ITossBoard {
 public:
  // Holds a reference only, so the presenter must outlive this adapter.
  explicit PresenterBoard(DuelPresenter& board) : board_(board) {}
  DuelPresenter& Board() const { return board_; }

  bool HasView() const override { return board_.HasView(); }
  bool Replaying() const override { return board_.Replaying(); }
  bool Watching() const override { return board_.Watching(); }
  PlayerId Viewer() const override { return board_.Viewer(); }
  std::optional<wire::CoinToss> Toss() const override { return board_.Toss(); }
  double TossedAt() const override { return board_.TossedAt(); }
  std::span<const wire::EventView> History() const override { return board_.History(); }
  std::shared_ptr<const session::ActionOffer> Offer() const override { return board_.Offer(); }
  void CallCoin(CoinFace face) override { board_.CallCoin(face); }

 private:
  DuelPresenter& board_;
};

// The overlay.

template <class T>
ui::Ref<T> CoinTossOverlay::Part(std::string_view name) {
  // Looks inside root_, so root_ must be found first. A missing part throws here, at construction,
  // instead of failing later in the middle of a toss.
  ui::Ref<T> found = root_->Find<T>(name);
  if (!found)
    throw InvalidOperationError(
        fmt::format("the duel's document holds no {} named {}", T::kType, name));
  return found;
}

CoinTossOverlay::CoinTossOverlay(ui::Element& document, Names names, Dress dress, Speller spell)
    : names_(std::move(names)),
      dress_(std::move(dress)),
      spell_(std::move(spell)),
      calledAt_(kUnset),
      deadline_(kUnset),
      decidedAt_(kUnset) {
  // The arguments have been moved from by now, so the checks look at the members.
  if (!names_) throw ArgumentError("names", "The coin toss needs the seats' names.");
  if (!dress_) throw ArgumentError("dress", "The coin toss needs a way to dress a side.");
  if (!spell_) throw ArgumentError("spell", "The coin toss needs a way to spell its line.");
  root_ = document.Find("toss");
  if (!root_) throw InvalidOperationError("the duel's document holds no Element named toss");
  near_ = Part<ui::Element>("toss-near");
  far_ = Part<ui::Element>("toss-far");
  title_ = Part<ui::Label>("toss-title");
  line_ = Part<ui::Element>("toss-line");
  timer_ = Part<ui::Element>("toss-timer");
  seconds_ = Part<ui::Label>("toss-seconds");
  shadow_ = Part<ui::Element>("toss-shadow");
  coin_ = Part<ui::Element>("toss-coin");
  edge_ = Part<ui::Element>("toss-edge");
  face_ = Part<ui::Element>("toss-face");
  landed_ = Part<ui::Label>("toss-landed");
  calls_ = Part<ui::Element>("toss-calls");
  orders_ = Part<ui::Element>("toss-orders");
  headsButton_ = Part<ui::Button>("toss-heads");
  tailsButton_ = Part<ui::Button>("toss-tails");
  firstButton_ = Part<ui::Button>("toss-first");
  secondButton_ = Part<ui::Button>("toss-second");
  sparksLayer_ = Part<ui::Element>("toss-sparks");

  heads_ = Pictures::Resource(HeadsPicture);
  tails_ = Pictures::Resource(TailsPicture);
  title_->SetText(Narration::Say(Phrase::TossTitle));
  Label(*headsButton_, FaceWord(CoinFace::Heads));
  Label(*tailsButton_, FaceWord(CoinFace::Tails));
  Label(*firstButton_, unicode::ToUpper(Narration::Say(Phrase::ActionGoFirst)));
  Label(*secondButton_, unicode::ToUpper(Narration::Say(Phrase::ActionGoSecond)));
  connections_.Add(headsButton_->Clicked(), [this] { Call(CoinFace::Heads); });
  connections_.Add(tailsButton_->Clicked(), [this] { Call(CoinFace::Tails); });
  connections_.Add(firstButton_->Clicked(), [this] { Order(true); });
  connections_.Add(secondButton_->Clicked(), [this] { Order(false); });
  timer_->SetPainter([this](ui::Canvas& canvas) { PaintTimer(canvas); });
  edge_->SetPainter([this](ui::Canvas& canvas) { PaintRim(canvas); });
  sparks_ = std::make_unique<OutcomeSparks>(sparksLayer_, coin_, orders_);
  // Hide stops the sparks, so it must come after they are made.
  Hide();
}

// The document may outlive the overlay: nothing it draws or presses may call back into it.
CoinTossOverlay::~CoinTossOverlay() {
  timer_->SetPainter({});
  edge_->SetPainter({});
}

// A button may carry its words in an inner label; only one without such a label takes the text
// itself.
void CoinTossOverlay::Label(ui::Button& button, std::string text) {
  if (const auto label = button.FindByClass<ui::TextElement>("btn__label"))
    label->SetText(std::move(text));
  else
    button.SetText(std::move(text));
}

void CoinTossOverlay::Read(DuelPresenter* board) {
  if (!board) {
    presenterBoard_.reset();
    return Read(static_cast<ITossBoard*>(nullptr));
  }
  // The adapter is kept while the presenter stays the same, because the other Read takes a new
  // address for a new board and would raise the toss again. A replacement is built while the old
  // one still exists, so the two addresses are sure to differ.
  if (!presenterBoard_ || &presenterBoard_->Board() != board)
    presenterBoard_ = std::make_unique<PresenterBoard>(*board);
  Read(presenterBoard_.get());
}

void CoinTossOverlay::Read(ITossBoard* board) {
  if (board != board_) raised_ = false;
  board_ = board;
  std::optional<PlayerId> first;
  // The order matters: the board must exist and have a view before it is asked for its toss or its
  // history.
  if (!board_ || !board_->HasView() || !board_->Toss() || board_->Replaying() ||
      !wire::CoinToss::Opening(board_->History(), first))
    return Forget();
  // This toss was already shown and put away. raised_ stays true while the board keeps its view,
  // so later reads do not bring the toss back.
  if (raised_ && stage_ == TossStage::Hidden) return;
  // The turn order was settled before the overlay ever rose, so there is nothing left to play.
  if (!raised_ && first) return Forget();
  toss_ = board_->Toss();
  viewer_ = board_->Viewer();
  if (!raised_) {
    raised_ = true;
    stage_ = TossStage::Calling;
    Display(*root_, true);
    root_->RemoveClass(LeavingClass);
  }
  // The deadline is compared with the time given to Tick, so TossedAt must run on that same clock.
  if (toss_->SecondsToCall()) deadline_ = board_->TossedAt() + *toss_->SecondsToCall();
  // The first call known stands: a face called here is not replaced when the board later reports
  // one. A call older than LateCallSeconds is marked so that Tick skips its flight.
  if (!call_ && toss_->Call()) {
    call_ = toss_->Call();
    calledAt_ = kUnset;
    calledLongAgo_ = toss_->SecondsSinceCall() && *toss_->SecondsSinceCall() > LateCallSeconds;
  }
  // Only noted here; Tick stamps decidedAt_ once the coin is no longer flying, so the result never
  // shows ahead of the landing.
  if (first && !first_) {
    first_ = first;
    decidedAt_ = kUnset;
  }
  Sides();
  Draw();
}

// False while a call still waits for its stamp, so callers that need the flight must have
// calledAt_ set first.
bool CoinTossOverlay::Flying() const {
  return call_ && Set(calledAt_) && now_ - calledAt_ < CoinFlight::Seconds;
}

// A watcher also has a viewer's chair, so the chair alone does not give the right to call.
bool CoinTossOverlay::OwnCall() const {
  return toss_ && board_ && viewer_ == toss_->Caller() && !board_->Watching();
}

bool CoinTossOverlay::OwnChoice() const {
  return toss_ && board_ && viewer_ == toss_->Chooser() && !board_->Watching();
}

void CoinTossOverlay::Tick(double at) {
  now_ = at;
  if (stage_ == TossStage::Hidden) return;
  if (call_ && !Set(calledAt_)) {
    if (calledLongAgo_) {
      // Puts the landing ChoiceAfterSeconds in the past: the coin lies still at once and the wait
      // before choosing is already over. No flip is heard.
      calledAt_ = now_ - CoinFlight::Seconds - ChoiceAfterSeconds;
    } else {
      calledAt_ = now_;
      Sounds::Play(SoundCue::CoinFlip);
    }
  }
  // Time ran out on this side's own call, so the default face is called for it. The other side's
  // client is not acted for.
  if (!call_ && OwnCall() && Set(deadline_) && now_ >= deadline_) {
    Call(wire::CoinToss::DefaultCall);
    // Call leaves the moment unset, and the stamping above has already run. Without this line
    // Flying would be false with a call in place, so the stage would skip to Choosing for this
    // tick and set off the sparks before the flight.
    calledAt_ = now_;
  }
  if (first_ && !Set(decidedAt_) && !Flying()) decidedAt_ = now_;
  if (!Set(decidedAt_)) {
    // With no call it is Calling, with a coin in the air Flipping, and with a landed coin but no
    // decision Choosing.
    stage_ = Flying() || !call_ ? (call_ ? TossStage::Flipping : TossStage::Calling)
                                : TossStage::Choosing;
  } else if (now_ - decidedAt_ >= DecidedSeconds + LeavingSeconds) {
    Forget();
    return;
  } else {
    stage_ = TossStage::Decided;
  }
  // The exchange comes last in the condition, so sparked_ is set only when the coin has really
  // landed, and the sparks start once per toss.
  if ((stage_ == TossStage::Choosing || stage_ == TossStage::Decided) && !Flying() &&
      !std::exchange(sparked_, true))
    sparks_->Start(true, false);
  sparks_->Age(now_);
  Sides();
  Draw();
}

void CoinTossOverlay::Call(CoinFace face) {
  // The stage stays Calling until the next Tick and the buttons stay enabled with it, so it is the
  // check of call_ that turns away a second press.
  if (call_ || !toss_ || !board_ || !OwnCall()) return;
  // Set before the board is told, so a Read that follows keeps this face.
  call_ = face;
  calledAt_ = kUnset;
  Sounds::Play(SoundCue::ConfirmOk);
  board_->CallCoin(face);
  Draw();
}

// Gives the offered action that matches the wanted order, or nothing when there is no board, no
// offer or no such action in it.
std::optional<session::OfferedAction> CoinTossOverlay::TurnOrder(bool goFirst) const {
  const std::shared_ptr<const session::ActionOffer> offer = board_ ? board_->Offer() : nullptr;
  if (!offer) return std::nullopt;
  for (const session::OfferedAction& offered : offer->Actions())
    if (const auto* order = offered.Action().As<wire::DuelAction::ChooseTurnOrder>();
        order && order->GoFirst == goFirst)
      return offered;
  return std::nullopt;
}

void CoinTossOverlay::Order(bool goFirst) {
  const std::optional<session::OfferedAction> offered = TurnOrder(goFirst);
  if (!offered || orderedHere_ || stage_ != TossStage::Choosing) return;
  // Set before the signal goes out, so one toss sends one order however often the buttons are
  // pressed. Forget clears it.
  orderedHere_ = true;
  Sounds::Play(SoundCue::ConfirmOk);
  ordered_.emit(*offered);
  Draw();
}

void CoinTossOverlay::Forget() {
  toss_.reset();
  call_.reset();
  calledAt_ = kUnset;
  calledLongAgo_ = false;
  deadline_ = kUnset;
  first_.reset();
  decidedAt_ = kUnset;
  orderedHere_ = false;
  sparked_ = false;
  spelt_.reset();
  if (stage_ != TossStage::Hidden || root_->IsShown()) Hide();
  // While the board still has its view, raised_ is kept as the mark that this toss is over; losing
  // the view lets the next one rise.
  if (!board_ || !board_->HasView()) raised_ = false;
}

void CoinTossOverlay::Hide() {
  stage_ = TossStage::Hidden;
  Display(*root_, false);
  root_->RemoveClass(LeavingClass);
  sparks_->Stop();
}

void CoinTossOverlay::Sides() {
  if (!toss_) return;
  // The viewer's chair is the near side, the other chair the far one.
  Side(*near_, viewer_);
  Side(*far_, wire::Other(viewer_));
}

void CoinTossOverlay::Side(ui::Element& side, PlayerId chair) {
  dress_(side, chair);
  // A player's name shows as it stands: the labels never read it as markup.
  if (const auto name = side.Find<ui::TextElement>("name")) name->SetText(names_(chair));
  std::optional<Phrase> role;
  switch (stage_) {
    case TossStage::Calling:
    case TossStage::Flipping:
      if (chair == toss_->Caller()) role = Phrase::TossRoleCaller;
      break;
    case TossStage::Choosing:
      if (chair == toss_->Chooser()) role = Phrase::TossRoleChooser;
      break;
    case TossStage::Decided:
      // Both sides have a role at this stage, so both are lit; in the earlier stages it is at most
      // one.
      role = first_ && chair == *first_ ? Phrase::TossRoleFirst : Phrase::TossRoleSecond;
      break;
    case TossStage::Hidden: break;
  }
  side.SetClass(LitClass, role.has_value());
  if (const auto label = side.Find<ui::TextElement>("role"))
    label->SetText(role ? Narration::Say(*role) : std::string());
}

void CoinTossOverlay::Draw() {
  if (!toss_ || stage_ == TossStage::Hidden) return;
  // Without a stamped call the landing counts as infinitely far off, so each test for time passed
  // since then fails.
  const double sinceLanding = call_ && Set(calledAt_) ? now_ - calledAt_ - CoinFlight::Seconds
                                                      : -std::numeric_limits<double>::infinity();
  const bool ownCall = OwnCall();
  const bool ownChoice = OwnChoice();
  const bool calling = stage_ == TossStage::Calling;

  std::string said;
  std::optional<std::string> named;
  const auto naming = [&](Phrase phrase, PlayerId chair) {
    named = names_(chair);
    said = Narration::Say(phrase, "name", *named);
  };
  switch (stage_) {
    case TossStage::Calling:
      if (ownCall)
        said = Narration::Say(Phrase::TossHeadsOrTails);
      else
        naming(Phrase::TossChoosing, toss_->Caller());
      break;
    case TossStage::Flipping:
      named = names_(toss_->Caller());
      said = Narration::Say(Phrase::TossCalled, "name", *named, "face",
                            FaceWord(call_.value_or(wire::CoinToss::DefaultCall)));
      break;
    case TossStage::Choosing:
      // The winner is announced for the first 1.3 seconds after the landing, and only then does
      // the line turn to the choice.
      if (sinceLanding < 1.3)
        naming(Phrase::TossWins, toss_->Chooser());
      else if (!ownChoice)
        naming(Phrase::TossChoosing, toss_->Chooser());
      else
        said = Narration::Say(Phrase::TossChoose);
      break;
    case TossStage::Decided:
      if (first_) naming(Phrase::TossGoesFirst, *first_);
      break;
    case TossStage::Hidden: break;
  }
  // Spelling makes the line's parts anew, which lays the plate out again: never twice alike.
  if (!spelt_ || spelt_->first != said || spelt_->second != named) {
    spell_(*line_, said, named, PartClass);
    spelt_.emplace(said, named);
  }

  // With no deadline the full call time stands, which draws a whole ring. A deadline gone by
  // counts as 0.
  const double remaining =
      Set(deadline_) ? std::max(0.0, deadline_ - now_) : wire::CoinToss::CallSeconds;
  // The server's time may be far beyond what an int holds, and converting that would be undefined.
  const int shownSeconds = static_cast<int>(std::min(std::ceil(remaining), double{INT_MAX}));
  const bool hurry = calling && remaining <= HurrySeconds;
  Display(*timer_, calling);
  Display(*seconds_, calling);
  seconds_->SetText(fmt::format("{}", shownSeconds));
  timer_->SetClass(TimerHurryClass, hurry);
  seconds_->SetClass(SecondsHurryClass, hurry);
  const auto fraction = static_cast<float>(remaining / wire::CoinToss::CallSeconds);
  if (fraction != timerFraction_) {
    timerFraction_ = fraction;
    timer_->Repaint();
  }

  // ticked_ holds the number drawn last, so going from 4 to 3 sounds a tick, while further frames
  // at 3 stay silent.
  if (ownCall && calling && shownSeconds >= 1 && shownSeconds <= 3 && shownSeconds < ticked_)
    Sounds::Play(SoundCue::RopeTick);
  ticked_ = calling ? shownSeconds : INT_MAX;

  const bool callable = ownCall && calling;
  // The stage alone decides which row is shown. Whoever may not act sees the same buttons,
  // disabled and without the class for choices.
  Display(*calls_, calling);
  calls_->SetClass(ChoicesClass, callable);
  headsButton_->SetEnabled(callable);
  tailsButton_->SetEnabled(callable);

  // The choice opens only after the landing has been seen for a while and the board offers the
  // action. Order looks the action up again when pressed.
  const bool choosable = ownChoice && stage_ == TossStage::Choosing &&
                         sinceLanding >= ChoiceAfterSeconds && !orderedHere_ &&
                         TurnOrder(true).has_value();
  Display(*orders_, !calling);
  orders_->SetClass(ChoicesClass, choosable);
  firstButton_->SetEnabled(choosable);
  secondButton_->SetEnabled(choosable);

  const bool landed = stage_ == TossStage::Choosing || stage_ == TossStage::Decided;
  std::optional<CoinFace> face;
  // The landed face is worked out from the call and from who won the right to choose.
  if (call_) face = wire::CoinToss::Landed(toss_->Caller(), toss_->Chooser(), *call_);
  landed_->SetText(landed && face ? FaceWord(*face) : std::string());
  landed_->SetClass(LandedClass, landed && face.has_value());

  // The class is set for the last LeavingSeconds, after which Tick forgets the toss.
  root_->SetClass(LeavingClass, Set(decidedAt_) && now_ - decidedAt_ >= DecidedSeconds);
  Fly();
}

void CoinTossOverlay::Fly() {
  const float sway = static_cast<float>(0.05 * std::sin(2 * kPi * now_ / 3.4));
  float bob = 0;
  if (call_ && Set(calledAt_)) {
    // The coin is thrown showing the called face. If the caller is also the chooser, the call was
    // right and that face must land on top; if not, a call of heads ends on tails.
    flight_ = CoinFlight::At(now_ - calledAt_, toss_->Caller() == toss_->Chooser());
    showing_ = flight_.ShowingThrown ? *call_ : wire::CoinToss::Other(*call_);
  } else {
    // Before the flight the coin takes the resting pose and bobs, 6 up and down every 2.6 seconds.
    flight_ = CoinFlight::At(0, true);
    showing_ = call_.value_or(CoinFace::Heads);
    bob = static_cast<float>(6 * std::sin(2 * kPi * now_ / 2.6));
  }
  // The idle sway is left out during the throw and returns with the landing.
  const float rest = flight_.Landed || !call_ || !Set(calledAt_) ? sway : 0;
  // Screen y grows downward, so a positive lift is negated to raise the coin.
  coin_->Style().Set(ui::style::Translate, ui::LengthPair{0, -(bob + flight_.Lift)});
  coin_->Style().Set(ui::style::Scale, Vec2{flight_.Scale});
  coin_->Style().Set(ui::style::Rotate, static_cast<float>((rest + flight_.Rock) * 180 / kPi));
  // The face is squashed in height only, as the coin tumbles about a horizontal axis. The floor of
  // 0.02 leaves a sliver when it is edge-on.
  face_->Style().Set(ui::style::Scale, Vec2{1, std::max(flight_.Facing(), 0.02f)});
  const ui::Picture& picture = showing_ == CoinFace::Tails ? tails_ : heads_;
  // With no picture for this side, the other side's must not stay behind.
  if (std::holds_alternative<std::monostate>(picture))
    face_->Style().Clear(ui::style::BackgroundImage);
  else
    face_->Style().Set(ui::style::BackgroundImage, picture);
  // The rim is a path, drawn through a texture: only a turn changes it.
  if (flight_.Turn != paintedTurn_) {
    paintedTurn_ = flight_.Turn;
    edge_->Repaint();
  }
  // The dip of the wind-up counts as height 0. At a lift of 100 the height is 0.5, which gives a
  // shadow of 0.775 size and 0.65 opacity.
  const float height = std::clamp((bob + flight_.Lift) / 200, 0.f, 1.f);
  shadow_->Style().Set(ui::style::Scale, Vec2{1 - 0.45f * height});
  shadow_->Style().Set(ui::style::Opacity, 1 - 0.7f * height);
}

void CoinTossOverlay::PaintTimer(ui::Canvas& canvas) const {
  // More time than CallSeconds may remain, which would carry the arc past a full circle.
  const float fraction = std::clamp(timerFraction_, 0.f, 1.f);
  const Rect box = timer_->ContentRect();
  if (fraction <= 0 || !box.HasArea()) return;
  const Vec2 centre = box.Center();
  // The arc starts at the top, at -90 degrees; half the time left ends it at 90, the bottom.
  canvas.Stroke(ui::Path().Arc(centre, box.Width / 2 - 1.5f, -90, fraction * 360 - 90),
                timer_->Resolved().Color, {.Width = 6, .Cap = ui::LineCap::Round});
}

void CoinTossOverlay::PaintRim(ui::Canvas& canvas) const {
  // The rim's visible depth, with a sign: positive when it shows below the face, negative when
  // above. Under half a unit there is nothing worth painting.
  const float d = Thickness * std::sin(paintedTurn_);
  const Rect box = edge_->ContentRect();
  if (std::abs(d) < 0.5f || !box.HasArea()) return;
  const Color ink = edge_->Resolved().Color;
  const Vec2 c = box.Center();
  const float w = box.Width / 2;
  // The ellipse flattens by the same cosine as the face, so the rim stays fitted to it.
  const float h = box.Height / 2 * std::abs(std::cos(paintedTurn_));
  constexpr float kStep = std::numbers::pi_v<float> / 48;
  ui::Path outline;
  // The lower half of the ellipse, moved down only when d is positive. With d = 8 it drops by 8
  // while the upper half below stays put; with d = -8 the upper half rises instead. The straight
  // joins between the halves form the rim's sides.
  for (int i = 0; i <= 48; ++i) {
    const float a = i * kStep;
    const Vec2 at{c.x + w * std::cos(a), c.y + std::max(d, 0.f) + h * std::sin(a)};
    i == 0 ? outline.MoveTo(at) : outline.LineTo(at);
  }
  for (int i = 0; i <= 48; ++i) {
    const float a = std::numbers::pi_v<float> + i * kStep;
    outline.LineTo({c.x + w * std::cos(a), c.y + std::min(d, 0.f) + h * std::sin(a)});
  }
  outline.Close();
  canvas.Fill(std::move(outline), ink);
  const Color ridge{ink.R * 0.55f, ink.G * 0.55f, ink.B * 0.55f, 0.8f};
  const float s = d > 0 ? 1.f : -1.f;
  // The ridges run from the face's edge across the depth d, on the side where the rim shows. The
  // two end points, i = 0 and 40, are left out because they lie on the outline's sides.
  for (int i = 1; i <= 39; ++i) {
    const float a = i * std::numbers::pi_v<float> / 40;
    const Vec2 from{c.x + w * std::cos(a), c.y + s * h * std::sin(a)};
    canvas.Stroke(ui::Path().MoveTo(from).LineTo(from + Vec2{0, d}), ridge, {.Width = 1.2f});
  }
}

}  // namespace quennath::presentation
