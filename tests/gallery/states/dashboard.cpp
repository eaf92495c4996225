/*
 * Shows the dashboard screen to a signed-in player with made-up figures, for a desktop and a phone
 * state. Build puts the screen and its session into one component and leaves a pointer to the
 * screen, through which Evening fills in player, population and news after the launch. The
 * component moves the embers on at each update while the scene stands.
 */
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/clock.h"
#include "decks/deck_store.h"
#include "gallery/gallery.h"
#include "idle_session.h"
#include "menus/account/menu_session.h"
#include "menus/kit/ember_field.h"
#include "menus/kit/placeholder_registry.h"
#include "menus/shell/dashboard.h"
#include "menus/shell/shell_layouts.h"
#include "platform/scene/scene.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "support/temporary_folder.h"
#include "wire/record/list.h"

namespace quennath::gallery {
namespace {

using menus::DashboardScreen;

/// The screen and what it stands on, for as long as the scene lives. It moves the embers on each
/// frame, as the shell does while the dashboard shows.
class HeldDashboard final : public scene::Component {
 public:
  void OnUpdate() override {
    const Seconds now = Clock::Now();
    // The first update has no earlier time and merely records one. After that the embers move by
    // the gap: 9.98 then 10.00 advances them by 0.02 seconds.
    if (screen && last) screen->Embers().Advance(static_cast<float>((now - *last).count()));
    last = now;
  }

  IdleSession idle;
  menus::PlaceholderRegistry placeholders;
  // Declared after the session and placeholders it is given pointers to, so that it is destroyed
  // before them.
  std::optional<DashboardScreen> screen;
  std::optional<Seconds> last;
};

// Points into the component that owns the screen, so it is valid from Build until that scene goes.
DashboardScreen* shown = nullptr;

void Build(scene::Scene& scene) {
  scene::Object& object = scene.Add("dashboard");
  ui::Element& root = object.Add<ui::PanelHost>().Root();
  const ui::Ref<> tree = menus::ShellLayouts::Instantiated(
      *ui::LayoutDocument::Load(DashboardScreen::Document), "Dashboard");
  root.Add(tree);
  HeldDashboard& held = object.Add<HeldDashboard>();
  // The callbacks stand in for the shell: opening a menu screen reports success and the tasks are
  // already complete, so using a control leads nowhere.
  held.screen.emplace(
      tree.get(), &held.placeholders, [](menus::MenuScreen) { return true; },
      [] { return CompletedTask(); }, [](web::LegalDocumentName) { return CompletedTask(); },
      &held.idle.session, [](const web::NewsPost&) {}, true, [] {}, std::string("0.1.0"),
      std::string("27"));
  shown = &*held.screen;
}

/// An ember-lit evening for a signed-in bronze player: the counts beside PLAY, and the latest
/// announcement on the card at the foot.
void Evening(Driver& game) {
  LaunchMenus(game, "Dashboard", Build);
  game.Step();
  DashboardScreen& screen = *shown;
  // The record adds up: 12 wins, 7 losses and 1 draw make the 20 rated duels. Keep the sum when
  // changing a figure.
  screen.Show(web::PlayerView{.Username = "ashwalker",
                              .DisplayName = "Ashwalker",
                              .Rating = 1184,
                              .Rank = {.Tier = "Bronze", .Division = 2},
                              .RatedDuels = 20,
                              .Wins = 12,
                              .Losses = 7,
                              .Draws = 1,
                              .Avatar = "p1-avatar"});
  screen.Count(web::PopulationView{.Online = 128, .InQueue = 6});
  screen.Announce(web::NewsPost{
      .Id = "rise-of-the-phoenix",
      .Title = "Rise of the Phoenix",
      .Body = "Two starter decks are waiting for you, and the ladder's first season opens at the "
              "end of the month."});
  // Gives the screen two seconds to move on after its contents are set, before the state ends.
  game.Advance(Seconds{2});
}

const State kDashboard("dashboard", Evening);
const State kDashboardPhone("dashboard-phone", Evening);

}  // namespace
}  // namespace quennath::gallery
