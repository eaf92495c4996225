#include "menus/kit/binder_painters.h"

#include <algorithm>

#include "core/errors.h"
#include "platform/ui/canvas.h"

namespace quennath::menus {

// The painters' seam: each is placed and ignores the pointer; the painting follows.

namespace {
void Quiet(ui::Element& element) { element.SetPicking(ui::Picking::Ignore); }
void Covering(ui::Element& element) {
  Quiet(element);
  BinderArt::Cover(element);
}
}  // namespace

BinderArt::Shading::Shading() { Covering(*this); }
void BinderArt::Shading::Paint(ui::Canvas&) {}

BinderArt::Stitches::Stitches() { Covering(*this); }
void BinderArt::Stitches::Paint(ui::Canvas&) {}

BinderArt::Corners::Corners() { Covering(*this); }
void BinderArt::Corners::Paint(ui::Canvas&) {}

BinderArt::Emblem::Emblem() { Quiet(*this); }
void BinderArt::Emblem::Paint(ui::Canvas&) {}

BinderArt::Holes::Holes() { Covering(*this); }
void BinderArt::Holes::Paint(ui::Canvas&) {}

BinderArt::Gloss::Gloss(ui::Element* page) : page_(page) {
  if (!page) throw ArgumentError("page", "a gloss is laid out on a page");
  Covering(*this);
}
void BinderArt::Gloss::Paint(ui::Canvas&) {}

BinderArt::Plank::Plank() { Quiet(*this); }
void BinderArt::Plank::Paint(ui::Canvas&) {}

BinderArt::MoreBelow::MoreBelow() { Quiet(*this); }
void BinderArt::MoreBelow::Paint(ui::Canvas&) {}

BinderArt::Rings::Rings() { Quiet(*this); }
void BinderArt::Rings::Paint(ui::Canvas&) {}

BinderArt::RodView::RodView() {
  Covering(*this);
  for (ui::Ref<>& part : parts_) {
    part = ui::Make<ui::Element>();
    Quiet(*part);
    Add(part);
  }
}
void BinderArt::RodView::Lay(float, float, float, float, float, bool, bool) {}

BinderArt::Threads::Threads() {
  Covering(*this);
  for (ui::Ref<RodView>& rod : rods_) {
    rod = ui::Make<RodView>();
    Add(rod);
  }
}
void BinderArt::Threads::Through(float edge, float hole, float centre, float radius) {
  edge_ = edge;
  hole_ = hole;
  centre_ = centre;
  radius_ = radius;
  shown_ = true;
  Lay();
}
void BinderArt::Threads::Hide() {
  shown_ = false;
  Lay();
}
void BinderArt::Threads::Lay() {}

BinderArt::TurnShade::TurnShade() {
  Covering(*this);
  shade_ = ui::Make<ui::Element>();
  lit_ = ui::Make<ui::Element>();
  Add(shade_);
  Add(lit_);
}
void BinderArt::TurnShade::SetAmount(float amount) { amount_ = std::clamp(amount, 0.F, 1.F); }
void BinderArt::TurnShade::SetSpineLeft(bool spineLeft) { spineLeft_ = spineLeft; }
void BinderArt::TurnShade::SetEven(bool even) { even_ = even; }

BinderArt::CastShadow::CastShadow() { Quiet(*this); }
void BinderArt::CastShadow::SetAmount(float amount) { amount_ = std::clamp(amount, 0.F, 1.F); }
void BinderArt::CastShadow::SetFallsRight(bool fallsRight) { fallsRight_ = fallsRight; }
void BinderArt::CastShadow::Cast(float, float, bool right, float amount) {
  SetFallsRight(right);
  SetAmount(amount);
}

}  // namespace quennath::menus
