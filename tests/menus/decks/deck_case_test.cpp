/*
 * Checks how the deck manager dresses a deck: its featured cards, sleeve, playmat and arena, the
 * preview on the table and the place of the preview button. The tests sign a player in, mostly
 * store a small deck, build the manager and then act through its methods or by clicks on named
 * elements. Results are read in two places, the elements on screen and the deck in the store,
 * because a choice has to reach both. Signing in also settles which sleeves the player holds,
 * which decides where stepping through them can stop.
 */
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "presentation/board/card_highlight.h"

#include "platform/render/device.h"

#include "hosting/duel_handoff.h"
#include "manager_fixture.h"
#include "menus/kit/deck_dressing.h"
#include "presentation/services/touch_layout.h"

namespace quennath::menus {
namespace {

using testing::ElementsAre;

// A deck without a presentation reads as three empty slots, so tests can compare it like one that
// has been dressed.
std::vector<std::optional<std::string>> Featured(const decks::DeckDocument& deck) {
  if (!deck.Presentation) return {std::nullopt, std::nullopt, std::nullopt};
  const auto featured = deck.Presentation->Featured();
  return {featured.begin(), featured.end()};
}

// Reads the five places of the sleeve reel from left to right and turns each leaf's material class
// back into a sleeve key. A leaf with no known class adds nothing, so the result is then shorter
// than five and the comparison fails.
std::vector<std::string> Sleeves(DeckManagerScreen& manager) {
  std::vector<std::string> keys;
  for (int n = 0; n < 5; ++n) {
    // The first fan slot serves only as a way to the panel's root, from which the reel is searched
    // by name.
    ui::Element& reel = *manager.Case().Fan()[0]->Panel()->Root().Find("reel-" + std::to_string(n));
    ui::Element& leaf = *reel.Find("art");
    for (const Sleeve& sleeve : DeckDressing::Sleeves)
      if (leaf.HasClass(sleeve.MaterialClass)) keys.emplace_back(sleeve.Key);
  }
  return keys;
}

TEST_F(ManagerTest, FeaturingFillsTheChosenSlotAndMovesOn) {
  SignIn();
  Store(Small("d-a", "A"));
  DeckManagerScreen& manager = Make();
  // Slots are numbered from 0 in code and from 1 in the texts the player reads.
  EXPECT_EQ(manager.Case().SlotHint().Text(), "Choose Featured Card 1");
  manager.Feature("c1");
  EXPECT_EQ(manager.Slot(), 1);
  EXPECT_EQ(manager.Case().SlotHint().Text(), "Choose Featured Card 2");
  EXPECT_EQ(Text("featured-label"), "FEATURED — SLOT 2");
  // A card may be featured twice.
  manager.Feature("c1");
  EXPECT_EQ(manager.Slot(), 2);
  // The second press did not empty anything although slot 0 held c1: only the card in the chosen
  // slot, then the empty slot 1, is compared.
  EXPECT_THAT(Featured(*decks.Get("d-a")), ElementsAre("c1", "c1", std::nullopt));
  manager.Feature("c3");
  // After the third slot the choice wraps round to the first, which holds c1. That is what makes
  // the next press on c1 an emptying one.
  EXPECT_EQ(manager.Slot(), 0);
  // Pressing the card the chosen slot holds empties the slot and keeps it chosen.
  manager.Feature("c1");
  EXPECT_EQ(manager.Slot(), 0);
  EXPECT_THAT(Featured(*decks.Get("d-a")), ElementsAre(std::nullopt, "c1", "c3"));
  EXPECT_TRUE(manager.Case().Fan()[0]->HasClass("card-slot--empty"));
  EXPECT_FALSE(manager.Case().Fan()[1]->HasClass("card-slot--empty"));
  // The pool offers each of the deck's cards once, and a press on a tile features it.
  ASSERT_TRUE(tree->Find("pool-c2"));
  Click(*tree->Find("pool-c2"));
  // The emptied slot was still chosen, so c2 lands in it and the other two stay as they are.
  EXPECT_THAT(Featured(*decks.Get("d-a")), ElementsAre("c2", "c1", "c3"));
}

TEST_F(ManagerTest, TheChosenSlotStandsOnTopOfTheFan) {
  SignIn();
  Store(Small("d-a", "A"));
  DeckManagerScreen& manager = Make();
  // The press goes to the dot's parent, which is the element that takes the click.
  Click(*manager.Case().SlotDots()[2]->Parent());
  EXPECT_EQ(manager.Slot(), 2);
  const ui::Element& chosen = *manager.Case().Fan()[2];
  ui::Element& group = *chosen.Parent();
  // Later children are drawn over earlier ones, so the chosen card has to be the last child. `Fan`
  // keeps the order of the slots all the same, and index 2 still finds it.
  EXPECT_EQ(group.Children().back().get(), &chosen);
  EXPECT_EQ(chosen.Style().Get(ui::style::Scale), Vec2(1));
  EXPECT_EQ(manager.Case().Fan()[0]->Style().Get(ui::style::Scale), Vec2(DeckCase::FanRest));
  EXPECT_EQ(manager.Case().SlotDots()[2]->Style().Get(ui::style::Width),
            ui::Length(DeckCase::DotWide));
  EXPECT_EQ(manager.Case().SlotDots()[0]->Style().Get(ui::style::Width),
            ui::Length(DeckCase::DotHeight));
  EXPECT_TRUE(group.Find("feature-2-glow")->IsShown());
  EXPECT_FALSE(group.Find("feature-0-glow")->IsShown());
  EXPECT_TRUE(group.Find("feature-2-shade")->HasClass("depth-panel"));
  EXPECT_TRUE(group.Find("feature-0-shade")->HasClass("depth-plate"));
  // The slots are 0 to 2; a number beyond them is ignored and the choice stays.
  manager.ChooseSlot(3);
  EXPECT_EQ(manager.Slot(), 2);
  // Choosing a deck starts again at the first slot.
  manager.Select("d-a");
  EXPECT_EQ(manager.Slot(), 0);
}

TEST_F(ManagerTest, SteppingSkipsTheSleevesThePlayerDoesNotHold) {
  // The player holds only the sleeves at 1 and 4, which leaves a gap to skip in the middle and one
  // across the ends of the list.
  SignIn(std::vector<std::string>{std::string(DeckDressing::Sleeves[1].Key),
                                  std::string(DeckDressing::Sleeves[4].Key)});
  Store(Small("d-a", "A"));
  DeckManagerScreen& manager = Make();
  // The sleeve at 0 is not held, so the manager opens on the first one that is.
  EXPECT_EQ(manager.SleeveIndex(), 1);
  EXPECT_TRUE(manager.Offers(DeckDressing::Sleeves[1]));
  EXPECT_FALSE(manager.Offers(DeckDressing::Sleeves[0]));
  manager.NextSleeve();
  EXPECT_EQ(manager.SleeveIndex(), 4);
  // The step is written to the stored deck at once, with no separate save.
  EXPECT_EQ(decks.Get("d-a")->Presentation->Sleeve, DeckDressing::Sleeves[4].Key);
  Click(*tree->Find("next"));
  // From 4 the next held sleeve is 1 again, past the end of the list; stepping back from 1 wraps
  // the other way to 4.
  EXPECT_EQ(manager.SleeveIndex(), 1);
  Click(*tree->Find("prev"));
  EXPECT_EQ(manager.SleeveIndex(), 4);
  // The reel shows the nearest held sleeves on both sides of the shown one.
  const std::string held1(DeckDressing::Sleeves[1].Key), held4(DeckDressing::Sleeves[4].Key);
  // The shown sleeve, 4, is in the middle. With only two held, each step to either side alternates
  // between them, so the same sleeve appears several times.
  EXPECT_THAT(Sleeves(manager), ElementsAre(held4, held1, held4, held1, held4));
  // The row shows the new sleeve too.
  EXPECT_TRUE(
      Row("d-a").Find("sleeve")->Find("art")->HasClass(DeckDressing::Sleeves[4].MaterialClass));
}

TEST_F(ManagerTest, ADeckInASleeveNotHeldSaysSoUntilItSteps) {
  SignIn(std::vector<std::string>{std::string(DeckDressing::Sleeves[2].Key)});
  decks::DeckDocument deck = Small("d-a", "A");
  // The deck wears sleeve 5 while the player holds only 2.
  deck.Dress().Sleeve = std::string(DeckDressing::Sleeves[5].Key);
  Store(deck);
  DeckManagerScreen& manager = Make();
  // The deck's own sleeve is shown as it is, not silently replaced by one the player holds.
  EXPECT_EQ(manager.SleeveIndex(), 5);
  EXPECT_EQ(Text("sleeve-name"), std::string(DeckDressing::Sleeves[5].Name) + " · NOT OWNED");
  // Sleeve 2 is the only one held, so a step forward from 5 has to come round to it, and the note
  // disappears.
  manager.StepSleeve(1);
  EXPECT_EQ(manager.SleeveIndex(), 2);
  EXPECT_EQ(Text("sleeve-name"), std::string(DeckDressing::Sleeves[2].Name));
}

TEST_F(ManagerTest, HoldingNoSleeveOffersThemAll) {
  // Signed in with an empty list of held sleeves, which must not leave the player without a
  // choice.
  SignIn(std::vector<std::string>{});
  Store(Small("d-a", "A"));
  DeckManagerScreen& manager = Make();
  for (const Sleeve& sleeve : DeckDressing::Sleeves) {
    EXPECT_TRUE(manager.Offers(sleeve)) << sleeve.Key;
    // One step for each sleeve takes the label through the whole list, and none of them may be
    // marked as not owned.
    manager.NextSleeve();
    EXPECT_EQ(Text("sleeve-name").find("NOT OWNED"), std::string::npos);
  }
}

TEST_F(ManagerTest, AnUndressedDeckWearsTheFirstPlaymatAndNoArena) {
  const std::vector<Playmat> mats = DeckDressing::Playmats();
  const std::vector<ArenaScenery> arenas = DeckDressing::Arenas();
  // The test indexes two playmats and one arena below, so it stops here if there are fewer.
  ASSERT_GE(mats.size(), 2U);
  ASSERT_FALSE(arenas.empty());
  SignIn();
  Store(Small("d-a", "A"));
  DeckManagerScreen& manager = Make();
  // The first playmat is marked as worn without the deck having chosen it, whereas for the arena
  // the tile for none is marked.
  EXPECT_TRUE(tree->Find("mat-" + mats[0].Key)->HasClass("row-wash--on"));
  EXPECT_FALSE(tree->Find("mat-" + mats[1].Key)->HasClass("row-wash--on"));
  EXPECT_TRUE(tree->Find("arena-none")->HasClass("row-wash--on"));
  EXPECT_EQ(Text("mat-name"), DeckDressing::Shown(mats[0].Name));

  Click(*tree->Find("mat-" + mats[1].Key));
  Click(*tree->Find("arena-" + arenas[0].Key));
  EXPECT_EQ(decks.Get("d-a")->Presentation->Playmat, mats[1].Key);
  EXPECT_EQ(decks.Get("d-a")->Presentation->Arena, arenas[0].Key);
  EXPECT_TRUE(tree->Find("mat-" + mats[1].Key)->HasClass("row-wash--on"));
  EXPECT_FALSE(tree->Find("arena-none")->HasClass("row-wash--on"));
  Click(*tree->Find("arena-none"));
  // Choosing none removes the arena from the stored deck instead of storing a key for it.
  EXPECT_EQ(decks.Get("d-a")->Presentation->Arena, std::nullopt);
  manager.ChoosePlaymat("");
  EXPECT_EQ(decks.Get("d-a")->Presentation->Playmat, std::nullopt);
}

TEST_F(ManagerTest, PreviewShowsTheDressOnTheTableAndComesBackToTheDeck) {
  const std::vector<Playmat> mats = DeckDressing::Playmats();
  SignIn();
  Store(Small("d-a", "A"));
  Store(Small("d-b", "B"));
  DeckManagerScreen& manager = Make();
  // The second deck is selected so that the id remembered below cannot be mistaken for a default
  // to the first.
  manager.Select("d-b");
  manager.ChooseSleeve(3);
  Click(manager.Case().PreviewButton());
  EXPECT_THAT(crossing.asked, ElementsAre("enter Staged"));
  EXPECT_EQ(manager.SceneLoaded(), "Staged");
  const std::optional<hosting::HeldDemo> demo = hosting::DuelHandoff::TakeDemo();
  ASSERT_TRUE(demo);
  EXPECT_EQ(demo->Sleeve(), DeckDressing::Sleeves[3].Key);
  // No playmat was chosen, so the table receives the key of the first one, the same that the
  // manager shows as worn.
  EXPECT_EQ(demo->Playmat(), mats[0].Key);
  EXPECT_EQ(demo->Arena(), "");
  EXPECT_EQ(DeckManagerScreen::TakePreviewed(), "d-b");
  // Taking the remembered id clears it, so a second call finds nothing. Being static, it can be
  // asked without the manager that set it.
  EXPECT_EQ(DeckManagerScreen::TakePreviewed(), std::nullopt);
}

TEST_F(ManagerTest, ThePoolGlowsUnderTheTileThePointerIsOn) {
  SignIn();
  Store(Small("d-a", "A"));
  DeckManagerScreen& manager = Make();
  panel.Update();
  ui::Element& tile = *tree->Find("pool-c1");
  ui::Send(tile, ui::PointerEnterEvent{});
  EXPECT_EQ(manager.Case().Lit(), &tile);
  EXPECT_TRUE(manager.Case().FeaturedGlow().IsShown());
  // It wears the table's own glow of a playable card.
  ASSERT_TRUE(render::Device::IsOpen());
  const auto worn = manager.Case().FeaturedGlow().Style().Get(ui::style::BackgroundImage);
  ASSERT_TRUE(worn);
  // The style value can hold other kinds of image; get_if gives null for those, and the assertion
  // stops the test before the dereference.
  const auto* texture = std::get_if<std::shared_ptr<render::Texture>>(&*worn);
  ASSERT_TRUE(texture);
  // The pointers are compared, so the glow has to be the same shared texture and not a copy that
  // looks alike.
  EXPECT_EQ(*texture, presentation::CardHighlight::PlayableGlow());
  // The pointer leaves a tile that is not the lit one. This must not put out the glow on c1, as
  // could happen if the leave of an old tile came after the enter of a new one.
  ui::Send(*tree->Find("pool-c2"), ui::PointerLeaveEvent{});
  EXPECT_TRUE(manager.Case().FeaturedGlow().IsShown());
  ui::Send(tile, ui::PointerLeaveEvent{});
  EXPECT_EQ(manager.Case().Lit(), nullptr);
  EXPECT_FALSE(manager.Case().FeaturedGlow().IsShown());
}

}  // namespace
}  // namespace quennath::menus

namespace quennath::menus {
namespace {

TEST_F(ManagerTest, OnATouchLayoutTheEyeTakesARowOfItsOwnUnderThePresentationsHead) {
  // The touch class is on the panel's root before the manager is made, so the screen is built with
  // it in place.
  panel.Root().AddClass(presentation::TouchLayout::DensityClass);
  SignIn();
  Store(Small("d-a", "A"));
  DeckManagerScreen& manager = Make();
  const ui::Ref<> header = tree->Find("pres-header");
  ui::Element& column = *header->Parent();
  const std::size_t at = *column.IndexOf(*header);
  // Makes sure that the head has a following sibling before that one is indexed.
  ASSERT_LT(at + 1, column.Children().size());
  const ui::Ref<> row = column.Children()[at + 1];
  EXPECT_EQ(row->Name(), "preview-row");
  // The button itself has moved into the new row; finding a row of that name would not show this.
  EXPECT_EQ(manager.Case().PreviewButton().Parent(), row.get());
  EXPECT_EQ(Row("d-a").Find("meta")->Style().Get(ui::style::WhiteSpace), ui::WhiteSpace::NoWrap);
  EXPECT_EQ(manager.Case().SlotDots()[0]->Parent()->Style().Get(ui::style::MarginRight),
            ui::Length(0));
}

// The counterpart of the touch test: without the density class the button shares a parent with the
// count, and no preview row exists. No deck is stored, so the arrangement does not depend on
// having one.
TEST_F(ManagerTest, OnADesktopTheEyeStandsBesideThePresentationsCount) {
  SignIn();
  DeckManagerScreen& manager = Make();
  ui::Element& beside = *manager.Case().PreviewButton().Parent();
  const std::size_t at = *beside.IndexOf(manager.Case().PreviewButton());
  // With the button as first child, `at - 1` would wrap round to a huge unsigned index.
  ASSERT_GT(at, 0U);
  EXPECT_EQ(beside.Children()[at - 1]->Name(), "count");
  EXPECT_FALSE(tree->Find("preview-row"));
}

}  // namespace
}  // namespace quennath::menus
