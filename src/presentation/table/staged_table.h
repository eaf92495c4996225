#pragma once

#include "platform/math/geometry.h"
#include "presentation/board/table_side.h"

namespace quennath::scene {
class MeshRenderer;
class Object;
class Scene;
}  // namespace quennath::scene

namespace quennath::presentation {

class DuelPresenter;
class MatController;

/// The duel scene: a camera over the lit table, the board presenter lying on it with every zone
/// group placed by hand, and the table's light and storm. It shows nothing until its presenter is
/// handed a view.
inline constexpr char kStagedScene[] = "Staged";

/// The layout documents of the turn strip and of each deck's label.
inline constexpr char kTurnStripDocument[] = "components/DuelTurnStrip.xml";
inline constexpr char kZoneLabelDocument[] = "components/DuelZoneLabel.xml";

/// Builds the duel scene into `scene`. The board is the object "table/board", which carries the
/// `DuelPresenter`, with the turn strip and the four decks' labels beneath it; the camera is
/// "camera".
void BuildStaged(scene::Scene& scene);

/// The table's two mats are this size, their middles this far either side of the divider.
inline constexpr Vec2 kPlaymatSize{28, 8.75F};
inline constexpr float kPlaymatMiddle = 4.6F;

/// Where a zone place of the mats' pictures (`TableDressingCatalogue::ZonePlaces`) lies on the
/// near mat, in the board's frame; the far mat's is the same turned half about the table's middle.
Vec2 ZonePlaceOnTable(Vec4 place);

/// A live playmat lying on `table` on that side of the divider, its near edge toward its own
/// seat, with a collider for the pointer and a tap sound, watching `board`'s choosing seat.
MatController& AddPlaymat(scene::Object& table, TableSide side, DuelPresenter& board);
/// The brass line between the two mats.
scene::MeshRenderer& AddDivider(scene::Object& table);

}  // namespace quennath::presentation
