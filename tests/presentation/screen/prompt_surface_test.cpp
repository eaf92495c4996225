// The prompt surface over a hand-built overlay tree, fed by a drawn board that is handed offers and
// questions, with the decision model behind it and every notification written down.

#include "presentation/screen/prompt_surface.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board_views.h"
#include "core/errors.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "platform/ui/events.h"
#include "platform/ui/style_values.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/board/play_verdict.h"
#include "presentation/cards/live/live_card_element.h"
#include "presentation/motion/chair_names.h"
#include "presentation/screen/decision_screen.h"
#include "presentation/screen/duel_decisions.h"
#include "presentation/screen/duel_notifications.h"
#include "presentation/services/duel_preferences.h"
#include "presentation/services/sounds.h"
#include "session/duel_session.h"

namespace quennath::presentation {
namespace {

using session::OfferedAction;
using session::OfferedAnswer;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using wire::Asking;
using wire::DuelAction;
using wire::OfferedOption;
using wire::PlayerId;
using wire::Trigger;

// Holds the names the surface looks up, in the nesting the tests rely on. The turn strip with the
// end phase button is a sibling of "surface", so that button can be on show while the dock is not.
// The concede and leave buttons and the pace switch sit in "surface" but outside the dock, and can
// therefore stand without the panel.
constexpr std::string_view kTree = R"(<Layout name="duel">
  <Element name="surface">
    <Element name="surface-dock">
      <Element name="surface-panel">
        <Label name="surface-line"/>
        <Label name="surface-verdict"/>
        <ScrollView name="surface-scroll"><Element name="surface-items"/></ScrollView>
        <Button name="surface-chevron"/>
        <Element name="surface-actions">
          <Button name="surface-ok"><Label class="btn__label"/></Button>
          <Button name="surface-pass"><Label class="btn__label"/></Button>
          <Button name="surface-cancel"><Label class="btn__label"/></Button>
        </Element>
      </Element>
    </Element>
    <Button name="surface-concede"><Element name="mark"/></Button>
    <Button name="surface-leave"><Element name="mark"/></Button>
    <Element name="surface-pace"/>
  </Element>
  <Element name="turn-strip">
    <Button name="end-phase"><Label name="end-phase-label"/></Button>
  </Element>
</Layout>)";

// The worth label lies inside the badge, so hiding the badge takes the number away with it.
constexpr std::string_view kMenuItem = R"(<Layout>
  <Button name="duel-menu-item" class="duel-tile">
    <Element name="trigger"/>
    <Element name="face"/>
    <Element name="place"/>
    <Element name="badge"><Label name="worth"/></Element>
  </Button>
</Layout>)";

// The template for choices put in words, such as ending the phase without a turn strip or
// declining a trigger. The tests read its "label".
constexpr std::string_view kTrayEntry = R"(<Layout>
  <Button name="duel-tray-entry"><Label name="label"/><Label name="detail"/></Button>
</Layout>)";

std::shared_ptr<const ui::LayoutDocument> Parsed(std::string_view xml, std::string path) {
  return ui::LayoutDocument::Parse(xml, std::move(path));
}

// Writes down each cue played and drops the two numbers that come with it, so a test can check
// that a sound came once and not again on a rebuild.
class Heard final : public ISoundOutput {
 public:
  void Play(SoundCue cue, float, float) override { cues.push_back(cue); }
  int Count(SoundCue cue) const {
    return static_cast<int>(std::count(cues.begin(), cues.end(), cue));
  }
  std::vector<SoundCue> cues;
};

/// The rest of the overlay, as the decisions and the surface see it, with every answer set by the
/// test.
class Overlay final : public DecisionScreen, public SurfaceNeeds {
 public:
  bool Driven() const override { return true; }
  bool ShowingOptions() const override { return showing; }
  bool AutoChoosing() const override { return autoChoosing; }
  bool Looking() const override { return false; }
  bool Shows(const CardEntity&) const override { return false; }
  void Inspect(CardEntity&, bool) override {}
  // The decisions announce changed marks to the screen, and this hands the news on to the surface.
  // Nothing happens while no surface is set, which is the state until a test has built one.
  void Marks() override {
    if (surface) surface->Marks();
  }
  void Reworded() override {
    if (surface) surface->Reworded();
  }
  void Renumbered() override {}

  std::optional<std::string> Halting() const override { return halting; }
  DuelLink Link() const override { return link; }
  bool TossUp() const override { return toss; }
  bool InspectOpen() const override { return inspecting; }
  bool Tutorial() const override { return tutorial; }
  void StayWatching() override { ++stays; }
  void AskToLeave() override { ++asked; }
  void Transporting(bool shown) override { transporting = shown; }
  ui::Button* TouchEndPhase() const override { return touchEnd.get(); }

  // Set after the surface is built, since the surface takes this object in its constructor. Build
  // does it; a test that makes its own surface has to do it by hand.
  PromptSurface* surface = nullptr;
  bool showing = false;
  // On by default, so an offer of a bare pass is taken for the player and brings in no panel.
  // Tests that need the panel for such an offer switch this off.
  bool autoChoosing = true;
  std::optional<std::string> halting;
  DuelLink link = DuelLink::Healthy;
  bool toss = false;
  bool inspecting = false;
  bool tutorial = false;
  int stays = 0;
  int asked = 0;
  bool transporting = false;
  ui::Ref<ui::Button> touchEnd;
};

// The boar costs 2 and the imp 3. The 5 in the imp's text is the budget that the test of hand sets
// expects on the line.
wire::CardCatalogue Priced() {
  wire::CatalogueEntry boar{
      .Id = {"boar"}, .Name = "Wild Boar", .Kind = wire::CardKind::Creature, .ResourceValue = 2};
  wire::CatalogueEntry imp{.Id = {"imp"},
                           .Name = "Tithe Imp",
                           .Kind = wire::CardKind::Creature,
                           .ResourceValue = 3,
                           .RulesText = "Entrance: play cards whose total cost is 5 or less."};
  return {.Printings = {boar, imp}};
}

// The controller is seat One and the name "Wild Boar" whatever card is given, even for the
// opponent's #4 or for #9, which is not drawn. Texts expected in the tests follow from this name.
wire::PendingTrigger TriggerOf(int card, Trigger trigger) {
  return {.Controller = PlayerId::One, .Card = {card}, .CardName = "Wild Boar", .Trigger = trigger};
}

/// A duel that turns down every submission as against a rule of the game, and offers the same
/// actions again.
class Refusing final : public session::IDuelSession {
 public:
  explicit Refusing(wire::PlayerView shown) : view(std::move(shown)) {}
  // Names revision 4, as do the offers, the recount and the refusal below. The duel thus stands
  // still however often something is submitted.
  session::Acting ToAct() override {
    return {.Revision = 4, .ToAct = PlayerId::One, .Result = wire::GameResult::Ongoing{}};
  }
  wire::DuelClock Clock() override { return {}; }
  wire::PlayerView View(PlayerId) override { return view; }
  std::optional<wire::ControllerReveal> Revealed(PlayerId) override { return std::nullopt; }
  wire::SpectatorView Spectate(PlayerId) override { return {}; }
  std::shared_ptr<const session::ActionOffer> Actions(PlayerId player) override {
    // A new offer object with the same actions at each call. The play is at index 0, which is the
    // one the refusal test submits.
    return session::ActionOffer::Make(4, player,
                                      {DuelAction::PlayCard{.Card = {1}}, DuelAction::Concede{}});
  }
  session::Recount EventsSince(int, PlayerId) override {
    return session::Recount::Since{.Revision = 4};
  }
  session::Recount SpectatorEventsSince(int) override { return {}; }
  session::Submitted Submit(const session::Submission&) override {
    return session::Submitted::Illegal{4, "NothingWaiting", "not now"};
  }
  void Dispose() override {}

  wire::PlayerView view;
};

/// One seat to act on turn 1: #1 and #5 in hand, #2 in army slot 0, the opponent's #4 in its
/// slot 1, #6 (priced "imp") in the reserve.
class Surface : public testing::Test {
 protected:
  // Prepares the view without drawing it, so a test can still change it before Build. What the
  // decisions publish is written to one list as short words, in the order it comes: an action by
  // its kind, one answer as "answer 1", a set of answers as "all 0 1", and a cancelled question as
  // "cancel".
  Surface() {
    // The output is shared by the whole process, so the destructor has to take it back.
    Sounds::SetOutput(sounds);
    view.ToAct = PlayerId::One;
    view.Own.Hand = {Card(1), Card(5)};
    view.Own.Board.Army = {Card(2)};
    view.Opponent.Board.Army = {std::nullopt, Card(4, PlayerId::Two)};
    view.Own.Reserve = {wire::ReserveCardView{.Card = Card(6, PlayerId::One, "imp")}};
    notifications.Chosen.connect([this](const OfferedAction& chosen) {
      heard.push_back(std::string(chosen.Action().KindName()));
    });
    notifications.Answered.connect([this](const OfferedAnswer& answer) {
      heard.push_back("answer " + std::to_string(answer.Ordinal()));
    });
    notifications.AnsweredAll.connect([this](const std::vector<OfferedAnswer>& answers) {
      std::string all = "all";
      for (const auto& answer : answers) all += " " + std::to_string(answer.Ordinal());
      heard.push_back(all);
    });
    notifications.Cancelled.connect([this] { heard.push_back("cancel"); });
  }

  ~Surface() override {
    // The handler connected in Build uses the surface through this fixture, while the board is
    // held by reference alone. Clearing it first keeps a later change of the board from calling
    // into a fixture that is being torn down.
    board.Changed.clear();
    Sounds::SetOutput(nullptr);
    // A preference outlives the test that sets it. Putting it back to off lets the next test start
    // from the state that the payment test expects.
    DuelPreferences::SetConfirmMultipleChoice(false);
  }

  /// Draws the view and builds the surface over the tree, with the turn strip's button or without.
  void Build(bool turnStrip = true) {
    // A test that needs another view, such as a spectator's or a replay's, draws it before calling
    // Build, and this check keeps it from being replaced by the seat's view.
    if (!board.HasView()) board.Show(view, std::nullopt, Priced(), {});
    // Both stay null when the turn strip is left out, even though the tree still has the button.
    // The surface then has to offer the end of the phase as an entry of its own.
    ui::Ref<ui::Button> endPhase;
    ui::Ref<ui::TextElement> endPhaseLabel;
    if (turnStrip) {
      endPhase = root->Find<ui::Button>("end-phase");
      endPhaseLabel = root->Find<ui::Label>("end-phase-label");
    }
    surface = std::make_unique<PromptSurface>(
        *root, &board, &chairs, decisions, overlay, Parsed(kMenuItem, "menu.xml"),
        Parsed(kTrayEntry, "tray.xml"), endPhase, endPhaseLabel);
    surface->HookButtons();
    // Comes after the construction, which needs the overlay, and before the board is watched, so
    // the first rebuild already finds marks being passed on.
    overlay.surface = surface.get();
    // As the duel screen refreshes on every change of the board.
    board.Changed.connect([this] { surface->Proposal(); });
  }

  // Once Build has run, putting the offer on the board also rebuilds the surface, so tests can
  // check the result straight away. The offer is returned for tests that compare offers by
  // identity.
  std::shared_ptr<const session::ActionOffer> Offer(wire::List<DuelAction> actions) {
    auto made = session::ActionOffer::Make(2, PlayerId::One, std::move(actions));
    board.Offered(made);
    return made;
  }

  // The question follows the first action of the open offer. Call Offer before this, with the
  // action that raises the question at index 0.
  std::shared_ptr<const session::QuestionOffer> Ask(Asking asks,
                                                    wire::List<OfferedOption> options) {
    auto made = session::QuestionOffer::Make(
        2, {.Asks = std::move(asks), .Options = std::move(options)}, board.Offer()->At(0).Choose());
    board.Questioned(made);
    return made;
  }

  ui::Element& Named(std::string_view name) { return *root->Require(name, "duel.xml"); }
  bool Shown(std::string_view name) { return Named(name).IsShown(); }
  std::string Line() { return surface->SurfaceLine()->Text(); }

  // Sends the click by itself, without a press or a release before it. A test that depends on the
  // press has to send that event too.
  static void Click(ui::Element& element) {
    ui::Send(element, ui::ClickEvent{{.Button = host::PointerButton::Primary, .ClickCount = 1}});
  }

  /// The tile that stands for the card: its hand card, its answer or its play.
  ui::Button& TileOf(int id) {
    // A tile matches either by the card it carries or by the card its answer names, since the tile
    // of an answer need not carry the card itself. Matching goes by board entity, so the id must
    // be of a drawn card. A drawn card without a tile throws, with its number in the message.
    for (const auto& tile : surface->CardItems()) {
      const SurfaceCarries* carried = PromptSurface::Carried(*tile);
      if (carried->Card.Get() == board.EntityFor({id})) return *tile;
      if (const auto* answer = dynamic_cast<const AnswerAffordance*>(carried->Affordance.get()))
        if (board.CardNamedBy(answer->Option()) == board.EntityFor({id})) return *tile;
    }
    throw InvalidOperationError("no tile for " + std::to_string(id));
  }

  // Card tiles come first and worded entries after them, each group in its own order. The numbers
  // in the names start at 0 in both groups.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& tile : surface->CardItems()) names.push_back(tile->Name());
    for (const auto& entry : surface->WordItems()) names.push_back(entry->Name());
    return names;
  }

  std::shared_ptr<Heard> sounds = std::make_shared<Heard>();
  wire::PlayerView view = SeatView(PlayerId::One);
  ui::Ref<> root = Parsed(kTree, "duel.xml")->Instantiate();
  scene::Object& scene = scene::Scenes::Add("board");
  DuelPresenter& board = scene.Add<DuelPresenter>();
  ChairNames& chairs = scene.Add<ChairNames>();
  Overlay overlay;
  DuelNotifications notifications;
  // Declared after the board, the overlay and the notifications it is given, and before the
  // surface, which refers to it and so has to be destroyed first.
  DuelDecisions decisions{&board, overlay, notifications};
  // Null until Build is called. Tests that make a surface of their own leave it so.
  std::unique_ptr<PromptSurface> surface;
  std::vector<std::string> heard;
};

// Both choices have fixed buttons, the pass in the panel and the end of the phase in the turn
// strip. That is why no tile or entry appears, while the dock still comes in.
TEST_F(Surface, PassAndEndPhaseComeInWithPassAndTheTurnStripsButton) {
  Build();
  Offer({DuelAction::Pass{}, DuelAction::EndPhase{}, DuelAction::Concede{}});

  EXPECT_THAT(Names(), IsEmpty());
  EXPECT_TRUE(Shown("surface-dock"));
  EXPECT_TRUE(Shown("surface-pass"));
  EXPECT_FALSE(Shown("surface-cancel"));
  EXPECT_FALSE(Shown("surface-ok"));
  EXPECT_TRUE(Shown("surface-concede"));
  // A seated player leaves by conceding: no leave button, and no leave question stays up.
  EXPECT_FALSE(Shown("surface-leave"));
  EXPECT_GT(overlay.stays, 0);
  EXPECT_TRUE(Shown("end-phase"));
  EXPECT_EQ(Line(), "End the phase or pass");
  // Neither play belongs to a card, so both hang on the board in the order offered: the pass at 0
  // and the end of the phase at 1. The button has to carry the words of that play.
  EXPECT_EQ(Named("end-phase").Find<ui::Label>("end-phase-label")->Text(),
            board.Plays()[1]->Label());

  // One click is enough here. The same choice as a worded entry takes a click and then OK.
  Click(Named("end-phase"));
  EXPECT_THAT(heard, ElementsAre("EndPhase"));
  EXPECT_EQ(sounds->Count(SoundCue::ConfirmOk), 1);
}

TEST_F(Surface, WithoutATurnStripEndingThePhaseIsAWordedEntry) {
  Build(/*turnStrip=*/false);
  Offer({DuelAction::Pass{}, DuelAction::EndPhase{}, DuelAction::Concede{}});

  EXPECT_THAT(Names(), ElementsAre("duel-tray-entry-0"));
  ASSERT_EQ(surface->WordItems().size(), 1u);
  auto& entry = *surface->WordItems()[0];
  // The entry sits two levels below the items element, because a container for entries lies
  // between them.
  EXPECT_EQ(entry.Parent()->Parent(), surface->SurfaceItems().get());
  EXPECT_FALSE(entry.Find<ui::Label>("label")->Text().empty());
  // Picked, then confirmed with OK.
  Click(entry);
  EXPECT_TRUE(entry.HasClass(PromptSurface::PickedClass));
  EXPECT_TRUE(surface->SurfaceOk()->IsEnabled());
  Click(*surface->SurfaceOk());
  EXPECT_THAT(heard, ElementsAre("EndPhase"));
}

// Automatic choosing is on, so the pass is about to be made and a panel would come in for nothing.
// Holding the options key asks to see the choice, and the same offer then brings the panel in.
TEST_F(Surface, ABarePassTakenForThePlayerBuildsNoPanelUnlessTheOptionsKeyIsHeld) {
  Build();
  Offer({DuelAction::Pass{}, DuelAction::Concede{}});
  // The decisions are about to choose the Pass: only the concede flag stands, the panel out.
  EXPECT_TRUE(decisions.Taking());
  EXPECT_TRUE(Shown("surface"));
  EXPECT_FALSE(Shown("surface-dock"));
  EXPECT_TRUE(Shown("surface-concede"));

  overlay.showing = true;
  surface->Proposal();
  EXPECT_TRUE(Shown("surface-dock"));
  EXPECT_TRUE(Shown("surface-pass"));
  EXPECT_THAT(Names(), IsEmpty());
}

// The same four actions are offered twice. Without a window only the entrance trigger gets a tile;
// with a response window open the quick effect gets one as well.
TEST_F(Surface, TriggersAreTilesOnTheirCardsAndQuickEffectsOfOwnMovesOnlyInAWindow) {
  Build();
  const wire::List<DuelAction> actions = {
      DuelAction::FireTrigger{.Trigger = TriggerOf(2, Trigger::Entrance)},
      DuelAction::UseQuickEffect{.Effect = TriggerOf(4, Trigger::Active)}, DuelAction::Pass{},
      DuelAction::Concede{}};
  Offer(actions);
  ASSERT_THAT(Names(), ElementsAre("duel-menu-item-0"));
  ui::Button& tile = *surface->CardItems()[0];
  // The tile holds the very play object that the card has, not an equal one, so the tile and the
  // card on the board stand for the same choice.
  EXPECT_EQ(PromptSurface::Carried(tile)->Affordance, board.EntityFor({2})->Plays()[0]);
  const ui::Ref<LiveCardElement> face = tile.Find("face")->Find<LiveCardElement>();
  ASSERT_TRUE(face);
  EXPECT_TRUE(face->Whole());
  EXPECT_EQ(face->Printing()->Name, "Wild Boar");
  // No zone picture ships here, so the place is hidden.
  EXPECT_FALSE(tile.Find("place")->IsShown());

  // Draws the view again with the window open and then repeats the offer, so the window is the one
  // thing that differs from the first half.
  view.Window = wire::ResponseWindowView{.Step = wire::WindowStep::TurnPlayerTriggers,
                                         .Priority = PlayerId::One};
  board.Show(view, std::nullopt, Priced(), {});
  Offer(actions);
  EXPECT_THAT(Names(), ElementsAre("duel-menu-item-0", "duel-menu-item-1"));
  // The count takes in the quick effect along with the trigger, which makes two.
  EXPECT_EQ(Line(), "2 TRIGGERS ARE WAITING");
}

// Firing and declining are two plays on the same card, in the order offered. Index 0 becomes the
// tile and index 1 the worded entry; declining is picked first and then confirmed with OK.
TEST_F(Surface, AnOptionalTriggerIsFiredByItsTileOrDeclinedByAWordedEntry) {
  Build();
  Offer({DuelAction::FireTrigger{.Trigger = TriggerOf(2, Trigger::Entrance)},
         DuelAction::DeclineTrigger{.Trigger = TriggerOf(2, Trigger::Entrance)},
         DuelAction::Concede{}});
  ASSERT_THAT(Names(), ElementsAre("duel-menu-item-0", "duel-tray-entry-0"));
  ui::Button& entry = *surface->WordItems()[0];
  EXPECT_EQ(PromptSurface::Carried(entry)->Affordance, board.EntityFor({2})->Plays()[1]);
  Click(entry);
  Click(*surface->SurfaceOk());
  EXPECT_THAT(heard, ElementsAre("DeclineTrigger"));
}

TEST_F(Surface, ATriggerOfACardNotDrawnCanBeDeclinedAsWellAsFired) {
  // #9 is on no zone of the board, so both plays hang on the presenter itself.
  Build();
  Offer({DuelAction::FireTrigger{.Trigger = TriggerOf(9, Trigger::Entrance)},
         DuelAction::DeclineTrigger{.Trigger = TriggerOf(9, Trigger::Entrance)},
         DuelAction::Concede{}});
  ASSERT_EQ(board.EntityFor({9}), nullptr);
  ASSERT_THAT(Names(), ElementsAre("duel-menu-item-0", "duel-tray-entry-0"));
  EXPECT_TRUE(Shown("surface-dock"));
  ui::Button& entry = *surface->WordItems()[0];
  // There is no entity to ask for a name, so the words have to come from the name inside the
  // pending trigger.
  EXPECT_EQ(entry.Find<ui::Label>("label")->Text(), "DECLINE WILD BOAR'S ENTRANCE EFFECT");
  EXPECT_EQ(PromptSurface::Carried(entry)->Affordance, board.Plays()[1]);

  Click(entry);
  Click(*surface->SurfaceOk());
  EXPECT_THAT(heard, ElementsAre("DeclineTrigger"));
}

// One waiting trigger is named by its card and its kind, where two or more would be counted. With
// the step changed to quick effects, the window itself is named.
TEST_F(Surface, TheLineNamesTheOneWaitingTriggerOrTheFastEffectWindow) {
  view.Window = wire::ResponseWindowView{.Step = wire::WindowStep::TurnPlayerTriggers,
                                         .Priority = PlayerId::One};
  Build();
  Offer({DuelAction::FireTrigger{.Trigger = TriggerOf(2, Trigger::Battle)}, DuelAction::Pass{},
         DuelAction::Concede{}});
  EXPECT_EQ(Line(), "WILD BOAR'S BATTLE IS WAITING");

  view.Window->Step = wire::WindowStep::QuickEffects;
  board.Show(view, std::nullopt, Priced(), {});
  Offer({DuelAction::Pass{}, DuelAction::Concede{}});
  // The offer is a bare pass that would be taken for the player. Asking for the options brings the
  // panel in, and with it the line.
  overlay.showing = true;
  surface->Proposal();
  EXPECT_EQ(Line(), "FAST EFFECT WINDOW");
}

// The name holds tags, and the line has to show it unchanged. It is also left in its own case
// while the words around it are in capitals.
TEST_F(Surface, TheLineWaitsForTheOtherSeatByItsNameAsItStands) {
  view.ToAct = PlayerId::Two;
  Build();
  chairs.Write(PlayerId::Two, "<b>Mirelle</b>");
  Offer({DuelAction::Concede{}, DuelAction::Pass{}});
  // Otherwise the pass would be taken for the player and there would be no panel to read the line
  // from.
  overlay.autoChoosing = false;
  surface->Proposal();
  EXPECT_EQ(Line(), "WAITING FOR <b>Mirelle</b>");
  // Writing no name does not wipe the one already known, so the account still reads as before.
  // Seat One was never given a name and falls back to the word for its number.
  chairs.Write(PlayerId::Two, std::nullopt);
  EXPECT_EQ(surface->Account(PlayerId::Two), "<b>Mirelle</b>");
  EXPECT_EQ(surface->Account(PlayerId::One), "One");
}

TEST_F(Surface, AHandSetTilesEachCardOnceAndCountsItsCostAgainstTheBudget) {
  // The effect waiting on the stack is that of #6, priced as the imp. Its text, "total cost is 5
  // or less", is where the 5 on the line comes from.
  view.Stack = {wire::Resolvable::PendingEffect{.Card = {6}}};
  Build();
  // Card #5 is in both sets but gets one tile. The sets on offer are #1 with #5, and #5 alone.
  Offer({DuelAction::ChooseHandPlays{.Cards = {wire::CardInstanceId{1}, wire::CardInstanceId{5}}},
         DuelAction::ChooseHandPlays{.Cards = {wire::CardInstanceId{5}}}, DuelAction::Concede{}});
  ASSERT_THAT(Names(), ElementsAre("duel-menu-item-0", "duel-menu-item-1"));
  ui::Button& first = *surface->CardItems()[0];
  ui::Button& second = *surface->CardItems()[1];
  EXPECT_EQ(&TileOf(1), &first);
  EXPECT_EQ(&TileOf(5), &second);
  EXPECT_EQ(first.Find<ui::Label>("worth")->Text(), "2");
  EXPECT_FALSE(first.Find("trigger")->IsShown());
  EXPECT_THAT(Line(), testing::EndsWith("  \u00b7  total cost 0 of 5"));

  // Picks #5 first because it is a set by itself, which makes OK available at once. #1 alone is
  // not on offer.
  Click(second);
  EXPECT_TRUE(second.HasClass(PromptSurface::PickedClass));
  EXPECT_TRUE(surface->SurfaceOk()->IsEnabled());
  Click(first);
  // Two cards at 2 each come to 4 of the 5 allowed.
  EXPECT_THAT(Line(), testing::EndsWith("total cost 4 of 5"));
  Click(*surface->SurfaceOk());
  EXPECT_THAT(heard, ElementsAre("ChooseHandPlays"));
}

// What counts is worth and not the number of cards. Picking #2 gives 2 of the 3 owed; #6 adds 1,
// which settles the debt, and both answers are published together without an OK.
TEST_F(Surface, FlipTilesShowTheirWorthAndPublishOnceWhatIsOwedIsPicked) {
  Build();
  Offer({DuelAction::PlayCard{.Card = {1}}, DuelAction::Concede{}});
  Ask(Asking::ResourcePayment{.Owed = 3},
      {OfferedOption::Flip{{.Card = {2}}, 2}, OfferedOption::Flip{{.Card = {6}}, 1}});
  ASSERT_THAT(Names(), ElementsAre("duel-menu-item-0", "duel-menu-item-1"));
  EXPECT_TRUE(Shown("surface-cancel"));
  // Without confirmation the OK button is not offered for a set to pay.
  EXPECT_FALSE(Shown("surface-ok"));
  ui::Button& army = TileOf(2);
  EXPECT_EQ(army.Find<ui::Label>("worth")->Text(), "2");
  EXPECT_EQ(TileOf(6).Find<ui::Label>("worth")->Text(), "1");
  EXPECT_THAT(Line(), testing::EndsWith("  \u00b7  0 of 3 chosen"));

  Click(army);
  EXPECT_TRUE(army.HasClass(PromptSurface::PickedClass));
  EXPECT_THAT(Line(), testing::EndsWith("2 of 3 chosen"));
  Click(TileOf(6));
  EXPECT_THAT(heard, ElementsAre("all 0 1"));
}

// Here the cards themselves are counted, so a worth would mean nothing and the badge is hidden.
// With confirmation switched on, picking one card only enables OK, and OK then publishes it as a
// single answer: #4 is the second option, hence ordinal 1.
TEST_F(Surface, ARefundCountsCardsAndHidesTheBadge) {
  DuelPreferences::SetConfirmMultipleChoice(true);
  Build();
  Offer({DuelAction::PlayCard{.Card = {1}}, DuelAction::Concede{}});
  Ask(Asking::RefundedCard{.Count = 1},
      {OfferedOption::NamedCard{.Card = {2}}, OfferedOption::NamedCard{.Card = {4}}});
  ASSERT_EQ(surface->CardItems().size(), 2u);
  EXPECT_FALSE(surface->CardItems()[0]->Find("badge")->IsShown());
  EXPECT_TRUE(Shown("surface-ok"));
  EXPECT_FALSE(surface->SurfaceOk()->IsEnabled());
  Click(TileOf(4));
  EXPECT_TRUE(surface->SurfaceOk()->IsEnabled());
  Click(*surface->SurfaceOk());
  EXPECT_THAT(heard, ElementsAre("answer 1"));
}

// Goes through the reasons for taking the dock away one at a time. Each is undone before the next
// is tried, so a failure points to a single cause.
TEST_F(Surface, ACoveredOrUnlinkedSurfaceIsTakenAway) {
  Build();
  Offer({DuelAction::PlayCard{.Card = {1}}, DuelAction::Pass{}, DuelAction::Concede{}});
  Ask(Asking::ArmySlot{}, {OfferedOption::Counted{.Value = 1}, OfferedOption::Counted{.Value = 2}});
  ASSERT_TRUE(Shown("surface-dock"));

  overlay.inspecting = true;
  surface->Proposal();
  EXPECT_FALSE(Shown("surface-dock"));
  // A touch layout keeps a question's surface beside the inspect panel.
  root->AddClass("touch--density");
  surface->Proposal();
  EXPECT_TRUE(Shown("surface-dock"));
  root->RemoveClass("touch--density");
  overlay.inspecting = false;

  overlay.toss = true;
  surface->Proposal();
  EXPECT_FALSE(Shown("surface-dock"));
  overlay.toss = false;
  overlay.link = DuelLink::Reconnecting;
  surface->Proposal();
  EXPECT_FALSE(Shown("surface-dock"));
  // Nor is there a flag to concede with while the link is down.
  EXPECT_FALSE(Shown("surface"));
}

TEST_F(Surface, ASpectatorGetsTheLeaveButtonButNeverTheFlag) {
  // Drawn before Build, which then leaves this view in place.
  board.Show(SpectatorOf(), SmallCatalogue());
  Build();
  surface->Proposal();
  EXPECT_TRUE(Shown("surface"));
  EXPECT_TRUE(Shown("surface-leave"));
  EXPECT_FALSE(Shown("surface-concede"));
  EXPECT_FALSE(Shown("surface-pace"));
  // The overlay is told whether the pace switch is on show, and for a spectator it is not.
  EXPECT_FALSE(overlay.transporting);
  Click(Named("surface-leave"));
  // The button asks the overlay to leave and decides nothing itself; the overlay puts the
  // question.
  EXPECT_EQ(overlay.asked, 1);
}

// A replay differs from watching a live duel by its pace switch. The switch and the word sent to
// the overlay have to change together, both when they come in and when the inspect panel covers
// them.
TEST_F(Surface, AReplayAddsThePaceSwitchWhileTheInspectPanelIsShut) {
  board.Show(ReplayOf(), SmallCatalogue(), {});
  Build();
  surface->Proposal();
  EXPECT_TRUE(Shown("surface-leave"));
  EXPECT_TRUE(Shown("surface-pace"));
  EXPECT_TRUE(overlay.transporting);
  EXPECT_FALSE(Shown("surface-concede"));
  // The inspect panel covers both.
  overlay.inspecting = true;
  surface->Proposal();
  EXPECT_FALSE(Shown("surface-leave"));
  EXPECT_FALSE(Shown("surface-pace"));
  EXPECT_FALSE(overlay.transporting);
}

TEST_F(Surface, FoldingHidesTheItemsAndTheActionsButKeepsTheChevron) {
  // Without the turn strip the end of the phase is a worded entry, so there is an item for the
  // fold to hide.
  Build(false);
  Offer({DuelAction::Pass{}, DuelAction::EndPhase{}, DuelAction::Concede{}});
  ASSERT_EQ(surface->WordItems().size(), 1u);

  Click(Named("surface-chevron"));
  EXPECT_TRUE(surface->Collapsed());
  EXPECT_TRUE(Named("surface-panel").HasClass(PromptSurface::CollapsedClass));
  EXPECT_FALSE(Shown("surface-items"));
  EXPECT_FALSE(Shown("surface-actions"));
  EXPECT_TRUE(Shown("surface-chevron"));
  // A folded panel is passed over by the pointer, so what lies behind it can be reached; unfolding
  // makes it pickable again.
  EXPECT_EQ(Named("surface-panel").Picking(), ui::Picking::Ignore);
  // The fold outlives a rebuild.
  Offer({DuelAction::Pass{}, DuelAction::EndPhase{}, DuelAction::Concede{}});
  EXPECT_FALSE(Shown("surface-items"));

  Click(Named("surface-chevron"));
  EXPECT_TRUE(Shown("surface-items"));
  EXPECT_TRUE(Shown("surface-actions"));
  EXPECT_EQ(Named("surface-panel").Picking(), ui::Picking::Position);
  // One sound for each click on the chevron. The rebuild in between keeps the fold and makes no
  // sound.
  EXPECT_EQ(sounds->Count(SoundCue::PanelFold), 2);
}

// The handler puts a new offer on the board from inside the click, so the surface is rebuilt while
// its button is still handling the event. The second click must pass the new offer and not be
// taken for a repeat of the first.
TEST_F(Surface, TwoEqualOffersInARowArePassedEach) {
  // A bare pass must wait for the click here and not be taken for the player.
  overlay.autoChoosing = false;
  Build();
  // The seat hands a new, equal offer as soon as it hears the pass, while the button is pressed.
  std::vector<std::shared_ptr<const session::ActionOffer>> passed;
  notifications.Chosen.connect([this, &passed](const OfferedAction& chosen) {
    passed.push_back(chosen.Offer());
    Offer({DuelAction::Pass{}, DuelAction::Concede{}});
  });
  const auto first = Offer({DuelAction::Pass{}, DuelAction::Concede{}});
  Click(*surface->SurfacePass());
  const auto second = board.Offer();
  Click(*surface->SurfacePass());
  EXPECT_THAT(heard, ElementsAre("Pass", "Pass"));
  // The offers have equal content, so they are compared by pointer. The second is the one that the
  // handler put up during the first click.
  EXPECT_THAT(passed, ElementsAre(first, second));
  EXPECT_TRUE(Shown("surface-pass"));
}

// The OK click publishes the end of the phase, and the handler answers with a new offer before the
// click is over. What remains must be one new entry, attached in its place and not picked, with
// nothing left over from the clicked one.
TEST_F(Surface, AClickedTileThatRebuildsTheSurfaceLeavesTheNewTilesStanding) {
  Build(false);
  notifications.Chosen.connect([this](const OfferedAction&) {
    Offer({DuelAction::Pass{}, DuelAction::EndPhase{}, DuelAction::Concede{}});
  });
  Offer({DuelAction::Pass{}, DuelAction::EndPhase{}, DuelAction::Concede{}});
  Click(*surface->WordItems()[0]);
  Click(*surface->SurfaceOk());
  ASSERT_EQ(surface->WordItems().size(), 1u);
  EXPECT_EQ(surface->WordItems()[0]->Parent()->Parent(), surface->SurfaceItems().get());
  EXPECT_FALSE(surface->WordItems()[0]->HasClass(PromptSurface::PickedClass));
}

TEST_F(Surface, TheOldContentStaysUntilThePanelHasGone) {
  overlay.autoChoosing = false;
  Build(false);
  Entrance& entrance = surface->SurfaceEntrance();
  double now = 0;
  // The test drives the clock itself. It starts the entrance at 0 and then moves it by ten steps
  // of 0.05, half a unit, which is enough for the panel to come in fully and later to go.
  entrance.Tick(now);
  Offer({DuelAction::Pass{}, DuelAction::EndPhase{}, DuelAction::Concede{}});
  for (int step = 0; step < 10; ++step) entrance.Tick(now += 0.05);
  overlay.toss = true;
  surface->Proposal();
  // The coin toss takes the panel away, but its entry and its line must stay while it is moving
  // out, or it would be seen emptying. Both are cleared once the entrance reports that it has
  // finished leaving.
  EXPECT_TRUE(entrance.Leaving());
  EXPECT_EQ(surface->WordItems().size(), 1u);
  EXPECT_FALSE(Line().empty());
  for (int step = 0; step < 10; ++step) entrance.Tick(now += 0.05);
  EXPECT_FALSE(entrance.Leaving());
  EXPECT_THAT(surface->WordItems(), IsEmpty());
  EXPECT_EQ(Line(), "");
}

// The offer has a play and a pass to propose, so it is the halt that removes them. The dock stays
// to carry the words, while the buttons for acting go, the flag and the turn strip's button among
// them.
TEST_F(Surface, HaltWordsStandInPlaceOfAnyProposal) {
  Build();
  Offer({DuelAction::PlayCard{.Card = {1}}, DuelAction::Pass{}, DuelAction::Concede{}});
  overlay.halting = "The duel is paused";
  surface->Proposal();
  EXPECT_EQ(Line(), "The duel is paused");
  EXPECT_TRUE(Shown("surface-dock"));
  EXPECT_FALSE(Shown("surface-pass"));
  EXPECT_FALSE(Shown("surface-verdict"));
  EXPECT_FALSE(Shown("surface-concede"));
  EXPECT_FALSE(Shown("end-phase"));
}

// The question is cancelled before the duel is conceded, since conceding is an action of the offer
// that lies beneath it. No session is attached to take the question off the board afterwards, so
// the Cancel button can still be heard once more.
TEST_F(Surface, ConcedingDropsTheQuestionThenConcedesTheOpenOffer) {
  Build();
  Offer({DuelAction::PlayCard{.Card = {1}}, DuelAction::Concede{}});
  Ask(Asking::ArmySlot{}, {OfferedOption::Counted{.Value = 1}, OfferedOption::Counted{.Value = 2}});
  ASSERT_TRUE(Shown("surface-concede"));
  Click(*surface->SurfaceConcede());
  EXPECT_THAT(heard, ElementsAre("cancel", "Concede"));
  Click(*surface->SurfaceCancel());
  EXPECT_THAT(heard, ElementsAre("cancel", "Concede", "cancel"));
}

// The template has everything but the "worth" label. Making the surface succeeds; the gap shows
// when the first tile is built.
TEST_F(Surface, ATemplateWithoutAnElementFailsTheTileNamingIt) {
  overlay.autoChoosing = false;
  board.Show(view, std::nullopt, Priced(), {});
  // Made without Build, so no handler on the board rebuilds it. The proposal has to be called by
  // hand.
  PromptSurface bare(*root, &board, &chairs, decisions, overlay,
                     Parsed(R"(<Layout><Button name="duel-menu-item"><Element name="trigger"/>)"
                            R"(<Element name="face"/><Element name="place"/></Button></Layout>)",
                            "bare.xml"),
                     nullptr);
  overlay.surface = &bare;
  board.Offered(session::ActionOffer::Make(
      2, PlayerId::One, {DuelAction::ChooseHandPlays{.Cards = {wire::CardInstanceId{1}}}}));
  // Catches the error by hand to read its text. The text names the layout file of the game and not
  // "bare.xml", the path this template was parsed under.
  try {
    bare.Proposal();
    FAIL() << "built a tile without its worth";
  } catch (const InvalidOperationError& error) {
    EXPECT_THAT(error.what(), HasSubstr("an instance of assets/UI/components/DuelMenuItem.xml has "
                                        "no Label named worth"));
  }
}

// The tree's elements are looked up on construction, so a missing one fails there, before any
// offer. The null templates play no part in this.
TEST_F(Surface, ATreeWithoutAnElementFailsNamingItsKindAndTheLayout) {
  root->Find("surface-chevron")->RemoveFromParent();
  try {
    [[maybe_unused]] PromptSurface broken(*root, &board, &chairs, decisions, overlay, nullptr,
                                          nullptr);
    FAIL() << "built over a tree without its chevron";
  } catch (const InvalidOperationError& error) {
    EXPECT_THAT(error.what(), HasSubstr("has no Button named surface-chevron, so "
                                        "assets/UI/screens/Duel.xml"));
  }
}

// Null templates are allowed and mean no tiles and no entries, even though the trigger and the end
// of the phase would each give one. The panel and its fixed buttons do not depend on them.
TEST_F(Surface, WithoutTemplatesTheRestIsStillBuilt) {
  board.Show(view, std::nullopt, Priced(), {});
  PromptSurface bare(*root, &board, &chairs, decisions, overlay, nullptr, nullptr);
  overlay.surface = &bare;
  Offer({DuelAction::FireTrigger{.Trigger = TriggerOf(2, Trigger::Entrance)},
         DuelAction::EndPhase{}, DuelAction::Pass{}, DuelAction::Concede{}});
  bare.Proposal();
  EXPECT_THAT(bare.CardItems(), IsEmpty());
  EXPECT_THAT(bare.WordItems(), IsEmpty());
  EXPECT_TRUE(Shown("surface-dock"));
  EXPECT_TRUE(Shown("surface-pass"));
}

TEST_F(Surface, ARefusalIsSaidAndSoundsOnceForEachSubmission) {
  overlay.autoChoosing = false;
  // Draws the view and the offer from the session, so Build keeps them and each later submission
  // goes to the session that refuses it.
  board.Refresh(std::make_shared<Refusing>(view), PlayerId::One, Priced());
  Build();
  surface->Proposal();
  EXPECT_FALSE(Shown("surface-verdict"));

  board.Take(board.Offer()->At(0));
  // A play dragged from the hand is no tile, yet the panel comes in to say why it failed.
  EXPECT_TRUE(Shown("surface-dock"));
  EXPECT_TRUE(Shown("surface-verdict"));
  // The refusal's code is turned into a sentence for the player; the session's own words, "not
  // now", are not shown.
  EXPECT_EQ(surface->SurfaceVerdict()->Text(), "That cannot be done right now.");
  EXPECT_EQ(sounds->Count(SoundCue::Error), 1);
  // A rebuild with the same verdict is silent; the next refusal is heard again.
  surface->Proposal();
  EXPECT_EQ(sounds->Count(SoundCue::Error), 1);
  // The session offers the same actions again after a refusal, so there is still a play at index 0
  // to submit. The sound goes with the submission and not with the verdict shown, which reads the
  // same both times.
  board.Take(board.Offer()->At(0));
  EXPECT_EQ(sounds->Count(SoundCue::Error), 2);
}

// The press leaves the tile's card with the decisions, where the board pointer would fetch it. The
// test plays that pointer's part by taking the card and inspecting it; the click that ends the
// press is then spent. The next press is not taken, so its click picks as usual.
TEST_F(Surface, ALongPressOnAnAnswerTileInspectsAndTheClickThatEndsItPicksNothing) {
  // With confirmation on, a pick stays on the tile as a class that can be checked and is not
  // published at once.
  DuelPreferences::SetConfirmMultipleChoice(true);
  Build();
  Offer({DuelAction::PlayCard{.Card = {1}}, DuelAction::Concede{}});
  Ask(Asking::RefundedCard{.Count = 1},
      {OfferedOption::NamedCard{.Card = {2}}, OfferedOption::NamedCard{.Card = {4}}});
  ui::Button& tile = TileOf(2);
  ui::Send(tile, ui::PointerDownEvent{
                     {.Type = host::PointerType::Touch, .Button = host::PointerButton::Primary}});
  // The board pointer holds the press half a second, and inspects.
  EXPECT_EQ(decisions.TakePressedChoice(), board.EntityFor({2}));
  decisions.InspectChoice(board.EntityFor({2}));
  Click(tile);
  EXPECT_FALSE(tile.HasClass(PromptSurface::PickedClass));
  // A short tap picks.
  ui::Send(tile, ui::PointerDownEvent{
                     {.Type = host::PointerType::Touch, .Button = host::PointerButton::Primary}});
  Click(tile);
  EXPECT_TRUE(tile.HasClass(PromptSurface::PickedClass));
}

// On a touch layout the overlay's own button takes over from the turn strip's, and carries the
// words of the play while the end of the phase is on offer.
TEST_F(Surface, OnATouchLayoutTheTouchButtonEndsThePhase) {
  overlay.touchEnd = ui::Make<ui::Button>();
  root->AddClass("touch--density");
  Build();
  Offer({DuelAction::Pass{}, DuelAction::EndPhase{}, DuelAction::Concede{}});
  EXPECT_FALSE(Shown("end-phase"));
  EXPECT_TRUE(overlay.touchEnd->IsShown());
  EXPECT_EQ(overlay.touchEnd->Text(), "END THE PHASE");
  // Called directly because the test's button has no click handler.
  surface->EndThePhase(*overlay.touchEnd);
  EXPECT_THAT(heard, ElementsAre("EndPhase"));

  Offer({DuelAction::PlayCard{.Card = {1}}, DuelAction::Pass{}, DuelAction::Concede{}});
  // With no end of the phase on offer the button is hidden and its text emptied too, so no old
  // words remain on it.
  EXPECT_FALSE(overlay.touchEnd->IsShown());
  EXPECT_EQ(overlay.touchEnd->Text(), "");
}

TEST_F(Surface, AnOrderedPickComesInAndCountsThePicksOnTheLine) {
  Build();
  Offer({DuelAction::PickCardsInOrder{
             .Revealed = {wire::CardInstanceId{1}, wire::CardInstanceId{5}}, .Picks = 2},
         DuelAction::Pass{}, DuelAction::Concede{}});
  EXPECT_TRUE(Shown("surface-dock"));
  EXPECT_FALSE(Shown("surface-ok"));
  // The two counts differ on purpose: "card 1 of 2" is the pick to make next, and "0 of 2 chosen"
  // is the number already made.
  EXPECT_EQ(Line(), "Choose card 1 of 2 for the top of your Main Deck  \u00b7  0 of 2 chosen");
}

TEST(SurfaceVerdict, IsSaidAndShownOrEmptiedAndHidden) {
  const auto label = ui::Make<ui::Label>();
  // The verdict is a temporary that is gone after this statement, so the label has to hold the
  // text itself. A code without words of its own falls back to a general sentence.
  PromptSurface::Said(*label, PlayVerdict::OfIllegal("NoSuchRuleAnywhere", "").get());
  EXPECT_EQ(label->Text(), "That action is not allowed right now.");
  EXPECT_TRUE(label->IsShown());
  PromptSurface::Said(*label, nullptr);
  EXPECT_EQ(label->Text(), "");
  EXPECT_FALSE(label->IsShown());
}

// Tries the side without a card. The live face of a printing is checked where the tiles of
// triggers are.
TEST(SurfaceFace, ShowsALiveFaceForAPrintingAndTheBackOtherwise) {
  const auto mark = ui::Make();
  PromptSurface::Face(*mark, nullptr);
  EXPECT_TRUE(mark->Find<CardBackElement>());
  EXPECT_FALSE(mark->Find<LiveCardElement>());
}

// The result says whether there is a picture to show, which lets a caller hide the element
// otherwise. The second call uses the same element, so it has to remove a picture that was really
// set.
TEST(SurfacePicture, IsSetForATextureAndClearedForNone) {
  const auto mark = ui::Make();
  const std::shared_ptr<render::Texture> white = render::Texture::White();
  EXPECT_TRUE(PromptSurface::Pictured(*mark, white));
  EXPECT_EQ(mark->Style().Get(ui::style::BackgroundImage), ui::Picture{white});
  EXPECT_FALSE(PromptSurface::Pictured(*mark, nullptr));
  EXPECT_FALSE(mark->Style().Get(ui::style::BackgroundImage));
}

}  // namespace
}  // namespace quennath::presentation
