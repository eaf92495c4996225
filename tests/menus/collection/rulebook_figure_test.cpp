/*
 * Checks how a rulebook picture is laid out with its key, how several pictures share a paged
 * gallery, and which paths may name a picture. The layout is tested as a pure calculation on
 * sizes, without building a figure, while the figure and gallery tests inspect the element tree
 * and its state after construction and after Show. Constructors must refuse null or too few parts
 * instead of building something half empty.
 */
#include "menus/collection/rulebook/rulebook_figure.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "menus/collection/rulebook/rulebook_markdown.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_element.h"

namespace quennath::menus {
namespace {

using Layout = RulebookFigure::Layout;

// The texture's size is what matters to these tests; the name is the same for all of them.
std::shared_ptr<render::Texture> Sized(int width, int height) {
  return render::Texture::Create({.Name = "figure", .Size = {width, height}});
}

TEST(RulebookFigure, ArrangesThePictureBesideOrUnderItsKey) {
  struct Case {
    const char* what;
    Vec2 pixels;
    float width;
    float visible;
    float pixelsPerPoint;
    bool keyed;
    Layout expected;
  };
  // Pixels are first divided by the density: 1200 by 800 at density 2 is 600 by 400 points. In the
  // first case 0.6 of the visible 500 allows a height of 300, so the width shrinks to 450. In the
  // keyed case two columns of 243 leave 414 of the 900, and the room of 382 is 32 less. In the
  // wide case two columns of 280 leave more than 600, so the picture keeps its own size. A visible
  // height of 0 sets no limit, and a layout with the key under the picture reports a Key of 0.
  const Case cases[] = {
      {"no key: shrunk to 0.6 of the visible height",
       {1200, 800},
       900,
       500,
       2,
       false,
       {.Beside = false, .Picture = {450, 300}, .Key = 0}},
      {"keyed: key column 243, room 382",
       {1200, 800},
       900,
       0,
       2,
       true,
       {.Beside = true, .Picture = {382, 382 * 400.F / 600}, .Key = 243}},
      {"narrow: room 68 puts the keys under",
       {1200, 800},
       400,
       0,
       2,
       true,
       {.Beside = false, .Picture = {400, 400 * 400.F / 600}, .Key = 0}},
      {"wide: the key column stops at 280",
       {1200, 800},
       1200,
       0,
       2,
       true,
       {.Beside = true, .Picture = {600, 400}, .Key = 280}},
      {"a strip keeps its key under it",
       {2300, 1000},
       1200,
       0,
       1,
       true,
       {.Beside = false, .Picture = {1200, 1200 * 1000.F / 2300}, .Key = 0}},
      {"no pixel density counts as one",
       {300, 200},
       900,
       0,
       0,
       false,
       {.Beside = false, .Picture = {300, 200}, .Key = 0}},
      {"a picture never grows",
       {100, 50},
       900,
       900,
       1,
       false,
       {.Beside = false, .Picture = {100, 50}, .Key = 0}},
      {"zero height skips its limit and is no strip",
       {500, 0},
       200,
       400,
       1,
       true,
       {.Beside = false, .Picture = {200, 0}, .Key = 0}},
  };
  for (const Case& c : cases) {
    const Layout got =
        RulebookFigure::Arrange(c.pixels, c.width, c.visible, c.pixelsPerPoint, c.keyed);
    EXPECT_EQ(got.Beside, c.expected.Beside) << c.what;
    // A tolerance is needed because heights such as 382 * 400 / 600 are not whole numbers.
    EXPECT_NEAR(got.Picture.x, c.expected.Picture.x, 0.01) << c.what;
    EXPECT_NEAR(got.Picture.y, c.expected.Picture.y, 0.01) << c.what;
    EXPECT_NEAR(got.Key, c.expected.Key, 0.01) << c.what;
  }
}

TEST(RulebookFigure, PutsItsPartsInTwoLines) {
  RulebookFigure figure(Sized(40, 20), "Board", ui::Make(), ui::Make());
  EXPECT_TRUE(figure.KeyBeside());
  // The row runs left key, picture, right key. A new figure starts with its keys beside the
  // picture, so the line under it is hidden.
  ASSERT_EQ(figure.Row().Children().size(), 3U);
  EXPECT_EQ(figure.Row().Children()[0].get(), figure.KeyLeft());
  EXPECT_EQ(figure.Row().Children()[1].get(), static_cast<ui::Element*>(&figure.Picture()));
  EXPECT_FALSE(figure.Under().IsShown());
  EXPECT_TRUE(figure.KeyLeft()->HasClass("rulebook__key--left"));
  EXPECT_TRUE(figure.KeyRight()->HasClass("rulebook__key--right"));

  // Without keys the row holds the picture alone, with no empty columns around it.
  const RulebookFigure bare(Sized(40, 20), "");
  EXPECT_EQ(bare.Row().Children().size(), 1U);
  EXPECT_THROW(RulebookFigure(nullptr, "x"), ArgumentError);
}

TEST(RulebookGallery, PagesThroughItsFiguresHeldToTheEnds) {
  std::vector<ui::Ref<RulebookFigure>> figures;
  for (const char* alt : {"Board", "Hand", "Stack"})
    figures.push_back(ui::Make<RulebookFigure>(Sized(10, 10), alt));
  RulebookGallery gallery(figures);
  // Draws one character per figure: X when the figure and its tab are both on, "." when both are
  // off, "?" for a figure without its tab and "!" for a tab without its figure. A single string
  // therefore shows that exactly one page is open and that its tab agrees.
  const auto shown = [&] {
    std::string seen;
    for (std::size_t at = 0; at < figures.size(); ++at)
      seen += figures[at]->IsShown()
                  ? (gallery.Tabs()[at]->HasClass("rulebook__tab--on") ? "X" : "?")
                  : (gallery.Tabs()[at]->HasClass("rulebook__tab--on") ? "!" : ".");
    return seen;
  };

  EXPECT_EQ(gallery.Tabs()[1]->Text(), "Hand");
  EXPECT_EQ(shown(), "X..");
  EXPECT_FALSE(gallery.Back().IsEnabledSelf());
  EXPECT_TRUE(gallery.Next().IsEnabledSelf());
  EXPECT_EQ(gallery.Count().Text(), "1 / 3");

  // Index 7 is held to the last figure, 2, and does not wrap round; the counter shown to the
  // reader starts at 1, so it says 3 / 3.
  gallery.Show(7);
  EXPECT_EQ(shown(), "..X");
  EXPECT_EQ(gallery.Count().Text(), "3 / 3");
  EXPECT_FALSE(gallery.Next().IsEnabledSelf());
  EXPECT_TRUE(gallery.Back().IsEnabledSelf());

  // A negative index is held to 0 in the same way.
  gallery.Show(-2);
  EXPECT_EQ(gallery.Shown(), 0);
  EXPECT_EQ(shown(), "X..");
}

TEST(RulebookGallery, RefusesFewerThanTwoFigures) {
  EXPECT_THROW(RulebookGallery({}), ArgumentError);
  EXPECT_THROW(RulebookGallery({ui::Make<RulebookFigure>(Sized(1, 1), "one")}), ArgumentError);
  // Two entries are enough by count, but a null among them is refused too.
  EXPECT_THROW(RulebookGallery({ui::Make<RulebookFigure>(Sized(1, 1), "one"), nullptr}),
               ArgumentError);
}

TEST(RulebookPictures, NameOnlyPngsDirectlyInTheRulebookFolder) {
  EXPECT_EQ(RulebookMarkdown::PictureName("rulebook/board.png"), "board");
  // Refused in turn: a subfolder, a second dot, an empty name, another folder, a capital ending, a
  // capital folder, and paths with no file. Matching is case-sensitive.
  for (const char* source :
       {"rulebook/sub/board.png", "rulebook/board.v2.png", "rulebook/.png", "images/board.png",
        "rulebook/board.PNG", "Rulebook/board.png", "rulebook/", ""})
    EXPECT_EQ(RulebookMarkdown::PictureName(source), std::nullopt) << source;
  EXPECT_EQ(RulebookMarkdown::Picture("images/board.png"), nullptr);
  // This path has the right folder and ending, so here it is the absent picture that gives null,
  // not the form of the path.
  EXPECT_EQ(RulebookMarkdown::Picture("rulebook/no-such-picture.png"), nullptr);
}

}  // namespace
}  // namespace quennath::menus
