/*
 * Checks how a catalogue entry is turned into a finished card drawing: which layers are stacked in
 * what order, where each glyph's box and baseline land, and which colours and halos they carry.
 * Most tests build an entry with one helper, lay it out in English with another, and pick layers,
 * glyphs or text lines out of the drawing through small filters. Those filters hand back pointers
 * into the drawing, so the shared drawing has to stay alive while they are used. Positions are
 * fractions of the card, with 0 to 1 spanning the cut card on both axes. The last tests join
 * layout to the table of image pieces, checking that the asset names a drawing uses are keys the
 * table holds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/process_state.h"
#include "core/unicode.h"
#include "presentation/cards/live/live_card_layout.h"
#include "presentation/cards/live/live_card_templates.h"
#include "rules/cards/card_set.h"

namespace quennath::presentation {
namespace {

using wire::CardKind;
using wire::ResourceType;
using words::GameLanguage;
using L = LiveCardLayout;

// The effect text's size in the same unit as the vertical coordinates, so line pitch, gaps and
// room below a baseline can be written as multiples of it.
constexpr float kSize = L::EffectSize;

// Name, serial, artist, edition and regulation are fixed, so a test that cares about one of them
// overwrites it afterwards. Regulation "A" means a card from here has a regulation box unless the
// test clears it.
wire::CatalogueEntry Card(CardKind kind, ResourceType resource, int value, std::string rules) {
  wire::CatalogueEntry entry;
  entry.Id = {"howlingwolf"};
  entry.Name = "Howling Wolf";
  entry.Kind = kind;
  entry.ResourceValue = value;
  entry.ResourceType = resource;
  entry.RulesText = std::move(rules);
  entry.Metadata = {.Rarity = "C",
                    .SetCode = "BASE-001",
                    .Serial = "howlingwolf",
                    .Artist = "Quennath Studio",
                    .Edition = "1st",
                    .Regulation = "A"};
  // Only the two creature kinds get stats, 3 attack and 2 health with one subtype. Equipment stats
  // stay unset here; a test that wants them assigns them itself.
  if (kind == CardKind::Creature || kind == CardKind::LegendaryCreature) {
    entry.Stats = wire::CreatureStats{3, 2, {wire::Subtype::Beast}};
  }
  return entry;
}

// The language is fixed because expected type lines, footers and effect texts are compared as
// English strings.
SharedDrawing Lay(const wire::CatalogueEntry& printing) {
  return L::Lay(printing, GameLanguage::English);
}

// What a layer is, without its box: enough to read a stack's order.
struct Level {
  // Kind and asset together identify a layer; the defaulted comparison lets whole stacks be
  // compared as vectors, so a missing, extra or swapped layer fails in one check.
  CardLayerKind Kind;
  std::string Asset;
  bool operator==(const Level&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Level. Without it a failed stack comparison would print raw bytes instead of kinds and asset
// names.
void PrintTo(const Level& level, std::ostream* out) {
  *out << static_cast<int>(level.Kind) << " '" << level.Asset << "'";
}

std::vector<Level> LevelsOf(const CardDrawing& drawing) {
  std::vector<Level> levels;
  for (const CardLayer& layer : drawing.Layers()) {
    // A layer without an asset, such as the art or the regulation box, becomes an empty string,
    // which is why expected stacks list those with "".
    levels.push_back({layer.Kind, layer.Asset.value_or("")});
  }
  return levels;
}

// Returns the first layer with this asset, or null if there is none; the stats test relies on null
// to prove a plate is absent. A layer without an asset never matches, not even an empty name,
// because an empty optional differs from any value.
const CardLayer* LayerOf(const CardDrawing& drawing, std::string_view asset) {
  for (const CardLayer& layer : drawing.Layers())
    if (layer.Asset == asset) return &layer;
  return nullptr;
}

// Keeps the drawing's own layer order, so the first band returned is the first one in the stack.
// The pointers refer to the drawing's layers, not to copies, which lets a test compare them with
// addresses in Layers().
std::vector<const CardLayer*> LayersOf(const CardDrawing& drawing, CardLayerKind kind) {
  std::vector<const CardLayer*> layers;
  for (const CardLayer& layer : drawing.Layers())
    if (layer.Kind == kind) layers.push_back(&layer);
  return layers;
}

// The index tells apart texts of the same element, for example the second requirement (1) or the
// second footer line (1). Elements that occur once use the default 0.
std::vector<const CardGlyph*> GlyphsOf(const CardDrawing& drawing, CardElement element,
                                       int index = 0) {
  std::vector<const CardGlyph*> glyphs;
  for (const CardGlyph& glyph : drawing.Glyphs())
    if (glyph.Element == element && glyph.Index == index) glyphs.push_back(&glyph);
  return glyphs;
}

// Gives one string per set line, so the size of the result is also the number of lines the text
// was broken into.
std::vector<std::string> TextsOf(const CardDrawing& drawing, CardElement element, int index = 0) {
  std::vector<std::string> texts;
  for (const CardTextLine& line : drawing.Lines())
    if (line.Element == element && line.Index == index) texts.push_back(line.Text);
  return texts;
}

// The right edge of the ink, not of the advance, so comparisons against a layout edge need a small
// tolerance. An empty list gives -1, left of the card, so a check that only sets an upper limit
// would pass on no glyphs and needs a lower limit beside it.
float RightOf(const std::vector<const CardGlyph*>& glyphs) {
  float right = -1;
  for (const CardGlyph* glyph : glyphs) right = std::max(right, glyph->Box.X + glyph->Box.Width);
  return right;
}

// Compares within four units in the last place per side, so expected values need full float
// precision. A failure is reported at these lines, not at the calling test; the values printed
// tell which rectangle it was.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_FLOAT_EQ(actual.X, expected.X);
  EXPECT_FLOAT_EQ(actual.Y, expected.Y);
  EXPECT_FLOAT_EQ(actual.Width, expected.Width);
  EXPECT_FLOAT_EQ(actual.Height, expected.Height);
}

// Resetting after each test keeps process-wide state from one layout out of the next, so the tests
// don't depend on the order they run in.
class LiveCardLayoutTest : public testing::Test {
 protected:
  void TearDown() override { ProcessState::Reset(); }
};

TEST_F(LiveCardLayoutTest, TheArtAndFrameBoxesReachBeyondTheCutCardAndTheTextBoxesLieInside) {
  // A negative origin with a size above 1 is what puts a box outside the card on both sides. The
  // bleed runs from -0.0926 to -0.0926 + 1.1839 = 1.0913 across, and from -0.0732 to 1.0742 down.
  ExpectRect(L::Artboard(), {-0.024697509f, -0.016529121f, 1.0487224f, 1.0330583f});
  ExpectRect(L::Bleed(), {-0.09263911f, -0.073227204f, 1.1839329f, 1.1474154f});
  EXPECT_NEAR(L::NameBox().x, 0.0959056f, 1e-6f);
  EXPECT_NEAR(L::NameBox().y, 0.0475205f, 1e-6f);
  EXPECT_NEAR(L::TypeLineBox().x, 0.0644439f, 1e-6f);
  EXPECT_NEAR(L::TypeLineBox().y, 0.6782026f, 1e-6f);
}

// An ordinary kind takes the plain text box, a plate named after its kind, and a frame and plate
// named after its resource. Comparing the full list also proves that no band or stats ribbon
// slipped in.
TEST_F(LiveCardLayoutTest, ASpellStacksItsTemplatesWithoutBandsOrRibbon) {
  const SharedDrawing drawing =
      Lay(Card(CardKind::Spell, ResourceType::Universal, 2, "<ENTRANCE> Draw 2."));
  EXPECT_EQ(LevelsOf(*drawing), (std::vector<Level>{
                                    {CardLayerKind::Art, ""},
                                    {CardLayerKind::Image, "textbox.png"},
                                    {CardLayerKind::Text, "requirements"},
                                    {CardLayerKind::Image, "spell.png"},
                                    {CardLayerKind::Image, "Universal BG fullbleed.png"},
                                    {CardLayerKind::Image, "universal.png"},
                                    {CardLayerKind::Text, "overlay"},
                                    {CardLayerKind::Icon, "universal.svg"},
                                    {CardLayerKind::Trigger, "entrance.svg"},
                                    {CardLayerKind::RegulationBox, ""},
                                }));
  const CardLayer& art = drawing->Layers().front();
  EXPECT_EQ(art.Fill, (Color{0.2f, 0.2f, 0.2f, 1}));
  ExpectRect(LayerOf(*drawing, "Universal BG fullbleed.png")->Box, L::Bleed());
  const CardLayer& panel = *LayerOf(*drawing, "textbox.png");
  EXPECT_EQ(panel.Blend, CardBlend::Normal);
  EXPECT_EQ(panel.Opacity, 1);
  // Spells have no stats.
  EXPECT_TRUE(GlyphsOf(*drawing, CardElement::Atk).empty());
  EXPECT_TRUE(GlyphsOf(*drawing, CardElement::Hp).empty());
  // The cost is part of the type line only when it is above zero: 2 gives "2 UNIVERSAL", while the
  // arena's 0 leaves just "GOLD".
  EXPECT_EQ(
      L::TypeLine(Card(CardKind::Spell, ResourceType::Universal, 2, ""), GameLanguage::English),
      "SPELL / 2 UNIVERSAL");
  EXPECT_EQ(L::TypeLine(Card(CardKind::Arena, ResourceType::Gold, 0, ""), GameLanguage::English),
            "ARENA / GOLD");
}

// The legend differs from the spell stack in its mask, its plates and its frame, which no longer
// follow the resource. The resource still shows in the icon, bounty.svg, and in the word at the
// end of the type line.
TEST_F(LiveCardLayoutTest, ALegendHasItsOwnPlatesAndLightTextOnAMultipliedMask) {
  wire::CatalogueEntry legend = Card(CardKind::LegendaryCreature, ResourceType::Gold, 3,
                                     "<ENTRANCE> Burn 2 to every enemy creature.");
  const SharedDrawing drawing = Lay(legend);
  EXPECT_EQ(LevelsOf(*drawing), (std::vector<Level>{
                                    {CardLayerKind::Art, ""},
                                    {CardLayerKind::Image, "textmask.png"},
                                    {CardLayerKind::Text, "requirements"},
                                    {CardLayerKind::Image, "legendary.png"},
                                    {CardLayerKind::Image, "Legend BG fullbleed.png"},
                                    {CardLayerKind::Image, "legendarycreature.png"},
                                    {CardLayerKind::Image, "statsribbon.png"},
                                    {CardLayerKind::Text, "overlay"},
                                    {CardLayerKind::Icon, "bounty.svg"},
                                    {CardLayerKind::Trigger, "entrance.svg"},
                                    {CardLayerKind::RegulationBox, ""},
                                }));
  const CardLayer& mask = *LayerOf(*drawing, "textmask.png");
  EXPECT_EQ(mask.Blend, CardBlend::Multiply);
  EXPECT_FLOAT_EQ(mask.Opacity, 0.8f);
  // A legend's cost is white whatever its resource.
  EXPECT_EQ(LayerOf(*drawing, "bounty.svg")->Fill, L::White);
  for (const CardGlyph* glyph : GlyphsOf(*drawing, CardElement::Cost))
    EXPECT_EQ(glyph->Fill, L::White);
  const auto effect = GlyphsOf(*drawing, CardElement::Effect);
  // Stops the test if nothing was set; the loop below would otherwise pass without checking a
  // single glyph.
  ASSERT_FALSE(effect.empty());
  for (const CardGlyph* glyph : effect) {
    EXPECT_EQ(glyph->Fill, L::White);
    EXPECT_EQ(glyph->Halo, L::Black);
    EXPECT_FLOAT_EQ(glyph->HaloWidth, 0.0071713463f);
    EXPECT_FALSE(glyph->Shadow);
  }
  EXPECT_EQ(L::TypeLine(legend, GameLanguage::English), "LEGEND / CREATURE / BEAST / 3 BOUNTY");
  // The line actually set must equal what the static function returns, so the two ways of getting
  // a type line can't drift apart.
  EXPECT_EQ(TextsOf(*drawing, CardElement::TypeLine),
            (std::vector<std::string>{"LEGEND / CREATURE / BEAST / 3 BOUNTY"}));
  EXPECT_EQ(L::Frame(legend), "Legend BG fullbleed.png");
  // The resource is still Gold here, so a changed frame proves that the kind is looked at before
  // the resource.
  legend.Kind = CardKind::Wish;
  EXPECT_EQ(L::Frame(legend), "Wish BG fullbleed.png");
}

TEST_F(LiveCardLayoutTest, AnOrdinaryCardsEffectIsBlackWithAWhiteHalo) {
  const SharedDrawing drawing =
      Lay(Card(CardKind::Creature, ResourceType::Mana, 2, "<ENTRANCE> Recruit 1 Beast."));
  const auto effect = GlyphsOf(*drawing, CardElement::Effect);
  ASSERT_FALSE(effect.empty());
  for (const CardGlyph* glyph : effect) {
    EXPECT_EQ(glyph->Fill, L::Black);
    EXPECT_EQ(glyph->Halo, L::White);
  }
  EXPECT_EQ(TextsOf(*drawing, CardElement::Effect), (std::vector<std::string>{"Recruit 1 Beast."}));
}

// A cost of 12 gives two digits, which shows that all digits share the icon's ink and one
// baseline. The icon's box and the baseline are the same for all five resources.
TEST_F(LiveCardLayoutTest, TheCostIsWhiteOnManaAndFuryAndBlackOnTheLightResources) {
  const std::vector<std::pair<ResourceType, Color>> cases = {{ResourceType::Mana, L::White},
                                                             {ResourceType::Fury, L::White},
                                                             {ResourceType::Gold, L::Black},
                                                             {ResourceType::Sparks, L::Black},
                                                             {ResourceType::Universal, L::Black}};
  for (const auto& [resource, ink] : cases) {
    const SharedDrawing drawing = Lay(Card(CardKind::Spell, resource, 12, ""));
    // The temporary vector is gone after this line, but the reference stays good because it points
    // at a layer owned by the drawing.
    const CardLayer& cost = *LayersOf(*drawing, CardLayerKind::Icon).front();
    EXPECT_EQ(cost.Fill, ink) << wire::Name(resource);
    ExpectRect(cost.Box, {0.86229265f, 0.043905478f, 0.07231408f, 0.051652916f});
    const auto digits = GlyphsOf(*drawing, CardElement::Cost);
    ASSERT_EQ(digits.size(), 2U);
    for (const CardGlyph* glyph : digits) {
      EXPECT_EQ(glyph->Fill, ink) << wire::Name(resource);
      EXPECT_FLOAT_EQ(glyph->Baseline, 0.09265292f);
    }
  }
}

// Lines before the first trigger tag become requirements, numbered from 1 in the text and from 0
// in the index. The stack is anchored at the bottom: the last band ends at 0.6704546 and earlier
// ones are pushed up from there.
TEST_F(LiveCardLayoutTest, RequirementBandsStackUpwardFromThePanelTopBandFirst) {
  const SharedDrawing drawing =
      Lay(Card(CardKind::Spell, ResourceType::Mana, 1,
               "Sacrifice a creature.\nDiscard a card.\n<ENTRANCE> Draw 2."));
  const auto bands = LayersOf(*drawing, CardLayerKind::Band);
  ASSERT_EQ(bands.size(), 2U);
  // The bands lie between the art and the panel.
  EXPECT_EQ(bands[0], &drawing->Layers()[1]);
  EXPECT_EQ(bands[1], &drawing->Layers()[2]);
  EXPECT_EQ(drawing->Layers()[3].Asset, "textbox.png");
  // One line each: 1.424 × the size, and a little.
  ExpectRect(bands[1]->Box, {0.046091247f, 0.6354063f, 0.90714484f, 0.0350483f});
  // The upper band ends at 0.5941597 + 0.0350483 = 0.629208, which leaves a gap of about 0.0062
  // before the next band starts at 0.6354063.
  ExpectRect(bands[0]->Box, {0.046091247f, 0.5941597f, 0.90714484f, 0.0350483f});
  EXPECT_FLOAT_EQ(bands[1]->Box.Y + bands[1]->Box.Height, 0.6704546f);
  for (const CardLayer* band : bands) {
    EXPECT_EQ(band->Blend, CardBlend::Darken);
    EXPECT_EQ(band->Fill, (Color{0.52156866f, 0.08627451f, 0.09803922f, 1}));
  }
  EXPECT_EQ(TextsOf(*drawing, CardElement::Requirement, 0),
            (std::vector<std::string>{"1. Sacrifice a creature."}));
  EXPECT_EQ(TextsOf(*drawing, CardElement::Requirement, 1),
            (std::vector<std::string>{"2. Discard a card."}));
  // The last requirement is set first.
  EXPECT_EQ(drawing->Glyphs().front().Element, CardElement::Requirement);
  EXPECT_EQ(drawing->Glyphs().front().Index, 1);
  const auto second = GlyphsOf(*drawing, CardElement::Requirement, 1);
  for (const CardGlyph* glyph : second) {
    EXPECT_FLOAT_EQ(glyph->Baseline, 0.65998107f);
    EXPECT_EQ(glyph->Fill, L::White);
    EXPECT_EQ(glyph->Halo, L::Black);
    EXPECT_FLOAT_EQ(glyph->HaloWidth, 0.004302808f);
    EXPECT_TRUE(glyph->Shadow);
    EXPECT_EQ(glyph->Ink, CardInk::BoldItalic);
  }
  // The area of a requirement equals its band as long as the band stays below the ceiling; the
  // clipped case is covered by the next test.
  ExpectRect(drawing->Areas().at({CardElement::Requirement, 1}),
             {0.046091247f, 0.6354063f, 0.90714484f, 0.0350483f});
}

// Six requirements of two lines each make a stack tall enough to pass the ceiling. There is no
// trigger tag, so all the lines are requirements, and the line break after the sixth must not
// create an empty seventh.
TEST_F(LiveCardLayoutTest, ALongRequirementIndentsItsFirstLineAndItsAreaStopsAtTheCeiling) {
  std::string rules;
  for (int i = 0; i < 6; ++i) {
    rules +=
        "Sacrifice a creature with at least three Frozen statuses and discard two cards "
        "from your hand.\n";
  }
  const SharedDrawing drawing = Lay(Card(CardKind::Spell, ResourceType::Mana, 1, rules));
  const auto bands = LayersOf(*drawing, CardLayerKind::Band);
  ASSERT_EQ(bands.size(), 6U);
  ASSERT_EQ(TextsOf(*drawing, CardElement::Requirement, 5).size(), 2U);
  // Two lines a band; the stack rises past the ceiling, and the areas are clipped to it.
  EXPECT_FLOAT_EQ(bands[5]->Box.Height, 1.424f * L::RequirementSize * 2 + 0.0028685385f);
  EXPECT_LT(bands[0]->Box.Y, L::RequirementCeiling);
  for (int i = 0; i < 6; ++i) {
    const Rect area = drawing->Areas().at({CardElement::Requirement, i});
    const Rect band = bands[static_cast<std::size_t>(i)]->Box;
    // Only the top of an area is cut. Its bottom stays on the band's bottom, so a clipped area
    // gets shorter instead of moving down.
    EXPECT_FLOAT_EQ(area.Y, std::max(band.Y, L::RequirementCeiling)) << i;
    EXPECT_FLOAT_EQ(area.Y + area.Height, band.Y + band.Height) << i;
  }
  // The first line starts 0.020079769 to the right of the second.
  const auto glyphs = GlyphsOf(*drawing, CardElement::Requirement, 5);
  const auto firstOf = [&](int line) {
    return *std::find_if(glyphs.begin(), glyphs.end(),
                         [line](const CardGlyph* glyph) { return glyph->Line == line; });
  };
  const CardGlyph& opening = *firstOf(0);
  // The number is part of the set text, so the sixth requirement opens with the glyph '6' and not
  // with its first word.
  EXPECT_EQ(opening.Unicode, U'6');
  const text::FieldGlyph& six = *opening.Font->Character(U'6');
  const float k = L::RequirementSize / 90.f;
  // Recovers the pen position from the ink box by taking off the glyph's left bearing. Font units
  // are scaled by size / 90, and horizontal distances by a further 1.4. The sum on the right is
  // band edge, inner margin and first-line indent: about 0.0752425.
  EXPECT_NEAR(opening.Box.X - k * six.Bearing.x * 1.4f, 0.046091247f + 0.009071448f + 0.020079769f,
              1e-6f);
  EXPECT_LT(firstOf(1)->Box.X, opening.Box.X);
  EXPECT_FLOAT_EQ(firstOf(1)->Baseline - opening.Baseline, 1.424f * L::RequirementSize);
}

// Creatures show both values on a shared ribbon, while equipment gets a separate plate for each
// value it gives. A zero removes both the plate and the digit, which the pairs {2, 0} and {0, 3}
// show from each side.
TEST_F(LiveCardLayoutTest, StatsShowForCreaturesAndForWhatAnEquipmentGives) {
  const SharedDrawing creature = Lay(Card(CardKind::Creature, ResourceType::Mana, 2, ""));
  EXPECT_NE(LayerOf(*creature, "statsribbon.png"), nullptr);
  EXPECT_EQ(TextsOf(*creature, CardElement::Atk), (std::vector<std::string>{"3"}));
  EXPECT_EQ(TextsOf(*creature, CardElement::Hp), (std::vector<std::string>{"2"}));
  for (const CardGlyph* glyph : GlyphsOf(*creature, CardElement::Hp)) {
    EXPECT_FLOAT_EQ(glyph->Baseline, 0.17260124f);
    // Centred in the column from 0.79756635 to 0.95585788.
    EXPECT_GT(glyph->Box.X, 0.79756635f);
    EXPECT_LT(glyph->Box.X + glyph->Box.Width, 0.95585788f);
  }
  ExpectRect(creature->Areas().at({CardElement::Atk, 0}),
             {0.031334858f, 0.0736698f, 0.19829153f, 0.13946287f});

  wire::CatalogueEntry equipment = Card(CardKind::Equipment, ResourceType::Gold, 1, "");
  equipment.EquipmentStats = wire::EquipmentStats{2, 0};
  const SharedDrawing sword = Lay(equipment);
  EXPECT_EQ(LayerOf(*sword, "statsribbon.png"), nullptr);
  EXPECT_NE(LayerOf(*sword, "atk.png"), nullptr);
  EXPECT_EQ(LayerOf(*sword, "shield.png"), nullptr);
  EXPECT_EQ(TextsOf(*sword, CardElement::Atk), (std::vector<std::string>{"2"}));
  EXPECT_TRUE(TextsOf(*sword, CardElement::Hp).empty());

  equipment.EquipmentStats = wire::EquipmentStats{0, 3};
  const SharedDrawing shield = Lay(equipment);
  EXPECT_EQ(LayerOf(*shield, "atk.png"), nullptr);
  EXPECT_NE(LayerOf(*shield, "shield.png"), nullptr);
  EXPECT_EQ(TextsOf(*shield, CardElement::Hp), (std::vector<std::string>{"3"}));
}

// Squeezing is horizontal only and applies to the whole name with one factor. The same card with a
// short name serves as the measure, since its factor is exactly 1.
TEST_F(LiveCardLayoutTest, ANameTooWideForItsRoomIsSqueezedToIt) {
  wire::CatalogueEntry card = Card(CardKind::Creature, ResourceType::Mana, 2, "");
  const SharedDrawing plain = Lay(card);
  EXPECT_EQ(plain->NameXScale(), 1);
  EXPECT_EQ(TextsOf(*plain, CardElement::Name), (std::vector<std::string>{"HOWLING WOLF"}));
  card.Name = "Howling Wolf of the Long and Windswept Northern Wastes";
  const SharedDrawing squeezed = Lay(card);
  const float scale = squeezed->NameXScale();
  ASSERT_LT(scale, 1);
  // A lower limit, so that a factor collapsing towards zero isn't taken for a proper fit.
  EXPECT_GT(scale, 0.3f);
  const auto glyphs = GlyphsOf(*squeezed, CardElement::Name);
  // The name now ends at its room, 0.63 right of where it starts.
  const float left = 0.0959056f;
  EXPECT_NEAR(RightOf(glyphs) - left, L::NameRoom, 0.0005f);
  // Each glyph is narrowed by the same factor; heights stay.
  const CardGlyph& h = *GlyphsOf(*plain, CardElement::Name).front();
  EXPECT_EQ(glyphs.front()->Unicode, U'H');
  EXPECT_FLOAT_EQ(glyphs.front()->Box.Width, h.Box.Width * scale);
  EXPECT_FLOAT_EQ(glyphs.front()->Box.Height, h.Box.Height);
  EXPECT_FLOAT_EQ(h.Baseline, 0.082386196f);
  EXPECT_EQ(plain->TypeLineXScale(), 1);
}

TEST_F(LiveCardLayoutTest, ATypeLineTooWideIsSqueezedToEndAtItsRightEdge) {
  wire::CatalogueEntry card = Card(CardKind::Creature, ResourceType::Universal, 10, "");
  // Eight subtypes plus a two-digit cost make the line far too wide. The whole stats value is
  // replaced, so attack and health have to be given again.
  card.Stats =
      wire::CreatureStats{1,
                          1,
                          {wire::Subtype::Beast, wire::Subtype::Warrior, wire::Subtype::Elemental,
                           wire::Subtype::Machine, wire::Subtype::Angel, wire::Subtype::Demon,
                           wire::Subtype::Draconic, wire::Subtype::Mage}};
  const SharedDrawing drawing = Lay(card);
  ASSERT_LT(drawing->TypeLineXScale(), 1);
  const auto glyphs = GlyphsOf(*drawing, CardElement::TypeLine);
  // Its advance ends there; the ink of its last letter may stop a little short.
  EXPECT_LE(RightOf(glyphs), L::TypeLineRight + 0.00001f);
  EXPECT_GT(RightOf(glyphs), L::TypeLineRight - 0.002f);
  EXPECT_FLOAT_EQ(glyphs.front()->Baseline, 0.70376122f);
}

// With one line, the icon is the taller part and sets the block's height. The line is about
// 0.0266633 high, so it moves down by (0.0430281 - 0.0266633) / 2 = 0.0081824, from the
// top-of-block baseline 0.7504584 to 0.7586408.
TEST_F(LiveCardLayoutTest, AOneLineEffectIsCentredOnItsTriggerIcon) {
  const SharedDrawing drawing =
      Lay(Card(CardKind::Creature, ResourceType::Mana, 2, "<ENTRANCE> Draw 1.\n<BATTLE> Heal 1."));
  const auto icons = LayersOf(*drawing, CardLayerKind::Trigger);
  ASSERT_EQ(icons.size(), 2U);
  EXPECT_EQ(icons[0]->Asset, "entrance.svg");
  EXPECT_EQ(icons[1]->Asset, "sword.svg");
  // The width is 1.4 times the height, 0.04302808 × 1.4 = 0.0602393, the same ratio as the cost
  // icon's box.
  ExpectRect(icons[0]->Box, {0.07403645f, 0.7312849f, 0.060239308f, 0.04302808f});
  EXPECT_EQ(icons[0]->Fill, L::Gold);
  EXPECT_EQ(icons[0]->Outline, L::Black);
  EXPECT_EQ(icons[0]->OutlineWidth, 0);
  // The next block starts one block and a gap lower.
  EXPECT_FLOAT_EQ(icons[1]->Box.Y, 0.7312849f + 0.04302808f + 0.006456614f);
  for (const CardGlyph* glyph : GlyphsOf(*drawing, CardElement::Effect, 0)) {
    EXPECT_FLOAT_EQ(glyph->Baseline, 0.75864083f);
  }
  const CardGlyph& d = *GlyphsOf(*drawing, CardElement::Effect, 0).front();
  const float k = kSize / 90.f;
  // Text starts at 0.1534905 beside the icon; as with the requirements, the bearing is removed
  // first, because the box holds the ink and not the pen position.
  EXPECT_NEAR(d.Box.X - k * d.Font->Character(U'D')->Bearing.x * 1.4f, 0.1534905f, 1e-6f);
  // Every effect's area is the whole panel.
  for (int i : {0, 1}) {
    ExpectRect(drawing->Areas().at({CardElement::Effect, i}),
               {0.053956673f, 0.7169422f, 0.89141405f, 0.21685779f});
  }
}

// The lines after the header become its options, all within effect 0 and under a single trigger
// icon.
TEST_F(LiveCardLayoutTest, AChoiceBulletsItsOptionsWithGapsAroundTheGroup) {
  const SharedDrawing drawing = Lay(Card(CardKind::Spell, ResourceType::Mana, 2,
                                         "<ACTIVE> Choose 1:\nDraw 1.\nHeal 2.\nSpin 1."));
  // The bullets are missing from the line texts although they are set as glyphs, so the text of an
  // option is just its words.
  EXPECT_EQ(TextsOf(*drawing, CardElement::Effect),
            (std::vector<std::string>{"Choose 1:", "Draw 1.", "Heal 2.", "Spin 1."}));
  // The header, a gap of 0.2 × the size, three options each followed by 0.1 × the size, and a
  // closing gap: the block is taller than the icon, so it starts at the block's top.
  const std::vector<float> baselines = {0.7504584f, 0.7808665f, 0.8094022f, 0.8379378f};
  std::vector<const CardGlyph*> bullets;
  for (const CardGlyph* glyph : GlyphsOf(*drawing, CardElement::Effect)) {
    // Must stop the test, not just record a failure, because the line number is used as an index
    // into the four baselines.
    ASSERT_LT(glyph->Line, 4);
    EXPECT_FLOAT_EQ(glyph->Baseline, baselines[static_cast<std::size_t>(glyph->Line)]);
    if (glyph->Unicode == U'\u2022') bullets.push_back(glyph);
  }
  ASSERT_EQ(bullets.size(), 3U);
  const float left = 0.1534905f;
  const float column = 0.031456627f;
  for (int i = 0; i < 3; ++i) {
    const CardGlyph& bullet = *bullets[static_cast<std::size_t>(i)];
    EXPECT_EQ(bullet.Line, i + 1);
    EXPECT_EQ(bullet.Ink, CardInk::Regular);
    EXPECT_EQ(bullet.Fill, L::Black);
    // The bullet is centred in its column, at 0.1534905 + 0.0157283 = 0.1692188. The tolerance
    // covers the difference between centring by advance and measuring by ink.
    EXPECT_NEAR(bullet.Box.X + bullet.Box.Width * 0.5f, left + column * 0.5f, 0.003f);
  }
  // An option's words start right of the bullet column.
  for (const CardGlyph* glyph : GlyphsOf(*drawing, CardElement::Effect)) {
    if (glyph->Line > 0 && glyph->Unicode != U'\u2022') EXPECT_GT(glyph->Box.X, left + column);
  }
  // Each bullet follows its paragraph's words.
  const auto& all = drawing->Glyphs();
  const auto bullet = std::find_if(
      all.begin(), all.end(), [](const CardGlyph& glyph) { return glyph.Unicode == U'\u2022'; });
  ASSERT_NE(bullet, all.begin());
  EXPECT_EQ(std::prev(bullet)->Unicode, U'.');
  EXPECT_EQ(std::prev(bullet)->Line, 1);
  // Here the text is taller, so it is the icon that gets centred. The block is four lines plus 0.7
  // × size for the gaps, 0.11975987, and the icon drops by half the difference, to 0.7696508.
  EXPECT_FLOAT_EQ(LayersOf(*drawing, CardLayerKind::Trigger).front()->Box.Y,
                  0.7312849f + (0.11975987f - 0.04302808f) * 0.5f);
}

// The right-hand line is placed from the regulation box: it ends a fixed distance left of the box,
// which itself ends at the footer's right edge. A wider box therefore pushes the line to the left.
TEST_F(LiveCardLayoutTest, TheFooterCreditsTheArtistAndRightAlignsTheRestBesideTheRegulation) {
  wire::CatalogueEntry card = Card(CardKind::Creature, ResourceType::Mana, 2, "");
  card.Metadata.Rarity = "SUR";
  const SharedDrawing drawing = Lay(card);
  EXPECT_EQ(TextsOf(*drawing, CardElement::Footer, 0),
            (std::vector<std::string>{"Art by Quennath Studio"}));
  EXPECT_EQ(
      TextsOf(*drawing, CardElement::Footer, 1),
      (std::vector<std::string>{"1st Edition \u2022 SUR \u2022 BASE-001 \u2022 howlingwolf"}));
  EXPECT_EQ(TextsOf(*drawing, CardElement::Regulation), (std::vector<std::string>{"A"}));

  const auto boxes = LayersOf(*drawing, CardLayerKind::RegulationBox);
  ASSERT_EQ(boxes.size(), 1U);
  const CardLayer& box = *boxes.front();
  EXPECT_EQ(box.Fill, L::Black);
  EXPECT_EQ(box.Outline, L::White);
  EXPECT_FLOAT_EQ(box.OutlineWidth, 0.0017045462f);
  EXPECT_FLOAT_EQ(box.Radius, 0.005326707f);
  EXPECT_FLOAT_EQ(box.Box.Y, 0.9375777f);
  EXPECT_FLOAT_EQ(box.Box.Height, 0.024715919f);
  EXPECT_FLOAT_EQ(box.Box.X + box.Box.Width, 0.9401271f);
  ExpectRect(drawing->Areas().at({CardElement::Regulation, 0}), box.Box);
  for (const CardGlyph* glyph : GlyphsOf(*drawing, CardElement::Regulation)) {
    EXPECT_FLOAT_EQ(glyph->Baseline, 0.9573505f);
    EXPECT_GT(glyph->Box.X, box.Box.X);
    EXPECT_LT(glyph->Box.X + glyph->Box.Width, box.Box.X + box.Box.Width);
  }

  // The second line ends short of the box, and its rarity is gold with a white stroke.
  const auto second = GlyphsOf(*drawing, CardElement::Footer, 1);
  const float end = box.Box.X - 0.01355889f;
  // Aligned by its advance, so its last letter's ink may overhang a little.
  EXPECT_NEAR(RightOf(second), end, 0.002f);
  // Gathers the gold glyphs in setting order. Comparing with the exact rarity shows that neither a
  // neighbouring separator nor any other part of the line took its colour.
  std::u32string gold;
  for (const CardGlyph* glyph : second) {
    EXPECT_FLOAT_EQ(glyph->Baseline, 0.95597905f);
    if (glyph->Fill == L::Gold) {
      gold += static_cast<char32_t>(glyph->Unicode);
      EXPECT_EQ(glyph->Halo, L::White);
      EXPECT_FLOAT_EQ(glyph->HaloWidth, 0.00058109529f);
    } else {
      EXPECT_EQ(glyph->Fill, L::White);
      EXPECT_EQ(glyph->Halo, std::nullopt);
    }
  }
  EXPECT_EQ(gold, U"SUR");
  for (const CardGlyph* glyph : GlyphsOf(*drawing, CardElement::Footer, 0))
    EXPECT_FLOAT_EQ(glyph->Baseline, 0.95597905f);
  const Rect second_area = drawing->Areas().at({CardElement::Footer, 1});
  EXPECT_FLOAT_EQ(second_area.X, 0.049200274f);
  EXPECT_FLOAT_EQ(second_area.Y, 0.9299357f);
  // The area runs 0.0001 beyond the line's end and starts at the footer's left edge, so its width
  // depends on the box and not on how long the text is.
  EXPECT_FLOAT_EQ(second_area.X + second_area.Width, end + 0.0001f);
}

// An unlimited edition drops its own part and the separator after it, and an empty regulation
// drops the box. With no box to keep clear of, the line ends where the box would have ended,
// 0.9401271.
TEST_F(LiveCardLayoutTest, AnUnlimitedPrintingWithoutRegulationEndsAtTheFootersRightEdge) {
  wire::CatalogueEntry card = Card(CardKind::Creature, ResourceType::Mana, 2, "");
  card.Metadata.Edition = "Unlimited";
  card.Metadata.Regulation = "";
  card.Metadata.Rarity = "R";
  const SharedDrawing drawing = Lay(card);
  EXPECT_TRUE(LayersOf(*drawing, CardLayerKind::RegulationBox).empty());
  EXPECT_TRUE(GlyphsOf(*drawing, CardElement::Regulation).empty());
  EXPECT_EQ(TextsOf(*drawing, CardElement::Footer, 1),
            (std::vector<std::string>{"R \u2022 BASE-001 \u2022 howlingwolf"}));
  const auto second = GlyphsOf(*drawing, CardElement::Footer, 1);
  ASSERT_FALSE(second.empty());
  // The rarity is the line's first character now; it is not stroked.
  EXPECT_EQ(second.front()->Fill, L::RarityColour("R"));
  EXPECT_EQ(second.front()->Halo, std::nullopt);
  EXPECT_EQ(second[1]->Fill, L::White);
  EXPECT_NEAR(RightOf(second), 0.9401271f, 0.002f);
  // From the left edge 0.0492003 to the right edge plus 0.0001: 0.9402271 - 0.0492003 = 0.8910269.
  EXPECT_FLOAT_EQ(drawing->Areas().at({CardElement::Footer, 1}).Width, 0.89102685f);
}

// Runs of glyphs with the same element and index are folded into one entry, so a text whose glyphs
// were interrupted by another would be listed twice and fail. The regulation comes before the
// second footer line because that line's end is measured from the regulation box.
TEST_F(LiveCardLayoutTest, TextsAreSetInTheirOrderWithTheirLines) {
  wire::CatalogueEntry card =
      Card(CardKind::Creature, ResourceType::Fury, 4, "Discard a card.\n<ENTRANCE> Draw 1.");
  card.Metadata.Regulation = "B";
  const SharedDrawing drawing = Lay(card);
  std::vector<std::pair<CardElement, int>> order;
  for (const CardGlyph& glyph : drawing->Glyphs()) {
    const std::pair<CardElement, int> text{glyph.Element, glyph.Index};
    if (order.empty() || order.back() != text) order.push_back(text);
  }
  EXPECT_EQ(order, (std::vector<std::pair<CardElement, int>>{
                       {CardElement::Requirement, 0},
                       {CardElement::Name, 0},
                       {CardElement::Cost, 0},
                       {CardElement::TypeLine, 0},
                       {CardElement::Effect, 0},
                       {CardElement::Atk, 0},
                       {CardElement::Hp, 0},
                       {CardElement::Footer, 0},
                       {CardElement::Regulation, 0},
                       {CardElement::Footer, 1},
                   }));
  // A line keeps one ink for every UTF-16 unit it set, trailing spaces too.
  for (const CardTextLine& line : drawing->Lines()) {
    EXPECT_GE(line.Inks.size(), unicode::Utf16Length(line.Text)) << line.Text;
  }
  EXPECT_TRUE(drawing->Missing().empty());
}

TEST_F(LiveCardLayoutTest, ACharacterNoFontHasIsListedWithItsElement) {
  wire::CatalogueEntry card =
      Card(CardKind::Spell, ResourceType::Mana, 1, "<ENTRANCE> Draw \U0001F600.");
  card.Name = "Wolf \U0001F600";
  const SharedDrawing drawing = Lay(card);
  // Each entry names the element and its index, the code point, the character and the font role
  // that lacks it. The same character is reported once per text, in the order the texts are set,
  // so the name comes before the effect.
  EXPECT_EQ(drawing->Missing(),
            (std::vector<std::string>{"Name[0]: U+1F600 '\U0001F600' in Title",
                                      "Effect[0]: U+1F600 '\U0001F600' in Text"}));
  // It is still in the line's text, and takes two units of inks.
  EXPECT_EQ(TextsOf(*drawing, CardElement::Name), (std::vector<std::string>{"WOLF \U0001F600"}));
}

TEST_F(LiveCardLayoutTest, UpperCaseFollowsTheLanguageAndSharpSBecomesDoubleS) {
  EXPECT_EQ(L::Upper("Straßenkämpfer", GameLanguage::German), "STRASSENKÄMPFER");
  EXPECT_EQ(L::Upper("Größe", GameLanguage::English), "GRÖSSE");
  EXPECT_EQ(L::Upper("ёж", GameLanguage::Russian), "ЁЖ");
  EXPECT_EQ(L::Upper("Forêt", GameLanguage::French), "FORÊT");
}

TEST_F(LiveCardLayoutTest, AssetNamesComeFromTheMembersInLowerCase) {
  // Battle is the exception among the triggers: its icon is sword.svg, so the file name can't be
  // derived from the member's name for all of them.
  const std::vector<std::pair<wire::Trigger, std::string>> triggers = {
      {wire::Trigger::Entrance, "entrance.svg"}, {wire::Trigger::Passive, "passive.svg"},
      {wire::Trigger::Battle, "sword.svg"},      {wire::Trigger::Active, "active.svg"},
      {wire::Trigger::Curse, "curse.svg"},       {wire::Trigger::Haunt, "haunt.svg"},
      {wire::Trigger::Reveal, "reveal.svg"},     {wire::Trigger::Hand, "hand.svg"},
      {wire::Trigger::Wish, "wish.svg"},         {wire::Trigger::Trap, "trap.svg"}};
  for (const auto& [trigger, asset] : triggers) EXPECT_EQ(L::TriggerIcon(trigger), asset);
  const std::vector<std::pair<ResourceType, std::string>> frames = {
      {ResourceType::Mana, "Mana BG fullbleed.png"},
      {ResourceType::Fury, "Fury BG fullbleed.png"},
      {ResourceType::Gold, "Gold BG fullbleed.png"},
      {ResourceType::Sparks, "Sparks BG fullbleed.png"},
      {ResourceType::Universal, "Universal BG fullbleed.png"}};
  // Trap stands for the kinds that have no frame of their own, which makes the resource decide.
  for (const auto& [resource, frame] : frames)
    EXPECT_EQ(L::Frame(Card(CardKind::Trap, resource, 1, "")), frame);
}

TEST_F(LiveCardLayoutTest, RaritiesHaveTheirColoursAndOnlyTheSpecialOnesAStroke) {
  struct Case {
    std::string_view Rarity;
    Color Ink;
    bool Stroked;
  };
  // SUR shares its ink with UR, and SXR with XR, so within those pairs only the stroke tells them
  // apart. The lower-case "ur" gets plain white, because the lookup respects case, and so does an
  // empty rarity.
  const Case cases[] = {
      {"SUR", {1, 0.84313726f, 0, 1}, true},
      {"UR", {1, 0.84313726f, 0, 1}, false},
      {"SXR", {0.9372549f, 0.26666668f, 0.26666668f, 1}, true},
      {"XR", {0.9372549f, 0.26666668f, 0.26666668f, 1}, false},
      {"MR", {0.09803922f, 0.09803922f, 0.4392157f, 1}, true},
      {"R", {0.6117647f, 0.6392157f, 0.6862745f, 1}, false},
      {"U", {0.827451f, 0.827451f, 0.827451f, 1}, false},
      {"C", L::White, false},
      {"ur", L::White, false},
      {"", L::White, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(L::RarityColour(c.Rarity), c.Ink) << c.Rarity;
    EXPECT_EQ(L::Stroked(c.Rarity), c.Stroked) << c.Rarity;
  }
}

// The pieces a drawing names, as the live face looks them up.
std::vector<std::string> PiecesOf(const CardDrawing& drawing) {
  std::vector<std::string> keys;
  for (const CardLayer& layer : drawing.Layers()) {
    if (!layer.Asset) continue;
    // Icons and triggers get a prefix because the piece table keys them that way, while images go
    // by their bare name. Text layers also carry an asset, such as "overlay", but it names no
    // picture, so they are left out.
    switch (layer.Kind) {
      case CardLayerKind::Image: keys.push_back(*layer.Asset); break;
      case CardLayerKind::Icon: keys.push_back("cost:" + *layer.Asset); break;
      case CardLayerKind::Trigger: keys.push_back("trigger:" + *layer.Asset); break;
      default: break;
    }
  }
  return keys;
}

// Runs the real catalogue through the layout, so a new printing with too much text, an unsupported
// character or an unknown picture fails here under its own name.
TEST_F(LiveCardLayoutTest, EveryPrintingOfTheSetIsSetWholeAndFitsItsPanel) {
  const auto& printings = rules::Catalogue().Printings;
  ASSERT_FALSE(printings.empty());
  const auto& pieces = LiveCardTemplates::Pieces();
  for (const wire::CatalogueEntry& printing : printings) {
    const SharedDrawing drawing = Lay(printing);
    const std::string name = printing.Name;
    // The message is only evaluated when the check fails, which is when the list has a first
    // element to show.
    EXPECT_TRUE(drawing->Missing().empty()) << name << ": " << drawing->Missing().front();
    for (const CardGlyph& glyph : drawing->Glyphs()) {
      if (glyph.Element != CardElement::Effect) continue;
      // The line's room below its baseline ends above the panel's floor.
      EXPECT_LE(glyph.Baseline + 0.4f * kSize, L::EffectFloor) << name << " line " << glyph.Line;
    }
    for (const CardLayer* band : LayersOf(*drawing, CardLayerKind::Band)) {
      // The layout itself lets bands rise past the ceiling, as the long-requirement test shows.
      // Keeping below it is a demand on the card texts, and this is where it is enforced.
      EXPECT_GE(band->Box.Y, L::RequirementCeiling) << name;
    }
    for (const std::string& key : PiecesOf(*drawing)) {
      EXPECT_TRUE(pieces.contains(key)) << name << " names " << key;
    }
  }
}

TEST(LiveCardTemplates, HoldsEveryPieceTheLayersName) {
  const auto& pieces = LiveCardTemplates::Pieces();
  // An exact count, so adding or removing a piece means changing this number. Seven of the pieces
  // are frames, which leaves 34 on the icon sheet.
  EXPECT_EQ(pieces.size(), 41U);
  const auto& mana = pieces.at("cost:mana.svg");
  EXPECT_EQ(mana.Texture, "LiveCardIcons");
  ExpectRect(mana.Crop, {0.00390625f, 0, 0.9921875f, 1});
  ExpectRect(mana.Uv, {0.3076172f, 0.6513672f, 0.12402344f, 0.0625f});
  const auto& sword = pieces.at("trigger:sword.svg");
  ExpectRect(sword.Uv, {0.01171875f, 0.5029297f, 0.125f, 0.0625f});
  const auto& frame = pieces.at("Mana BG fullbleed.png");
  EXPECT_EQ(frame.Texture, "LiveCardFrame-Mana");
  ExpectRect(frame.Crop, {0.07272727f, 0.06072027f, 0.8545455f, 0.87855947f});
  ExpectRect(frame.Uv, {0, 0, 1, 1});
  // The reveal icon is drawn wider than its box.
  ExpectRect(pieces.at("trigger:reveal.svg").Crop, {-0.109375f, 0, 1.2148438f, 1});
  // Absent keys matter as much as present ones: the battle trigger is stored under its file name,
  // and icons can't be found without their prefix.
  EXPECT_FALSE(pieces.contains("trigger:battle.svg"));
  EXPECT_FALSE(pieces.contains("sword.svg"));
  int frames = 0;
  for (const auto& [asset, piece] : pieces) {
    if (piece.Texture != LiveCardTemplates::IconSheet) {
      ++frames;
      // A frame's texture comes from the first word of its asset, so "Mana BG fullbleed.png" gives
      // "LiveCardFrame-Mana". Renaming a frame therefore affects both names.
      EXPECT_EQ(piece.Texture, "LiveCardFrame-" + asset.substr(0, asset.find(' '))) << asset;
    }
  }
  EXPECT_EQ(frames, 7);
}

// Tries 9 kinds with 7 resources, 63 cards in all, including numbers on either side of the
// declared range, so an unknown value must still lead to pictures that exist.
TEST_F(LiveCardLayoutTest, EveryKindAndResourceNamesPiecesTheTableHolds) {
  const auto& pieces = LiveCardTemplates::Pieces();
  // With the numbers a newer server's catalogue may hold, that this client does not declare.
  for (const int kind : {0, 1, 2, 3, 4, 5, 6, 7, -1}) {
    for (const int resource : {0, 1, 2, 3, 4, 5, -1}) {
      wire::CatalogueEntry card = Card(static_cast<CardKind>(kind),
                                       static_cast<ResourceType>(resource), 1, "<REVEAL> Draw 1.");
      // Without stats an equipment card would name neither the attack nor the shield plate, and
      // those two would go unchecked.
      if (card.Kind == CardKind::Equipment) card.EquipmentStats = wire::EquipmentStats{1, 1};
      // The drawing is a temporary that may be gone before the loop body runs; this works because
      // the keys are copies and not views into its layers.
      for (const std::string& key : PiecesOf(*Lay(card))) {
        EXPECT_TRUE(pieces.contains(key)) << kind << " " << resource << " names " << key;
      }
    }
  }
}

// The stack falls back to the universal frame, plate, icon and black ink, and has no plate for the
// kind, so it is one layer shorter than the spell's.
TEST_F(LiveCardLayoutTest, AKindOrResourceThisClientDoesNotKnowIsPrintedPlainAndNamedByItsNumber) {
  const SharedDrawing drawing =
      Lay(Card(static_cast<CardKind>(9), static_cast<ResourceType>(12), 3, "<ENTRANCE> Draw 2."));
  EXPECT_EQ(LevelsOf(*drawing), (std::vector<Level>{
                                    {CardLayerKind::Art, ""},
                                    {CardLayerKind::Image, "textbox.png"},
                                    {CardLayerKind::Text, "requirements"},
                                    {CardLayerKind::Image, "Universal BG fullbleed.png"},
                                    {CardLayerKind::Image, "universal.png"},
                                    {CardLayerKind::Text, "overlay"},
                                    {CardLayerKind::Icon, "universal.svg"},
                                    {CardLayerKind::Trigger, "entrance.svg"},
                                    {CardLayerKind::RegulationBox, ""},
                                }));
  EXPECT_EQ(LayerOf(*drawing, "universal.svg")->Fill, L::Black);
  // Unknown members are printed as numbers in their usual places: kind 9, then the cost 3, then
  // resource 12.
  EXPECT_EQ(TextsOf(*drawing, CardElement::TypeLine), (std::vector<std::string>{"9 / 3 12"}));
}

}  // namespace
}  // namespace quennath::presentation
