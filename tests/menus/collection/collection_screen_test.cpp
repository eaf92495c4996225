/*
 * Drives the collection screen through its real layout: the shelf of covers, the open book, the
 * turning leaf and the inspected card. The fixture builds the element tree and a session, and Make
 * hands both to a screen whose pictures are replaced by a counter, so tests can tell a repaint
 * from a move. Most book tests open a binder, fix the page size with Resize, turn, and call Settle
 * to finish the running turn before they read the faces. Panel updates come before any check of
 * laid-out or resolved values.
 */
#include "menus/collection/collection_screen.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/errors.h"
#include "decks/deck_store.h"
#include "menus/account/menu_session.h"
#include "menus/account/session_settings.h"
#include "menus/kit/touch_targets.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel.h"
#include "platform/ui/scheduler.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"
#include "presentation/cards/live/live_card_element.h"
#include "presentation/cards/menu_card_face.h"
#include "support/graphics/graphics_test.h"
#include "support/held_session_settings.h"
#include "support/temporary_folder.h"

namespace quennath::menus {
namespace {

using Kind = BinderFaceKind;
using testing::ElementsAre;
using testing::FloatNear;
using wire::CardKind;
using wire::Finish;

/// Its serial has a signature printing in the foil table.
constexpr const char* kSigned = "45513044";

wire::CatalogueEntry Card(std::string set, int number, CardKind kind = CardKind::Creature,
                          std::string serial = {}) {
  // Without a given serial, the set and number make one up, such as "9AB1", so printings of
  // different sets or numbers do not share a serial. Only a card given kSigned is meant to find a
  // signature printing.
  wire::CatalogueEntry card;
  card.Id.Value = set + "-" + std::to_string(number);
  card.Name = "Card " + card.Id.Value;
  card.Kind = kind;
  card.Metadata.SetCode = card.Id.Value;
  card.Metadata.Serial = serial.empty() ? "9" + set + std::to_string(number) : serial;
  card.Metadata.Rarity = "C";
  return card;
}

/// AB: ten unsigned creatures, 20 slots on 3 sides. FO: 17 (4 sides). FV: 22 (5 sides). SG: a
/// creature with a signature printing and a Wish without.
wire::CardCatalogue Cards() {
  std::vector<wire::CatalogueEntry> printings;
  // With two finishes for each card, these counts give 20, 34 and 44 slots, which at nine to a
  // side make 3, 4 and 5 sides. Tests rely on having both odd and even side counts, since only the
  // odd ones get a Blank.
  for (const auto& [set, count] : {std::pair{"AB", 10}, {"FO", 17}, {"FV", 22}})
    for (int n = 1; n <= count; ++n) printings.push_back(Card(set, n));
  // SG holds 5 slots: three finishes for the signed creature and two for the Wish.
  printings.push_back(Card("SG", 1, CardKind::Creature, kSigned));
  printings.push_back(Card("SG", 2, CardKind::Wish));
  return wire::CardCatalogue{.Printings = printings};
}

/// Draws no card: remembers what each art leaf shows, and counts fresh paintings.
class CountedPictures final : public presentation::CardPictures {
 public:
  void Show(ui::Element& leaf, const wire::CatalogueEntry& printing, wire::Finish finish) override {
    // Counts each request to paint, even one for the card already on the leaf, so an unchanged
    // count proves that nothing was asked for again.
    ++paints;
    shown[&leaf] = {printing.Id.Value, finish};
  }
  void ShowOver(ui::Element& leaf, const wire::CatalogueEntry& printing,
                std::shared_ptr<render::Texture>, wire::Finish finish) override {
    // The texture is ignored, but the call still counts as a painting.
    Show(leaf, printing, finish);
  }
  void Clear(ui::Element& leaf) override { shown.erase(&leaf); }
  void Trade(ui::Element& leaf, ui::Element& other) override {
    // A trade moves two pictures between leaves without raising paints, which is how the page-turn
    // test tells reuse from repainting.
    ++trades;
    std::swap(shown[&leaf], shown[&other]);
  }
  bool HasArt(ui::Element& leaf) const override { return shown.contains(&leaf); }

  std::map<const ui::Element*, std::pair<std::string, wire::Finish>> shown;
  int paints = 0;
  int trades = 0;
};

/// The real layout in a panel of the reference size, over the small card set above.
class CollectionScreenTest : public GraphicsTest {
 protected:
  CollectionScreenTest() : GraphicsTest({1344, 840}) {
    tree = ui::Instantiate(CollectionScreen::Document);
    // The tree must grow to fill the panel, or the sizes that tests read after an update would not
    // be those of the reference screen.
    tree->Style().Set(ui::style::FlexGrow, 1);
    panel.Root().Add(tree);
  }

  CollectionScreen& Make() {
    // The screen gets plain pointers to the tree and the session, so both must outlive it. Calling
    // Make again replaces the earlier screen over the same tree. The catalogue is passed as a
    // function, not as a list.
    screen = std::make_unique<CollectionScreen>(
        tree.get(), [] { return Cards(); }, &session,
        [this] {
          // The count shows when the screen hands Back on to its caller instead of using it up
          // itself.
          ++backs;
          return true;
        },
        pictures);
    panel.Update();
    return *screen;
  }

  /// Opens a binder on facing pages at pocket 130 (page width 476).
  CollectionScreen& OpenAt130(std::string_view set) {
    Make();
    EXPECT_TRUE(screen->OpenBinder(set));
    // Resize gives the book its room directly, independent of the panel's layout. Two pages of 476
    // take 952 of the 986, and the turn tests' expected coordinates depend on this size.
    screen->Resize(986, 1000);
    EXPECT_TRUE(screen->Facing());
    EXPECT_FLOAT_EQ(screen->PocketWidth(), 130);
    return *screen;
  }

  std::string Indicator() const { return screen->Indicator().Text(); }
  // Reads the value set on the element itself, not the laid-out one. An unset property gives -1,
  // which no expected position or width here equals.
  float Inline(ui::Element& element, ui::Property<ui::Length> property) const {
    return element.Style().Get(property).value_or(ui::Length(-1)).Value;
  }

  // The order of these members matters. The session is built from settings and decks, and decks
  // from folder, so each must be declared after what it uses. Destruction runs backwards, so the
  // screen goes before the tree, the panel and the session it was given.
  HeldSessionSettings settings;
  TemporaryFolder folder;
  decks::DeckStore decks{folder.Path() / "decks"};
  MenuSession session{settings, SessionVault("device"), nullptr, decks};
  std::shared_ptr<CountedPictures> pictures = std::make_shared<CountedPictures>();
  ui::Panel panel;
  ui::Ref<> tree;
  std::unique_ptr<CollectionScreen> screen;
  int backs = 0;
};

TEST_F(CollectionScreenTest, RefusesMissingArgumentsInOrderAndATreeWithoutItsElements) {
  // Runs a constructor and returns the parameter named by its ArgumentError, or "none" if it did
  // not throw, so a missing refusal shows up as a plain mismatch.
  const auto named = [](auto make) {
    try {
      make();
    } catch (const ArgumentError& error) {
      return std::string(error.Parameter());
    }
    return std::string("none");
  };
  const CollectionScreen::Catalogue catalogue = [] { return Cards(); };
  const TopBarScreen::BackFunction back = [] { return true; };
  EXPECT_EQ(named([&] { CollectionScreen(nullptr, nullptr, nullptr, nullptr); }), "root");
  // Both the catalogue and the session are missing here, so the name returned also proves which
  // one is checked first.
  EXPECT_EQ(named([&] { CollectionScreen(tree.get(), nullptr, nullptr, back); }), "catalogue");
  EXPECT_EQ(named([&] { CollectionScreen(tree.get(), catalogue, nullptr, back); }), "session");
  EXPECT_EQ(named([&] { CollectionScreen(tree.get(), catalogue, &session, nullptr); }), "back");

  // This comes last because it spoils the tree for the calls above. The arguments are now
  // complete, so the failure can only come from the missing element.
  tree->Find("book")->RemoveFromParent();
  try {
    CollectionScreen(tree.get(), catalogue, &session, back);
    FAIL() << "a tree without its book was taken";
  } catch (const InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), CollectionScreen::MissingElements.data());
  }
}

TEST(CollectionGeometry, FitsTwoPagesOrOneAndCutsThePageAtTheGaps) {
  struct Case {
    float Width, Height;
    bool Facing;
    float Pocket;
  };
  // The pocket is limited by width or by height. At 300 by 200 the height decides: a pocket of 30
  // is 42 tall, so a page takes 3 * 42 + 72 = 198 of the 200.
  for (const Case& c : {Case{1200, 800, true, 165}, Case{600, 800, false, 170},
                        Case{986, 1000, true, 130}, Case{300, 200, false, 30}}) {
    EXPECT_EQ(CollectionScreen::FacingFits(c.Width, c.Height), c.Facing) << c.Width;
    EXPECT_FLOAT_EQ(CollectionScreen::Fit(c.Width, c.Height, c.Facing ? 2 : 1), c.Pocket)
        << c.Width;
  }
  // Two pages squeezed into 600 would leave pockets of 65 against 170 on one page, and that is the
  // size at which FacingFits says no.
  EXPECT_FLOAT_EQ(CollectionScreen::Fit(600, 800, 2), 65);
  EXPECT_FLOAT_EQ(CollectionScreen::Fit(10, 10, 1), 5) << "never below 5";
  EXPECT_FLOAT_EQ(CollectionScreen::PageWidth(130), 476);
  EXPECT_NEAR(CollectionScreen::PageHeight(100), 3 * 140 + 72, 1e-3);
  // The cuts make strips of 172, 146 and 158. The middle one is 16 wider than its pocket of 130,
  // so both cuts fall in the gaps beside it and no card is sliced.
  EXPECT_THAT(CollectionScreen::Seams(130), ElementsAre(0, 172, 318, 476));
}

TEST_F(CollectionScreenTest, BuildsAShelfOfCoversWithTheirTalliesAndOpensTheOneClicked) {
  Make();
  EXPECT_EQ(screen->Binders().size(), 4u);
  EXPECT_EQ(screen->CoverOf().size(), 4u);
  ASSERT_NE(screen->Shelf(), nullptr);
  EXPECT_EQ(screen->Shelf()->Name(), "binders") << "the guide points at the first stand";
  EXPECT_EQ(screen->CoverOf().at("AB")->Find<ui::Label>("tally")->Text(), "20 / 20");
  // Two cards give five slots, because the signed creature is printed in three finishes and the
  // Wish in two.
  EXPECT_EQ(screen->CoverOf().at("SG")->Find<ui::Label>("tally")->Text(), "5 / 5");

  ui::Send(*screen->CoverOf().at("FO"), ui::ClickEvent{});
  ASSERT_NE(screen->Open(), nullptr);
  EXPECT_EQ(screen->Open()->Set(), "FO");
  EXPECT_FALSE(screen->ShelfView().IsShown());
  EXPECT_EQ(tree->Find<ui::Label>("subject")->Text(), "FO");
  // A newly opened binder starts at its front cover, not at its first side.
  EXPECT_EQ(screen->Position(), 0);
}

TEST_F(CollectionScreenTest, StandsItsShelvesInACaseThatTheyFillWithoutScrolling) {
  Make();
  panel.Update();
  const ui::ScrollView& shelf = screen->ShelfView();
  const float viewport = shelf.Viewport().Layout().Height;
  const float stand = screen->Shelf()->Layout().Height;
  ASSERT_GT(viewport, 0);
  // The cast rounds down to whole shelves. The bounds below then ask that two of them fit in the
  // window and cover more than nine tenths of it.
  const int stands = static_cast<int>(viewport / stand);
  EXPECT_EQ(stands, 2) << "the binders' shelf and one more fill the window";
  EXPECT_LE(stands * stand, viewport) << "so the shelf does not scroll";
  EXPECT_GT(stands * stand, viewport * 0.9F) << "nor leave a band of ground below the planks";
  // The planks stand on the case's back wall, not on the bare ground.
  const ui::Element& well = *shelf.Parent();
  EXPECT_GT(well.Resolved().BackgroundColor.A, 0);
  EXPECT_GT(well.Resolved().BorderLeftWidth, 0);
}

TEST_F(CollectionScreenTest, CentresTheMoreMarkerUnderTheShelfWhenTheShelfComesBack) {
  Make();
  std::vector<wire::CatalogueEntry> printings;
  // Forty sets of one card each make forty covers, enough to overflow the shelf so that the marker
  // has something to point at.
  for (int set = 0; set < 40; ++set) printings.push_back(Card("S" + std::to_string(set), 1));
  screen->Stock(printings);
  panel.Update();
  ui::Element& more = screen->More();
  // The marker is expected to be 40 wide and tall, 8 above the shelf's lower edge. The check reads
  // its inline position, which the screen must work out again whenever the marker returns.
  const auto centred = [&] {
    const Rect& shelf = screen->ShelfView().Layout();
    EXPECT_TRUE(more.IsDisplayed());
    EXPECT_FLOAT_EQ(Inline(more, ui::style::Left), shelf.X + (shelf.Width - 40) / 2);
    EXPECT_FLOAT_EQ(Inline(more, ui::style::Top), shelf.Y + shelf.Height - 40 - 8);
  };
  centred();
  // Scrolled to the bottom the marker goes; scrolled back it returns, placed by its own size.
  screen->ShelfView().SetOffset({0, 10000});
  panel.Update();
  EXPECT_FALSE(more.IsDisplayed());
  screen->ShelfView().SetOffset({0, 0});
  panel.Update();
  centred();
  // Opening a binder hides the shelf and must take the marker with it; Back must then place it
  // afresh, not merely show it.
  ASSERT_TRUE(screen->OpenBinder("S3"));
  panel.Update();
  EXPECT_FALSE(more.IsDisplayed());
  ASSERT_TRUE(screen->Back());
  panel.Update();
  centred();
}

TEST_F(CollectionScreenTest, DrawsEachPocketsCardAsALiveCardFillingThePocket) {
  // This must precede Make, which passes the pictures on. With none given, the screen draws with
  // its own live cards, which is what is tested here.
  pictures = nullptr;
  Make();
  ASSERT_TRUE(screen->OpenBinder("AB"));
  ASSERT_TRUE(screen->Turn(+1));
  screen->Settle();
  panel.Update();
  // Pockets lists the nine of the left page first, so index 9 is the first pocket of the right
  // page. After one turn that page shows side 1, whose first slot is AB-1.
  const CollectionScreen::Pocket& first = *screen->Pockets()[9];
  const ui::Ref<presentation::LiveCardElement> live =
      first.Slot->Find<presentation::LiveCardElement>();
  ASSERT_TRUE(live);
  ASSERT_TRUE(live->Printing());
  EXPECT_EQ(live->Printing()->Id.Value, "AB-1");
  // Laid out, the reference screen's pages hold pockets 150 wide.
  ASSERT_FLOAT_EQ(screen->PocketWidth(), 150);
  EXPECT_FLOAT_EQ(live->Layout().Width, 150) << "a card that the sheet leaves unsized is not seen";
  // A card is 1.4 times as tall as it is wide: 150 * 1.4 = 210.
  EXPECT_FLOAT_EQ(live->Layout().Height, 210);
}

TEST_F(CollectionScreenTest, BackClosesTheCardThenTheBinderThenLeavesTheScreen) {
  Make();
  EXPECT_FALSE(screen->OpenBinder("ZZ")) << "no such binder";
  EXPECT_EQ(screen->Open(), nullptr);
  ASSERT_TRUE(screen->OpenBinder("AB"));
  // The pointer refers to an entry owned by the open binder, so it is good only as long as that
  // binder's cards stay in place.
  ASSERT_TRUE(screen->Inspect(&screen->Open()->Cards()[0], Finish::Foil));

  EXPECT_TRUE(screen->Back());
  EXPECT_FALSE(screen->Inspected());
  ASSERT_NE(screen->Open(), nullptr) << "only the card closed";
  EXPECT_TRUE(screen->Back());
  EXPECT_EQ(screen->Open(), nullptr);
  EXPECT_TRUE(screen->ShelfView().IsShown());
  // The first two calls returned true because the screen itself had something to close. The
  // caller's function runs only once neither a card nor a binder is open.
  EXPECT_EQ(backs, 0);
  EXPECT_TRUE(screen->Back());
  EXPECT_EQ(backs, 1);
}

TEST_F(CollectionScreenTest, SaysWhichPagesEachSpreadShows) {
  struct Case {
    const char* Set;
    std::vector<std::string> Spreads;
  };
  // FV has five sides, so a Blank faces the back lining and that spread has no side to name, hence
  // the empty text. FO has four, so its last side faces the lining and is named alone.
  for (const Case& c :
       {Case{"FV",
             {"FRONT COVER", "PAGE 1 OF 5", "PAGES 2–3 OF 5", "PAGES 4–5 OF 5", "", "BACK COVER"}},
        Case{"FO",
             {"FRONT COVER", "PAGE 1 OF 4", "PAGES 2–3 OF 4", "PAGE 4 OF 4", "BACK COVER"}}}) {
    // Both cases share one screen, so the second binder is opened while the first still lies at
    // its back cover, and must start again from the front.
    if (!screen) Make();
    ASSERT_TRUE(screen->OpenBinder(c.Set));
    screen->Resize(986, 1000);
    std::vector<std::string> read;
    do {
      // Each turn starts an animation, so it is finished before the text is read. The loop ends
      // when Turn refuses to pass the back cover.
      screen->Settle();
      read.push_back(Indicator());
    } while (screen->Turn(+1));
    EXPECT_EQ(read, c.Spreads) << c.Set;
  }
}

TEST_F(CollectionScreenTest, OnOnePageSaysTheCoversAndEachSideAlone) {
  Make();
  ASSERT_TRUE(screen->OpenBinder("AB"));
  screen->Resize(600, 800);
  ASSERT_FALSE(screen->Facing());
  std::vector<std::string> read;
  do read.push_back(Indicator());
  while (screen->Turn(+1));
  // AB has eight faces but only seven stops: the Blank and the back lining, which would both read
  // as empty, give a single stop between side 3 and the back cover.
  EXPECT_EQ(read, (std::vector<std::string>{"FRONT COVER", "", "PAGE 1 OF 3", "PAGE 2 OF 3",
                                            "PAGE 3 OF 3", "", "BACK COVER"}));
  EXPECT_FALSE(screen->Turning()) << "a single page never animates";
}

TEST_F(CollectionScreenTest, KeepsTheFaceShownWhenTheBookGoesFromTwoPagesToOneAndBack) {
  OpenAt130("FV");
  for (int spread = 0; spread < 3; ++spread) ASSERT_TRUE(screen->Turn(+1));
  screen->Settle();
  // Spread 3 shows faces 5 and 6, which are sides 3 and 4 counted from 0.
  ASSERT_EQ(screen->RightFace(), (BinderFace{Kind::Side, 4}));
  screen->Resize(600, 800);
  // On one page the shown face is reported as the right one, and leaving two pages keeps the right
  // face in preference to the left.
  EXPECT_EQ(screen->RightFace(), (BinderFace{Kind::Side, 4}));
  ASSERT_TRUE(screen->Turn(-1));
  ASSERT_EQ(screen->RightFace(), (BinderFace{Kind::Side, 3}));
  screen->Resize(986, 1000);
  // Side 3 is face 5, which belongs on the left of spread 3. The position has to be worked out
  // from the face, because single pages and spreads are stepped through in different counts.
  EXPECT_EQ(screen->Position(), 3);
  EXPECT_EQ(screen->LeftFace(), (BinderFace{Kind::Side, 3}));
}

TEST_F(CollectionScreenTest, RefusesATurnPastEitherEndWithACardInspectedOrNoBinder) {
  Make();
  EXPECT_FALSE(screen->Turn(+1)) << "no binder open";
  ASSERT_TRUE(screen->OpenBinder("AB"));
  screen->Resize(986, 1000);
  EXPECT_FALSE(screen->Turn(0));
  EXPECT_FALSE(screen->Turn(-1)) << "at the front cover";
  // There is no Settle in the loop, so a turn asked for while another is running must be accepted.
  // If it were refused, the loop would stop early and the next check would fail.
  while (screen->Turn(+1)) {
  }
  EXPECT_EQ(screen->Position(), screen->Positions() - 1);
  EXPECT_FALSE(screen->Turn(+1)) << "at the back cover";
  ASSERT_TRUE(screen->Inspect(&screen->Open()->Cards()[1], Finish::NonFoil));
  // At the back cover a turn back is otherwise possible, so this refusal is due to the inspected
  // card alone.
  EXPECT_FALSE(screen->Turn(-1));
  EXPECT_FALSE(screen->Key(host::Key::Left));
  EXPECT_EQ(screen->Position(), screen->Positions() - 1);
  screen->CloseCard();
  EXPECT_TRUE(screen->Key(host::Key::Left));
  EXPECT_FALSE(screen->Key(host::Key::Up));
}

TEST_F(CollectionScreenTest, ASwipeTurnsThePageAndTheClickThatEndsItInspectsNothing) {
  OpenAt130("AB");
  ASSERT_TRUE(screen->Turn(+1));
  screen->Settle();
  const CollectionScreen::Pocket& pocket = *screen->Pockets()[9];
  ASSERT_NE(pocket.Holds, nullptr);

  // The first swipe is too steep and the second too short. The one sent below moves -80 by 53 and
  // is taken, so the limit on steepness lies between 80 / 54 = 1.48 and 80 / 53 = 1.51, and 59 is
  // not far enough.
  EXPECT_FALSE(screen->Swipe(-80, 54));
  EXPECT_FALSE(screen->Swipe(-59, 0));
  ui::PointerDownEvent down;
  down.Position = {900, 400};
  ui::Send(*pocket.Slot, down);
  ui::PointerUpEvent up;
  up.Position = {820, 453};
  ui::Send(*pocket.Slot, up);
  // The position moves as soon as the turn begins, before the animation has finished.
  EXPECT_EQ(screen->Position(), 2) << "a leftward swipe turns on";
  screen->Settle();
  // The pocket is looked up again because the turn changed what the pages show. The first Pick is
  // swallowed as the end of the swipe and the second counts as a real click, so the swipe must
  // suppress exactly one.
  screen->Pick(*screen->Pockets()[9]);
  EXPECT_FALSE(screen->Inspected()) << "the click that ended the swipe";
  screen->Pick(*screen->Pockets()[9]);
  EXPECT_TRUE(screen->Inspected());
}

TEST_F(CollectionScreenTest, FoldsTheLeafInThreeStripsHeldOutOfTheSpine) {
  OpenAt130("AB");
  // This turn only gets past the cover, which moves as a stiff board. HoldTurn then starts the
  // next leaf and keeps it at a chosen progress, with no clock involved.
  ASSERT_TRUE(screen->Turn(+1));
  ASSERT_TRUE(screen->HoldTurn(+1, 0.5F));
  ASSERT_TRUE(screen->Turning());

  ui::Element& first = screen->StripAt(0).Holder();
  EXPECT_NEAR(Inline(first, ui::style::Left), 503.47, 0.01);
  EXPECT_NEAR(first.Style().Get(ui::style::Scale)->x, 0.6157, 1e-3);
  // Both joins lie at the same place halfway through, so the middle strip stands upright and shows
  // no width.
  EXPECT_THAT(screen->Joins(), ElementsAre(FloatNear(609.36F, 0.01F), FloatNear(609.36F, 0.01F)));
  // The first strip is 172 wide and hinged on its left, so its scaled right edge must meet the
  // join: 0.6157 * 172 + 503.47 = 609.37.
  EXPECT_NEAR(first.Style().Get(ui::style::Scale)->x * 172 + 503.47, 609.36, 0.02);
  ui::Element& last = screen->StripAt(2).Holder();
  EXPECT_NEAR(last.Style().Get(ui::style::Scale)->x, 0.5339, 1e-3);
  // The last strip is 158 wide and scales towards its right edge, so its box starts a full 158
  // before the join. It has already folded over, which is why its back is the side shown.
  EXPECT_NEAR(Inline(last, ui::style::Left), 609.36 - 158, 0.01) << "hinged on its right";
  EXPECT_EQ(screen->StripAt(2).Back().Root().Style().Get(ui::style::Opacity), 1.F);
  EXPECT_TRUE(screen->Threads().Shown());

  ASSERT_TRUE(screen->PoseTurn(0.25F));
  EXPECT_THAT(screen->Joins(), ElementsAre(FloatNear(679.01F, 0.02F), FloatNear(807.77F, 0.02F)));
  // The mask has one bit for each column of pockets: 6 is binary 110, columns 1 and 2. At three
  // quarters column 0 is uncovered too, which gives 7.
  EXPECT_EQ(screen->Mask(), 6) << "column 0 of the page beneath is still covered";
  EXPECT_EQ(screen->RightPage().Filled(), 6);
  ASSERT_TRUE(screen->PoseTurn(0.75F));
  EXPECT_EQ(screen->RightPage().Filled(), 7);

  screen->Settle();
  EXPECT_FALSE(screen->Turning());
  EXPECT_FALSE(screen->Threads().Shown());
  EXPECT_FALSE(screen->PoseTurn(0.5F)) << "nothing to pose";
}

TEST_F(CollectionScreenTest, TurnsACoverAsOneEvenBoardWithoutThreads) {
  OpenAt130("AB");
  ASSERT_TRUE(screen->HoldTurn(+1, 0.4F));
  EXPECT_TRUE(screen->StripAt(0).Raised());
  // A cover is stiff, so the first strip takes the whole page width of 476 and the other two stay
  // unused.
  EXPECT_FLOAT_EQ(Inline(screen->StripAt(0).Holder(), ui::style::Width), 476);
  EXPECT_TRUE(screen->StripAt(0).Shade().Even());
  EXPECT_FALSE(screen->StripAt(1).Raised());
  EXPECT_FALSE(screen->StripAt(2).Raised());
  EXPECT_FALSE(screen->Threads().Shown());
}

TEST_F(CollectionScreenTest, AnimatesATurnForSevenTenthsOfASecondUnlessMotionIsReduced) {
  DrivenClock clock;
  OpenAt130("AB");
  ASSERT_TRUE(screen->Turn(+1));
  EXPECT_TRUE(screen->Turning());
  // Moving the clock runs nothing by itself; the due timers must be run afterwards for the turn to
  // advance.
  clock.Advance(Seconds(0.35));
  ui::RunDueTimers();
  EXPECT_NEAR(screen->Posed(), 0.5, 1e-3);
  EXPECT_TRUE(screen->Turning());
  // PoseTurn works only on a turn held by HoldTurn. It is refused here so that a pose cannot
  // compete with the clock.
  EXPECT_FALSE(screen->PoseTurn(0.2F)) << "an animation runs";
  clock.Advance(Seconds(0.35));
  ui::RunDueTimers();
  EXPECT_FALSE(screen->Turning()) << "ends exactly at 0.7 seconds";
  EXPECT_EQ(screen->RightFace(), (BinderFace{Kind::Side, 0}));

  // The class is read when a turn is asked for, so adding it to an open screen is enough. The turn
  // then ends at once, on spread 2 with side 2 at the right.
  tree->AddClass("reduce-motion");
  ASSERT_TRUE(screen->Turn(+1));
  EXPECT_FALSE(screen->Turning());
  EXPECT_EQ(screen->RightFace(), (BinderFace{Kind::Side, 2}));
}

/// Every painter of vector art in the book, with how often it has been painted. The page turn's
/// rods, shades and shadow are plain boxes over baked ramps, resized on every pose, and paint
/// nothing of their own.
std::vector<std::pair<const ui::Element*, unsigned>> VectorArt(ui::Element& book) {
  const auto painted = [](const ui::Element* element) {
    return dynamic_cast<const BinderArt::Shading*>(element) ||
           dynamic_cast<const BinderArt::Stitches*>(element) ||
           dynamic_cast<const BinderArt::Corners*>(element) ||
           dynamic_cast<const BinderArt::Emblem*>(element) ||
           dynamic_cast<const BinderArt::Holes*>(element) ||
           dynamic_cast<const BinderArt::Gloss*>(element) ||
           dynamic_cast<const BinderArt::Rings*>(element);
  };
  // Elements are kept by address together with their paint count, so two lists are equal only if
  // the same painters exist in the same order and none has painted since.
  std::vector<std::pair<const ui::Element*, unsigned>> all;
  for (const ui::Ref<>& element : book.FindAll())
    if (painted(element.get())) all.emplace_back(element.get(), element->PaintRevision());
  return all;
}

TEST_F(CollectionScreenTest, TurningBackAndForthPaintsNoCardTwiceAndRepaintsNoVectorArt) {
  OpenAt130("FV");
  panel.Update();
  const auto turn = [&](int direction) {
    // The turn starts held at 0 and is posed in steps of 0.1, with an update after each so that
    // anything marked for repainting really is painted and counted.
    ASSERT_TRUE(screen->HoldTurn(direction, 0));
    for (float t = 0.1F; t < 1; t += 0.1F) {
      ASSERT_TRUE(screen->PoseTurn(t));
      panel.Update();
    }
    screen->Settle();
    panel.Update();
  };
  // From the first turn on: off the front cover, side to side, onto the back cover, and back
  // again onto each lining and the front cover.
  const auto opened = VectorArt(screen->Book());
  // Guards against an empty or nearly empty list, with which the comparisons below would pass
  // without proving anything.
  ASSERT_GT(opened.size(), 30u);
  while (screen->Position() < screen->Positions() - 1) turn(+1);
  ASSERT_EQ(screen->RightFace(), std::nullopt);
  ASSERT_EQ(screen->LeftFace(), (BinderFace{Kind::BackCover, -1}));
  while (screen->Position() > 0) turn(-1);
  EXPECT_EQ(VectorArt(screen->Book()), opened);

  for (int direction : {+1, +1, +1}) turn(direction);
  // The count is taken after three turns, so the two that follow only revisit spreads already
  // shown.
  const int paints = pictures->paints;
  turn(-1);
  turn(+1);
  EXPECT_EQ(pictures->paints, paints) << "every card on these spreads was on screen before";
  // Unchanged paints could also mean that no card moved; the trades show that pictures did pass
  // from leaf to leaf.
  EXPECT_GT(pictures->trades, 0);
  EXPECT_EQ(VectorArt(screen->Book()), opened);
}

TEST_F(CollectionScreenTest, MarksWhatTheHoldsPredicateRefusesAndTalliesIt) {
  OpenAt130("AB");
  ASSERT_TRUE(screen->Turn(+1));
  screen->Settle();
  CollectionScreen::FaceView& lining = screen->LeftPage();
  EXPECT_EQ(lining.LiningTally().Text(), "20 / 20");
  // AB has no signature printing, so that row reads "0 / 0" instead of being left out.
  const std::vector<std::string> full = {"10 / 10", "10 / 10", "0 / 0"};
  std::vector<std::string> rows;
  for (const Finish finish : {Finish::NonFoil, Finish::Foil, Finish::Signature})
    rows.push_back(lining.FinishTallies().at(finish)->Text());
  EXPECT_EQ(rows, full);
  for (const CollectionScreen::Pocket* pocket : screen->Pockets())
    EXPECT_FALSE(pocket->Missing()) << "everything is owned";

  // No turn or update follows, so the new predicate must reach the tallies and pockets already on
  // show at once. One refused slot lowers the total and the foil row by one each.
  screen->SetHolds([](const wire::CatalogueEntry& card, Finish finish) {
    return !(card.Id.Value == "AB-1" && finish == Finish::Foil);
  });
  EXPECT_EQ(lining.LiningTally().Text(), "19 / 20");
  EXPECT_EQ(lining.FinishTallies().at(Finish::Foil)->Text(), "9 / 10");
  std::vector<bool> missing;
  for (int k = 0; k < 3; ++k) missing.push_back(screen->Pockets()[9 + k]->Missing());
  EXPECT_THAT(missing, ElementsAre(false, true, false)) << "AB-1 non-foil, foil, AB-2 non-foil";
  // The cover's tally must follow as well, although the shelf is hidden while the binder is open.
  EXPECT_EQ(screen->CoverOf().at("AB")->Find<ui::Label>("tally")->Text(), "19 / 20");
}

TEST_F(CollectionScreenTest, GlossesEverySleeveOverItsPocket) {
  OpenAt130("AB");
  for (CollectionScreen::FaceView* view : {&screen->LeftPage(), &screen->RightPage()}) {
    for (const ui::Ref<>& child : view->Sleeves().Children())
      EXPECT_EQ(dynamic_cast<BinderArt::Gloss*>(child.get()), nullptr) << "not over the page";
    for (const CollectionScreen::Pocket& pocket : view->Pockets()) {
      const std::span<const ui::Ref<>> inside = pocket.Sleeve->Children();
      ASSERT_EQ(inside.size(), 2u);
      // The order matters: later children are drawn over earlier ones, so the gloss must come
      // after the slot to lie on top of the card.
      EXPECT_EQ(inside[0], pocket.Slot);
      auto* gloss = dynamic_cast<BinderArt::Gloss*>(inside[1].get());
      ASSERT_NE(gloss, nullptr);
      EXPECT_EQ(gloss->Name(), "gloss");
      EXPECT_EQ(&gloss->Page(), &view->Sleeves()) << "the streaks run across the whole page";
    }
  }
}

TEST_F(CollectionScreenTest, FadesAMissingCardAtOnceAndHidesAnEmptyPocketFromThePointer) {
  OpenAt130("AB");
  // The predicate is set before the turn, so the cards are already marked missing when the page is
  // filled.
  screen->SetHolds(
      [](const wire::CatalogueEntry&, Finish finish) { return finish != Finish::Foil; });
  ASSERT_TRUE(screen->Turn(+1));
  screen->Settle();
  panel.Update();
  // Side 0 of AB: AB-1 non-foil, AB-1 foil, AB-2 non-foil, ... with no clock advanced, so a
  // transition would still show where it began.
  const std::vector<const CollectionScreen::Pocket*> pockets = screen->Pockets();
  std::vector<float> opacity;
  for (int k = 9; k < 12; ++k) opacity.push_back(pockets[k]->Slot->Resolved().Opacity);
  EXPECT_THAT(opacity, ElementsAre(FloatNear(1, 1e-4), FloatNear(0.32F, 1e-4), FloatNear(1, 1e-4)));
  for (const CollectionScreen::Pocket* pocket : pockets) {
    if (!pocket->Holds) continue;
    EXPECT_EQ(pocket->Slot->Picking(), ui::Picking::Position);
    EXPECT_TRUE(pocket->Slot->HasClass(TouchTargets::PressableClass));
  }

  // The last side of AB holds two cards.
  while (screen->RightFace() != BinderFace{Kind::InsideBack, -1}) ASSERT_TRUE(screen->Turn(+1));
  // The loop stops with the back lining on the right; one turn back puts the last side on the
  // right, where slots 18 and 19 fill two pockets and leave seven empty.
  ASSERT_TRUE(screen->Turn(-1));
  screen->Settle();
  panel.Update();
  int empty = 0;
  for (const CollectionScreen::Pocket* pocket : screen->Pockets()) {
    if (pocket->Holds) continue;
    ++empty;
    EXPECT_EQ(pocket->Slot->Resolved().Opacity, 0);
    // Being transparent does not stop an element from taking presses, so an empty pocket must also
    // ignore the pointer.
    EXPECT_EQ(pocket->Slot->Picking(), ui::Picking::Ignore);
    EXPECT_FALSE(pocket->Slot->HasClass(TouchTargets::PressableClass));
  }
  EXPECT_GT(empty, 0);
  for (CollectionScreen::FaceView* view : {&screen->LeftPage(), &screen->RightPage()})
    for (ui::Element* cover : {&view->FrontLayer(), &view->BackLayer()}) {
      EXPECT_EQ(cover->Resolved().Opacity, 0);
      EXPECT_EQ(cover->Picking(), ui::Picking::Ignore) << "a hidden cover takes no press";
      EXPECT_FALSE(cover->HasClass(TouchTargets::PressableClass));
    }
}

TEST_F(CollectionScreenTest, ShowsABlankSideAsEmptySleevesAndTheBackLiningWithoutItsSheet) {
  OpenAt130("AB");
  // Turn comes first in the condition, so the loop has moved at least once before it looks at the
  // face, and it stops on the spread where the Blank faces the back lining.
  while (screen->Turn(+1) && screen->RightFace() != BinderFace{Kind::InsideBack, -1}) {
  }
  screen->Settle();
  ASSERT_EQ(screen->LeftFace(), (BinderFace{Kind::Blank, -1}));
  CollectionScreen::FaceView& blank = screen->LeftPage();
  panel.Update();
  EXPECT_EQ(blank.Sleeves().Resolved().Opacity, 1);
  for (const CollectionScreen::Pocket& pocket : blank.Pockets()) EXPECT_EQ(pocket.Holds, nullptr);
  EXPECT_EQ(screen->RightPage().LiningLayer().Resolved().Opacity, 1);
  // The front lining carries the tallies, but the back lining must show none.
  EXPECT_EQ(screen->RightPage().TallySheet().Resolved().Opacity, 0);
}

TEST_F(CollectionScreenTest, InspectsACardWithTheCopiesOwnedInEachFinishItIsPrintedIn) {
  Make();
  // SG sorts last among the four sets, so its binder is at the back: index 0 is the signed
  // creature and index 1 the Wish.
  const std::vector<wire::CatalogueEntry>& sg = screen->Binders().back().Cards();
  ASSERT_EQ(sg.size(), 2u);
  const auto owned = [&] {
    std::vector<std::string> counts;
    for (const Finish finish : {Finish::NonFoil, Finish::Foil, Finish::Signature})
      counts.push_back(screen->ShowsOwned(finish) ? screen->OwnedCounts().at(finish)->Text() : "-");
    return counts;
  };
  EXPECT_FALSE(screen->Inspect(&sg[1], Finish::Signature)) << "the Wish has no signature";
  EXPECT_FALSE(screen->Inspect(nullptr, Finish::Foil));
  EXPECT_FALSE(screen->Inspected());

  ASSERT_TRUE(screen->Inspect(&sg[1], Finish::Foil));
  EXPECT_THAT(owned(), ElementsAre("1", "1", "-"));
  EXPECT_EQ(tree->Find<ui::Label>("inspect-number")->Text(), "SG-2");
  EXPECT_EQ(tree->Find<ui::Label>("inspect-finish")->Text(), "FOIL");
  // The second card is inspected without closing the first, so the finish rows must be set afresh
  // and the signature count shown again.
  ASSERT_TRUE(screen->Inspect(&sg[0], Finish::Signature));
  EXPECT_THAT(owned(), ElementsAre("3", "3", "3"));
  EXPECT_NE(screen->Large(), nullptr);

  // The large card lies within the backdrop that closes the view, so a press on it must not be
  // taken for one on the backdrop.
  ui::Send(*screen->Large(), ui::PointerDownEvent{});
  EXPECT_TRUE(screen->Inspected()) << "a press on the card keeps it";
  ui::Send(*tree->Find("inspect-row"), ui::PointerDownEvent{});
  EXPECT_FALSE(screen->Inspected()) << "a press on the backdrop closes it";
  EXPECT_EQ(screen->Large(), nullptr);
  EXPECT_FALSE(screen->CloseCard());
}

TEST_F(CollectionScreenTest, SizesTheLargeCardFromTheHeightOfTheView) {
  Make();
  ASSERT_TRUE(screen->Inspect(&screen->Binders()[0].Cards()[0], Finish::NonFoil));
  ui::Element& inspect = *tree->Find("inspect");
  // The padding and the bottom anchor are cleared so that the height set in the loop is the height
  // the card is measured against.
  inspect.Style().SetPadding(0);
  inspect.Style().Set(ui::style::Bottom, ui::Length::Auto());
  // The view shrinks and then grows, so the width must be worked out again in both directions. It
  // is not a fixed share of the height: 300 / 500 is 0.6, but 200 / 300 is about 0.67.
  for (const auto& [tall, wide] : {std::pair{500.F, 300.F}, {300.F, 200.F}, {700.F, 400.F}}) {
    inspect.Style().Set(ui::style::Height, ui::Length(tall));
    panel.Update();
    EXPECT_FLOAT_EQ(Inline(*tree->Find("inspect-card"), ui::style::Width), wide) << tall;
  }
}

}  // namespace
}  // namespace quennath::menus
