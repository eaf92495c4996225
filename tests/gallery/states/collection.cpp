// The collection over the stand-in card set: the shelf of binders, a binder open on its first
// spread of pockets, a page caught turning, which keeps turning for as long as it is drawn, and a
// card picked from its pocket.

#include <optional>
#include <vector>

#include "gallery/gallery.h"
#include "idle_session.h"
#include "menus/collection/collection_screen.h"
#include "menus/shell/shell_layouts.h"
#include "platform/scene/scene.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "presentation/services/touch_layout.h"
#include "rules/cards/card_set.h"

namespace quennath::gallery {
namespace {

using menus::CollectionScreen;

/// The screen and its session for as long as the scene lives; while `turning`, it starts the next
/// page turn whenever one ends, to and fro between the second and third spreads.
class HeldCollection final : public scene::Component {
 public:
  IdleSession idle;
  std::optional<CollectionScreen> screen;
  bool turning = false;
  int direction = +1;

  void OnUpdate() override {
    if (!turning || !screen || screen->Turning()) return;
    if (!screen->Turn(direction)) return;
    direction = -direction;
  }
  void OnDestroy() override { screen.reset(); }
};

HeldCollection* held = nullptr;

void Build(scene::Scene& scene) {
  scene::Object& object = scene.Add("collection");
  ui::PanelHost& host = object.Add<ui::PanelHost>();
  presentation::TouchLayout::Prepare(&host.Panel(), true);
  const ui::Ref<> tree = menus::ShellLayouts::Instantiated(
      *ui::LayoutDocument::Load(CollectionScreen::Document), "Collection");
  host.Root().Add(tree);
  held = &object.Add<HeldCollection>();
  held->screen.emplace(
      tree.get(), [] { return rules::Catalogue(); }, &held->idle.session, [] { return true; });
}

void Shelf(Driver& game) {
  LaunchMenus(game, "Collection", Build);
  game.WaitUntilShown("binders");
  held->screen->Shown();
  game.Step(3);
  game.Advance(Seconds{1});
}

/// The first binder open on its first spread: the inside cover's tally and the first side.
void Binder(Driver& game) {
  Shelf(game);
  const auto& binders = held->screen->Binders();
  if (binders.empty()) return;
  held->screen->OpenBinder(binders.front().Set());
  game.Step(2);
  held->screen->Turn(+1);
  game.Advance(Seconds{1});
  game.Step(3);
}

/// A leaf a third of the way over from the first spread to the second, and turning on.
void Turning(Driver& game) {
  Binder(game);
  held->screen->Turn(+1);
  game.Advance(Seconds{1});
  game.Step(2);
  held->turning = true;
  held->direction = -1;
  game.Step(1);
  game.Advance(Seconds{0.25});
}

/// A card of the first side picked from its pocket and standing large over the binder.
void Inspecting(Driver& game) {
  Binder(game);
  const std::vector<const CollectionScreen::Pocket*> pockets = held->screen->Pockets();
  if (pockets.size() > 13 && pockets[13]->Holds)
    held->screen->Inspect(&pockets[13]->Holds->Card(), pockets[13]->Holds->Finish());
  game.Step(3);
  game.Advance(Seconds{1});
}

const State kShelf("collection-shelf", Shelf);
const State kShelfPhone("collection-shelf-phone", Shelf);
const State kBinder("collection-binder", Binder);
const State kBinderPhone("collection-binder-phone", Binder);
const State kTurning("collection-turning", Turning);
const State kTurningPhone("collection-turning-phone", Turning);
const State kInspect("collection-inspect", Inspecting);
const State kInspectPhone("collection-inspect-phone", Inspecting);

}  // namespace
}  // namespace quennath::gallery
