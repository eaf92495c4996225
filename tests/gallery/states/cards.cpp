/*
 * Defines the helpers that the card states share for finding a printing and filling a slot, and
 * builds three sheets from them: the kinds of card, one large card, and the foil finishes.
 * CardRows opens the sheet and yields its rows, and the builders then add slots, cards and
 * captions in reading order. Reach runs the two row sheets through the same launch, wait and
 * steps, while the large card has a launch of its own.
 */
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "gallery/gallery.h"
#include "gallery/states/card_sheet.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel_host.h"
#include "platform/ui/text_element.h"
#include "presentation/cards/card_art.h"
#include "presentation/cards/live/live_card_element.h"
#include "presentation/cards/live/live_card_foil.h"
#include "rules/cards/card_set.h"

namespace quennath::gallery {

using presentation::CardArt;
using presentation::CardBackElement;
using presentation::LiveCardElement;
using presentation::LiveCardFoil;
using wire::Finish;

const wire::CatalogueEntry& CardNamed(std::string_view name) {
  // Names are compared exactly, case included, and the first match wins if two printings share a
  // name.
  for (const wire::CatalogueEntry& entry : rules::Catalogue().Printings)
    if (entry.Name == name) return entry;
  // A misspelt name in a state's table stops the state here instead of leaving a gap in the
  // picture.
  throw InvalidOperationError("the card set has no card called " + std::string(name));
}

ui::Element& AddSlot(ui::Element& rows) {
  const auto slot = ui::Make();
  slot->AddClass("card-slot");
  rows.Add(slot);
  // The local handle ends with this function, so the returned reference relies on the rows holding
  // the slot.
  return *slot;
}

LiveCardElement& AddCard(ui::Element& holder, std::string_view name, Finish finish) {
  const ui::Ref<LiveCardElement> card = LiveCardElement::In(holder);
  card->SetWhole(true);
  card->Show(CardNamed(name), finish);
  // Returned so that a caller can still change the card after it is shown, as BuildFinishes does
  // with its foil.
  return *card;
}

namespace {

ui::Element& CardRows(scene::Scene& scene, std::string_view more) {
  auto& host = scene.Add("cards").Add<ui::PanelHost>(ui::PanelSettings{}, kCardSheet);
  ui::Element& rows = *host.Root().Require("rows", kCardSheet);
  // An empty name means the plain sheet and adds no class; BuildDozen passes none, BuildFinishes
  // its own modifier.
  if (!more.empty()) rows.AddClass(more);
  return rows;
}

void AddBack(ui::Element& holder) {
  CardBackElement::In(holder)->SetPicture(CardArt::Load(CardArt::BackResource).Texture);
}

/// Every kind of card and every frame: the four resources of creatures, both legends, the
/// other kinds, and a back.
constexpr std::string_view kDozen[] = {
    "Flame Elemental",   "Alpha Wolf", "Brave Squire", "Archmage Paragon",   "The Immortal Phoenix",
    "Zuded Dragon",      "Holy Grail", "Alchemy",      "Control the Future", "Boss Battle",
    "Dragonsteel Sword", "Scrapyard",  "Savage Roar",
};

// Thirteen names and the back make fourteen slots, with the back last.
void BuildDozen(scene::Scene& scene) {
  ui::Element& rows = CardRows(scene, {});
  for (const std::string_view name : kDozen) AddCard(AddSlot(rows), name, Finish::NonFoil);
  AddBack(AddSlot(rows));
}

void BuildLarge(scene::Scene& scene) {
  auto& host = scene.Add("cards").Add<ui::PanelHost>(ui::PanelSettings{}, kCardSheet);
  ui::Element& sheet = host.Root();
  const auto holder = ui::Make();
  holder->AddClass("card-large");
  // The holder goes straight under the sheet's root instead of into a slot of the rows, so its
  // size comes from its own class.
  sheet.Add(holder);
  AddCard(*holder, "The Immortal Phoenix", Finish::NonFoil);
}

void AddCaption(ui::Element& slot, std::string text) {
  const auto caption = ui::Make<ui::Label>(std::move(text));
  caption->SetAttribute("class", "t-display t-label card-caption");
  // Keeps the caption out of picking, so the pointer reaches what lies beneath it.
  caption->SetPicking(ui::Picking::Ignore);
  slot.Add(caption);
}

/// The five styles on cards of their own, then signatures on the printings that carry them.
void BuildFinishes(scene::Scene& scene) {
  ui::Element& rows = CardRows(scene, "card-rows--finishes");
  using Kind = LiveCardFoil::Kind;
  const std::pair<Kind, std::string_view> styles[] = {
      {Kind::Holo, "Storm Elemental"},    {Kind::ReverseHolo, "Goldenclad Knight"},
      {Kind::Etched, "Messenger Dragon"}, {Kind::Cosmos, "Lady Seraphina"},
      {Kind::Rain, "Charging Bear"},
  };
  // Matched to the styles by position, so both lists must keep the same length and order: index 1
  // captions ReverseHolo on Goldenclad Knight.
  const char* names[] = {"HOLO", "REVERSE HOLO", "ETCHED", "COSMOS", "RAIN"};
  int index = 0;
  for (const auto& [kind, card] : styles) {
    ui::Element& slot = AddSlot(rows);
    LiveCardFoil foil(kind, LiveCardFoil::Signature::None);
    foil.ArtLines = 0.35F;
    foil.FarEffect = 0.8F;
    // The card is shown as a foil first and then given the style built here, so the picture shows
    // this style with its set strengths.
    AddCard(slot, card, Finish::Foil).SetFoil(foil);
    AddCaption(slot, names[index++]);
  }
  // The second string is just the caption. The look itself comes from the Signature finish of the
  // named printing, so changing the caption does not change the foil.
  const std::pair<std::string_view, std::string_view> signatures[] = {
      {"The Immortal Phoenix", "PHOENIX"}, {"Deus Ex Machina", "DEUS"},
      {"To Be Just Like You", "MIRROR"},   {"Fire Dancer", "DANCER"},
      {"Elder Dragon Azuris", "AZURIS"},
  };
  for (const auto& [card, signature] : signatures) {
    ui::Element& slot = AddSlot(rows);
    AddCard(slot, card, Finish::Signature);
    AddCaption(slot, "SIGNATURE " + std::string(signature));
  }
}

void Reach(Driver& game, std::string_view scene, void (*build)(scene::Scene&)) {
  // The launch function takes its own copy of the scene name, so it does not lean on the caller's
  // view of the text.
  game.Launch([scene = std::string(scene), build] {
    MountAssets();
    LiveCardFoil::Hold(kFoilMoment);
    scene::Scenes::Register(scene, {.Build = build});
    scene::Scenes::Load(scene);
  });
  game.WaitUntilShown("rows");
  game.Step(3);
}

const State kCards("cards", [](Driver& game) { Reach(game, "Cards", BuildDozen); });
// Does not go through Reach: it waits for the live card instead of the rows and leaves the foils
// running, its one card being nonfoil.
const State kCardLarge("card-large", [](Driver& game) {
  game.Launch([] {
    MountAssets();
    scene::Scenes::Register("Card Large", {.Build = BuildLarge});
    scene::Scenes::Load("Card Large");
  });
  game.WaitUntilShown("live-card");
  game.Step(3);
});
const State kCardFinishes("card-finishes",
                          [](Driver& game) { Reach(game, "Card Finishes", BuildFinishes); });

}  // namespace
}  // namespace quennath::gallery
