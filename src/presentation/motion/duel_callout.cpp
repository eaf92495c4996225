/*
 * Runs two guide panels over the duel: a callout that points at a card, a zone group or an
 * element, and a sheet shown when the tutorial is complete. Say stores the words and the target,
 * and Follow, called repeatedly, places the callout again as its target moves and then has Point
 * set the mark on the edge facing it. Both the placing and the pointing take the target's
 * rectangle from CutOut, which measures it afresh at each call. Complete silences the callout
 * before it opens the sheet.
 */
#include "presentation/motion/duel_callout.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "core/errors.h"
#include "platform/ui/panel.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_zone.h"
#include "presentation/services/duel_preferences.h"
#include "presentation/services/sounds.h"
#include "words/duel/narration.h"

namespace quennath::presentation {
namespace {

using words::Narration;
using words::Phrase;

ui::Ref<ui::Button> Worded(std::string name, bool primary, Phrase words) {
  ui::Ref<ui::Button> button = GuideLook::FooterButton(std::move(name), primary);
  GuideLook::LabelOf(*button)->SetText(Narration::Say(words));
  return button;
}

// Called inside the constructor's initializer list, so a null root throws before the constructor's
// body uses it.
ui::Element* Checked(ui::Element* root) {
  if (!root) throw ArgumentError("root", "The tutorial callout needs the duel document's root.");
  return root;
}

std::string_view EdgeClass(PointerEdge edge) {
  switch (edge) {
    case PointerEdge::Right: return "guide__pointer--right";
    case PointerEdge::Left: return "guide__pointer--left";
    case PointerEdge::Bottom: return "guide__pointer--bottom";
    case PointerEdge::Top: return "guide__pointer--top";
  }
  return "";
}

/// `value` held between `low` and `high`, or their middle when they cross.
float Within(float value, float low, float high) {
  // std::clamp is undefined when `low` exceeds `high`, as happens when a callout is shorter than
  // two insets: a height of 20 with an inset of 16 gives 16 and 4, and the mark goes to 10.
  return low > high ? (low + high) / 2 : std::clamp(value, low, high);
}

}  // namespace

// The edge is the callout's own, the one that faces the cut. Left and right are tried before top
// and bottom, so a diagonal neighbour gets a side edge, and overlapping rectangles get no pointer.
// A callout spanning 100 to 300 across and 100 to 200 down, beside a cut at 320 to 400 and 180 to
// 220, with an inset of 20, has the cut's middle, 200, held to 180: the Right edge at (300, 180).
std::optional<CalloutPointer> PointerBeside(const Rect& callout, const Rect& cut, float inset) {
  // A half unit either way: the callout is placed a gap away, and lengths are written rounded.
  constexpr float kSlack = 0.5f;
  const Vec2 middle = cut.Center();
  const float y = Within(middle.y, callout.Y + inset, callout.Max().y - inset);
  const float x = Within(middle.x, callout.X + inset, callout.Max().x - inset);
  if (callout.Max().x <= cut.X + kSlack)
    return CalloutPointer{PointerEdge::Right, {callout.Max().x, y}};
  if (callout.X >= cut.Max().x - kSlack) return CalloutPointer{PointerEdge::Left, {callout.X, y}};
  if (callout.Max().y <= cut.Y + kSlack)
    return CalloutPointer{PointerEdge::Bottom, {x, callout.Max().y}};
  if (callout.Y >= cut.Max().y - kSlack) return CalloutPointer{PointerEdge::Top, {x, callout.Y}};
  return std::nullopt;
}

DuelCallout::DuelCallout(CalloutScreen screen, ui::Element* root)
    : screen_((Checked(root), std::move(screen))),
      look_(
          std::string(CalloutName), std::string(FieldName), std::string(FieldClass),
          [] { return DuelPreferences::ReduceMotion(); }, [this] { return showing_; },
          [this] { return CutOut(); }, Still),
      sheet_(
          std::string(SheetName), std::string(SheetVeilName), std::string(FieldClass),
          [] { return DuelPreferences::ReduceMotion(); }, [this] { return completing_; },
          [] { return std::optional<Rect>(); }, Still) {
  // The callout only points: the board beneath it stays in play.
  look_.Root()->SetPicking(ui::Picking::Ignore);
  look_.Field()->SetPicking(ui::Picking::Ignore);
  look_.Count()->SetShown(false);
  look_.Title()->SetShown(false);
  look_.Foot()->Add(GuideLook::Spacer());
  nextButton_ = Worded("next", true, Phrase::ButtonNext);
  nextButton_->AddClass(NextClass);
  look_.Foot()->Add(nextButton_);
  connections_ += nextButton_->Clicked().connect([this] { nextPressed_.emit(); });
  // After the callout, so that it stands over the callout's keyline where the two meet.
  pointer_ = ui::Make();
  pointer_->SetName(std::string(PointerName));
  pointer_->AddClass(PointerClass);
  pointer_->SetPicking(ui::Picking::Ignore);
  pointer_->SetShown(false);
  look_.Root()->Add(pointer_);
  look_.Root()->SetShown(false);

  sheet_.Count()->SetShown(false);
  sheet_.Body()->SetShown(false);
  sheet_.Title()->SetText(Narration::Say(Phrase::TutorialCompleteTitle));
  sheet_.Foot()->Add(GuideLook::Spacer());
  continueButton_ = Worded("continue", true, Phrase::ButtonContinue);
  sheet_.Foot()->Add(continueButton_);
  connections_ += continueButton_->Clicked().connect([this] { continuePressed_.emit(); });
  nextTutorialButton_ = Worded("next-tutorial", true, Phrase::ButtonNextTutorial);
  nextTutorialButton_->AddClass(NextClass);
  sheet_.Foot()->Add(nextTutorialButton_);
  connections_ += nextTutorialButton_->Clicked().connect([this] { nextTutorialPressed_.emit(); });
  sheet_.Root()->SetShown(false);

  const ui::Ref<> dialogs = root->Find(DialogsName);
  // Later siblings stand on top, so the callout goes in just before the dialogs, which cover it,
  // and the sheet goes last, above both. Without a dialogs element both go at the end of the root.
  if (ui::Element* holder = dialogs ? dialogs->Parent() : nullptr) {
    holder->Insert(*holder->IndexOf(*dialogs), look_.Root());
    holder->Add(sheet_.Root());
  } else {
    root->Add(look_.Root());
    root->Add(sheet_.Root());
  }
}

void DuelCallout::Say(std::optional<std::string_view> said,
                      std::optional<std::string_view> touchSaid, bool waits, CardEntity* card,
                      CardZoneGroup* group, ui::Element* element) {
  const std::string words(said.value_or(""));
  const std::optional<std::string> touchWords =
      touchSaid ? std::optional<std::string>(*touchSaid) : std::nullopt;
  const bool wasShowing = showing_;
  // A new target alone does not count as a change: the callout is then only placed again, without
  // restarting.
  const bool changed = !showing_ || words != text_ || touchWords != touch_ || waits != waits_;

  text_ = words;
  touch_ = touchWords;
  waits_ = waits;
  card_ = card;
  // One target is kept at most: a card outranks a group, and a group outranks an element. The
  // element is held weakly, so the callout does not keep it alive.
  group_ = card ? nullptr : group;
  element_ = card || group || !element ? std::weak_ptr<ui::Element>() : element->weak_from_this();

  if (!changed) {
    look_.Place();
    return;
  }
  showing_ = true;
  // standingAside_ outlasts Quiet, so words said during an inspection stay hidden until Follow
  // sees that it has ended.
  if (!standingAside_) look_.Root()->SetShown(true);
  nextButton_->SetShown(waits);
  look_.Foot()->SetShown(waits);
  Words();
  look_.Restart();
  if (!wasShowing) look_.Pulse();
}

void DuelCallout::Words() {
  const bool touch = touch_.has_value() && look_.Touch();
  look_.Body()->SetText(touch ? *touch_ : text_);
  // Remembered so that Follow can tell when the kind of input has changed and the other wording is
  // due.
  saidTouch_ = touch;
}

// Hiding the root hides the pointer too, as its child. With showing_ false, CutOut yields nothing
// and the next Say counts as a first appearance.
void DuelCallout::Quiet() {
  if (!showing_) return;
  showing_ = false;
  look_.Stop();
  card_ = nullptr;
  group_ = nullptr;
  element_.reset();
  text_.clear();
  touch_.reset();
  look_.Root()->SetShown(false);
}

void DuelCallout::Complete(bool followed) {
  Quiet();
  following_ = followed;
  nextTutorialButton_->SetShown(followed);
  // Both sheet buttons were made primary, so Continue is dressed again by whether the
  // next-tutorial button stands beside it.
  GuideLook::Dress(continueButton_.get(), !followed);
  completing_ = true;
  sheet_.Root()->SetShown(true);
  sheet_.Restart();
  // The flag lets the sound play for the first completion only.
  if (!std::exchange(opened_, true)) Sounds::Play(SoundCue::DialogOpen);
}

void DuelCallout::Follow() {
  if (showing_) {
    const bool aside = screen_.Inspecting && screen_.Inspecting();
    if (aside != standingAside_) {
      standingAside_ = aside;
      look_.Root()->SetShown(!aside);
      if (aside) {
        // standingAside_ is already set here, so this call hides the pointer.
        Point();
        if (completing_) sheet_.Place();
        return;
      }
      look_.Restart();
    }
    if (!standingAside_) {
      if ((touch_.has_value() && look_.Touch()) != saidTouch_) {
        Words();
        look_.Restart();
      }
      look_.Place();
    }
  }
  // Runs after the callout is placed, because the pointer is measured from the callout's
  // rectangle.
  Point();
  if (completing_) sheet_.Place();
}

void DuelCallout::Point() {
  const std::optional<Rect> cut = CutOut();
  const ui::Element& root = *look_.Root();
  std::optional<CalloutPointer> pointer;
  if (showing_ && !standingAside_ && look_.Placed() && cut)
    pointer = PointerBeside(look_.Callout()->WorldRect(), *cut, PointerInset);
  const std::optional<PointerEdge> edge =
      pointer ? std::optional(pointer->Edge) : std::optional<PointerEdge>();
  // The class is swapped only when the edge changes; the position below is written at each call.
  if (edge != pointed_) {
    if (pointed_) pointer_->RemoveClass(EdgeClass(*pointed_));
    if (edge) pointer_->AddClass(EdgeClass(*edge));
    pointed_ = edge;
  }
  pointer_->SetShown(pointer.has_value());
  if (!pointer) return;
  // The style sheet centres the mark on the point it is given.
  const Vec2 at = pointer->At - root.WorldRect().Min();
  // Offsets are relative to the root: with its corner at (10, 20), a mark at (300, 180) is written
  // as 290 and 160.
  pointer_->Style().Set(ui::style::Left, ui::Length(at.x));
  pointer_->Style().Set(ui::style::Top, ui::Length(at.y));
}

Rect DuelCallout::InOwnPanel(const ui::Element& element) const {
  const Rect rect = element.WorldRect();
  const ui::Panel* from = element.Panel();
  const ui::Panel* to = look_.Root()->Panel();
  if (!from || !to || from == to) return rect;
  // An element of another panel, such as the turn strip's, is carried over through the screen.
  const Vec2 a = to->FromScreen(from->ToScreen(rect.Min()));
  const Vec2 b = to->FromScreen(from->ToScreen(rect.Max()));
  // The corners are sorted again in case the conversion swaps them on an axis.
  return Rect::Between(glm::min(a, b), glm::max(a, b));
}

// A target that has been destroyed, an element that is detached or not displayed, and a projection
// the screen does not supply all give no rectangle, and so no pointer.
std::optional<Rect> DuelCallout::CutOut() const {
  if (!showing_) return std::nullopt;
  std::optional<Rect> target;
  if (CardEntity* card = card_.Get()) {
    if (screen_.ProjectedCard) target = screen_.ProjectedCard(*card);
  } else if (CardZoneGroup* group = group_.Get()) {
    if (screen_.ProjectedGroup) target = screen_.ProjectedGroup(*group);
  } else if (const ui::Ref<> element = element_.lock()) {
    if (element->Panel() && element->IsDisplayed()) target = InOwnPanel(*element);
  }
  if (!target) return std::nullopt;
  return GuideLook::Around(std::array{*target});
}

}  // namespace quennath::presentation
