/*
 * Plays one decision of a duel at a time with simulated mouse presses and drags, and tallies which
 * kinds of decision were offered, drawn on screen and answered. Decide collects the possible
 * gestures through Gather, tries the one whose kind was answered least so far, and waits for the
 * seat to report a published decision. Points are worked out by asking the game's own hit tests,
 * so a gesture is listed only where the screen would take it. Gestures hold screen points fixed
 * when they were gathered, so they are gathered again before each attempt. When no gesture gets
 * through, the failure is noted in words and the decision is made directly on the seat or the
 * toss.
 */
#include "pointer_player.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <variant>

#include "platform/host/window.h"
#include "platform/scene/camera.h"
#include "platform/scene/object.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_input.h"
#include "played_seat.h"
#include "presentation/board/affordance.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/board/duel_side.h"
#include "presentation/motion/coin_toss_overlay.h"
#include "presentation/scene/duel_ui.h"
#include "presentation/screen/declarations.h"
#include "presentation/screen/duel_screen.h"
#include "presentation/screen/heads_up.h"
#include "presentation/screen/pile_viewer.h"
#include "presentation/screen/prompt_surface.h"
#include "support/driver/driver.h"
#include "support/driver/driver_error.h"
#include "support/driver/locate.h"
#include "wire/protocol_json.h"
#include "wire/record/operations.h"

namespace quennath::presentation {

using wire::DuelAction;

namespace {

// The text must match what the seat puts in PublishedKind for a question, since both are used as
// keys of the same tally.
std::string Asked(const session::QuestionOffer& question) {
  return "Ask" + std::string(question.Question().Asks.KindName());
}

/// What a play out of a pile is counted as, besides its own kind.
constexpr char kFromAPile[] = "PlayedFromAPile";

/// The plays that the pointer makes by dragging the card.
bool Dragged(const wire::DuelAction& action) {
  return action.Is<DuelAction::PlayCard, DuelAction::Attack, DuelAction::Block, DuelAction::Equip,
                   DuelAction::SetTrap>();
}

// Visits the element before its children, depth first, and skips null children.
void Walk(ui::Element& element, const std::function<void(ui::Element&)>& visit) {
  visit(element);
  for (const ui::Ref<>& child : element.Children())
    if (child) Walk(*child, visit);
}

// The worth of a flip option, and 0 for any other, so that in Decide a flip with a higher worth
// goes first among gestures of equally rare kinds.
int WorthOf(const wire::OfferedOption& option) {
  const auto* flip = option.As<wire::OfferedOption::Flip>();
  return flip ? flip->Worth : 0;
}

// The search starts at the parent, so an element that bears the name itself does not count as
// within it.
bool Within(const ui::Element& element, std::string_view name) {
  for (const ui::Element* above = element.Parent(); above; above = above->Parent())
    if (above->Name() == name) return true;
  return false;
}

/// A declaration icon, "declare-3", or a row of its chooser, "declare-choice-0".
bool Declaring(std::string_view name) {
  // The longer prefix has to come first, because the first one that matches settles the result.
  // With "declare-" first, "declare-choice-0" would leave "choice-0", which is not all digits, and
  // the row would be turned down.
  for (const std::string_view prefix : {"declare-choice-", "declare-"}) {
    if (!name.starts_with(prefix)) continue;
    const std::string_view rest = name.substr(prefix.size());
    // The empty check is needed because all_of holds for an empty range, so a bare "declare-"
    // would pass.
    return !rest.empty() &&
           std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
  }
  return false;
}

/// The toss's buttons, by the kind of decision each makes.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kTossButtons{{
    {"toss-heads", "CallCoin"},
    {"toss-tails", "CallCoin"},
    {"toss-first", "ChooseTurnOrder"},
    {"toss-second", "ChooseTurnOrder"},
}};

// An empty result means the name is none of the toss's buttons; ElementGestures tests for that.
std::string_view TossKind(std::string_view name) {
  for (const auto& [button, kind] : kTossButtons)
    if (button == name) return kind;
  return {};
}

}  // namespace

PointerPlayer::PointerPlayer(Driver& game, DuelPresenter& board, DuelScreen& screen,
                             scene::Camera& eye, PlayedSeat& seat, std::uint32_t seed,
                             std::map<std::string, KindTally>& kinds)
    : game_(game),
      board_(board),
      screen_(screen),
      eye_(eye),
      seat_(seat),
      random_(seed),
      kinds_(kinds) {}

// Looks for a spot where a press would really reach this card, as others may overlap it. It tries
// 27 points, the card's origin first and then further out, in fractions of the card's size so that
// its turn and tilt are followed. No value means that none of the points reaches it.
std::optional<Vec2> PointerPlayer::PointOn(const CardEntity& card) const {
  const Vec2 screen(host::Window::PixelSize());
  const float width = board_.CardWidth();
  const float height = board_.CardHeight();
  for (const float down : {0.0f, -0.3f, 0.3f}) {
    for (const float across : {0.0f, -0.1f, 0.1f, -0.2f, 0.2f, -0.3f, 0.3f, -0.4f, 0.4f}) {
      const Vec3 point = card.Owner().ToWorld({across * width, down * height, 0});
      const Vec2 at(eye_.WorldToScreen(point));
      // Points off the screen or within a pixel of its edge are left out before the hit tests.
      if (at.x < 1 || at.y < 1 || at.x > screen.x - 1 || at.y > screen.y - 1) continue;
      if (DuelUi::Under(eye_, at) == &card || DuelUi::Resting(board_, eye_, at) == &card) return at;
    }
  }
  return std::nullopt;
}

// Finds where letting go of the card means exactly this play. The affordance is compared by
// address, so the caller must pass the very object that the card holds in its plays, not an equal
// one.
std::optional<Vec2> PointerPlayer::DropFor(const CardEntity& card, const void* affordance) const {
  std::vector<Vec2> places;
  for (const auto& zone : board_.Zones()) {
    if (!zone) continue;
    places.emplace_back(eye_.WorldToScreen(zone->Owner().Position()));
    for (const auto& standing : zone->Cards())
      if (standing) places.emplace_back(eye_.WorldToScreen(standing->Owner().Position()));
  }
  places.emplace_back(eye_.WorldToScreen(board_.Owner().Position()));
  const Vec2 screen(host::Window::PixelSize());
  // A grid of 19 by 11 points backs up the likely places, for plays whose drop is on no zone or
  // card. On a screen of 1920 by 1080 the first is (96, 90). It comes last, so a zone or a
  // standing card is preferred as the target.
  for (int row = 1; row < 12; ++row)
    for (int column = 1; column < 20; ++column)
      places.push_back(screen * Vec2(column / 20.0f, row / 12.0f));
  for (const Vec2 at : places) {
    if (at.x < 1 || at.y < 1 || at.x > screen.x - 1 || at.y > screen.y - 1) continue;
    if (DuelUi::Meant(&board_, &card, &eye_, at).get() == affordance) return at;
  }
  return std::nullopt;
}

// Adds up to three sorts of gesture for a card on the table: a drag onto an answering slot, a
// press that answers the question, and a drag for each play it offers. Cards in a piled zone go to
// PileGestures instead, as they are reached through the opened pile.
void PointerPlayer::CardGestures(CardEntity& card, CardZone& zone, bool asking,
                                 std::vector<Gesture>& into) {
  if (zone.HasAddress() && DuelPresenter::Piled(zone.Address().Kind())) {
    PileGestures(card, zone, into);
    return;
  }
  const bool answers = asking && !card.Answers().empty();
  const bool placed = asking && screen_.Placeable(&card);
  const bool drags = std::any_of(card.Plays().begin(), card.Plays().end(),
                                 [](const auto& play) { return play && Dragged(play->Action()); });
  // Leaves before PointOn, which may run hit tests at 27 points, when the card has nothing to do.
  if (!answers && !drags && !placed) return;
  const std::optional<Vec2> on = PointOn(card);
  if (!on) return;
  const std::string named =
      "card #" + (card.InstanceId() ? std::to_string(card.InstanceId()->Value) : std::string("?"));
  if (placed) {
    // The card just played is dragged onto the slot that answers where it goes.
    for (const auto& slot : board_.Zones()) {
      if (!slot || slot->Answers().empty()) continue;
      const Vec2 at(eye_.WorldToScreen(slot->Owner().Position()));
      CardZone* landing = nullptr;
      DuelUi::Meant(&board_, &card, &eye_, at, landing);
      // The game's own reading of the drop must name this slot; if another zone would take the
      // card there, the drag would give a different answer.
      if (landing != slot.Get()) continue;
      into.push_back({Asked(*board_.Question()),
                      "drag " + named + " onto " + slot->Address().Print(),
                      [this, from = *on, at] { game_.Drag(from, at); }});
    }
  }
  if (answers) {
    // The encoded option lets Decide see that a card and a panel element stand for the same pick,
    // even though their descriptions differ.
    into.push_back({Asked(*board_.Question()), "press " + named,
                    [this, at = *on] { game_.Click(at); },
                    WorthOf(card.Answers().front()->Option()),
                    wire::ProtocolJson::Encode(card.Answers().front()->Option())});
  }
  for (const auto& play : card.Plays()) {
    if (!play || !Dragged(play->Action())) continue;
    const std::optional<Vec2> drop = DropFor(card, play.get());
    if (!drop) continue;
    into.push_back({std::string(play->Action().KindName()),
                    "drag " + named + " for " + std::string(play->Action().KindName()),
                    [this, from = *on, to = *drop] { game_.Drag(from, to); }});
  }
}

// Adds the plays of a card lying in a pile. The gesture has two stages: the drop point is found
// now, while the card's tile can only be looked up once the pile has been clicked open.
void PointerPlayer::PileGestures(CardEntity& card, CardZone& pile, std::vector<Gesture>& into) {
  // A card played out of a pile, as from the Nexus Deck: the pile is opened, and the card's tile
  // dragged out of the viewer to where its drop means the play.
  const Vec2 at(eye_.WorldToScreen(pile.Owner().Position()));
  // The pile must be what a press at its place opens, and the card needs an instance id, which the
  // description below reads.
  if (DuelUi::PileAt(board_, eye_, at) != &pile || !card.InstanceId()) return;
  const std::string named = "#" + std::to_string(card.InstanceId()->Value);
  for (const auto& play : card.Plays()) {
    if (!play || !Dragged(play->Action())) continue;
    const std::optional<Vec2> drop = DropFor(card, play.get());
    if (!drop) continue;
    // The kind is the pile's own and not the action's. After success Decide counts the action
    // through PublishedKind and this kind beside it.
    into.push_back({kFromAPile, "open " + pile.Address().Print() + " and drag " + named,
                    [this, at, drop = *drop, wanted = &card] {
                      // The viewer needs some frames to open and lay out its tiles before the
                      // search below can find one displayed.
                      game_.Click(at);
                      game_.Step(20);
                      ui::Ref<> tile;
                      Walk(*screen_.Root(), [&](ui::Element& element) {
                        const auto* held = element.Attachment<scene::Handle<CardEntity>>();
                        if (element.Name().starts_with("pile-card-") && held &&
                            held->Get() == wanted && element.IsDisplayed())
                          tile = element.shared_from_this();
                      });
                      // Decide catches this, adds the message to its account of what was tried,
                      // and goes on to another gesture.
                      if (!tile) throw DriverError("the opened pile shows no tile of the card");
                      game_.Drag(tile, drop);
                    }});
  }
}

// Adds the gestures of one element of the panels, if it stands for a decision and can be pointed
// at. The kind comes from what the element carries or from its name; it stays empty for pile tiles
// and declaration rows, which Decide ranks by a rule of its own.
void PointerPlayer::ElementGestures(ui::Element& element, bool asking, std::vector<Gesture>& into) {
  if (!element.IsDisplayed()) return;
  const SurfaceCarries* carried = PromptSurface::Carried(element);
  std::string kind;
  int weight = 0;
  std::string picks;
  if (carried) {
    // Conceding is never made into a gesture, and OfferedKinds leaves it out as well, so it does
    // not count as unreached.
    if (carried->Concede) return;
    if (const auto play = std::dynamic_pointer_cast<const PlayAffordance>(carried->Affordance))
      kind = play->Action().KindName();
    else if (const auto answer =
                 std::dynamic_pointer_cast<const AnswerAffordance>(carried->Affordance);
             answer && asking) {
      kind = Asked(*board_.Question());
      weight = WorthOf(answer->Option());
      picks = wire::ProtocolJson::Encode(answer->Option());
    } else if (carried->Card)
      kind = "ChooseHandPlays";
    else
      return;
  } else if (element.Name() == PromptSurface::CancelName && asking) {
    // Cancelling is met once; done every time, the action would never be made.
    if (kinds_["Cancel"].Answered > 0) return;
    // Offered does not list this kind, so only its Answered count grows. While that is 0 the
    // gesture ranks level with kinds not yet answered.
    kind = "Cancel";
  } else if (const std::string_view toss = TossKind(element.Name()); !toss.empty()) {
    // The coin is called and the turn order chosen on the toss, which keeps the surface away.
    if (!element.IsEnabled()) return;
    kind = toss;
  } else if (!(element.Name().starts_with("pile-card-") &&
               Within(element, PileViewer::PileRowsName)) &&
             !Declaring(element.Name())) {
    // Beside the surface's own, the pile viewer's tiles and the declaration icons and their
    // chooser's rows stand for plays and answers; what they stand for, the answer tells.
    return;
  }
  // The gesture keeps its own reference, so the element stays alive until the gesture is dropped,
  // even if the panel lets go of it.
  const ui::Ref<> target = element.shared_from_this();
  // Pointing serves as a test here: the driver throws when the element cannot be reached, and then
  // no gesture is made of it.
  try {
    game_.PointOn(target);
  } catch (const DriverError&) {
    return;
  }
  into.push_back({kind, "press " + element.Name() + (kind.empty() ? "" : " for " + kind),
                  [this, target, ordering = TossKind(element.Name()) == "ChooseTurnOrder"] {
                    // The text is read before the click, so that it is what the toss showed when
                    // the order was chosen.
                    if (ordering) tossLanded_ = game_.Find<ui::TextElement>("toss-landed")->Text();
                    game_.Click(target);
                  },
                  weight, picks});
  // A found card waiting for its slot is dragged out of the pile viewer onto the table.
  const auto* held = element.Attachment<scene::Handle<CardEntity>>();
  // The drag is added beside the press above, so a tile may yield one press and a drag for each
  // slot that answers.
  if (!asking || !held || !held->Get()) return;
  const wire::Asking& asks = board_.Question()->Question().Asks;
  if (!asks.Is<wire::Asking::ArmySlot, wire::Asking::TrapZone>()) return;
  for (const auto& zone : board_.Zones()) {
    if (!zone || zone->Answers().empty()) continue;
    const Vec2 at(eye_.WorldToScreen(zone->Owner().Position()));
    CardZone* landing = nullptr;
    DuelUi::Meant(&board_, held->Get(), &eye_, at, landing);
    if (landing != zone.Get()) continue;
    into.push_back({Asked(*board_.Question()),
                    "drag " + element.Name() + " onto " + zone->Address().Print(),
                    [this, target, at] { game_.Drag(target, at); }});
  }
}

// Adds a press on an empty slot that answers the question. Its description comes from the address,
// so a slot without one is left out.
void PointerPlayer::SlotGestures(CardZone& slot, std::vector<Gesture>& into) {
  if (slot.Answers().empty() || !slot.HasAddress()) return;
  const Vec2 at(eye_.WorldToScreen(slot.Owner().Position()));
  // A card lying over the slot's centre would take the press, so nothing may be under the point
  // and the slot must be what answers there.
  if (DuelUi::Under(eye_, at) || DuelUi::AnsweringAt(board_, eye_, at) != &slot) return;
  // It weighs less than a drag, so that a card walking to its slot is carried there first.
  into.push_back({Asked(*board_.Question()), "press " + slot.Address().Print(),
                  [this, at] { game_.Click(at); }, -1});
}

// Lists every gesture possible at this moment, from the cards, slots, player blocks and panels.
// With asking set the board must hold a question, since the kinds are read from it.
std::vector<PointerPlayer::Gesture> PointerPlayer::Gather(bool asking) {
  std::vector<Gesture> gestures;
  for (const auto& zone : board_.Zones()) {
    if (!zone) continue;
    for (const auto& card : zone->Cards())
      if (card) CardGestures(*card, *zone, asking, gestures);
    if (asking) SlotGestures(*zone, gestures);
  }
  // Cleared on each call, so the report of an unreached decision tells only of the last gathering.
  blocksMissed_.clear();
  if (asking && board_.HasView()) {
    // A seat named in answer is pressed on its block of the heads-up display.
    for (const auto& [seat, block] : {std::pair(board_.Viewer(), screen_.Heads().NearBlock()),
                                      std::pair(board_.Opponent(), screen_.Heads().FarBlock())}) {
      if (!block || board_.Side(seat).Answers().empty()) continue;
      const std::variant<Vec2, std::string> on = PointOnBlock(*block, board_.Side(seat));
      if (const auto* why = std::get_if<std::string>(&on)) {
        blocksMissed_.push_back("the block of " + wire::Name(seat) + " " + *why);
        continue;
      }
      gestures.push_back({Asked(*board_.Question()), "press the block of " + wire::Name(seat),
                          [this, at = std::get<Vec2>(on)] { game_.Click(at); }});
    }
  }
  // The two end phase controls are walked as roots of their own beside the screen's root; a null
  // one is skipped.
  std::vector<ui::Element*> roots{screen_.Root().get(), screen_.Heads().EndPhase().get(),
                                  screen_.Declaring().TouchEndPhase().get()};
  for (ui::Element* root : roots)
    if (root)
      Walk(*root, [&](ui::Element& element) { ElementGestures(element, asking, gestures); });
  return gestures;
}

// Gives either a screen point that counts as a press on this side's block, or the reason there is
// none, worded to follow "the block of" and the seat's name.
std::variant<Vec2, std::string> PointerPlayer::PointOnBlock(const ui::Element& block,
                                                            const DuelSide& side) const {
  if (const std::optional<std::string> hidden = locate::WhyHidden(block)) return *hidden;
  // The plate lets the pointer through to the table beneath, which takes a press within the
  // block's rectangle as the seat's: the point must be one that no control above it takes.
  const Rect shown = block.WorldRect().Intersection(block.WorldClip());
  ui::Ref<> cover;
  for (const float down : {0.5f, 0.3f, 0.7f})
    for (const float across : {0.5f, 0.3f, 0.7f, 0.1f, 0.9f}) {
      // For a visible part at (100, 40) of size 200 by 80, the first point is its centre, (200,
      // 80), and the next is (160, 80).
      const Vec2 inside = shown.Min() + shown.Size() * Vec2(across, down);
      const Vec2 at = block.Panel()->ToScreen(inside);
      const ui::Ref<> picked = ui::PickOnScreen(at);
      // Two coordinate systems meet here: the pick takes the screen point, while DuelistAt takes
      // the point within the panel.
      if (!picked && screen_.DuelistAt(inside) == &side) return at;
      if (picked && !cover) cover = picked;
    }
  return cover ? "is covered by " + locate::Describe(*cover) : std::string("takes no press");
}

// Waits up to 12 frames for the decision to be published. With confirm set it then presses the
// prompt's and the pile viewer's confirm buttons in turn, waiting again after each, because a
// choice of several is only published once it is confirmed.
bool PointerPlayer::AwaitPublished(bool confirm) {
  for (int frame = 0; frame < 12; ++frame) {
    game_.Step();
    if (seat_.Published()) return true;
  }
  if (!confirm) return false;
  for (const char* button : {PromptSurface::OkName.data(), PileViewer::PileConfirmName.data()}) {
    if (!game_.IsShown(button)) continue;
    const auto pressed = game_.Find(button);
    if (!pressed->IsEnabled()) continue;
    try {
      game_.Click(pressed);
    } catch (const DriverError&) {
      // A button that cannot be clicked does not end the search, as the other one may still be the
      // right one.
      continue;
    }
    for (int frame = 0; frame < 12; ++frame) {
      game_.Step();
      if (seat_.Published()) return true;
    }
  }
  return false;
}

// Being enabled is not enough: the driver must also be able to point at the button, which it
// cannot while something keeps it out of reach.
bool PointerPlayer::TossPressable(std::string_view name) const {
  const auto button = screen_.TossOverlay().Root()->Find<ui::Button>(name);
  if (!button || !button->IsEnabled()) return false;
  try {
    game_.PointOn(button);
  } catch (const DriverError&) {
    return false;
  }
  return true;
}

// True while the coin waits to be called. Decide takes this as something to decide even when there
// is neither a question nor an offer.
bool PointerPlayer::Calling() const {
  return TossPressable("toss-heads") || TossPressable("toss-tails");
}

// Lets the toss play until one of its buttons can be pressed, it goes away, or 600 frames have
// passed. With no toss up it takes no step.
void PointerPlayer::WatchTheToss() {
  const auto pressable = [this] {
    return std::any_of(kTossButtons.begin(), kTossButtons.end(),
                       [this](const auto& button) { return TossPressable(button.first); });
  };
  int frames = 0;
  for (; frames < 600 && screen_.TossOverlay().Up() && !pressable(); ++frames) game_.Step();
  // Keeps the longest wait met so far, in the unit of kFrame.
  tossWatched_ = std::max(tossWatched_, frames * Driver::kFrame);
}

// A question comes before the coin, and the coin before the offer. Several actions of one kind
// count once, as the result is a set.
std::set<std::string> PointerPlayer::OfferedKinds(bool asking) const {
  if (asking) return {Asked(*board_.Question())};
  // The coin is called before anything offered beside it can be chosen.
  if (Calling()) return {"CallCoin"};
  std::set<std::string> kinds;
  if (const auto& offer = board_.Offer())
    for (const auto& entry : offer->Actions())
      if (!entry.Action().Is<DuelAction::Concede>()) kinds.emplace(entry.Action().KindName());
  return kinds;
}

std::string PointerPlayer::Described(bool asking) const {
  std::string said = asking ? "the question " : "the offer of";
  for (const std::string& kind : OfferedKinds(asking)) said += " " + kind;
  // While the coin is called there may be no offer to read a revision from, so none is given.
  if (asking || !Calling())
    said += " at revision " +
            std::to_string(asking ? board_.Question()->Revision() : board_.Offer()->Revision());
  if (asking) {
    said += ", options";
    for (const auto& option : board_.Question()->Options())
      said += " " + wire::ProtocolJson::Encode(option.Option());
  }
  return said;
}

// Makes the decision without the pointer so that the duel can go on: heads for the coin, the first
// option for a question, or the first action that is not a concession. Decide calls it with
// Pointing off, so it does not pass for the player's own.
void PointerPlayer::GoOnWithout(bool asking) {
  if (!asking && Calling()) {
    screen_.TossOverlay().Call(wire::CoinFace::Heads);
    return;
  }
  if (asking) {
    const auto& question = board_.Question();
    // A question that takes several answers has to be given a list, even for a single pick.
    if (question->TakesSeveral())
      seat_.AnswerAll(std::vector{question->At(0)});
    else
      seat_.Answer(question->At(0));
    return;
  }
  for (const auto& entry : board_.Offer()->Actions()) {
    if (entry.Action().Is<DuelAction::Concede>()) continue;
    seat_.Take(entry);
    return;
  }
}

// Adds the pile kind to OfferedKinds when a piled card has a play made by dragging. A card
// playable from a pile thus counts under its action's kind and under this one.
std::set<std::string> PointerPlayer::Offered(bool asking) const {
  std::set<std::string> kinds = OfferedKinds(asking);
  if (asking) return kinds;
  for (const auto& zone : board_.Zones()) {
    if (!zone || !zone->HasAddress() || !DuelPresenter::Piled(zone->Address().Kind())) continue;
    for (const auto& card : zone->Cards())
      if (card && std::any_of(card->Plays().begin(), card->Plays().end(),
                              [](const auto& play) { return play && Dragged(play->Action()); }))
        kinds.emplace(kFromAPile);
  }
  return kinds;
}

// Makes one decision by pointer, in up to 24 attempts, and keeps the tallies. It throws when there
// is nothing to decide.
void PointerPlayer::Decide() {
  // This comes before the question is read, because it steps the game and the board may change
  // meanwhile.
  WatchTheToss();
  const bool asking = board_.Question() != nullptr;
  if (!asking && !board_.Offer() && !Calling()) throw DriverError("the player is asked nothing");
  ++decisions_;
  const std::set<std::string> offered = Offered(asking);
  for (const std::string& kind : offered) ++kinds_[kind].Offered;

  // Gathers the offered kinds seen on screen in any attempt; they are added to the tally once,
  // when the decision ends.
  std::set<std::string> drawn;
  std::set<std::string> done;
  std::set<std::string> picked;
  std::string tried;
  for (int attempt = 0; attempt < 24; ++attempt) {
    // Gathered afresh each time, once the panels have come to rest: a press may have opened a
    // chooser or a pile, or picked a tile. A pile or Reserve looked at is closed first.
    game_.Step(20);
    // A decision may come through late, after the wait for it ended. Another gesture must not
    // follow it.
    if (seat_.Published()) return;
    if (screen_.ViewerOpen() && game_.IsShown("pile-close")) {
      game_.Click("pile-close");
      game_.Step(20);
    }
    std::vector<Gesture> gestures = Gather(asking);
    for (const Gesture& gesture : gestures)
      if (offered.contains(gesture.Kind)) drawn.insert(gesture.Kind);
    // Drops what was tried, by description and by option. Without the second test, a card and a
    // tile for one option would both be pressed, and the second press would take the pick back.
    std::erase_if(gestures, [&](const Gesture& gesture) {
      return done.contains(gesture.Said) ||
             (!gesture.Picks.empty() && picked.contains(gesture.Picks));
    });
    if (gestures.empty() && !done.empty()) {
      // Every gesture was tried: a tile picked on the way may be what keeps the set from being
      // confirmed, so each may be pressed again, which takes its pick back.
      done.clear();
      picked.clear();
      gestures = Gather(asking);
    }
    if (gestures.empty()) {
      // Nothing drawn yet to answer with: under load the panel or the marks of a new question may
      // come a few frames late, so it is looked for again before it counts as unreachable.
      if (done.empty()) continue;
      break;
    }

    // The kinds made least often first. A gesture that only the answer names may stand for any
    // offered kind that no other gesture shows.
    int unnamed = 1 << 20;
    for (const std::string& kind : offered)
      if (!drawn.contains(kind)) unnamed = std::min(unnamed, kinds_[kind].Answered);
    const auto rank = [&](const Gesture& gesture) {
      return gesture.Kind.empty() ? unnamed : kinds_[gesture.Kind].Answered;
    };
    // min_element returns the first of equals, so shuffling beforehand makes the choice among ties
    // random, yet tied to the seed.
    std::shuffle(gestures.begin(), gestures.end(), random_);
    const Gesture gesture = *std::min_element(
        gestures.begin(), gestures.end(), [&](const Gesture& one, const Gesture& other) {
          // The count decides first and the weight only among equals: a kind answered once with
          // weight 0 goes before one answered three times with weight 5. Weights are negated so
          // that the heavier comes first; a slot's -1 becomes 1 and follows a drag's 0.
          return std::pair(rank(one), -one.Weight) < std::pair(rank(other), -other.Weight);
        });
    // Noted before it is performed, so that a gesture which throws is not picked again at once.
    done.insert(gesture.Said);
    if (!gesture.Picks.empty()) picked.insert(gesture.Picks);
    tried += "; " + gesture.Said;

    // Stays set through the wait and the confirming press, as the decision may be published only
    // then.
    seat_.Pointing = true;
    bool published = false;
    try {
      gesture.Perform();
      published = seat_.Published() || AwaitPublished(true);
    } catch (const DriverError& error) {
      tried += std::string(" (") + error.what() + ")";
    }
    seat_.Pointing = false;
    if (published) {
      // What was published may differ from the kind the gesture was filed under, or that kind may
      // be empty. The published kind counts as drawn, since the pointer has just made it.
      if (offered.contains(seat_.PublishedKind)) drawn.insert(seat_.PublishedKind);
      for (const std::string& kind : drawn) ++kinds_[kind].Drawn;
      ++kinds_[seat_.PublishedKind].Answered;
      if (gesture.Kind == kFromAPile) ++kinds_[kFromAPile].Answered;
      return;
    }
    // A card inspected instead is put back with the panel's close button.
    if (screen_.Inspecting() && game_.IsShown("inspect-close")) game_.Click("inspect-close");
    game_.Step(2);
    if (seat_.Published()) return;
  }
  // The kinds that were seen still count as drawn, which tells a kind that showed but did not go
  // through from one that never appeared.
  for (const std::string& kind : drawn) ++kinds_[kind].Drawn;
  std::string said = Described(asking) + (tried.empty() ? ": nothing drawn" : ": tried" + tried);
  for (const std::string& missed : blocksMissed_) said += "; " + missed;
  unreached_.push_back(std::move(said));
  GoOnWithout(asking);
}

}  // namespace quennath::presentation
