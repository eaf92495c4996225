/*
 * Lays out one printing as a drawing made of image layers, placed texts and the areas those texts
 * belong to. `Lay` styles the rules text, then passes a single `LaidFace` through the steps, each
 * of which sets its text, works out a position from the measured result and adds to the face. The
 * steps share nothing but that face, and the order in which they add layers is part of the result.
 * Horizontal positions are in card widths while the setter measures in the unit of the type size,
 * so widths are multiplied by `L::WPerH` on the way out and divided by it on the way in.
 */
#include "presentation/cards/live/live_card_layout.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/strings.h"
#include "core/unicode.h"
#include "presentation/cards/live/card_styler.h"
#include "presentation/cards/live/detail/laid_face.h"
#include "presentation/cards/live/text_setter.h"

namespace quennath::presentation {
namespace {

using detail::LaidFace;
using detail::Placing;
using words::GameLanguage;
using words::Narration;
using words::Phrase;
using L = LiveCardLayout;

// Passed for both widths of a text that has to stay on one line; such a text is squeezed or
// aligned afterwards from its measured width.
constexpr float kUnlimited = TextSetter::Unlimited;

// The bleed box starts at negative artboard coordinates and is larger both ways, about 1.184 by
// 1.147 against 1.049 by 1.033. The frame image uses it; the other template images use the
// artboard.
const Rect kArtboard{L::ArtX(0), L::ArtY(0), 1.0487224F, 1.0330583F};
const Rect kBleed{L::ArtX(-0.064785115F), L::ArtY(-0.054883722F), 1.1839329F, 1.1474154F};
const Vec2 kNameBox{L::ArtX(0.115F), L::ArtY(0.062F)};
const Vec2 kTypeLineBox{L::ArtX(0.085F), L::ArtY(0.6725F)};

bool IsLegend(const wire::CatalogueEntry& printing) {
  return printing.Kind == wire::CardKind::LegendaryCreature;
}

// A catalogue from a server can name a resource this client does not know, and there is no frame
// or icon of that name: such a card is printed in the colourless universal frame.
wire::ResourceType PrintedResource(const wire::CatalogueEntry& printing) {
  return wire::IsDeclared(printing.ResourceType) ? printing.ResourceType
                                                 : wire::ResourceType::Universal;
}

// Used to turn the names of kinds, resources and triggers into asset names, so the text
// `wire::Name` gives decides which picture is asked for.
std::string Lower(std::string_view name) { return unicode::ToLower(name); }

std::string Decimal(int value) { return fmt::format("{}", value); }

// A word the table lacks is printed in English rather than left blank, and English itself skips
// the lookup.
std::string Translated(std::string_view english, GameLanguage language) {
  if (language == GameLanguage::English) return std::string(english);
  const words::CardWordTable& table = Narration::CardWords(language);
  const auto found = table.find(english);
  return std::string(found != table.end() ? found->second : english);
}

Setting SetOne(const LaidFace& face, std::string text, CardTypeface typeface, CardInk ink,
               float size) {
  const Span span{std::move(text), typeface, ink, false};
  return face.Setter().Set(std::span(&span, 1), size, kUnlimited, kUnlimited);
}

// The vertical room a line of a typeface takes, centred on its box.
float Centred(CardTypeface typeface) {
  // Answers the distance in ems from the top of a box one em high down to the baseline. With an
  // ascent of 0.9 and a height of 1.2 it is 0.9 + (1 - 1.2) × 0.5 = 0.8; callers multiply it by
  // the type size.
  const LineMetrics lines = CardFonts::MetricsOf(typeface);
  return lines.Ascent + (1 - lines.Height()) * 0.5F;
}

// The switch has no default label, and an ink outside the listed ones falls through to the plain
// text face.
CardTypeface TypefaceOf(CardInk ink) {
  switch (ink) {
    case CardInk::Bold: return CardTypeface::TextBold;
    case CardInk::Italic: return CardTypeface::TextItalic;
    case CardInk::BoldItalic: return CardTypeface::TextBoldItalic;
    case CardInk::Regular: break;
  }
  return CardTypeface::Text;
}

// An enumeration read from outside may hold a number it does not declare; such a value is said by
// its number, as a phrase for it cannot be chosen.
template <class Term, std::size_t N>
std::string Said(Term term, const std::array<Phrase, N>& phrases, GameLanguage language) {
  // The number of the term is the index into the table, so the phrases must stand in the order of
  // the enumeration. The length is checked too: a declared value beyond the end of a table is said
  // by `wire::Name` instead of reading past it.
  const auto at = static_cast<std::size_t>(term);
  if (!wire::IsDeclared(term) || at >= N) return wire::Name(term);
  return std::string(Narration::Template(language, phrases[at]));
}

// The creature phrase stands twice because the table is addressed by number. `TypeLine` does not
// bring a legendary creature here, as it takes `LegendKind` for those.
std::string KindWords(wire::CardKind kind, GameLanguage language) {
  static constexpr std::array kKinds = {
      Phrase::KindCreature, Phrase::KindSpell,    Phrase::KindTrap, Phrase::KindEquipment,
      Phrase::KindArena,    Phrase::KindCreature, Phrase::KindWish};
  return Said(kind, kKinds, language);
}

std::string TribeWords(wire::Subtype tribe, GameLanguage language) {
  static constexpr std::array kTribes = {
      Phrase::TribeBeast, Phrase::TribeWarrior, Phrase::TribeElemental, Phrase::TribeMachine,
      Phrase::TribeAngel, Phrase::TribeDemon,   Phrase::TribeDraconic,  Phrase::TribeMage};
  return Said(tribe, kTribes, language);
}

std::string ResourceWords(wire::ResourceType resource, GameLanguage language) {
  static constexpr std::array kResources = {Phrase::ResourceMana, Phrase::ResourceFury,
                                            Phrase::ResourceGold, Phrase::ResourceSparks,
                                            Phrase::ResourceUniversal};
  return Said(resource, kResources, language);
}

// Steps of the layout, in the order `Lay` takes them.

void SetRequirements(LaidFace& face, const std::vector<std::string>& requirements) {
  // With no requirements there are no bands and no areas; the requirements text layer is still
  // added later by `AddTemplateLayers`.
  if (requirements.empty()) return;
  const float bandX = L::ArtX(0.0675F);
  constexpr float kBandWidth = 0.90714484F;
  const float textLeft = bandX + 0.009071448F;
  // The height of one line of requirement text, which the loop below multiplies by the line count
  // of each requirement.
  const float h = CardFonts::MetricsOf(CardTypeface::TextBoldItalic).Height() * L::RequirementSize;

  std::vector<Setting> settings;
  for (std::size_t i = 0; i < requirements.size(); ++i) {
    // The number is part of the text that is set, so it takes its share of the width when the
    // lines are broken.
    const Span span{fmt::format("{}. {}", i + 1, requirements[i]), CardTypeface::TextBoldItalic,
                    CardInk::BoldItalic, false};
    // The two widths differ by about 0.0143, which times a width ratio of 1.4 is the 0.0201 given
    // as `Indent` below. The three numbers depend on each other and have to be changed together.
    settings.push_back(
        face.Setter().Set(std::span(&span, 1), L::RequirementSize, 0.62713826F, 0.641481F));
  }

  // The last requirement sits on the rules panel and the others stack above it.
  std::vector<CardLayer> bands;
  // `y` is the lower edge of the next band and moves upwards. With a line height of 0.03, a last
  // requirement of one line takes 0.03 + 0.0029 = 0.0329, and after the gap of 0.0062 the one
  // before it ends 0.0391 above the start. All settings must exist by now, since the heights come
  // from their line counts.
  float y = L::ArtY(0.665F);
  for (std::size_t i = requirements.size(); i-- > 0;) {
    const Setting& setting = settings[i];
    const float c = h * static_cast<float>(setting.LineCount()) + 0.0028685385F;
    y -= c;
    const Rect band{bandX, y, kBandWidth, c};
    // Inserting at the front undoes the backward walk, so the bands are added to the face in
    // reading order.
    bands.insert(
        bands.begin(),
        CardLayer{
            .Kind = CardLayerKind::Band, .Box = band, .Blend = CardBlend::Darken, .Fill = L::Band});
    const int index = static_cast<int>(i);
    face.Place(setting, {.Element = CardElement::Requirement,
                         .Index = index,
                         .Left = textLeft,
                         .Baseline = y + 0.0014342692F + 1.024F * L::RequirementSize,
                         .Size = L::RequirementSize,
                         .Fill = L::White,
                         .Halo = L::Black,
                         .HaloWidth = 0.004302808F,
                         .Shadow = true,
                         .Indent = 0.020079769F});
    // The ceiling cuts the area alone; the band and its text keep their full height. The lower
    // edge stays where it was: with `y` at 0.10, a height of 0.05 and a ceiling of 0.12, the area
    // runs from 0.12 to 0.15.
    const float top = std::max(y, L::RequirementCeiling);
    face.SetArea(CardElement::Requirement, index, {bandX, top, kBandWidth, y + c - top});
    y -= 0.00619835F;
  }
  for (CardLayer& band : bands) face.AddLayer(std::move(band));
}

// Adds the pictures that depend on the kind and resource of the printing, from the rules panel up
// to the frame and its icons. The two text layers mark where text comes among them: requirements
// before the frame, the overlay after the pictures added here.
void AddTemplateLayers(LaidFace& face, const wire::CatalogueEntry& printing) {
  const bool legend = IsLegend(printing);
  const auto image = [&](std::string asset, Rect box = kArtboard) {
    face.AddLayer({.Kind = CardLayerKind::Image, .Asset = std::move(asset), .Box = box});
  };
  // A legend darkens what lies beneath with a mask multiplied at 0.8, where other cards get an
  // opaque text box.
  face.AddLayer({.Kind = CardLayerKind::Image,
                 .Asset = legend ? "textmask.png" : "textbox.png",
                 .Box = kArtboard,
                 .Blend = legend ? CardBlend::Multiply : CardBlend::Normal,
                 .Opacity = legend ? 0.8F : 1.F});
  face.AddLayer({.Kind = CardLayerKind::Text, .Asset = "requirements", .Box = kArtboard});
  // Nor is there an icon for a kind this client does not know; its type line names it.
  if (legend || wire::IsDeclared(printing.Kind))
    image(legend ? "legendary.png" : Lower(wire::Name(printing.Kind)) + ".png");
  image(L::Frame(printing), kBleed);
  image(legend ? "legendarycreature.png" : Lower(wire::Name(PrintedResource(printing))) + ".png");
  // The ribbon goes by the kind of the card, whereas `SetStats` prints numbers by whether the
  // printing has stats.
  if (legend || printing.Kind == wire::CardKind::Creature) image("statsribbon.png");
  face.AddLayer({.Kind = CardLayerKind::Text, .Asset = "overlay", .Box = kArtboard});
}

void SetName(LaidFace& face, const wire::CatalogueEntry& printing, GameLanguage language) {
  // Translation comes before the capitals, because the table is looked up by the English name as
  // the catalogue spells it.
  const Setting setting = SetOne(face, L::Upper(Translated(printing.Name, language), language),
                                 CardTypeface::Title, CardInk::BoldItalic, L::NameSize);
  // The larger of advance and ink width is taken, since the ink of a slanted letter can reach past
  // its advance. A name 1.25 times as wide as the room is squeezed to 0.8 of its width; a shorter
  // one keeps scale 1 and is never stretched.
  const float w = std::max(setting.LineWidth(0), setting.InkWidth(0)) * L::WPerH;
  face.NameXScale = w > L::NameRoom ? L::NameRoom / w : 1;
  face.Place(setting, {.Element = CardElement::Name,
                       .Left = kNameBox.x,
                       .Baseline = kNameBox.y +
                                   CardFonts::MetricsOf(CardTypeface::Title).Ascent * L::NameSize,
                       .Size = L::NameSize,
                       .Fill = L::White,
                       .XScale = face.NameXScale});
  const float left = kNameBox.x - 0.01F;
  // The right edge lies 0.0001 beyond the room, so a name squeezed to exactly that width still
  // ends inside its area.
  face.SetArea(CardElement::Name, 0, {left, 0, kNameBox.x + L::NameRoom + 0.0001F - left, 0.2F});
}

void SetCost(LaidFace& face, const wire::CatalogueEntry& printing) {
  const bool legend = IsLegend(printing);
  const wire::ResourceType resource = PrintedResource(printing);
  // Legends, mana and fury take white figures and all others black. The icon beside the figure
  // uses the same colour.
  const bool light =
      legend || resource == wire::ResourceType::Mana || resource == wire::ResourceType::Fury;
  const Color fill = light ? L::White : L::Black;
  const Setting setting = SetOne(face, Decimal(printing.ResourceValue), CardTypeface::Title,
                                 CardInk::BoldItalic, L::CostSize);
  // Half the measured width is taken off so that the figure is centred on 0.8287, which is also
  // the middle of the area below: 0.7726 + 0.1122 / 2.
  face.Place(setting, {.Element = CardElement::Cost,
                       .Left = 0.82869995F - setting.LineWidth(0) * L::WPerH * 0.5F,
                       .Baseline = 0.041F + Centred(CardTypeface::Title) * L::CostSize,
                       .Size = L::CostSize,
                       .Fill = fill});
  face.SetArea(CardElement::Cost, 0, {0.7726F, 0.041F, 0.11219996F, 0.07747938F});
  face.AddLayer({.Kind = CardLayerKind::Icon,
                 .Asset = legend ? "bounty.svg" : Lower(wire::Name(resource)) + ".svg",
                 .Box = {0.86229265F, 0.043905478F, 0.07231408F, 0.051652916F},
                 .Fill = fill});
}

void SetTypeLine(LaidFace& face, const wire::CatalogueEntry& printing, GameLanguage language) {
  const Setting setting = SetOne(face, L::TypeLine(printing, language), CardTypeface::Title,
                                 CardInk::BoldItalic, L::TypeLineSize);
  // The same squeeze as for the name, but the room is what lies between the start of the line and
  // `TypeLineRight`. The scale is stored on the face as well as in the placing.
  const float w = std::max(setting.LineWidth(0), setting.InkWidth(0)) * L::WPerH;
  const float room = L::TypeLineRight - kTypeLineBox.x;
  face.TypeLineXScale = w > room ? room / w : 1;
  face.Place(setting, {.Element = CardElement::TypeLine,
                       .Left = kTypeLineBox.x,
                       .Baseline = kTypeLineBox.y + 0.9F * L::TypeLineSize,
                       .Size = L::TypeLineSize,
                       .Fill = L::White,
                       .XScale = face.TypeLineXScale});
  const Vec2 corner{kTypeLineBox.x - 0.01F, kTypeLineBox.y - 0.01F};
  face.SetArea(CardElement::TypeLine, 0, {corner.x, corner.y, L::TypeLineRight - corner.x, 0.055F});
}

// One paragraph of an effect, set and given its height in the effect's block.
struct SetParagraph {
  // Paragraphs are held back in this form because the height of the whole effect has to be known
  // before its first line can be placed.
  Setting Lines;
  bool Bullet = false;
  float Offset = 0;
  int FirstLine = 0;
};

// Stacks the effects downwards from the top of the rules panel, each as a block with its trigger
// icon on the left. An effect is handled twice: first its paragraphs are set and measured, then
// they are placed. `size` scales line heights, gaps, the bullet column and the left edge, while
// the icon and the width of the text block stay fixed.
void SetEffects(LaidFace& face, const std::vector<StyledEffect>& effects, bool legend, float size) {
  const float p = CardFonts::MetricsOf(CardTypeface::Text).Height() * size;
  // 0.5 vmin and 0.35 em right of the trigger icon's right edge, at 6.6871166 vmin.
  const float left = (size * L::CutHeightVmin * 0.35F + 6.6871166F + 0.5F) / L::CutWidthVmin;
  constexpr float kWidth = 0.75608915F;
  // The bullet column, 1.2 ems wide, converted to card widths. Bulleted text starts this far in
  // and loses the same width.
  const float d = size * 1.2F * L::WPerH;
  constexpr float kIconHeight = 0.04302808F;
  constexpr float kHaloWidth = 0.0071713463F;
  const float groupGap = size * 0.2F;
  const Color fill = legend ? L::White : L::Black;
  const Color halo = legend ? L::Black : L::White;
  const Rect area{L::ArtX(0.075F), L::ArtY(0.71F), 0.89141405F, L::EffectFloor - L::ArtY(0.71F)};

  float t = L::ArtY(0.71F) + 0.014342693F;
  for (std::size_t index = 0; index < effects.size(); ++index) {
    std::vector<SetParagraph> paragraphs;
    float a = 0;
    bool inGroup = false;
    int lineCount = 0;
    for (const StyledParagraph& paragraph : effects[index].Paragraphs) {
      // A gap is added on entering and on leaving a run of bullets, not between two of them. One
      // plain line followed by two bullets of one line each comes to 3 line heights plus 0.6 of
      // the size: 0.2 before, 0.1 after each bullet and 0.2 at the end.
      if (paragraph.Bullet != inGroup) a += groupGap;
      inGroup = paragraph.Bullet;
      std::vector<Span> spans;
      for (const StyledRun& run : paragraph.Runs) {
        spans.push_back({run.Text, TypefaceOf(run.Ink), run.Ink, run.Unbroken});
      }
      // Divided by `L::WPerH` because the setter wants the room in its own unit; the same width
      // serves for both of its limits.
      const float room = (paragraph.Bullet ? kWidth - d : kWidth) / L::WPerH;
      Setting lines = face.Setter().Set(spans, size, room, room);
      const float offset = a;
      a += p * static_cast<float>(lines.LineCount());
      if (paragraph.Bullet) a += size * 0.1F;
      const int firstLine = lineCount;
      lineCount += lines.LineCount();
      paragraphs.push_back({std::move(lines), paragraph.Bullet, offset, firstLine});
    }
    // Closes a group of bullets that ends the effect, as no later paragraph does it.
    if (inGroup) a += groupGap;
    // The block is as tall as the taller of text and icon, and the shorter is centred in it. Text
    // 0.03 high beside the icon of 0.043 moves down by 0.0065; text 0.1 high stays put and the
    // icon moves down by 0.0285.
    const float m = std::max(kIconHeight, a);

    const int effect = static_cast<int>(index);
    for (const SetParagraph& paragraph : paragraphs) {
      const Placing placing{.Element = CardElement::Effect,
                            .Index = effect,
                            .Left = paragraph.Bullet ? left + d : left,
                            .Baseline = t + (m - a) * 0.5F + paragraph.Offset + 1.024F * size,
                            .Size = size,
                            .Fill = fill,
                            .Halo = halo,
                            .HaloWidth = kHaloWidth,
                            .FirstLine = paragraph.FirstLine};
      face.Place(paragraph.Lines, placing);
      if (!paragraph.Bullet) continue;
      // The bullet is set apart from its paragraph, centred in the bullet column and given the
      // paragraph's own placing.
      const Setting bullet = SetOne(face, "\u2022", CardTypeface::Text, CardInk::Regular, size);
      face.PlaceBullet(bullet, left + (d - bullet.LineWidth(0) * L::WPerH) * 0.5F, placing);
    }
    face.AddLayer({.Kind = CardLayerKind::Trigger,
                   .Asset = L::TriggerIcon(effects[index].Trigger),
                   .Box = {0.07403645F, t + (m - kIconHeight) * 0.5F, 0.060239308F, kIconHeight},
                   .Fill = L::Gold,
                   .Outline = L::Black});
    // Every effect gets the whole rules panel as its area, not just its own block.
    face.SetArea(CardElement::Effect, effect, area);
    t += m + 0.006456614F;
  }
}

// Centres the number in a column of fixed width. The area is wider than the column by 0.02 on each
// side and shares its middle.
void SetStat(LaidFace& face, CardElement element, int value, float columnLeft) {
  const float top = L::ArtY(0.1025F) - 0.015689574F;
  constexpr float kColumnWidth = 0.15829153F;
  const Setting setting =
      SetOne(face, Decimal(value), CardTypeface::Stats, CardInk::Bold, L::StatsSize);
  face.Place(setting, {.Element = element,
                       .Left = columnLeft + (kColumnWidth - setting.LineWidth(0) * L::WPerH) * 0.5F,
                       .Baseline = top + 1.135F * L::StatsSize,
                       .Size = L::StatsSize,
                       .Fill = L::White});
  face.SetArea(element, 0, {columnLeft - 0.02F, top, kColumnWidth + 0.04F, 0.13946287F});
}

void SetStats(LaidFace& face, const wire::CatalogueEntry& printing) {
  constexpr float kAtkLeft = 0.051334858F;
  constexpr float kHpLeft = 0.79756635F;
  // Stats of the card's own come first and end the step, even when they are zero.
  if (printing.Stats) {
    SetStat(face, CardElement::Atk, printing.Stats->BaseAtk, kAtkLeft);
    SetStat(face, CardElement::Hp, printing.Stats->BaseMaxHp, kHpLeft);
    return;
  }
  // Equipment shows what it gives. Each value brings its own picture, since `AddTemplateLayers`
  // adds the ribbon just for creatures, and a value of 0 leaves out picture and number together.
  if (printing.Kind != wire::CardKind::Equipment || !printing.EquipmentStats) return;
  const wire::EquipmentStats& gives = *printing.EquipmentStats;
  if (gives.Atk != 0) {
    face.AddLayer({.Kind = CardLayerKind::Image, .Asset = "atk.png", .Box = kArtboard});
    SetStat(face, CardElement::Atk, gives.Atk, kAtkLeft);
  }
  if (gives.Shield != 0) {
    face.AddLayer({.Kind = CardLayerKind::Image, .Asset = "shield.png", .Box = kArtboard});
    // The shield takes the right-hand column and is filed under the `Hp` element, so code that
    // reads the drawing by element finds it there.
    SetStat(face, CardElement::Hp, gives.Shield, kHpLeft);
  }
}

// Works from the right edge inwards: the regulation mark is placed first and moves `right`, and
// the edition line is then aligned to what is left. The artist stands at the left edge whatever
// the others need.
void SetFooter(LaidFace& face, const wire::CardMetadata& metadata) {
  const float a = L::ArtX(0.08F);
  float right = L::ArtX(0.92F);
  // The regulation box is the taller of the two, so it sets the footer's middle.
  constexpr float kBoxHeight = 0.024715919F;
  const float c = L::ArtY(0.9475F) - kBoxHeight * 0.5F;
  // Half the type size above the middle is the top of the em box, and `Centred` leads from there
  // to the baseline. Artist and edition line share it.
  const float baseline = c - L::FooterSize * 0.5F + Centred(CardTypeface::Footer) * L::FooterSize;

  const Setting artist = SetOne(face, "Art by " + metadata.Artist, CardTypeface::Footer,
                                CardInk::Regular, L::FooterSize);
  face.Place(artist, {.Element = CardElement::Footer,
                      .Left = a,
                      .Baseline = baseline,
                      .Size = L::FooterSize,
                      .Fill = L::White});

  if (!metadata.Regulation.empty()) {
    const Setting mark = SetOne(face, metadata.Regulation, CardTypeface::Regulation,
                                CardInk::Regular, L::RegulationSize);
    // The box is as wide as the mark plus 0.0119 of padding in the setter's unit. The 0.00835 by
    // which the mark is inset below is half of that padding times 1.4, which centres it; changing
    // the padding means changing the inset.
    const float w = (mark.LineWidth(0) + 0.008522731F + 0.003409092F) * L::WPerH;
    const Rect box{right - w, c - 0.012357959F, w, kBoxHeight};
    face.AddLayer({.Kind = CardLayerKind::RegulationBox,
                   .Box = box,
                   .Fill = L::Black,
                   .Outline = L::White,
                   .OutlineWidth = 0.0017045462F,
                   .Radius = 0.005326707F});
    face.Place(mark, {.Element = CardElement::Regulation,
                      .Left = box.X + 0.008352276F,
                      .Baseline = box.Y + 0.0017045462F +
                                  Centred(CardTypeface::Regulation) * L::RegulationSize,
                      .Size = L::RegulationSize,
                      .Fill = L::White});
    face.SetArea(CardElement::Regulation, 0, box);
    right = box.X - 0.01355889F;
  }

  std::vector<Span> spans;
  // "Unlimited" is treated like a missing edition: the line then starts with the rarity.
  const bool edition = !metadata.Edition.empty() && metadata.Edition != "Unlimited";
  if (edition) {
    spans.push_back({metadata.Edition + " Edition \u2022 ", CardTypeface::Footer});
  }
  spans.push_back({metadata.Rarity, CardTypeface::Footer});
  spans.push_back(
      {" \u2022 " + metadata.SetCode + " \u2022 " + metadata.Serial, CardTypeface::Footer});
  const Setting line = face.Setter().Set(spans, L::FooterSize, kUnlimited, kUnlimited);

  // The setter numbers its characters by code point, so the rarity is found by code points too.
  const int from = edition ? static_cast<int>(unicode::CodePointCount(spans.front().Text)) : 0;
  const int to = from + static_cast<int>(unicode::CodePointCount(metadata.Rarity));
  const Color rarity = L::RarityColour(metadata.Rarity);
  const std::optional<Color> stroke =
      L::Stroked(metadata.Rarity) ? std::optional(L::White) : std::nullopt;
  const auto inRarity = [from, to](int at) { return at >= from && at < to; };
  const float lineLeft = right - line.LineWidth(0) * L::WPerH;
  // The two functions capture by value, so they do not depend on the locals of this step when they
  // are called after it has returned.
  face.Place(line, {.Element = CardElement::Footer,
                    .Index = 1,
                    .Left = lineLeft,
                    .Baseline = baseline,
                    .Size = L::FooterSize,
                    .Fill = L::White,
                    .FillOf = [=](int at) { return inRarity(at) ? rarity : L::White; },
                    .HaloOf = [=](int at) { return inRarity(at) ? stroke : std::nullopt; },
                    .CharHaloWidth = 0.00058109529F});

  const float areaLeft = a - 0.01F;
  // The artist's area stops 0.002 short of where the edition line begins. The second area covers
  // the footer from its left edge up to just past the end of that line.
  face.SetArea(CardElement::Footer, 0, {areaLeft, c - 0.02F, lineLeft - 0.002F - areaLeft, 0.04F});
  face.SetArea(CardElement::Footer, 1, {areaLeft, c - 0.02F, right + 0.0001F - areaLeft, 0.04F});
}

}  // namespace

// The art layer goes in first, and the requirement bands before the template, so that the frame is
// added after both. The name, cost and the other texts follow the template. `effectSize` reaches
// the effects alone; everything else is set at fixed sizes.
SharedDrawing LiveCardLayout::Lay(const wire::CatalogueEntry& printing, GameLanguage language,
                                  float effectSize) {
  const StyledCardText styled = CardStyler::Style(printing.RulesText, language);
  LaidFace face(language);
  face.AddLayer({.Kind = CardLayerKind::Art, .Box = kArtboard, .Fill = NoArt});
  SetRequirements(face, styled.Requirements);
  AddTemplateLayers(face, printing);
  SetName(face, printing, language);
  SetCost(face, printing);
  SetTypeLine(face, printing, language);
  SetEffects(face, styled.Effects, IsLegend(printing), effectSize);
  SetStats(face, printing);
  SetFooter(face, printing.Metadata);
  // The face gives up its contents here, so no step may come after this line. The drawing is
  // shared as const and can be handed to several faces.
  return std::make_shared<const CardDrawing>(std::move(face).Drawing());
}

const Rect& LiveCardLayout::Artboard() { return kArtboard; }

const Rect& LiveCardLayout::Bleed() { return kBleed; }

const Vec2& LiveCardLayout::NameBox() { return kNameBox; }

const Vec2& LiveCardLayout::TypeLineBox() { return kTypeLineBox; }

// A wish has a frame of its own whatever its resource, and a legend likewise; other cards go by
// the printed resource. The names keep the capitals of `wire::Name`, unlike those of the icons.
std::string LiveCardLayout::Frame(const wire::CatalogueEntry& printing) {
  if (printing.Kind == wire::CardKind::Wish) return "Wish BG fullbleed.png";
  if (IsLegend(printing)) return "Legend BG fullbleed.png";
  return wire::Name(PrintedResource(printing)) + " BG fullbleed.png";
}

// Joins kind, tribes and value: a creature of one tribe and value 3 gives three parts, the last
// being "3 " and its resource. Capitals are applied to the joined line, so the parts are looked up
// in their ordinary spelling.
std::string LiveCardLayout::TypeLine(const wire::CatalogueEntry& printing, GameLanguage language) {
  const bool legend = IsLegend(printing);
  std::vector<std::string> parts;
  parts.push_back(legend ? Narration::LegendKind(language) : KindWords(printing.Kind, language));
  if (printing.Stats) {
    for (const wire::Subtype tribe : printing.Stats->Subtypes) {
      parts.push_back(TribeWords(tribe, language));
    }
  }
  const std::string value = Decimal(printing.ResourceValue);
  if (legend) {
    // English puts the number in front of a fixed word, while the other languages place it through
    // `{n}` in their own template.
    parts.push_back(
        language == GameLanguage::English
            ? value + " Bounty"
            : ReplaceAll(Narration::Template(language, Phrase::CardEconomyBounty), "{n}", value));
  } else {
    // The catalogue's own resource type is used here, not the one from `PrintedResource`, so a
    // resource the client does not know is still named on a card that wears the universal frame.
    const std::string resource = ResourceWords(printing.ResourceType, language);
    // A value of 0 is left out and the resource stands alone; a legend prints its number even
    // then.
    parts.push_back(printing.ResourceValue == 0 ? resource : value + " " + resource);
  }
  return Upper(fmt::format("{}", fmt::join(parts, " / ")), language);
}

std::string LiveCardLayout::TriggerIcon(wire::Trigger trigger) {
  if (trigger == wire::Trigger::Battle) return "sword.svg";
  return Lower(wire::Name(trigger)) + ".svg";
}

// The match is exact and minds capitals. A rarity not listed is printed in white like the rest of
// the line.
Color LiveCardLayout::RarityColour(std::string_view rarity) {
  if (rarity == "SUR" || rarity == "UR") return Gold;
  if (rarity == "SXR" || rarity == "XR") return {0.9372549F, 0.26666668F, 0.26666668F, 1};
  if (rarity == "MR") return {0.09803922F, 0.09803922F, 0.4392157F, 1};
  if (rarity == "R") return {0.6117647F, 0.6392157F, 0.6862745F, 1};
  if (rarity == "U") return {0.827451F, 0.827451F, 0.827451F, 1};
  return White;
}

// The stroke is what tells SUR from UR and SXR from XR, as each pair shares a colour. MR, a dark
// blue, gets it too.
bool LiveCardLayout::Stroked(std::string_view rarity) {
  return rarity == "SUR" || rarity == "SXR" || rarity == "MR";
}

// The replacement runs after the case mapping to catch any sharp s that it leaves as it was.
std::string LiveCardLayout::Upper(std::string_view text, GameLanguage language) {
  return ReplaceAll(unicode::ToUpperIn(text, Narration::Code(language)), "\u00DF", "SS");
}

}  // namespace quennath::presentation
