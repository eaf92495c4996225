#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "core/clock.h"
#include "hosting/duel_behaviour.h"
#include "hosting/held_vs_ai.h"
#include "hosting/vs_ai_choices.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace quennath::presentation {
class ChairNames;
class DuelPresenter;
class DuelUi;
}  // namespace quennath::presentation

namespace quennath::hosting {

/// The duel scene's component that plays a duel against the computer: it opens the duel in the
/// rules library, hosts the person's seat on a seat thread and hands that seat to the scene's
/// seated duel behaviour, which draws it, takes the person's decisions and ends it as any other.
/// Main thread; on the board's object.
class QuennathVsAiBehaviour final : public scene::Component {
 public:
  static constexpr std::string_view MenusScene = "Menus";

  /// Asks the scene crossing to go back to the named scene.
  using SceneLoader = std::function<void(std::string_view scene)>;

  // Settings.

  /// The least time one decision of the computer takes.
  Seconds Pace = VsAiChoices::MovePace;
  std::int32_t PollMilliseconds = 250;
  SceneLoader LoadScene;

  QuennathVsAiBehaviour();

  /// Opens `playing` and starts its seat. `names` and `ui` may be null. Throws `ArgumentError` on
  /// "board" or "playing" for none. A refusal of the rules library sends the person back to the
  /// computer-duel set-up in the menus; any other failure passes on, once the duel is closed.
  void Play(presentation::DuelPresenter* board, presentation::ChairNames* names,
            presentation::DuelUi* ui, std::optional<HeldVsAi> playing);

  const std::optional<HeldVsAi>& Playing() const { return playing_; }
  /// Made when the seat is handed its chooser.
  const std::shared_ptr<VsAiChoices>& Choices() const { return choices_; }
  /// The seated duel behaviour that plays the duel; null before a successful opening.
  QuennathDuelBehaviour* Seat() const { return seat_.Get(); }
  /// The rules library's refusal that ended the opening.
  const std::exception_ptr& Stopped() const { return stopped_; }

 protected:
  void OnDestroy() override;

 private:
  std::optional<HeldVsAi> playing_;
  std::shared_ptr<VsAiChoices> choices_;
  scene::Handle<QuennathDuelBehaviour> seat_;
  std::exception_ptr stopped_;
};

}  // namespace quennath::hosting
