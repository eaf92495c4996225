#pragma once

namespace quennath::scene {
class Scene;
}

namespace quennath::presentation {

/// The document of the duel overlay.
inline constexpr char kDuelDocument[] = "screens/Duel.xml";

/// Builds the duel scene: the staged table with its board, and over it the overlay, a panel
/// above the table's own, carried by the scene's host (`DuelUi`, on the object "overlay") with
/// the seat names beside it. It shows nothing until its board is handed a view.
void BuildDuel(scene::Scene& scene);

}  // namespace quennath::presentation
