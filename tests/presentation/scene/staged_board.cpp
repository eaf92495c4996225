/*
 * Builds a fixed table in a running scene and lets tests move a pointer over it while OverlayLog
 * stands in for the duel screen. The pointer calls the overlay, which writes what it was asked to
 * do as short text lines in Calls, and the tests compare those lines exactly. StagedBoard finds
 * screen points for cards and zones, makes pointer states from them and advances pointer, clock
 * and scene together. Changing a line's wording or a card's id therefore breaks tests elsewhere.
 */
#include "staged_board.h"

#include "board_views.h"
#include "platform/scene/scene.h"
#include "presentation/scene/board_pointer.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/table/staged_table.h"
#include "session/native/in_process_duel_session.h"
#include "session/offers.h"

namespace quennath::presentation {

using wire::PlayerId;

// Gives "none" for no card, "blank" for a card without an instance id and otherwise the id, as in
// "#30".
std::string OverlayLog::Named(const CardEntity* card) {
  if (!card) return "none";
  const auto id = card->InstanceId();
  return id ? "#" + std::to_string(id->Value) : std::string("blank");
}

std::string OverlayLog::Named(const CardZone* zone) {
  return zone && zone->HasAddress() ? zone->Address().Print() : std::string("nowhere");
}

// Hands out the tile a test has set just once and then forgets it. Without a tile nothing is
// logged, whereas TakeGrip logs "grip none".
CardEntity* OverlayLog::TakePressedChoice() {
  CardEntity* pressed = Pressed;
  Pressed = nullptr;
  if (pressed) Calls.push_back("hold tile " + Named(pressed));
  return pressed;
}

CardEntity* OverlayLog::TakeGrip() {
  CardEntity* gripped = Grip;
  Grip = nullptr;
  Calls.push_back("grip " + Named(gripped));
  return gripped;
}

bool OverlayLog::RaiseTransport(Vec2) { return false; }

DuelSide* OverlayLog::DuelistAt(Vec2) { return Duelist; }

CardZone* OverlayLog::PileOf(const CardEntity& card) {
  if (!board_) return nullptr;
  for (const auto& zone : board_->Zones()) {
    if (zone && zone->HasAddress() && DuelPresenter::Piled(zone->Address().Kind()) &&
        DuelUi::Holds(*zone, card))
      return zone.Get();
  }
  return nullptr;
}

bool OverlayLog::View(CardZone& pile) {
  Calls.push_back("view " + Named(&pile));
  return true;
}

// Accepts only cards the test has put into Answerable. A refusal leaves no line, so the log shows
// just the answers that counted.
bool OverlayLog::AnswerWith(CardEntity* card) {
  if (!card || !Answerable.contains(card)) return false;
  Calls.push_back("answer " + Named(card));
  return true;
}

bool OverlayLog::AnswerWith(DuelSide& side) {
  Calls.push_back(std::string("answer side ") + (side.Player() == PlayerId::One ? "One" : "Two"));
  return true;
}

// Unlike a card, a slot is judged by the answers the board itself has given it, not by a set the
// test fills.
bool OverlayLog::AnswerWith(CardZone& slot) {
  if (slot.Answers().empty()) return false;
  Calls.push_back("answer " + Named(&slot));
  return true;
}

// Builds the line from the parts that are present: an attack by #10 on #21 reads "take Attack #10
// at #21", and a card dropped into a zone ends in "into" and the zone's address. The affordance
// must not be null.
void OverlayLog::Take(const std::shared_ptr<const PlayAffordance>& affordance, CardZone* zone) {
  const wire::DuelAction& action = affordance->Action();
  std::string line = "take " + std::string(action.KindName());
  if (const auto card = wire::CardOf(action)) line += " #" + std::to_string(card->Value);
  if (const auto* attack = action.As<wire::DuelAction::Attack>(); attack && attack->Target)
    line += " at #" + std::to_string(attack->Target->Value);
  if (zone) line += " into " + Named(zone);
  Calls.push_back(line);
}

bool OverlayLog::Placed(CardEntity& card, CardZone& zone) {
  Calls.push_back("place " + Named(&card) + " into " + Named(&zone));
  return true;
}

void OverlayLog::Opened(CardEntity& card) { Calls.push_back("open " + Named(&card)); }

void OverlayLog::Inspect(CardEntity* card) { Calls.push_back("inspect " + Named(card)); }

void OverlayLog::InspectChoice(CardEntity& card) {
  Calls.push_back("inspect choice " + Named(&card));
}

// Overwrites Told instead of adding to Calls, so hovering does not disturb tests that list the
// exact calls.
void OverlayLog::Tell(Vec2, CardEntity* card, int sticker) {
  Told = "tell " + Named(card) + " " + std::to_string(sticker);
}

// The catalogue has to be loaded before Table, which picks its printings from it. With laid false
// the board stays empty, for a test that attaches a duel of its own.
StagedBoard::StagedBoard(host::DeviceProfile device, bool laid) : game(device) {
  game.Launch([] {
    scene::Scenes::Register(kStagedScene, {.Build = BuildStaged});
    scene::Scenes::Load(kStagedScene);
  });
  game.Step(2);
  scene::Scene* staged = scene::Scenes::Find(kStagedScene);
  if (!staged) throw DriverError("the staged scene did not load");
  board = staged->Find<DuelPresenter>();
  eye = staged->Find<scene::Camera>();
  catalogue = session::InProcessDuelSession::Catalogue(R"({"cardSet":"baseset"})").Catalogue;
  if (laid) board->Show(Table(), std::nullopt, catalogue);
  overlay = std::make_unique<OverlayLog>(board);
  pointer = std::make_unique<BoardPointer>();
  game.Step(1);
}

// The overlay holds a pointer to a board that lives in the scene, so the helpers go before the
// game quits.
StagedBoard::~StagedBoard() {
  pointer.reset();
  overlay.reset();
  duel.reset();
  game.Quit();
}

std::string StagedBoard::PrintingOf(wire::CardKind kind) const {
  for (const wire::CatalogueEntry& printing : catalogue.Printings)
    if (printing.Kind == kind) return printing.Id.Value;
  throw DriverError("the stand-in's card set prints no card of a kind the table needs");
}

// The ids are what tests name cards by: 1 to 5 are seat One's hand, 10 its army, 30 and 31 its
// reserve, 20 and 21 the other army and 40 the arena. A nullopt keeps a place empty, so #10 is at
// index 1 and #20 at index 2.
wire::PlayerView StagedBoard::Table() const {
  const std::string creature = PrintingOf(wire::CardKind::Creature);
  const std::string arena = PrintingOf(wire::CardKind::Arena);
  const auto own = [](int id, const std::string& printing) {
    return presentation::Card(id, PlayerId::One, printing);
  };
  const auto theirs = [](int id, const std::string& printing) {
    return presentation::Card(id, PlayerId::Two, printing);
  };
  wire::PlayerView view = SeatView(PlayerId::One);
  view.ToAct = PlayerId::One;
  view.Own.Hand = {own(1, creature), own(2, PrintingOf(wire::CardKind::Spell)),
                   own(3, PrintingOf(wire::CardKind::Equipment)),
                   own(4, PrintingOf(wire::CardKind::Trap)), own(5, arena)};
  view.Own.Board.Army = {std::nullopt, own(10, creature)};
  view.Own.Board.MainDeckSize = 10;
  view.Own.Board.Hp = 20;
  view.Own.NexusDeck = {own(7, arena)};
  view.Own.Reserve = {wire::ReserveCardView{own(30, creature), false},
                      wire::ReserveCardView{own(31, creature), true}};
  view.Own.TrapZones = {std::nullopt, std::nullopt, std::nullopt};
  wire::CardView frozen = theirs(20, creature);
  frozen.Statuses = {wire::StatusInstance{
      .Name = wire::StatusName::Frozen, .Value = 1, .Source = {20}, .Order = 1}};
  view.Opponent.Board.Army = {theirs(21, creature), std::nullopt, frozen};
  view.Opponent.Board.MainDeckSize = 10;
  view.Opponent.Board.Hp = 20;
  view.Opponent.HandCount = 3;
  view.Opponent.ReserveCount = 2;
  view.Opponent.NexusDeckCount = 1;
  view.Opponent.TrapZones = {std::nullopt, std::nullopt, std::nullopt};
  view.Arena = theirs(40, arena);
  return view;
}

void StagedBoard::Offer(std::vector<wire::DuelAction> actions) {
  board->Offered(session::ActionOffer::Make(1, PlayerId::One,
                                            wire::List<wire::DuelAction>(std::move(actions))));
}

void StagedBoard::Ask(wire::Asking asks, std::vector<wire::OfferedOption> options) {
  wire::OfferedQuestion question;
  question.Asks = std::move(asks);
  question.Options = wire::List<wire::OfferedOption>(std::move(options));
  board->Questioned(
      session::QuestionOffer::Make(1, question, session::Submission(1, PlayerId::One, 0, {})));
}

// Throws instead of returning null, so a test can use the result directly and a wrong id is named
// in the failure.
CardEntity& StagedBoard::Entity(int id) const {
  CardEntity* card = board->EntityFor({id});
  if (!card) throw DriverError("the staged board drew no card #" + std::to_string(id));
  return *card;
}

CardZone& StagedBoard::Zone(std::optional<PlayerId> owner, ZoneKind kind, int slot) const {
  CardZone* zone = board->Zone({owner, kind, slot});
  if (!zone) throw DriverError("the staged board has no such zone");
  return *zone;
}

// Projects the object's position without asking what covers it there; On does ask.
Vec2 StagedBoard::Seen(const scene::Object& object) const {
  return Vec2(eye->WorldToScreen(object.Position()));
}

// Tries 27 points of the card's own plane, centre first, and returns the first at which this card
// is the one hit. If a neighbour covers it from the centre rightwards, 0 fails and -0.1 of the
// width is taken. Offsets stay within 0.4, inside the edge at 0.5.
Vec2 StagedBoard::On(const CardEntity& card) const {
  const float width = board->CardWidth();
  const float height = board->CardHeight();
  for (const float down : {0.0f, -0.3f, 0.3f}) {
    for (const float across : {0.0f, -0.1f, 0.1f, -0.2f, 0.2f, -0.3f, 0.3f, -0.4f, 0.4f}) {
      const Vec3 point = card.Owner().ToWorld({across * width, down * height, 0});
      const Vec2 at(eye->WorldToScreen(point));
      if (DuelUi::Under(*eye, at) == &card) return at;
    }
  }
  throw DriverError("no point of card " + OverlayLog::Named(&card) + " is on top");
}

// A point counts as bare only if neither a card nor a pile is found there; the offsets are screen
// pixels around the board's middle.
Vec2 StagedBoard::Bare() const {
  const Vec2 middle = Seen(board->Owner());
  for (const float y : {0.0f, 20.0f, -20.0f, 40.0f, -40.0f}) {
    for (const float x : {0.0f, 60.0f, -60.0f, 120.0f, -120.0f, 180.0f, -180.0f}) {
      const Vec2 at = middle + Vec2{x, y};
      if (!DuelUi::Under(*eye, at) && !DuelUi::PileAt(*board, *eye, at)) return at;
    }
  }
  throw DriverError("the staged table has no bare place near its middle");
}

// Derives the edges from the previous frame. For down = false, true, true, false, WentDown is set
// on the second frame and WentUp on the fourth, and PressedAt keeps the second frame's position
// through the release.
void StagedBoard::PointerFrame(Vec2 at, bool down, host::PointerType type, double seconds,
                               bool focused) {
  host::PointerState state{.Type = type,
                           .Position = at,
                           .IsDown = down,
                           .WentDown = down && !wasDown_,
                           .WentUp = !down && wasDown_,
                           .PressedAt = down && !wasDown_ ? at : pressedAt_};
  pressedAt_ = state.PressedAt;
  wasDown_ = down;
  Frame(state, seconds, focused);
}

// Press and release fall into one frame: both edges are set while IsDown is false, and only
// PressedAt still tells where the drag began.
void StagedBoard::QuickDrag(Vec2 from, Vec2 to) {
  const host::PointerState state{
      .Position = to, .IsDown = false, .WentDown = true, .WentUp = true, .PressedAt = from};
  pressedAt_ = from;
  wasDown_ = false;
  Frame(state, 1.0 / 60, true);
}

// The pointer acts before the scene steps. The scene takes one step whatever seconds says, so a
// frame of 0.5 ages the pointer's clock by half a second without running more of the scene.
void StagedBoard::Frame(const host::PointerState& state, double seconds, bool focused) {
  pointer->Frame(overlay.get(), root, eye, state, taken, now, focused, static_cast<float>(seconds),
                 dpi);
  now += seconds;
  game.Step(1);
}

wire::DuelAction StagedBoard::Play(int card) {
  wire::DuelAction::PlayCard play;
  play.Card = {card};
  return play;
}

// Without a target the field stays unset, and the logged line then has no "at" part.
wire::DuelAction StagedBoard::Attack(int attacker, std::optional<int> target) {
  wire::DuelAction::Attack attack;
  attack.Attacker = {attacker};
  if (target) attack.Target = wire::CardInstanceId{*target};
  return attack;
}

wire::DuelAction StagedBoard::Block(int blocker) {
  wire::DuelAction::Block block;
  block.Blocker = {blocker};
  return block;
}

wire::DuelAction StagedBoard::Equip(int equipment) {
  wire::DuelAction::Equip equip;
  equip.Equipment = {equipment};
  return equip;
}

wire::DuelAction StagedBoard::SetTrap(int card) {
  wire::DuelAction::SetTrap set;
  set.Card = {card};
  return set;
}

}  // namespace quennath::presentation
