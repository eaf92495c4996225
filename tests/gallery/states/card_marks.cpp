/*
 * Sets two rows of seven cards on a lying board, the upper one showing highlights and the lower
 * one stats and statuses. A table of looks drives both rows: AddBoardCard turns a look into a
 * slot, a card view and any offers or questions, then repaints and poses the card. BuildMarks also
 * freezes an activation on the last lower card and places the camera. The state launches that
 * scene and lets one second pass before the picture.
 */
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gallery/gallery.h"
#include "gallery/stage/props.h"
#include "platform/scene/camera.h"
#include "platform/scene/light.h"
#include "platform/scene/scene.h"
#include "presentation/board/board_cards.h"
#include "presentation/board/card_activation.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_highlight.h"
#include "presentation/board/card_model.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/board/zone_layouts.h"
#include "session/offers.h"
#include "wire/actions.h"

namespace quennath::gallery {

const wire::CatalogueEntry& CardNamed(std::string_view name);

namespace {

using presentation::CardActivation;
using presentation::CardEntity;
using presentation::DuelPresenter;
using presentation::ZoneKind;
using scene::Object;
using wire::StatusName;

// The distance between card centres along x; seven cards span 21.6 from first to last, inside the
// plate's width of 27.
constexpr float kPitch = 3.6f;

/// Holds an activation at one moment of its timeline.
class HeldActivation final : public scene::Component {
 public:
  HeldActivation(CardActivation& activation, float at) : activation_(activation), at_(at) {}

 private:
  void OnLateUpdate() override {
    // Sets the same moment again at each late update, so the picture does not depend on how long
    // the driver has run. The handle gives null once there is no activation, and then nothing is
    // posed.
    if (CardActivation* shown = activation_.Get()) shown->Pose(at_);
  }

  scene::Handle<CardActivation> activation_;
  float at_;
};

// What one card of the picture should look like. Hp serves as both maximum and current health, so
// no card here is wounded by its view, and the defaults give a plain card with no offer, question
// or lift.
struct Look {
  std::string_view Name;
  int Atk = 0, Hp = 0;
  std::vector<wire::StatusInstance> Own = {};
  // Statuses that go into the effective view, whereas Own fills the view's own list. The frozen
  // Alpha Wolf uses both: Frozen is its own, Frostbite is held.
  std::vector<wire::StatusInstance> Held = {};
  std::optional<wire::DuelAction> Offered = {};
  bool Asked = false;
  bool Raised = false;
  bool UpsideDown = false;
};

// Orders count up from 0 within one card, across Own and Held together: Frozen takes 0 and the
// held Frostbite 1. Value stays 0 for statuses given without a number, such as Golden.
wire::StatusInstance Status(StatusName name, int order, int value = 0) {
  return {.Name = name, .Value = value, .Order = order};
}

// The id has to be that of the card carrying the offer. Ids follow the place in the row, so
// Attack(4) belongs to the fourth highlight; moving entries means renumbering this, Block and
// Play.
wire::DuelAction Attack(int id) {
  wire::DuelAction::Attack attack;
  attack.Attacker = {id};
  return attack;
}

wire::DuelAction Block(int id) {
  wire::DuelAction::Block block;
  block.Blocker = {id};
  return block;
}

wire::DuelAction Play(int id) {
  wire::DuelAction::PlayCard play;
  play.Card = {id};
  return play;
}

// Builds one card in its own slot under the board. The slot carries the place and the half turn,
// while the stance at the end poses the card itself, so the two do not overwrite each other.
CardEntity& AddBoardCard(Object& board, DuelPresenter& presenter, Vec3 at, int id,
                         const Look& look) {
  Object& slot = board.AddChild("slot " + std::to_string(id));
  slot.SetLocalPosition(at);
  // As the other seat's slots stand: turned a half turn on the board.
  if (look.UpsideDown) slot.SetLocalRotation(Rotation::About(kForward, 180));
  Object& made = slot.AddChild("card " + std::to_string(id));
  // The camera's late layers are the mask of these board cards, so the layer set here has to stay
  // the one that mask covers.
  made.SetLayer(presentation::BoardCards::Layer);
  CardEntity& card = CardEntity::Make(made, presenter);
  const wire::CatalogueEntry& printing = CardNamed(look.Name);
  wire::CardView view{.Id = {id}, .DefinitionId = printing.Id, .Owner = wire::PlayerId::One};
  view.Statuses = look.Own;
  view.Effective = wire::EffectiveView{.Name = printing.Name, .HeldStatuses = look.Held};
  view.Effective->Stats =
      wire::CardStatsView{.Atk = look.Atk, .MaxHp = look.Hp, .CurrentHp = look.Hp};
  card.Show(view, printing, std::nullopt);
  card.StandsIn(ZoneKind::Army);
  if (look.Offered) {
    // An offer holding just this one action, which is why its entry is taken at index 0.
    const auto offer = session::ActionOffer::Make(1, wire::PlayerId::One,
                                                  wire::List<wire::DuelAction>{*look.Offered});
    card.PlayEntries().push_back(
        std::make_shared<const presentation::PlayAffordance>(offer->At(0), "Go", ""));
  }
  if (look.Asked) {
    wire::OfferedQuestion question;
    // The only option names this very card, so the answer entry at index 0 points back at the card
    // it is put on.
    question.Options = {wire::OfferedOption::NamedCard{{id}}};
    const auto asked = session::QuestionOffer::Make(
        1, question, session::Submission(1, wire::PlayerId::One, 0, {}));
    card.AnswerEntries().push_back(
        std::make_shared<const presentation::AnswerAffordance>(asked->At(0), "Choose", ""));
  }
  // The entries above were added after Show, so the model is painted again once they are in place.
  card.Model()->Repaint();
  presentation::CardStance().LayOut(card, presenter.CardHeight(), look.Raised);
  return card;
}

void BuildMarks(scene::Scene& stage) {
  Object& board = AddLyingBoard(stage);
  DuelPresenter& presenter = board.Add<DuelPresenter>();
  AddPlate(board, {0, 0, 0.05f},
           {.Size = {27, 13},
            .Radius = 0.5f,
            .Middle = Color::FromHex(0x3A2416),
            .Edge = Color::FromHex(0x120B07),
            .RimWidth = 0.05f,
            .Queue = -3});

  // The highlights along the top row, the readouts along the bottom one.
  const std::vector<Look> highlights{
      {.Name = "Alpha Wolf", .Atk = 3, .Hp = 3},
      {.Name = "Flame Elemental", .Atk = 4, .Hp = 2, .Offered = Play(2)},
      {.Name = "Brave Squire", .Atk = 2, .Hp = 2, .Asked = true},
      {.Name = "Alpha Wolf", .Atk = 3, .Hp = 3, .Offered = Attack(4)},
      {.Name = "Brave Squire", .Atk = 2, .Hp = 2, .Offered = Block(5)},
      {.Name = "Flame Elemental", .Atk = 4, .Hp = 2, .Raised = true},
      {.Name = "Archmage Paragon", .Atk = 2, .Hp = 5},
  };
  // Seven entries again, to line up under the highlights. The last one is left without statuses
  // because the activation is added to it further down.
  const std::vector<Look> readouts{
      {.Name = "Alpha Wolf", .Atk = 5, .Hp = 1},
      {.Name = "Flame Elemental", .Atk = 4, .Hp = 2, .Own = {Status(StatusName::Ignite, 0, 2)}},
      {.Name = "Brave Squire",
       .Atk = 2,
       .Hp = 2,
       .Own = {Status(StatusName::Golden, 0), Status(StatusName::Poison, 1, 3)}},
      {.Name = "Alpha Wolf",
       .Atk = 3,
       .Hp = 3,
       .Own = {Status(StatusName::Frozen, 0)},
       .Held = {Status(StatusName::Frostbite, 1, 1)}},
      {.Name = "Archmage Paragon",
       .Atk = 12,
       .Hp = 40,
       .Own = {Status(StatusName::Ignite, 0, 1), Status(StatusName::Golden, 1),
               Status(StatusName::Poison, 2, 4), Status(StatusName::Frozen, 3)}},
      {.Name = "Brave Squire",
       .Atk = 2,
       .Hp = 2,
       .Own = {Status(StatusName::Poison, 0, 1)},
       .UpsideDown = true},
      {.Name = "Flame Elemental", .Atk = 4, .Hp = 2},
  };
  // Centres the row on place 3: place 0 lands at -10.8, place 3 at 0 and place 6 at 10.8. The cast
  // comes before the subtraction, since an unsigned place below 3 would wrap round to a huge
  // number.
  const auto across = [](std::size_t place) { return (static_cast<float>(place) - 3) * kPitch; };
  for (std::size_t k = 0; k < highlights.size(); ++k)
    AddBoardCard(board, presenter, {across(k), 2.5f, -0.1f}, static_cast<int>(k + 1),
                 highlights[k]);
  std::vector<CardEntity*> bottom;
  // Ids run from 11 to 17 here and from 1 to 7 above, so the rows share no card id and no object
  // name.
  for (std::size_t k = 0; k < readouts.size(); ++k)
    bottom.push_back(&AddBoardCard(board, presenter, {across(k), -2.6f, -0.1f},
                                   static_cast<int>(k + 11), readouts[k]));

  // The last card of the readouts mid-activation, its medallion up.
  auto kit = std::make_shared<CardActivation::Kit>(presenter);
  CardActivation& activation = bottom.back()->Owner().Add<CardActivation>();
  // The activation is given the presenter and kit before it is started, and the holder that fixes
  // its moment is added last.
  activation.Draws(presenter, *kit);
  activation.Activate(wire::Trigger::Entrance);
  bottom.back()->Owner().Add<HeldActivation>(activation, 0.42f);
  // The kit lives as long as the stage, as the duel effects keep theirs.
  struct KitKeeper final : scene::Component {
    explicit KitKeeper(std::shared_ptr<CardActivation::Kit> kept) : Kept(std::move(kept)) {}
    std::shared_ptr<CardActivation::Kit> Kept;
  };
  // Moving hands over the local share of the kit, so kit is null from here on; the activation had
  // to be given it earlier.
  board.Add<KitKeeper>(std::move(kit));

  const Vec3 eye{0, 21, -17};
  Object& camera = stage.Add("camera");
  // The aim drops 20.2 over a run of 17, about 50 degrees down, from some 26 units away, well
  // between the near plane at 1 and the far one at 80.
  camera.SetLocalPose({eye, Rotation::Looking(Vec3{0, 0.8f, 0} - eye)});
  camera.Add<scene::Camera>(scene::CameraSettings{.FieldOfView = 40,
                                                  .Near = 1,
                                                  .Far = 80,
                                                  .Background = Color::FromHex(0x0A0706),
                                                  .LateLayers = presentation::BoardCards::Mask,
                                                  .PostProcessing = true});
}

const State kCardMarks("card-marks", [](Driver& game) {
  LaunchScene(game, "Marks", BuildMarks);
  // Long enough for the glows to fade in and the marks to rise.
  game.Advance(Seconds(1.0));
});

}  // namespace
}  // namespace quennath::gallery
