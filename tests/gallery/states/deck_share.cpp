#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gallery/gallery.h"
#include "gallery/states/deck_picture_scene.h"
#include "matchmaking_scene.h"
#include "menus/decks/deck_share_overlay.h"
#include "menus/decks/image_destination.h"
#include "platform/render/image.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel_host.h"
#include "platform/ui/style_sheet.h"
#include "support/driver/driver_error.h"

namespace quennath::gallery {
namespace {

/// A clipboard of the picture's own, so that a state leaves the system's alone.
class HeldClipboard final : public menus::ITextClipboard {
 public:
  std::string Read() override { return text_; }
  void Write(std::string_view text) override { text_ = text; }

 private:
  std::string text_;
};

/// Keeps the share dialog over the screen for as long as the scene lives.
class HeldShare final : public scene::Component {
 public:
  std::optional<menus::DeckShareOverlay> dialog;
};

menus::MatchmakingScreen* beneath = nullptr;

void BuildShare(scene::Scene& scene) {
  beneath = &BuildMatchmaking(scene, {});
  ui::PanelHost* host = scene.Find<ui::PanelHost>();
  BuildPictureStage(scene);
  HeldShare& held = scene.Add("share").Add<HeldShare>();
  held.dialog.emplace(host->Root().Children().front());
  held.dialog->SetClipboard(std::make_shared<HeldClipboard>());
  held.dialog->SetDestination(std::make_shared<menus::NoImageDestination>());
}

/// The share dialog over the matchmaking screen, just after the player copied the code of a
/// starter deck.
const State kDeckShare("deck-share", [](Driver& game) {
  LaunchMenus(game, "Deck Share", BuildShare);
  ShowAnswered(*beneath);
  game.Step(2);
  PictureStage& stage = StageOf(game);
  menus::DeckShareOverlay& dialog = *scene::Scenes::Active().Find<HeldShare>()->dialog;
  dialog.SetRenderer(stage.Renderer);
  dialog.Offer(*stage.Deck, stage.Guidance);
  game.Step();
  game.Click("share-copy-code");
  game.Step(3);
});

void BuildPicture(scene::Scene& scene) {
  BuildPictureStage(scene);
  scene::Object& object = scene.Add("shown picture");
  ui::PanelHost& host = object.Add<ui::PanelHost>(ui::PanelSettings{.SortOrder = 1});
  host.Root().AddSheet(ui::StyleSheet::Load("styles/shared.css"));
  auto ground = ui::Make();
  ground->SetName("picture-ground");
  ground->AddClass("ground");
  host.Root().Add(ground);
  auto picture = ui::Make();
  picture->SetName("picture");
  picture->Style().Set(ui::style::Position, ui::Position::Absolute);
  picture->Style().SetInset(ui::Length(16));
  picture->Style().Set(ui::style::BackgroundSize,
                       ui::BackgroundSize{.Kind = ui::BackgroundSize::Fit::Contain});
  host.Root().Add(picture);
}

/// A starter deck's picture as the renderer draws it for sharing, shown whole in the window.
const State kDeckPicture("deck-picture", [](Driver& game) {
  LaunchMenus(game, "Deck Picture", BuildPicture);
  const menus::DeckPictureResult& drawn = DrawPicture(game, StageOf(game));
  if (!drawn.Png()) throw DriverError("The deck's picture was not drawn: " + *drawn.Problem());
  const std::string bytes(reinterpret_cast<const char*>(drawn.Png()->data()), drawn.Png()->size());
  const std::optional<render::Image> image = render::DecodePng(bytes);
  if (!image) throw DriverError("The deck's picture is no PNG.");
  game.Find("picture")->Style().Set(ui::style::BackgroundImage,
                                    ui::Picture{render::Texture::FromImage(*image)});
  game.Step(2);
});

}  // namespace
}  // namespace quennath::gallery
