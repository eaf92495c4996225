/*
 * Assembles the duel scene by building the staged table and then laying the overlay object over
 * it, with the host's inputs handed over before its first frame opens the screen.
 */
#include "presentation/scene/duel_scene.h"

#include "platform/scene/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/motion/chair_names.h"
#include "presentation/motion/travel/card_travel.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/table/staged_table.h"

namespace quennath::presentation {

void BuildDuel(scene::Scene& duel) {
  BuildStaged(duel);
  auto* board = duel.Find<DuelPresenter>();
  // The cards move between drawings, after the overlay's work of the frame.
  if (board) board->Owner().Add<CardTravel>().Read(board);
  scene::Object& overlay = duel.Add("overlay");
  // DuelUi looks for its panel on its own object, so the two must share this one.
  overlay.Add<ui::PanelHost>(ui::PanelSettings{.Name = "Duel overlay", .SortOrder = 10},
                             kDuelDocument);
  auto& names = overlay.Add<ChairNames>();
  auto& host = overlay.Add<DuelUi>();
  host.Read(board, &names);
  host.Proposes(ui::LayoutDocument::Load(DuelUi::MenuItemDocument),
                ui::LayoutDocument::Load(DuelUi::TrayEntryDocument));
  // Should no camera be found, the host falls back to the main one.
  host.Sees(duel.Find<scene::Camera>());
}

}  // namespace quennath::presentation
