#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/clock.h"
#include "gallery/gallery.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel_host.h"
#include "presentation/motion/duel_callout.h"
#include "presentation/motion/quest_tracker.h"
#include "presentation/services/touch_layout.h"
#include "wire/catalogue.h"
#include "wire/views.h"

namespace quennath::gallery {
namespace {

using presentation::DuelCallout;
using presentation::QuestTracker;
using wire::PlayerId;

constexpr std::string_view kLayout = "screens/QuestPlates.xml";

/// The two quests of the stand, as the catalogue holds them; their lines are lines the card set
/// prints, so that each language says them.
const std::map<std::string, wire::CatalogueEntry, std::less<>>& Quests() {
  static const std::map<std::string, wire::CatalogueEntry, std::less<>> quests{
      {"trail",
       {.Id = {"trail"},
        .Name = "Hunter's Trail",
        .RulesText = "Quest:\nPlay 3 creatures.\nAttack 4 times.\nReward: Gain 3 Reserve."}},
      {"trials",
       {.Id = {"trials"},
        .Name = "Three Trials",
        .RulesText = "<ACTIVE> Quest:\nDraw 2 cards.\nAttack 4 times.\nPlay 3 creatures.\n"
                     "Reward: Gain 3 Reserve."}},
  };
  return quests;
}

wire::QuestView View(std::string card, std::vector<int> progress) {
  return {.DefinitionId = {std::move(card)}, .Progress = std::move(progress)};
}

/// Stands the quest plates and the tutorial callout over the stand's panel, and gives them the
/// interface clock and their placing each frame, as the duel screen does.
class QuestStand final : public scene::Component {
 public:
  explicit QuestStand(ui::Element& root)
      : root_(root),
        tracker_(
            &root, static_cast<int>(*root.IndexOf(*root.Require("declare-icons", kLayout))) + 1,
            root.Require("far-corner", kLayout).get(), root.Require("near-corner", kLayout).get(),
            root.Require("far-avatar", kLayout).get(), root.Require("near-avatar", kLayout).get()),
        callout_({}, &root) {}

  static QuestStand* Shown;

  /// One board: each seat's quest and the near seat's reserve.
  void Read(std::optional<wire::QuestView> near, std::optional<wire::QuestView> far, int reserve) {
    tracker_.Read(
        near, far, PlayerId::One, PlayerId::Two, 5, reserve, 0,
        [](const wire::CardDefinitionId& id) {
          const auto found = Quests().find(id.Value);
          return found == Quests().end() ? nullptr : &found->second;
        },
        [](PlayerId seat) {
          return std::optional<std::string>(seat == PlayerId::One ? "Ashwalker" : "Mirelle");
        },
        false);
  }

  DuelCallout& Callout() { return callout_; }
  ui::Element& Root() { return root_; }

 private:
  void OnEnable() override { Shown = this; }
  void OnDisable() override { Shown = nullptr; }

  void OnLateUpdate() override {
    ui::Element* reserve = root_.Require("reserve", kLayout).get();
    tracker_.Place(
        root_.Require("turn-block", kLayout).get(), root_.Require("far-corner", kLayout).get(),
        root_.IsUnderClass("touch"), [reserve](PlayerId seat) {
          return seat == PlayerId::One ? std::optional<Rect>(reserve->WorldRect()) : std::nullopt;
        });
    tracker_.Timed(Clock::Now().count());
    callout_.Follow();
  }

  ui::Element& root_;
  QuestTracker tracker_;
  DuelCallout callout_;
};

QuestStand* QuestStand::Shown = nullptr;

void BuildStand(scene::Scene& scene) {
  scene::Object& object = scene.Add("stand");
  ui::PanelHost& host = object.Add<ui::PanelHost>(ui::PanelSettings{}, kLayout);
  // On a phone the stand is laid out for touch, as the duel's own panel is.
  presentation::TouchLayout::Prepare(&host.Panel(), false);
  object.Add<QuestStand>(host.Root());
}

QuestStand& Stand(Driver& game) {
  game.WaitUntil("the quest stand", [] { return QuestStand::Shown != nullptr; });
  return *QuestStand::Shown;
}

// The near seat's quest completes and pays its reserve while the far seat's counts rise; the
// tutorial points at a card and waits for Next.
const State kQuestPlates("quest-plates", [](Driver& game) {
  LaunchScene(game, "QuestPlates", BuildStand);
  QuestStand& stand = Stand(game);
  stand.Read(View("trail", {2, 3}), View("trials", {0, 0, 1}), 2);
  game.Step(2);
  stand.Callout().Say("Your quest counts what you do. Finish it, and its reward is yours.",
                      "Your quest counts what you do. Finish it, and its reward is yours.", true,
                      nullptr, nullptr, stand.Root().Require("card", kLayout).get());
  game.Step(2);
  stand.Read(std::nullopt, View("trials", {0, 0, 1}), 5);
  game.Advance(Seconds{0.6});
  stand.Read(std::nullopt, View("trials", {1, 1, 1}), 5);
  game.Advance(Seconds{0.25});
});

}  // namespace
}  // namespace quennath::gallery
