#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "presentation/services/scene_crossing.h"

namespace quennath::menus {

/// A session that can hold itself across the duel scene for the menus to take back.
template <class Session>
concept CarriedAcrossTheDuel = requires(const Session& session) { session.CarryAcrossTheDuel(); };

/// The one step from the menus into the duel scene "Staged". Whoever leaves for a duel first puts
/// the duel (and its stakes) into the duel hand-off, then takes the step: the signed-in menu
/// session is carried across, the duel-load cue plays and the scene crossing covers the screen
/// and enters the scene. The step hands nothing over itself. It can also load the scene ahead
/// while a countdown or a replay's loading runs, and give that load up when the duel does not come.
///
/// Each owner (the matchmaking screen, the deck manager, the menu shell) makes one over the menu
/// session and keeps it for its whole life. Main thread; `Take` returns once the crossing has
/// been asked, and the crossing loads over later frames.
class DuelSceneStep {
 public:
  static constexpr std::string_view SceneName = "Staged";

  /// Carries the session across the duel scene.
  using Carry = std::function<void()>;

  /// Over the menu session, which outlives the step. A null session is an `ArgumentError` on
  /// "session".
  template <CarriedAcrossTheDuel Session>
  explicit DuelSceneStep(const Session* session)
      : DuelSceneStep(session ? Carry([session] { session->CarryAcrossTheDuel(); }) : Carry()) {}
  /// An empty `session` is an `ArgumentError` on "session".
  explicit DuelSceneStep(Carry session);

  /// The crossing the step goes through; at first the crossing's shared client, which forwards
  /// to the crossing that is current while the game plays. A crossing set here must outlive the
  /// step or be replaced first.
  presentation::ISceneCrossing& Crossing() const { return *crossing_; }
  void SetCrossing(presentation::ISceneCrossing& crossing) { crossing_ = &crossing; }

  /// The scene the last `Take` entered; none before the first.
  const std::optional<std::string>& SceneLoaded() const { return sceneLoaded_; }

  /// Loads the duel scene ahead, held back from activating.
  void Preload();
  /// Undoes a held load; nothing when there is none.
  void Abandon();
  /// Takes the step under a plate that shows no sides.
  void Take();
  /// Takes the step under a plate that shows the two sides, either of which may be missing. A
  /// failure of the crossing reaches the caller; by then the session has been carried and
  /// `SceneLoaded` set.
  void Take(std::optional<presentation::CrossingSide> left,
            std::optional<presentation::CrossingSide> right);

 private:
  Carry carry_;
  presentation::ISceneCrossing* crossing_;
  std::optional<std::string> sceneLoaded_;
};

}  // namespace quennath::menus
