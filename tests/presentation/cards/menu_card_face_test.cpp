/*
 * Checks MenuCardFace, which shows a printing over a tree of interface elements, either as a tile
 * with a count badge or as a hero with the card's words in labels. Most tests parse a small layout
 * with Tree, build a face over it with Face, change what it shows, and read names, texts, classes
 * and styles back from the tree. Pictures go to NamedPictures, so the name of the leaf's child
 * tells what the face asked for. Tests that need resolved fonts or layout sizes add a Panel and
 * must run its Update first. The last ones cover the static palette and sizing helpers.
 */
#include "presentation/cards/menu_card_face.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/errors.h"
#include "core/log.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel.h"
#include "platform/ui/style_sheet.h"
#include "platform/ui/text_element.h"
#include "support/log_capture.h"
#include "words/menus/menu_words.h"

namespace quennath::presentation {
namespace {

using testing::HasSubstr;
using wire::CardKind;
using wire::Finish;
using wire::ResourceType;

// Keeps child order, so a comparison checks the sequence of the elements as well as which ones
// were built.
std::vector<std::string> ChildNames(const ui::Element& element) {
  std::vector<std::string> names;
  for (const ui::Ref<>& child : element.Children()) names.push_back(child->Name());
  return names;
}

/// Stands in for the live card: the leaf gets one child named after the printing it shows.
class NamedPictures final : public CardPictures {
 public:
  // The finish is written into the name, so a test can tell a foil request from a plain one by
  // text alone.
  void Show(ui::Element& leaf, const wire::CatalogueEntry& printing, Finish finish) override {
    Put(leaf, printing.Name + (finish == Finish::Foil ? " (foil)" : ""), false);
  }
  // Neither the texture nor the finish is looked at; the suffix and the with-art class only record
  // that the face came this way instead of through Show.
  void ShowOver(ui::Element& leaf, const wire::CatalogueEntry& printing,
                std::shared_ptr<render::Texture>, Finish) override {
    Put(leaf, printing.Name + " over given art", true);
  }
  void Clear(ui::Element& leaf) override { leaf.Clear(); }
  // Both child lists are copied before anything moves, since adding an element to one leaf takes
  // it out of the other and would change a list while it is being walked.
  void Trade(ui::Element& leaf, ui::Element& other) override {
    ++trades;
    const std::vector<ui::Ref<>> mine(leaf.Children().begin(), leaf.Children().end());
    const std::vector<ui::Ref<>> theirs(other.Children().begin(), other.Children().end());
    for (const ui::Ref<>& each : mine) other.Add(each);
    for (const ui::Ref<>& each : theirs) leaf.Add(each);
  }
  // Reads back the class that Put sets, so it is true after ShowOver and false after Show or
  // Clear.
  bool HasArt(ui::Element& leaf) const override {
    return !leaf.Children().empty() && leaf.Children()[0]->HasClass("with-art");
  }

  static std::string Shown(ui::Element& leaf) {
    return leaf.Children().empty() ? std::string() : leaf.Children()[0]->Name();
  }

  // Rises only when a face passes a trade on, which lets a test see that a trade with nothing to
  // swap was skipped.
  int trades = 0;

 private:
  // Clearing first keeps the leaf at one child, which HasArt and Shown rely on when they look at
  // the first.
  static void Put(ui::Element& leaf, std::string name, bool art) {
    leaf.Clear();
    const ui::Ref<> picture = ui::Make();
    picture->SetName(std::move(name));
    picture->SetClass("with-art", art);
    leaf.Add(picture);
  }
};

// Words that the face sets in bold wherever the rules text below uses them.
const std::vector<std::string> kKeywords = {"Guard", "Ignite"};

// Builds a new entry on each call, with an id that follows the name, so two calls with one name
// stand for the same card. The id has to be filled before the name is moved from. Only the two
// creature kinds get stats; a spell has none to print.
wire::CatalogueEntry Printing(std::string name, CardKind kind = CardKind::Spell,
                              std::string rules = {}) {
  wire::CatalogueEntry printing;
  printing.Id = wire::CardDefinitionId{name};
  printing.Name = std::move(name);
  printing.Kind = kind;
  printing.ResourceValue = 2;
  printing.ResourceType = ResourceType::Mana;
  printing.RulesText = std::move(rules);
  printing.Metadata.Serial = "core-009";
  printing.Metadata.SetCode = "core";
  printing.Metadata.Artist = "Ada Marr";
  if (kind == CardKind::Creature || kind == CardKind::LegendaryCreature)
    printing.Stats = wire::CreatureStats{.BaseAtk = 3, .BaseMaxHp = 4, .Subtypes = {}};
  return printing;
}

// Wraps the fragment in a Layout element and grows it inside a temporary holder. Only the first
// child is returned, so the fragment should have a single root; the returned reference keeps that
// root alive once the holder is gone.
ui::Ref<> Tree(std::string_view xml) {
  const ui::Ref<> holder = ui::Make();
  ui::LayoutDocument::Parse("<Layout>" + std::string(xml) + "</Layout>", "face.xml")
      ->InstantiateInto(*holder);
  return holder->Children()[0];
}

// Holds the six elements a hero requires and two that are there to be watched: after-rules shows
// where the effect rows go in, and left-over shows that the stats row is emptied before it is
// filled. No element carries the card-slot class, so the face has to add it.
constexpr std::string_view kHero = R"(<Element name="hero">
  <Element name="card-art"/>
  <Element name="words">
    <Label name="card-name"/>
    <Label name="taxonomy"/>
    <Label name="rules-text" class="t-body"/>
    <Label name="after-rules"/>
    <Element name="stats"><Label name="left-over"/></Element>
    <Element name="serial-row"/>
  </Element>
</Element>)";

class MenuCardFaceTest : public testing::Test {
 protected:
  // Faces built in one test share one NamedPictures, so its trade count covers both sides of a
  // trade.
  std::unique_ptr<MenuCardFace> Face(const ui::Ref<>& root, CardFaceMode mode) {
    return std::make_unique<MenuCardFace>(root, mode, kKeywords, pictures);
  }

  template <class T = ui::TextElement>
  static T& Named(ui::Element& root, std::string_view name) {
    return *root.Require<T>(name, "face.xml");
  }

  static std::string Text(ui::Element& root, std::string_view name) {
    return Named(root, name).Text();
  }

  std::shared_ptr<NamedPictures> pictures = std::make_shared<NamedPictures>();
};

TEST_F(MenuCardFaceTest, ATileFindsItsSlotAndMakesAnArtLeafWhereThereIsNone) {
  const ui::Ref<> slot = Tree(R"(<Element name="tile" class="card-slot"/>)");
  // The root carries the class itself and is therefore its own slot.
  EXPECT_EQ(&Face(slot, CardFaceMode::Tile)->Slot(), slot.get());

  const ui::Ref<> nested =
      Tree(R"(<Element name="cell"><Element name="inner" class="card-slot"/></Element>)");
  // Here the slot is a descendant without children, so the face adds an art leaf and marks it
  // empty from the start.
  const auto inner = Face(nested, CardFaceMode::Tile);
  EXPECT_EQ(inner->Slot().Name(), "inner");
  ASSERT_EQ(inner->Slot().Children().size(), 1u);
  EXPECT_EQ(&inner->ArtLeaf(), inner->Slot().Children()[0].get());
  EXPECT_TRUE(inner->ArtLeaf().HasClass("card-slot__art"));
  EXPECT_TRUE(inner->ArtLeaf().HasClass("card-slot--empty"));

  const ui::Ref<> plain =
      Tree(R"(<Element name="plain"><Element name="x"/><Element name="art"/></Element>)");
  // With no card-slot in the tree the root serves as the slot, and the child already named art is
  // taken as the leaf. The count of two shows that no further leaf was added.
  const auto bare = Face(plain, CardFaceMode::Tile);
  EXPECT_EQ(&bare->Slot(), plain.get());
  EXPECT_EQ(bare->ArtLeaf().Name(), "art");
  EXPECT_EQ(plain->Children().size(), 2u);
  EXPECT_THROW(MenuCardFace(nullptr, CardFaceMode::Tile, kKeywords, pictures), ArgumentError);
}

TEST_F(MenuCardFaceTest, TheBadgeShowsACountOfOneOrMore) {
  const ui::Ref<> tile =
      Tree(R"(<Element class="card-slot"><Label name="count-badge" text="9"/></Element>)");
  const auto face = Face(tile, CardFaceMode::Tile);
  ui::TextElement& badge = Named(*tile, "count-badge");
  // The 9 from the layout is wiped while the face is built, before anything is shown.
  EXPECT_EQ(badge.Text(), "");
  EXPECT_FALSE(badge.IsShown());

  face->Show(Printing("Ember Warden"), 3, Finish::Foil);
  EXPECT_EQ(badge.Text(), "3");
  EXPECT_TRUE(badge.IsShown());
  EXPECT_EQ(NamedPictures::Shown(face->ArtLeaf()), "Ember Warden (foil)");
  EXPECT_FALSE(face->ArtLeaf().HasClass("card-slot--empty"));
  // Card and finish must both match, and not by address: the printing passed here is a new object.
  EXPECT_TRUE(face->Shows(Printing("Ember Warden"), Finish::Foil));
  EXPECT_FALSE(face->Shows(Printing("Ember Warden"), Finish::NonFoil));
  EXPECT_FALSE(face->Shows(Printing("Storm Caller"), Finish::Foil));

  // A count below one hides the badge and empties its text, so no zero or minus sign is ever
  // printed.
  for (const int none : {0, -2}) {
    face->Show(Printing("Ember Warden"), none, Finish::NonFoil);
    EXPECT_EQ(badge.Text(), "") << none;
    EXPECT_FALSE(badge.IsShown()) << none;
  }
  // SetCount changes the badge without another Show. SetFinish asks again for the picture of the
  // printing already on show, which here goes from plain to foil.
  face->SetCount(12);
  EXPECT_EQ(badge.Text(), "12");
  face->SetFinish(Finish::Foil);
  EXPECT_EQ(NamedPictures::Shown(face->ArtLeaf()), "Ember Warden (foil)");
}

TEST_F(MenuCardFaceTest, GivenArtIsForgottenByTheNextShowAndNothingClearsTheSlot) {
  const ui::Ref<> tile = Tree(R"(<Element class="card-slot"/>)");
  const auto face = Face(tile, CardFaceMode::Tile);
  // The overload decides, not the pointer: even a null texture leads to ShowOver.
  face->Show(Printing("Ember Warden"), std::shared_ptr<render::Texture>(), Finish::NonFoil);
  EXPECT_EQ(NamedPictures::Shown(face->ArtLeaf()), "Ember Warden over given art");
  EXPECT_TRUE(face->HasArt());
  face->Show(Printing("Ember Warden"), Finish::NonFoil);
  EXPECT_EQ(NamedPictures::Shown(face->ArtLeaf()), "Ember Warden");
  EXPECT_FALSE(face->HasArt());

  // The printing is forgotten along with the picture, and the leaf gets its empty class back.
  face->ShowNothing();
  EXPECT_TRUE(face->ArtLeaf().Children().empty());
  EXPECT_EQ(face->Printed(), nullptr);
  EXPECT_EQ(face->Finish(), Finish::NonFoil);
  EXPECT_TRUE(face->ArtLeaf().HasClass("card-slot--empty"));
}

TEST_F(MenuCardFaceTest, AHeroNeedsEachOfItsElements) {
  for (const std::string_view name :
       {"card-name", "card-art", "taxonomy", "rules-text", "stats", "serial-row"}) {
    // Each name needs a new tree, because the element is torn out for good and the other five must
    // be present for the error to name the right one.
    const ui::Ref<> hero = Tree(kHero);
    hero->Find(name)->RemoveFromParent();
    try {
      // The face is dropped at once; only whether its construction throws matters here.
      Face(hero, CardFaceMode::Hero);
      ADD_FAILURE() << "built without " << name;
    } catch (const ArgumentError& error) {
      EXPECT_EQ(error.Parameter(), "root");
      EXPECT_THAT(error.what(), HasSubstr("a card face was built over a tree with no `" +
                                          std::string(name) + "` in it"));
    }
  }
}

TEST_F(MenuCardFaceTest, AHeroBuildsItsRowsAndSizesItsSlotOffTouchScreens) {
  const ui::Ref<> hero = Tree(kHero);
  const auto face = Face(hero, CardFaceMode::Hero);
  ui::Element& slot = face->Slot();
  EXPECT_TRUE(slot.HasClass("card-slot"));
  // A width of 215 gives a height of 215 × 7 / 5 = 301, compared with a small tolerance because it
  // is worked out in floating point.
  EXPECT_EQ(slot.Style().Get(ui::style::Width), ui::Length(215));
  EXPECT_NEAR(slot.Style().Get(ui::style::Height)->Value, 301, 1e-3);

  ui::Element& words = *hero->Find("words");
  // The rules text is child 2, so the container for effect rows goes in straight after it and
  // pushes after-rules from 3 to 4.
  EXPECT_EQ(words.Children()[3]->Name(), "rules-effects");
  EXPECT_EQ(words.Children()[4]->Name(), "after-rules");
  EXPECT_THAT(ChildNames(*hero->Find("stats")),
              testing::ElementsAre("resource-word", "stats-gap", "resource-value",
                                   "resource-suffix", "atk", "hp"));
  ui::Element& serialRow = *hero->Find("serial-row");
  EXPECT_THAT(ChildNames(serialRow), testing::ElementsAre("serial", "artist", "set-code"));
  EXPECT_EQ(serialRow.Style().Get(ui::style::FlexWrap), ui::FlexWrap::NoWrap);
  EXPECT_EQ(serialRow.Style().Get(ui::style::JustifyContent), ui::Justify::SpaceBetween);
  EXPECT_EQ(Text(*hero, "resource-suffix"), "COST");
  EXPECT_NE(hero->Find("atk-icon"), nullptr);
  EXPECT_NE(hero->Find("hp-value"), nullptr);
  // These elements exist from the start but stay hidden, as no printing has been shown that could
  // fill them.
  EXPECT_FALSE(hero->Find("atk")->IsShown());
  EXPECT_FALSE(hero->Find("resource-suffix")->IsShown());

  const ui::Ref<> touch = ui::Make();
  touch->AddClass("touch--density");
  const ui::Ref<> onTouch = Tree(kHero);
  // The hero joins its holder before the face is built, because the touch class sits on an
  // ancestor and decides how the face is laid out. The slot then gets no width from the face.
  touch->Add(onTouch);
  const auto touchFace = Face(onTouch, CardFaceMode::Hero);
  EXPECT_EQ(touchFace->Slot().Style().Get(ui::style::Width), std::nullopt);

  // A phone's menus are touch-laid without the density class: both forms pack the serial row at
  // its start and let it wrap.
  for (const ui::Ref<>& holder : {touch, ui::Make()}) {
    // The first pass reuses the holder with the density class; the second gives a bare holder the
    // plain touch class.
    if (holder != touch) holder->AddClass("touch");
    const ui::Ref<> tree = Tree(kHero);
    holder->Add(tree);
    const auto laid = Face(tree, CardFaceMode::Hero);
    ui::Element& row = *tree->Find("serial-row");
    EXPECT_THAT(ChildNames(row), testing::ElementsAre("serial", "artist", "set-code"));
    EXPECT_EQ(row.Style().Get(ui::style::FlexWrap), ui::FlexWrap::Wrap);
    EXPECT_EQ(row.Style().Get(ui::style::JustifyContent), ui::Justify::FlexStart);
    // A row packed at its start puts no space between its items, so the first two carry a margin
    // of 12 and the last one has none.
    for (const char* name : {"serial", "artist"})
      EXPECT_EQ(tree->Find(name)->Style().Get(ui::style::MarginRight), ui::Length(12)) << name;
    EXPECT_EQ(tree->Find("set-code")->Style().Get(ui::style::MarginRight), std::nullopt);
  }
}

TEST_F(MenuCardFaceTest, AHeroPrintsTheCardsWordsBoundToTheMenuWords) {
  const ui::Ref<> hero = Tree(kHero);
  const auto face = Face(hero, CardFaceMode::Hero);
  // The text splits at the trigger marker: the line before it goes to the rules text, and the
  // ENTRANCE line becomes an effect row of its own.
  face->Show(Printing("Ember Warden", CardKind::Creature, "Guard.\n<ENTRANCE> Ignite 1."),
             Finish::NonFoil);
  EXPECT_EQ(Text(*hero, "card-name"), "EMBER WARDEN");
  EXPECT_EQ(Text(*hero, "taxonomy"), "CREATURE");
  EXPECT_EQ(Text(*hero, "rules-text"), "<b>Guard</b>.");
  EXPECT_EQ(Text(*hero, "resource-word"), "MANA");
  EXPECT_EQ(Text(*hero, "resource-value"), "2");
  EXPECT_EQ(Text(*hero, "atk-value"), "3");
  EXPECT_EQ(Text(*hero, "hp-value"), "4");
  EXPECT_EQ(Text(*hero, "serial"), "CORE-009");
  EXPECT_EQ(Text(*hero, "artist"), "ART BY ADA MARR");
  EXPECT_EQ(Text(*hero, "set-code"), "CORE");
  for (const std::string_view bound : {"card-name", "taxonomy", "rules-text", "artist"})
    EXPECT_TRUE(words::MenuWords::Says(Named(*hero, bound))) << bound;
  // No vision has been set on this face, so this is the mana ink for Off, the same value the
  // palette test expects.
  EXPECT_EQ(Named(*hero, "resource-word").Style().Get(ui::style::Color), Color::FromHex(0x3A8EDE));

  // The container is made once, with the face, so this reference still holds after ShowNothing has
  // taken the rows out.
  ui::Element& effects = *hero->Find("rules-effects");
  ASSERT_EQ(effects.Children().size(), 1u);
  ui::Element& row = *effects.Children()[0];
  EXPECT_TRUE(row.HasClass("hero-effect"));
  ASSERT_EQ(row.Children().size(), 2u);
  EXPECT_EQ(row.Children()[0]->Name(), "icon");
  // The marker itself is not printed: the icon stands in its place, and the label holds only the
  // words after it.
  const auto label = std::dynamic_pointer_cast<ui::TextElement>(row.Children()[1]);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Text(), "<b>Ignite</b> 1.");
  EXPECT_TRUE(label->HasClass("hero-effect__text"));

  face->ShowNothing();
  EXPECT_EQ(Text(*hero, "card-name"), "");
  EXPECT_EQ(Text(*hero, "resource-word"), "");
  EXPECT_FALSE(hero->Find("hp")->IsShown());
  EXPECT_TRUE(effects.Children().empty());
}

TEST_F(MenuCardFaceTest, ALegendaryCreatureHidesTheCostAndTakesTheBountyInkOfTheVision) {
  const ui::Ref<> hero = Tree(kHero);
  const auto face = Face(hero, CardFaceMode::Hero);
  // Printing gives this card mana as its resource type, so the word BOUNTY shows that the
  // legendary kind outweighs it.
  face->Show(Printing("Old King", CardKind::LegendaryCreature, "<PASSIVE> Guard."),
             Finish::NonFoil);
  EXPECT_FALSE(hero->Find("resource-suffix")->IsShown());
  EXPECT_EQ(Text(*hero, "resource-word"), "BOUNTY");
  EXPECT_EQ(Named(*hero, "resource-word").Style().Get(ui::style::Color), Color::FromHex(0x9A5ED6));
  // No requirement lines above its effects: the rules text gives way to the effect rows.
  EXPECT_FALSE(hero->Find("rules-text")->IsShown());

  // A change of vision repaints the word, the value and the icon in place, without another Show.
  face->SetVision(ColourVision::Tritanopia);
  EXPECT_EQ(Named(*hero, "resource-word").Style().Get(ui::style::Color), Color::FromHex(0xC83C82));
  EXPECT_EQ(Named(*hero, "hp-value").Style().Get(ui::style::Color), Color::FromHex(0xFF8296));
  EXPECT_EQ(hero->Find("hp-icon")->Style().Get(ui::style::BackgroundTint),
            Color::FromHex(0xFF8296));
}

TEST_F(MenuCardFaceTest, AQuestIsDrawnAsBulletedObjectivesClosedUpBetweenItsLines) {
  const ui::Ref<> hero = Tree(kHero);
  const auto face = Face(hero, CardFaceMode::Hero);
  // One trigger with three lines: heading, objective and reward. They share a single effect row,
  // whose second child is a container of lines where a simple effect has one label.
  face->Show(Printing("Hunt", CardKind::Spell,
                      "<ACTIVE> Hunter's Quest:\nIgnite 2 creatures.\nReward: Draw 1."),
             Finish::NonFoil);
  ui::Element& row = *hero->Find("rules-effects")->Children()[0];
  ASSERT_EQ(row.Children().size(), 2u);
  ui::Element& lines = *row.Children()[1];
  EXPECT_TRUE(lines.HasClass("hero-effect__lines"));
  ASSERT_EQ(lines.Children().size(), 3u);

  ui::Element& objective = *lines.Children()[1];
  EXPECT_TRUE(objective.HasClass("quest-objective"));
  ASSERT_EQ(objective.Children().size(), 2u);
  const auto bullet = std::dynamic_pointer_cast<ui::TextElement>(objective.Children()[0]);
  EXPECT_EQ(bullet->Text(), "\u2022");
  const auto words = std::dynamic_pointer_cast<ui::TextElement>(objective.Children()[1]);
  EXPECT_EQ(words->Text(), "<b>Ignite</b> 2 creatures.");
  for (const auto& label : {bullet, words}) {
    EXPECT_EQ(label->Style().Get(ui::style::MarginTop), ui::Length(0));
    EXPECT_EQ(label->Style().Get(ui::style::PaddingBottom), ui::Length(0));
  }

  // Only the edges between lines are closed up. The heading's top margin and the reward's bottom
  // padding are the outer edges and stay unset.
  auto& heading = dynamic_cast<ui::TextElement&>(*lines.Children()[0]);
  EXPECT_EQ(heading.Text(), "Hunter's Quest:");
  EXPECT_EQ(heading.Style().Get(ui::style::MarginTop), std::nullopt);
  EXPECT_EQ(heading.Style().Get(ui::style::MarginBottom), ui::Length(0));
  auto& reward = dynamic_cast<ui::TextElement&>(*lines.Children()[2]);
  // The word Reward is bold although it is not among kKeywords, so its markup comes from the quest
  // form and not from the keyword list.
  EXPECT_EQ(reward.Text(), "<b>Reward:</b> Draw 1.");
  EXPECT_EQ(reward.Style().Get(ui::style::PaddingTop), ui::Length(0));
  EXPECT_EQ(reward.Style().Get(ui::style::PaddingBottom), std::nullopt);
}

TEST_F(MenuCardFaceTest, AnEffectsIconFollowsTheSizeOfItsFirstLine) {
  DrivenClock clock;
  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  // The icon is sized from the label's resolved font size, which is known only once the hero sits
  // in a panel with this sheet and Update has run.
  panel.Root().AddSheet(ui::StyleSheet::Parse(".hero-effect__text { font-size: 15px; }", "t.css"));
  const ui::Ref<> hero = Tree(kHero);
  panel.Root().Add(hero);
  const auto face = Face(hero, CardFaceMode::Hero);
  face->Show(Printing("Ember Warden", CardKind::Spell, "<ENTRANCE> Ignite 1."), Finish::NonFoil);
  panel.Update();
  ui::Element& icon = *hero->Find("rules-effects")->Children()[0]->Children()[0];
  // 15 × 1.1 = 16.5, which rounds to the even 16.
  EXPECT_EQ(icon.Style().Get(ui::style::Width), ui::Length(16));
  EXPECT_EQ(icon.Style().Get(ui::style::Height), ui::Length(16));
  ASSERT_TRUE(icon.Style().Get(ui::style::MarginTop).has_value());
  // The offset itself is not pinned to a number; it only has to be whole, so that the icon starts
  // on a full pixel.
  const float top = icon.Style().Get(ui::style::MarginTop)->Value;
  EXPECT_EQ(top, std::round(top));
}

TEST_F(MenuCardFaceTest, TilesTradeWhatTheyShowAndAHeroRefuses) {
  const ui::Ref<> first =
      Tree(R"(<Element class="card-slot"><Label name="count-badge"/></Element>)");
  const ui::Ref<> second =
      Tree(R"(<Element class="card-slot"><Label name="count-badge"/></Element>)");
  const auto full = Face(first, CardFaceMode::Tile);
  const auto empty = Face(second, CardFaceMode::Tile);

  // Trading with itself, or between two empty tiles, has nothing to swap, so the pictures are not
  // even asked.
  full->Trade(*full);
  empty->Trade(*full);
  EXPECT_EQ(pictures->trades, 0);

  full->Show(Printing("Ember Warden"), 2, Finish::Foil);
  // From here on the variable names are reversed: full is the bare tile and empty holds the card.
  // Printing, count, finish, badge and the empty class must all cross over together with the
  // picture.
  full->Trade(*empty);
  EXPECT_EQ(pictures->trades, 1);
  EXPECT_EQ(full->Printed(), nullptr);
  EXPECT_EQ(full->Count(), 0);
  EXPECT_TRUE(full->ArtLeaf().Children().empty());
  EXPECT_TRUE(full->ArtLeaf().HasClass("card-slot--empty"));
  EXPECT_FALSE(Named(*first, "count-badge").IsShown());
  ASSERT_NE(empty->Printed(), nullptr);
  EXPECT_EQ(empty->Printed()->Printing().Name, "Ember Warden");
  EXPECT_EQ(empty->Finish(), Finish::Foil);
  EXPECT_EQ(NamedPictures::Shown(empty->ArtLeaf()), "Ember Warden (foil)");
  EXPECT_EQ(Text(*second, "count-badge"), "2");
  EXPECT_FALSE(empty->ArtLeaf().HasClass("card-slot--empty"));

  const auto hero = Face(Tree(kHero), CardFaceMode::Hero);
  try {
    // The caller is a tile, so the refusal has to look at the mode of the other face as well.
    empty->Trade(*hero);
    ADD_FAILURE() << "a hero traded";
  } catch (const InvalidOperationError& error) {
    EXPECT_STREQ(error.what(),
                 "only tiles trade their faces; a hero draws its words over its card");
  }
}

TEST_F(MenuCardFaceTest, TheShippedComponentsHoldEveryElementOfTheirFaces) {
  // Capturing starts before the components are loaded, so errors logged while loading them count
  // in the check at the end.
  const LogCapture log;
  DrivenClock clock;
  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  const ui::Ref<> heroTree = ui::Instantiate("components/HeroCard.xml");
  const ui::Ref<> tileTree = ui::Instantiate("components/CardTile.xml");
  ASSERT_NE(heroTree, nullptr);
  ASSERT_NE(tileTree, nullptr);
  panel.Root().Add(heroTree);
  panel.Root().Add(tileTree);
  const auto hero = Face(heroTree, CardFaceMode::Hero);
  const auto tile = Face(tileTree, CardFaceMode::Tile);
  // The ENTRANCE line is needed here: without an effect row there would be no element named icon
  // to look up below.
  hero->Show(Printing("Ember Warden", CardKind::Creature, "Guard.\n<ENTRANCE> Ignite 1."),
             Finish::NonFoil);
  tile->Show(Printing("Ember Warden"), 2, Finish::NonFoil);
  panel.Update();

  EXPECT_EQ(hero->ArtLeaf().Parent(), &hero->Slot());
  EXPECT_EQ(hero->Slot().Layout().Width, 215);
  EXPECT_EQ(tile->Slot().Name(), "slot");
  EXPECT_EQ(Text(*tileTree, "count-badge"), "2");
  EXPECT_TRUE(Named(*heroTree, "card-name").Layout().Width > 0);
  // The stat and trigger icons ship.
  for (const std::string_view icon : {"atk-icon", "hp-icon", "icon"}) {
    // A monostate means that the resolved style has no background image at all.
    EXPECT_FALSE(
        std::holds_alternative<std::monostate>(heroTree->Find(icon)->Resolved().BackgroundImage))
        << icon;
  }
  EXPECT_TRUE(log.Lines(log::Level::Error).empty());
}

TEST(ResourcePalette, EachVisionHasItsInks) {
  // Cogs is asked for under two visions to show that one resource changes its ink with the vision.
  EXPECT_EQ(ResourcePalette::Of(ResourceColour::Mana, ColourVision::Off), Color::FromHex(0x3A8EDE));
  EXPECT_EQ(ResourcePalette::Of(ResourceColour::Gold, ColourVision::Protanopia),
            Color::FromHex(0xF0E442));
  EXPECT_EQ(ResourcePalette::Of(ResourceColour::Cogs, ColourVision::Deuteranopia),
            Color::FromHex(0x009E73));
  EXPECT_EQ(ResourcePalette::Of(ResourceColour::Cogs, ColourVision::Tritanopia),
            Color::FromHex(0x787878));
  EXPECT_EQ(ResourcePalette::Of(ResourceColour::Meat, ColourVision::Tritanopia),
            Color::FromHex(0xE62828));
  EXPECT_EQ(ResourcePalette::Of(ResourceColour::Hp, ColourVision::Off), Color::FromHex(0xE8776A));
}

TEST(ResourcePalette, AStoredVisionIsReadWhateverItsCase) {
  EXPECT_EQ(ResourcePalette::Vision("TRITANOPIA"), ColourVision::Tritanopia);
  EXPECT_EQ(ResourcePalette::Vision("deuteranopia"), ColourVision::Deuteranopia);
  // A word that names no vision, or no value at all, falls back to Off instead of failing.
  for (const auto word : {std::optional<std::string_view>("colourblind"),
                          std::optional<std::string_view>(""), std::optional<std::string_view>()})
    EXPECT_EQ(ResourcePalette::Vision(word), ColourVision::Off);
  // Value goes the other way and gives the lower-case word for a vision.
  EXPECT_EQ(ResourcePalette::Value(ColourVision::Protanopia), "protanopia");
  EXPECT_EQ(ResourcePalette::Value(ColourVision::Off), "off");
}

TEST(MenuCardFace, ACardIsSevenHighForFiveWide) {
  const ui::Ref<> element = ui::Make();
  // Size sets the height from the width and turns shrinking off, since a flex column short of room
  // could otherwise squeeze the card out of its shape.
  MenuCardFace::Size(*element, 215);
  EXPECT_NEAR(MenuCardFace::Height(215), 301, 1e-3);
  EXPECT_NEAR(element->Style().Get(ui::style::Height)->Value, 301, 1e-3);
  EXPECT_EQ(element->Style().Get(ui::style::FlexShrink), 0.f);
  // The trigger's name ends the path in lower case.
  EXPECT_EQ(MenuCardFace::TriggerIconResource(wire::Trigger::Entrance), "Menus/icons/entrance");
}

}  // namespace
}  // namespace quennath::presentation
