// The shipped tutorials, played through the whole program by the pointer alone: from the
// dashboard's TUTORIAL row to the Tutorials screen, each tutorial in turn in the duel scene,
// pressing Next on each callout and making each move on what the callout points at, as a new player
// does; then back in the menus, and on the Tutorials screen again after the program was started
// anew.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/composition.h"
#include "hosting/duel_handoff.h"
#include "hosting/tutorials/tutorial_behaviour.h"
#include "hosting/tutorials/tutorial_check.h"
#include "hosting/tutorials/tutorial_choices.h"
#include "hosting/tutorials/tutorial_wire.h"
#include "menu_journey.h"
#include "menus/shell/menu_shell.h"
#include "platform/host/window.h"
#include "platform/math/geometry.h"
#include "platform/scene/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_input.h"
#include "presentation/board/affordance.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/motion/duel_callout.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/screen/duel_screen.h"
#include "presentation/screen/heads_up.h"
#include "presentation/screen/prompt_surface.h"
#include "presentation/services/scene_crossing.h"
#include "support/driver/driver.h"
#include "support/driver/driver_error.h"

namespace quennath {
namespace {

using hosting::QuennathTutorialBehaviour;
using hosting::TutorialMoment;
using hosting::TutorialWire;
using presentation::CardEntity;
using presentation::CardZone;
using presentation::DuelPresenter;
using presentation::DuelScreen;
using presentation::DuelUi;

constexpr std::string_view kPlayer = "ashwalker";
/// A lesson of one play whose cost of 2 is paid with two Reserve cards in one answer, and then
/// placed: the several-options answer is made by pressing the two named cards.
constexpr std::string_view kTwoFlips = R"({
  "format": 1,
  "title": {"en": "Paying Two"},
  "description": {"en": "Flip two Reserve cards at once."},
  "seed": 1601,
  "person": "One",
  "start": {
    "turn": 1, "phase": "Action", "activePlayer": "One",
    "playerOne": {"life": 20, "hand": ["baseset-golden-idol", "baseset-blacksmith"],
                  "reserve": ["baseset-damaged-sword", "baseset-damaged-sword",
                              "baseset-goldenclad-knight"],
                  "mainDeck": ["baseset-brave-squire", "baseset-wild-boar", "baseset-blacksmith"]},
    "playerTwo": {"life": 20, "hand": ["baseset-wild-boar"], "reserve": ["baseset-frost-elemental"],
                  "mainDeck": ["baseset-wild-boar", "baseset-alpha-wolf", "baseset-alpha-wolf"]}
  },
  "opponent": {"name": {"en": "Brom the Herder"}},
  "steps": [
    {"seat": "One", "action": {"type": "PlayCard", "player": "One", "card": 7},
     "label": "play the card of cost 2",
     "say": [{"text": {"en": "This card costs 2. Drag it onto the table."}}]},
    {"seat": "One", "answer": [{"type": "OfferedFlip", "card": 3, "worth": 1},
                               {"type": "OfferedFlip", "card": 1, "worth": 1}],
     "label": "pay with two Reserve cards",
     "say": [{"text": {"en": "A cost of 2 takes two Reserve cards: click both."}}]},
    {"seat": "One", "answer": [{"type": "OfferedCount", "value": 0}],
     "label": "put it in the first slot",
     "say": [{"text": {"en": "Put it in the first slot."}, "target": {"card": 7}}]}
  ]
})";

/// What the screen is given to settle after a change of screens.
constexpr Seconds kSettle{0.5};

void Walk(ui::Element& element, const std::function<void(ui::Element&)>& visit) {
  visit(element);
  for (const ui::Ref<>& child : element.Children())
    if (child) Walk(*child, visit);
}

/// The plays that the pointer makes by dragging the card.
bool Dragged(const wire::DuelAction& action) {
  return action.Is<wire::DuelAction::PlayCard, wire::DuelAction::Attack, wire::DuelAction::Block,
                   wire::DuelAction::Equip, wire::DuelAction::SetTrap>();
}

/// One tutorial in the duel scene, and the pointer that plays it: Next on every callout that
/// waits, and each of the person's moves made on the card the callout points at (or, for a move
/// on no card, on the button of the narrowed offer).
class Lesson {
 public:
  explicit Lesson(Driver& game) : game_(game), duel_(scene::Scenes::Active()) {
    board_ = duel_.Find<DuelPresenter>();
    auto* host = duel_.Find<DuelUi>();
    eye_ = duel_.Find<scene::Camera>();
    taught_ = hosting::DuelHandoff::In<QuennathTutorialBehaviour>(duel_);
    if (!board_ || !host || !host->Screen() || !eye_ || !taught_)
      throw DriverError("the duel scene has no board, overlay, camera or tutorial");
    screen_ = host->Screen();
  }

  std::string Id() const { return taught_->Playing() ? taught_->Playing()->Id() : ""; }
  presentation::DuelCallout& Callout() const { return screen_->Callout(); }

  /// Plays the script to its completion sheet. `tryWrong` makes, at the first move of the person,
  /// a move that the script does not name, and checks that nothing comes of it.
  void PlayToTheEnd(bool tryWrong) {
    bool triedWrong = !tryWrong;
    for (int turn = 0; turn < 400 && !Callout().Completing(); ++turn) {
      ASSERT_FALSE(taught_->Stopped()) << "the tutorial stopped as out of date";
      const auto moment = Moment();
      // The screen says the moment's callout from the frame after it is published.
      const auto& shown = taught_->Callout();
      if (!moment || !shown || shown->Moment != moment || !Callout().Showing() ||
          !Callout().Placed()) {
        game_.Step(2);
        continue;
      }
      if (shown->Waits) {
        ASSERT_TRUE(Callout().Waits()) << "the callout that waits shows no Next";
        // A pile viewer left open over the callout is closed, as a person closes it.
        if (game_.IsShown("pile-close") && game_.IsShown("pile-cards")) {
          game_.Click("pile-close");
          game_.Advance(kSettle);
        }
        try {
          game_.Click(Callout().NextButton());
        } catch (const DriverError& covered) {
          throw DriverError("callout " + std::to_string(moment->Showing()) + " of step " +
                            std::to_string(moment->Step()) + " of " + Id() + ": " + covered.what());
        }
        AwaitChange(moment);
        continue;
      }
      if (!moment->PersonMoves()) {
        game_.Step(2);
        continue;
      }
      if (!triedWrong) {
        TryAWrongMove(moment);
        triedWrong = true;
      }
      Move(moment);
      ++moves_;
    }
    ASSERT_TRUE(Callout().Completing()) << "the tutorial " << Id() << " never completed";
    EXPECT_TRUE(taught_->Finished());
    game_.WaitUntil("the completion sheet", [&] { return Callout().SheetPlaced(); });
    game_.Advance(kSettle);
  }

  int Moves() const { return moves_; }

 private:
  std::shared_ptr<const TutorialMoment> Moment() const {
    const auto& choices = taught_->Choices();
    return choices ? choices->Current() : nullptr;
  }

  int Next() const { return taught_->Choices() ? taught_->Choices()->Next() : -1; }

  void AwaitChange(const std::shared_ptr<const TutorialMoment>& was) {
    game_.WaitUntil("the tutorial to go on", [&] {
      return Moment() != was || Callout().Completing() || taught_->Stopped();
    });
  }

  /// The points of the screen that lie on the card, middle first.
  std::vector<Vec2> PointsOn(const CardEntity& card) const {
    const Vec2 screen(host::Window::PixelSize());
    const float width = board_->CardWidth();
    const float height = board_->CardHeight();
    std::vector<Vec2> points;
    for (const float down : {0.0f, -0.3f, 0.3f}) {
      for (const float across : {0.0f, -0.1f, 0.1f, -0.2f, 0.2f, -0.3f, 0.3f}) {
        const Vec3 point = card.Owner().ToWorld({across * width, down * height, 0});
        const Vec2 at(eye_->WorldToScreen(point));
        if (at.x < 1 || at.y < 1 || at.x > screen.x - 1 || at.y > screen.y - 1) continue;
        points.push_back(at);
      }
    }
    return points;
  }

  std::optional<Vec2> PointOn(const CardEntity& card) const {
    for (const Vec2 at : PointsOn(card))
      if (DuelUi::Under(*eye_, at) == &card || DuelUi::Resting(*board_, *eye_, at) == &card)
        return at;
    return std::nullopt;
  }

  /// The card a press at `at` takes as the board stands: the Reserve card raised under the
  /// pointer before the one drawn there, as the duel's press does.
  CardEntity* TakenAt(Vec2 at) const {
    CardEntity* resting = DuelUi::Resting(*board_, *eye_, at);
    if (resting && resting == board_->Uppermost()) return resting;
    return DuelUi::Under(*eye_, at);
  }

  /// Whether the overlay, such as the callout's bubble, takes a press at `at` before the board.
  bool Covered(Vec2 at) const {
    ui::Panel* panel = screen_->Root() ? screen_->Root()->Panel() : nullptr;
    return panel && panel->Input().Pick(panel->FromScreen(at)) != nullptr;
  }

  /// Clicks the card where a press takes it, on a part that the overlay leaves uncovered. A
  /// hovered Reserve card is raised over its neighbours, so each point is hovered first and the
  /// board read again before the press.
  bool ClickOn(const CardEntity& card) {
    for (const Vec2 at : PointsOn(card)) {
      if (Covered(at)) continue;
      game_.Hover(at);
      if (TakenAt(at) != &card) continue;
      game_.Click(at);
      return true;
    }
    return false;
  }

  /// Where letting the card go makes the play.
  std::optional<Vec2> DropFor(const CardEntity& card, const void* affordance) const {
    std::vector<Vec2> places;
    for (const auto& zone : board_->Zones()) {
      if (!zone) continue;
      places.emplace_back(eye_->WorldToScreen(zone->Owner().Position()));
      for (const auto& standing : zone->Cards())
        if (standing) places.emplace_back(eye_->WorldToScreen(standing->Owner().Position()));
    }
    const Vec2 screen(host::Window::PixelSize());
    for (int row = 1; row < 12; ++row)
      for (int column = 1; column < 20; ++column)
        places.push_back(screen * Vec2(column / 20.0f, row / 12.0f));
    for (const Vec2 at : places) {
      if (at.x < 1 || at.y < 1 || at.x > screen.x - 1 || at.y > screen.y - 1) continue;
      if (DuelUi::Meant(board_, &card, eye_, at).get() == affordance) return at;
    }
    return std::nullopt;
  }

  CardEntity* CardOf(int instance) const {
    for (const auto& zone : board_->Zones()) {
      if (!zone) continue;
      for (const auto& card : zone->Cards())
        if (card && card->InstanceId() && card->InstanceId()->Value == instance) return card.Get();
    }
    return nullptr;
  }

  /// The card the callout points at, which the person's move must be made on.
  CardEntity& Pointed() const {
    CardEntity* card = Callout().Card();
    if (!card) throw DriverError("the callout of a move on a card points at no card");
    return *card;
  }

  /// A displayed element of the overlay or the turn strip that carries the play of `action`.
  ui::Ref<> Carrying(const wire::DuelAction& action) const {
    const std::string wanted = TutorialWire::Encode(action);
    ui::Ref<> found;
    std::vector<ui::Element*> roots{screen_->Root().get(), screen_->Heads().EndPhase().get()};
    for (ui::Element* root : roots) {
      if (!root) continue;
      Walk(*root, [&](ui::Element& element) {
        const auto* carried = presentation::PromptSurface::Carried(element);
        if (found || !carried || !element.IsDisplayed()) return;
        const auto play =
            std::dynamic_pointer_cast<const presentation::PlayAffordance>(carried->Affordance);
        if (play && TutorialWire::Encode(play->Action()) == wanted)
          found = element.shared_from_this();
      });
    }
    return found;
  }

  /// The board's affordance of the narrowed action, and the card it stands on, if any.
  std::pair<const presentation::PlayAffordance*, CardEntity*> Offered(
      const session::OfferedAction& action) const {
    const std::string wanted = TutorialWire::Encode(action.Action());
    for (const auto& zone : board_->Zones()) {
      if (!zone) continue;
      for (const auto& card : zone->Cards()) {
        if (!card) continue;
        for (const auto& play : card->Plays())
          if (play && TutorialWire::Encode(play->Action()) == wanted)
            return {play.get(), card.Get()};
      }
    }
    for (const auto& play : board_->Plays())
      if (play && TutorialWire::Encode(play->Action()) == wanted) return {play.get(), nullptr};
    return {nullptr, nullptr};
  }

  void Move(const std::shared_ptr<const TutorialMoment>& moment) {
    const int before = Next();
    // The moment is published before the person's seat hands the board its offer.
    game_.WaitUntil("the board to offer the scripted move", [&] {
      if (moment->Actions()) return Offered(moment->Actions()->front()).first != nullptr;
      return board_->Question() != nullptr;
    });
    game_.Step(4);
    if (moment->Actions()) {
      Act(moment->Actions()->front());
    } else if (moment->Answers()) {
      Answer(*moment->Answers());
    }
    game_.WaitUntil("step " + std::to_string(moment->Step()) + " of " + Id() + " to be taken",
                    [&] { return Next() != before || Callout().Completing(); });
  }

  void Act(const session::OfferedAction& action) {
    const auto [play, card] = Offered(action);
    if (card && Dragged(action.Action()) && PiledIn(*card)) {
      FromThePile(*card, *PiledIn(*card), play);
      return;
    }
    if (card && Dragged(action.Action())) {
      CardEntity& pointed = Pointed();
      EXPECT_EQ(&pointed, card) << "the callout points at another card than the move's";
      const std::optional<Vec2> from = PointOn(pointed);
      const std::optional<Vec2> to = DropFor(pointed, play);
      if (!from || !to) throw DriverError("the pointed card cannot be dragged to its play");
      game_.Drag(*from, *to);
      return;
    }
    if (action.Action().Is<wire::DuelAction::TakeFoundCard, wire::DuelAction::TakeScriedCard>()) {
      // The pile viewer shows the revealed cards; the one the callout names is pressed there.
      const ui::Ref<> tile = TileOf(Callout().Card());
      if (!tile) throw DriverError("the pile viewer shows no tile to take");
      game_.Click(tile);
      return;
    }
    const ui::Ref<> button = Carrying(action.Action());
    if (!button)
      throw DriverError("nothing on the screen makes " + TutorialWire::Encode(action.Action()));
    const int before = Next();
    game_.Click(button);
    // An entry of the tray is chosen, then confirmed.
    for (int frame = 0; frame < 12 && Next() == before; ++frame) game_.Step();
    const std::string ok(presentation::PromptSurface::OkName);
    if (Next() == before && game_.IsShown(ok) && game_.Find(ok)->IsEnabled()) game_.Click(ok);
  }

  /// The pile the card lies in, as the Nexus Deck, if it lies in one.
  CardZone* PiledIn(const CardEntity& card) const {
    for (const auto& zone : board_->Zones()) {
      if (!zone || !zone->HasAddress() || !DuelPresenter::Piled(zone->Address().Kind())) continue;
      for (const auto& standing : zone->Cards())
        if (standing.Get() == &card) return zone.Get();
    }
    return nullptr;
  }

  /// The pile viewer's tile of `card`, or of any card when none is named.
  ui::Ref<> TileOf(const CardEntity* card) const {
    ui::Ref<> tile;
    Walk(*screen_->Root(), [&](ui::Element& element) {
      const auto* held = element.Attachment<scene::Handle<CardEntity>>();
      if (!tile && element.Name().starts_with("pile-card-") && held && held->Get() &&
          (!card || held->Get() == card) && element.IsDisplayed())
        tile = element.shared_from_this();
    });
    return tile;
  }

  /// A card played out of a pile: the pile is opened, and the card's tile dragged out of the
  /// viewer to where its drop makes the play.
  void FromThePile(CardEntity& card, CardZone& pile, const presentation::PlayAffordance* play) {
    const std::optional<Vec2> drop = DropFor(card, play);
    if (!drop) throw DriverError("no drop makes the play of the piled card");
    game_.Click(Vec2(eye_->WorldToScreen(pile.Owner().Position())));
    game_.Advance(kSettle);
    const ui::Ref<> tile = TileOf(&card);
    if (!tile) throw DriverError("the opened pile shows no tile of the card");
    game_.Drag(tile, *drop);
    // The viewer the person opened is closed again once the card is out.
    game_.Advance(kSettle);
    if (game_.IsShown("pile-close")) game_.Click("pile-close");
  }

  void Answer(const std::vector<session::OfferedAnswer>& answers) {
    for (const session::OfferedAnswer& answer : answers) {
      const std::string wanted = TutorialWire::Encode(answer.Option());
      if (answer.Option().Is<wire::OfferedOption::Counted>()) {
        PlaceOn(wanted);
        continue;
      }
      bool pressed = PressedOnTheSurface(wanted);
      for (const auto& zone : board_->Zones()) {
        if (!zone || pressed) continue;
        for (const auto& card : zone->Cards()) {
          if (!card || pressed) continue;
          for (const auto& option : card->Answers()) {
            if (!option || TutorialWire::Encode(option->Option()) != wanted) continue;
            if (!ClickOn(*card))
              throw DriverError("the card that answers is out of the pointer's reach");
            game_.Advance(Seconds(0.6));

            pressed = true;
            break;
          }
        }
      }
      if (!pressed) throw DriverError("no card answers with " + wanted);
    }
    // A question of several options waits for its confirmation.
    for (int frame = 0; frame < 12; ++frame) game_.Step();
    const std::string ok(presentation::PromptSurface::OkName);
    if (game_.IsShown(ok) && game_.Find(ok)->IsEnabled()) game_.Click(ok);
  }

  /// When the callout points at the prompt surface's items, the item that stands for the option
  /// is pressed there: a Reserve card lying under another is paid from its tile.
  bool PressedOnTheSurface(const std::string& wanted) {
    const ui::Ref<> pointed = Callout().Element();
    if (!pointed || pointed->Name() != presentation::PromptSurface::ItemsName) return false;
    ui::Ref<> item;
    Walk(*pointed, [&](ui::Element& element) {
      const auto* carried = presentation::PromptSurface::Carried(element);
      const auto* answer =
          carried ? dynamic_cast<const presentation::AnswerAffordance*>(carried->Affordance.get())
                  : nullptr;
      if (!item && answer && TutorialWire::Encode(answer->Option()) == wanted &&
          element.IsDisplayed())
        item = element.shared_from_this();
    });
    if (!item) return false;
    game_.Click(item);
    game_.Advance(Seconds(0.6));
    return true;
  }

  /// The card just played is dragged from where the callout points onto the slot that answers.
  void PlaceOn(const std::string& wanted) {
    CardEntity& pointed = Pointed();
    EXPECT_TRUE(screen_->Placeable(&pointed)) << "the pointed card is not the one to place";
    const std::optional<Vec2> from = PointOn(pointed);
    if (!from) throw DriverError("the card to place is out of the pointer's reach");
    for (const auto& slot : board_->Zones()) {
      if (!slot) continue;
      const bool answers =
          std::any_of(slot->Answers().begin(), slot->Answers().end(),
                      [&](auto& a) { return a && TutorialWire::Encode(a->Option()) == wanted; });
      if (!answers) continue;
      const Vec2 at(eye_->WorldToScreen(slot->Owner().Position()));
      CardZone* landing = nullptr;
      DuelUi::Meant(board_, &pointed, eye_, at, landing);
      if (landing != slot.Get()) continue;
      game_.Drag(*from, at);
      return;
    }
    throw DriverError("no slot takes the card for " + wanted);
  }

  /// Another card of the hand dragged onto the table, and the End Phase button pressed: the script
  /// does not name either, so the duel stays where it was.
  void TryAWrongMove(const std::shared_ptr<const TutorialMoment>& moment) {
    const int before = Next();
    CardEntity* other = nullptr;
    for (const auto& zone : board_->Zones()) {
      if (!zone || !zone->HasAddress() || zone->Address().Kind() != presentation::ZoneKind::Hand ||
          zone->Address().Owner() != board_->Viewer())
        continue;
      for (const auto& card : zone->Cards())
        if (card && card.Get() != Callout().Card()) other = card.Get();
    }
    ASSERT_NE(other, nullptr) << "the hand holds no other card to try";
    const int instance = other->InstanceId() ? other->InstanceId()->Value : -1;
    EXPECT_TRUE(other->Plays().empty()) << "the board offers a move the script does not name";
    if (const std::optional<Vec2> from = PointOn(*other)) {
      const Vec2 middle = Vec2(host::Window::PixelSize()) * Vec2(0.5f, 0.45f);
      game_.Drag(*from, middle);
    }
    if (const ui::Ref<> endPhase = screen_->Heads().EndPhase(); endPhase && endPhase->IsDisplayed())
      game_.Click(endPhase);
    game_.Advance(Seconds(1));
    EXPECT_EQ(Next(), before) << "a move the script does not name moved it on";
    EXPECT_EQ(Moment(), moment);
    CardEntity* still = CardOf(instance);
    ASSERT_NE(still, nullptr);
    bool inHand = false;
    for (const auto& zone : board_->Zones())
      if (zone && zone->HasAddress() && zone->Address().Kind() == presentation::ZoneKind::Hand)
        for (const auto& card : zone->Cards()) inHand = inHand || card.Get() == still;
    EXPECT_TRUE(inHand) << "the card the script does not play left the hand";
  }

  Driver& game_;
  scene::Scene& duel_;
  DuelPresenter* board_ = nullptr;
  DuelScreen* screen_ = nullptr;
  scene::Camera* eye_ = nullptr;
  QuennathTutorialBehaviour* taught_ = nullptr;
  int moves_ = 0;
};

class TutorialJourneys : public MenuJourney {
 protected:
  // A player who has been through every screen's guide, the tutorials' among them.
  TutorialJourneys() : MenuJourney(std::string(kEveryGuide) + ",Tutorials") {}

  void SetUp() override {
    MenuJourney::SetUp();
    SignUp(std::string(kPlayer), std::string(kPassword));
  }

  /// Starts the program and signs in by pointer and keys, closing the website's latest post when
  /// it opens over the dashboard.
  void LaunchHome() { SignIn(kPlayer); }

  void SignInHome() {
    Submit(kPlayer);
    CloseTheWelcome();
  }

  /// Back from the duel scene on the dashboard, the program quit and started again, and the
  /// Tutorials screen opened, signing in again if the session was not kept.
  void RestartIntoTheTutorials() {
    BackInTheMenus();
    game.WaitUntilShown("Dashboard/player");
    game.Restart();
    game.Launch(app::Start);
    game.WaitUntil("the menus after the restart", [&] {
      return game.IsShown("Login/username") || game.IsShown("Dashboard/player");
    });
    game.WaitUntilHidden("WarmupLoading");
    if (game.IsShown("Login/username")) SignInHome();
    OpenTheTutorials();
  }

  void OpenTheTutorials() {
    game.Click("Dashboard/nav-tutorial");
    game.WaitUntilShown("Tutorials/list");
    game.Advance(kSettle);
  }

  bool RowHas(const std::string& id, std::string_view style) {
    return game.Find("Tutorials/" + id)->HasClass(style);
  }

  /// Waits until the duel scene is up with a tutorial, and gives its lesson.
  Lesson EnterTheLesson(std::string_view id) {
    game.WaitUntil("the tutorial's duel", [&] {
      if (scene::Scenes::Active().Name() != "Staged" || presentation::SceneCrossing::Blocking())
        return false;
      auto* taught = hosting::DuelHandoff::In<QuennathTutorialBehaviour>(scene::Scenes::Active());
      return taught && taught->Playing() && taught->Playing()->Id() == id;
    });
    game.Advance(kSettle);
    return Lesson(game);
  }

  void BackInTheMenus() {
    game.WaitUntil("the menus", [] {
      return scene::Scenes::Active().Name() == "Menus" && !presentation::SceneCrossing::Blocking();
    });
    game.Advance(kSettle);
  }
};

// Each shipped tutorial is played in order from the Tutorials screen by the pointer alone, doing
// what each callout says; the completion sheet's Next tutorial leads to the next, and what was
// finished stays finished, and what follows open, when the program starts again.
TEST_F(TutorialJourneys, EachShippedTutorialIsPlayedInOrderByPointerAndStaysFinishedAfterARestart) {
  const std::vector<std::string> ids = hosting::TutorialSeries::Ids();
  ASSERT_GE(ids.size(), 2u) << "fewer than two tutorials ship";
  LaunchHome();
  OpenTheTutorials();
  EXPECT_FALSE(RowHas(ids[0], "tutorial-row--locked"));
  EXPECT_TRUE(RowHas(ids[1], "tutorial-row--locked"));
  // A locked row does not start its tutorial.
  game.Click("Tutorials/" + ids[1] + "/head");
  game.Advance(kSettle);
  EXPECT_EQ(scene::Scenes::Active().Name(), "Menus");
  EXPECT_TRUE(game.IsShown("Tutorials/list"));

  game.Click("Tutorials/" + ids[0] + "/head");
  for (std::size_t at = 0; at < ids.size(); ++at) {
    SCOPED_TRACE("tutorial " + ids[at]);
    Lesson lesson = EnterTheLesson(ids[at]);
    lesson.PlayToTheEnd(at == 0);
    if (HasFatalFailure()) return;
    EXPECT_GT(lesson.Moves(), 3);
    const bool last = at + 1 == ids.size();
    EXPECT_EQ(lesson.Callout().OffersNextTutorial(), !last);
    if (last) {
      game.Click(lesson.Callout().ContinueButton());
    } else {
      game.Click(lesson.Callout().NextTutorialButton());
    }
  }
  RestartIntoTheTutorials();
  for (const std::string& id : ids) {
    EXPECT_TRUE(RowHas(id, "tutorial-row--done")) << id;
    EXPECT_FALSE(RowHas(id, "tutorial-row--locked")) << id;
    EXPECT_TRUE(game.IsShown("Tutorials/" + id + "/check")) << id;
  }
}

// A cost of 2 paid with two Reserve cards in one answer is made on the board by pressing the two
// cards that the step names, one after the other, though the first is drawn raised over the second.
TEST_F(TutorialJourneys, ACostOfTwoIsPaidByPressingBothNamedReserveCards) {
  const auto script = std::make_shared<const hosting::Tutorial>(hosting::Tutorial::Read(kTwoFlips));
  const hosting::TutorialVerdict verdict = hosting::TutorialCheck::Run(*script);
  ASSERT_EQ(verdict.Outcome(), hosting::TutorialOutcome::Finished) << verdict.Printed();
  const std::vector<std::string> ids = hosting::TutorialSeries::Ids();
  ASSERT_FALSE(ids.empty());
  LaunchHome();
  auto* shell = scene::Scenes::Active().Find<menus::MenuShell>();
  ASSERT_NE(shell, nullptr);
  shell->Tutorials().HandsOver = [script](hosting::HeldTutorial held) {
    hosting::DuelHandoff::HandOver(
        hosting::HeldTutorial(held.Id(), script, held.Name(), held.Avatar()));
  };
  OpenTheTutorials();
  game.Click("Tutorials/" + ids[0] + "/head");
  Lesson lesson = EnterTheLesson(ids[0]);
  lesson.PlayToTheEnd(false);
  if (HasFatalFailure()) return;
  EXPECT_EQ(lesson.Moves(), 3);
}

// Finishing the first tutorial and leaving by Continue unlocks the second, which the Tutorials
// screen shows open after the program is started again, the first ticked.
TEST_F(TutorialJourneys, FinishingTheFirstTutorialOpensTheSecondAcrossARestart) {
  const std::vector<std::string> ids = hosting::TutorialSeries::Ids();
  ASSERT_GE(ids.size(), 2u) << "fewer than two tutorials ship";
  LaunchHome();
  OpenTheTutorials();
  game.Click("Tutorials/" + ids[0] + "/head");
  {
    Lesson lesson = EnterTheLesson(ids[0]);
    lesson.PlayToTheEnd(false);
    if (HasFatalFailure()) return;
    game.Click(lesson.Callout().ContinueButton());
  }
  RestartIntoTheTutorials();
  EXPECT_TRUE(RowHas(ids[0], "tutorial-row--done"));
  EXPECT_TRUE(game.IsShown("Tutorials/" + ids[0] + "/check"));
  EXPECT_FALSE(RowHas(ids[1], "tutorial-row--done"));
  EXPECT_FALSE(RowHas(ids[1], "tutorial-row--locked"));
  for (std::size_t at = 2; at < ids.size(); ++at)
    EXPECT_TRUE(RowHas(ids[at], "tutorial-row--locked")) << ids[at];
}

}  // namespace
}  // namespace quennath
