/*
 * Checks the icons by which a player declares effects from the board, the chooser that opens when
 * one icon stands for several, and where the reserve button may go. The Declaring fixture lays out
 * a panel, a board and the Declarations under test; a test hands the board an offer, calls Place()
 * as a frame would, then sends clicks and reads `heard` for what was published. The ReserveButtons
 * tests need none of this, since they call static functions on plain rectangles.
 */
#include "presentation/screen/declarations.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board_views.h"
#include "platform/scene/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_element.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/screen/board_overlays.h"
#include "presentation/screen/duel_notifications.h"
#include "presentation/screen/reserve_view.h"
#include "presentation/screen/trigger_sorts.h"

namespace quennath::presentation {
namespace {

using testing::ElementsAre;
using wire::DuelAction;
using wire::PlayerId;
using wire::Trigger;

// A trigger of seat One's waiting on the given card. The name matters only where a chooser row
// shows it.
wire::PendingTrigger Waiting(int card, Trigger kind, std::string name = "Wild Boar") {
  return {
      .Controller = PlayerId::One, .Card = {card}, .CardName = std::move(name), .Trigger = kind};
}

// One object serves both interfaces, so BoardOverlays and Declarations share it. The two calls
// that the tests look at are counted; the others do nothing or answer that nothing is open.
class Needs final : public OverlayNeeds, public DeclareNeeds {
 public:
  ui::Element* DeclarationLayer() const override { return nullptr; }
  bool ViewerOpen() const override { return false; }
  bool InspectOpen() const override { return false; }
  bool Touch() const override { return false; }
  void PlaceQuests(bool, bool, std::function<std::optional<Rect>(PlayerId)>) override {}

  void CloseInspect() override { ++inspectClosed; }
  bool ViewReserve() override {
    ++reserveViewed;
    return true;
  }
  void EndThePhase(const ui::Element&) override {}

  int inspectClosed = 0;
  int reserveViewed = 0;
};

/// Seat One's board in a panel: #1 in hand, #2 in its army, #5, #6 and #8 in its archive.
class Declaring : public testing::Test {
 protected:
  Declaring() {
    wire::PlayerView view = SeatView(PlayerId::One);
    view.Own.Hand = {Card(1)};
    view.Own.Board.Army = {Card(2)};
    view.Own.Board.Discard = {Card(5), Card(6), Card(8)};
    board.Show(view, std::nullopt, SmallCatalogue(), {});
    panel.Root().Add(root);
    // Only the kind of the action is kept, so two effects of the same kind look alike in `heard`.
    notifications.Chosen.connect([this](const session::OfferedAction& chosen) {
      heard.push_back(chosen.Action().KindName());
    });
  }

  void Offer(wire::List<DuelAction> actions) {
    board.Offered(session::ActionOffer::Make(2, PlayerId::One, std::move(actions)));
  }

  // One frame's worth of placing. The panel is updated before the declarations are placed, so that
  // they are placed against its current layout; call it again after a click to see the next frame.
  void Place() {
    overlays.SetEye(&eye);
    panel.Update();
    declarations.PlaceDeclarations();
  }

  ui::Panel panel;
  // Builds root, holder and "dialogs" nested in that order. Declarations puts its own layers into
  // the holder beside "dialogs", so the element must exist, under that name, before `declarations`
  // is constructed.
  static ui::Ref<> WithDialogs() {
    auto root = ui::Make();
    auto holder = ui::Make();
    auto dialogs = ui::Make();
    dialogs->SetName("dialogs");
    holder->Add(dialogs);
    root->Add(holder);
    return root;
  }

  // The order of these members counts: `overlays` and `declarations` are built from the root,
  // board, needs and notifications above them, and are destroyed before them.
  ui::Ref<> root = WithDialogs();
  scene::Object& world = scene::Scenes::Add("world");
  scene::Camera& eye = world.AddChild("camera").Add<scene::Camera>();
  DuelPresenter& board = world.AddChild("board").Add<DuelPresenter>();
  Needs needs;
  DuelNotifications notifications;
  BoardOverlays overlays{*root, &board, needs};
  Declarations declarations{*root, &board, overlays, notifications, needs};
  // These are views, not copies, so the text that KindName gives has to outlive the chosen action.
  std::vector<std::string_view> heard;
};

TEST_F(Declaring, TheLayerLiesJustBelowTheDialogsWithTheTouchTurnBlockAboveIt) {
  ui::Element& holder = *root->Children().front();
  ASSERT_EQ(holder.Children().size(), 3u);
  EXPECT_EQ(holder.Children()[0]->Name(), "declare-icons");
  EXPECT_EQ(holder.Children()[1]->Name(), "touch-turn-block");
  EXPECT_EQ(holder.Children()[2]->Name(), "dialogs");
  EXPECT_EQ(declarations.Layer().Picking(), ui::Picking::Ignore);
  EXPECT_FALSE(declarations.TouchEndPhase()->IsShown());
  ASSERT_TRUE(declarations.ReserveView());
  EXPECT_EQ(declarations.ReserveView()->Parent(), &declarations.Layer());
  ui::Send(*declarations.ReserveView(), ui::ClickEvent{});
  EXPECT_EQ(needs.reserveViewed, 1);
}

TEST_F(Declaring, OnlyActiveHauntAndHandEffectsAreDeclaredFromTheBoard) {
  for (Trigger kind : {Trigger::Active, Trigger::Haunt, Trigger::Hand})
    EXPECT_TRUE(TriggerSorts::ActivatedSort(kind));
  for (Trigger kind : {Trigger::Entrance, Trigger::Passive, Trigger::Battle, Trigger::Curse,
                       Trigger::Reveal, Trigger::Wish, Trigger::Trap})
    EXPECT_FALSE(TriggerSorts::ActivatedSort(kind));
  // An action that carries no trigger gives null, so callers have to check before reading the
  // card.
  EXPECT_EQ(TriggerSorts::Waiting(DuelAction::Pass{}), nullptr);
  const DuelAction quick = DuelAction::UseQuickEffect{.Effect = Waiting(2, Trigger::Active)};
  EXPECT_EQ(TriggerSorts::Waiting(quick)->Card, wire::CardInstanceId{2});
  for (ZoneKind kind :
       {ZoneKind::Discard, ZoneKind::Exile, ZoneKind::MainDeck, ZoneKind::NexusDeck})
    EXPECT_TRUE(DeclareSite::Piled(kind));
  EXPECT_FALSE(DeclareSite::Piled(ZoneKind::Army));
}

TEST_F(Declaring, ACardWithOneDeclarationDeclaresAtOnce) {
  // Both actions name #2, but an entrance effect is not of an activated sort, so it adds neither
  // an icon nor a count. With one declaration left, the count label stays hidden and the click
  // publishes without a chooser being made.
  Offer({DuelAction::UseQuickEffect{.Effect = Waiting(2, Trigger::Active)},
         DuelAction::FireTrigger{.Trigger = Waiting(2, Trigger::Entrance)}, DuelAction::Concede{}});
  Place();
  ASSERT_EQ(declarations.DeclareIcons().size(), 1u);
  ui::Button& icon = *declarations.DeclareIcons().front();
  EXPECT_TRUE(icon.IsShown());
  EXPECT_FALSE(icon.Children()[1]->IsShown());
  ui::Send(icon, ui::ClickEvent{});
  EXPECT_THAT(heard, ElementsAre("UseQuickEffect"));
  EXPECT_EQ(needs.inspectClosed, 1);
  EXPECT_FALSE(declarations.DeclareChooser());
}

TEST_F(Declaring, APileOfHauntsHasOneCountedIconAndAChooserThatASecondPressCloses) {
  // #5, #6 and #8 all lie in the archive, so their three effects share one icon, counted "3".
  Offer({DuelAction::UseQuickEffect{.Effect = Waiting(5, Trigger::Haunt, "Skeleton")},
         DuelAction::UseQuickEffect{.Effect = Waiting(6, Trigger::Haunt, "Bwone")},
         DuelAction::UseQuickEffect{.Effect = Waiting(8, Trigger::Haunt, "Bwoo")},
         DuelAction::Concede{}});
  Place();
  ASSERT_EQ(declarations.DeclareIcons().size(), 1u);
  ui::Button& icon = *declarations.DeclareIcons().front();
  EXPECT_EQ(static_cast<ui::Label&>(*icon.Children()[1]).Text(), "3");

  ui::Send(icon, ui::ClickEvent{});
  ASSERT_TRUE(declarations.DeclareChooser());
  EXPECT_TRUE(declarations.DeclareChooser()->IsShown());
  ASSERT_EQ(declarations.DeclareChoices().size(), 3u);
  // In a row, child 1 is the card's name and child 2 the sort of its effect.
  EXPECT_EQ(static_cast<ui::Label&>(*declarations.DeclareChoices()[1]->Children()[1]).Text(),
            "Bwone");
  EXPECT_EQ(static_cast<ui::Label&>(*declarations.DeclareChoices()[1]->Children()[2]).Text(),
            "HAUNT");
  // The chooser stays open from frame to frame, its rows made once.
  const ui::Ref<ui::Button> row = declarations.DeclareChoices()[1];
  Place();
  EXPECT_EQ(declarations.DeclareChoices()[1], row);

  ui::Send(icon, ui::ClickEvent{});
  EXPECT_FALSE(declarations.DeclareChooser()->IsShown());

  ui::Send(icon, ui::ClickEvent{});
  // The three presses of the icon only open and close the chooser; the press on a row is the one
  // thing published. The offer itself is still open, yet the next frame leaves the chooser closed.
  ui::Send(*declarations.DeclareChoices()[2], ui::ClickEvent{});
  EXPECT_THAT(heard, ElementsAre("UseQuickEffect"));
  Place();
  EXPECT_FALSE(declarations.DeclareChooser()->IsShown());
}

TEST_F(Declaring, NothingShowsWithoutTheCamera) {
  Offer({DuelAction::UseQuickEffect{.Effect = Waiting(2, Trigger::Active)}, DuelAction::Concede{}});
  Place();
  // A first placing with the camera comes before this, so the test covers icons going away, not
  // just never appearing.
  overlays.SetEye(nullptr);
  declarations.PlaceDeclarations();
  EXPECT_TRUE(declarations.DeclareIcons().empty());
  // The list of icons is empty, but the layer is not: the reserve view, for one, remains its
  // child.
  EXPECT_EQ(declarations.Layer().Children().size(), 2u);
}

}  // namespace
}  // namespace quennath::presentation

namespace quennath::presentation {
namespace {

// Its middle is (672, 420), which decides on which side of a band the search for a spot begins.
constexpr Rect kPanel{0, 0, 1344, 840};

TEST(ReserveButtons, ATallBandAtTheRightTriesItsOuterSideFirst) {
  // A band right of and below the middle, taller than wide.
  const auto spots = ReserveView::Beside({1100, 500, 100, 300}, {44, 44}, kPanel);
  // Eight units right of the band's edge at 1200 gives x = 1208, and centring 44 in a height of
  // 300 gives y = 500 + 128. The next two slide to the band's bottom and top; then come below,
  // above and the inner side.
  EXPECT_EQ(spots[0], (Vec2{1208, 628}));
  EXPECT_EQ(spots[1], (Vec2{1208, 756}));
  EXPECT_EQ(spots[2], (Vec2{1208, 500}));
  EXPECT_EQ(spots[3], (Vec2{1128, 808}));
  EXPECT_EQ(spots[4], (Vec2{1128, 448}));
  EXPECT_EQ(spots[5], (Vec2{1048, 628}));
}

TEST(ReserveButtons, AWideBandAboveTheMiddleTriesAboveItFirst) {
  const auto spots = ReserveView::Beside({200, 100, 400, 100}, {44, 44}, kPanel);
  // Above means 100 - 44 - 8 = 48, centred at x = 200 + 178. Then follow the band's left and right
  // ends, the spots to its left and right, and last the one below it at 208.
  EXPECT_EQ(spots[0], (Vec2{378, 48}));
  EXPECT_EQ(spots[1], (Vec2{200, 48}));
  EXPECT_EQ(spots[2], (Vec2{556, 48}));
  EXPECT_EQ(spots[3], (Vec2{148, 128}));
  EXPECT_EQ(spots[4], (Vec2{608, 128}));
  EXPECT_EQ(spots[5], (Vec2{378, 208}));
}

TEST(ReserveButtons, ASpotMustStayInsideTheSafeAreaAndClearOfWhatIsTaken) {
  // The panel less eight units on each side: it ends at x = 1336, so a button from 1300 to 1344
  // sticks out.
  const Rect safe{8, 8, 1328, 824};
  EXPECT_TRUE(ReserveView::Unblocked({100, 100, 44, 44}, safe, {}));
  EXPECT_FALSE(ReserveView::Unblocked({4, 100, 44, 44}, safe, {}));
  EXPECT_FALSE(ReserveView::Unblocked({1300, 100, 44, 44}, safe, {}));
  // Four units of clearance: a rectangle three units off still blocks it.
  EXPECT_FALSE(ReserveView::Unblocked({100, 100, 44, 44}, safe, {{147, 100, 10, 10}}));
  // The button ends at 144, so a rectangle starting at 148 is exactly four units off, which is
  // enough.
  EXPECT_TRUE(ReserveView::Unblocked({100, 100, 44, 44}, safe, {{148, 100, 10, 10}}));
}

}  // namespace
}  // namespace quennath::presentation
