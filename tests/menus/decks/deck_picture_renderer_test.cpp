/*
 * Drives the deck picture renderer inside a launched program and checks the results it hands back.
 * The fixture builds a panel with a renderer over it, a request leaves its result in a vector, and
 * frames are stepped and drawn until enough results have arrived. The tests read the finished PNG
 * back pixel by pixel, and check that a refused, lost, timed-out or interrupted drawing is
 * answered with a problem. Several also count the films and film-drawing panels still in the
 * scene, which must be back at zero once a drawing is over.
 */
#include "menus/decks/deck_picture_renderer.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/files.h"
#include "decks/deck_guidance.h"
#include "decks/starter_decks.h"
#include "platform/render/image.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel_host.h"
#include "platform/ui/style_sheet.h"
#include "rules/cards/card_set.h"
#include "support/driver/driver.h"
#include "support/log_capture.h"

namespace quennath::menus {
namespace {

using testing::HasSubstr;

/// The menus' panel, and one renderer over it, as the shell makes them.
class PictureRendering : public testing::Test {
 protected:
  // Both functions given to the renderer capture the fixture and read `panelGone` and `hidden`
  // when they are called, so a test can change either one after construction and before it
  // renders.
  PictureRendering() {
    game.Launch([this] {
      host = &scene::Scenes::Add("menus").Add<ui::PanelHost>();
      host->Root().AddSheet(ui::StyleSheet::Load("styles/shared.css"));
      renderer = std::make_shared<DeckPictureRenderer>(
          [this]() -> const ui::Panel* { return panelGone ? nullptr : &host->Panel(); },
          [this] {
            auto sheets = DeckPicture::StylesOf(&host->Root());
            if (hidden) sheets.push_back(hidden);
            return sheets;
          });
    });
    game.Step();
    deck = decks::StarterDecks::Read(guidance).at(0);
  }

  /// A drawing still running answers into this fixture as the program ends.
  ~PictureRendering() override { game.Quit(); }

  /// Asks for a picture and keeps every answer.
  void Render(const decks::DeckDocument& drawn) {
    renderer->Render(drawn, guidance,
                     [this](DeckPictureResult result) { answers.push_back(std::move(result)); });
  }

  // `count` covers the results since the test began, refusals included, not just those of the
  // latest request.
  void DrawUntilAnswered(std::size_t count = 1) {
    game.WaitUntil("the picture", [&] {
      game.StepAndDraw();
      return answers.size() >= count;
    });
  }

  /// The drawings' hosts, and the panels that draw into films, still about.
  static std::size_t HostObjects() {
    std::size_t found = scene::Scenes::Active().FindAll<DeckPictureFilm>().size();
    // A true comparison adds one. The menus' own panel has no target, so it is not counted.
    for (const ui::Panel* panel : ui::Panel::All()) found += panel->Settings().Target != nullptr;
    return found;
  }

  // Members are destroyed in reverse order, so `answers` would go before the driver. The
  // destructor therefore quits the program in its body, while the vector can still take a result.
  Driver game;
  const decks::DeckGuidance guidance{rules::Catalogue()};
  std::optional<decks::DeckDocument> deck;
  ui::PanelHost* host = nullptr;
  bool panelGone = false;
  std::shared_ptr<const ui::StyleSheet> hidden;
  std::shared_ptr<DeckPictureRenderer> renderer;
  std::vector<DeckPictureResult> answers;
};

TEST_F(PictureRendering, DrawsAFullDeckAndReadsItBackAsAnOpaquePng) {
  Render(*deck);
  ASSERT_TRUE(answers.empty());
  ASSERT_NE(renderer->Drawing(), nullptr);
  DrawUntilAnswered();
  game.Step();

  ASSERT_EQ(answers.size(), 1u);
  ASSERT_TRUE(answers[0].Png()) << answers[0].Problem().value_or("");
  const std::string bytes(reinterpret_cast<const char*>(answers[0].Png()->data()),
                          answers[0].Png()->size());
  // The variable's value is the path the PNG is written to, which lets a run keep the picture for
  // viewing.
  if (const char* keep = std::getenv("QUENNATH_KEEP_DECK_PICTURE")) files::Replace(keep, bytes);
  const std::optional<render::Image> picture = render::DecodePng(bytes);
  ASSERT_TRUE(picture);
  const DeckPictureLayout laid = DeckPicture::Lay(40, 3, 3);
  const decks::DeckLanes lanes = guidance.Lanes(*deck);
  const DeckPictureLayout expected = DeckPicture::Lay(
      static_cast<std::int64_t>(lanes.Main.size()), static_cast<std::int64_t>(lanes.Legends.size()),
      static_cast<std::int64_t>(lanes.Wishes.size()));
  EXPECT_EQ(picture->Size, Int2(expected.Width(), expected.Height()));
  EXPECT_EQ(laid.Width(), 1000);

  // ASSERT leaves the test at the first pixel that is not opaque. EXPECT could report over a
  // million, since a picture of 1000 by 1253 has 1,253,000 pixels.
  for (const Rgba8& pixel : picture->Pixels) ASSERT_EQ(pixel.A, 255);
  // Rows run from the bottom: the top-left corner is the ground, outside the keyline.
  const Rgba8 corner = picture->At(2, picture->Size.y - 3);
  EXPECT_NEAR(corner.R, 12, 2);
  EXPECT_NEAR(corner.G, 8, 2);
  EXPECT_NEAR(corner.B, 6, 2);
  // The first Main Deck tile holds a card, and the logo is drawn in gold.
  const int firstRow = expected.Sections[0].RowTops.at(0);
  // The layout counts down from the top and the image's rows count up, hence height - 1 - y. With
  // tiles of 85 by 119 and a first row at 347, the sample lies at x = 30 + 42 = 72, and 347 + 59 =
  // 406 rows down.
  const Rgba8 card = picture->At(30 + expected.TileWidth / 2,
                                 picture->Size.y - 1 - (firstRow + expected.TileHeight() / 2));
  // The ground's three channels add up to about 26, so a sum above 90 cannot be bare ground.
  EXPECT_GT(card.R + card.G + card.B, 3 * 30);
  int gold = 0;
  // Reading every third row is enough: a logo of 500 by 179 gives 500 x 60 = 30,000 samples, of
  // which more than 200 must be gold.
  for (int x = expected.LogoLeft(); x < expected.LogoLeft() + expected.LogoWidth; ++x)
    for (int y = expected.LogoTop; y < expected.LogoTop + expected.LogoHeight; y += 3) {
      const Rgba8 pixel = picture->At(x, picture->Size.y - 1 - y);
      gold += pixel.R > 180 && pixel.G > 120 && pixel.B < 140;
    }
  EXPECT_GT(gold, 200);

  EXPECT_EQ(renderer->Drawing(), nullptr);
  EXPECT_EQ(HostObjects(), 0u);
}

// The refusal is answered inside the second call, ahead of the picture asked for first. So
// `answers[0]` belongs to the second request and `answers[1]` to the first.
TEST_F(PictureRendering, DrawsOneAtATime) {
  Render(*deck);
  const DeckPictureFilm* drawing = renderer->Drawing();
  Render(*deck);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].Problem(), "a deck picture is already being drawn");
  EXPECT_EQ(renderer->Drawing(), drawing);

  DrawUntilAnswered(2);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_TRUE(answers[1].Png());
}

TEST_F(PictureRendering, LosingItsHostAnswersOnceAndAnAnswerMayAskAgain) {
  int answered = 0;
  std::optional<DeckPictureResult> first;
  renderer->Render(*deck, guidance, [&](DeckPictureResult result) {
    ++answered;
    first = std::move(result);
    // Asking from inside the answer works only if the renderer has let go of the lost drawing
    // before it calls back. Otherwise this request would be refused at once and `answers` would
    // not be empty below.
    Render(*deck);
  });
  renderer->Drawing()->Owner().Destroy();
  game.Step();
  game.Step();
  ASSERT_EQ(answered, 1);
  EXPECT_EQ(first->Problem(), "the deck picture's host was destroyed before it was drawn");
  EXPECT_TRUE(answers.empty());
  ASSERT_NE(renderer->Drawing(), nullptr);
  DrawUntilAnswered();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].Png());
  EXPECT_EQ(answered, 1);
}

TEST_F(PictureRendering, GivesUpAfterTenSecondsOfAPictureThatNeverSettles) {
  // Sheets under which no card can show: its live card never draws.
  hidden = ui::StyleSheet::Parse(".card-slot__art { display: none; }", "hidden.css");
  Render(*deck);
  for (int frame = 0; frame < 30; ++frame) game.StepAndDraw();
  // Nine seconds stay inside the limit; the further 1.5 bring the total to at least 10.5 and past
  // it.
  game.Advance(Seconds{9});
  EXPECT_TRUE(answers.empty());
  game.Advance(Seconds{1.5});
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].Problem(), "the deck picture was not drawn within 10 seconds");
  game.Step();
  EXPECT_EQ(HostObjects(), 0u);
  EXPECT_EQ(renderer->Drawing(), nullptr);
}

TEST_F(PictureRendering, AnEndOfTheProgramWhileDrawingAnswersOnce) {
  Render(*deck);
  game.StepAndDraw();
  game.Quit();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].Problem(), "the deck picture's host was destroyed before it was drawn");
}

TEST_F(PictureRendering, RefusesAtOnceWhatItCannotDraw) {
  // Without a callback there is nowhere to report a problem, so a null one throws. The refusals
  // below arrive through the callback before Render returns.
  EXPECT_THROW(renderer->Render(*deck, guidance, nullptr), ArgumentError);
  EXPECT_EQ(HostObjects(), 0u);

  panelGone = true;
  Render(*deck);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].Problem(), "the menus have no panel settings to copy for a picture");
  EXPECT_EQ(HostObjects(), 0u);

  panelGone = false;
  game.AllowError("at most 2048 high");
  decks::DeckDocument huge("huge", "Huge");
  // At ten cards a row these make 500 rows. Even with the narrowest tile, 7 high plus a gutter of
  // 10, they need about 8500 pixels, far above 2048.
  for (int i = 0; i < 5000; ++i) huge.MainDeck().Add(deck->MainDeck()[0]);
  Render(huge);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_THAT(answers[1].Problem().value_or(""), HasSubstr("at most 2048 high"));
  EXPECT_EQ(HostObjects(), 0u);
  EXPECT_EQ(renderer->Drawing(), nullptr);

  EXPECT_THROW(DeckPictureRenderer(nullptr, [] { return DeckPicture::StylesOf(nullptr); }),
               ArgumentError);
  EXPECT_THROW(DeckPictureRenderer([]() -> const ui::Panel* { return nullptr; }, nullptr),
               ArgumentError);
}

}  // namespace
}  // namespace quennath::menus
