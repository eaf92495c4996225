/*
 * Builds the fan, the pills, the reel and the glow once in the constructor, then restyles them on
 * every draw; the playmat rows, arena rows and pool tiles are instead thrown away and made anew by
 * `DrawPresentation`. A choice takes one path: a click handler calls a choosing method, which
 * changes the document that `Needs::Selected` returns, saves it and draws again from it. That
 * document is asked for afresh in each call and never kept. Two things live here and not in the
 * deck: `slot_`, the featured slot being filled, and `sleeveIndex_`, a place in
 * `DeckDressing::Sleeves`. The glow runs apart from this, moved by pointer, scroll and geometry
 * events.
 */
#include "menus/decks/deck_case.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "hosting/duel_handoff.h"
#include "menus/kit/deck_dressing.h"
#include "menus/kit/deck_visuals.h"
#include "menus/kit/touch_targets.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/style_values.h"
#include "platform/ui/text_element.h"
#include "platform/ui/vector_picture.h"
#include "presentation/board/card_highlight.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using decks::DeckDocument;
using words::MenuWords;

constexpr int kSlots = DeckVisuals::FeaturedCount;
// Counts every sleeve, held or not, since `sleeveIndex_` runs over the whole table.
constexpr int kSleeves = static_cast<int>(DeckDressing::Sleeves.size());

// The layer ignores picking, so that decoration does not take presses meant for what it lies over
// or in. A caller that wants otherwise sets it back, as `Stack` does.
ui::Ref<> Layer(std::string name, std::initializer_list<std::string_view> classes) {
  auto layer = ui::Make<>();
  layer->SetName(std::move(name));
  for (std::string_view each : classes) layer->AddClass(each);
  layer->SetPicking(ui::Picking::Ignore);
  return layer;
}

void Size(ui::Element& element, float width, float height) {
  element.Style().Set(ui::style::Width, width);
  element.Style().Set(ui::style::Height, height);
}

// Absolute placing takes the element out of its parent's flow, which is what lets the fan's cards
// overlap.
void At(ui::Element& element, float left, float top) {
  element.Style().Set(ui::style::Position, ui::Position::Absolute);
  element.Style().Set(ui::style::Left, left);
  element.Style().Set(ui::style::Top, top);
}

void Clicks(ui::Element& element, std::function<void()> clicked) {
  TouchTargets::Pressable(element);
  element.On<ui::ClickEvent>(std::move(clicked));
}

// The view points into `key`'s own text, so it is good only while that string lives and is
// unchanged. The callers pass strings held by the deck's dress.
std::optional<std::string_view> KeyOf(const std::optional<std::string>& key) {
  return key ? std::optional<std::string_view>(*key) : std::nullopt;
}

/// A key as the dress stores it: none or the empty text takes the dress off.
std::optional<std::string> Worn(std::optional<std::string_view> key) {
  if (!key || key->empty()) return std::nullopt;
  return std::string(*key);
}

}  // namespace

// The order matters: the loop fills `fanSlots_` before `Stack` reads it by index, and the reel is
// filled from -2 to 2 so that place n holds offset n - 2, as `DrawPresentation` expects. None of
// `needs_` is called here; the handlers only capture `this`, and no deck shows until the two draw
// methods are called.
DeckCase::DeckCase(const Elements& elements, bool touch, Needs needs)
    : e_(elements), needs_(std::move(needs)) {
  LightThePool();
  Eye(touch);
  for (int k = 0; k < kSlots; ++k) {
    ui::Ref<> slot = e_.Fan->Find("feature-" + std::to_string(k));
    if (!slot)
      throw InvalidOperationError("screens/DeckManager's fan has no slot named feature-" +
                                  std::to_string(k));
    DeckVisuals::Dress(*slot);
    Clicks(*slot, [this, k] { ChooseSlot(k); });
    fanSlots_.push_back(std::move(slot));
    Dot(k, touch);
  }
  Stack();
  HintLabel();
  DeckVisuals::Dress(*e_.MatSleeve);
  for (int offset = -2; offset <= 2; ++offset) ReelSlot(offset);
  connections_ += e_.Previous->Clicked().connect([this] { PreviousSleeve(); });
  connections_ += e_.Next->Clicked().connect([this] { NextSleeve(); });
  if (touch) e_.Previous->BringToFront();
}

DeckCase::~DeckCase() = default;

// Construction.

void DeckCase::LightThePool() {
  // The light covers the whole scroll view and hides what overflows it, so the glow of a
  // half-scrolled tile is cut at the edge.
  poolLight_ = Layer("pool-light", {"pool-light"});
  ui::InlineStyle& light = poolLight_->Style();
  light.Set(ui::style::Position, ui::Position::Absolute);
  light.SetInset(ui::Length(0));
  light.Set(ui::style::Overflow, ui::Overflow::Hidden);
  // The table's own gold glow of a playable card, where a graphics device draws it.
  featuredGlow_ = Layer("pool-glow", {"pool-glow"});
  featuredGlow_->Style().Set(ui::style::Position, ui::Position::Absolute);
  // With no picture the layer simply has no image; the rest of the glow's handling runs the same.
  if (auto picture = presentation::CardHighlight::PlayableGlow())
    featuredGlow_->Style().Set(ui::style::BackgroundImage, ui::Picture{std::move(picture)});
  featuredGlow_->SetShown(false);
  poolLight_->Add(featuredGlow_);
  // Beside the scrolled content, so that the glow stays put while the tile it lights scrolls.
  e_.PresentationScroll->AddPart(poolLight_);
  // Negative insets widen the light over the parent's side padding, so that the glow of an outer
  // tile is not cut at the content's edge: a left padding of 12 sets Left to -12. It is set again
  // whenever the parent's geometry changes.
  if (ui::Element* parent = e_.PresentationScroll->Parent())
    parent->On<ui::GeometryEvent>([this, parent] {
      const ui::Edges padding = parent->ResolvedPadding();
      poolLight_->Style().Set(ui::style::Left, -padding.Left);
      poolLight_->Style().Set(ui::style::Right, -padding.Right);
    });
  // The light does not scroll with the tiles, so the glow has to be placed again on each scroll
  // and each change of the view's size.
  connections_ += e_.PresentationScroll->Scrolled().connect([this](Vec2) { Relight(); });
  e_.PresentationScroll->On<ui::GeometryEvent>([this] { Relight(); });
}

void DeckCase::Eye(bool touch) {
  if (e_.Preview) {
    // A shared reference is taken before the button leaves its parent, which may hold the only
    // other one.
    preview_ = std::static_pointer_cast<ui::Button>(e_.Preview->shared_from_this());
    preview_->RemoveFromParent();
  } else {
    preview_ = ui::Make<ui::Button>();
    preview_->SetName(std::string(PreviewName));
  }
  preview_->AddClass("btn--glyph");
  preview_->AddClass(PreviewClass);
  // A mark authored in the layout is kept and only given its picture; otherwise one is made.
  ui::Ref<> mark = preview_->Find("mark");
  if (!mark) {
    mark = Layer("mark", {"deck-preview__mark"});
    preview_->Add(mark);
  }
  if (auto picture = ui::VectorPicture::Load(PreviewIconResource))
    mark->Style().Set(ui::style::BackgroundImage, ui::Picture{std::move(picture)});
  else
    log::Error("the Deck Manager's eye is not at Resources/{}", PreviewIconResource);
  connections_ += preview_->Clicked().connect([this] { needs_.Preview(); });
  // On touch the button gets a row of its own just below the header; otherwise it sits right
  // behind the count. The new index is one past the neighbour's: a header at 2 puts the row at 3.
  if (touch) {
    ui::Element& header = *e_.PresentationHeader;
    ui::Element& column = *header.Parent();
    ui::Ref<> row = Layer("preview-row", {"deck-preview__row"});
    row->Add(preview_);
    column.Insert(column.IndexOf(header).value_or(0) + 1, std::move(row));
    return;
  }
  ui::Element& beside = *e_.PresentationCount->Parent();
  beside.Insert(beside.IndexOf(*e_.PresentationCount).value_or(0) + 1, preview_);
}

// The square takes the press and the pill inside it is what is seen, so a pill 6 high has a target
// of 26. `dots_` keeps the pill, since that is what `DrawCase` resizes and colours.
void DeckCase::Dot(int slot, bool touch) {
  ui::Ref<> square = ui::Make<>();
  square->SetName("slot-dot");
  Size(*square, DotTarget, DotTarget);
  // The margin is 20 - 26 = -6, so neighbouring targets overlap by 6 and the pills stand 20 apart.
  // On touch the targets do not overlap and the pills stand 26 apart.
  square->Style().Set(ui::style::MarginRight, touch ? 0.0F : DotPitch - DotTarget);
  square->Style().Set(ui::style::AlignItems, ui::Align::Center);
  square->Style().Set(ui::style::JustifyContent, ui::Justify::Center);
  ui::Ref<> pill = Layer("pill", {DotClass});
  Size(*pill, DotHeight, DotHeight);
  // Half the pill's height: a dot of 6 by 6 is round, and the chosen one of 18 by 6 has round
  // ends.
  pill->Style().SetBorderRadius(ui::Length(3));
  square->Add(pill);
  Clicks(*square, [this, slot] { ChooseSlot(slot); });
  e_.SlotDots->Add(std::move(square));
  dots_.push_back(std::move(pill));
}

// Has the size and corners of a fan card, so that at the same `left` it lies exactly behind it.
ui::Ref<> DeckCase::Backing(std::string name, std::initializer_list<std::string_view> classes,
                            float left, Color colour) {
  ui::Ref<> layer = Layer(std::move(name), classes);
  Size(*layer, FanWidth, FanHeight);
  DeckVisuals::Round(*layer, DeckVisuals::CornerRadiusPercent);
  At(*layer, left, 0);
  layer->Style().Set(ui::style::BackgroundColor, colour);
  return layer;
}

// Moves the three slots out of the layout's flow into one group of fixed size. Each card starts
// 220 - 20 = 200 after the last, at 0, 200 and 400, and the group is 2 * 200 + 220 = 620 wide.
// `fanGlows_` and `fanShades_` get the same indexes as `fanSlots_`, which `Raise` relies on.
void DeckCase::Stack() {
  ui::Ref<> group = Layer("fan-group", {"fan-group"});
  group->SetPicking(ui::Picking::Position);
  Size(*group, (kSlots - 1) * (FanWidth - FanOverlap) + FanWidth, FanHeight);
  // The cards have fixed places inside the group, so a group squeezed by its parent would no
  // longer match them.
  group->Style().Set(ui::style::FlexShrink, 0);
  for (int k = 0; k < kSlots; ++k) {
    const float left = static_cast<float>(k) * (FanWidth - FanOverlap);
    const std::string name = "feature-" + std::to_string(k);
    ui::Ref<> glow = Backing(name + "-glow", {FanClass, "glow-strong"}, left, Accent);
    ui::Ref<> shade = Backing(name + "-shade", {FanClass}, left, Color::Black());
    ui::Element& slot = *fanSlots_[k];
    slot.AddClass(FanClass);
    Size(slot, FanWidth, FanHeight);
    // A margin left from the layout would shift the card off the glow and shade behind it.
    slot.Style().Set(ui::style::MarginLeft, 0);
    slot.Style().Set(ui::style::MarginRight, 0);
    At(slot, left, 0);
    // Added from back to front: glow, shade, card.
    group->Add(glow);
    group->Add(shade);
    group->Add(fanSlots_[k]);
    fanGlows_.push_back(std::move(glow));
    fanShades_.push_back(std::move(shade));
  }
  e_.Fan->Add(std::move(group));
}

// Puts the empty label right after the dots; `DrawCase` writes its text.
void DeckCase::HintLabel() {
  slotHint_ = ui::Make<ui::Label>();
  slotHint_->SetName("slot-hint");
  slotHint_->AddClass("t-display");
  slotHint_->AddClass("t-caption");
  slotHint_->SetPicking(ui::Picking::Ignore);
  slotHint_->Style().Set(ui::style::MarginTop, 6);
  ui::Element& column = *e_.SlotDots->Parent();
  column.Insert(column.IndexOf(*e_.SlotDots).value_or(0) + 1, slotHint_);
}

// Offsets -2 to 2 become "reel-0" to "reel-4". The middle one shows the current sleeve, so it is
// wider, opaque and edged.
void DeckCase::ReelSlot(int offset) {
  const bool middle = offset == 0;
  ui::Ref<> slot = DeckVisuals::CardSlot("reel-" + std::to_string(offset + 2), middle ? 60 : 45);
  slot->Style().Set(ui::style::MarginLeft, 3);
  slot->Style().Set(ui::style::MarginRight, 3);
  slot->Style().Set(ui::style::Opacity, middle ? 1.0F : 0.55F);
  if (middle) {
    slot->Style().SetBorderWidth(1);
    slot->Style().SetBorderColor(ReelEdge);
  }
  // The offset is counted from `sleeveIndex_` at the time of the press, so the handlers stay right
  // as the reel turns. The middle slot steps by 0 and chooses the shown sleeve again.
  Clicks(*slot, [this, offset] { ChooseSleeve(Stepped(sleeveIndex_, offset)); });
  e_.Slots->Add(slot);
  reel_.push_back(std::move(slot));
}

// Sleeves.

bool DeckCase::Offers(const Sleeve& sleeve) const {
  // Sleeves are compared by address, so the offered pointers must point into
  // `DeckDressing::Sleeves` itself; a copy with the same key would not count as held.
  const std::vector<const Sleeve*> offered = needs_.Offered();
  return std::find(offered.begin(), offered.end(), &sleeve) != offered.end();
}

std::string DeckCase::SleeveName() const {
  // `SetSleeveIndex` stores its number unchecked, so what it is given must already be a valid
  // place in the table.
  const Sleeve& shown = DeckDressing::Sleeves[static_cast<std::size_t>(sleeveIndex_)];
  std::string name(MenuWords::Say(shown.Name));
  if (!Offers(shown)) name += " · " + std::string(MenuWords::Say(NotOwnedReadout));
  return name;
}

int DeckCase::Stepped(int from, int by) const {
  const std::vector<const Sleeve*> offered = needs_.Offered();
  return Stepped(from, by, offered);
}

// Each step walks on past sleeves that are not offered: with only 0 and 3 offered, +1 from 0
// passes 1 and 2 and stops at 3. The inner loop tries at most `kSleeves` places, so an empty offer
// still ends. A `by` of 0 returns `from` as it is, offered or not.
int DeckCase::Stepped(int from, int by, std::span<const Sleeve* const> offered) {
  const int direction = by < 0 ? -1 : 1;
  for (int step = 0; step < std::abs(by); ++step)
    for (int tried = 0; tried < kSleeves; ++tried) {
      from = DeckDressing::Step(from, direction, kSleeves);
      const Sleeve* at = &DeckDressing::Sleeves[static_cast<std::size_t>(from)];
      if (std::find(offered.begin(), offered.end(), at) != offered.end()) break;
    }
  return from;
}

// Works without a chosen deck too: the shown sleeve then changes, but nothing is written or saved.
// Both draws are needed, since the sleeve on the mat belongs to `DrawCase` and the reel and its
// name to `DrawPresentation`.
void DeckCase::ChooseSleeve(int index) {
  sleeveIndex_ = DeckDressing::Step(index, 0, kSleeves);
  if (DeckDocument* deck = needs_.Selected()) {
    const Sleeve& sleeve = DeckDressing::Sleeves[static_cast<std::size_t>(sleeveIndex_)];
    deck->Dress().Sleeve = std::string(sleeve.Key);
    Save(*deck);
    // Only the sleeve on the deck's own row changes, so the list is not asked to redraw.
    needs_.RowSleeve(deck->Id(), sleeve);
  }
  DrawCase();
  DrawPresentation();
}

// Playmat, arena and featured cards.

void DeckCase::ChoosePlaymat(std::optional<std::string_view> key) {
  DeckDocument* deck = needs_.Selected();
  if (!deck) return;
  // Stored before drawing, because `key` may view text held by the click handler of a row, and
  // `DrawPresentation` clears those rows. `key` must not be read after that.
  deck->Dress().Playmat = Worn(key);
  Save(*deck);
  DrawCase();
  DrawPresentation();
}

// Like `ChoosePlaymat`, but `DrawCase` is not needed, since the case shows nothing of the arena.
void DeckCase::ChooseArena(std::optional<std::string_view> key) {
  DeckDocument* deck = needs_.Selected();
  if (!deck) return;
  deck->Dress().Arena = Worn(key);
  Save(*deck);
  DrawPresentation();
}

// The range check keeps `slot_` a valid index into the fan and the dots. The deck is not changed,
// so nothing is saved.
void DeckCase::ChooseSlot(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  slot_ = slot;
  DrawCase();
}

void DeckCase::Feature(std::string_view definitionId) {
  DeckDocument* deck = needs_.Selected();
  if (!deck) return;
  decks::DeckPresentation& dress = deck->Dress();
  const std::optional<std::string>& held = dress.Featured()[static_cast<std::size_t>(slot_)];
  // Worked out before the write below, which changes the very slot it is read from.
  const bool takenOut = held && *held == definitionId;
  dress.Feature(static_cast<std::size_t>(slot_),
                takenOut ? std::nullopt : std::optional<std::string_view>(definitionId));
  Save(*deck);
  // A card put in moves on to the next slot, and from slot 2 back to 0, so three different cards
  // pressed in turn fill the fan. A card taken out leaves the slot chosen, ready for another.
  if (!takenOut) slot_ = (slot_ + 1) % kSlots;
  // `DrawPresentation` is not called here: featuring a card changes none of the lists it builds.
  DrawCase();
  needs_.RedrawList();
}

std::optional<hosting::HeldDemo> DeckCase::Demo() const {
  const DeckDocument* deck = needs_.Selected();
  if (!deck) return std::nullopt;
  const std::optional<decks::DeckPresentation>& dress = deck->Presentation;
  const std::optional<Playmat> playmat =
      DeckDressing::PlaymatOf(dress ? KeyOf(dress->Playmat) : std::nullopt);
  const std::optional<ArenaScenery> arena =
      DeckDressing::ArenaOf(dress ? KeyOf(dress->Arena) : std::nullopt);
  // The sleeve comes from `sleeveIndex_` and not from the deck's dress. A playmat or arena that
  // was not found is passed as empty text.
  return hosting::HeldDemo(
      std::string(DeckDressing::Sleeves[static_cast<std::size_t>(sleeveIndex_)].Key),
      playmat ? playmat->Key : std::string(), arena ? arena->Key : std::string());
}

// Drawing.

void DeckCase::DrawCase() {
  const DeckDocument* deck = needs_.Selected();
  const decks::DeckGuidance& guidance = needs_.Guidance();
  // Holds the guidance by reference, so it is only for use within this call.
  const DeckVisuals::Lookup lookup = [&guidance](std::string_view id) {
    return guidance.Printing(id);
  };
  for (int k = 0; k < kSlots; ++k) {
    std::optional<std::string_view> id;
    if (deck && deck->Presentation)
      id = KeyOf(deck->Presentation->Featured()[static_cast<std::size_t>(k)]);
    ui::Element& slot = *fanSlots_[k];
    DeckVisuals::Face(slot, deck, id, lookup);
    // A slot also counts as empty when it names a card that the guidance has no printing for.
    slot.SetClass(DeckVisuals::EmptyClass, !id || !lookup(*id));
  }
  Raise();
  for (int k = 0; k < kSlots; ++k) {
    ui::Element& pill = *dots_[k];
    const bool chosen = k == slot_;
    // The pill grows from 6 to 18 inside its target of 26, so the other dots do not move.
    pill.Style().Set(ui::style::Width, chosen ? DotWide : DotHeight);
    pill.Style().Set(ui::style::BackgroundColor, chosen ? Accent : Dormant);
  }
  // Slots count from 0 but are shown from 1: slot 0 reads "Choose Featured Card 1". The text
  // function holds its own copy of the slot, so a change of `slot_` shows only after another
  // `DrawCase`.
  MenuWords::Put(*slotHint_, [slot = slot_] { return MenuWords::Format(PickACardLine, slot + 1); });
  MenuWords::Put(*e_.FeaturedLabel,
                 [slot = slot_] { return MenuWords::Format(FeaturedLine, slot + 1); });
  const std::optional<Playmat> playmat = DeckDressing::PlaymatOf(
      deck && deck->Presentation ? KeyOf(deck->Presentation->Playmat) : std::nullopt);
  const std::optional<std::string> matName = playmat ? std::optional(playmat->Name) : std::nullopt;
  MenuWords::Put(*e_.MatName, [matName] { return DeckDressing::Shown(matName); });
  e_.Playmat->Style().Set(
      ui::style::BackgroundImage,
      DeckVisuals::Surface(playmat ? std::optional(playmat->Resource()) : std::nullopt));
  DeckVisuals::Back(*e_.MatSleeve, &DeckDressing::Sleeves[static_cast<std::size_t>(sleeveIndex_)]);
}

// The chosen slot stands at full size and the others at rest, about 195 by 273 instead of 220 by
// 308. The card, shade and glow are scaled together, or the backing would show around a smaller
// card.
void DeckCase::Raise() {
  for (int k = 0; k < kSlots; ++k) {
    const bool chosen = k == slot_;
    const Vec2 scale{chosen ? 1.0F : FanRest};
    for (ui::Element* each : {fanSlots_[k].get(), fanShades_[k].get(), fanGlows_[k].get()})
      each->Style().Set(ui::style::Scale, scale);
    fanShades_[k]->SetClass("depth-panel", chosen);
    fanShades_[k]->SetClass("depth-plate", !chosen);
    fanGlows_[k]->SetShown(chosen);
  }
  // Later children draw above earlier ones, so the chosen card ends on top of the fan.
  fanGlows_[slot_]->BringToFront();
  // Each call puts its element above the one before, so the card must come last or its own shade
  // would cover it.
  fanShades_[slot_]->BringToFront();
  fanSlots_[slot_]->BringToFront();
}

void DeckCase::DrawPresentation() {
  const DeckDocument* deck = needs_.Selected();
  MenuWords::Put(*e_.SleeveName, [this] { return SleeveName(); });
  // Place n shows the sleeve n - 2 steps away: 0 is two back, 2 the current one, 4 two on. With
  // few held sleeves the same one can show in several places.
  for (int n = 0; n < static_cast<int>(reel_.size()); ++n)
    DeckVisuals::Back(
        *reel_[n], &DeckDressing::Sleeves[static_cast<std::size_t>(Stepped(sleeveIndex_, n - 2))]);

  // Null when no deck is chosen, and pointing to an empty optional when the deck has no dress,
  // hence the double test below.
  const std::optional<decks::DeckPresentation>* dress = deck ? &deck->Presentation : nullptr;
  const std::optional<Playmat> wornMat =
      DeckDressing::PlaymatOf(dress && *dress ? KeyOf((*dress)->Playmat) : std::nullopt);
  e_.Mats->Clear();
  // `deck` is part of the test because `PlaymatOf` may give a playmat even for no key; without it
  // a row could light with no deck chosen.
  for (const Playmat& mat : DeckDressing::Playmats())
    e_.Mats->Add(DressingRow("mat-" + mat.Key, mat.Name, mat.Resource(),
                             deck && wornMat && wornMat->Key == mat.Key,
                             [this, key = mat.Key] { ChoosePlaymat(key); }));

  const std::optional<ArenaScenery> wornArena =
      DeckDressing::ArenaOf(dress && *dress ? KeyOf((*dress)->Arena) : std::nullopt);
  e_.Arenas->Clear();
  // Lit when the deck wears no arena, and also when `ArenaOf` does not find the key it wears.
  e_.Arenas->Add(DressingRow(std::string(NoArenaRow), std::string(NoArena), std::nullopt,
                             deck && !wornArena, [this] { ChooseArena(std::nullopt); }));
  for (const ArenaScenery& arena : DeckDressing::Arenas())
    e_.Arenas->Add(DressingRow("arena-" + arena.Key, arena.Name, arena.Resource(),
                               deck && wornArena && wornArena->Key == arena.Key,
                               [this, key = arena.Key] { ChooseArena(key); }));

  // The glow is not a child of the tile it lights, so it would stay on after the pool is cleared.
  if (ui::Element* lit = Lit()) Unlight(*lit);
  e_.Pool->Clear();
  if (deck) e_.Pool->Add(Shelf(*deck));
}

// `on` is fixed when the row is made; another choice shows because `DrawPresentation` builds the
// rows again.
ui::Ref<> DeckCase::DressingRow(std::string name, std::string words,
                                std::optional<std::string> picture, bool on,
                                std::function<void()> choose) {
  ui::Ref<> row = ui::Make<>();
  row->SetName(std::move(name));
  row->AddClass("row-wash");
  row->SetClass("row-wash--on", on);
  ui::InlineStyle& style = row->Style();
  style.Set(ui::style::FlexDirection, ui::FlexDirection::Row);
  style.Set(ui::style::AlignItems, ui::Align::Center);
  style.Set(ui::style::MarginBottom, 8);
  style.Set(ui::style::MinHeight, 46);
  if (on) {
    style.Set(ui::style::BorderLeftWidth, 3);
    style.Set(ui::style::BorderLeftColor, Accent);
  }
  row->Add(DeckVisuals::StillTile(picture, 64, 34));
  auto label = ui::Make<ui::Label>();
  label->SetName("name");
  label->AddClass("t-display");
  label->SetPicking(ui::Picking::Ignore);
  label->SetMarkup(false);
  ui::InlineStyle& type = label->Style();
  type.Set(ui::style::FontSize, 11);
  type.Set(ui::style::MarginLeft, 10);
  type.Set(ui::style::Color, on ? Color::White() : Ink);
  type.Set(ui::style::WhiteSpace, ui::WhiteSpace::NoWrap);
  type.Set(ui::style::FlexGrow, 1);
  MenuWords::Put(*label, [words = std::move(words)] { return DeckDressing::Shown(words); });
  row->Add(std::move(label));
  Clicks(*row, std::move(choose));
  return row;
}

ui::Ref<> DeckCase::Shelf(const DeckDocument& deck) {
  ui::Ref<> shelf = ui::Make<>();
  shelf->SetName("shelf");
  ui::InlineStyle& style = shelf->Style();
  style.Set(ui::style::FlexDirection, ui::FlexDirection::Row);
  style.Set(ui::style::FlexWrap, ui::FlexWrap::Wrap);
  style.Set(ui::style::JustifyContent, ui::Justify::Center);
  const decks::DeckGuidance& guidance = needs_.Guidance();
  const DeckVisuals::Lookup lookup = [&guidance](std::string_view id) {
    return guidance.Printing(id);
  };
  // One tile for each entry of `Printings`. A press features the card, and a press on a card the
  // chosen slot holds takes it out.
  for (const std::string& id : deck.Printings()) {
    ui::Ref<> tile = DeckVisuals::CardSlot("pool-" + id, PoolTileWidth);
    tile->AddClass(FeatureTileClass);
    tile->Style().Set(ui::style::MarginLeft, 3);
    tile->Style().Set(ui::style::MarginRight, 3);
    tile->Style().Set(ui::style::MarginBottom, 6);
    DeckVisuals::Face(*tile, &deck, id, lookup);
    // The id is copied into the handler, which outlives this call and its reference to the deck.
    Clicks(*tile, [this, id] { Feature(id); });
    // A plain pointer is enough, since the handlers belong to the tile itself. A shared reference
    // in them would keep the tile alive for good.
    ui::Element* held = tile.get();
    tile->On<ui::PointerEnterEvent>([this, held] { Light(*held); });
    tile->On<ui::PointerLeaveEvent>([this, held] { Unlight(*held); });
    shelf->Add(std::move(tile));
  }
  return shelf;
}

// The glow under the tile the pointer is on.

void DeckCase::Light(ui::Element& tile) {
  // Held weakly, so a tile cleared from the pool is not kept alive by the glow.
  lit_ = tile.weak_from_this();
  Relight();
}

void DeckCase::Unlight(const ui::Element& tile) {
  // The pointer may enter the next tile before the leave of the last one arrives; that late leave
  // must not put out the new tile's glow.
  if (Lit() != &tile) return;
  lit_.reset();
  featuredGlow_->SetShown(false);
}

void DeckCase::Relight() {
  ui::Element* lit = Lit();
  // A tile that is gone or no longer on a panel has no place to light. It is forgotten, so later
  // scrolls do nothing until the pointer enters a tile again.
  if (!lit || !lit->Panel()) {
    lit_.reset();
    featuredGlow_->SetShown(false);
    return;
  }
  // The tile and the light have different parents, so the tile's corners go through world space
  // into the light's own.
  const Rect world = lit->WorldRect();
  const Vec2 min = poolLight_->ToLocal(world.Min());
  const Vec2 max = poolLight_->ToLocal({world.X + world.Width, world.Y + world.Height});
  const float w = max.x - min.x;
  const float h = max.y - min.y;
  const Vec2 reach = presentation::CardHighlight::PlayableGlowReach;
  // The glow reaches past the tile on every side by a share of the tile's size. With a reach of
  // 0.1, a tile 130 wide at 40 gets a glow from 27, 156 wide, ending at 183, which is 13 past the
  // tile's right edge.
  featuredGlow_->Style().Set(ui::style::Left, min.x - w * reach.x);
  featuredGlow_->Style().Set(ui::style::Top, min.y - h * reach.y);
  featuredGlow_->Style().Set(ui::style::Width, w + 2 * w * reach.x);
  featuredGlow_->Style().Set(ui::style::Height, h + 2 * h * reach.y);
  featuredGlow_->SetShown(true);
}

}  // namespace quennath::menus
