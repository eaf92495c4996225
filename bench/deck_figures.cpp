#include <ctime>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "gallery/gallery.h"
#include "gallery/states/deck_picture_scene.h"
#include "gallery/states/wide_vault_scene.h"
#include "platform/render/device.h"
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

Seconds ThreadTime() {
  timespec time{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return Seconds{time.tv_sec + time.tv_nsec * 1e-9};
}

/// One keystroke in the deck builder's search over a card set of 500 printings: the main thread's
/// own time for narrowing the vault, drawing it anew and the frame that shows it, the median over a
/// word typed and taken back letter by letter.
const Measurement kKeystroke("decks.keystroke", [] {
  if (!MayBeWanted("decks.keystroke_500_ms")) return;
  Driver game(gallery::DeviceFor("deck-builder"));
  gallery::LaunchMenus(game, "DeckBuilder", gallery::BuildWideVault);
  game.WaitUntilShown("grid-main");
  game.Step(10);
  menus::DeckBuilderScreen& screen = *gallery::WideVaultOf(game).screen;
  const std::string word = "dragon";
  std::vector<std::string> typed;
  for (std::size_t length = 1; length <= word.size(); ++length)
    typed.push_back(word.substr(0, length));
  for (std::size_t length = word.size(); length-- > 0;) typed.push_back(word.substr(0, length));
  std::vector<double> keystrokes;
  for (int round = 0; round < 3; ++round)
    for (const std::string& text : typed) {
      game.Time().Advance(Driver::kFrame);
      const Seconds before = ThreadTime();
      screen.SearchFor(text);
      game.Loop().Update();
      game.Loop().Draw();
      keystrokes.push_back((ThreadTime() - before).count() * 1000);
      render::Device::Finish();
      game.Step(2);
    }
  game.Quit();
  Report("decks.keystroke_500_ms", Median(keystrokes));
});

}  // namespace
}  // namespace quennath::bench
