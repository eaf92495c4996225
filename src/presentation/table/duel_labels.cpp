#include "presentation/table/duel_labels.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/ui/panel_host.h"
#include "platform/ui/panel_renderer.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"

namespace quennath::presentation {
namespace {

ui::Element* DocumentOf(const scene::Object& object) {
  auto* host = object.Get<ui::PanelHost>();
  return host ? &host->Root() : nullptr;
}

bool IsADeck(ZoneKind kind) { return kind == ZoneKind::MainDeck || kind == ZoneKind::NexusDeck; }

}  // namespace

ui::Element* DuelTurnLabel::Root() const { return DocumentOf(Owner()); }

ui::Element* DuelZoneLabel::Root() const { return DocumentOf(Owner()); }

float DuelZoneLabel::RidingDepth(int cards, float thickness) {
  // The pile's cards stand one thickness apart towards −z from the zone's origin, each centred on
  // its place, so the top card's upper face is half a thickness beyond the last place.
  return thickness * static_cast<float>(1 - std::max(cards, 1)) - 0.5F * thickness - Clearance;
}

void DuelZoneLabel::Ride() {
  CardZoneGroup* group = zone_.Get();
  if (!group || !IsADeck(group->Kind()) || group->Members().empty()) return;
  CardZone* pile = group->Members().front().Get();
  scene::Object* parent = Owner().Parent();
  const auto* board = group->GroupObject().FindAbove<DuelPresenter>();
  if (!pile || !parent || !board) return;

  const int cards = static_cast<int>(pile->Cards().size());
  const Vec3 top = pile->Owner().ToWorld({0, 0, RidingDepth(cards, board->CardThickness())});
  const float depth = parent->ToLocal(top).z;
  Vec3 at = Owner().LocalPosition();
  if (std::abs(at.z - depth) <= Tolerance) return;
  at.z = depth;
  Owner().SetLocalPosition(at);
}

void DuelZoneLabel::Uncover() {
  auto* plate = Owner().Get<scene::MeshRenderer>();
  auto* host = Owner().Get<ui::PanelHost>();
  if (!plate || !host || !host->Panel().Settings().Target) return;
  // What the panel drew in the last frame is what the plate shows in this one.
  plate->Suppressed = host->Panel().Renderer().ShowsNothing();
}

}  // namespace quennath::presentation
