#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "platform/host/device.h"
#include "platform/scene/handle.h"
#include "platform/ui/element.h"
#include "presentation/screen/board_overlays.h"
#include "presentation/screen/decision_screen.h"
#include "presentation/screen/declarations.h"
#include "presentation/screen/duel_decisions.h"
#include "presentation/screen/duel_link.h"
#include "presentation/screen/duel_notifications.h"
#include "presentation/screen/duel_tooltip.h"
#include "presentation/screen/glossing.h"
#include "presentation/screen/heads_up.h"
#include "presentation/screen/inspect_panel.h"
#include "presentation/screen/link_panel.h"
#include "presentation/screen/log_panel.h"
#include "presentation/screen/outcome_panel.h"
#include "presentation/screen/pile_viewer.h"
#include "presentation/screen/prompt_surface.h"
#include "presentation/screen/replay_transport.h"
#include "presentation/screen/reserve_view.h"

namespace quennath::ui {
class Button;
class LayoutDocument;
}  // namespace quennath::ui

namespace quennath::scene {
class Camera;
}

namespace quennath::presentation {

class CardEntity;
class CardZone;
class CardZoneGroup;
class ChairNames;
class CoinTossOverlay;
class DuelCallout;
class DuelPresenter;
class DuelSide;
class DuelZoneLabel;
class Entrance;
class QuestTracker;

/// The duel overlay: the heads-up display, the prompt surface and its choosers, the inspect
/// panel, the pile viewer, the log and notices, the outcome, the link and the leave question and
/// the replay transport, over the duel scene's layout document. It shows the board presenter and
/// publishes the player's decisions as its notifications; it never calls its owners.
///
/// It is the thin owner of its panels and of the decision model, each with its own state, and it
/// keeps the order in which they are refreshed (`Refresh`, whenever the presenter announces a
/// change), followed (`Follow`, every frame) and timed (`Timed`, every frame after `Follow`). The
/// duel scene's host builds it once and drops it with the scene, or as soon as the board goes: the
/// board belongs to the scene, and the panels read it without asking whether it still stands.
/// `Board` itself tests the board and is null once it has gone. Main thread.
class DuelScreen final : public DuelNotifications,
                         private DecisionScreen,
                         private HeadsUpNeeds,
                         private OverlayNeeds,
                         private DeclareNeeds,
                         private PileNeeds,
                         private ReserveNeeds,
                         private InspectNeeds,
                         private TipNeeds,
                         private SurfaceNeeds,
                         private LinkNeeds,
                         private TransportNeeds,
                         private LogNeeds,
                         private OutcomeNeeds {
 public:
  static constexpr std::string_view Layout = "assets/UI/screens/Duel.xml";
  /// The inspect panel's keyword explainer, made afresh for each card it reads.
  using Glossing = presentation::Glossing;
  static constexpr std::string_view PhoneClass = "duel--phone";
  static constexpr std::string_view SettingsButtonName = "settings-button";
  static constexpr std::string_view ChronicleName = "chronicle";

  /// Builds the whole overlay over `root` and shows the board once. `board`, `names`,
  /// `turnStrip`, `zones` and the two templates may each be absent. Throws `ArgumentError` without
  /// a root and `InvalidOperationError` for an element the document lacks.
  DuelScreen(ui::Ref<> root, DuelPresenter* board, ChairNames* names, ui::Element* turnStrip,
             std::vector<DuelZoneLabel*> zones, std::shared_ptr<const ui::LayoutDocument> menuItem,
             std::shared_ptr<const ui::LayoutDocument> trayEntry);
  ~DuelScreen();
  DuelScreen(const DuelScreen&) = delete;
  DuelScreen& operator=(const DuelScreen&) = delete;

  /// Stops listening to the presenter; twice is harmless.
  void Dispose();

  // Every frame, in this order, from the scene's host.

  /// The pointer's panel position this frame, or a point off every element.
  void Pointing(Vec2 point);
  /// Refreshes when the board drew again, then lays everything over the table anew.
  void Follow(bool counting, bool showingOptions);
  /// Steps every animation to `now`, seconds since start-up.
  void Timed(double now);

  /// Redraws everything from the presenter.
  void Refresh();

  // Properties.

  DuelPresenter* Board() const { return board_.Get(); }
  const ui::Ref<>& Root() const { return root_; }
  const ui::Ref<ui::Button>& SettingsButton() const { return settings_; }
  bool Rolling = true;
  const scene::Camera* Eye() const { return overlays_.Eye(); }
  void SetEye(const scene::Camera* eye) { overlays_.SetEye(eye); }
  bool Counting() const { return counting_; }
  bool Turning() const { return heads_.Turning(); }
  bool Demo() const override { return demo_; }
  void SetDemo(bool demo);
  bool Tutorial() const override { return tutorial_; }
  void SetTutorial(bool tutorial);
  bool AutoChoosing() const override;
  /// The presenter shows a duel that is decided, or that has no result yet.
  bool Concluding() const;
  const std::vector<ZoneMarker>& Markers() const { return heads_.Markers(); }

  // The widgets it built.

  QuestTracker& Quests() const { return *quests_; }
  CoinTossOverlay& TossOverlay() const { return *toss_; }
  DuelCallout& Callout() const { return *callout_; }

  // Its panels, for the host and for one another.

  HeadsUp& Heads() { return heads_; }
  DuelDecisions& Decisions() { return decisions_; }
  PileViewer& Piles() { return *piles_; }
  BoardOverlays& Overlays() { return overlays_; }
  Declarations& Declaring() { return *declarations_; }
  ReserveView& Reserves() { return *reserves_; }
  InspectPanel& Inspection() { return *inspect_; }
  PromptSurface& Surface() { return *surface_; }
  LinkPanel& Links() { return *link_; }
  ReplayTransport& Transport() { return *transport_; }
  LogPanel& Log() { return *log_; }
  OutcomePanel& Outcome() { return *outcome_; }

  // The log and the outcome.

  void OpenLog() { log_->OpenLog(); }
  void CloseLog() { log_->CloseLog(); }
  bool LogOpen() const override { return log_ && log_->LogOpen(); }
  bool OutcomeShown() const { return outcome_->OutcomeShown(); }
  void ShowOutcome() { outcome_->ShowOutcome(); }
  std::vector<ui::Ref<ui::Label>> NoticeLabels() const { return log_->NoticeLabels(); }

  // What the duel behaviours tell the screen.

  void Linked(DuelLink now) { link_->Linked(now); }
  void Away(wire::PlayerId seat, std::optional<std::int64_t> left, double now) {
    link_->Away(seat, left, now);
  }
  void Halt(std::optional<std::string> words) { link_->Halt(std::move(words)); }
  void StayWatching() override { link_->StayWatching(); }
  void Pace(int speed) { transport_->Pace(speed); }
  void Transport(int position, int frameCount, bool paused, std::span<const ReplayMove> moves) {
    transport_->Transport(position, frameCount, paused, moves);
  }
  bool AskingToLeave() const { return link_->AskingToLeave(); }
  /// Leaves as the lost-link panel's LEAVE does: raises `Leaving`.
  void Leave() { link_->Leave(); }
  DuelLink Link() const override { return link_->Link(); }
  std::optional<std::string> Halting() const override { return link_->Halting(); }
  /// A finger press on the replay transport's band raises it.
  bool RaiseTransport(Vec2 point) { return transport_->RaiseTransport(point); }
  DuelTooltip& Tooltip() { return *tip_; }

  // The inspect panel and the tooltip.

  void Inspect(CardEntity* card) { inspect_->Inspect(card); }
  void CloseInspect() override { inspect_->CloseInspect(); }
  CardEntity* Inspecting() const { return inspect_->Inspecting(); }
  /// What the pointer rests on this frame: a card and the sticker on it, or -1.
  void Tell(Vec2 point, CardEntity* card, int sticker) {
    tip_->Tell(point.x, point.y, card, sticker);
  }
  void Untip() { tip_->Untip(); }

  // Decisions from the board, as the host and the board pointer make them.

  bool AnswerWith(CardEntity* card) { return decisions_.AnswerWith(card); }
  bool AnswerWith(DuelSide* side) { return decisions_.AnswerWith(side); }
  bool AnswerWith(CardZone* slot) { return decisions_.AnswerWith(slot); }
  /// The seat whose name block holds the panel point, or null.
  DuelSide* DuelistAt(Vec2 point) const;
  bool Choice(const CardEntity* card) const { return decisions_.Choice(card); }
  bool Placeable(const CardEntity* card) const { return decisions_.Placeable(card); }
  void Take(const std::shared_ptr<const PlayAffordance>& dropped, CardZone* into) {
    decisions_.Take(dropped, into);
  }
  bool Placed(CardEntity* card, CardZone* into) { return decisions_.Placed(card, into); }
  void Opened(CardEntity* card) { decisions_.Opened(card); }
  CardEntity* TakePressedChoice() { return decisions_.TakePressedChoice(); }
  void InspectChoice(CardEntity* card) { decisions_.InspectChoice(card); }

  // The pile viewer.

  CardZone* PileOf(const CardEntity* card) const { return piles_->PileOf(card); }
  bool View(CardZone* pile) { return piles_->View(pile); }
  void CloseView() { piles_->CloseView(); }
  CardEntity* TakeGrip() { return piles_->TakeGrip(); }
  bool ViewReserve(wire::PlayerId owner) override;
  /// The viewer's own reserve; false without a board that shows a duel.
  bool ViewReserve() override;
  bool ViewerOpen() const override { return piles_->Looking(); }

  // Shared operations.

  /// The group's side and kind in lower case: "near-army", "far-trapzone".
  static std::string Called(const CardZoneGroup& group);
  static bool OnAPhone(host::Platform platform) { return host::IsPhone(platform); }

 private:
  // What the panels ask of the overlay.
  bool Driven() const override { return driven_; }
  bool ShowingOptions() const override { return showing_; }
  bool Looking() const override { return piles_ && piles_->Looking(); }
  bool Shows(const CardEntity& card) const override { return piles_ && piles_->Shows(card); }
  void Inspect(CardEntity& card, bool unguarded) override;
  void Marks() override;
  void Reworded() override;
  void Renumbered() override;

  void Spell(ui::Element& into, const std::string& said, const std::optional<std::string>& name,
             std::string_view partClass) override;
  void Stickered(ui::Element& row, const wire::List<wire::StatusInstance>& statuses,
                 bool held) override;
  bool AimedAtSeat(wire::PlayerId seat) const override;
  std::optional<double> AwaySince(wire::PlayerId seat) const override;

  ui::Element* DeclarationLayer() const override;
  bool InspectOpen() const override;
  bool Touch() const override;
  void PlaceQuests(bool nearPressable, bool farPressable,
                   std::function<std::optional<Rect>(wire::PlayerId)> bands) override;

  void EndThePhase(const ui::Element& button) override;

  void Face(ui::Element& mark, const CardEntity* card) override;
  std::string Account(wire::PlayerId seat) const override;
  std::vector<CardEntity*> ReserveCards(wire::PlayerId seat) const override;

  void Surfaced() override;
  void Declare(const std::shared_ptr<const PlayAffordance>& play) override;
  std::unique_ptr<KeywordGlossing> GlossingFor(const wire::List<std::string>& keywords,
                                               words::GameLanguage language) override;
  std::optional<std::pair<float, float>> StagedExtent(bool asking) const override;

  ui::Element* FarStatuses() const override { return heads_.FarStatuses().get(); }
  ui::Element* NearStatuses() const override { return heads_.NearStatuses().get(); }

  bool TossUp() const override;
  void AskToLeave() override { link_->AskToLeave(); }
  void Transporting(bool shown) override { transport_->Transporting(shown); }
  ui::Button* TouchEndPhase() const override;
  std::string Named(wire::PlayerId seat) const override { return heads_.Named(seat); }
  void Proposal() override { surface_->Proposal(); }
  void Flagged() override { surface_->Flagged(); }
  ui::Element* TurnBlock() const override;
  ui::Element* NearBlock() const override { return heads_.NearBlock().get(); }
  ui::Element* TurnStrip() const override { return heads_.TurnWords(); }

  std::optional<wire::PlayerId> ViewingReserve() const override;
  std::vector<Rect> MoreObstacles() const override;
  bool OfTheTransport(const ui::Element& element) const override;

  /// The settings button shows while a duel is on and nothing covers it.
  void Cogged() override;
  /// The refresh of a board that shows nothing.
  void Blank();
  void ReadQuests(bool seeking);
  void LookAt(std::vector<wire::CardInstanceId> cards) override {
    piles_->LookAt(std::move(cards));
  }
  void Faced(ui::Element& face, wire::PlayerId seat) override { heads_.Faced(face, seat); }
  /// The round buttons lift while the player's clock shows and their avatar is pointed at or the
  /// counts show.
  void RaiseConcede();
  void TossSide(ui::Element& side, wire::PlayerId seat);

  ui::Ref<> root_;
  scene::Handle<DuelPresenter> board_;
  ChairNames* chairs_;
  std::shared_ptr<const ui::LayoutDocument> menuTemplate_;
  std::shared_ptr<const ui::LayoutDocument> trayTemplate_;

  DuelDecisions decisions_;
  HeadsUp heads_;
  BoardOverlays overlays_;
  std::unique_ptr<Declarations> declarations_;
  std::unique_ptr<ReserveView> reserves_;
  std::unique_ptr<QuestTracker> quests_;
  std::unique_ptr<DuelTooltip> tip_;
  std::unique_ptr<PromptSurface> surface_;
  std::unique_ptr<ReplayTransport> transport_;
  std::unique_ptr<OutcomePanel> outcome_;
  std::unique_ptr<LinkPanel> link_;
  std::unique_ptr<LogPanel> log_;
  std::unique_ptr<InspectPanel> inspect_;
  std::unique_ptr<CoinTossOverlay> toss_;
  std::unique_ptr<PileViewer> piles_;
  std::unique_ptr<Entrance> pileEntrance_;
  std::unique_ptr<DuelCallout> callout_;
  ui::Ref<ui::Button> settings_;
  ui::Ref<ui::Button> logButton_;
  ui::Ref<> chronicleRoot_;

  bool listening_ = false;
  sigc::connection changed_;
  int drawn_ = 0;
  int sought_ = 0;
  bool showing_ = false;
  bool driven_ = false;
  bool counting_ = false;
  bool demo_ = false;
  bool tutorial_ = false;
  double countedAt_ = 0;
  Connections connections_;
};

}  // namespace quennath::presentation
