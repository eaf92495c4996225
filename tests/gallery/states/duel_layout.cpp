#include <memory>
#include <string>
#include <string_view>

#include "app/interface_layout.h"
#include "gallery/gallery.h"
#include "gallery/states/card_sheet.h"
#include "platform/host/device.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/element.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "platform/ui/style_values.h"
#include "platform/ui/text_element.h"
#include "platform/ui/vector_picture.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/table/staged_table.h"
#include "rules/staging/staged_openings.h"
#include "session/native/in_process_duel_session.h"
#include "support/driver/driver.h"

namespace quennath::gallery {
namespace {

using presentation::DuelPresenter;

constexpr std::string_view kDuel = "screens/Duel.xml";

/// The staged table with the duel overlay over it. The overlay's own controller is not here: this
/// state shows how its documents and sheets lay out, so its words and classes are written by hand.
void Build(scene::Scene& scene) {
  presentation::BuildStaged(scene);
  auto& overlay = scene.Add("duel overlay")
                      .Add<ui::PanelHost>(ui::PanelSettings{.Name = "Duel", .SortOrder = 1}, kDuel);
  if (host::IsPhone(host::Device::Platform())) overlay.Root().AddClass("duel--phone");
}

ui::Element& Named(ui::Element& root, std::string_view name) {
  const ui::Ref<> found = root.Find(name);
  if (!found) throw DriverError(std::string("the duel overlay has no ") + std::string(name));
  return *found;
}

void Say(ui::Element& root, std::string_view name, std::string words) {
  ui::Element& element = Named(root, name);
  // A button's words go into its label, as the duel screen writes them.
  if (const auto label = element.FindByClass<ui::Label>("btn__label")) {
    label->SetText(std::move(words));
  } else if (auto* text = dynamic_cast<ui::TextElement*>(&element)) {
    text->SetText(std::move(words));
  }
}

void Hide(ui::Element& root, std::string_view name) {
  Named(root, name).Style().Set(ui::style::Display, ui::Display::None);
}

void Picture(ui::Element& element, std::string_view icon) {
  element.Style().Set(ui::style::BackgroundImage, ui::Picture{ui::VectorPicture::Load(icon)});
}

ui::Label& Line(ui::Element& into, std::string words,
                std::initializer_list<std::string_view> classes) {
  auto label = ui::Make<ui::Label>();
  label->SetText(std::move(words));
  label->SetPicking(ui::Picking::Ignore);
  for (std::string_view each : classes) label->AddClass(each);
  into.Add(label);
  return *label;
}

/// A tile of the surface: a card of the stand-in set, with its marks.
void Tile(ui::Element& items, std::string_view card, std::string_view trigger,
          std::string_view place, std::string worth, bool picked) {
  const ui::Ref<> made = ui::Instantiate("components/DuelMenuItem.xml");
  ui::Element& tile = Named(*made, "duel-menu-item");
  AddCard(Named(tile, "face"), card, wire::Finish::NonFoil);
  if (trigger.empty())
    Hide(tile, "trigger");
  else
    Picture(Named(tile, "trigger"), trigger);
  Picture(Named(tile, "place"), place);
  if (worth.empty())
    Hide(tile, "badge");
  else
    Say(tile, "worth", std::move(worth));
  if (picked) tile.AddClass("duel-tile--picked");
  items.Add(made);
}

void Entry(ui::Element& items, std::string label, std::string detail) {
  const ui::Ref<> made = ui::Instantiate("components/DuelTrayEntry.xml");
  Say(*made, "label", std::move(label));
  if (detail.empty())
    Hide(*made, "detail");
  else
    Say(*made, "detail", std::move(detail));
  items.Add(made);
}

void Status(ui::Element& row, std::string_view name, int count) {
  auto sticker = ui::Make();
  sticker->AddClass("duel-status");
  sticker->AddClass(std::string("duel-status--") + std::string(name));
  auto mark = ui::Make();
  mark->AddClass("duel-status__mark");
  Picture(*mark, std::string("Menus/icons/") + std::string(name));
  sticker->Add(mark);
  if (count > 0) Line(*sticker, std::to_string(count), {"t-numeral", "duel-status__count"});
  row.Add(sticker);
}

/// The seats, a question on the surface, notices and the log: the overlay as a duel shows it.
void Dress(ui::Element& root) {
  Say(root, "far-name", "Mirelle");
  Say(root, "far-hp", "12");
  Say(root, "near-name", "Ashwalker");
  Say(root, "near-hp", "17");
  Named(root, "near-hp").AddClass("duel-hp--falling");
  Picture(Named(root, "far-face"), "Menus/avatars/p2-avatar");
  Picture(Named(root, "near-face"), "Menus/avatars/p1-avatar");
  Named(root, "far-avatar").AddClass("rank-ring--silver");
  ui::Element& farPips = Named(root, "far-pips");
  for (int lit = 0; lit < 3; ++lit) farPips.Children()[lit]->RemoveClass("rank-pip--off");
  Hide(root, "near-pips");
  Hide(root, "far-target");
  Hide(root, "far-rope");
  Named(root, "near-rope").AddClass("duel-rope--hovered");
  Say(Named(root, "near-rope"), "seconds", "42");
  Status(Named(root, "far-statuses"), "frozen", 0);
  Status(Named(root, "far-statuses"), "poison", 2);
  Status(Named(root, "near-statuses"), "ignite", 1);

  for (std::string_view round : {"surface-concede", "log-button", "settings-button"})
    Picture(Named(Named(root, round), "mark"), round == "surface-concede" ? "Menus/icons/flag"
                                               : round == "log-button"    ? "Menus/icons/log"
                                                                          : "Menus/icons/settings");
  Named(root, "chronicle").AddClass("duel-chronicle--settings");
  Hide(root, "outcome-reopen");
  Hide(root, "surface-leave");
  Hide(root, "surface-pace");
  Hide(root, "connection");
  Say(root, "slow-line", "SLOW CONNECTION");

  Say(root, "surface-line", "Choose up to two cards to play  ·  total cost 3 of 5");
  Hide(root, "surface-verdict");
  ui::Element& items = Named(root, "surface-items");
  Tile(items, "Flame Elemental", "Menus/icons/hand", "Menus/zones/hand", "3", true);
  Tile(items, "Storm Elemental", "Menus/icons/hand", "Menus/zones/hand", "4", false);
  Tile(items, "Brave Squire", "Menus/icons/entrance", "Menus/zones/army2", "", false);
  Entry(items, "DRAW A CARD", "Then discard one.");
  Entry(items, "DECLINE", "");
  Say(root, "surface-cancel", "CANCEL");
  Say(root, "surface-pass", "PASS");
  Say(root, "surface-ok", "OK");

  ui::Element& notices = Named(root, "notices");
  Line(notices, "Mirelle played Goldenclad Knight.", {"t-body", "duel-notice", "duel-said--far"});
  Line(notices, "Storm Elemental dealt 2 damage to Ashwalker.",
       {"t-body", "duel-notice", "duel-said--far"});
  Line(notices, "You drew a card.",
       {"t-body", "duel-notice", "duel-said--near", "duel-notice--leaving"});
  Hide(root, "log");

  Hide(root, "pile");
  Hide(root, "inspect-card");
  Hide(root, "transport");
  Hide(root, "outcome");
  Hide(root, "leave");
  Hide(root, "link");
}

const State kDuelLayout("duel-layout", [](Driver& game) {
  game.Launch([] {
    MountAssets();
    // As the program lays its panels out, so that the phone's picture is laid out for touch.
    app::InterfaceLayout::Start();
    scene::Scenes::Register(presentation::kStagedScene, {.Build = Build});
    scene::Scenes::Load(presentation::kStagedScene);
  });
  game.Step(2);
  scene::Scene* staged = scene::Scenes::Find(presentation::kStagedScene);
  DuelPresenter* board = staged ? staged->Find<DuelPresenter>() : nullptr;
  auto* overlay = staged ? staged->Find<ui::PanelHost>() : nullptr;
  if (!board || !overlay) throw DriverError("the staged scene has no board or no overlay");
  for (const rules::StagedOpening& opening : rules::StagedOpenings()) {
    if (opening.Name != "QuennathOpeningSeed1") continue;
    board->Refresh(session::InProcessDuelSession::Open(opening.Text), wire::PlayerId::One,
                   session::InProcessDuelSession::Catalogue(R"({"cardSet":"baseset"})").Catalogue);
  }
  for (ui::PanelHost* host : staged->FindAll<ui::PanelHost>())
    if (host->Panel().Settings().Name == "Duel") Dress(host->Root());
  game.Advance(Seconds(2));
});

const State kDuelLayoutPhone("duel-layout-phone", [](Driver& game) { Reach("duel-layout", game); });

}  // namespace
}  // namespace quennath::gallery
