#include <memory>
#include <optional>
#include <string>

#include "gallery/gallery.h"
#include "idle_session.h"
#include "menus/kit/placeholder_registry.h"
#include "menus/matchmaking/matchmaking_screen.h"
#include "menus/settings/settings_store.h"
#include "menus/settings/settings_targets.h"
#include "menus/shell/shell_layouts.h"
#include "platform/scene/scene.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "rules/cards/card_set.h"
#include "support/temporary_folder.h"

namespace quennath::gallery {
namespace {

using menus::MatchmakingScreen;

/// The screen and what it stands on, for as long as the scene lives.
class HeldVsAiScreen final : public scene::Component {
 public:
  IdleSession idle;
  TemporaryFolder settingsFolder;
  menus::SettingsStore settings{settingsFolder.Path(), menus::SettingsTargets::Running()};
  menus::PlaceholderRegistry placeholders;
  std::optional<MatchmakingScreen> screen;
};

MatchmakingScreen* shown = nullptr;

void Build(scene::Scene& scene) {
  scene::Object& object = scene.Add("matchmaking-vs-ai");
  ui::Element& root = object.Add<ui::PanelHost>().Root();
  const ui::Ref<> tree = menus::ShellLayouts::Instantiated(
      *ui::LayoutDocument::Load(MatchmakingScreen::Document), "Matchmaking");
  root.Add(tree);
  HeldVsAiScreen& held = object.Add<HeldVsAiScreen>();
  const auto row = ui::LayoutDocument::Parse("<Layout/>", "row.xml");
  held.screen.emplace(
      tree.get(), &held.placeholders, &held.idle.session, &held.idle.decks, &held.settings,
      [] { return std::string("gallery"); }, [] { return rules::Catalogue(); }, row, row, [] {},
      [](std::string) { return true; }, [] { return true; });
  shown = &*held.screen;
}

/// Nobody signed in, come from the sign-in screen's duel against the computer: VS AI alone among
/// the formats, the first starter deck on the duel deck card and the panel at Easy and random.
const State kMatchmakingVsAi("matchmaking-vs-ai", [](Driver& game) {
  LaunchScene(game, "Matchmaking", Build);
  shown->ChooseFormat(menus::MatchFormat::VsAi);
  shown->Refresh();
  game.WaitUntilShown("vsai-panel");
  game.Step(3);
  game.Advance(Seconds{1});
});

}  // namespace
}  // namespace quennath::gallery
