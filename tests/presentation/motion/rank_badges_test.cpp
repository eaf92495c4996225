/*
 * Builds small element trees by hand, passes them to RankBadges and reads back the classes and
 * background colours left on them. The rank table comes first, because later tests take its fourth
 * entry for gold and compare against its inks. The ring, the pips and the whole badge follow,
 * often starting from stale classes or colours, so that a call which adds the new look without
 * clearing the old one fails. Names outside the table and null elements close off the edges.
 */
#include "presentation/motion/rank_badges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "platform/ui/element.h"

namespace quennath::presentation {
namespace {

using ui::Element;
using ui::Make;
using ui::Ref;

Ref<> Row(int pips) {
  const auto row = Make<Element>();
  for (int i = 0; i < pips; ++i) row->Add(Make<Element>());
  return row;
}

/// Which children are off, as "o" (off) and "-" (lit).
std::string Offs(const Element& row) {
  // One mark per child in child order, so a row of three with its last pip off reads "--o".
  std::string marks;
  for (const Ref<>& pip : row.Children())
    marks += pip->HasClass(RankBadges::PipOffClass) ? 'o' : '-';
  return marks;
}

// Reads the colour set on the pip's own style; nullopt means none is set there.
std::optional<Color> Ink(const Ref<>& pip) { return pip->Style().Get(ui::style::BackgroundColor); }

std::vector<std::string> RingClasses(const Element& ring) {
  std::vector<std::string> on;
  // Walks the whole table rather than looking for one class, so a class left over from an earlier
  // tier shows up as an extra entry.
  for (const RankTier& tier : RankBadges::All())
    if (ring.HasClass(tier.RingClass())) on.push_back(tier.RingClass());
  return on;
}

TEST(RankBadges, TheTableHoldsSixTiersInOrderWithTheirColours) {
  const auto all = RankBadges::All();
  ASSERT_EQ(all.size(), 6u);
  std::vector<std::string> names;
  for (const RankTier& tier : all) names.push_back(tier.Name());
  // Order matters as well as content: other checks reach gold as index 3 and master as index 5.
  EXPECT_EQ(names,
            (std::vector<std::string>{"Rookie", "Bronze", "Silver", "Gold", "Diamond", "Master"}));
  EXPECT_EQ(all[3].Ink(), "#ffd166");
  EXPECT_EQ(all[3].RingClass(), "rank-ring--gold");
  EXPECT_EQ(all[3].Colour(), Color::FromHex(0xffd166));
  EXPECT_EQ(all[5].Colour(), Color::FromHex(0x4169e1));
  EXPECT_EQ(all[5].Colour().A, 1);
}

TEST(RankBadges, ATierIsFoundIgnoringCase) {
  // The comparisons below are by address, so Of has to return the table's own entry and not an
  // equal copy.
  const RankTier* gold = &RankBadges::All()[3];
  EXPECT_EQ(RankBadges::Of("GOLD"), gold);
  EXPECT_EQ(RankBadges::Of("gold"), gold);
  EXPECT_EQ(RankBadges::Of("Gold"), gold);
  EXPECT_EQ(RankBadges::Of(""), nullptr);
  EXPECT_EQ(RankBadges::Of(std::nullopt), nullptr);
  EXPECT_EQ(RankBadges::Of("Platinum"), nullptr);
  EXPECT_EQ(RankBadges::Of("Gol"), nullptr);
}

TEST(RankBadges, AnInkThatIsNotAHexColourIsRefused) {
  // In turn: no hash sign, five digits, a last digit outside the hex range, a word, and no text.
  for (const char* ink : {"ffd166", "#ffd16", "#ffd16g", "gold", ""}) {
    try {
      RankTier("Tin", ink, "rank-ring--tin");
      // Reached when the constructor accepts the ink; it records the failure and lets the loop try
      // the remaining inks.
      ADD_FAILURE() << ink;
    } catch (const ArgumentError& error) {
      EXPECT_EQ(error.Parameter(), "ink");
      EXPECT_EQ(std::string(error.what()), std::string("Tin's ink is not a hex colour: ") + ink);
    }
  }
  // Short and long forms are valid too: three digits give white, and in eight digits the last pair
  // is the alpha, 0x80 being 128. Upper-case digits are accepted.
  EXPECT_EQ(RankTier("Tin", "#fff", "").Colour(), Color::White());
  EXPECT_EQ(RankTier("Tin", "#FF000080", "").Colour(), Color::FromBytes(255, 0, 0, 128));
}

TEST(RankBadges, TheRingWearsOnlyItsTiersClass) {
  const auto ring = Make<Element>();
  ring->AddClass("rank-ring--gold");
  // A class from outside the rank table, which has to survive the change of tier.
  ring->AddClass("badge__ring");
  RankBadges::Ring(ring.get(), "Silver");
  EXPECT_EQ(RingClasses(*ring), std::vector<std::string>{"rank-ring--silver"});
  EXPECT_TRUE(ring->HasClass("badge__ring"));

  RankBadges::Ring(ring.get(), "master");
  EXPECT_EQ(RingClasses(*ring), std::vector<std::string>{"rank-ring--master"});
  for (const std::optional<std::string_view> none :
       {std::optional<std::string_view>(), std::optional<std::string_view>("Tin")}) {
    // Puts a tier class on first, so that there is something for the missing or unknown tier to
    // take off.
    RankBadges::Ring(ring.get(), "Rookie");
    RankBadges::Ring(ring.get(), none);
    EXPECT_TRUE(RingClasses(*ring).empty());
  }
}

TEST(RankBadges, PipsLightUpToTheDivisionInTheTiersColour) {
  const auto row = Row(3);
  // Both ends start out wrong: the third pip carries a colour it must lose and the first is marked
  // off though it must light.
  row->Children()[2]->Style().Set(ui::style::BackgroundColor, Color::Black());
  row->Children()[0]->AddClass(RankBadges::PipOffClass);
  RankBadges::Pips(row.get(), "Gold", 2);
  EXPECT_EQ(Offs(*row), "--o");
  EXPECT_EQ(Ink(row->Children()[0]), Color::FromHex(0xffd166));
  EXPECT_EQ(Ink(row->Children()[1]), Color::FromHex(0xffd166));
  EXPECT_EQ(Ink(row->Children()[2]), std::nullopt);
}

TEST(RankBadges, HowManyPipsLight) {
  struct Case {
    std::optional<std::string_view> tier;
    int division;
    const char* offs;
    bool coloured;
  };
  // An unknown tier still lights its pips, two of four for "Tin", but gives them no colour; no
  // tier lights none. A division of 9 lights the four there are, and 0 or less lights none.
  for (const Case c : {Case{std::nullopt, 3, "oooo", false}, Case{"Tin", 2, "--oo", false},
                       Case{"Bronze", 9, "----", true}, Case{"Bronze", 0, "oooo", false},
                       Case{"Bronze", -2, "oooo", false}}) {
    const auto row = Row(4);
    // Every pip starts black, so an uncoloured result proves that the old colour was cleared.
    for (const Ref<>& pip : row->Children())
      pip->Style().Set(ui::style::BackgroundColor, Color::Black());
    RankBadges::Pips(row.get(), c.tier, c.division);
    EXPECT_EQ(Offs(*row), c.offs) << c.tier.value_or("none") << ' ' << c.division;
    for (const Ref<>& pip : row->Children())
      EXPECT_EQ(Ink(pip).has_value(), c.coloured && !pip->HasClass(RankBadges::PipOffClass))
          << c.tier.value_or("none") << ' ' << c.division;
  }
}

TEST(RankBadges, DressFindsTheRingAndThePipsAnywhereInTheBadge) {
  const auto badge = Make<Element>();
  const auto frame = Make<Element>();
  const auto ring = Make<Element>();
  ring->SetName("ring");
  const auto pips = Row(3);
  pips->SetName("pips");
  badge->Add(frame);
  frame->Add(ring);
  badge->Add(pips);
  RankBadges::Dress(badge.get(), "Diamond", 1);
  EXPECT_EQ(RingClasses(*ring), std::vector<std::string>{"rank-ring--diamond"});
  EXPECT_EQ(Offs(*pips), "-oo");

  // With the pips outside the badge, Dress still changes the ring and leaves the row at "-oo";
  // Bronze 3 would have lit all three.
  pips->RemoveFromParent();
  RankBadges::Dress(badge.get(), "Bronze", 3);
  EXPECT_EQ(RingClasses(*ring), std::vector<std::string>{"rank-ring--bronze"});
  EXPECT_EQ(Offs(*pips), "-oo");
  EXPECT_NO_THROW(RankBadges::Dress(Make<Element>().get(), "Gold", 2));
}

TEST(RankBadges, AMissingElementIsAnArgumentError) {
  // The return type is deduced, so both returns must yield std::string. If nothing is thrown, the
  // text returned matches no parameter name and the comparison fails.
  const auto parameter = [](auto dress) {
    try {
      dress();
    } catch (const ArgumentError& error) {
      return error.Parameter();
    }
    return std::string("nothing thrown");
  };
  EXPECT_EQ(parameter([] { RankBadges::Dress(nullptr, "Gold", 1); }), "badge");
  EXPECT_EQ(parameter([] { RankBadges::Ring(nullptr, "Gold"); }), "ring");
  EXPECT_EQ(parameter([] { RankBadges::Pips(nullptr, "Gold", 1); }), "pips");
}

}  // namespace
}  // namespace quennath::presentation
