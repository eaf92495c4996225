#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock.h"
#include "core/signal.h"
#include "hosting/duel_behaviour.h"
#include "hosting/tutorials/held_tutorial.h"
#include "hosting/tutorials/tutorial_choices.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace quennath::ui {
class Element;
}  // namespace quennath::ui

namespace quennath::presentation {
class CardEntity;
class CardZoneGroup;
class ChairNames;
class DuelPresenter;
class DuelScreen;
class DuelUi;
}  // namespace quennath::presentation

namespace quennath::hosting {

/// One callout as the tutorial shows it: the moment it belongs to, its words in the duel's
/// language, whether it waits for Next, and what it points at, resolved on the board as drawn.
struct ShownCallout {
  std::shared_ptr<const TutorialMoment> Moment;
  int Step = 0;
  int Index = -1;
  /// Shows the Next button: always when the person does not move at this moment, and for every
  /// callout but the last when the person does.
  bool Waits = false;
  std::string Text;
  std::optional<std::string> Touch;
  presentation::CardEntity* Card = nullptr;
  presentation::CardZoneGroup* Group = nullptr;
  ui::Element* Element = nullptr;
};

/// The duel scene's component that plays a scripted tutorial: it opens the script's duel in the
/// rules library, hosts it on a seat thread with a `TutorialChoices` chooser handed to the scene's
/// seated duel behaviour, and each frame turns the chooser's moment into what the person sees: the
/// board narrowed to the scripted moves and a callout with its pointer and Next button. It ends
/// with the completion sheet, or with the out-of-date notice when the duel leaves the script.
/// Main thread; on the board's object.
class QuennathTutorialBehaviour final : public scene::Component {
 public:
  static constexpr std::string_view MenusScene = "Menus";

  using SceneLoader = std::function<void(std::string_view scene)>;
  using SeriesSource = std::function<std::optional<std::vector<std::string>>()>;

  // Settings.

  Seconds Pace = TutorialChoices::FramePace;
  std::int32_t PollMilliseconds = 250;
  /// Asks the scene crossing to return to the named scene by default.
  SceneLoader LoadScene;
  /// `TutorialSeries::Ids` by default.
  SeriesSource Series;
  /// A duel screen to drive instead of the interface's own.
  presentation::DuelScreen* Display = nullptr;

  QuennathTutorialBehaviour();

  /// Throws `ArgumentError` on "board" or "playing" for none. `names` and `ui` may be null. The
  /// rules library's refusal of the opening stops the tutorial as out of date; any other failure
  /// passes on, once the duel is closed.
  void Play(presentation::DuelPresenter* board, presentation::ChairNames* names,
            presentation::DuelUi* ui, std::optional<HeldTutorial> playing);
  /// One step; every frame, and after Next.
  void Advance();
  /// Throws `ArgumentError` on "shown" for none. False without a chooser.
  bool Acknowledge(const std::shared_ptr<const TutorialMoment>& shown);
  /// The person leaves before finishing.
  void Leave();

  const std::optional<HeldTutorial>& Playing() const { return playing_; }
  QuennathDuelBehaviour* Seat() const { return seat_.Get(); }
  const std::shared_ptr<TutorialChoices>& Choices() const { return choices_; }
  const std::optional<ShownCallout>& Callout() const { return callout_; }
  bool Finished() const { return finished_; }
  bool Landed() const { return landed_; }
  bool Left() const { return left_; }
  const std::exception_ptr& Stopped() const { return stopped_; }

 protected:
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();
  void Finish();
  void StopOutOfDate(std::exception_ptr failure);
  void MakeCallout(const std::shared_ptr<const TutorialMoment>& moment);
  void DrawCallout();
  void NextPressed();
  void ContinuePressed();
  void NextTutorialPressed();
  std::optional<std::string> Following() const;

  presentation::DuelPresenter* presenter_ = nullptr;
  presentation::DuelUi* surface_ = nullptr;
  presentation::DuelScreen* drawn_ = nullptr;
  std::optional<HeldTutorial> playing_;
  scene::Handle<QuennathDuelBehaviour> seat_;
  std::shared_ptr<TutorialChoices> choices_;
  std::shared_ptr<const TutorialMoment> read_;
  std::optional<ShownCallout> callout_;
  std::optional<ShownCallout> drew_;
  std::int64_t resolvedAt_ = -1;
  bool finished_ = false;
  bool landed_ = false;
  bool left_ = false;
  std::exception_ptr stopped_;
  Connections subscriptions_;
};

}  // namespace quennath::hosting
