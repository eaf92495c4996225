#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/clock.h"
#include "decks/deck_store.h"
#include "gallery/gallery.h"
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

/// The settings document in memory, pointed at a web server nobody asks.
class Settings final : public menus::SessionSettings {
 public:
  std::string Text(std::string_view key) const override {
    const auto found = values_.find(std::string(key));
    return found == values_.end() ? std::string() : found->second;
  }
  bool Has(std::string_view key) const override { return values_.contains(std::string(key)); }
  void Set(std::string_view key, std::string text) override {
    values_[std::string(key)] = std::move(text);
  }
  void Remove(std::string_view key) override { values_.erase(std::string(key)); }
  void Save() override {}

 private:
  std::map<std::string, std::string> values_{{"webServer", "http://127.0.0.1:9"}};
};

/// The screen and what it stands on, for as long as the scene lives. It moves the embers on each
/// frame, as the shell does while the dashboard shows.
class HeldDashboard final : public scene::Component {
 public:
  void OnUpdate() override {
    const Seconds now = Clock::Now();
    if (screen && last) screen->Embers().Advance(static_cast<float>((now - *last).count()));
    last = now;
  }

  Settings settings;
  TemporaryFolder folder;
  decks::DeckStore decks{folder.Path()};
  menus::MenuSession session{settings, menus::SessionVault("gallery"), nullptr, decks};
  menus::PlaceholderRegistry placeholders;
  std::optional<DashboardScreen> screen;
  std::optional<Seconds> last;
};

DashboardScreen* shown = nullptr;

void Build(scene::Scene& scene) {
  scene::Object& object = scene.Add("dashboard");
  ui::Element& root = object.Add<ui::PanelHost>().Root();
  const ui::Ref<> tree = menus::ShellLayouts::Instantiated(
      *ui::LayoutDocument::Load(DashboardScreen::Document), "Dashboard");
  root.Add(tree);
  HeldDashboard& held = object.Add<HeldDashboard>();
  held.screen.emplace(
      tree.get(), &held.placeholders, [](menus::MenuScreen) { return true; },
      [] { return CompletedTask(); }, [](web::LegalDocumentName) { return CompletedTask(); },
      &held.session, [](const web::NewsPost&) {}, true, [] {}, std::string("0.1.0"),
      std::string("27"));
  shown = &*held.screen;
}

/// An ember-lit evening for a signed-in bronze player: the counts beside PLAY, and the latest
/// announcement on the card at the foot.
const State kDashboard("dashboard", [](Driver& game) {
  LaunchScene(game, "Dashboard", Build);
  game.Step();
  DashboardScreen& screen = *shown;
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
  game.Advance(Seconds{2});
});

}  // namespace
}  // namespace quennath::gallery
