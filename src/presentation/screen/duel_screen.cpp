/*
 * Builds the duel overlay from its panels, passes itself to them as the interface they ask things
 * of, and keeps them in step with the board. Changes come in two ways: the presenter's `Changed`
 * signal runs `Refresh` at once, and `Follow` runs it when the drawing count has moved on or the
 * options flag has flipped. `Refresh` splits on whether the board has a view, redrawing the panels
 * from it or handing over to `Blank`. `Follow` then places things over the table for the frame,
 * and `Timed` advances the animations with a clock value that the next refresh reuses. The panels
 * are built in an order that matters, since later ones take elements and references from earlier
 * ones.
 */
#include "presentation/screen/duel_screen.h"

#include <utility>

#include "core/errors.h"
#include "core/unicode.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/text_element.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/board/duel_side.h"
#include "presentation/board/inspect_stage.h"
#include "presentation/motion/chair_names.h"
#include "presentation/motion/coin_toss_overlay.h"
#include "presentation/motion/duel_callout.h"
#include "presentation/motion/quest_tracker.h"
#include "presentation/motion/rank_badges.h"
#include "presentation/screen/glossing.h"
#include "presentation/screen/screen_elements.h"
#include "presentation/services/duel_preferences.h"
#include "presentation/services/entrance.h"
#include "presentation/services/hover_lift.h"
#include "presentation/services/interface_sounds.h"
#include "presentation/services/touch_layout.h"
#include "presentation/services/typefaces.h"
#include "presentation/table/duel_labels.h"
#include "words/duel/narration.h"

namespace quennath::presentation {
namespace {

/// The keyword explainer the inspect panel reads its glosses from.
class GlossingOf final : public KeywordGlossing {
 public:
  GlossingOf(std::span<const std::string> keywords, words::GameLanguage language)
      : glossing_(keywords, language) {}

  std::vector<Explanation> Read(std::span<const std::string> english, Bolded& bold) override {
    return glossing_.Read(english, bold);
  }
  std::string Bold(std::string_view shown, const Bolded& bold) const override {
    return glossing_.Bold(shown, bold);
  }
  std::string Explained(std::string_view keyword,
                        const words::KeywordGlossaryRow& row) const override {
    return glossing_.Explained(keyword, row);
  }

 private:
  Glossing glossing_;
};

/// The root, with the duel's faces installed and its sounds and hover lift attached, before
/// anything is bound.
ui::Ref<> Prepared(ui::Ref<> root) {
  // Thrown from the initialiser of `root_`, the first member declared, so a null root is refused
  // before a later member dereferences it.
  if (!root) throw ArgumentError("root", "The duel screen is built over its document's root");
  Typefaces::Install();
  InterfaceSounds::Attach(*root, false);
  // The lift is limited to tile buttons lying in a pile; a button with the same class elsewhere
  // stays flat.
  HoverLift::Attach(root.get(), [](const ui::Element& element) {
    return element.Type() == ui::Button::kType && element.HasClass("duel-tile") &&
           Declarations::InPile(element);
  });
  return root;
}

constexpr Vec2 kFromAbove{0, -28};

}  // namespace

// `decisions_`, `heads_` and `overlays_` receive `*this` before the panel pointers declared after
// them are initialised. Their constructors may keep the reference, but must not call back into
// something that reads a panel. Members are initialised in the order the header declares them, so
// moving a declaration there changes what is ready here.
DuelScreen::DuelScreen(ui::Ref<> root, DuelPresenter* board, ChairNames* names,
                       ui::Element* turnStrip, std::vector<DuelZoneLabel*> zones,
                       std::shared_ptr<const ui::LayoutDocument> menuItem,
                       std::shared_ptr<const ui::LayoutDocument> trayEntry)
    : root_(Prepared(std::move(root))),
      board_(board),
      chairs_(names),
      menuTemplate_(std::move(menuItem)),
      trayTemplate_(std::move(trayEntry)),
      decisions_(board, *this, *this),
      heads_(*root_, board, names, turnStrip, zones, *this),
      overlays_(*root_, board, *this) {
  // Built before the other panels because they draw on it: the strip takes its touch plate, phase
  // and turn, the reserve view takes a reference to it, and the quest tracker is placed beside its
  // layer.
  declarations_ = std::make_unique<Declarations>(*root_, board_.Get(), overlays_, *this,
                                                 static_cast<DeclareNeeds&>(*this));
  heads_.BindPlates(*root_);
  heads_.TouchStrip(declarations_->TouchPlate(), declarations_->TouchPhase(),
                    declarations_->TouchTurn());
  reserves_ = std::make_unique<ReserveView>(*root_, board_.Get(), overlays_, *declarations_,
                                            static_cast<ReserveNeeds&>(*this));

  ui::Element& layer = declarations_->Layer();
  ui::Element* host = layer.Parent();
  // The index handed over is one past the declaration layer: with the layer at 3 among its
  // siblings, the tracker gets 4. The layer must already have a parent, as both `host` and the
  // index are dereferenced unchecked.
  quests_ = std::make_unique<QuestTracker>(host, static_cast<int>(*host->IndexOf(layer)) + 1,
                                           heads_.FarCorner().get(), heads_.NearCorner().get(),
                                           heads_.FarAvatar().get(), heads_.NearAvatar().get());

  tip_ = std::make_unique<DuelTooltip>(*root_, board_.Get(), static_cast<TipNeeds&>(*this));
  surface_ = std::make_unique<PromptSurface>(
      *root_, board_.Get(), chairs_, decisions_, static_cast<SurfaceNeeds&>(*this), menuTemplate_,
      trayTemplate_, heads_.EndPhase(), heads_.EndPhaseLabel());
  transport_ = std::make_unique<ReplayTransport>(*root_, static_cast<TransportNeeds&>(*this),
                                                 static_cast<DuelNotifications&>(*this));
  surface_->HookButtons();
  outcome_ =
      std::make_unique<OutcomePanel>(*root_, board_.Get(), static_cast<DuelNotifications&>(*this),
                                     static_cast<OutcomeNeeds&>(*this));

  toss_ = std::make_unique<CoinTossOverlay>(
      *root_, [this](wire::PlayerId seat) { return heads_.Named(seat); },
      [this](ui::Element& side, wire::PlayerId seat) { TossSide(side, seat); },
      [this](ui::Element& into, const std::string& said, const std::optional<std::string>& name,
             std::string_view partClass) { Spell(into, said, name, partClass); });
  // The order picked on the toss leaves the screen as `Chosen`, and is dropped while nobody is
  // connected.
  toss_->Ordered().connect([this](const session::OfferedAction& order) {
    if (!Chosen.empty()) Chosen.emit(order);
  });

  link_ = std::make_unique<LinkPanel>(*root_, board_.Get(), static_cast<LinkNeeds&>(*this),
                                      static_cast<DuelNotifications&>(*this));

  piles_ = std::make_unique<PileViewer>(*root_, board_.Get(), decisions_,
                                        static_cast<PileNeeds&>(*this), menuTemplate_);

  log_ = std::make_unique<LogPanel>(*root_, board_.Get(), static_cast<LogNeeds&>(*this));
  // `Cogged` does nothing until both this element and `settings_` are found, so a panel may call
  // it earlier in the construction.
  chronicleRoot_ = ScreenElements::Found(*root_, ChronicleName);
  logButton_ = ScreenElements::Found<ui::Button>(*root_, "log-button");
  settings_ = ScreenElements::Found<ui::Button>(*root_, SettingsButtonName);
  connections_ += settings_->On<ui::ClickEvent>([this] { SettingsRequested.emit(); });
  ScreenElements::Marked(*ScreenElements::Found(*settings_, "mark"), "Menus/icons/settings",
                         Color::White());

  inspect_ = std::make_unique<InspectPanel>(*root_, board_.Get(), static_cast<InspectNeeds&>(*this),
                                            static_cast<DuelNotifications&>(*this));

  pileEntrance_ = std::make_unique<Entrance>(
      ScreenElements::Found(*root_, PileViewer::PileName),
      ScreenElements::Found(*root_, PileViewer::PilePanelName), kFromAbove, 0.26, 0.18);
  // The pile's `Unrowed` waits for the entrance to report `Gone`; it does not run at the moment
  // `Surfaced` tells the entrance to close.
  pileEntrance_->Gone.connect([this] { piles_->Unrowed(); });
  piles_->Enters(*pileEntrance_);

  // These are callbacks rather than values, so the callout gets the inspect state and the
  // projected places as they stand when it asks.
  callout_ = std::make_unique<DuelCallout>(
      CalloutScreen{
          .Inspecting = [this] { return InspectOpen(); },
          .ProjectedCard =
              [this](const CardEntity& card) { return overlays_.Projecting().Projected(&card); },
          .ProjectedGroup =
              [this](const CardZoneGroup& group) {
                return overlays_.Projecting().Projected(&group, board_.Get());
              }},
      root_.get());

  // Connected last, because `Refresh` dereferences nearly every panel built above. Without a board
  // `listening_` stays false, and `Dispose` has nothing to undo.
  if (board_) {
    changed_ = board_->Changed.connect([this] { Refresh(); });
    listening_ = true;
  }
  // Needed even though the signal is connected: the board may not change for a while, and without
  // a board this call is what blanks the panels.
  Refresh();
}

// Disconnects before the members are destroyed, so a late `Changed` cannot run `Refresh` on panels
// that are gone.
DuelScreen::~DuelScreen() { Dispose(); }

void DuelScreen::Dispose() {
  if (!listening_) return;
  changed_.disconnect();
  listening_ = false;
}

std::string DuelScreen::Called(const CardZoneGroup& group) {
  const std::string_view side = group.Side() == TableSide::Near ? "near" : "far";
  return std::string(side) + "-" + unicode::ToLower(NameOf(group.Kind()));
}

void DuelScreen::SetDemo(bool demo) {
  demo_ = demo;
  Refresh();
}

void DuelScreen::SetTutorial(bool tutorial) {
  tutorial_ = tutorial;
  link_->Titled(tutorial);
  Refresh();
}

// A tutorial overrules the preference: the player makes even a choice with one option.
bool DuelScreen::AutoChoosing() const {
  return DuelPreferences::AutoChooseTheOnlyOption() && !tutorial_;
}

// Reads as false until the outcome panel is built.
bool DuelScreen::Concluding() const { return outcome_ && outcome_->Concluding(); }

void DuelScreen::Cogged() {
  // The outcome asks before the button is bound; the first refresh sets it.
  if (!settings_ || !chronicleRoot_) return;
  // One flag drives both the button and the chronicle's class, so the chronicle's styling cannot
  // disagree with whether the button is there.
  const bool shown = !demo_ && board_ && board_->HasView() && !InspectOpen() && !Concluding();
  settings_->SetShown(shown);
  chronicleRoot_->SetClass("duel-chronicle--settings", shown);
}

void DuelScreen::Refresh() {
  // Noted before drawing, so `Follow` does not repeat this refresh for the same drawing. If the
  // count goes up while the panels are being redrawn, it differs from `drawn_` and the next
  // `Follow` refreshes again.
  drawn_ = board_ ? board_->Drawings() : 0;
  heads_.Demonstrated(demo_, declarations_->TouchTurnBlock().get());
  quests_->Show(!demo_);
  Cogged();
  if (!board_ || !board_->HasView()) {
    Blank();
    return;
  }
  // False for just one refresh after the presenter seeks. With `sought_` at 2 and `Seeks()` at 3,
  // this pass marks the log unread and tells the quests and the outcome of the jump; `sought_`
  // becomes 3, and the next pass counts as ordinary play. `Blank` leaves `sought_` alone, so a
  // seek made while there was no view is still noticed once the view returns.
  const bool heard = board_->Seeks() == sought_;
  if (!heard) {
    sought_ = board_->Seeks();
    log_->Unread();
  }
  // A refresh has no clock of its own, so the plates count from the time of the last `Timed`.
  heads_.Plates(Rolling, countedAt_);
  ReadQuests(!heard);
  heads_.Strip();
  toss_->Read(board_.Get());
  surface_->Proposal();
  inspect_->Shown();
  piles_->Viewed();
  // Undoes the hiding done by `Blank`. Clearing the inline value, rather than setting one, leaves
  // the display to the stylesheet.
  chronicleRoot_->Style().Clear(ui::style::Display);
  log_->Chronicled();
  outcome_->Concluded(heard);
  link_->Connected();
}

// Must cope with a null board as well as one without a view, so nothing here reads `board_`.
void DuelScreen::Blank() {
  heads_.BlankPlates();
  quests_->Blank();
  tip_->Untip();
  heads_.BlankStrip();
  toss_->Read(static_cast<DuelPresenter*>(nullptr));
  // A halted tutorial keeps its message on the surface even though there is no duel to show.
  if (tutorial_ && link_->Halting())
    surface_->Halted();
  else
    surface_->NoProposal();
  inspect_->CloseInspect();
  piles_->CloseView();
  chronicleRoot_->SetShown(false);
  outcome_->Concluded(true);
  link_->Connected();
}

// Needs a board with a view; `Refresh` calls it after checking for both. The first of `Boards()`
// is paired with the viewer and the second with the opponent, matching the order of the seats and
// reserve counts passed along.
void DuelScreen::ReadQuests(bool seeking) {
  const wire::PlayerId viewer = board_->Viewer();
  const wire::PlayerId opponent = board_->Opponent();
  const auto boards = board_->Boards();
  quests_->Read(
      boards[0].Quest, boards[1].Quest, viewer, opponent, board_->TurnNumber(),
      static_cast<int>(ReserveCards(viewer).size()),
      static_cast<int>(ReserveCards(opponent).size()),
      [this](const wire::CardDefinitionId& id) { return board_->Printing(id); },
      [this](wire::PlayerId seat) { return std::optional(heads_.Named(seat)); }, seeking);
}

void DuelScreen::Follow(bool counting, bool showingOptions) {
  const bool wasShowing = showing_;
  const bool wasDriven = driven_;
  showing_ = showingOptions;
  // Set together with `showing_` before the refresh below, so panels that ask `Driven` or
  // `ShowingOptions` while redrawing get this frame's answer.
  driven_ = true;
  // Usually false, since `Changed` has already refreshed and updated `drawn_`. It holds on the
  // first driven frame, when the options flag flips, or when the board drew without a refresh
  // following, as with `drawn_` at 7 and `Drawings()` at 8.
  if (board_ && (!wasDriven || wasShowing != showingOptions || board_->Drawings() != drawn_))
    Refresh();
  if (board_ && board_->HasView()) heads_.Targeted();
  counting_ = counting;
  heads_.Counting(counting);
  RaiseConcede();
  piles_->Carrying(board_ && board_->Held());
  decisions_.Find();
  decisions_.Place();
  // Runs between placing and choosing, so a confirmed order of revealed cards publishes its play
  // or answers its position question before `Choose` gets its turn.
  decisions_.Picks().Ordered();
  decisions_.Choose();
  declarations_->PlaceDeclarations();
  transport_->PlaceTransport();
  transport_->Revealed();
  reserves_->PlaceReserveView();
  // Comes after `PlaceReserveView`, so the bands are asked of a reserve view already placed this
  // frame.
  overlays_.PlaceQuests([this](wire::PlayerId seat, const Rect& whole) {
    return reserves_->ReserveBand(seat, whole);
  });
  overlays_.PlaceAims();
  overlays_.Bleed();
  inspect_->StandBesideCard();
  callout_->Follow();
  // The frame is forgotten at the end, once the placing steps above have run.
  piles_->ForgetTheFrame();
  decisions_.ForgetTheFrame();
}

void DuelScreen::Timed(double now) {
  surface_->SurfaceEntrance().Tick(now);
  pileEntrance_->Tick(now);
  inspect_->InspectEntrance().Tick(now);
  log_->LogEntrance().Tick(now);
  log_->Aged(now);
  log_->Sounded(now);
  // Stored before the plates roll, so a refresh later in this call, such as the one after the
  // toss, starts from the same time.
  countedAt_ = now;
  heads_.Roll(now);
  outcome_->Sparks().Age(now);
  quests_->Timed(now);
  transport_->Timed(now);
  const bool tossed = toss_->Up();
  toss_->Tick(now);
  // Catches the tick on which the toss goes down: up before `Tick`, not up after. The presenter
  // announces no change for that, so panels that consult `TossUp` would otherwise keep what they
  // drew during the toss.
  if (tossed && !toss_->Up() && board_ && board_->HasView()) Refresh();
  heads_.Pulse(now);
  link_->Timed(now);
  heads_.Ropes(now);
  // Repeated because `Ropes` has just run and the raised state depends on whether the near rope
  // shows.
  RaiseConcede();
}

void DuelScreen::RaiseConcede() {
  // The rope is required; pointing or counting alone raises nothing. The inputs change at
  // different moments, which is why `Pointing`, `Follow` and `Timed` each call this.
  const bool raised = heads_.NearRopeShown() && (heads_.NearPointed() || counting_);
  for (ui::Element* round : {static_cast<ui::Element*>(surface_->SurfaceConcede().get()),
                             static_cast<ui::Element*>(surface_->SurfaceLeave().get()),
                             static_cast<ui::Element*>(logButton_.get())})
    if (round) round->SetClass("duel-round--raised", raised);
}

void DuelScreen::Pointing(Vec2 point) {
  heads_.Pointing(point);
  RaiseConcede();
  transport_->Pointing(point);
}

DuelSide* DuelScreen::DuelistAt(Vec2 point) const {
  if (!board_ || !board_->HasView()) return nullptr;
  // The far block is tested first, so a point inside both blocks gives the opponent's side.
  if (heads_.FarBlock() && heads_.FarBlock()->WorldRect().Contains(point))
    return &board_->Side(board_->Opponent());
  if (heads_.NearBlock() && heads_.NearBlock()->WorldRect().Contains(point))
    return &board_->Side(board_->Viewer());
  return nullptr;
}

bool DuelScreen::ViewReserve(wire::PlayerId owner) { return piles_->ViewReserve(owner); }

bool DuelScreen::ViewReserve() {
  return board_ && board_->HasView() && ViewReserve(board_->Viewer());
}

void DuelScreen::TossSide(ui::Element& side, wire::PlayerId seat) {
  heads_.Faced(*ScreenElements::Found(side, "face"), seat);
  const ui::Ref<> ring = ScreenElements::Found(side, "ring");
  // Absence has two levels here: a null pointer means no board, an empty optional means the seat
  // has no badge. Either way the ring is drawn without a tier.
  const std::optional<wire::SeatBadge>* badge = board_ ? &board_->BadgeOf(seat) : nullptr;
  RankBadges::Ring(ring.get(), badge && *badge ? (*badge)->Tier() : std::nullopt);
}

// What the panels ask of the overlay.

void DuelScreen::Inspect(CardEntity& card, bool unguarded) {
  inspect_->Inspect(&card);
  if (unguarded) inspect_->Unguard();
}
void DuelScreen::Marks() { surface_->Marks(); }
void DuelScreen::Reworded() { surface_->Reworded(); }
void DuelScreen::Renumbered() { piles_->Renumber(); }

void DuelScreen::Spell(ui::Element& into, const std::string& said,
                       const std::optional<std::string>& name, std::string_view partClass) {
  LogPanel::Spell(into, said, name, partClass);
}

void DuelScreen::Stickered(ui::Element& row, const wire::List<wire::StatusInstance>& statuses,
                           bool held) {
  BoardOverlays::Stickered(row, statuses, held);
}

bool DuelScreen::AimedAtSeat(wire::PlayerId seat) const {
  // `AimedAt` fills both collections; the cards are gathered only to satisfy the call.
  std::vector<CardEntity*> cards;
  std::set<wire::PlayerId> seats;
  overlays_.AimedAt(cards, seats);
  return seats.contains(seat);
}

std::optional<double> DuelScreen::AwaySince(wire::PlayerId seat) const {
  // Like the other null checks in these getters, this covers construction: `decisions_`, `heads_`
  // and `overlays_` exist before the panels do, and a question asked that early gets an empty
  // answer.
  return link_ ? link_->AwaySince(seat) : std::nullopt;
}

ui::Element* DuelScreen::DeclarationLayer() const {
  return declarations_ ? &declarations_->Layer() : nullptr;
}

bool DuelScreen::InspectOpen() const { return inspect_ && inspect_->Open(); }

bool DuelScreen::Touch() const { return TouchLayout::On(*root_); }

void DuelScreen::PlaceQuests(bool nearPressable, bool farPressable,
                             std::function<std::optional<Rect>(wire::PlayerId)> bands) {
  quests_->Pressable(nearPressable, farPressable);
  quests_->Place(declarations_->TouchTurnBlock().get(), heads_.FarBlock().get(), Touch(), bands);
}

void DuelScreen::Surfaced() {
  const bool shown = board_ && board_->HasView();
  if (shown) surface_->Proposal();
  // An open pile steps aside while a card is inspected or held on the board, and comes back
  // afterwards because `Open()` itself is unaffected.
  const bool pileComesIn = piles_->Open() && !InspectOpen() && !(board_ && board_->Held());
  if (pileEntrance_) pileEntrance_->Set(pileComesIn);
  if (InspectOpen() || demo_ || !shown)
    chronicleRoot_->SetShown(false);
  else
    chronicleRoot_->Style().Clear(ui::style::Display);
  Cogged();
}

void DuelScreen::Declare(const std::shared_ptr<const PlayAffordance>& play) {
  declarations_->Declare(play);
}

std::unique_ptr<KeywordGlossing> DuelScreen::GlossingFor(const wire::List<std::string>& keywords,
                                                         words::GameLanguage language) {
  const std::vector<std::string> listed(keywords.begin(), keywords.end());
  return std::make_unique<GlossingOf>(listed, language);
}

std::optional<std::pair<float, float>> DuelScreen::StagedExtent(bool asking) const {
  // Without a camera there is nothing to measure the stage against.
  if (!Eye()) return std::nullopt;
  return InspectStage::TouchExtent(Eye(), asking);
}

void DuelScreen::EndThePhase(const ui::Element& button) { surface_->EndThePhase(button); }

bool DuelScreen::TossUp() const { return toss_ && toss_->Up(); }

ui::Button* DuelScreen::TouchEndPhase() const {
  return declarations_ ? declarations_->TouchEndPhase().get() : nullptr;
}

ui::Element* DuelScreen::TurnBlock() const {
  return declarations_ ? declarations_->TouchTurnBlock().get() : nullptr;
}

void DuelScreen::Face(ui::Element& mark, const CardEntity* card) {
  PromptSurface::Face(mark, card);
}

std::string DuelScreen::Account(wire::PlayerId seat) const {
  // Prefers the name known for the chair, and falls back to the seat's own wording when there are
  // no chair names or none for this seat.
  if (chairs_)
    if (std::optional<std::string> name = chairs_->Name(seat)) return *name;
  return HeadsUp::Seat(seat);
}

std::vector<CardEntity*> DuelScreen::ReserveCards(wire::PlayerId seat) const {
  return reserves_ ? reserves_->ReserveCards(seat) : std::vector<CardEntity*>{};
}

std::optional<wire::PlayerId> DuelScreen::ViewingReserve() const {
  return piles_ ? piles_->ViewingReserve() : std::nullopt;
}

std::vector<Rect> DuelScreen::MoreObstacles() const {
  std::vector<Rect> taken;
  // Quest plates count only while showing, so a hidden one reserves no space. With both plates
  // showing and the transport reporting a rectangle, three are returned: far, near, then
  // transport.
  if (quests_)
    for (QuestSide* side : {&quests_->Far(), &quests_->Near()})
      if (const ui::Ref<>& plate = side->Plate())
        if (const auto shown = ScreenElements::Showing(*plate)) taken.push_back(*shown);
  if (transport_)
    if (const std::optional<Rect> rest = transport_->TransportRest()) taken.push_back(*rest);
  return taken;
}

bool DuelScreen::OfTheTransport(const ui::Element& element) const {
  return transport_ && transport_->OfTheTransport(&element);
}

}  // namespace quennath::presentation
