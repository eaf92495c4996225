#pragma once

namespace quennath::scene {
class Scene;
}

namespace quennath::presentation {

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

}  // namespace quennath::presentation
