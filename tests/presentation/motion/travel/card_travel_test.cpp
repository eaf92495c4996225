// Card travel over a real presenter: the departures link, the settings, the table it reads and
// moves, and whole seeded duels seen as a seat, a spectator and a replay, at two frame rates.
// The driver's handling of single drawings is tested beside this, over the same board.

#include "presentation/motion/travel/card_travel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "board_views.h"
#include "core/clock.h"
#include "platform/scene/frame.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_model.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/motion/travel/presenter_table.h"
#include "presentation/services/duel_preferences.h"
#include "recorded_duel.h"
#include "session/native/in_process_duel_session.h"
#include "session/runner/duel_runner.h"
#include "session/runner/seeded_duel_choices.h"
#include "standins/rules/duel/duel_fixtures.h"
#include "travelling_board.h"

namespace quennath::presentation {
namespace {

using session::InProcessDuelSession;
using wire::PlayerId;

TEST(CardTravel, TakesTheDeparturesOnlyWhileEnabledAndOfTheBoardItReads) {
  TravellingBoard one("one");
  DuelPresenter& other = scene::Scenes::Add("other").Add<DuelPresenter>();
  EXPECT_TRUE(one.board.HandsDeparturesTo(&one.travel));

  one.travel.SetEnabled(false);
  EXPECT_TRUE(one.board.HandsDeparturesTo(nullptr));
  one.travel.SetEnabled(true);
  EXPECT_TRUE(one.board.HandsDeparturesTo(&one.travel));

  one.travel.Read(&other);
  EXPECT_TRUE(one.board.HandsDeparturesTo(nullptr));
  EXPECT_TRUE(other.HandsDeparturesTo(&one.travel));
  EXPECT_EQ(one.travel.Board(), &other);

  // Read while disabled: the link waits for the enabling.
  one.travel.SetEnabled(false);
  one.travel.Read(&one.board);
  EXPECT_TRUE(one.board.HandsDeparturesTo(nullptr));
  EXPECT_TRUE(other.HandsDeparturesTo(nullptr));
  one.travel.SetEnabled(true);
  EXPECT_TRUE(one.board.HandsDeparturesTo(&one.travel));

  one.travel.Read(nullptr);
  EXPECT_TRUE(one.board.HandsDeparturesTo(nullptr));
  Frame();
  EXPECT_EQ(one.travel.Board(), nullptr);
}

TEST(CardTravel, ItsTimesAreScaledByBothTravelPreferencesAndTheRiseIsNot) {
  struct Case {
    float card;
    float replay;
    float leg;
    float deal;
  };
  for (const Case& scaled : {Case{1, 1, 0.2f, 1.0f}, Case{1.5f, 1, 0.3f, 1.5f},
                             Case{0.5f, 1, 0.1f, 0.5f}, Case{1.5f, 0.5f, 0.15f, 0.75f}}) {
    DuelPreferences::SetCardTravelScale(scaled.card);
    DuelPreferences::SetReplayTravelScale(scaled.replay);
    CardTravel travel;
    EXPECT_FLOAT_EQ(travel.TravelSeconds(), scaled.leg) << scaled.card << " " << scaled.replay;
    EXPECT_FLOAT_EQ(travel.OpeningDealSeconds(), scaled.deal);
    EXPECT_FLOAT_EQ(travel.RiseFraction(), 0.25f);
  }
  CardTravel set;
  set.travelSeconds = 0.4f;
  set.riseFraction = 0.5f;
  EXPECT_FLOAT_EQ(set.TravelSeconds(), 0.4f * 0.75f);
  EXPECT_FLOAT_EQ(set.RiseFraction(), 0.5f);
}

/// A card's pose in the world and its opacity.
struct Rest {
  Vec3 Position{0};
  Rotation Turn;
  Vec3 Size{1};
  float Shown = 1;
};

Rest RestOf(const CardEntity& entity) {
  const scene::Object& object = entity.Owner();
  const CardModel* model = entity.Model();
  return {object.Position(), object.Rotation(), object.WorldScale(), model ? model->Shown() : 1};
}

bool Finite(const Rest& rest) {
  const float values[] = {rest.Position.x, rest.Position.y, rest.Position.z, rest.Turn.X,
                          rest.Turn.Y,     rest.Turn.Z,     rest.Turn.W,     rest.Size.x,
                          rest.Size.y,     rest.Size.z,     rest.Shown};
  for (float value : values)
    if (!std::isfinite(value)) return false;
  return true;
}

class TravelTable : public testing::Test {
 protected:
  TravelTable() {
    wire::PlayerView view = SeatView();
    view.Own.Hand = {Card(1), Card(2), Card(3)};
    view.Own.Board.Army = {Wearing(Card(5), {Card(6, PlayerId::One, "blade")})};
    view.Opponent.HandCount = 2;
    board.board.Show(view, std::nullopt, printed, {});
    Frame();
  }

  CardRef RefOf(int id) { return CardRef::Of(*board.board.EntityFor({id})); }

  const wire::CardCatalogue printed = SmallCatalogue();
  TravellingBoard board{"board"};
  PresenterTable table;
};

TEST_F(TravelTable, ReadsTheEventsTheViewAndTheCardsOfItsPresenter) {
  EXPECT_EQ(table.Since(), nullptr);
  EXPECT_FALSE(table.HasView());
  EXPECT_EQ(table.TurnNumber(), 0);
  EXPECT_FALSE(table.EntityFor({1}));
  EXPECT_FALSE(table.HasHand(PlayerId::One));

  table.Read(&board.board);
  ASSERT_NE(table.Since(), nullptr);
  EXPECT_EQ(table.Since()->size(), 0u);
  EXPECT_EQ(table.SinceSerial(), board.board.SinceSerial());
  EXPECT_TRUE(table.HasView());
  EXPECT_FALSE(table.Replaying());
  EXPECT_FALSE(table.Held());
  EXPECT_FALSE(table.Pending({1}));
  EXPECT_TRUE(table.HasHand(PlayerId::One));
  EXPECT_TRUE(table.HasHand(PlayerId::Two));
  EXPECT_FALSE(table.HasHand(std::nullopt));
  ASSERT_TRUE(table.EntityFor({6}));
  EXPECT_EQ(table.EntityFor({6})->Id, board.board.EntityFor({6})->Id());
  EXPECT_EQ(table.FrontOf(RefOf(1)), board.board.EntityFor({1})->Front());

  const int serial = board.board.SinceSerial();
  wire::PlayerView again = SeatView();
  board.board.Show(again, std::nullopt, printed);
  EXPECT_EQ(table.Since(), nullptr);
  EXPECT_NE(table.SinceSerial(), serial);
}

TEST_F(TravelTable, AFanPoseStandsTheHolderOnTheFanPlaceKeepingTheCardsOffsetInIt) {
  table.Read(&board.board);
  // A card of the near hand and a blank of the far one, whose fan is mirrored.
  CardZone& far = *board.board.Zone(At(PlayerId::Two, ZoneKind::Hand, 0));
  struct Case {
    PlayerId seat;
    CardEntity* card;
  } cases[] = {{PlayerId::One, board.board.EntityFor({2})},
               {PlayerId::Two, far.Cards().at(0).Get()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.seat));
    ASSERT_NE(c.card, nullptr);
    scene::Object& object = c.card->Owner();
    scene::Object& holder = *object.Parent();
    // The card sits off the middle of its holder and turned in it, and the holder is scaled.
    const Vec3 offset{0.1f, 0.2f, -0.05f};
    const Rotation tilt = Rotation::Euler(0, 0, 15);
    object.SetLocalPosition(offset);
    object.SetLocalRotation(tilt);
    holder.SetLocalScale(Vec3{1.5f, 1.5f, 1.5f});

    // Where the holder would stand on place 0 of 5 of the hand, in the world.
    const CardZoneGroup& hand = *board.board.Group(c.seat, ZoneKind::Hand);
    const Pose fan = board.board.HandPlaceOf(c.seat, 0, 5);
    const scene::Object& group = hand.scene::Component::Owner();
    const Vec3 expected = group.ToWorld(fan.Position + fan.Rotation * (1.5f * offset));

    const auto pose = table.FanPose(c.seat, 0, 5, CardRef::Of(*c.card));
    ASSERT_TRUE(pose);
    EXPECT_NEAR(glm::distance(pose->Position, expected), 0, 1e-4f);
    const Rotation turned = group.Rotation() * fan.Rotation * tilt;
    EXPECT_GT(std::abs(Dot(pose->Rotation, turned)), 0.99999f);
    // The card's offset shows: it is not where a card in the middle of its holder would be.
    EXPECT_GT(glm::distance(pose->Position, group.ToWorld(fan.Position)), 0.1f);
  }
  CardEntity& card = *board.board.EntityFor({2});
  EXPECT_FALSE(table.FanPose(std::nullopt, 0, 5, CardRef::Of(card)));
  EXPECT_FALSE(table.FanPose(PlayerId::One, 0, 5, CardRef{}));
}

TEST_F(TravelTable, TheViewerLiesAgainstTheForwardOfTheCardsGroup) {
  table.Read(&board.board);
  CardEntity& card = *board.board.EntityFor({1});
  const scene::Object& group = *card.Owner().Parent()->Parent();
  EXPECT_NEAR(glm::distance(table.TowardTheViewer(CardRef::Of(card)), -group.Forward()), 0, 1e-6f);

  // A card hung straight on the board looks against the board's forward.
  card.Owner().SetParent(&board.board.Owner(), scene::Keep::WorldPose);
  EXPECT_NEAR(
      glm::distance(table.TowardTheViewer(CardRef::Of(card)), -board.board.Owner().Forward()), 0,
      1e-6f);
}

TEST_F(TravelTable, PutPlacesTheCardInTheWorldThroughItsParentsScaleAndFadesIt) {
  CardEntity& card = *board.board.EntityFor({3});
  scene::Object& object = card.Owner();
  object.Parent()->SetLocalScale(Vec3{2, 2, 2});
  const Rotation turned = Rotation::Euler(10, 20, 30);
  table.Put(CardRef::Of(card), Vec3{1, 2, 3}, turned, Vec3{3, 3, 3}, 0.25f);

  EXPECT_NEAR(glm::distance(object.Position(), Vec3{1, 2, 3}), 0, 1e-4f);
  EXPECT_GT(std::abs(Dot(object.Rotation(), turned)), 0.99999f);
  EXPECT_NEAR(glm::distance(object.WorldScale(), Vec3{3, 3, 3}), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(object.LocalScale(), Vec3{1.5f, 1.5f, 1.5f}), 0, 1e-5f);
  EXPECT_FLOAT_EQ(card.Model()->Shown(), 0.25f);

  table.Prioritise(CardRef::Of(card), true);
  EXPECT_TRUE(card.Model()->Prioritised());
  table.Prioritise(CardRef::Of(card), false);
  EXPECT_FALSE(card.Model()->Prioritised());

  // The opacity stays within 0..1.
  table.Put(CardRef::Of(card), Vec3{1, 2, 3}, turned, Vec3{3, 3, 3}, 1.5f);
  EXPECT_FLOAT_EQ(card.Model()->Shown(), 1);
  table.Put(CardRef::Of(card), Vec3{1, 2, 3}, turned, Vec3{3, 3, 3}, -0.5f);
  EXPECT_FLOAT_EQ(card.Model()->Shown(), 0);

  // A parent shrunk to nothing gives no scale to divide by: the card's own is none, not NaN.
  object.Parent()->SetLocalScale(Vec3{0, 0, 0});
  table.Put(CardRef::Of(card), Vec3{1, 2, 3}, turned, Vec3{3, 3, 3}, 1);
  EXPECT_EQ(object.LocalScale(), Vec3(0, 0, 0));
  EXPECT_TRUE(Finite({object.Position(), object.Rotation(), object.WorldScale(), 1}));

  // Without a parent, the size is the card's own scale.
  object.SetParent(nullptr, scene::Keep::WorldPose);
  table.Put(CardRef::Of(card), Vec3{4, 5, 6}, turned, Vec3{2, 3, 4}, 0.5f);
  EXPECT_NEAR(glm::distance(object.Position(), Vec3{4, 5, 6}), 0, 1e-5f);
  EXPECT_GT(std::abs(Dot(object.Rotation(), turned)), 0.99999f);
  EXPECT_EQ(object.LocalScale(), Vec3(2, 3, 4));
  EXPECT_FLOAT_EQ(card.Model()->Shown(), 0.5f);
}

TEST_F(TravelTable, AGlimpseDressesABlankAndARetiredCardStopsExisting) {
  CardZone& far = *board.board.Zone(At(PlayerId::Two, ZoneKind::Hand, 0));
  CardEntity& blank = *far.Cards().at(0).Get();
  const CardRef ref = CardRef::Of(blank);
  const CardFace lent = board.board.EntityFor({1})->Front();
  table.Glimpse(ref, lent);
  EXPECT_TRUE(blank.Glimpsing());
  EXPECT_EQ(blank.Front(), lent);
  table.Glimpse(ref, std::nullopt);
  EXPECT_FALSE(blank.Glimpsing());

  EXPECT_TRUE(table.Exists(ref));
  table.Retire(ref);
  Frame();
  EXPECT_FALSE(table.Exists(ref));
  // What is gone is left alone.
  table.Put(ref, Vec3{0}, Rotation{}, Vec3{1}, 1);
  table.Retire(ref);
}

TEST_F(TravelTable, ACardThatLeavesForNoDeckIsLeftToThePresenter) {
  // The discard pile has a top the card could fly onto, were it kept.
  const auto view = [](const std::vector<int>& hand) {
    wire::PlayerView view = SeatView();
    std::vector<wire::CardView> cards;
    for (const int card : hand) cards.push_back(Card(card));
    view.Own.Hand = wire::List<wire::CardView>(std::move(cards));
    view.Own.Board.Army = {Wearing(Card(5), {Card(6, PlayerId::One, "blade")})};
    view.Own.Board.Discard = {Card(7)};
    view.Opponent.HandCount = 2;
    return view;
  };
  board.board.Show(view({1, 2, 3}), std::nullopt, printed, {});
  Frame();

  // Card 3 goes from the hand to the discard pile as the log says, and card 2 into the other
  // seat's hand: no deck.
  const scene::Handle<CardEntity> discarded(*board.board.EntityFor({3}));
  const scene::Handle<CardEntity> given(*board.board.EntityFor({2}));
  board.board.Show(
      view({1}), std::nullopt, printed,
      wire::List<wire::EventView>(
          {MovedTo(3, wire::ZoneRef::Hand{PlayerId::One}, wire::ZoneRef::Discard{PlayerId::One}),
           MovedTo(2, wire::ZoneRef::Hand{PlayerId::One}, wire::ZoneRef::Hand{PlayerId::Two})}));
  Frame();
  EXPECT_FALSE(discarded);
  EXPECT_FALSE(given);
  EXPECT_TRUE(board.travel.Flying().Leaving.empty());

  // Nor does it take a card it never saw on the board.
  CardEntity& stranger = CardEntity::Make(scene::Scenes::Add("stranger"), board.board);
  EXPECT_FALSE(board.travel.Take(stranger));
}

/// The presenter's duel shows the card's effect pending, or its owner answering it.
bool StillInUse(const DuelPresenter& board, const Holding& hold) {
  for (const wire::Resolvable& entry : board.Stack()) {
    const auto* effect = entry.As<wire::Resolvable::PendingEffect>();
    if (effect && effect->Card == hold.Used) return true;
  }
  using wire::PromptSort;
  const std::optional<PromptSort> prompt = board.Prompt();
  return board.ToAct() == hold.Owner &&
         (prompt == PromptSort::OptionalStep || prompt == PromptSort::ZoneMove ||
          prompt == PromptSort::DeckLook || prompt == PromptSort::BranchChoice);
}

/// The zone the presenter stands the card in.
std::optional<ZoneAddress> ZoneOf(const DuelPresenter& board, const CardEntity& card) {
  for (const auto& zone : board.Zones())
    if (zone && zone->HasAddress())
      for (const auto& standing : zone->Cards())
        if (standing.Get() == &card) return zone->Address();
  return std::nullopt;
}

/// A striker's blows: it winds up, then swells as it lunges.
bool Lunges(const Travel& travel) {
  return travel.Legs.size() > 2 &&
         std::abs(travel.Legs[1].ToSize.x - travel.Legs[0].ToSize.x * travel::ImpactSwell) < 1e-4f;
}

// The families' tests hand them a board of their own; here a whole duel reaches them through the
// presenter, so that a stack, a prompt, a battle, a wearer or an event it stops reading is seen.
TEST(CardTravel, InADuelHiddenUsesAreHeldWhileInUseEndedBattlesStrikeAndWornPiecesFly) {
  const auto duel = InProcessDuelSession::Open(rules::SeededOpening(3));
  const wire::CardCatalogue printed =
      InProcessDuelSession::Catalogue(R"({"cardSet":"baseset"})").Catalogue;
  session::SeededDuelChoices choices(3, -3);
  TravellingBoard seat("uses");
  DrivenClock clock;
  int held = 0;
  int strikes = 0;
  int hung = 0;
  int heard = 0;
  std::optional<wire::CardInstanceId> attacker;
  do {
    const int revision = duel->ToAct().Revision;
    SCOPED_TRACE(revision);
    const session::Recount told = duel->EventsSince(heard, PlayerId::Two);
    const auto* since = told.As<session::Recount::Since>();
    ASSERT_TRUE(since) << told;
    seat.board.Show(duel->View(PlayerId::Two), duel->Revealed(PlayerId::Two), printed,
                    since->Events);
    heard = revision;
    clock.Advance(Seconds(1.0 / 60));
    Frame();

    for (const auto& [entity, hold] : seat.travel.HeldBlanks()) {
      const CardEntity* blank = hold.Card.Entity.Get();
      ASSERT_NE(blank, nullptr);
      EXPECT_TRUE(blank->IsBlank());
      const std::optional<ZoneAddress> hand = ZoneOf(seat.board, *blank);
      ASSERT_TRUE(hand);
      EXPECT_EQ(hand->Kind(), ZoneKind::Hand);
      EXPECT_EQ(hand->Owner(), PlayerId::One);
      const CardEntity* used = seat.board.EntityFor(hold.Used);
      ASSERT_NE(used, nullptr);
      const std::optional<ZoneAddress> shown = ZoneOf(seat.board, *used);
      ASSERT_TRUE(shown);
      EXPECT_EQ(shown->Kind(), ZoneKind::Revealed);
      EXPECT_EQ(hold.Face, used->Front());
      EXPECT_TRUE(StillInUse(seat.board, hold)) << "a blank is held up after its card was used";
      ++held;
    }

    const std::optional<wire::BattleView>& battle = seat.board.Battle();
    if (attacker && (!battle || battle->Attacker != *attacker))
      if (const CardEntity* striker = seat.board.EntityFor(*attacker))
        if (const Travel* blows = seat.travel.Flying().Travels.Find(striker->Id()))
          strikes += Lunges(*blows) ? 1 : 0;
    attacker = battle ? std::optional(battle->Attacker) : std::nullopt;
    for (const auto& [piece, travel] : seat.travel.Flying().Equipping) {
      const CardEntity* worn = travel.Card.Entity.Get();
      ASSERT_NE(worn, nullptr);
      EXPECT_NE(worn->Wearer(), nullptr) << "a piece travels that no card wears";
      EXPECT_EQ(travel.Landing, SoundCue::EquipAttach);
      ++hung;
    }
    ASSERT_FALSE(HasFailure());
  } while (session::DuelRunner::Advance(*duel, choices));
  EXPECT_GT(held, 0);
  EXPECT_GT(strikes, 0);
  EXPECT_GT(hung, 0);
  duel->Dispose();
}

/// Every card the presenter stands, in its zones and hung on its wearers, with the pose it gave.
std::map<scene::Identity, Rest> PutByThePresenter(const DuelPresenter& board) {
  std::map<scene::Identity, Rest> put;
  for (const auto& zone : board.Zones()) {
    if (!zone) continue;
    for (const auto& card : zone->Cards()) {
      if (!card) continue;
      put[card->Id()] = RestOf(*card);
      for (const auto& worn : card->AttachedEquipment())
        if (worn) put[worn->Id()] = RestOf(*worn);
    }
  }
  return put;
}

bool Settled(const Flights& flights) {
  return flights.Travels.Empty() && flights.Equipping.Empty() && flights.Leaving.empty();
}

/// How often a road lets everything land and checks the boards at rest.
enum class Landing {
  /// After every drawing.
  EveryDrawing,
  /// Every third drawing; in between, drawings overtake the travels of the ones before.
  EveryThird,
};

/// What a road saw in flight, over all its boards: frames in which some card travelled, in which
/// card travel kept cards the presenter gave up, and in which a blank wore a face on its way.
struct Sightings {
  int Moving = 0;
  int Kept = 0;
  int Worn = 0;
};

/// Plays the drawings of boards (a seat's, a spectator's, a replay's) through card travel at a
/// frame rate. Every frame, no card's pose is not-a-number, and a blank shows a face only while
/// its travel is on a leg before its glimpse ends, or while it is held, and only a face the
/// viewer has seen on the board. Once everything has landed, each card rests where the presenter
/// put it, nothing the presenter let go of is left, and no blank shows a face but a held one.
class Road {
 public:
  Road(std::vector<TravellingBoard*> boards, double framesPerSecond, Landing landing)
      : boards_(std::move(boards)),
        frame_(1.0 / framesPerSecond),
        landing_(landing),
        put_(boards_.size()),
        faces_(boards_.size()) {}

  /// After each drawing of every board: the poses it gave, then the frames.
  void Drawn() {
    if (landing_ == Landing::EveryDrawing) {
      Drawn(0);
      Land();
      return;
    }
    // Let some drawings overtake the travels of the one before.
    const int frames = (drawings_ + 1) % 3 == 0 ? 0 : (drawings_ + 1) % 3 == 1 ? 1 : 3;
    Drawn(frames);
    if (drawings_ % 3 == 0) Land();
  }
  /// A drawing followed by that many frames, landing nothing.
  void Drawn(int frames) {
    for (std::size_t board = 0; board < boards_.size(); ++board) {
      put_[board] = PutByThePresenter(boards_[board]->board);
      SeeTheFaces(board);
    }
    ++drawings_;
    for (int frame = 0; frame < frames; ++frame) Step();
  }

  /// Frames until every travel has landed, then the checks of boards at rest.
  void Land() {
    const int most = static_cast<int>(60 / frame_.count());
    int frames = 0;
    do {
      Step();
    } while (!Settled() && ++frames < most);
    ASSERT_TRUE(Settled()) << "still flying after a minute";
    Step();  // What was retired in the landing frame goes at its end.
    for (std::size_t board = 0; board < boards_.size(); ++board) AtRest(board);
  }

  bool Settled() const {
    for (const TravellingBoard* at : boards_)
      if (!presentation::Settled(at->travel.Flying())) return false;
    return true;
  }
  int Drawings() const { return drawings_; }
  const Sightings& Seen() const { return seen_; }

 private:
  /// The faces of the cards the viewer sees on the board: the only ones a blank may borrow.
  void SeeTheFaces(std::size_t board) {
    std::vector<CardFace>& faces = faces_[board];
    for (const CardEntity* entity : boards_[board]->board.Owner().FindAllBelow<CardEntity>()) {
      if (entity->IsBlank()) continue;
      const CardFace front = entity->Front();
      if (std::ranges::find(faces, front) == faces.end()) faces.push_back(front);
    }
  }

  void AtRest(std::size_t board) {
    const TravellingBoard& at = *boards_[board];
    const auto& held = at.travel.HeldBlanks();
    const auto& put = put_[board];
    std::set<scene::Identity> present;
    for (const CardEntity* entity : at.board.Owner().FindAllBelow<CardEntity>()) {
      present.insert(entity->Id());
      const auto drawn = put.find(entity->Id());
      if (drawn == put.end()) {
        ADD_FAILURE() << "a card the presenter let go of lingers"
                      << (held.Has(entity->Id()) ? ", held" : "");
        continue;
      }
      // A held blank rests in the air, showing the used card.
      if (held.Has(entity->Id())) continue;
      EXPECT_FALSE(entity->Glimpsing()) << "a blank at rest shows a face";
      const Rest now = RestOf(*entity);
      EXPECT_NEAR(glm::distance(now.Position, drawn->second.Position), 0, 1e-4f);
      EXPECT_GT(Dot(now.Turn, drawn->second.Turn), 0.99999f);
      EXPECT_NEAR(glm::distance(now.Size, drawn->second.Size), 0, 1e-4f);
      EXPECT_EQ(now.Shown, drawn->second.Shown);
    }
    for (const auto& [card, rest] : put) EXPECT_TRUE(present.contains(card));
  }

  /// The travel of that card on the board, hung on another or leaving it.
  static const Travel* TravelOf(const Flights& flights, scene::Identity card) {
    if (const Travel* running = flights.Travels.Find(card)) return running;
    if (const Travel* hung = flights.Equipping.Find(card)) return hung;
    for (const Travel& leaving : flights.Leaving)
      if (leaving.Card.Id == card) return &leaving;
    return nullptr;
  }

  /// A blank showing a face wears the one its hold or its travel lends it, and only on the legs
  /// the travel lends it for.
  void CheckTheFaceOf(std::size_t board, const CardEntity& blank) {
    const TravellingBoard& at = *boards_[board];
    const CardFace shown = blank.Front();
    EXPECT_NE(std::ranges::find(faces_[board], shown), faces_[board].end())
        << "a blank shows a face the viewer never saw";
    const Travel* travel = TravelOf(at.travel.Flying(), blank.Id());
    const bool wearing = travel && travel->Glimpse && travel->OnLeg < travel->GlimpseLegs;
    if (wearing) {
      EXPECT_EQ(shown, *travel->Glimpse) << "a blank shows another face than its travel's";
      ++seen_.Worn;
      return;
    }
    const Holding* hold = at.travel.HeldBlanks().Find(blank.Id());
    if (!hold) {
      ADD_FAILURE() << "a blank shows a face " << (travel ? "past its glimpse" : "without travel")
                    << " and is not held";
      return;
    }
    ASSERT_TRUE(hold->Face);
    EXPECT_EQ(shown, *hold->Face) << "a held blank shows another face than the used card's";
  }

  void Step() {
    clock_.Advance(std::chrono::duration_cast<Seconds>(frame_));
    Frame();
    bool moving = false;
    bool kept = false;
    for (std::size_t board = 0; board < boards_.size(); ++board) {
      const TravellingBoard& at = *boards_[board];
      const Flights& flights = at.travel.Flying();
      moving = moving || !flights.Travels.Empty();
      kept = kept || !flights.Leaving.empty();
      for (const CardEntity* entity : at.board.Owner().FindAllBelow<CardEntity>()) {
        ASSERT_TRUE(Finite(RestOf(*entity))) << "a pose is not a number";
        if (entity->IsBlank() && entity->Glimpsing()) CheckTheFaceOf(board, *entity);
      }
    }
    seen_.Moving += moving ? 1 : 0;
    seen_.Kept += kept ? 1 : 0;
  }

  std::vector<TravellingBoard*> boards_;
  std::chrono::duration<double> frame_;
  Landing landing_;
  DrivenClock clock_;
  std::vector<std::map<scene::Identity, Rest>> put_;
  std::vector<std::vector<CardFace>> faces_;
  Sightings seen_;
  int drawings_ = 0;
};

const wire::List<wire::EventView>& EventsOf(const session::Recount& recount) {
  const auto* since = recount.As<session::Recount::Since>();
  EXPECT_TRUE(since) << recount;
  static const wire::List<wire::EventView> none;
  return since ? since->Events : none;
}

class SeededTravel : public testing::TestWithParam<std::tuple<std::int64_t, double, Landing>> {
 protected:
  std::int64_t Seed() const { return std::get<0>(GetParam()); }
  double Rate() const { return std::get<1>(GetParam()); }
  Landing Lands() const { return std::get<2>(GetParam()); }

  const wire::CardCatalogue printed =
      InProcessDuelSession::Catalogue(R"({"cardSet":"baseset"})").Catalogue;
};

TEST_P(SeededTravel, ASeatAndASpectatorSeeEveryCardLandWhereItIsDrawn) {
  const auto duel = InProcessDuelSession::Open(rules::SeededOpening(Seed()));
  session::SeededDuelChoices choices(Seed(), -Seed());
  TravellingBoard seat("seat");
  TravellingBoard watch("watch");
  Road road({&seat, &watch}, Rate(), Lands());
  int heard = 0;
  int watched = 0;
  do {
    const int revision = duel->ToAct().Revision;
    SCOPED_TRACE(revision);
    seat.board.Show(duel->View(PlayerId::Two), duel->Revealed(PlayerId::Two), printed,
                    EventsOf(duel->EventsSince(heard, PlayerId::Two)));
    heard = revision;
    watch.board.Remember(EventsOf(duel->SpectatorEventsSince(watched)));
    watched = revision;
    watch.board.Show(duel->Spectate(PlayerId::One), printed);
    road.Drawn();
    ASSERT_FALSE(HasFailure());
    ASSERT_LT(road.Drawings(), 5000);
  } while (session::DuelRunner::Advance(*duel, choices));
  road.Land();
  EXPECT_GT(road.Drawings(), 40);
  // The duel was animated: cards travelled, some flew onto a deck before they went, and a blank
  // wore a face on its way.
  const Sightings& seen = road.Seen();
  EXPECT_GT(seen.Moving, 0);
  EXPECT_GT(seen.Kept, 0);
  EXPECT_GT(seen.Worn, 0);
  duel->Dispose();
}

TEST_P(SeededTravel, AReplayWithSeeksSeesEveryCardLandWhereItIsDrawn) {
  const RecordedDuel recorded = PlayAndRecord(Seed());
  const auto* replay = recorded.Opening.As<session::ReplayOpening::Opened>();
  ASSERT_TRUE(replay) << recorded.Opening;
  TravellingBoard shown("replay");
  Road road({&shown}, Rate(), Lands());
  std::vector<session::ReplayFrame> frames;
  while (auto frame = replay->Replay->Next()) {
    SCOPED_TRACE(frames.size());
    shown.board.Show(frame->View, printed, frame->Events);
    frames.push_back(*frame);
    road.Drawn();
    ASSERT_FALSE(HasFailure());
  }
  ASSERT_GT(frames.size(), 4u);

  // Back to the middle and on from there; then back to the start and on. Each seek comes while
  // the cards of the drawing before it are in flight, and its own drawing starts no travel.
  for (const std::size_t to : {frames.size() / 2, std::size_t{0}}) {
    std::vector<wire::EventView> upTo;
    for (std::size_t step = 0; step <= to; ++step)
      upTo.insert(upTo.end(), frames[step].Events.begin(), frames[step].Events.end());
    shown.board.Show(frames[to + 1].View, printed, frames[to + 1].Events);
    road.Drawn(1);
    ASSERT_FALSE(road.Settled()) << "the seek to " << to << " comes when nothing flies";
    shown.board.Seek(frames[to].View, printed, upTo);
    road.Drawn(1);
    EXPECT_TRUE(road.Settled()) << "the jump to " << to << " is animated";
    for (std::size_t step = to + 1; step < frames.size() && step <= to + 12; ++step) {
      SCOPED_TRACE(step);
      shown.board.Show(frames[step].View, printed, frames[step].Events);
      road.Drawn();
      ASSERT_FALSE(HasFailure());
    }
    road.Land();
  }
  const Sightings& seen = road.Seen();
  EXPECT_GT(seen.Moving, 0);
  EXPECT_GT(seen.Kept, 0);
  replay->Replay->Dispose();
}

INSTANTIATE_TEST_SUITE_P(SeedsAndRates, SeededTravel,
                         testing::Combine(testing::Values(1, 2), testing::Values(15.0, 144.0),
                                          testing::Values(Landing::EveryThird,
                                                          Landing::EveryDrawing)));

}  // namespace
}  // namespace quennath::presentation
