#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/element.h"
#include "presentation/scene/board_hits.h"
#include "presentation/scene/board_pointer.h"
#include "presentation/scene/board_routing.h"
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

class CardDrag;
class CardEntity;
class CardZone;
class ChairNames;
class DuelEffects;
class DuelPresenter;
class DuelScreen;
class DuelSide;
class IDuelCover;
class IDuelOverlay;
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
  /// The roots of the duel interface's panels: the overlay's document, then the turn strip's once
  /// the screen has been opened over a scene that has one.
  std::vector<ui::Element*> PanelRoots() const;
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

  // The hit tests and drop routines of the duel table, by the names the board pointer, the card
  // drag and the duel screen know them. Screen points are pixels from the bottom-left corner. What
  // lies where is `BoardHits`'s; the presses, carries and drops below are defined beside
  // `BoardRouting`, which routes each frame's pointer.

  /// The screen point of a pointer that is not over the game.
  static constexpr Vec2 Nowhere = BoardRouting::Nowhere;

  /// What a press at the point begins: a drag, or none. `waiting` is the card a finger pressed that
  /// answers the open question, whose answer waits for the release; `arena` tells that a finger
  /// pressed the empty table.
  static std::unique_ptr<CardDrag> Press(IDuelOverlay* shown, ui::Element* root,
                                         const scene::Camera* camera, Vec2 at, bool takenByAControl,
                                         bool finger, float threshold, CardEntity*& waiting,
                                         bool& arena);
  /// The same for a mouse, with the mouse's threshold.
  static std::unique_ptr<CardDrag> Press(IDuelOverlay* shown, ui::Element* root,
                                         const scene::Camera* camera, Vec2 at,
                                         bool takenByAControl);
  /// Carries a held drag on while the button is down, drops it when it comes up and lets it go
  /// when the window loses the focus; answers the drag still held.
  static std::unique_ptr<CardDrag> Carry(IDuelOverlay* shown, std::unique_ptr<CardDrag> held,
                                         const scene::Camera* camera, Vec2 at, bool down,
                                         bool focused, float seconds);
  static void Drag(CardDrag& held, const scene::Camera* camera, Vec2 at);
  /// Drops the card at the point: plays what the drop means, or places the card into the zone it
  /// lands in; a card that never lifted was clicked.
  static void Release(IDuelOverlay* shown, CardDrag& held, const scene::Camera* camera, Vec2 at);

  /// The offered action that dropping `dragged` at the point means, and the zone it lands in.
  static std::shared_ptr<const PlayAffordance> Meant(const DuelPresenter* board,
                                                     const CardEntity* dragged,
                                                     const scene::Camera* camera, Vec2 at,
                                                     CardZone*& landing);
  static std::shared_ptr<const PlayAffordance> Meant(const DuelPresenter* board,
                                                     const CardEntity* dragged,
                                                     const scene::Camera* camera, Vec2 at);

  static void Hover(IDuelOverlay* shown, ui::Element* root, const scene::Camera* camera, Vec2 at);
  static void Told(IDuelOverlay* shown, ui::Element* root, const scene::Camera* camera, Vec2 at);
  static DuelSide* Duelist(IDuelOverlay* shown, ui::Element* root, Vec2 at);
  static CardEntity* Resting(const DuelPresenter& board, const scene::Camera& camera, Vec2 at);
  static CardEntity* Under(const scene::Camera& camera, Vec2 at,
                           const CardEntity* passing = nullptr);
  static CardZone* PileAt(const DuelPresenter& board, const scene::Camera& camera, Vec2 at);
  static CardZone* AnsweringAt(const DuelPresenter& board, const scene::Camera& camera, Vec2 at);
  /// Between both hands and both Reserves, in the board's own x and y; none without room.
  static std::optional<Rect> PlayArea(const DuelPresenter& board);
  static bool InPlayArea(const DuelPresenter& board, const scene::Camera& camera, Vec2 at);
  static bool Gestured(const CardEntity& card);
  static bool Creature(const DuelPresenter& board, const CardEntity* card);
  static CardZone* ZoneOfCard(const DuelPresenter& board, const CardEntity& card);
  static CardZone* Over(const DuelPresenter& board, const scene::Camera& camera, Vec2 at);
  static bool On(const DuelPresenter& board, const CardZone& zone, const scene::Camera& camera,
                 Vec2 at);
  static std::shared_ptr<const PlayAffordance> AttackAt(const CardEntity& card,
                                                        const CardEntity* target);
  static bool Holds(const CardZone& zone, const CardEntity& card);
  template <class Kind>
  static std::shared_ptr<const PlayAffordance> Entry(const CardEntity& card) {
    return BoardHits::Entry<Kind>(card);
  }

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
  /// Routes this frame's pointer, with what the host knows of the frame.
  void Point(const std::optional<host::PointerState>& pointer);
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
