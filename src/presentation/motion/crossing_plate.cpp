/*
 * Covers a scene change with a versus plate by stepping through stages and writing the pose of the
 * moment into inline styles. The constructor builds the plate into its host, bare and hidden, and
 * Fill puts in the two duelists. Enter and Leave choose the stage and restart the clock, while
 * Advance runs the clock and turns Entering into Holding and Leaving into Gone. Whatever changes
 * the stage then calls Draw, which derives the pose from stage_ and elapsed_ alone.
 */
#include "presentation/motion/crossing_plate.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "core/errors.h"
#include "platform/math/interpolation.h"
#include "platform/ui/style_values.h"
#include "presentation/motion/rank_badges.h"
#include "presentation/services/pictures.h"
#include "presentation/services/safe_area.h"
#include "words/duel/narration.h"

namespace quennath::presentation {
namespace {

ui::Ref<> Required(ui::Element& root, std::string_view name) {
  ui::Ref<> found = root.Find(name);
  if (!found)
    throw InvalidOperationError(std::string(CrossingPlate::Document) + " names " +
                                std::string(name) + ", and it is missing");
  return found;
}

void ShowPicture(ui::Element& element, ui::Picture picture) {
  if (std::holds_alternative<std::monostate>(picture))
    element.Style().Clear(ui::style::BackgroundImage);
  else
    element.Style().Set(ui::style::BackgroundImage, std::move(picture));
}

}  // namespace

CrossingPlate::CrossingPlate(ui::Element* host, std::shared_ptr<const ui::LayoutDocument> document)
    : host_(host) {
  if (!host_) throw ArgumentError("host", "The crossing plate needs an element to stand in.");
  if (!document) throw ArgumentError("document", "The crossing plate needs its layout document.");
  root_ = document->Instantiate();
  root_->SetName(RootName);
  root_->AddClass(RootClass);
  root_->SetPicking(ui::Picking::Position);
  ground_ = Required(*root_, "crossing-ground");
  band_ = Required(*root_, "crossing-band");
  slash_ = Required(*root_, "crossing-slash");
  // The result is dropped: the call is here only so that a layout without this element fails at
  // once.
  Required(*root_, "crossing-duel");
  left_ = Required(*root_, "crossing-left");
  right_ = Required(*root_, "crossing-right");
  versus_ = std::dynamic_pointer_cast<ui::TextElement>(Required(*root_, "crossing-versus"));
  if (!versus_)
    throw InvalidOperationError(std::string(Document) +
                                " names crossing-versus, and it is missing");
  logo_ = Required(*root_, "crossing-logo");
  ShowPicture(*logo_, Pictures::Resource(LogoPicture));
  versus_->SetText(words::Narration::Say(words::Phrase::CrossingVersus));
  host_->Add(root_);
  Bare();
  Draw();
}

CrossingPlate::~CrossingPlate() {
  if (root_) root_->RemoveFromParent();
}

void CrossingPlate::Fill(const std::optional<std::string>& leftName,
                         const std::optional<wire::SeatBadge>& leftBadge,
                         const std::optional<std::string>& rightName,
                         const std::optional<wire::SeatBadge>& rightBadge) {
  Side(*left_, leftName, leftBadge, LeftFallback);
  Side(*right_, rightName, rightBadge, RightFallback);
  root_->RemoveClass(BareClass);
}

void CrossingPlate::Bare() { root_->AddClass(BareClass); }

void CrossingPlate::Side(ui::Element& side, const std::optional<std::string>& name,
                         const std::optional<wire::SeatBadge>& badge, const char* fallback) {
  // A name shows as it stands: it is a player's, and is never read as markup.
  if (const auto label = side.Find<ui::TextElement>("name")) label->SetText(name.value_or(""));
  // A missing badge, a missing tier and an empty one all count as no tier, which hides the pips.
  std::optional<std::string_view> tier;
  if (badge && badge->Tier() && !badge->Tier()->empty()) tier = *badge->Tier();
  if (const auto ring = side.Find("ring")) RankBadges::Ring(ring.get(), tier);
  if (const auto pips = side.Find("pips")) {
    RankBadges::Pips(pips.get(), tier, badge ? badge->Division() : 0);
    pips->SetShown(tier.has_value());
  }
  if (const auto avatar = side.Find("avatar")) {
    ui::Picture portrait;
    if (badge && badge->Avatar()) portrait = Pictures::Avatar(*badge->Avatar());
    if (std::holds_alternative<std::monostate>(portrait)) portrait = Pictures::Resource(fallback);
    ShowPicture(*avatar, std::move(portrait));
  }
}

void CrossingPlate::Enter() {
  // Cleared before the early return, so that a call during the entrance still cancels a waiting
  // exit.
  leaveWhenCovering_ = false;
  if (stage_ == Stage::Entering || stage_ == Stage::Holding) return;
  root_->BringToFront();
  SafeArea::Bleed(host_, ground_.get(), /*down=*/true);
  SafeArea::Bleed(host_, band_.get(), /*down=*/false);
  stage_ = ReduceMotion ? Stage::Holding : Stage::Entering;
  elapsed_ = 0;
  Draw();
}

void CrossingPlate::Leave() {
  // Reduced motion may be switched on during an entrance, and the exit then happens at once. Away,
  // Leaving and Gone ignore the call.
  if (stage_ == Stage::Holding || (stage_ == Stage::Entering && ReduceMotion)) {
    StartExit();
  } else if (stage_ == Stage::Entering) {
    leaveWhenCovering_ = true;
  }
}

void CrossingPlate::StartExit() {
  leaveWhenCovering_ = false;
  stage_ = ReduceMotion ? Stage::Gone : Stage::Leaving;
  elapsed_ = 0;
  Draw();
}

void CrossingPlate::Advance(float seconds) {
  // A waiting exit starts one call after the entrance ends, not in the same call, so Covering() is
  // true in between and can be seen by whoever polls it.
  if (stage_ == Stage::Holding && leaveWhenCovering_) StartExit();
  if (stage_ == Stage::Entering || stage_ == Stage::Leaving) {
    const bool entering = stage_ == Stage::Entering;
    // Zero when reduced motion is switched on midway, so the next call ends the movement.
    const float duration = ReduceMotion ? 0 : entering ? EntrySeconds : ExitSeconds;
    elapsed_ += std::max(seconds, 0.f);
    if (elapsed_ >= duration) {
      stage_ = entering ? Stage::Holding : Stage::Gone;
      elapsed_ = 0;
    }
  }
  Draw();
}

float CrossingPlate::Eased(float x) { return SmoothStep(x); }

void CrossingPlate::Draw() {
  const bool up = stage_ == Stage::Entering || stage_ == Stage::Holding || stage_ == Stage::Leaving;
  root_->Style().Set(ui::style::Display, up ? ui::Display::Flex : ui::Display::None);
  root_->SetPicking(up ? ui::Picking::Position : ui::Picking::Ignore);
  if (stage_ == Stage::Entering) {
    const float p = std::clamp(elapsed_ / EntrySeconds, 0.f, 1.f);
    // The three movements overlap. Of the 0.6 s, the plate is opaque from 0.27 s, the sides travel
    // from 0.06 to 0.48 s and the mark lands from 0.33 s to the end. At 0.3 s, p is 0.5, which
    // gives cover 1, out about 0.39 and landed 0.
    Pose(Eased(p / 0.45f), 1 - Eased((p - 0.1f) / 0.7f), Eased((p - 0.55f) / 0.45f));
  } else if (stage_ == Stage::Leaving) {
    const float p = std::clamp(elapsed_ / ExitSeconds, 0.f, 1.f);
    // The mark is gone by 0.175 s and the sides are out by 0.3 s, while the plate stays opaque
    // until 0.225 s and then fades until 0.5 s.
    Pose(1 - Eased((p - 0.45f) / 0.55f), Eased(p / 0.6f), 1 - Eased(p / 0.35f));
  } else {
    Rest();
  }
}

// With `out` at 1 each side stands 160% of its own width outward, and at 0 it is in place.
// `landed` brings the mark's scale from 1.9 down to 1, so 0.5 gives 1.45.
void CrossingPlate::Pose(float cover, float out, float landed) {
  landed = std::clamp(landed, 0.f, 1.f);
  root_->Style().Set(ui::style::Opacity, cover);
  const float travel = SideTravel * 100 * out;
  left_->Style().Set(ui::style::Translate, ui::LengthPair{ui::Length::Percent(-travel), 0});
  right_->Style().Set(ui::style::Translate, ui::LengthPair{ui::Length::Percent(travel), 0});
  versus_->Style().Set(ui::style::Scale, Vec2{VersusLanding - (VersusLanding - 1) * landed});
  versus_->Style().Set(ui::style::Opacity, landed);
  slash_->Style().Set(ui::style::Scale, Vec2{1, landed});
}

// Clearing the inline values gives the look back to the style sheet, for Holding as well as for
// the hidden stages.
void CrossingPlate::Rest() {
  root_->Style().Clear(ui::style::Opacity);
  left_->Style().Clear(ui::style::Translate);
  right_->Style().Clear(ui::style::Translate);
  versus_->Style().Clear(ui::style::Scale, ui::style::Opacity);
  slash_->Style().Clear(ui::style::Scale);
}

}  // namespace quennath::presentation
