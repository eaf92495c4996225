/*
 * Checks the pile viewer over a hand-built overlay tree and a drawn board. A test opens a pile,
 * hands the viewer cards to look at or sends an offer through the board, then reads the title, the
 * buttons and the tiles. Faces are not drawn: the screen double notes for each tile's "face"
 * element which card it was given, and the tests compare those notes. The screen, the decisions
 * and the viewer refer to one another, so the screen is made first and gets its pointers to the
 * viewer and the board afterwards.
 */
#include "presentation/screen/pile_viewer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board_views.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/screen/decision_screen.h"
#include "presentation/screen/duel_decisions.h"
#include "presentation/screen/duel_notifications.h"

namespace quennath::presentation {
namespace {

using testing::ElementsAre;
using wire::DuelAction;
using wire::PlayerId;

// The template the viewer makes its tiles from. The tests look up "face" in each tile, so that
// name ties a tile to what the screen noted for it.
constexpr std::string_view kMenuItem = R"(<Layout>
  <Button name="duel-menu-item">
    <Element name="trigger"/><Element name="face"/><Element name="place"/>
    <Label name="worth"/><Element name="badge"/>
  </Button>
</Layout>)";

/// The pile panel's part of the overlay, as the layout names it.
ui::Ref<> PileTree() {
  auto root = ui::Make();
  auto pile = ui::Make();
  pile->SetName("pile");
  auto panel = ui::Make();
  panel->SetName("pile-panel");
  auto title = ui::Make<ui::Label>();
  title->SetName("pile-title");
  auto cards = ui::Make<ui::ScrollView>();
  cards->SetName("pile-cards");
  auto rows = ui::Make();
  rows->SetName("pile-rows");
  // The rows sit inside the scroll view, while the title and the two buttons are its siblings in
  // the panel and do not scroll with the cards.
  cards->Add(rows);
  auto close = ui::Make<ui::Button>();
  close->SetName("pile-close");
  auto confirm = ui::Make<ui::Button>();
  confirm->SetName("pile-confirm");
  auto confirmLabel = ui::Make<ui::Label>();
  confirmLabel->SetName("pile-confirm-label");
  confirm->Add(confirmLabel);
  // The parts have different element types, so each is turned into a plain element reference to
  // share one list. Their order here is their order in the panel.
  for (const ui::Ref<>& part :
       {ui::Ref<>(title), ui::Ref<>(cards), ui::Ref<>(close), ui::Ref<>(confirm)})
    panel->Add(part);
  pile->Add(panel);
  root->Add(pile);
  return root;
}

// Answers for the rest of the screen, both to the decisions and to the viewer. The two pointers
// start out null because the objects they lead to are made with this one as an argument.
class Screen final : public DecisionScreen, public PileNeeds {
 public:
  bool Driven() const override { return true; }
  bool ShowingOptions() const override { return false; }
  bool AutoChoosing() const override { return false; }
  // False until the viewer is linked, so a question asked while the fixture is still being put
  // together does no harm.
  bool Looking() const override { return viewer && viewer->Looking(); }
  bool Shows(const CardEntity& card) const override { return viewer && viewer->Shows(card); }
  void Inspect(CardEntity& card, bool) override { inspected = &card; }
  void Marks() override {}
  void Reworded() override {}
  void Renumbered() override {}

  // Notes "face-2" for card #2 and "back" for no card. The key is the element's address and a
  // later call overwrites the earlier one, so the map holds what a tile shows now. A card passed
  // here must have an instance id.
  void Face(ui::Element& mark, const CardEntity* card) override {
    faces[&mark] = card ? "face-" + std::to_string(card->InstanceId()->Value) : "back";
  }
  std::string Account(PlayerId seat) const override {
    return seat == PlayerId::One ? "Ashwalker" : "Mirelle";
  }
  // Without a board, or without a reserve group for the seat, the answer is an empty list and not
  // a failure.
  std::vector<CardEntity*> ReserveCards(PlayerId seat) const override {
    const CardZoneGroup* reserve = board ? board->Group(seat, ZoneKind::Reserve) : nullptr;
    return reserve ? reserve->Cards() : std::vector<CardEntity*>{};
  }
  bool InspectOpen() const override { return false; }

  PileViewer* viewer = nullptr;
  const DuelPresenter* board = nullptr;
  CardEntity* inspected = nullptr;
  std::map<const ui::Element*, std::string> faces;
};

/// Seat One's board: #1 and #2 in its archive, #7 in its nexus deck, the opponent's #4 in its
/// archive; #9 is revealed to seat One.
class Piles : public testing::Test {
 protected:
  // The members below are already built when this body runs, so the viewer exists before the board
  // has drawn a view. The screen is linked last.
  Piles() {
    wire::PlayerView view = SeatView(PlayerId::One);
    view.Own.Board.Discard = {Card(1), Card(2)};
    view.Own.NexusDeck = {Card(7)};
    view.Opponent.Board.Discard = {Card(4, PlayerId::Two)};
    board.Show(view, wire::ControllerReveal{.Controller = PlayerId::One, .Cards = {Card(9)}},
               SmallCatalogue(), {});
    screen.viewer = &viewer;
    screen.board = &board;
  }

  // Gives the faces in tile order. A tile whose face was never asked for makes the lookup throw,
  // which fails the test and does not hide the gap.
  std::vector<std::string> Tiles() const {
    std::vector<std::string> faces;
    for (const auto& tile : viewer.PileItems())
      faces.push_back(screen.faces.at(tile->Find("face").get()));
    return faces;
  }
  std::string Title() const { return root->Find<ui::Label>("pile-title")->Text(); }
  CardZone* PileAt(std::optional<PlayerId> owner, ZoneKind kind) {
    return board.Zone({owner, kind, 0});
  }

  // The order of these members matters: the decisions take the board, the screen and the
  // notifications, and the viewer takes the tree and the decisions too. Destruction runs
  // backwards, so the viewer goes before what it refers to.
  DuelPresenter& board = scene::Scenes::Add("board").Add<DuelPresenter>();
  Screen screen;
  DuelNotifications notifications;
  DuelDecisions decisions{&board, screen, notifications};
  ui::Ref<> root = PileTree();
  PileViewer viewer{*root, &board, decisions, screen,
                    ui::LayoutDocument::Parse(kMenuItem, "components/DuelMenuItem.xml")};
};

// The archive is filled with #1 and then #2, so last card first means #2 leads.
TEST_F(Piles, EitherSeatsArchiveOpensLastCardFirstButOnlyTheViewersNexusDeck) {
  EXPECT_TRUE(viewer.View(PileAt(PlayerId::One, ZoneKind::Discard)));
  EXPECT_THAT(Tiles(), ElementsAre("face-2", "face-1"));
  EXPECT_EQ(Title(), "YOUR ARCHIVE");
  EXPECT_TRUE(root->Find("pile-close")->IsShown());
  // Tile names count places on show and not card ids: "pile-card-0" is card #2 here.
  EXPECT_EQ(viewer.PileItems().front()->Name(), "pile-card-0");

  EXPECT_TRUE(viewer.View(PileAt(PlayerId::Two, ZoneKind::Discard)));
  EXPECT_EQ(Title(), "THEIR ARCHIVE");
  // A refused pile changes nothing, so the title of the pile opened before it still stands.
  EXPECT_FALSE(viewer.View(PileAt(PlayerId::Two, ZoneKind::NexusDeck)));
  EXPECT_EQ(Title(), "THEIR ARCHIVE");
  EXPECT_TRUE(viewer.View(PileAt(PlayerId::One, ZoneKind::NexusDeck)));
  EXPECT_EQ(Title(), "YOUR NEXUS DECK");
  EXPECT_FALSE(viewer.View(nullptr));
}

// The offer's found card is #9 from the reveal. Opening the archive covers the found cards, and
// closing it brings them back as the pile on show, though the viewer no longer counts as looking.
TEST_F(Piles, ClosingShowsTheFoundCardsOfAnOfferThatTakesOne) {
  board.Offered(session::ActionOffer::Make(2, PlayerId::One,
                                           {DuelAction::TakeFoundCard{}, DuelAction::Concede{}}));
  viewer.View(PileAt(PlayerId::One, ZoneKind::Discard));
  viewer.CloseView();
  EXPECT_FALSE(viewer.Looking());
  EXPECT_THAT(Tiles(), ElementsAre("face-9"));
  EXPECT_EQ(Title(), "FOUND CARDS");
  EXPECT_FALSE(root->Find("pile-close")->IsShown());
  // Found cards are taken by dragging or tapping, which the tile's own click leaves alone.
  EXPECT_TRUE(viewer.CarriedOff(*board.EntityFor({9})));
}

TEST_F(Piles, CardsLookedAtAreConfirmedWithOkAndATakenCardClosesThem) {
  // There is no #99 on the board, so it gets no tile. The rest keep the order given, unlike an
  // archive, which is turned round.
  viewer.LookAt({wire::CardInstanceId{1}, wire::CardInstanceId{4}, wire::CardInstanceId{99}});
  EXPECT_THAT(Tiles(), ElementsAre("face-1", "face-4"));
  EXPECT_EQ(Title(), "CARDS YOU LOOKED AT");
  ASSERT_TRUE(root->Find("pile-confirm")->IsShown());
  EXPECT_EQ(root->Find<ui::Label>("pile-confirm-label")->Text(), "OK");
  ui::Send(*root->Find("pile-confirm"), ui::ClickEvent{});
  EXPECT_FALSE(viewer.Looking());
  EXPECT_TRUE(viewer.PileItems().empty());

  viewer.LookAt({wire::CardInstanceId{1}});
  // The second way out, without the OK button: starting to carry a card closes the cards looked
  // at.
  viewer.Carrying(true);
  EXPECT_FALSE(viewer.Looking());
}

// With no question open a press inspects the card. Once a question names the card, the same press
// answers it and closes the pile.
TEST_F(Piles, PressingATileAnswersTheQuestionOrElseInspects) {
  std::vector<int> answered;
  notifications.Answered.connect(
      [&](const session::OfferedAnswer& answer) { answered.push_back(answer.Ordinal()); });
  viewer.View(PileAt(PlayerId::One, ZoneKind::Discard));
  viewer.Pressed(*board.EntityFor({1}));
  EXPECT_EQ(screen.inspected, board.EntityFor({1}));

  // A question belongs to a chosen action, so an offer has to be on the board first; its action 0
  // is the one the question follows.
  const auto offer = session::ActionOffer::Make(
      2, PlayerId::One, {DuelAction::PlayCard{.Card = {9}}, DuelAction::Concede{}});
  board.Offered(offer);
  board.Questioned(
      session::QuestionOffer::Make(2,
                                   {.Asks = wire::Asking::FoundCard{},
                                    .Options = {wire::OfferedOption::NamedCard{.Card = {3}},
                                                wire::OfferedOption::NamedCard{.Card = {2}}}},
                                   offer->At(0).Choose()));
  viewer.Pressed(*board.EntityFor({2}));
  // Ordinals count from 0 and #2 is the second option, hence 1. The first option names #3, which
  // is not on this board.
  EXPECT_THAT(answered, ElementsAre(1));
  EXPECT_FALSE(viewer.Looking());
}

// Builds its own objects because the fixture draws a seated player's view and this needs a replay.
// The reserve holds #3 unspent and #5 spent, the concealed and the open case.
TEST(ReplayPiles, AConcealedCardShowsWhileAMousePointsAtItsTileOrATouchHoldsIt) {
  DuelPresenter& board = scene::Scenes::Add("replay").Add<DuelPresenter>();
  wire::OmniscientView replay = ReplayOf(PlayerId::One);
  replay.Near.Own.Reserve = {{.Card = Card(3), .Spent = false}, {.Card = Card(5), .Spent = true}};
  board.Show(replay, SmallCatalogue(), {});
  Screen screen;
  screen.board = &board;
  DuelNotifications notifications;
  DuelDecisions decisions{&board, screen, notifications};
  ui::Ref<> root = PileTree();
  PileViewer viewer{*root, &board, decisions, screen,
                    ui::LayoutDocument::Parse(kMenuItem, "components/DuelMenuItem.xml")};
  screen.viewer = &viewer;
  ASSERT_TRUE(viewer.ViewReserve(PlayerId::One));
  ASSERT_EQ(viewer.PileItems().size(), 2u);
  ui::Button& tile = *viewer.PileItems()[0];
  // Reads the screen's notes anew at each call, so it gives what the tile shows after the latest
  // event.
  const auto face = [&] { return screen.faces.at(tile.Find("face").get()); };
  using host::PointerType;
  // The spent card is face up for everyone; the unspent one keeps its back.
  EXPECT_EQ(screen.faces.at(viewer.PileItems()[1]->Find("face").get()), "face-5");
  EXPECT_EQ(face(), "back");

  ui::Send(tile, ui::PointerEnterEvent{{.Type = PointerType::Mouse}});
  EXPECT_EQ(face(), "face-3");
  ui::Send(tile, ui::PointerLeaveEvent{{.Type = PointerType::Mouse}});
  EXPECT_EQ(face(), "back");

  // A touch passing over reveals nothing; holding the tile does, until the touch ends.
  ui::Send(tile, ui::PointerEnterEvent{{.Type = PointerType::Touch}});
  EXPECT_EQ(face(), "back");
  ui::Send(tile, ui::PointerDownEvent{{.Type = PointerType::Touch}});
  EXPECT_EQ(face(), "face-3");
  ui::Send(tile, ui::PointerUpEvent{{.Type = PointerType::Touch}});
  EXPECT_EQ(face(), "back");
  // A cancelled touch has to end the hold just as a lifted one does, or the card would stay face
  // up.
  ui::Send(tile, ui::PointerDownEvent{{.Type = PointerType::Touch}});
  ui::Send(tile, ui::PointerCancelEvent{{.Type = PointerType::Touch}});
  EXPECT_EQ(face(), "back");
}

TEST_F(Piles, OnlyArchivesAndExilesHaveAShortWord) {
  EXPECT_EQ(PileViewer::WordFor(ZoneKind::Discard), words::Phrase::PileArchive);
  EXPECT_EQ(PileViewer::WordFor(ZoneKind::Exile), words::Phrase::PileExile);
  EXPECT_EQ(PileViewer::WordFor(ZoneKind::MainDeck), std::nullopt);
}

}  // namespace
}  // namespace quennath::presentation
