/*
 * Keeps the duel overlay alive over its board and carries messages between the two. The screen is
 * opened on the first frame, or earlier by a call to Screen, and its signals are tied to the
 * presenter; the inspection stage and the effects are built when first needed. Each late update
 * routes the pointer, then moves the screen, the stage and the effects on. Choices reach the
 * presenter only while it is playing, and the ways out to the menus meet in Load. Close, run when
 * the board ends or the host is destroyed, takes everything down for good, as destroyed_ stops any
 * rebuilding.
 */
#include "presentation/scene/duel_ui.h"

#include <utility>

#include "core/log.h"
#include "platform/host/application.h"
#include "platform/host/device.h"
#include "platform/host/input.h"
#include "platform/host/window.h"
#include "platform/scene/camera.h"
#include "platform/scene/frame.h"
#include "platform/scene/object.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "presentation/board/card_readout.h"
#include "presentation/board/duel_effects.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/board/inspect_stage.h"
#include "presentation/motion/chair_names.h"
#include "presentation/scene/board_routing.h"
#include "presentation/scene/card_drag.h"
#include "presentation/scene/screen_overlay.h"
#include "presentation/screen/duel_screen.h"
#include "presentation/services/duel_preferences.h"
#include "presentation/services/safe_area.h"
#include "presentation/services/scene_crossing.h"
#include "presentation/services/touch_layout.h"
#include "presentation/table/duel_labels.h"

namespace quennath::presentation {
namespace {

// The presenter's clock, shared by the screen and the pointer routing.
double Now() { return DuelPresenter::Now(); }

}  // namespace

DuelUi::DuelUi() = default;
DuelUi::~DuelUi() = default;

void DuelUi::Read(DuelPresenter* board, ChairNames* names) {
  presenter_ = scene::Handle<DuelPresenter>(board);
  chairs_ = scene::Handle<ChairNames>(names);
  // The former board is unhooked first, so only the board read last can close the overlay.
  boardEnds_.disconnect();
  // Heard as the board goes rather than on the next frame, which would first pass the pointer's
  // events to panels still reading it.
  if (board) boardEnds_ = board->Ending.connect([this] { Close(); });
}

// Open passes these on to the screen it builds, so they must be set before it; a later call does
// not reach a screen already open.
void DuelUi::Proposes(std::shared_ptr<const ui::LayoutDocument> menuItem,
                      std::shared_ptr<const ui::LayoutDocument> trayEntry) {
  menuItem_ = std::move(menuItem);
  trayEntry_ = std::move(trayEntry);
}

void DuelUi::Sees(scene::Camera* camera) { eye_ = scene::Handle<scene::Camera>(camera); }

// The main camera serves when none was handed over or the one handed over is gone.
scene::Camera* DuelUi::Eye() const { return eye_ ? eye_.Get() : scene::Camera::Main(); }

// Null when this object carries no panel host, in which case Open builds nothing.
ui::Element* DuelUi::Root() const {
  const auto* host = Owner().Get<ui::PanelHost>();
  return host ? &host->Root() : nullptr;
}

// The overlay's own root comes first, then the turn strip, which belongs to a label found under
// the anchor; a missing one is left out.
std::vector<ui::Element*> DuelUi::PanelRoots() const {
  std::vector<ui::Element*> roots;
  for (ui::Element* root : {Root(), strip_})
    if (root) roots.push_back(root);
  return roots;
}

// Where the table's labels are searched for: below the board, or without a board below the topmost
// ancestor, which takes in the whole tree.
scene::Object& DuelUi::Anchor() const {
  if (DuelPresenter* board = presenter_.Get()) return board->Owner();
  scene::Object* top = &Owner();
  while (top->Parent()) top = top->Parent();
  return *top;
}

// Opens the screen on demand, and still gives null when there is no panel root or the overlay has
// been closed.
DuelScreen* DuelUi::Screen() {
  if (!screen_ && !destroyed_) Open();
  return screen_.get();
}

// Builds the screen at most once. Returning early for want of a root leaves no trace, so a later
// call to Screen tries again.
void DuelUi::Open() {
  if (screen_ || destroyed_) return;
  ui::Element* root = Root();
  if (!root) return;
  // Only a warning: the screen is built all the same, without the missing parts.
  if (!menuItem_ || !trayEntry_)
    log::Warning(
        "this duel UI is missing a per-entry template, so its play surface draws no trigger menu "
        "or no choice tray. Quennath ▸ Add the duel UI to the open scene fills both fields, with "
        "assets/UI/components/DuelMenuItem.xml and assets/UI/components/DuelTrayEntry.xml");

  const std::vector<DuelTurnLabel*> strips = Anchor().FindAllBelow<DuelTurnLabel>();
  // With several turn labels the first one found supplies the strip; with none it stays null and
  // is skipped below.
  strip_ = strips.empty() ? nullptr : strips.front()->Root();

  // Not null here, because Root found its element through this same host.
  auto* host = Owner().Get<ui::PanelHost>();
  TouchLayout::Prepare(&host->Panel(), false);
  // A static setting shared by all readouts, so it is written for both cases instead of only being
  // raised for touch.
  CardReadout::StatScale = TouchLayout::On(host::Device::Platform()) ? 1.5f : 1.f;
  root->SetClass(DuelScreen::PhoneClass, DuelScreen::OnAPhone(host::Device::Platform()));
  root->SetClass("reduce-motion", DuelPreferences::ReduceMotion());

  std::vector<DuelZoneLabel*> zones = Anchor().FindAllBelow<DuelZoneLabel>();
  screen_ = std::make_unique<DuelScreen>(root->shared_from_this(), presenter_.Get(), chairs_.Get(),
                                         strip_, std::move(zones), menuItem_, trayEntry_);
  screen_->Rolling = true;
  screen_->SetEye(Eye());
  overlay_ = std::make_unique<ScreenOverlay>(*screen_);
  // The flags may have been set before there was a screen, so they are applied again here.
  if (Tutorial) screen_->SetTutorial(true);
  if (Demo) screen_->SetDemo(true);
  Subscribe();

  // A press that went to a control within the overlay is not a press on the table.
  for (ui::Element* pressed : {root, strip_}) {
    if (!pressed) continue;
    // The trickle phase sees the press on its way down, before the control under it can handle or
    // stop it.
    presses_ += pressed->On<ui::PointerDownEvent>(
        [this, pressed](ui::PointerDownEvent& press) {
          // A press whose target is the root itself hit no control and stays a press on the table.
          // Storing the frame number instead of a flag lets the mark lapse by itself: one made in
          // frame 100 no longer matches in frame 101.
          if (press.Target != pressed) pressTakenOn_ = scene::Time::FrameNumber();
        },
        ui::Phase::Trickle);
  }
}

// The connections capture this host and are kept together, so that Close can cut them all before
// the screen goes.
void DuelUi::Subscribe() {
  DuelScreen& screen = *screen_;
  connections_.Add(screen.Chosen, [this](const session::OfferedAction& action) { Take(action); });
  connections_.Add(screen.Answered,
                   [this](const session::OfferedAnswer& answer) { Answer(answer); });
  connections_.Add(screen.AnsweredAll,
                   [this](const std::vector<session::OfferedAnswer>& picks) { AnswerAll(picks); });
  connections_.Add(screen.Cancelled, [this] { Cancel(); });
  connections_.Add(screen.Inspected, [this](CardEntity* card) { Stand(card); });
  connections_.Add(screen.ReturningToMatchmaking, [this] { ReturnToMatchmaking(); });
  connections_.Add(screen.ReturningToMainMenu, [this] { ReturnToMainMenu(); });
  connections_.Add(screen.Leaving, [this] { Leave(); });
  connections_.Add(screen.Exiting, [] { host::Application::Quit(); });
  connections_.Add(screen.SettingsRequested, [this] { SettingsRequested.emit(); });
}

// Needs both a camera and a board, and gives null until they are there; a later call tries again.
InspectStage* DuelUi::Stage() {
  if (!stage_ && !destroyed_ && Eye() && presenter_) {
    stage_ = std::make_unique<InspectStage>(Eye(), presenter_.Get());
    stage_->Timed = true;
  }
  return stage_.get();
}

DuelEffects* DuelUi::Effects() {
  if (!effects_ && !destroyed_ && Eye() && presenter_) {
    effects_ = std::make_unique<DuelEffects>(*presenter_);
    effects_->Sees(Eye());
  }
  return effects_.get();
}

// The flag is set before Screen is called, since that call may open the screen and Open reads it.
void DuelUi::ShowsATutorial() {
  Tutorial = true;
  if (DuelScreen* screen = Screen()) screen->SetTutorial(true);
}

void DuelUi::ShowsADemo() {
  Demo = true;
  if (DuelScreen* screen = Screen()) screen->SetDemo(true);
}

std::string_view DuelUi::HotkeyWord() const {
  return DuelPreferences::Word(DuelPreferences::Counts());
}
bool DuelUi::Held() const { return DuelPreferences::Held(DuelPreferences::Counts()); }
bool DuelUi::Holding() const { return DuelPreferences::Held(DuelPreferences::Options()); }
// Holding the arena with the pointer counts the same as holding the key.
bool DuelUi::Counted() const { return Held() || pointing_.HoldingTheArena(); }

// Guards the four calls below: without a presenter, or while it is not playing, a choice is
// dropped without a word. It is also their null check.
bool DuelUi::Seated() const { return presenter_ && presenter_->Playing(); }

void DuelUi::Take(const session::OfferedAction& action) {
  if (Seated()) presenter_->Take(action);
}
void DuelUi::Answer(const session::OfferedAnswer& answer) {
  if (Seated()) presenter_->Answer(answer);
}
void DuelUi::AnswerAll(const std::vector<session::OfferedAnswer>& picks) {
  if (Seated()) presenter_->AnswerAll(picks);
}
void DuelUi::Cancel() {
  if (Seated()) presenter_->Cancel();
}

// Null closes the inspection, and does not build a stage merely to clear it.
void DuelUi::Stand(CardEntity* card) {
  if (card) {
    if (InspectStage* stage = Stage()) stage->Show(card);
  } else if (stage_) {
    stage_->Show(nullptr);
  }
}

// The destination is noted before the scene changes, so it is in place when the menus load. A
// LoadScene function, when set, takes the place of the scene crossing.
void DuelUi::Load(DuelDestination destination) {
  DuelReturn::To(destination);
  if (LoadScene)
    LoadScene(MenusScene);
  else
    SceneCrossing::Client().Return(MenusScene);
}

void DuelUi::ReturnToMatchmaking() { Load(MatchmakingTab); }

// A tutorial goes through Leave so that listeners to Leaving can take over; without any it ends on
// the dashboard as well.
void DuelUi::ReturnToMainMenu() {
  if (Tutorial)
    Leave();
  else
    Load(DuelDestination::Dashboard);
}

// The order decides: a demo returns to the deck manager even when something listens to Leaving.
// Otherwise listeners take over the whole departure, and only without them does the host load a
// destination itself.
void DuelUi::Leave() {
  if (Demo) {
    Load(DuelDestination::DeckManager);
    return;
  }
  if (!Leaving.empty()) {
    Leaving.emit();
    return;
  }
  if (Tutorial)
    Load(DuelDestination::Dashboard);
  else
    ReturnToMatchmaking();
}

void DuelUi::OnFirstFrame() { Open(); }

void DuelUi::OnUpdate() {
  if (screen_ && host::Input::WentDown(host::Key::Escape)) Escape();
}

// Handles one press by the topmost thing that can answer it: a cover goes back first, then the
// question about leaving is withdrawn, then a finished duel with nothing open over it shows its
// outcome. Only after these do the open layers close.
void DuelUi::Escape() {
  DuelScreen& screen = *screen_;
  if (IDuelCover* cover = SceneCrossing::Over(Cover); cover && cover->Covering()) {
    cover->Back();
    return;
  }
  if (screen.AskingToLeave()) {
    screen.StayWatching();
    return;
  }
  const bool inspecting = screen.Inspecting() != nullptr;
  if (screen.Concluding() && !screen.OutcomeShown() && !inspecting && !screen.ViewerOpen() &&
      !screen.LogOpen()) {
    screen.ShowOutcome();
    return;
  }
  // One layer closes at a time: the card first, then the pile, then the log.
  if (!inspecting && !screen.ViewerOpen()) screen.CloseLog();
  if (!inspecting) screen.CloseView();
  // Reached in all remaining cases. With a card inspected it is the only close that runs, so a
  // pile or log beneath stays open for the next press.
  screen.CloseInspect();
}

void DuelUi::OnLateUpdate() {
  // Unscaled, so the inspection stage keeps its pace when the game's time is slowed or stopped.
  const float step = static_cast<float>(scene::Time::UnscaledStep().count());
  if (screen_) {
    ui::Element* root = Root();
    const Int2 pixels = host::Window::PixelSize();
    // Routed before the screen's own step below, so that the screen works with this frame's
    // pointer.
    Point(host::Input::Pointer());
    SafeArea::Keep(root);
    const bool touch = root && TouchLayout::On(*root);
    if (touch) typeScale_.Apply(*root, DuelPreferences::TextScale());
    if (root) root->SetClass("reduce-motion", DuelPreferences::ReduceMotion());
    // The board is reframed for touch layouts only; elsewhere the camera is left alone.
    if (presenter_ && touch)
      framing_.Keep(Eye(), presenter_.Get(), Vec2(pixels), host::Device::SafeArea(), Demo);
    // Passed again each frame because the camera that Eye finds can change.
    screen_->SetEye(Eye());
    screen_->Follow(Counted(), Holding());
    screen_->Timed(Now());
  }
  if (stage_) {
    const bool asking = presenter_ && presenter_->Question() != nullptr;
    stage_->Frame(Root() && TouchLayout::On(*Root()), asking);
    stage_->Advance(step);
    stage_->Follow();
  }
  if (DuelPresenter* board = presenter_.Get(); board && !destroyed_) {
    if (!effects_) effects_ = std::make_unique<DuelEffects>(*board);
    effects_->Sees(Eye());
    // Effects run on the game's time, unlike the stage, and a replay's speed multiplies it: a step
    // of 0.02 at speed 2 advances them by 0.04.
    const float scaled = static_cast<float>(scene::Time::Step().count());
    effects_->Advance(board->Replaying() ? scaled * static_cast<float>(ReplaySpeed) : scaled);
  }
}

// Gathers one frame's state for the routing. A press taken by a control counts only if it carries
// the current frame number, and a cover blocks the table only while it is actually covering.
void DuelUi::Point(const std::optional<host::PointerState>& pointer) {
  IDuelCover* cover = SceneCrossing::Over(Cover);
  BoardRouting::Point({.Shown = overlay_.get(),
                       .Root = Root(),
                       .Eye = Eye(),
                       .Pointing = &pointing_,
                       .Covered = cover && cover->Covering(),
                       .TakenByAControl = pressTakenOn_ == scene::Time::FrameNumber(),
                       .Now = Now(),
                       .Focused = host::Application::HasFocus(),
                       .Seconds = static_cast<float>(scene::Time::UnscaledStep().count()),
                       .Dpi = host::Device::Dpi(),
                       .ScreenSize = Vec2(host::Window::PixelSize()),
                       .Pointer = pointer});
}

// The landing is overwritten on each call, even when no action is meant, so a caller need not
// clear it between calls.
std::shared_ptr<const PlayAffordance> DuelUi::Meant(const DuelPresenter* board,
                                                    const CardEntity* dragged,
                                                    const scene::Camera* camera, Vec2 at,
                                                    CardZone*& landing) {
  BoardHits::Drop drop = BoardHits::Meant(board, dragged, camera, at);
  landing = drop.Landing;
  return std::move(drop.Affordance);
}

std::shared_ptr<const PlayAffordance> DuelUi::Meant(const DuelPresenter* board,
                                                    const CardEntity* dragged,
                                                    const scene::Camera* camera, Vec2 at) {
  return BoardHits::Meant(board, dragged, camera, at).Affordance;
}

// This and the queries down to Holds pass straight to BoardHits and use no state of the host,
// which lets other code, such as the card drag, ask them without one.
CardEntity* DuelUi::Resting(const DuelPresenter& board, const scene::Camera& camera, Vec2 at) {
  return BoardHits::Resting(board, camera, at);
}

CardEntity* DuelUi::Under(const scene::Camera& camera, Vec2 at, const CardEntity* passing) {
  return BoardHits::Under(camera, at, passing);
}

CardZone* DuelUi::PileAt(const DuelPresenter& board, const scene::Camera& camera, Vec2 at) {
  return BoardHits::PileAt(board, camera, at);
}

CardZone* DuelUi::AnsweringAt(const DuelPresenter& board, const scene::Camera& camera, Vec2 at) {
  return BoardHits::AnsweringAt(board, camera, at);
}

// None when there is no such area; a dragged spell then gets no mark.
std::optional<Rect> DuelUi::PlayArea(const DuelPresenter& board) {
  return BoardHits::PlayArea(board);
}

bool DuelUi::InPlayArea(const DuelPresenter& board, const scene::Camera& camera, Vec2 at) {
  return BoardHits::InPlayArea(board, camera, at);
}

bool DuelUi::Gestured(const CardEntity& card) { return BoardHits::Gestured(card); }

bool DuelUi::Creature(const DuelPresenter& board, const CardEntity* card) {
  return BoardHits::Creature(board, card);
}

CardZone* DuelUi::ZoneOfCard(const DuelPresenter& board, const CardEntity& card) {
  return BoardHits::ZoneOfCard(board, card);
}

CardZone* DuelUi::Over(const DuelPresenter& board, const scene::Camera& camera, Vec2 at) {
  return BoardHits::Over(board, camera, at);
}

bool DuelUi::On(const DuelPresenter& board, const CardZone& zone, const scene::Camera& camera,
                Vec2 at) {
  return BoardHits::On(board, zone, camera, at);
}

std::shared_ptr<const PlayAffordance> DuelUi::AttackAt(const CardEntity& card,
                                                       const CardEntity* target) {
  return BoardHits::AttackAt(card, target);
}

bool DuelUi::Holds(const CardZone& zone, const CardEntity& card) {
  return BoardHits::Holds(zone, card);
}

// The board is unhooked first, so its ending can no longer call into a host that is going away.
// Close may already have run for the board, and then finds nothing left to take down.
void DuelUi::OnDestroy() {
  boardEnds_.disconnect();
  Close();
}

void DuelUi::Close() {
  // Set before anything is torn down, so that a call to Screen, Stage or Effects from within the
  // teardown cannot build a new one.
  destroyed_ = true;
  // The pointer lets go while the screen and overlay it works with still exist.
  pointing_.LetGo();
  presses_.Clear();
  // Cut before the screen is disposed of, so nothing it emits on the way out reaches this host.
  connections_.Clear();
  if (screen_) screen_->Dispose();
  if (stage_) stage_->Dispose();
  if (effects_) effects_->Dispose();
  // The overlay was built on a reference to the screen, so it has to go first.
  overlay_.reset();
  screen_.reset();
  stage_.reset();
  effects_.reset();
}

}  // namespace quennath::presentation
