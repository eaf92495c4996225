/*
 * Builds and dresses the elements that show a deck: still tiles, card slots and the cell with its
 * hover sweep, and chooses which sleeves and cards stand for the deck. A slot carries a child
 * named "art", its leaf, and the `Face` and `Back` methods draw on that leaf, switching between a
 * live card, a still picture and an empty look. The card choices all rest on `ByCost`, which
 * orders the printings that the caller's lookup knows. The sweep's state is a single class on the
 * cell's track, added by `Sweep` and removed by the track's own events.
 */
#include "menus/kit/deck_visuals.h"

#include <algorithm>
#include <set>
#include <utility>

#include "decks/deck_document.h"
#include "menus/kit/deck_dressing.h"
#include "menus/kit/matchmaking_ramps.h"
#include "platform/render/texture.h"
#include "presentation/cards/card_art.h"
#include "presentation/cards/live/live_card_element.h"
#include "presentation/cards/menu_card_face.h"
#include "presentation/services/interface_sounds.h"

namespace quennath::menus {
namespace {

using decks::DeckDocument;

bool Holds(const std::vector<std::string>& keys, std::string_view key) {
  return std::ranges::find(keys, key) != keys.end();
}

// The member pointer chooses which key to read. The view returned points into the deck's own
// string, so it must not outlive the deck or a change to that key.
std::optional<std::string_view> PresentationKey(
    const DeckDocument* deck, std::optional<std::string> decks::DeckPresentation::* key) {
  if (!deck || !deck->Presentation || !(*deck->Presentation.*key)) return std::nullopt;
  return *(*deck->Presentation.*key);
}

/// The sweep is over once its transition ends or is called off, or the cell leaves its panel.
void Swept(ui::Element& track) { track.RemoveClass(DeckVisuals::SweepAcrossClass); }

}  // namespace

// Follows the table's order, not that of `held`. When nothing is held, or no held key names a
// sleeve, the whole table is offered, so the result is not empty. The pointers refer to the static
// table.
std::vector<const Sleeve*> DeckVisuals::OfferedSleeves(
    const std::optional<std::vector<std::string>>& held) {
  std::vector<const Sleeve*> offered;
  if (held)
    for (const Sleeve& sleeve : DeckDressing::Sleeves)
      if (Holds(*held, sleeve.Key)) offered.push_back(&sleeve);
  if (offered.empty())
    for (const Sleeve& sleeve : DeckDressing::Sleeves) offered.push_back(&sleeve);
  return offered;
}

// A key that the deck names wins even if it is not among those offered; the first offered sleeve
// stands in only for a deck without a key. With neither, the first of the table is used.
const Sleeve& DeckVisuals::SleeveOf(const DeckDocument* deck,
                                    std::span<const Sleeve* const> offered) {
  std::optional<std::string_view> key = PresentationKey(deck, &decks::DeckPresentation::Sleeve);
  if (!key && !offered.empty() && offered.front()) key = offered.front()->Key;
  return DeckDressing::SleeveOf(key);
}

// No resource and a failed load both give an empty picture, which `StillTile` recognises as
// missing.
ui::Picture DeckVisuals::Surface(std::optional<std::string_view> resource) {
  if (!resource) return {};
  if (auto picture = render::Texture::Load(*resource)) return ui::Picture{std::move(picture)};
  return {};
}

void DeckVisuals::Round(ui::Element& element, float percent) {
  element.Style().SetBorderRadius(ui::Length::Percent(percent));
}

void DeckVisuals::Empty(ui::Element& element) {
  element.Style().Set(ui::style::BackgroundColor, EmptyFill);
  element.Style().SetBorderWidth(1);
  element.Style().SetBorderColor(EmptyEdge);
}

ui::Ref<> DeckVisuals::StillTile(std::optional<std::string_view> resource, float width,
                                 float height) {
  auto tile = ui::Make<>();
  tile->SetName("art");
  tile->AddClass(StillClass);
  tile->Style().Set(ui::style::Width, width);
  tile->Style().Set(ui::style::Height, height);
  tile->Style().Set(ui::style::FlexShrink, 0);
  tile->Style().Set(ui::style::Overflow, ui::Overflow::Hidden);
  Round(*tile, CornerRadiusPercent);
  ui::Picture surface = Surface(resource);
  // Has to be read before the picture is moved into the style.
  const bool missing = std::holds_alternative<std::monostate>(surface);
  tile->Style().Set(ui::style::BackgroundImage, std::move(surface));
  if (missing) Empty(*tile);
  return tile;
}

ui::Ref<> DeckVisuals::CardSlot(std::string_view name, float width) {
  auto slot = ui::Make<>();
  slot->SetName(std::string(name));
  slot->AddClass(SlotClass);
  slot->Style().Set(ui::style::Width, width);
  slot->Style().Set(ui::style::Height, presentation::MenuCardFace::Height(width));
  slot->Style().Set(ui::style::FlexShrink, 0);
  Dress(*slot);
  return slot;
}

// Adds a leaf at each call, so a slot needs it once; `CardSlot` has already done it for the slots
// it makes.
void DeckVisuals::Dress(ui::Element& slot) {
  auto leaf = ui::Make<>();
  leaf->SetName("art");
  leaf->AddClass(LeafClass);
  slot.Add(std::move(leaf));
}

// An element without such a child is its own leaf, so the faces can also be drawn straight onto a
// plain element.
ui::Element& DeckVisuals::Leaf(ui::Element& slot) {
  for (const ui::Ref<>& child : slot.Children())
    if (child->Name() == "art") return *child;
  return slot;
}

void DeckVisuals::Face(ui::Element& slot, const DeckDocument* deck,
                       std::optional<std::string_view> definitionId, const Lookup& lookup) {
  // A printing can be found only through an id, so a printing that is not null also means that
  // `definitionId` may be dereferenced below.
  const wire::CatalogueEntry* printing = definitionId && lookup ? lookup(*definitionId) : nullptr;
  const wire::Finish finish =
      deck && printing ? deck->Finest(*definitionId) : wire::Finish::NonFoil;
  Face(slot, printing, finish);
}

void DeckVisuals::Face(ui::Element& slot, const wire::CatalogueEntry* printing,
                       wire::Finish finish) {
  if (!printing) {
    Face(slot, std::shared_ptr<render::Texture>());
    return;
  }
  ui::Element& leaf = Leaf(slot);
  // Clears any still picture left by the other overload, which would otherwise remain as the
  // background of the live card.
  leaf.Style().Set(ui::style::BackgroundImage, ui::Picture{});
  leaf.RemoveClass(EmptyClass);
  presentation::LiveCardElement::In(leaf)->Show(*printing, finish);
}

void DeckVisuals::Face(ui::Element& slot, std::shared_ptr<render::Texture> picture) {
  ui::Element& leaf = Leaf(slot);
  // The live card has to leave the leaf before a still picture or the empty look takes its place.
  presentation::LiveCardElement::Out(&leaf);
  // Noted before the pointer is moved away, since the class below depends on it.
  const bool none = picture == nullptr;
  leaf.Style().Set(ui::style::BackgroundImage,
                   none ? ui::Picture{} : ui::Picture{std::move(picture)});
  leaf.SetClass(EmptyClass, none);
}

// Sleeves are matched by address, so `sleeve` must point into `DeckDressing::Sleeves`; a copy
// matches none. Going through the whole table also takes off the sleeve worn before, and null
// leaves the back without a sleeve class.
void DeckVisuals::Back(ui::Element& slot, const Sleeve* sleeve) {
  ui::Element& leaf = Leaf(slot);
  for (const Sleeve& each : DeckDressing::Sleeves)
    leaf.SetClass(each.MaterialClass, &each == sleeve);
  Face(slot, presentation::CardArt::Load(presentation::CardArt::BackResource).Texture);
}

// Dearest first, leaving out ids that the lookup does not know; without a lookup the list is
// empty. The entries remain the lookup's, not copies.
std::vector<const wire::CatalogueEntry*> DeckVisuals::ByCost(const DeckDocument& deck,
                                                             const Lookup& lookup) {
  std::vector<const wire::CatalogueEntry*> known;
  if (lookup)
    for (const std::string& id : deck.Printings())
      if (const wire::CatalogueEntry* printing = lookup(id)) known.push_back(printing);
  // Stable, so that equal costs keep the deck's order.
  std::ranges::stable_sort(
      known, [](const auto* a, const auto* b) { return a->ResourceValue > b->ResourceValue; });
  return known;
}

// The dearest legendary creature, or failing that the dearest card; null when the lookup knows
// none of the deck's printings.
const wire::CatalogueEntry* DeckVisuals::BannerCard(const DeckDocument& deck,
                                                    const Lookup& lookup) {
  const auto byCost = ByCost(deck, lookup);
  for (const auto* printing : byCost)
    if (printing->Kind == wire::CardKind::LegendaryCreature) return printing;
  return byCost.empty() ? nullptr : byCost.front();
}

// Works in two passes: the deck's own choices keep their slots, then the gaps are filled from the
// dearest cards not yet taken. With A chosen for the middle slot and A, B, C in order of cost, the
// result is B, A, C.
std::vector<FeaturedCard> DeckVisuals::FeaturedThree(const DeckDocument& deck,
                                                     const Lookup& lookup) {
  std::array<std::optional<std::string>, FeaturedCount> slots;
  std::set<std::string, std::less<>> taken;
  if (deck.Presentation) {
    const auto featured = deck.Presentation->Featured();
    for (std::size_t at = 0; at < slots.size() && at < featured.size(); ++at)
      if (featured[at] && !featured[at]->empty()) {
        // A chosen id is kept even when the lookup does not know it; its card then carries the id
        // without a printing.
        slots[at] = *featured[at];
        taken.insert(*featured[at]);
      }
  }
  const auto byCost = ByCost(deck, lookup);
  auto cursor = byCost.begin();
  for (auto& slot : slots) {
    if (slot) continue;
    while (cursor != byCost.end() && taken.contains((*cursor)->Id.Value)) ++cursor;
    // Once the candidates run out, the remaining gaps stay empty.
    if (cursor == byCost.end()) break;
    slot = (*cursor)->Id.Value;
    taken.insert(*slot);
    ++cursor;
  }
  std::vector<FeaturedCard> cards;
  for (const auto& slot : slots) {
    // Gaps close up here, so the result can be shorter than `FeaturedCount` and a card's index
    // need not be its slot.
    if (!slot) continue;
    const wire::CatalogueEntry* printing = lookup ? lookup(*slot) : nullptr;
    cards.push_back(
        {*slot, printing ? std::optional(*printing) : std::nullopt, deck.Finest(*slot)});
  }
  return cards;
}

ui::Ref<> DeckVisuals::Layer(std::string_view name, std::string_view className,
                             std::shared_ptr<render::Texture> ramp) {
  auto layer = ui::Make<>();
  layer->SetName(std::string(name));
  layer->AddClass(className);
  // Layers ignore the pointer, leaving it to the cell, whose enter and leave handlers drive the
  // hover.
  layer->SetPicking(ui::Picking::Ignore);
  if (ramp) MatchmakingRamps::Wear(*layer, std::move(ramp));
  return layer;
}

ui::Ref<> DeckVisuals::Cell(std::string_view name, const DeckDocument* deck, Held held) {
  auto cell = ui::Make<>();
  cell->SetName(std::string(name));
  cell->AddClass(CellClass);

  auto mat = Layer("mat", "mm-deck__mat", nullptr);
  mat->AddClass(StillClass);
  // A null deck, or one without a playmat, shows the catalogue's first; the mat stays bare only
  // when there are no playmats or the picture does not load.
  const auto playmat =
      DeckDressing::PlaymatOf(PresentationKey(deck, &decks::DeckPresentation::Playmat));
  mat->Style().Set(ui::style::BackgroundImage,
                   playmat ? Surface(playmat->Resource()) : ui::Picture{});
  cell->Add(std::move(mat));
  cell->Add(Layer("scrim", "mm-deck__scrim", nullptr));
  cell->Add(Layer("fade", "mm-deck__fade", MatchmakingRamps::Fade()));
  cell->Add(Layer("fade-foot", "mm-deck__fade--foot", nullptr));
  cell->Add(Layer("glow", "mm-deck__glow", MatchmakingRamps::Glow()));
  cell->Add(Layer("sheen", "mm-deck__sheen", MatchmakingRamps::Sheen()));
  auto track = Layer(SweepTrackName, "mm-deck__sweep-track", nullptr);
  track->Add(Layer("sweep", "mm-deck__sweep", MatchmakingRamps::Sweep()));

  // Taken before `track` is moved into the cell. The handlers sit on the very element they refer
  // to.
  ui::Element& trackRef = *track;
  track->On<ui::TransitionEndEvent>([&trackRef](ui::TransitionEndEvent& ended) {
    // A transition of another element, such as the strip inside, must not end the track's sweep
    // early.
    if (ended.Target == &trackRef) Swept(trackRef);
  });
  track->On<ui::TransitionCancelEvent>([&trackRef](ui::TransitionCancelEvent& cancelled) {
    if (cancelled.Target == &trackRef) Swept(trackRef);
  });
  // A cell taken out in the middle of a sweep would otherwise keep the class, and `Sweep` would
  // not start again on it.
  track->On<ui::DetachEvent>([&trackRef] { Swept(trackRef); });
  cell->Add(std::move(track));

  ui::Element& cellRef = *cell;
  cell->On<ui::PointerEnterEvent>(
      [&cellRef, held = std::move(held)](ui::PointerEnterEvent& entered) {
        if (!presentation::InterfaceSounds::Hovers(entered.Type)) return;
        cellRef.AddClass(CellHoverClass);
        // `held` is asked at the moment of entering, not when the cell is built. It holds back the
        // sweep but not the hover class; without it the sweep runs on each entry.
        if (!held || !held()) Sweep(&cellRef);
      });
  // Leaving takes off the hover look but lets a running sweep finish.
  cell->On<ui::PointerLeaveEvent>([&cellRef](ui::PointerLeaveEvent& left) {
    if (presentation::InterfaceSounds::Hovers(left.Type)) cellRef.RemoveClass(CellHoverClass);
  });
  return cell;
}

void DeckVisuals::Select(ui::Element* cell, bool on) {
  if (cell) cell->SetClass(CellSelectedClass, on);
}

void DeckVisuals::Sweep(ui::Element* cell) {
  if (!cell) return;
  // While the class is on, a sweep is under way and further calls change nothing; `Swept` removes
  // it and so allows the next one.
  if (auto track = cell->Find(SweepTrackName); track && !track->HasClass(SweepAcrossClass))
    track->AddClass(SweepAcrossClass);
}

}  // namespace quennath::menus
