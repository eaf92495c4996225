#include <vector>

#include "bench/figures.h"
#include "gallery/gallery.h"
#include "gallery/states/deck_picture_scene.h"
#include "support/driver/driver.h"
#include "support/driver/driver_error.h"

namespace quennath::bench {
namespace {

constexpr int kDrawings = 3;

/// A starter deck's picture drawn for sharing: the wall's seconds from asking the renderer to its
/// answer, frames drawn meanwhile, after a first drawing has compiled what it draws with.
const Measurement kPicture("decks.picture", [] {
  if (!MayBeWanted("decks.picture_s")) return;
  Driver game(gallery::DeviceFor("deck-picture"));
  gallery::LaunchScene(game, "Deck Picture", gallery::BuildPictureStage);
  gallery::PictureStage& stage = gallery::StageOf(game);
  if (!gallery::DrawPicture(game, stage).Png())
    throw DriverError("The deck's picture was not drawn.");
  std::vector<double> drawings;
  for (int drawing = 0; drawing < kDrawings; ++drawing) {
    game.Step();
    drawings.push_back(TimeOnce([&] { gallery::DrawPicture(game, stage); }).count());
  }
  game.Quit();
  Report("decks.picture_s", Median(drawings));
});

}  // namespace
}  // namespace quennath::bench
