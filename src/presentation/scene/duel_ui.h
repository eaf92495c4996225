#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/signal.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/element.h"
#include "presentation/scene/board_pointer.h"
#include "presentation/services/duel_return.h"
#include "presentation/services/type_scale.h"
#include "presentation/table/touch_framing.h"
#include "session/offers.h"

namespace quennath::scene {
class Camera;
}
namespace quennath::ui {
class LayoutDocument;
}

namespace quennath::presentation {

class CardEntity;
class ChairNames;
class DuelEffects;
class DuelPresenter;
class DuelScreen;
class IDuelCover;
class InspectStage;
class ScreenOverlay;

/// The duel scene's host: the component that carries the overlay's document. It opens the duel
/// screen over that document and the board, keeps the screen in step with the board every frame,
/// routes the escape key and the pointer to it, hands the screen's decisions to a seated board,
/// and turns its leave requests into a destination for the menus and a scene load. It also owns
/// the scene's inspect stage and duel effects.
///
/// Main thread; a component beside a `ui::PanelHost` whose document is the duel overlay. The scene
/// behaviours find it, set its flags and destinations, listen to `Leaving` and reach the screen
/// through `Screen`.
class DuelUi final : public scene::Component {
 public:
  static constexpr char MenusScene[] = "Menus";
  static constexpr char MenuItemDocument[] = "components/DuelMenuItem.xml";
  static constexpr char TrayEntryDocument[] = "components/DuelTrayEntry.xml";

  DuelUi();
  ~DuelUi() override;

  // What the scene sets up.

  void Read(DuelPresenter* board, ChairNames* names);
  void Proposes(std::shared_ptr<const ui::LayoutDocument> menuItem,
                std::shared_ptr<const ui::LayoutDocument> trayEntry);
  /// The board's camera; the scene's main camera without one.
  void Sees(scene::Camera* camera);

  /// The duel screen, opened on first use.
  DuelScreen* Screen();
  /// The root of the overlay's document, or null without one.
  ui::Element* Root() const;
  void Open();
  /// Made on first use once there is a camera and a board.
  InspectStage* Stage();
  DuelEffects* Effects();

  void ShowsATutorial();
  void ShowsADemo();

  /// The show-counts key's word; whether it is held; whether the show-options key is.
  std::string_view HotkeyWord() const;
  bool Held() const;
  bool Holding() const;
  /// The counts show while the key is held, or while a finger holds the empty table.
  bool Counted() const;
  /// Lets go of whatever the board pointer holds.
  void LetGo() { pointing_.LetGo(); }

  /// Where returning to matchmaking lands.
  DuelDestination MatchmakingTab = DuelDestination::Matchmaking;
  /// The replay's pace, which the duel effects' clock follows in replays.
  int ReplaySpeed = 1;
  /// What covers the screen, as the in-duel settings do; null for nothing.
  IDuelCover* Cover = nullptr;
  /// How a scene is loaded; by default the scene crossing returns to it.
  std::function<void(std::string_view)> LoadScene;
  bool Tutorial = false;
  bool Demo = false;

  /// The player asks to leave and a scene behaviour decides.
  Signal<> Leaving;
  Signal<> SettingsRequested;

 private:
  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnDestroy() override;

  scene::Camera* Eye() const;
  scene::Object& Anchor() const;
  void Escape();
  void Subscribe();
  void Take(const session::OfferedAction& action);
  void Answer(const session::OfferedAnswer& answer);
  void AnswerAll(const std::vector<session::OfferedAnswer>& picks);
  void Cancel();
  void Stand(CardEntity* card);
  void ReturnToMatchmaking();
  void ReturnToMainMenu();
  void Leave();
  void Load(DuelDestination destination);
  bool Seated() const;
  /// Lets go of the screen, the stage and the effects, which cannot outlive the board they show.
  void Close();

  scene::Handle<DuelPresenter> presenter_;
  scene::Handle<ChairNames> chairs_;
  std::shared_ptr<const ui::LayoutDocument> menuItem_;
  std::shared_ptr<const ui::LayoutDocument> trayEntry_;
  scene::Handle<scene::Camera> eye_;
  std::unique_ptr<DuelScreen> screen_;
  std::unique_ptr<ScreenOverlay> overlay_;
  ui::Element* strip_ = nullptr;
  std::unique_ptr<InspectStage> stage_;
  std::unique_ptr<DuelEffects> effects_;
  TypeScale typeScale_;
  TouchFraming::Kept framing_;
  std::int64_t pressTakenOn_ = -1;
  /// Once gone, or once its board is, nothing is opened or made again.
  bool destroyed_ = false;
  BoardPointer pointing_;
  Connections presses_;
  Connections connections_;
  /// Heard when the board goes.
  sigc::connection boardEnds_;
};

}  // namespace quennath::presentation
