/*
 * Checks the table of six rank tiers and what is made from it: a line of text, a label's colour,
 * and a badge's ring and pips. A rank is an optional pair of tier name and division; the tier is
 * looked up whatever its case. A tier outside the table still reads as a rank, but gets no colour
 * and no ring. Ink and Dress are called repeatedly on the same elements, because each call has to
 * clear what the one before it left.
 */
#include "menus/kit/rank_tiers.h"

#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "platform/ui/text_element.h"

namespace quennath::menus {
namespace {

std::optional<web::Rank> RankOf(std::string tier, std::int32_t division) {
  return web::Rank{.Tier = std::move(tier), .Division = division};
}

TEST(RankTiers, NumberOnlyTheFirstThreeDivisions) {
  // Divisions outside 1 to 3 give an empty numeral, not an error.
  const std::tuple<int, std::string_view> cases[] = {{1, "I"}, {2, "II"}, {3, "III"},
                                                     {0, ""},  {4, ""},   {-1, ""}};
  for (const auto& [division, numeral] : cases)
    EXPECT_EQ(RankTiers::Numeral(division), numeral) << division;
}

TEST(RankTiers, FindATierIgnoringCase) {
  for (auto text : {"gold", "GOLD", "gOlD"}) {
    ASSERT_NE(RankTiers::Of(text), nullptr) << text;
    EXPECT_EQ(RankTiers::Of(text)->Name(), "Gold");
  }
  EXPECT_EQ(RankTiers::Of(""), nullptr);
  EXPECT_EQ(RankTiers::Of("Champion"), nullptr);
  ASSERT_EQ(RankTiers::All().size(), 6U);
  EXPECT_EQ(RankTiers::All().front().Name(), "Rookie");
  EXPECT_EQ(RankTiers::All().back().RingClass(), "rank-ring--master");
}

TEST(RankTiers, ARankReadsAsItsTierAndDivision) {
  // Division 7 has no numeral, so the line is just ROOKIE, with no space after it. An unknown tier
  // keeps its name, in capitals, and its numeral.
  const std::tuple<std::optional<web::Rank>, std::string_view> cases[] = {
      {RankOf("Gold", 2), "GOLD II"},      {RankOf("gold", 0), "GOLD"},
      {RankOf("Master", 3), "MASTER III"}, {RankOf("Champion", 1), "CHAMPION I"},
      {RankOf("rookie", 7), "ROOKIE"},     {std::nullopt, ""},
  };
  for (const auto& [rank, line] : cases) EXPECT_EQ(RankTiers::Line(rank), line) << line;
}

TEST(RankTiers, TheRatedLineGroupsTheRatingEvenWithoutARank) {
  EXPECT_EQ(RankTiers::Line(RankOf("Bronze", 2), 1234), "BRONZE II · 1,234 ELO");
  // With no rank the line begins with the separator and its leading space; a caller that wants the
  // rating alone has to allow for that.
  EXPECT_EQ(RankTiers::Line(std::nullopt, 1234), " · 1,234 ELO");
  EXPECT_EQ(RankTiers::Line(RankOf("Diamond", 1), 987), "DIAMOND I · 987 ELO");
}

TEST(RankTiers, InkColoursAKnownTierAndGivesTheColourBackOtherwise) {
  const auto label = ui::Make<ui::Label>();
  RankTiers::Ink(label.get(), [] { return std::string("GOLD II"); }, RankOf("Gold", 2));
  EXPECT_EQ(label->Text(), "GOLD II");
  EXPECT_TRUE(words::MenuWords::Says(*label));
  EXPECT_EQ(label->Style().Get(ui::style::Color), Color::FromBytes(0xff, 0xd1, 0x66));

  RankTiers::Ink(label.get(), [] { return std::string(); }, std::nullopt);
  // No value here means that the label has no colour of its own any more.
  EXPECT_EQ(label->Style().Get(ui::style::Color), std::nullopt);
  // Sets a colour first, so that finding none after the unknown tier shows it was taken away.
  RankTiers::Ink(label.get(), [] { return std::string("SILVER"); }, RankOf("Silver", 0));
  RankTiers::Ink(label.get(), [] { return std::string("CHAMPION I"); }, RankOf("Champion", 1));
  EXPECT_EQ(label->Style().Get(ui::style::Color), std::nullopt);
  EXPECT_EQ(label->Text(), "CHAMPION I");

  try {
    RankTiers::Ink(nullptr, [] { return std::string(); }, std::nullopt);
    FAIL() << "a missing label was inked";
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "label");
  }
}

class Badge : public testing::Test {
 protected:
  // The members declared below are initialised before this body runs, so the three elements
  // already exist here.
  Badge() {
    badge->Add(ring);
    ring->SetName("ring");
    badge->Add(pips);
    pips->SetName("pips");
    for (int pip = 0; pip < 3; ++pip) pips->Add(ui::Make());
  }

  // A pip counts as lit unless it carries the off class. Untouched pips would give 3, so a count
  // of 0 shows that Dress has marked all three.
  int Lit() const {
    int lit = 0;
    for (const ui::Ref<>& pip : pips->Children()) lit += pip->HasClass("rank-pip--off") ? 0 : 1;
    return lit;
  }

  ui::Ref<> badge = ui::Make();
  ui::Ref<> ring = ui::Make();
  ui::Ref<> pips = ui::Make();
};

TEST_F(Badge, IsRungAndLitByItsRankAndClearedWithoutOne) {
  RankTiers::Dress(badge.get(), RankOf("Diamond", 2));
  EXPECT_TRUE(ring->HasClass("rank-ring--diamond"));
  EXPECT_EQ(Lit(), 2);

  RankTiers::Dress(badge.get(), RankOf("Gold", 1));
  // Dressing again has to remove the ring class of the earlier tier, or the badge would carry two.
  EXPECT_FALSE(ring->HasClass("rank-ring--diamond"));
  EXPECT_TRUE(ring->HasClass("rank-ring--gold"));
  EXPECT_EQ(Lit(), 1);

  RankTiers::Dress(badge.get(), std::nullopt);
  EXPECT_TRUE(ring->Classes().empty());
  EXPECT_EQ(Lit(), 0);

  // A tier that names none of the table rings nothing and lights its division in the sheet's
  // colour; an empty name is such a tier, not the absence of a rank.
  RankTiers::Dress(badge.get(), RankOf("", 3));
  EXPECT_TRUE(ring->Classes().empty());
  EXPECT_EQ(Lit(), 3);
  // A missing badge is refused even when there is no rank to show on it.
  EXPECT_THROW(RankTiers::Dress(nullptr, std::nullopt), ArgumentError);
}

}  // namespace
}  // namespace quennath::menus
