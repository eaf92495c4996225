#include <vector>

#include "bench/figures.h"
#include "bench/layer.h"
#include "gallery/gallery.h"
#include "gallery/states/card_sheet.h"
#include "platform/render/device.h"
#include "platform/render/texture.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/ui/element.h"
#include "presentation/board/live_card_measure_rig.h"
#include "presentation/cards/card_art.h"
#include "presentation/cards/live/live_card_cache.h"
#include "presentation/cards/live/live_card_element.h"
#include "presentation/cards/live/live_card_face.h"
#include "presentation/cards/live/live_card_foil.h"
#include "support/driver/driver.h"

namespace quennath::bench {
namespace {

constexpr int kWarmUpFrames = 10;
constexpr int kFrames = 60;
/// Not among the cards of the gallery's card states.
constexpr std::string_view kFreshCard = "Studious Sorceress";

Seconds DrawnFrame(Driver& game) {
  game.Time().Advance(Driver::kFrame);
  return TimeOnce([&] {
    game.Loop().Update();
    game.Loop().Draw();
    render::Device::Finish();
  });
}

/// Reaches the dozen cards at the bench's window size and lets them settle.
void ReachCards(Driver& game) {
  gallery::Reach("cards", game);
  for (int frame = 0; frame < kWarmUpFrames; ++frame) game.StepAndDraw();
}

host::DeviceProfile Screen() {
  host::DeviceProfile device = gallery::DeviceFor("cards");
  device.ScreenSize = Layer::kScreen;
  return device;
}

/// How often the caches of cards that stand still draw again: they should not.
void StillRedraws() {
  Driver game(Screen());
  ReachCards(game);
  const int before = presentation::LiveCardCache::AllDraws();
  for (int frame = 0; frame < kFrames; ++frame) DrawnFrame(game);
  Report("cards.still_redraws", presentation::LiveCardCache::AllDraws() - before);
  game.Quit();
}

/// What one more card costs the first time it is shown: laying the printing out, composing the
/// face, drawing its cache and the frame that shows it, over what a still frame costs.
void FirstFaceLayers() {
  Driver game(Screen());
  ReachCards(game);
  const Layer layer;
  std::vector<double> still, layers;
  for (int frame = 0; frame < kFrames / 4; ++frame) {
    still.push_back(DrawnFrame(game).count());
    layers.push_back(layer.Cost().count());
  }

  ui::Element& rows = *game.Find("rows");
  const auto holder = ui::Make();
  holder->Style().Set(ui::style::Position, ui::Position::Absolute);
  holder->Style().SetRect({24, 24, 176, 246});
  presentation::LiveCardFace::Forget();
  const Seconds first = TimeOnce([&] {
                          rows.Parent()->Add(holder);
                          gallery::AddCard(*holder, kFreshCard, wire::Finish::NonFoil);
                        }) +
                        DrawnFrame(game);
  Report("cards.first_face_layers", (first.count() - Median(still)) / Median(layers));
  game.Quit();
}

/// What ten foils cost a frame while they shimmer: the finishes with the foil clock running, as
/// in play, where the gallery holds it still for its pictures.
void FoilLayers() {
  Driver game(Screen());
  gallery::Reach("card-finishes", game);
  presentation::LiveCardFoil::Release();
  for (int frame = 0; frame < kWarmUpFrames; ++frame) game.StepAndDraw();
  const Layer layer;
  std::vector<double> frames, layers;
  const int drawn = presentation::LiveCardElement::FoilsDrawn();
  for (int frame = 0; frame < kFrames; ++frame) {
    frames.push_back(DrawnFrame(game).count());
    layers.push_back(layer.Cost().count());
  }
  Report("cards.foil_layers", Median(frames) / Median(layers));
  Report("cards.foils_per_frame",
         static_cast<double>(presentation::LiveCardElement::FoilsDrawn() - drawn) / kFrames);
  game.Quit();
}

/// The printings and built-in art that the rig's cards show.
struct RigCards {
  std::vector<wire::CatalogueEntry> Printings;
  std::shared_ptr<render::Texture> Art;
};

RigCards Rig() {
  RigCards cards;
  for (const char* name : {"Flame Elemental", "Alpha Wolf", "Archmage Paragon", "Holy Grail"})
    cards.Printings.push_back(gallery::CardNamed(name));
  cards.Art = render::Texture::Load(
      presentation::CardArt::TierResource(cards.Printings.front().Metadata.Serial, "low"));
  return cards;
}

/// What a frame of many live cards costs: 32 cards on a board of their own before a camera, and
/// 32 card elements over the card sheet.
void RigLayers() {
  const auto measure = [](Driver& game) {
    for (int frame = 0; frame < kWarmUpFrames; ++frame) game.StepAndDraw();
    const Layer layer;
    std::vector<double> frames, layers;
    for (int frame = 0; frame < kFrames / 2; ++frame) {
      frames.push_back(DrawnFrame(game).count());
      layers.push_back(layer.Cost().count());
    }
    return Median(frames) / Median(layers);
  };
  const RigCards cards = Rig();
  {
    Driver game(Screen());
    scene::Object& eye = scene::Scenes::Add("eye");
    eye.SetLocalPosition({0, 0, -17});
    eye.Add<scene::Camera>();
    presentation::LiveCardMeasureRig::Board(cards.Printings, cards.Art, 32, 8,
                                            wire::Finish::NonFoil);
    Report("cards.rig.board_layers", measure(game));
    game.Quit();
  }
  {
    Driver game(Screen());
    ReachCards(game);
    ui::Element& rows = *game.Find("rows");
    const auto holder = ui::Make();
    holder->Style().Set(ui::style::Position, ui::Position::Absolute);
    holder->Style().SetRect({0, 0, 1280, 720});
    rows.Parent()->Add(holder);
    presentation::LiveCardMeasureRig::Tiles(*holder, cards.Printings, cards.Art, 32, 140, 12,
                                            wire::Finish::NonFoil);
    Report("cards.rig.tiles_layers", measure(game));
    game.Quit();
  }
}

const Measurement kCardFigures("cards.", [] {
  if (MayBeWanted("cards.rig.")) RigLayers();
  if (MayBeWanted("cards.still_redraws")) StillRedraws();
  if (MayBeWanted("cards.first_face_layers")) FirstFaceLayers();
  if (MayBeWanted("cards.foil")) FoilLayers();
});

}  // namespace
}  // namespace quennath::bench
