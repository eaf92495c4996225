#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/interface_layout.h"
#include "gallery/gallery.h"
#include "gallery/states/card_sheet.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "presentation/cards/live/live_card_foil.h"
#include "presentation/cards/menu_card_face.h"
#include "rules/cards/card_set.h"

namespace quennath::gallery {
namespace {

using presentation::CardFaceMode;
using presentation::MenuCardFace;

constexpr std::string_view kLayout = "screens/CardFaces.xml";

/// Keeps the faces for as long as their scene stands.
class Faces final : public scene::Component {
 public:
  std::vector<std::unique_ptr<MenuCardFace>> Shown;
};

struct Tile {
  std::optional<std::string_view> Card;
  int Count = 0;
  wire::Finish Finish = wire::Finish::NonFoil;
};

// The first entry becomes Show(Alpha Wolf, 3, NonFoil), as Finish falls back to its default. The
// last has no card, so its face is made but never given one, which pictures the empty tile.
constexpr Tile kTiles[] = {
    {"Alpha Wolf", 3},
    {"Flame Elemental", 1},
    {"Storm Elemental", 2, wire::Finish::Foil},
    {"Let's Go On An Adventure!", 1},
    {"Holy Grail", 4},
    {"Brave Squire", 2},
    {"Dragonsteel Sword", 1},
    {std::nullopt},
};

void Build(scene::Scene& scene) {
  scene::Object& object = scene.Add("card faces");
  auto& host = object.Add<ui::PanelHost>(ui::PanelSettings{}, kLayout);
  auto& faces = object.Add<Faces>();
  const auto& keywords = rules::Catalogue().Keywords;
  const std::vector<std::string> words(keywords.begin(), keywords.end());

  auto hero = std::make_unique<MenuCardFace>(host.Root().Require("hero", kLayout),
                                             CardFaceMode::Hero, words);
  hero->Show(CardNamed("The Immortal Phoenix"), wire::Finish::NonFoil);
  faces.Shown.push_back(std::move(hero));

  ui::Element& tiles = *host.Root().Require("tiles", kLayout);
  for (const Tile& each : kTiles) {
    const ui::Ref<> tree = ui::Instantiate("components/CardTile.xml");
    tiles.Add(tree);
    auto tile = std::make_unique<MenuCardFace>(tree, CardFaceMode::Tile, words);
    if (each.Card) tile->Show(CardNamed(*each.Card), each.Count, each.Finish);
    // The empty tile's face is kept too, since the local pointer would otherwise destroy it at the
    // end of the pass.
    faces.Shown.push_back(std::move(tile));
  }
}

const State kCardFaces("card-faces", [](Driver& game) {
  game.Launch([] {
    MountAssets();
    presentation::LiveCardFoil::Hold(kFoilMoment);
    // As the program lays its panels out, so that the phone's picture is laid out for touch.
    app::InterfaceLayout::Start();
    // Load finds the scene by name, so the registration has to come first with the same string.
    scene::Scenes::Register("Card Faces", {.Build = Build});
    scene::Scenes::Load("Card Faces");
  });
  game.WaitUntilShown("tiles");
  game.Step(3);
});

}  // namespace
}  // namespace quennath::gallery
