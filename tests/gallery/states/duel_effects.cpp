/*
 * Stages effects waiting on the stack above a seat's army, then adds one more from the hand.
 * BuildEffects shows the view made by Army, places the plate and camera by where the presenter put
 * the cards, and leaves a per-frame callback with EffectsHost. That callback shows a second view
 * with a fourth effect, along with the event that pushed it. The state only launches the scene and
 * lets time run past that moment.
 */
#include <memory>
#include <string_view>

#include "gallery/gallery.h"
#include "gallery/stage/effects_host.h"
#include "gallery/stage/props.h"
#include "platform/scene/camera.h"
#include "platform/scene/frame.h"
#include "platform/scene/light.h"
#include "platform/scene/scene.h"
#include "presentation/board/board_cards.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/duel_effects.h"
#include "presentation/board/duel_presenter.h"
#include "rules/cards/card_set.h"

namespace quennath::gallery {

// Declared outside the unnamed namespace on purpose: inside it, this would name a different
// function, local to this source.
const wire::CatalogueEntry& CardNamed(std::string_view name);

namespace {

using presentation::DuelPresenter;
using scene::Object;

// Takes the definition and name from the catalogue entry but gives each card the same 3 attack and
// 3 of 3 health, whatever is printed on it. The id is what stack entries and EntityFor use to find
// the card, so it must be unique within a view.
wire::CardView Shown(int id, std::string_view name) {
  const wire::CatalogueEntry& printing = CardNamed(name);
  wire::CardView view{.Id = {id}, .DefinitionId = printing.Id, .Owner = wire::PlayerId::One};
  view.Effective = wire::EffectiveView{.Name = printing.Name};
  view.Effective->Stats = wire::CardStatsView{.Atk = 3, .MaxHp = 3, .CurrentHp = 3};
  return view;
}

wire::Resolvable Waiting(int card, int effectId) {
  return wire::Resolvable::PendingEffect{{card}, effectId, {}};
}

/// A seat's army with three effects waiting on the stack, two of them one card's.
wire::PlayerView Army() {
  wire::PlayerView view;
  view.TurnNumber = 3;
  view.Phase = wire::TurnPhase::Action;
  view.ActivePlayer = wire::PlayerId::One;
  view.Result = wire::GameResult::Ongoing{};
  view.Viewer = wire::PlayerId::One;
  view.Own.Board.Army = {Shown(1, "Alpha Wolf"), Shown(2, "Brave Squire"),
                         Shown(3, "Archmage Paragon")};
  view.Own.Hand = {Shown(4, "Flame Elemental")};
  // Entries point at cards by id: card 1 waits with effects 0 and 1, card 3 with effect 0, and
  // card 2 with none.
  view.Stack = {Waiting(1, 0), Waiting(1, 1), Waiting(3, 0)};
  return view;
}

void BuildEffects(scene::Scene& stage) {
  Object& board = AddLyingBoard(stage);
  DuelPresenter& presenter = board.Add<DuelPresenter>();
  // Has to come before the positions are read below, since the entities looked up there come from
  // this view.
  presenter.Show(Army(), std::nullopt, rules::Catalogue());

  // The camera looks down on the army from the viewer's side.
  Vec3 middle{0};
  // Adds a third of each position to get the mean of the three army cards; the ids 1 to 3 and the
  // divisor must follow the army if it changes.
  for (int id = 1; id <= 3; ++id) middle += presenter.EntityFor({id})->Owner().Position() / 3.0f;
  // The mean is in world space and the plate belongs to the board, so it is converted first and
  // the 0.05 is then along the board's own z axis.
  AddPlate(board, board.ToLocal(middle) + Vec3{0, 0, 0.05f},
           {.Size = {24, 12},
            .Radius = 0.5f,
            .Middle = Color::FromHex(0x3A2416),
            .Edge = Color::FromHex(0x120B07),
            .RimWidth = 0.05f,
            .Queue = -3});
  // About 20.6 units from the middle (the root of 16² + 13²), well between the near plane at 1 and
  // the far plane at 80.
  const Vec3 eye = middle + Vec3{0, 16, -13};
  Object& camera = stage.Add("camera");
  camera.SetLocalPose({eye, Rotation::Looking(middle - eye)});
  scene::Camera& lens =
      camera.Add<scene::Camera>(scene::CameraSettings{.FieldOfView = 40,
                                                      .Near = 1,
                                                      .Far = 80,
                                                      .Background = Color::FromHex(0x0A0706),
                                                      .LateLayers = presentation::BoardCards::Mask,
                                                      .PostProcessing = true});
  // At its second frame a card in the hand uses its effect.
  board.Add<EffectsHost>(presenter, lens, [&presenter](int frame) {
    if (frame != 1) return;
    wire::PlayerView view = Army();
    // Keeps the three earlier entries in order and appends the hand card's, the same entry that
    // the StackPushed event below carries, so view and event agree.
    view.Stack = {Waiting(1, 0), Waiting(1, 1), Waiting(3, 0), Waiting(4, 0)};
    presenter.Show(view, std::nullopt, rules::Catalogue(),
                   wire::List<wire::EventView>{wire::EventView::Disclosed{
                       wire::DisclosedEvent::StackPushed{Waiting(4, 0), wire::Trigger::Hand}}});
  });
}

const State kDuelEffects("duel-effects", [](Driver& game) {
  LaunchScene(game, "Effects", BuildEffects);
  // The hand card stands raised on the stage, its medallion up, and the badges have faded in.
  game.Advance(Seconds(1.1));
});

}  // namespace
}  // namespace quennath::gallery
