/*
 * Fills the two seat plates, the turn strip and the zone markers from the board. The constructor
 * binds the basic plate labels and, if given, the strip; BindPlates and TouchStrip add further
 * elements, which are tested for null before use because those calls may not have happened. Plates
 * and Strip write the board's present state, and BlankPlates and BlankStrip take it away again.
 * Roll, Pulse and Ropes are driven by the time passed in: they carry on the hit point counts, the
 * target rings and the clocks between those writes.
 */
#include "presentation/screen/heads_up.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "platform/ui/button.h"
#include "platform/ui/text_element.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/motion/chair_names.h"
#include "presentation/motion/phase_transition.h"
#include "presentation/motion/rank_badges.h"
#include "presentation/motion/rope_ring.h"
#include "presentation/screen/screen_elements.h"
#include "presentation/services/duel_preferences.h"
#include "presentation/services/pictures.h"
#include "presentation/services/sounds.h"
#include "presentation/table/duel_labels.h"
#include "words/duel/narration.h"

namespace quennath::presentation {
namespace {

using words::Narration;
using words::Phrase;

/// Sets the picture as the element's background, or gives the background back to the sheet.
void Pictured(ui::Element& element, ui::Picture picture) {
  if (std::holds_alternative<std::monostate>(picture))
    element.Style().Clear(ui::style::BackgroundImage);
  else
    element.Style().Set(ui::style::BackgroundImage, std::move(picture));
}

// The seconds label is looked up under the ring, not under root, so both ropes can use the same
// element name. The lookup must come before the ring is moved into the RopeRing.
std::unique_ptr<RopeRing> Roped(ui::Element& root, std::string_view name) {
  ui::Ref<> ring = ScreenElements::Found(root, name);
  ui::Ref<ui::TextElement> seconds = ScreenElements::Found<ui::Label>(*ring, "seconds");
  return std::make_unique<RopeRing>(std::move(ring), std::move(seconds));
}

}  // namespace

HeadsUp::HeadsUp(ui::Element& root, DuelPresenter* board, const ChairNames* chairs,
                 ui::Element* turnStrip, std::span<DuelZoneLabel* const> zones, HeadsUpNeeds& needs)
    : board_(board), chairs_(chairs), needs_(needs) {
  farHitPoints_ = ScreenElements::Found<ui::Label>(root, FarHitPointsName);
  farFace_ = ScreenElements::Found(root, FarFaceName);
  farName_ = ScreenElements::Found<ui::Label>(root, FarNameName);
  nearName_ = ScreenElements::Found<ui::Label>(root, NearNameName);
  nearFace_ = ScreenElements::Found(root, NearFaceName);
  nearHitPoints_ = ScreenElements::Found<ui::Label>(root, NearHitPointsName);
  // Names come from players: they show as written, never as markup.
  farName_->SetMarkup(false);
  nearName_->SetMarkup(false);

  // Without a strip, phase_, turn_, result_ and phaseTransition_ stay null; Strip, BlankStrip and
  // Decided test for that and still do the rest of their work.
  if (turnStrip) {
    turnStrip_ = turnStrip->shared_from_this();
    phase_ = ScreenElements::Found<ui::Label>(*turnStrip, "phase");
    turn_ = ScreenElements::Found<ui::Label>(*turnStrip, "turn");
    result_ = ScreenElements::Found(*turnStrip, "result");
    endPhase_ = ScreenElements::Found<ui::Button>(*turnStrip, "end-phase");
    // The transition works on the element that directly holds the phase label, or on the whole
    // strip when the label has no parent.
    ui::Ref<> strip = phase_->Parent() ? phase_->Parent()->shared_from_this() : turnStrip_;
    phaseTransition_ = std::make_unique<PhaseTransition>(std::move(strip), phase_, turn_);
    endPhaseLabel_ = ScreenElements::Found<ui::Label>(*endPhase_, "end-phase-label");
  }

  // A label for which From gives no marker is left out, so markers_ can be shorter than zones.
  for (DuelZoneLabel* label : zones)
    if (std::optional<ZoneMarker> marker = ZoneMarker::From(label, counting_))
      markers_.push_back(std::move(*marker));
}

HeadsUp::~HeadsUp() = default;

void HeadsUp::BindPlates(ui::Element& root) {
  nearCorner_ = ScreenElements::Found(root, "near-corner");
  farCorner_ = ScreenElements::Found(root, "far-corner");
  farBlock_ = ScreenElements::Found(root, "far-block");
  nearBlock_ = ScreenElements::Found(root, "near-block");
  farAvatar_ = ScreenElements::Found(root, "far-avatar");
  nearAvatar_ = ScreenElements::Found(root, "near-avatar");
  farPips_ = ScreenElements::Found(root, "far-pips");
  nearPips_ = ScreenElements::Found(root, "near-pips");
  farRope_ = Roped(root, "far-rope");
  nearRope_ = Roped(root, "near-rope");
  farStatuses_ = ScreenElements::Found(root, "far-statuses");
  farTarget_ = ScreenElements::Found(root, "far-target");
  nearTarget_ = ScreenElements::Found(root, "near-target");
  nearStatuses_ = ScreenElements::Found(root, "near-statuses");
}

void HeadsUp::TouchStrip(ui::Ref<> plate, ui::Ref<ui::Label> phase, ui::Ref<ui::Label> turn) {
  // The members take copies before the same references are moved into the transition. Both are set
  // together, which lets BlankStrip test touchPhase_ alone before it writes to touchTurn_.
  touchPhase_ = phase;
  touchTurn_ = turn;
  touchTransition_ = std::make_unique<PhaseTransition>(
      std::move(plate), std::move(phase), std::move(turn), PhaseTransition::TouchMaxNameWidth);
}

std::string HeadsUp::Seat(wire::PlayerId seat) {
  return Narration::Say(seat == wire::PlayerId::One ? Phrase::SeatOne : Phrase::SeatTwo);
}

std::string HeadsUp::Named(wire::PlayerId seat) const {
  // A missing name and an empty one are treated alike: both fall back to the seat's own word in
  // capitals, so a plate or a result line is not left without a name.
  if (chairs_)
    if (std::optional<std::string> name = chairs_->Name(seat); name && !name->empty()) return *name;
  return ScreenElements::Upper(Seat(seat));
}

std::string HeadsUp::Number(int n) { return std::to_string(n); }

std::string HeadsUp::TurnWords(int turn) {
  return Narration::Say(Phrase::StripTurn, "n", Number(turn));
}

std::vector<std::string> HeadsUp::PhaseNames() {
  std::vector<std::string> names;
  for (const auto phase :
       {wire::TurnPhase::Setup, wire::TurnPhase::Action, wire::TurnPhase::Cleanup})
    names.push_back(ScreenElements::Upper(Narration::Word(phase)));
  return names;
}

void HeadsUp::Faced(ui::Element& face, wire::PlayerId seat) const {
  ui::Picture picture;
  if (board_) {
    const std::optional<wire::SeatBadge>& badge = board_->BadgeOf(seat);
    if (badge && badge->Avatar() && !badge->Avatar()->empty())
      picture = Pictures::Avatar(*badge->Avatar());
  }
  // Reached without a board, badge or avatar, and also when Pictures::Avatar gives no picture for
  // the one named. The stock picture follows the seat's number, not whether the seat is near or
  // far.
  if (std::holds_alternative<std::monostate>(picture))
    picture = Pictures::Resource(seat == wire::PlayerId::One ? "Menus/avatars/p1-avatar"
                                                             : "Menus/avatars/p2-avatar");
  Pictured(face, std::move(picture));
}

void HeadsUp::Unbadged(ui::Element& ring, ui::Element& pips) {
  RankBadges::Ring(&ring, std::nullopt);
  RankBadges::Pips(&pips, std::nullopt, 0);
  pips.SetShown(false);
}

void HeadsUp::Badged(ui::Element& ring, ui::Element& pips, wire::PlayerId seat) const {
  // BadgeOf gives a reference to an optional, so the pointer adds one more level: null without a
  // board, then an empty badge, then a missing or empty tier. Each of these ends in Unbadged,
  // which also clears what an earlier badge left on the ring and pips.
  const std::optional<wire::SeatBadge>* badge = board_ ? &board_->BadgeOf(seat) : nullptr;
  if (!badge || !*badge || !(*badge)->Tier() || (*badge)->Tier()->empty()) {
    Unbadged(ring, pips);
    return;
  }
  RankBadges::Ring(&ring, *(*badge)->Tier());
  RankBadges::Pips(&pips, *(*badge)->Tier(), (*badge)->Division());
  pips.SetShown(true);
}

// Both classes are written each time, so a label that stops rolling or turns the other way loses
// the old one. Counted and Roll both draw through here, which keeps text and classes in step.
void HeadsUp::Drawn(ui::TextElement& label, const RollingNumber& number) {
  label.SetText(Number(number.Shown));
  label.SetClass(FallingClass, number.Roll == NumberRoll::Falling);
  label.SetClass(RisingClass, number.Roll == NumberRoll::Rising);
}

void HeadsUp::Counted(ui::Label& label, RollingNumber& number, int value, bool rolling, double at) {
  // A rolling change is only started here, at time `at`; Roll advances it afterwards. Both times
  // must therefore be on the same clock. Without rolling, the number goes straight to its value.
  if (rolling)
    number.Set(value, at);
  else
    number.Snap(value);
  Drawn(label, number);
}

void HeadsUp::Statused(ui::Element& row, const wire::List<wire::StatusInstance>& statuses,
                       const wire::List<wire::StatusInstance>& held) {
  // The row is rebuilt from nothing, or stickers would pile up with each call. Held statuses come
  // after the others and are marked by the true flag; a row that ends up without children is
  // hidden.
  row.Clear();
  needs_.Stickered(row, statuses, false);
  needs_.Stickered(row, held, true);
  row.SetShown(!row.Children().empty());
}

void HeadsUp::Plates(bool rolling, double countedAt) {
  // Needs a board that is not null. Near and far follow the viewer, not the seat number: when seat
  // Two is viewing, its name, face and hit points go on the near plate.
  const wire::PlayerId viewer = board_->Viewer();
  const wire::PlayerId opponent = board_->Opponent();
  Counted(*farHitPoints_, farCount_, board_->OpponentHp(), rolling, countedAt);
  farName_->SetText(Named(opponent));
  Faced(*farFace_, opponent);
  if (farAvatar_ && farPips_) Badged(*farAvatar_, *farPips_, opponent);
  nearName_->SetText(Named(viewer));
  Faced(*nearFace_, viewer);
  if (nearAvatar_ && nearPips_) Badged(*nearAvatar_, *nearPips_, viewer);
  Counted(*nearHitPoints_, nearCount_, board_->OwnHp(), rolling, countedAt);
  if (farStatuses_)
    Statused(*farStatuses_, board_->OpponentStatuses(), board_->OpponentHeldStatuses());
  if (nearStatuses_) Statused(*nearStatuses_, board_->OwnStatuses(), board_->OwnHeldStatuses());
}

void HeadsUp::Strip() {
  // Like Plates, this needs a board. The wide strip and the touch strip get the same phase and
  // turn words, each through its own transition, and each is fitted to the phase names before it
  // shows one.
  Targeted();
  const std::string phase = ScreenElements::Upper(Narration::Word(board_->Phase()));
  const std::string turn = TurnWords(board_->TurnNumber());
  if (phaseTransition_) {
    phaseTransition_->Fit(PhaseNames());
    phaseTransition_->Show(phase, turn);
  }
  if (touchTransition_) {
    touchTransition_->Fit(PhaseNames());
    touchTransition_->Show(phase, turn);
  }
  Decided(board_->Result());
  Counts();
}

void HeadsUp::BlankPlates() {
  // The counts are forgotten along with the text: a roll still under way would otherwise have Roll
  // write digits back into the emptied labels.
  farCount_.Forget();
  nearCount_.Forget();
  for (ui::Label* label : {farHitPoints_.get(), nearHitPoints_.get()}) {
    label->SetText({});
    label->RemoveClass(FallingClass);
    label->RemoveClass(RisingClass);
  }
  farName_->SetText({});
  nearName_->SetText({});
  farFace_->Style().Clear(ui::style::BackgroundImage);
  nearFace_->Style().Clear(ui::style::BackgroundImage);
  if (farAvatar_ && farPips_) Unbadged(*farAvatar_, *farPips_);
  if (nearAvatar_ && nearPips_) Unbadged(*nearAvatar_, *nearPips_);
  if (farRope_) farRope_->Show(std::nullopt);
  if (nearRope_) nearRope_->Show(std::nullopt);
  for (ui::Element* row : {farStatuses_.get(), nearStatuses_.get()})
    if (row) {
      row->Clear();
      row->SetShown(false);
    }
  for (ui::Element* ring : {farTarget_.get(), nearTarget_.get()})
    if (ring) ring->SetShown(false);
}

void HeadsUp::BlankStrip() {
  // phase_ and turn_ are bound together in the constructor, so testing one is enough for both.
  if (phase_) {
    phase_->SetText({});
    turn_->SetText({});
  }
  if (touchPhase_) {
    touchPhase_->SetText({});
    touchTurn_->SetText({});
  }
  for (const ZoneMarker& marker : markers_) marker.Number().SetText({});
  Decided(std::nullopt);
}

void HeadsUp::Targeted() {
  // Without a view the rings stay as they are; hiding them is left to BlankPlates.
  if (!board_ || !board_->HasView()) return;
  const auto aimed = [&](wire::PlayerId seat) {
    // A seat is ringed for either of two reasons: its side of the board has answers, or the
    // overlay says that something is aimed at it.
    return !board_->Side(seat).Answers().empty() || needs_.AimedAtSeat(seat);
  };
  if (farTarget_) farTarget_->SetShown(aimed(board_->Opponent()));
  if (nearTarget_) nearTarget_->SetShown(aimed(board_->Viewer()));
}

void HeadsUp::Decided(const std::optional<wire::GameResult>& result) {
  std::optional<std::string> line;
  std::optional<std::string> name;
  if (result) {
    if (const auto* won = result->As<wire::GameResult::Won>()) {
      name = Named(won->Player);
      line = Narration::Say(Phrase::ResultWins, "name", *name);
    } else if (result->Is<wire::GameResult::Draw>()) {
      line = Narration::Say(Phrase::ResultDraw);
    }
  }
  // phase_ and result_ are null when there is no strip, and then there is nowhere to write. No
  // result, or one that is neither Won nor Draw, leaves line empty, so the element is emptied and
  // hidden.
  if (!phase_ || !result_) return;
  needs_.Spell(*result_, line.value_or(std::string()), name, "duel-result__part");
  result_->SetShown(line.has_value());
}

void HeadsUp::Counts() {
  for (const ZoneMarker& marker : markers_) marker.Recount();
}

void HeadsUp::Demonstrated(bool demo, ui::Element* touchTurnBlock) {
  for (ui::Element* element :
       {nearCorner_.get(), farCorner_.get(), touchTurnBlock, turnStrip_.get()}) {
    if (!element) continue;
    // Leaving the demo clears the inline display rather than forcing the element to show, so the
    // style sheet decides again and an element that it hides stays hidden.
    if (demo)
      element->SetShown(false);
    else
      element->Style().Clear(ui::style::Display);
  }
}

void HeadsUp::Counting(bool counting) {
  counting_ = counting;
  for (const ZoneMarker& marker : markers_) marker.Held(counting);
  // The ropes exist only after BindPlates, so a call made before it reaches the markers alone.
  if (nearRope_) nearRope_->Count(counting);
  if (farRope_) farRope_->Count(counting);
}

bool HeadsUp::NearRopeShown() const {
  return nearRope_ && nearRope_->Ring()->Style().Get(ui::style::Display) != ui::Display::None;
}

double HeadsUp::RopeAt(wire::PlayerId seat, double now) const {
  const std::optional<double> away = needs_.AwaySince(seat);
  // While a seat is away its clock is read at the moment it left. If it left at 40 and now is 55,
  // the answer stays 40, so the time shown for it stands still; without an away time, now is used.
  return away ? std::min(now, *away) : now;
}

void HeadsUp::RopeTicks(std::optional<double> left) {
  // Rounded up, so a second counts as shown until it has fully run out: 9.2 gives 10 and 0.3 gives
  // 1. No clock and a spent clock both give 0, which is outside the ticking range.
  const int shown = left && *left > 0 ? static_cast<int>(std::ceil(*left)) : 0;
  // Only the last ten seconds of one's own clock tick, once for each second that runs out.
  if (shown >= 1 && shown <= 10 && shown < ropeHeard_) Sounds::Play(SoundCue::RopeTick);
  // Kept on silent calls too, as the next call compares with it. Going from 10.4 to 9.9 takes
  // shown from 11 to 10 and ticks; 9.5 is still 10 and stays silent. After a 0, a clock that
  // starts at 8 first ticks at 7, since 8 is not below 0.
  ropeHeard_ = shown;
}

void HeadsUp::Roll(double now) {
  // The label is written only when Advance reports true, so a number at rest costs no text change
  // in a frame.
  if (farCount_.Advance(now)) Drawn(*farHitPoints_, farCount_);
  if (nearCount_.Advance(now)) Drawn(*nearHitPoints_, nearCount_);
}

void HeadsUp::Pulse(double now) {
  // A cosine with a period of 1.5 seconds, scaled to run from 0.72 to 1: now = 0 gives 1, 0.375
  // gives 0.86 and 0.75 gives the low point, 0.72. The ring dims but does not vanish.
  const double pulse = 0.72 + 0.28 * (0.5 + 0.5 * std::cos(2 * std::numbers::pi * now / 1.5));
  // A hidden ring is left alone: writing to it would have the panel composed again each frame.
  for (ui::Element* ring : {farTarget_.get(), nearTarget_.get()})
    if (ring && ring->IsShown()) ring->Style().Set(ui::style::Opacity, static_cast<float>(pulse));
}

void HeadsUp::Ropes(double now) {
  if (!nearRope_ || !farRope_) return;
  // No rope is shown without a view or a clock, in a replay or in the tutorial. Both ropes are
  // cleared here, so one left over from an earlier frame does not linger.
  if (!board_ || !board_->HasView() || !board_->Clock() || board_->Replaying() ||
      needs_.Tutorial()) {
    nearRope_->Show(std::nullopt);
    farRope_->Show(std::nullopt);
    return;
  }
  const wire::PlayerId viewer = board_->Viewer();
  const std::optional<double> left = board_->SecondsLeft(viewer, RopeAt(viewer, now));
  nearRope_->Show(left);
  // Ticks follow the viewer's clock alone; the opponent's rope below runs without sound.
  RopeTicks(left);
  // Read on each call, so a change of the preference takes effect at the next one; turning it off
  // clears the far rope.
  if (DuelPreferences::ShowOpponentRope()) {
    const wire::PlayerId opponent = board_->Opponent();
    farRope_->Show(board_->SecondsLeft(opponent, RopeAt(opponent, now)));
  } else {
    farRope_->Show(std::nullopt);
  }
}

void HeadsUp::Pointing(Vec2 point) {
  // The avatar's rectangle is the area that counts as pointing at a rope. On the near side the
  // rope must also be showing, so resting on the avatar while no clock runs leaves nearPointed_
  // false.
  const bool nearOver = NearRopeShown() && nearAvatar_ && nearAvatar_->WorldRect().Contains(point);
  if (nearRope_) nearRope_->Hover(nearOver);
  if (farRope_) farRope_->Hover(farAvatar_ && farAvatar_->WorldRect().Contains(point));
  nearPointed_ = nearOver;
}

}  // namespace quennath::presentation
