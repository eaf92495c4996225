/*
 * Paints one printed card onto a UI tree, either as a hero with its words, stats and effects or as
 * a tile with a picture and a count badge. The constructor finds or builds the elements once;
 * after that the setters and both `Show` overloads change the stored face, count, finish or vision
 * and call `Paint`, which draws the picture and then the words or the badge from that state.
 * `Trade` is the exception: it swaps the state and pictures of two tiles and only refreshes what
 * the swap doesn't carry. `ResourcePalette` gives the ink colours for each kind of colour vision.
 * Words go in through `MenuWords` as functions that share ownership of the printed face.
 */
#include "presentation/cards/menu_card_face.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/unicode.h"
#include "platform/math/interpolation.h"
#include "platform/ui/events.h"
#include "platform/ui/style_properties.h"
#include "platform/ui/vector_picture.h"
#include "presentation/services/touch_layout.h"
#include "wire/enumerations.h"
#include "wire/record/type.h"
#include "words/duel/quest_text.h"
#include "words/menus/menu_words.h"

namespace quennath::presentation {
namespace {

using ui::style::AlignItems;

// In the order of `ColourVision`, because the index is cast to the enum and back.
constexpr std::string_view kVisionNames[] = {"off", "protanopia", "deuteranopia", "tritanopia"};

// By ink, then by vision: Off, Protanopia, Deuteranopia, Tritanopia.
constexpr std::array<std::array<Color, 4>, 6> kPalette = {{
    {Color::FromHex(0x3A8EDE), Color::FromHex(0x0072B2), Color::FromHex(0x0072B2),
     Color::FromHex(0x005AC8)},
    {Color::FromHex(0xD0463C), Color::FromHex(0xD55E00), Color::FromHex(0xD55E00),
     Color::FromHex(0xE62828)},
    {Color::FromHex(0xE0A92E), Color::FromHex(0xF0E442), Color::FromHex(0xF0E442),
     Color::FromHex(0xFFB428)},
    {Color::FromHex(0xE8D24A), Color::FromHex(0x009E73), Color::FromHex(0x009E73),
     Color::FromHex(0x787878)},
    {Color::FromHex(0xE8776A), Color::FromHex(0xCC79A7), Color::FromHex(0xCC79A7),
     Color::FromHex(0xFF8296)},
    {Color::FromHex(0x9A5ED6), Color::FromHex(0x56B4E9), Color::FromHex(0x56B4E9),
     Color::FromHex(0xC83C82)},
}};

// Asks the children in order and returns the first match, or null.
template <class T = ui::Element>
ui::Ref<T> Named(ui::Element& root, std::string_view name) {
  // Among the descendants: the root itself does not count.
  for (const ui::Ref<>& child : root.Children())
    if (ui::Ref<T> found = child->Find<T>(name)) return found;
  return nullptr;
}

// For the elements a hero can't do without: a missing one throws while the face is built, so
// painting can use them unchecked.
template <class T = ui::Element>
ui::Ref<T> Needed(ui::Element& root, std::string_view name) {
  ui::Ref<T> found = Named<T>(root, name);
  if (!found) {
    throw ArgumentError("root", fmt::format("a card face was built over a tree with no `{}` in it, "
                                            "which is the handoff's own name for one of the "
                                            "hero's elements",
                                            name));
  }
  return found;
}

ui::Ref<ui::Label> NewLabel(std::string_view name,
                            std::initializer_list<std::string_view> classes) {
  auto label = ui::Make<ui::Label>();
  label->SetName(std::string(name));
  for (const std::string_view each : classes) label->AddClass(each);
  return label;
}

void Ignoring(ui::Element& element) { element.SetPicking(ui::Picking::Ignore); }

std::string Digits(int value) { return words::detail::FormatValue::Digits(std::int64_t{value}); }

/// Binds the label to what `words` says of the printed face, or to nothing without one.
template <class Words>
void Bind(ui::TextElement& label, const std::shared_ptr<const PrintedFace>& printed, Words words) {
  // The function holds its own share of the printed face, so it stays valid after this card face
  // has moved on to another card.
  words::MenuWords::Put(label, [printed, words]() -> std::string {
    return printed ? words(*printed) : std::string();
  });
}

/// Sets the picture, when it ships, as the element's background.
bool Picture(ui::Element& element, std::string_view resource) {
  const auto picture = ui::VectorPicture::Load(resource);
  // The element is left as it was, and the caller decides whether to hide it.
  if (!picture) return false;
  element.Style().Set(ui::style::BackgroundImage, ui::Picture{picture});
  return true;
}

// The tolerance is 0.00001 for values up to 1 and grows with larger ones: at 200 it is 0.002.
bool Near(float a, float b) {
  return std::abs(a - b) <= 1e-5f * std::max({1.f, std::abs(a), std::abs(b)});
}

/// Sizes an effect's icon to its text's first line.
void FitMark(ui::Element& mark, ui::TextElement& label) {
  // Measuring brings the label's style up to date, so the style is read after it.
  const float letter = label.MeasureText("A").y;
  const ui::ComputedStyle& style = label.Resolved();
  const float fontSize = style.FontSize;
  if (fontSize <= 0) return;
  // Whole pixels for both the side and the margin.
  const auto side = static_cast<float>(RoundToEven(fontSize * MenuCardFace::MarkScale));
  const auto top =
      static_cast<float>(RoundToEven((letter - side) / 2 + label.ResolvedMargin().Top +
                                     style.BorderTopWidth + label.ResolvedPadding().Top));
  // This runs on the label's geometry event, and resizing the mark can change that geometry again.
  // Returning when nothing would change ends the cycle.
  if (Near(mark.Layout().Width, side) && Near(mark.ResolvedMargin().Top, top)) return;
  mark.Style().Set(ui::style::Width, side);
  mark.Style().Set(ui::style::Height, side);
  mark.Style().Set(ui::style::MarginTop, top);
}

// The handler sits on the label itself, so it may hold the label by reference. It holds the mark
// weakly, so that the label doesn't keep a removed mark alive.
void FitsMark(ui::TextElement& label, const ui::Ref<>& mark) {
  label.On<ui::GeometryEvent>([&label, weak = std::weak_ptr<ui::Element>(mark)] {
    if (const ui::Ref<> held = weak.lock()) FitMark(*held, label);
  });
}

/// Gathers the labels at or beneath `element`.
void LabelsIn(ui::Element& element, std::vector<ui::TextElement*>& labels) {
  // The pointers are borrowed from the tree and last only as long as its elements do.
  if (auto* label = dynamic_cast<ui::TextElement*>(&element)) labels.push_back(label);
  for (const ui::Ref<>& child : element.Children()) LabelsIn(*child, labels);
}

ui::Ref<ui::Label> EffectLabel() {
  auto label = ui::Make<ui::Label>();
  Ignoring(*label);
  label->SetMarkup(true);
  label->AddClass("t-body");
  label->AddClass(MenuCardFace::EffectTextClass);
  return label;
}

}  // namespace

// The enum values are the row and the column, so the table must follow their order: the second ink
// under deuteranopia is row 1, column 2, 0xD55E00. A value outside the table gets the plain `Ink`.
Color ResourcePalette::Of(ResourceColour ink, ColourVision vision) {
  const auto row = static_cast<std::size_t>(ink);
  const auto column = static_cast<std::size_t>(vision);
  if (row >= kPalette.size() || column >= kPalette[0].size()) return MenuCardFace::Ink;
  return kPalette[row][column];
}

// Reads a word in any letter case, so "Tritanopia" is found at index 3. No word or an unknown one
// means Off.
ColourVision ResourcePalette::Vision(std::optional<std::string_view> word) {
  if (!word) return ColourVision::Off;
  const std::string lower = unicode::ToLower(*word);
  for (std::size_t at = 0; at < std::size(kVisionNames); ++at)
    if (lower == kVisionNames[at]) return static_cast<ColourVision>(at);
  return ColourVision::Off;
}

// The reverse of `Vision`: the word it gives for a known value reads back as that value. A value
// outside the table gives "off".
std::string_view ResourcePalette::Value(ColourVision vision) {
  const auto at = static_cast<std::size_t>(vision);
  return at < std::size(kVisionNames) ? kVisionNames[at] : kVisionNames[0];
}

MenuCardFace::MenuCardFace(ui::Ref<> root, CardFaceMode mode, std::span<const std::string> keywords,
                           std::shared_ptr<CardPictures> pictures)
    : root_(std::move(root)),
      mode_(mode),
      pictures_(std::move(pictures)),
      keywords_(PrintedFace::Ordered(keywords)) {
  // The arguments have been moved into the members by now, so the members are what is tested.
  if (!root_) throw ArgumentError("root", "there is no tree to build a card face over");
  if (!pictures_) throw ArgumentError("pictures", "there is nothing to draw the card with");
  if (mode_ == CardFaceMode::Hero) {
    BuildHero();
  } else {
    // A tile's slot may be the root itself or lie beneath it; with neither, the root serves as the
    // slot.
    slot_ = root_->HasClass(SlotClass) ? root_ : root_->FindByClass(SlotClass);
    if (!slot_) slot_ = root_;
    FindArtLeaf();
    // Optional: a tile without a badge has null here and `PaintBadge` does nothing.
    countBadge_ = Named<ui::TextElement>(*slot_, "count-badge");
  }
  // Paints, so the slot and the art element have to exist by now.
  ShowNothing();
}

// Only a hero's resource word and HP take their colours from this; a tile looks the same after it.
void MenuCardFace::SetVision(ColourVision vision) {
  vision_ = vision;
  Paint();
}

// Only null drops the given art. Any other face is drawn over the art that the last `Show`
// supplied, if it supplied one.
void MenuCardFace::SetPrinted(std::shared_ptr<const PrintedFace> printed) {
  printed_ = std::move(printed);
  if (!printed_) {
    artGiven_ = false;
    givenArt_ = nullptr;
  }
  Paint();
}

void MenuCardFace::SetCount(int count) {
  count_ = count;
  Paint();
}

void MenuCardFace::SetFinish(wire::Finish finish) {
  finish_ = finish;
  Paint();
}

bool MenuCardFace::HasArt() const { return printed_ && pictures_->HasArt(*art_); }

// The picture comes from `pictures_` by printing and finish; art given earlier is forgotten.
void MenuCardFace::Show(std::optional<wire::CatalogueEntry> printing, int count,
                        wire::Finish finish) {
  artGiven_ = false;
  givenArt_ = nullptr;
  printed_ =
      printing ? std::make_shared<const PrintedFace>(std::move(*printing), keywords_) : nullptr;
  count_ = count;
  finish_ = finish;
  Paint();
}

void MenuCardFace::Show(std::optional<wire::CatalogueEntry> printing,
                        std::shared_ptr<render::Texture> artOnly, wire::Finish finish) {
  // Records that art was given, even when the texture is null: `PaintPicture` then still goes
  // through `ShowOver` with that null and not through `Show`.
  artGiven_ = printing.has_value();
  givenArt_ = printing ? std::move(artOnly) : nullptr;
  printed_ =
      printing ? std::make_shared<const PrintedFace>(std::move(*printing), keywords_) : nullptr;
  // This overload carries no count, so a tile's badge is hidden.
  count_ = 0;
  finish_ = finish;
  Paint();
}

// Back to the state of a newly built face, except for the vision, which stays.
void MenuCardFace::ShowNothing() {
  artGiven_ = false;
  givenArt_ = nullptr;
  printed_ = nullptr;
  count_ = 0;
  finish_ = wire::Finish::NonFoil;
  Paint();
}

// Compares the printing and the finish only. A different count or different given art still
// answers true, so a caller that skips `Show` on this has to handle those itself.
bool MenuCardFace::Shows(const wire::CatalogueEntry& printing, wire::Finish finish) const {
  return printed_ && printed_->Printing() == printing && finish_ == finish;
}

// Exchanges what two tiles show without drawing either picture again. The elements stay where they
// are, and each face keeps its own vision and keywords.
void MenuCardFace::Trade(MenuCardFace& other) {
  if (mode_ == CardFaceMode::Hero || other.mode_ == CardFaceMode::Hero)
    throw InvalidOperationError(
        "only tiles trade their faces; a hero draws its words over its card");
  // Nothing to exchange with itself or between two empty tiles.
  if (&other == this || (!printed_ && !other.printed_)) return;

  // This face's `pictures_` is asked on behalf of both art elements. The state swapped below has
  // to go with the pictures, or the next `Paint` would bring the old card back.
  pictures_->Trade(*art_, *other.art_);
  std::swap(printed_, other.printed_);
  std::swap(count_, other.count_);
  std::swap(finish_, other.finish_);
  std::swap(artGiven_, other.artGiven_);
  std::swap(givenArt_, other.givenArt_);
  // `Paint` would clear the art and ask for the picture again, which is the work a trade saves.
  Refresh();
  other.Refresh();
}

void MenuCardFace::Size(ui::Element& element, float width) {
  element.Style().Set(ui::style::Width, width);
  element.Style().Set(ui::style::Height, Height(width));
  // Keeps a crowded flex parent from squeezing the card out of its proportions.
  element.Style().Set(ui::style::FlexShrink, 0.f);
}

// The icon's name is the trigger's name in the enum table, in lower case. A value past the end of
// the table gives "Menus/icons/unknown".
std::string MenuCardFace::TriggerIconResource(wire::Trigger trigger) {
  const std::span<const std::string_view> names = wire::EnumTableOf(trigger).Names();
  const auto at = static_cast<std::size_t>(trigger);
  return "Menus/icons/" + unicode::ToLower(at < names.size() ? names[at] : "unknown");
}

void MenuCardFace::BuildHero() {
  hero_ = std::make_unique<Hero>();
  hero_->CardName = Needed<ui::TextElement>(*root_, "card-name");
  slot_ = Needed(*root_, "card-art");
  hero_->Taxonomy = Needed<ui::TextElement>(*root_, "taxonomy");
  hero_->RulesText = Needed<ui::TextElement>(*root_, "rules-text");
  const ui::Ref<> stats = Needed(*root_, "stats");
  const ui::Ref<> serialRow = Needed(*root_, "serial-row");

  slot_->AddClass(SlotClass);
  // In the touch layout the slot gets no size here.
  if (!TouchLayout::On(*slot_)) Size(*slot_, HeroWidth);
  FindArtLeaf();
  hero_->RulesText->SetMarkup(true);

  hero_->EffectRows = ui::Make();
  hero_->EffectRows->SetName(std::string(EffectsName));
  Ignoring(*hero_->EffectRows);
  // `RulesText` was found among the root's descendants, so it has a parent.
  ui::Element& holder = *hero_->RulesText->Parent();
  // Directly after the rules text, so the effects follow the requirements in the same column.
  holder.Insert(*holder.IndexOf(*hero_->RulesText) + 1, hero_->EffectRows);

  BuildStats(*stats);
  BuildSerialRow(*serialRow);
}

void MenuCardFace::BuildStats(ui::Element& stats) {
  // Whatever the tree held in this row is replaced by elements built here.
  stats.Clear();
  stats.Style().Set(ui::style::FlexDirection, ui::FlexDirection::Row);
  stats.Style().Set(AlignItems, ui::Align::Center);

  hero_->ResourceWord = NewLabel("resource-word", {"t-display", "t-caption"});
  stats.Add(hero_->ResourceWord);
  // An empty element that takes all the spare width. It leaves the resource word at the left and
  // pushes the value and the stat blocks to the right.
  const ui::Ref<> gap = ui::Make();
  gap->SetName("stats-gap");
  gap->Style().Set(ui::style::FlexGrow, 1.f);
  stats.Add(gap);
  hero_->ResourceValue = NewLabel("resource-value", {"t-display"});
  hero_->ResourceValue->Style().Set(ui::style::FontSize, 18.f);
  hero_->ResourceValue->Style().Set(ui::style::Color, Gold);
  stats.Add(hero_->ResourceValue);
  hero_->ResourceSuffix = NewLabel("resource-suffix", {"t-display", "t-caption"});
  // The same word for all cards, so it is put once here, and `PaintWords` only shows or hides it.
  words::MenuWords::Put(*hero_->ResourceSuffix, PrintedFace::CostWord);
  hero_->ResourceSuffix->Style().Set(ui::style::MarginLeft, 4);
  stats.Add(hero_->ResourceSuffix);

  hero_->AtkBlock = StatBlock(stats, "atk", AtkIconResource, InkStrong, hero_->AtkValue);
  // The colour for Off is a starting value; `PaintWords` sets it again for the current vision
  // whenever there is a card.
  hero_->HpBlock =
      StatBlock(stats, "hp", HpIconResource,
                ResourcePalette::Of(ResourceColour::Hp, ColourVision::Off), hero_->HpValue);
  // `StatBlock` adds the icon before the value, so it is the first child. Changing that order
  // would make `PaintWords` tint the wrong element.
  hero_->HpIcon = hero_->HpBlock->Children()[0];
}

// Returns the whole block, for showing and hiding, and hands its number label back through
// `value`.
ui::Ref<> MenuCardFace::StatBlock(ui::Element& stats, std::string_view name, std::string_view icon,
                                  Color ink, ui::Ref<ui::TextElement>& value) {
  const ui::Ref<> block = ui::Make();
  block->SetName(std::string(name));
  block->Style().Set(ui::style::FlexDirection, ui::FlexDirection::Row);
  block->Style().Set(AlignItems, ui::Align::Center);
  block->Style().Set(ui::style::MarginLeft, 14);

  const ui::Ref<> mark = ui::Make();
  mark->SetName(std::string(name) + "-icon");
  mark->Style().Set(ui::style::Width, 13);
  mark->Style().Set(ui::style::Height, 13);
  mark->Style().Set(ui::style::FlexShrink, 0.f);
  mark->Style().Set(ui::style::BackgroundTint, ink);
  // The result is not used: without a picture the mark still takes its 13 by 13 space.
  Picture(*mark, icon);
  block->Add(mark);

  value = NewLabel(std::string(name) + "-value", {"t-display"});
  value->Style().Set(ui::style::FontSize, 16.f);
  value->Style().Set(ui::style::Color, ink);
  value->Style().Set(ui::style::MarginLeft, 5);
  block->Add(value);
  stats.Add(block);
  return block;
}

void MenuCardFace::BuildSerialRow(ui::Element& row) {
  row.Clear();
  row.Style().Set(ui::style::FlexDirection, ui::FlexDirection::Row);
  hero_->Serial = NewLabel("serial", {"t-display", "t-caption"});
  hero_->Artist = NewLabel("artist", {"t-display", "t-caption"});
  hero_->SetCode = NewLabel("set-code", {"t-display", "t-caption"});
  // The row counts as touch when it, or an element above it, carries the touch layout.
  const bool touch = TouchLayout::On(row) || row.IsUnderClass(TouchLayout::Class);
  for (const auto& label : {hero_->Serial, hero_->Artist, hero_->SetCode}) {
    label->Style().Set(ui::style::Color, InkFaint);
    row.Add(label);
  }

  // On touch the three labels follow one another from the left and may wrap, so they need margins
  // between them. Otherwise they share one line, spread to both ends with the artist in the
  // middle.
  if (touch) {
    row.Style().Set(ui::style::FlexWrap, ui::FlexWrap::Wrap);
    row.Style().Set(ui::style::JustifyContent, ui::Justify::FlexStart);
    for (const auto& label : {hero_->Artist, hero_->SetCode}) {
      label->Style().Set(ui::style::TextAlign, ui::TextAlign::Left);
      label->Style().Set(ui::style::VerticalAlign, ui::VerticalAlign::Middle);
    }
    hero_->Serial->Style().Set(ui::style::MarginRight, 12);
    hero_->Artist->Style().Set(ui::style::MarginRight, 12);
  } else {
    row.Style().Set(ui::style::FlexWrap, ui::FlexWrap::NoWrap);
    row.Style().Set(ui::style::JustifyContent, ui::Justify::SpaceBetween);
    hero_->Artist->Style().Set(ui::style::TextAlign, ui::TextAlign::Center);
    hero_->SetCode->Style().Set(ui::style::TextAlign, ui::TextAlign::Right);
    hero_->SetCode->Style().Set(ui::style::VerticalAlign, ui::VerticalAlign::Middle);
  }
}

// Leaves `art_` set in either case, which the painting methods rely on. A new element goes in
// first, ahead of the slot's other children, such as a badge.
void MenuCardFace::FindArtLeaf() {
  art_ = Named(*slot_, "art");
  if (art_) return;
  art_ = ui::Make();
  art_->SetName("art");
  art_->AddClass("card-slot__art");
  slot_->Insert(0, art_);
}

void MenuCardFace::Paint() {
  PaintPicture();
  if (mode_ == CardFaceMode::Hero)
    PaintWords();
  else
    PaintBadge();
}

void MenuCardFace::PaintPicture() {
  // Drops any background set directly on the element before `pictures_` takes over.
  art_->Style().Set(ui::style::BackgroundImage, ui::Picture{});
  art_->SetClass(EmptyClass, !printed_);
  // There are three cases: no card clears the element, given art is drawn by `ShowOver`, and
  // otherwise `pictures_` finds the picture by itself.
  if (!printed_)
    pictures_->Clear(*art_);
  else if (artGiven_)
    pictures_->ShowOver(*art_, printed_->Printing(), givenArt_, finish_);
  else
    pictures_->Show(*art_, printed_->Printing(), finish_);
}

void MenuCardFace::PaintBadge() {
  if (!countBadge_) return;
  // A count of 0 or less hides the badge and empties its text; a count of 1 is shown.
  const bool shown = count_ >= 1;
  countBadge_->SetText(shown ? Digits(count_) : std::string());
  countBadge_->SetShown(shown);
}

// Labels that hold words are bound to functions, while the serial, the set code and the numbers
// are set as plain text. This needs `hero_`, so only a hero comes here.
void MenuCardFace::PaintWords() {
  Hero& hero = *hero_;
  const std::shared_ptr<const PrintedFace>& p = printed_;
  Bind(*hero.CardName, p, [](const PrintedFace& face) { return face.Name(); });
  Bind(*hero.Taxonomy, p,
       [](const PrintedFace& face) { return PrintedFace::TaxonomyOf(face.Printing()); });
  Bind(*hero.RulesText, p, [](const PrintedFace& face) { return face.Requirements(); });
  PaintEffects();

  hero.Serial->SetText(p ? unicode::ToUpper(p->Serial()) : std::string());
  Bind(*hero.Artist, p, [](const PrintedFace& face) { return face.Artist(); });
  hero.SetCode->SetText(p ? p->SetCode() : std::string());

  // The labels above have already emptied themselves for a null face; what remains is emptied or
  // hidden here, and nothing below may read `p`.
  if (!p) {
    hero.ResourceWord->SetText({});
    hero.ResourceValue->SetText({});
    hero.ResourceSuffix->SetShown(false);
    hero.AtkBlock->SetShown(false);
    hero.HpBlock->SetShown(false);
    return;
  }

  Bind(*hero.ResourceWord, p, [](const PrintedFace& face) { return face.ResourceWord(); });
  // A card without a colour of its own gets the plain `Ink`.
  hero.ResourceWord->Style().Set(ui::style::Color,
                                 p->Colour() ? ResourcePalette::Of(*p->Colour(), vision_) : Ink);
  hero.ResourceValue->SetText(Digits(p->ResourceValue()));
  hero.ResourceSuffix->SetShown(!p->IsBounty());

  // Asks whether there is a value, not whether it is above zero, so an attack of 0 is shown as
  // "0".
  hero.AtkBlock->SetShown(p->Atk().has_value());
  hero.AtkValue->SetText(p->Atk() ? Digits(*p->Atk()) : std::string());
  hero.HpBlock->SetShown(p->MaxHp().has_value());
  hero.HpValue->SetText(p->MaxHp() ? Digits(*p->MaxHp()) : std::string());

  // Set on each paint, because the vision may have changed since the last one.
  const Color hp = ResourcePalette::Of(ResourceColour::Hp, vision_);
  hero.HpValue->Style().Set(ui::style::Color, hp);
  hero.HpIcon->Style().Set(ui::style::BackgroundTint, hp);
}

void MenuCardFace::PaintEffects() {
  Hero& hero = *hero_;
  // The rows are built anew on each paint; without this they would pile up.
  hero.EffectRows->Clear();
  const std::vector<wire::Trigger> triggers =
      printed_ ? printed_->EffectTriggers() : std::vector<wire::Trigger>{};
  // Hidden only for a card that has effects but no requirements, so that an empty label takes no
  // room above the rows. With no card at all it stays shown, with empty text.
  hero.RulesText->SetShown(!(printed_ && !triggers.empty() && printed_->Requirements().empty()));
  for (std::size_t at = 0; at < triggers.size(); ++at)
    hero.EffectRows->Add(EffectRow(static_cast<int>(at)));
}

// Needs a printed face and an `at` below its number of triggers, which the loop in `PaintEffects`
// ensures.
ui::Ref<> MenuCardFace::EffectRow(int at) {
  // The functions below capture this copy and not `this`, so they keep working if the labels
  // outlive the card face.
  const std::shared_ptr<const PrintedFace> p = printed_;
  const wire::Trigger trigger = p->EffectTriggers()[static_cast<std::size_t>(at)];

  const ui::Ref<> row = ui::Make();
  row->AddClass(EffectClass);
  Ignoring(*row);
  const ui::Ref<> icon = ui::Make();
  icon->SetName("icon");
  icon->AddClass(EffectIconClass);
  Ignoring(*icon);
  if (!Picture(*icon, TriggerIconResource(trigger))) icon->SetShown(false);
  row->Add(icon);

  const std::vector<words::WrittenLine> lines = p->EffectLines(at);
  // Without a list the whole effect is one label; a list needs a label for each line, so that
  // `QuestText` can set each according to its part.
  if (!words::QuestText::Lists(lines)) {
    const ui::Ref<ui::Label> label = EffectLabel();
    words::MenuWords::Put(*label, [p, at] { return p->EffectText(at); });
    FitsMark(*label, icon);
    row->Add(label);
    return row;
  }

  const ui::Ref<> container = ui::Make();
  container->AddClass(EffectLinesClass);
  Ignoring(*container);
  for (std::size_t line = 0; line < lines.size(); ++line) {
    const ui::Ref<ui::Label> label = EffectLabel();
    // Reads the lines again each time it is called. The number of labels is fixed now, so should
    // there be fewer lines by then, the extra labels become empty.
    words::MenuWords::Put(*label, [p, at, line] {
      const std::vector<words::WrittenLine> now = p->EffectLines(at);
      return line < now.size() ? now[line].Text : std::string();
    });
    const ui::Ref<> set = words::QuestText::Set(lines[line].Part, label);
    // `Set` returns an element that may hold more labels than the one passed in, so the spacing is
    // changed on all that are found in it.
    std::vector<ui::TextElement*> inside;
    LabelsIn(*set, inside);
    for (ui::TextElement* each : inside) {
      // Removes the spacing between lines but keeps it around the whole. Of three lines, the first
      // loses its bottom, the second both and the third its top.
      if (line > 0) {
        each->Style().Set(ui::style::MarginTop, 0);
        each->Style().Set(ui::style::PaddingTop, 0);
      }
      if (line + 1 < lines.size()) {
        each->Style().Set(ui::style::MarginBottom, 0);
        each->Style().Set(ui::style::PaddingBottom, 0);
      }
    }
    // The icon stands beside the first line, so only that label sizes it.
    if (line == 0) FitsMark(*label, icon);
    container->Add(set);
  }
  row->Add(container);
  return row;
}

// For use after a trade, when the picture is already in place: it sets the empty class, clears the
// art if this tile ended up without a card, and repaints the badge.
void MenuCardFace::Refresh() {
  art_->SetClass(EmptyClass, !printed_);
  if (!printed_) pictures_->Clear(*art_);
  PaintBadge();
}

}  // namespace quennath::presentation
