/*
 * Builds many live cards from a repeating list of printings, either as scene objects on a
 * presenter of their own or as interface elements in a wrapping row. Both ways give card `i` the
 * printing at `i` modulo the list's size and share one texture. `Board` sets up the presenter
 * first, then has `Card` make each card and places it, while `Tiles` needs no presenter.
 */
#include "presentation/board/live_card_measure_rig.h"

#include <string>
#include <utility>

#include "core/errors.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/style_properties.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_model.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/cards/live/live_card_element.h"

namespace quennath::presentation {
namespace {

// Both builders take an index modulo the number of printings, so an empty list would divide by
// zero.
void RequirePrintings(std::span<const wire::CatalogueEntry> printings) {
  if (printings.empty())
    throw ArgumentError("printings", "A measuring rig needs at least one printing to show.");
}

}  // namespace

const wire::List<wire::CardView> LiveCardMeasureRig::NoCards{};
const wire::List<wire::StatusInstance> LiveCardMeasureRig::NoStatuses{};

DuelPresenter& LiveCardMeasureRig::Board(std::span<const wire::CatalogueEntry> printings,
                                         std::shared_ptr<render::Texture> art, int count,
                                         int across, wire::Finish finish) {
  RequirePrintings(printings);
  if (across < 1)
    throw ArgumentError("across", "A measuring rig lays at least one card in each row.");
  scene::Object& board = scene::Scenes::Add("measure board");
  DuelPresenter& presenter = board.Add<DuelPresenter>();
  // Set before the loop, since each card repaints while it is being made.
  presenter.LiveArt = [art = std::move(art)](const wire::CatalogueEntry&) { return art; };
  const float w = presenter.CardWidth();
  const float h = presenter.CardHeight();
  // Rounds up: 7 cards with 3 across give 9 / 3 = 3 rows.
  const int rows = (count + across - 1) / across;
  for (int i = 0; i < count; ++i) {
    const auto& printing = printings[static_cast<std::size_t>(i) % printings.size()];
    CardEntity& card = Card(presenter, printing, i + 1, finish);
    card.Owner().SetParent(&board);
    const int column = i % across;
    const int row = i / across;
    // The gaps are 8% of a card's width and 6% of its height. With 3 across, the columns stand at
    // -1, 0 and 1 steps; a last row that is not full starts at the left and is not centred.
    card.Owner().SetLocalPosition({w * 1.08f * (static_cast<float>(column) - (across - 1) * 0.5f),
                                   h * 1.06f * ((rows - 1) * 0.5f - static_cast<float>(row)), 0});
  }
  return presenter;
}

CardEntity& LiveCardMeasureRig::Card(DuelPresenter& presenter, const wire::CatalogueEntry& printing,
                                     int id, wire::Finish finish) {
  // Only the entity and its model: a highlight or readout would add its own cost to the figure of
  // the live cards.
  scene::Object& made = scene::Scenes::Add(printing.Name + " " + std::to_string(id));
  CardEntity& entity = made.Add<CardEntity>();
  entity.ReadFacesFrom(presenter);
  wire::CardView view;
  view.Id = {id};
  view.DefinitionId = printing.Id;
  view.Owner = wire::PlayerId::One;
  view.Damage = 0;
  view.Finish = finish;
  view.AttachedEquipment = NoCards;
  view.FaceDown = false;
  view.Statuses = NoStatuses;
  view.Effective = wire::EffectiveView{.Name = printing.Name, .HeldStatuses = NoStatuses};
  entity.Show(std::move(view), printing, std::nullopt);
  entity.StandsIn(ZoneKind::Army);
  // The entity has its presenter, view and zone by now, so the closing repaint works from a
  // complete card.
  CardModel& model = made.Add<CardModel>();
  entity.DrawnAs(model);
  model.Draws(entity, presenter);
  model.Repaint();
  return entity;
}

ui::Ref<ui::Element> LiveCardMeasureRig::Tiles(ui::Element& root,
                                               std::span<const wire::CatalogueEntry> printings,
                                               std::shared_ptr<render::Texture> art, int count,
                                               float width, float margin, wire::Finish finish) {
  RequirePrintings(printings);
  auto row = ui::Make<ui::Element>();
  row->Style().Set(ui::style::FlexDirection, ui::FlexDirection::Row);
  row->Style().Set(ui::style::FlexWrap, ui::FlexWrap::Wrap);
  // Pinned at left, top and right but not at the bottom, the row takes its width from `root` and
  // grows downwards as it wraps.
  row->Style().Set(ui::style::Position, ui::Position::Absolute);
  row->Style().Set(ui::style::Left, 0);
  row->Style().Set(ui::style::Top, 0);
  row->Style().Set(ui::style::Right, 0);
  root.Add(row);
  for (int i = 0; i < count; ++i) {
    auto card = ui::Make<LiveCardElement>();
    card->Style().Set(ui::style::Width, width);
    // Cards are 5 wide to 7 high: a width of 100 gives 140.
    card->Style().Set(ui::style::Height, width * 7 / 5);
    // Margins only on the left and top leave one `margin` between neighbours instead of two.
    card->Style().Set(ui::style::MarginLeft, margin);
    card->Style().Set(ui::style::MarginTop, margin);
    row->Add(card);
    card->Show(printings[static_cast<std::size_t>(i) % printings.size()], art, finish);
  }
  return row;
}

}  // namespace quennath::presentation
