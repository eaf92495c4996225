#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/clock.h"
#include "menus/decks/deck_picture.h"
#include "menus/decks/deck_picture_result.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/panel.h"

namespace quennath::ui {
class PanelHost;
class StyleSheet;
}  // namespace quennath::ui

namespace quennath::menus {

/// The per-frame side of one drawing of a deck's picture, on the hidden object that holds its
/// panel: it waits until the picture has been drawn and stood still, reads it, and takes all of it
/// down again. Main thread; destroyed with its object once the drawing ends.
class DeckPictureFilm final : public scene::Component {
 public:
  /// Frames in a row that the picture must stand unchanged before it is read.
  static constexpr int SteadyFrames = 2;

  void Begin(ui::PanelHost& on, std::unique_ptr<DeckPictureTree> drawn, ui::PanelSettings copy,
             std::shared_ptr<render::Texture> into, Seconds until,
             IDeckPictureRenderer::Done finished);

  bool Running() const { return static_cast<bool>(done_); }
  const DeckPictureTree* Tree() const { return tree_.get(); }

 private:
  void OnUpdate() override;
  void OnDestroy() override;

  void Finish(DeckPictureResult result);
  void TearDown();

  scene::Handle<ui::PanelHost> document_;
  std::unique_ptr<DeckPictureTree> tree_;
  std::optional<ui::PanelSettings> panel_;
  std::shared_ptr<render::Texture> film_;
  Seconds due_{0};
  IDeckPictureRenderer::Done done_;
  int steady_ = 0;
  int draws_ = -1;
};

/// Draws decks' pictures off screen, one at a time, for every share dialog of the menus. The menu
/// shell makes one for each load of the menu scene. Main thread.
class DeckPictureRenderer final : public IDeckPictureRenderer {
 public:
  /// The longest a drawing may take, in seconds of real time.
  static constexpr float Bound = 10.0f;
  static constexpr std::string_view ObjectName = "Deck picture";

  /// The panel whose settings a picture's panel copies; null when the menus have none.
  using Shared = std::function<const ui::Panel*()>;
  using Styles = std::function<std::vector<std::shared_ptr<const ui::StyleSheet>>()>;

  /// Both are asked at every `Render`. Throws `ArgumentError` on "shared" or "styles" for none.
  DeckPictureRenderer(Shared shared, Styles styles);

  void Render(const decks::DeckDocument& deck, const decks::DeckGuidance& guidance,
              Done done) override;

  /// The drawing in progress, or none.
  DeckPictureFilm* Drawing() const { return drawing_->Get(); }

 private:
  Shared shared_;
  Styles styles_;
  /// Shared with the drawing's end, which may come after this renderer is gone with its scene.
  std::shared_ptr<scene::Handle<DeckPictureFilm>> drawing_ =
      std::make_shared<scene::Handle<DeckPictureFilm>>();
};

}  // namespace quennath::menus
