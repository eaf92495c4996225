/*
 * Pointer events on the root come down to one decision in `At`: the lifted element is kept while
 * the pointer is on it or on its untranslated place, and otherwise a fresh pick is walked up
 * towards the root until the test accepts an element. The last position and pointer type are
 * remembered, so that the decision can be made again when the wheel moves content under a still
 * pointer.
 */
#include "presentation/services/hover_lift.h"

#include <utility>

#include "core/errors.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_input.h"
#include "platform/ui/scheduler.h"
#include "presentation/services/interface_sounds.h"

namespace quennath::presentation {

HoverLift& HoverLift::Attach(ui::Element* root, std::function<bool(const ui::Element&)> lifts) {
  if (!root) throw ArgumentError("root", "A hover lift needs the root of an interface tree.");
  if (!lifts) throw ArgumentError("lifts", "A hover lift needs a test of what it may lift.");
  // Only the test is swapped: registering again would run each handler twice for one event.
  if (auto* lift = root->Attachment<HoverLift>()) {
    lift->lifts_ = std::move(lifts);
    return *lift;
  }
  HoverLift& lift = root->Attach<HoverLift>(*root, std::move(lifts));
  lift.Register();
  return lift;
}

HoverLift::HoverLift(ui::Element& root, std::function<bool(const ui::Element&)> lifts)
    : root_(root), lifts_(std::move(lifts)) {}

void HoverLift::Register() {
  connections_ += root_.On<ui::PointerMoveEvent>(
      [this](ui::PointerMoveEvent& move) { At(move.Position, move.Type); }, ui::Phase::Trickle);
  connections_ += root_.On<ui::PointerOverEvent>(
      [this](ui::PointerOverEvent& over) { At(over.Position, over.Type); }, ui::Phase::Trickle);
  connections_ += root_.On<ui::PointerLeaveEvent>([this] { Drop(); });
  // The look waits for the next update, since a pick made now would still find the content where
  // it was before the wheel moved it.
  connections_ += root_.On<ui::WheelEvent>([this] { ui::NextUpdate(root_, [this] { Again(); }); },
                                           ui::Phase::Trickle);
  if (auto* sounds = root_.Attachment<InterfaceSounds>())
    sounds->Holding = [this] { return Lifted(); };
}

bool HoverLift::Holds(const ui::Element& tile, Vec2 position) {
  const Rect world = tile.WorldRect();
  if (world.Contains(position)) return true;
  const Rect& layout = tile.Layout();
  // The translation is in layout units and the world rectangle is as drawn, so the shift is scaled
  // by the ratio of the two. A tile laid out 200 high, drawn 220 high and translated by -10 has a
  // shift of -11, which puts its former place 11 below the drawn one. An empty layout takes a
  // ratio of 1, to avoid dividing by zero.
  const ui::LengthPair& translate = tile.Resolved().Translate;
  const Vec2 shift{translate.X.Of(layout.Width), translate.Y.Of(layout.Height)};
  const Vec2 ratio{layout.Width > 0 ? world.Width / layout.Width : 1.f,
                   layout.Height > 0 ? world.Height / layout.Height : 1.f};
  const Rect before{world.X - shift.x * ratio.x, world.Y - shift.y * ratio.y, world.Width,
                    world.Height};
  return before.Contains(position);
}

void HoverLift::At(Vec2 position, host::PointerType pointerType) {
  lastPointer_ = pointerType;
  lastPosition_ = position;
  if (InterfaceSounds::Hovers(pointerType)) {
    ui::Element* lifted = Lifted();
    if (lifted && lifted->Panel() && lifted->IsEnabled() && Holds(*lifted, position)) return;
    if (ui::Panel* panel = root_.Panel()) {
      const ui::Ref<> picked = panel->Input().Pick(position);
      ui::Element* lifting = LiftingAt(picked.get());
      if (lifting != lifted) {
        Drop();
        if (lifting) {
          lifted_ = lifting->weak_from_this();
          lifting->AddClass(LiftedClass);
        }
        return;
      }
      if (lifting) return;
    }
  }
  // Reached by a finger, by a root without a panel, and when nothing was lifted and nothing is to
  // be.
  Drop();
}

ui::Element* HoverLift::LiftingAt(ui::Element* picked) const {
  // Another tree's element, picked over this one, is never this lift's to take.
  if (!picked || !root_.Contains(*picked)) return nullptr;
  // A disabled or refused element is passed over and its parents are tried. The root itself is
  // never offered to the test.
  for (ui::Element* element = picked; element && element != &root_; element = element->Parent())
    if (element->IsEnabled() && lifts_(*element)) return element;
  return nullptr;
}

void HoverLift::Drop() {
  if (ui::Element* lifted = Lifted()) lifted->RemoveClass(LiftedClass);
  lifted_.reset();
}

void HoverLift::Again() {
  if (lastPointer_) At(lastPosition_, *lastPointer_);
}

}  // namespace quennath::presentation
