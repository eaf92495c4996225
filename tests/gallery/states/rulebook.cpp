// The rulebook that the sandbox serves, read at its picture of the table with its numbered key, the
// outline marking the section in view; and at its resources table and its gallery of paying. On a
// phone the outline is a drawer, pictured open over the book.

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/http.h"
#include "core/json_writer.h"
#include "decks/deck_store.h"
#include "gallery/gallery.h"
#include "menus/account/menu_session.h"
#include "menus/collection/rulebook/rulebook_screen.h"
#include "menus/shell/shell_layouts.h"
#include "platform/scene/scene.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "sandbox/web/documents.h"
#include "support/held_session_settings.h"
#include "support/temporary_folder.h"

namespace quennath::gallery {
namespace {

using menus::RulebookScreen;

/// Answers the rulebook route as the sandbox's web API does, with the rulebook it serves, or with
/// its refusal while the rulebook is withdrawn.
class ServedBook final : public HttpTransport {
 public:
  HttpResponse Send(const HttpRequest&, Seconds, std::stop_token) override {
    if (withdrawn) return {.Status = 404, .Body = R"({"error":"rulebook_not_published"})"};
    return {.Status = 200,
            .Body = json::Writer()
                        .BeginObject()
                        .Name("body")
                        .String(sandbox::documents::Rulebook())
                        .EndObject()
                        .Take()};
  }

  static inline std::atomic<bool> withdrawn = false;
};

/// The session and the screen, for as long as the scene lives.
class HeldRulebook final : public scene::Component {
 public:
  menus::HeldSessionSettings settings{{{"webServer", "http://127.0.0.1:9"}}};
  TemporaryFolder folder;
  decks::DeckStore decks{folder.Path()};
  menus::MenuSession session{settings, menus::SessionVault("gallery"),
                             std::make_shared<ServedBook>(), decks};
  std::optional<RulebookScreen> screen;
  void OnDestroy() override { screen.reset(); }
};

RulebookScreen* shown = nullptr;

void Build(scene::Scene& scene) {
  scene::Object& object = scene.Add("rulebook");
  ui::Element& root = object.Add<ui::PanelHost>().Root();
  const ui::Ref<> tree = menus::ShellLayouts::Instantiated(
      *ui::LayoutDocument::Load(RulebookScreen::LayoutPath), "Rulebook");
  root.Add(tree);
  HeldRulebook& held = object.Add<HeldRulebook>();
  held.screen.emplace(tree.get(), &held.session, [] { return true; });
  shown = &*held.screen;
}

void Reading(Driver& game, std::string_view anchor, bool drawer) {
  LaunchMenus(game, "Rulebook", Build);
  game.Step();
  const Task<> loading = shown->Refresh();
  game.WaitUntil("the rulebook has loaded", [&] { return loading.IsDone(); });
  // The figures fit themselves to the laid-out page, which moves the anchors below them.
  game.Step(2);
  shown->Follow(std::string(anchor));
  if (drawer) shown->OpenDrawer();
  game.Step(2);
}

const State kRulebook("rulebook", [](Driver& game) { Reading(game, "5-paying-costs", false); });
const State kRulebookTables("rulebook-tables",
                            [](Driver& game) { Reading(game, "22-kinds-of-card", false); });
const State kRulebookWithdrawn("rulebook-withdrawn", [](Driver& game) {
  ServedBook::withdrawn = true;
  LaunchMenus(game, "Rulebook", Build);
  game.Step();
  const Task<> loading = shown->Refresh();
  game.WaitUntil("the rulebook has been refused", [&] { return loading.IsDone(); });
  ServedBook::withdrawn = false;
  game.Step(2);
});
const State kRulebookPhone("rulebook-phone",
                           [](Driver& game) { Reading(game, "12-the-table", true); });

}  // namespace
}  // namespace quennath::gallery
