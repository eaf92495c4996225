/*
 * Sets up a board with pictures and printings for the card tests and detaches the shared art store
 * afterwards. The constructor writes the pictures and mounts their folder before it makes the
 * board and shows a seat on it. Cards then come from MakeCard, and their views and printings from
 * Known and Printed.
 */
#include "card_table.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "live_card_fixtures.h"
#include "platform/host/resources.h"
#include "platform/render/image.h"
#include "platform/scene/scene.h"
#include "presentation/cards/card_art.h"
#include "presentation/cards/live/live_card_face.h"

namespace quennath::presentation {
namespace {

// An output stream does not create folders, so they are made first. The temporary stream closes at
// the end of its statement, so the file is complete on return.
void WritePicture(const std::filesystem::path& file, Rgba8 colour) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << render::EncodePng(render::Image::Filled({8, 8}, colour));
}

}  // namespace

CardTable::CardTable(Int2 windowSize) : GraphicsTest(windowSize) {
  MountLiveCardTemplates();
  WritePicture(builtIn_ / "Resources/CardBack.png", kBackBlue);
  WritePicture(builtIn_ / "Resources/Sleeves/gold.png", kSleeveRed);
  host::Assets::Mount(builtIn_.Path());
  CardArt::SetArtFolder(art_.Path());
  board_ = &scene::Scenes::Add("board").Add<DuelPresenter>();
  board_->Show(SeatView(wire::PlayerId::One), std::nullopt, SmallCatalogue(), {});
}

CardTable::~CardTable() {
  // Reads may still be under way in art_, which is destroyed after this body, so they are finished
  // first.
  Settle();
  CardArt::SetArtFolder(std::nullopt);
}

wire::CatalogueEntry CardTable::Printed(const std::string& serial) {
  wire::CatalogueEntry printing = PrintingCalled("boar");
  printing.Name = "Wild Boar";
  printing.Metadata.Serial = serial;
  // The returned face is not needed here. Composing it with a hand-laid drawing means that cards
  // showing this printing find it ready.
  LiveCardFace::Composed(printing, words::GameLanguage::English, nullptr,
                         HandLaid::Plain().Build());
  return printing;
}

void CardTable::PrepareArt(const std::string& serial, const std::string& tier, Rgba8 colour) {
  const std::string name = CardArt::ArtName(serial, tier);
  WritePicture(art_ / (name + ".png"), colour);
  ASSERT_TRUE(CardArt::Prepare(art_.Path(), name));
}

void CardTable::Settle() {
  // The limit turns a read that never ends into a failed assertion instead of a hung run.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (CardArt::Arriving() && std::chrono::steady_clock::now() < giveUp) {
    CardArt::Pump();
    std::this_thread::yield();
  }
  ASSERT_FALSE(CardArt::Arriving());
}

CardEntity& CardTable::MakeCard(const std::string& name) {
  scene::Object& made = scene::Scenes::Add(name);
  made.SetLayer(6);
  CardEntity& entity = CardEntity::Make(made, *board_);
  entity.LitBy(made.Add<CountedRefresh>());
  return entity;
}

wire::CardView CardTable::Known(int id, wire::Finish finish) {
  wire::CardView view = Card(id);
  view.Finish = finish;
  return view;
}

}  // namespace quennath::presentation
