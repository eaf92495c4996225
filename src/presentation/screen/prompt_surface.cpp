/*
 * Turns the board's question, plays and answers into a panel of card tiles, worded entries and
 * buttons, under a line that says what is going on. Proposal is the refresh: it shows a halt,
 * withdraws the panel, or has Distributed empty and refill it, then writes the line and decides
 * whether the panel comes in. Tiles and buttons carry their play, answer or card as an attachment,
 * and clicks pass these to decisions_ or its picks, which own the choice. A withdrawn panel keeps
 * its contents until its entrance reports it gone. Flagged runs at the end of each refresh and
 * sets the concede, leave and pace controls, which can stand without the panel.
 */
#include "presentation/screen/prompt_surface.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "core/unicode.h"
#include "platform/ui/events.h"
#include "platform/ui/style_values.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_zone.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/board/play_verdict.h"
#include "presentation/cards/card_art.h"
#include "presentation/cards/live/live_card_element.h"
#include "presentation/motion/chair_names.h"
#include "presentation/screen/duel_decisions.h"
#include "presentation/screen/screen_elements.h"
#include "presentation/screen/surface_rules.h"
#include "presentation/services/duel_preferences.h"
#include "presentation/services/sounds.h"
#include "presentation/services/touch_layout.h"
#include "words/duel/event_words.h"
#include "words/duel/narration.h"

namespace quennath::presentation {
namespace {

using wire::DuelAction;
using words::Narration;
using words::Phrase;

std::string Digits(std::int64_t value) { return std::to_string(value); }

/// The built-in card back, loaded once and held for the process: every back tile shows it.
const CardFace& TheBack() {
  static const CardFace back = CardArt::Load(CardArt::BackResource);
  return back;
}

// Gives the element's existing attachment or a fresh one, so writing one field leaves the others
// as they were. Buttons that live through many refreshes depend on this.
SurfaceCarries& Carry(ui::Element& element) {
  if (SurfaceCarries* carried = element.Attachment<SurfaceCarries>()) return *carried;
  return element.Attach<SurfaceCarries>();
}

// Null covers three cases alike: nothing attached, an empty affordance, and an affordance that is
// an answer rather than a play.
std::shared_ptr<const PlayAffordance> PlayCarried(const ui::Element& element) {
  const SurfaceCarries* carried = PromptSurface::Carried(element);
  return carried ? std::dynamic_pointer_cast<const PlayAffordance>(carried->Affordance) : nullptr;
}

}  // namespace

// The entrance is built from dock_ and panel_, so both must be declared before it in the class.
// The end-phase button and its label may be null; the other elements are looked up by name under
// root.
PromptSurface::PromptSurface(ui::Element& root, DuelPresenter* board, ChairNames* chairs,
                             DuelDecisions& decisions, SurfaceNeeds& needs,
                             std::shared_ptr<const ui::LayoutDocument> menuItem,
                             std::shared_ptr<const ui::LayoutDocument> trayEntry,
                             ui::Ref<ui::Button> endPhase, ui::Ref<ui::TextElement> endPhaseLabel)
    : root_(root),
      board_(board),
      chairs_(chairs),
      decisions_(decisions),
      needs_(needs),
      menuTemplate_(std::move(menuItem)),
      trayTemplate_(std::move(trayEntry)),
      proposed_(ScreenElements::Found(root, SurfaceName)),
      dock_(ScreenElements::Found(root, DockName)),
      panel_(ScreenElements::Found(root, PanelName)),
      line_(ScreenElements::Found<ui::Label>(root, LineName)),
      verdict_(ScreenElements::Found<ui::Label>(root, VerdictName)),
      items_(ScreenElements::Found(root, ItemsName)),
      scroll_(ScreenElements::Found<ui::ScrollView>(root, ScrollName)),
      chevron_(ScreenElements::Found<ui::Button>(root, ChevronName)),
      actions_(ScreenElements::Found(root, ActionsName)),
      ok_(ScreenElements::Found<ui::Button>(root, OkName)),
      pass_(ScreenElements::Found<ui::Button>(root, PassName)),
      cancel_(ScreenElements::Found<ui::Button>(root, CancelName)),
      concede_(ScreenElements::Found<ui::Button>(root, ConcedeName)),
      leave_(ScreenElements::Found<ui::Button>(root, LeaveName)),
      pace_(ScreenElements::Found(root, PaceName)),
      endPhase_(std::move(endPhase)),
      endPhaseLabel_(std::move(endPhaseLabel)),
      entrance_(dock_, panel_, FromAbove, EnteringSeconds, LeavingSeconds) {
  // The line carries seat and card names from outside: it shows them as they stand.
  line_->SetMarkup(false);
  connections_.Add(chevron_->Clicked(), [this] { Fold(); });
  connections_.Add(leave_->Clicked(), [this] { needs_.AskToLeave(); });
  if (endPhase_) connections_.Add(endPhase_->Clicked(), [this] { EndThePhase(*endPhase_); });
  // The contents are cleared when the panel has finished leaving, so it does not go blank while
  // still in sight.
  connections_.Add(entrance_.Gone, [this] { Unproposed(); });
}

PromptSurface::~PromptSurface() {
  // The document may outlive the screen: no tile may call back into it.
  items_->Clear();
  cardItems_.clear();
  wordItems_.clear();
  cardHolders_.clear();
  wordHolders_.clear();
}

// The pass and concede handlers capture no action: they read what their button carries when
// clicked, because Controls and Flagged replace it at each refresh.
void PromptSurface::HookButtons() {
  ScreenElements::Labelled(*cancel_, Narration::Say(Phrase::ButtonCancel));
  ScreenElements::Labelled(*pass_, Narration::Say(Phrase::ButtonPass));
  ScreenElements::Labelled(*ok_, Narration::Say(Phrase::ButtonOk));
  connections_.Add(ok_->Clicked(), [this] { decisions_.Picks().Confirm(); });
  connections_.Add(pass_->Clicked(), [this] {
    // Published handlers may rebuild the surface, which replaces what the button carries.
    const std::shared_ptr<const PlayAffordance> pass = PlayCarried(*pass_);
    decisions_.Play(pass);
  });
  connections_.Add(cancel_->Clicked(), [this] { decisions_.Drop(); });
  connections_.Add(concede_->Clicked(), [this] {
    // Concede gets a function that reads the offer rather than the offer itself. Whenever it is
    // called it gives what Flagged stored last, or none if conceding is no longer offered.
    decisions_.Concede([this]() -> std::optional<session::OfferedAction> {
      const SurfaceCarries* carried = Carried(*concede_);
      return carried ? carried->Concede : std::nullopt;
    });
  });
  ScreenElements::Marked(*ScreenElements::Found(*concede_, MarkName), ConcedeIconResource,
                         InkStrong);
  ScreenElements::Marked(*ScreenElements::Found(*leave_, MarkName), LeaveIconResource, InkStrong);
}

// Looks without creating: null for an element that was never given anything to carry, where Carry
// would attach an empty record.
const SurfaceCarries* PromptSurface::Carried(const ui::Element& element) {
  return element.Attachment<SurfaceCarries>();
}

// Refreshing.

void PromptSurface::Proposal() {
  // A halt comes before all else, so its words show whatever the board, the link or the inspect
  // panel say.
  if (needs_.Halting()) {
    Halted();
    return;
  }
  const bool asking = board_ && board_->Question();
  // The inspect panel normally hides the surface. On a touch layout an open question is the
  // exception and stays up beside it.
  const bool uncovered = !needs_.InspectOpen() || (asking && Touch());
  // With a working link, no toss and no card being taken, there must still be a question or an
  // offer, or the panel is withdrawn.
  if (!Up(needs_.Link()) || !uncovered || needs_.TossUp() || decisions_.Taking() || !board_ ||
      (!asking && !board_->Offer())) {
    NoProposal();
    return;
  }
  // Calls off a pending clean-up: if the panel was still leaving, Unproposed would otherwise wipe
  // the contents built below.
  emptying_ = false;
  proposed_->SetShown(true);
  const std::shared_ptr<const PlayVerdict> verdict = board_->Verdict();
  Said(*verdict_, verdict.get());
  // Compared by pointer, so redrawing the same refusal stays silent while a new one sounds even if
  // its words are the same.
  if (verdict && verdict != refusalHeard_) Sounds::Play(SoundCue::Error);
  refusalHeard_ = verdict;
  // Must come before the line and the entrance: Happening reads the pending triggers off the
  // tiles, and the rule below looks at the tiles and at the play the pass button carries.
  Distributed(asking);
  line_->SetText(Happening());

  // True when the offer holds something besides passing and conceding. An offer of just those two
  // leaves it false.
  bool beside = false;
  if (const auto& offer = board_->Offer())
    for (const auto& action : offer->Actions())
      beside = beside || !action.Action().Is<DuelAction::Pass, DuelAction::Concede>();
  const bool comesIn = SurfaceRules::ComesIn({
      .Asking = asking,
      .Items = !cardItems_.empty() || !wordItems_.empty(),
      .OrderedPick = decisions_.Picks().OrderedPick().has_value(),
      .Verdict = verdict != nullptr,
      .Pass = PlayCarried(*pass_) != nullptr,
      .Beside = beside,
      .AutoChoosing = needs_.AutoChoosing(),
      .Showing = needs_.ShowingOptions(),
  });
  entrance_.Set(comesIn);
  Flagged();
}

// Shows the halt words in an emptied panel, with no pass, cancel or end-phase button. Clearing
// emptying_ first keeps a late Gone signal from erasing those words.
void PromptSurface::Halted() {
  emptying_ = false;
  Emptied();
  Controls(nullptr, false);
  Ending(nullptr);
  proposed_->SetShown(true);
  entrance_.Set(true);
  line_->SetText(needs_.Halting().value_or(""));
  Said(*verdict_, nullptr);
  Folded();
  Flagged();
}

// Starts the withdrawal but leaves the line, verdict and tiles for Unproposed. The end-phase
// buttons are cleared at once. Flagged comes last because it may show the surface again for the
// concede or leave button.
void PromptSurface::NoProposal() {
  emptying_ = true;
  proposed_->SetShown(false);
  entrance_.Set(false);
  Ending(nullptr);
  Flagged();
}

void PromptSurface::Unproposed() {
  // If a proposal or a halt came up while the panel was leaving, the contents are new and must
  // stay.
  if (!emptying_) return;
  line_->SetText("");
  Said(*verdict_, nullptr);
  Emptied();
  Controls(nullptr, false);
  Folded();
}

// The choice is kept in collapsed_, so the panel stays folded through later refreshes until the
// chevron is pressed again.
void PromptSurface::Fold() {
  Sounds::Play(SoundCue::PanelFold);
  collapsed_ = !collapsed_;
  Folded();
}

void PromptSurface::Flagged() {
  const bool hasView = board_ && board_->HasView();
  // The branch below reads board_ unchecked, so this rule must grant Concede only when there is a
  // view.
  const SurfaceRules::Row row = SurfaceRules::Beside({
      .HasView = hasView,
      .Watching = hasView && board_->Watching(),
      .Replaying = hasView && board_->Replaying(),
      .Tutorial = needs_.Tutorial(),
      .Halted = needs_.Halting().has_value(),
  });
  std::optional<session::OfferedAction> concede;
  if (row.Concede) {
    concede = board_->Conceding();
    // The rule is given the flag's present state along with the new facts, so the result can
    // depend on whether the flag was already up. Skipping a refresh or resetting flagged_
    // elsewhere would change the outcome.
    flagged_ = SurfaceRules::FlagUp({
        .Was = flagged_,
        .Halted = needs_.Halting().has_value(),
        .Ongoing = board_->Result().Is<wire::GameResult::Ongoing>(),
        .Link = needs_.Link(),
        .Conceding = concede.has_value(),
        .Open = board_->Offer() || board_->Question(),
    });
  } else {
    flagged_ = false;
  }
  if (!row.Leave) needs_.StayWatching();

  const bool uncovered = !needs_.InspectOpen();
  // Written even when the button is hidden, so an offer that is gone does not linger on it.
  Carry(*concede_).Concede = concede;
  // The inspect panel hides the buttons without lowering flagged_, so the concede button can
  // return at the next refresh after it closes.
  const bool conceding = flagged_ && uncovered;
  const bool leaving = row.Leave && uncovered;
  // Pace controls come only along with the leave button: a row that grants both shows neither
  // while the inspect panel is open, and Transporting is then told false.
  const bool pacing = leaving && row.Pace;
  concede_->SetShown(conceding);
  leave_->SetShown(leaving);
  pace_->SetShown(pacing);
  needs_.Transporting(pacing);
  // The two buttons stand alone, with the panel out, when there is nothing to propose.
  if ((conceding || leaving) && !proposed_->IsShown()) {
    proposed_->SetShown(true);
    entrance_.Set(false);
  }
}

// Brings the picked look of the standing tiles up to date without rebuilding them. A tile counts
// as picked through its affordance or through its card; hand tiles carry just the card, since one
// card may belong to several plays.
void PromptSurface::Marks() {
  const DuelPicks& picks = decisions_.Picks();
  for (const auto* list : {&cardItems_, &wordItems_})
    for (const auto& tile : *list) {
      const SurfaceCarries* carried = Carried(*tile);
      const CardEntity* card = carried ? carried->Card.Get() : nullptr;
      tile->SetClass(PickedClass,
                     carried && ((carried->Affordance && picks.Marked(*carried->Affordance)) ||
                                 (card && picks.Marked(*card))));
    }
  ok_->SetEnabled(decisions_.Picks().Confirmable());
}

// Rewrites the line alone, for a change in the picks that leaves the tiles standing.
void PromptSurface::Reworded() {
  // While halted the line holds the halt words, whatever a pick on the board did meanwhile.
  if (needs_.Halting()) return;
  line_->SetText(Happening());
}

void PromptSurface::EndThePhase(const ui::Element& button) {
  // Takes its own share of the play before anything else runs, since playing it may refresh the
  // surface and replace what the button carries.
  const std::shared_ptr<const PlayAffordance> ending = PlayCarried(button);
  Sounds::Play(SoundCue::ConfirmOk);
  decisions_.Play(ending);
}

// The line.

std::string PromptSurface::Happening() {
  // The first state that fits decides the line: an ordered pick, an open question, a duel that is
  // over, the other seat's turn, then the player's own move, with the cost of a hand set if one is
  // open.
  DuelPicks& picks = decisions_.Picks();
  if (const std::optional<int> owed = picks.OrderedPick()) {
    // The position is the next one to fill, capped at the number owed. With 3 owed, 1 chosen reads
    // position 2 of 3; with all 3 chosen it stays at 3 of 3 rather than 4.
    const auto chosen = static_cast<int>(picks.PickedInOrder().size());
    return Narration::Say(Phrase::AskPickedCard, "position", Digits(std::min(chosen + 1, *owed)),
                          "of", Digits(*owed)) +
           std::string(Separator) +
           Narration::Say(Phrase::PicksChosen, "chosen", Digits(chosen), "owed", Digits(*owed));
  }
  if (board_ && board_->Question()) {
    std::string line = board_->Asked().value_or("");
    // A question answered with several cards also gets a running count of chosen against owed.
    if (const std::optional<wire::Asking> set = picks.OpenSet())
      line += std::string(Separator) + Narration::Say(Phrase::PicksChosen, "chosen",
                                                      Digits(picks.PickedSoFar()), "owed",
                                                      Digits(DuelPicks::Owed(*set)));
    return line;
  }
  // A missing board or view, or nobody to act, reads as a finished duel too, so below this point
  // ToAct holds a seat and the result is ongoing.
  if (!board_ || !board_->HasView() || !board_->ToAct() ||
      !board_->Result().Is<wire::GameResult::Ongoing>())
    return Narration::Say(Phrase::LineDuelOver);
  if (const wire::PlayerId toAct = *board_->ToAct(); toAct != board_->Viewer())
    return Narration::Say(Phrase::LineWaitingFor, "name", Account(toAct));
  const std::string expected = board_->Expected().value_or(Narration::Say(Phrase::LineYourMove));
  if (!picks.HandSetOpen()) {
    const auto& window = board_->Window();
    if (!window) return expected;
    // Within a window, the latest event about the cards with pending triggers is preferred; the
    // general words for the window are used when there is none.
    if (std::optional<std::string> latest = Happened(board_, Asking())) return *latest;
    return window->Step == wire::WindowStep::QuickEffects
               ? Narration::Say(Phrase::LineFastEffectWindow)
               : Waiting();
  }
  const std::string total = Digits(picks.HandPicksCost());
  const std::optional<std::int64_t> budget = picks.HandSetBudget();
  // With picks costing 5 and a budget of 7 the phrase gets both numbers; when no budget is known,
  // another phrase gives the 5 alone.
  return expected + std::string(Separator) +
         (budget
              ? Narration::Say(Phrase::LineHandSetCost, "total", total, "budget", Digits(*budget))
              : Narration::Say(Phrase::LineHandSetCostOpen, "total", total));
}

// Collects the cards behind the pending triggers on the tiles, so it is right only after
// Distributed has run. Tiles that carry an answer or just a card are skipped, and a card with two
// pending triggers is listed twice.
std::vector<wire::CardInstanceId> PromptSurface::Asking() const {
  std::vector<wire::CardInstanceId> cards;
  for (const auto& tile : cardItems_) {
    const std::shared_ptr<const PlayAffordance> play = PlayCarried(*tile);
    if (!play) continue;
    if (const wire::PendingTrigger* pending = SurfaceRules::Pending(play->Action()))
      cards.push_back(pending->Card);
  }
  return cards;
}

std::string PromptSurface::Waiting() const {
  // The pointers outlast the local play in the loop because the tiles in cardItems_ still carry
  // the same plays. They must not be kept past the next Emptied.
  std::vector<const wire::PendingTrigger*> waiting;
  for (const auto& tile : cardItems_)
    if (const std::shared_ptr<const PlayAffordance> play = PlayCarried(*tile))
      if (const wire::PendingTrigger* pending = SurfaceRules::Pending(play->Action()))
        waiting.push_back(pending);
  // No pending trigger gives a general phrase, one is named by card and trigger, and more are
  // counted: three give the plural phrase with 3.
  if (waiting.empty()) return Narration::Say(Phrase::LineTriggerWaiting);
  if (waiting.size() == 1)
    return Narration::Say(
        Phrase::LineOneTriggerWaiting, "card",
        ScreenElements::Upper(Narration::Card(waiting.front()->CardName).value_or("")), "trigger",
        ScreenElements::Upper(Narration::Word(waiting.front()->Trigger)));
  const auto count = static_cast<std::int64_t>(waiting.size());
  return Narration::Counted(Phrase::LineTriggersWaiting, count, Digits(count));
}

// The chair names may be absent, or may not know this seat; either way the plain word for the seat
// is used.
std::string PromptSurface::Account(wire::PlayerId chair) const {
  if (const ChairNames* names = chairs_.Get())
    if (std::optional<std::string> name = names->Name(chair)) return *name;
  return Narration::Say(chair == wire::PlayerId::One ? Phrase::SeatOne : Phrase::SeatTwo);
}

std::optional<std::string> PromptSurface::Happened(const DuelPresenter* board,
                                                   std::span<const wire::CardInstanceId> about) {
  return words::EventWords::Latest(board, about);
}

// Without a view the window counts as closed, whatever the board would say.
bool PromptSurface::Paneled(const DuelAction& action) const {
  const bool inWindow = board_ && board_->HasView() && board_->Window().has_value();
  return SurfaceRules::Paneled(action, inWindow);
}

bool PromptSurface::Touch() const { return TouchLayout::On(root_); }

// Building.

void PromptSurface::Emptied() {
  // The elements, the tile lists and the holders go together, so that Marks and Waiting cannot
  // read tiles of an earlier board.
  items_->Clear();
  cardItems_.clear();
  wordItems_.clear();
  cardHolders_.clear();
  wordHolders_.clear();
  decisions_.Picks().Emptied();
}

void PromptSurface::Distributed(bool asking) {
  Emptied();
  DuelPicks& picks = decisions_.Picks();
  const std::optional<wire::Asking> set = picks.OpenSet();
  // Forgotten before the walk over the zones, which records the links anew through Flippable.
  // Clearing them later would lose the fresh ones.
  picks.ForgetWhatAnswersStandFor();
  std::shared_ptr<const PlayAffordance> pass;
  std::shared_ptr<const PlayAffordance> ending;
  if (board_) {
    for (const auto& zoneHandle : board_->Zones()) {
      CardZone* zone = zoneHandle.Get();
      if (!zone) continue;
      for (const auto& cardHandle : zone->Cards()) {
        CardEntity* card = cardHandle.Get();
        if (!card) continue;
        Dealt(*card, *zone);
        // A Reserve card to flip carries its answer, so that it is pressed on the table too.
        if (set && !card->Answers().empty()) Flippable(*card, *zone, card->Answers().front(), *set);
      }
    }

    // One revealed card with a known face is enough for the pile viewer to carry the taking plays.
    // If all of them are blank, those plays become worded entries here.
    const bool shown =
        std::any_of(board_->Revealed().begin(), board_->Revealed().end(),
                    [](const auto& card) { return card.Get() && !card.Get()->IsBlank(); });
    // Several plays may name the same hand card, which gets a single tile: plays of A with B and
    // of A with C give tiles A, B, C. A hand play without cards skips that branch and is judged by
    // the ones below it.
    std::vector<wire::CardInstanceId> tiled;
    for (const auto& play : board_->Plays()) {
      const DuelAction& action = play->Action();
      const auto* hand = action.As<DuelAction::ChooseHandPlays>();
      if (Paneled(action)) {
        // A play met here comes without a card or zone, so its tile shows the card back and no
        // place mark.
        Item(play, nullptr, nullptr);
      } else if (hand && !hand->Cards.empty()) {
        for (const wire::CardInstanceId card : hand->Cards) {
          if (std::find(tiled.begin(), tiled.end(), card) != tiled.end()) continue;
          tiled.push_back(card);
          HandPlayable(card);
        }
      } else if (SurfaceRules::Activation(action) || action.Is<DuelAction::Concede>()) {
        // The declaration icons, the concede flag and the tiles carry these.
      } else if (action.Is<DuelAction::Pass>()) {
        // Not given a tile: Controls puts it on the pass button. If there were several, the last
        // would win.
        pass = play;
      } else if (action.Is<DuelAction::EndPhase>() && endPhase_) {
        // Taken out of the entries only if the screen has an end-phase button. Without one the
        // play becomes a worded entry, and the touch button gets nothing either.
        ending = play;
      } else if (shown && action.Is<DuelAction::TakeFoundCard, DuelAction::TakeScriedCard,
                                    DuelAction::PickCardsInOrder>()) {
        // The pile viewer shows the revealed cards, and carries these.
      } else {
        // Among these, the decline of a trigger whose card is not drawn: its tile fires it, and
        // this entry is the only way to turn it down.
        Worded(play);
      }
    }
    for (const auto& answer : board_->Answers()) Worded(answer);
  }
  // Holders are added after all tiles are made, which puts every card tile before the worded
  // entries whatever order the plays came in.
  for (const auto& holder : cardHolders_) items_->Add(holder);
  for (const auto& holder : wordHolders_) items_->Add(holder);
  // Folded must follow Controls, because it reads whether the pass and cancel buttons are shown.
  Controls(pass, asking);
  Ending(ending);
  Folded();
}

void PromptSurface::Dealt(CardEntity& card, CardZone& zone) {
  // Copied: nothing here changes the board, but the list is the card's own.
  const PlayAffordances plays = card.Plays();
  for (const auto& play : plays) {
    if (Paneled(play->Action()))
      Item(play, &card, &zone);
    else if (play->Action().Is<DuelAction::DeclineTrigger>())
      // Nothing else on the table lets the player turn down an optional trigger.
      Worded(play);
  }
  // Attached equipment is reached through its wearer and dealt with the wearer's zone, so its tile
  // gets that zone's mark. The call repeats for equipment on equipment, so attachments must not
  // form a loop.
  for (const auto& worn : card.AttachedEquipment())
    if (CardEntity* equipment = worn.Get()) Dealt(*equipment, zone);
}

// Gives null when there is no template, and callers then leave the tile out. The holder is stored
// here, but the caller must add the tile to cardItems_: the next tile's number comes from that
// list, starting at 0, and Marks looks for tiles there.
ui::Ref<ui::Button> PromptSurface::Tile() {
  if (!menuTemplate_) return nullptr;
  const ui::Ref<> made = menuTemplate_->Instantiate();
  ui::Ref<ui::Button> tile =
      ScreenElements::InEntry<ui::Button>(*made, MenuItemName, MenuItemComponent);
  tile->SetName("duel-menu-item-" + std::to_string(cardItems_.size()));
  // The instance holds the template's sheets: it goes into the items whole.
  cardHolders_.push_back(made);
  return tile;
}

// The place mark is hidden whenever a step fails: no zone, a zone without an address, no mark for
// that address, or a texture that did not load.
void PromptSurface::Placed(ui::Element& tile, const CardZone* zone) {
  const ui::Ref<> place = ScreenElements::InEntry(tile, PlaceName, MenuItemComponent);
  std::optional<std::string> resource;
  if (zone && zone->HasAddress()) resource = SurfaceRules::ZoneMarkResource(zone->Address());
  const bool pictured = resource && Pictured(*place, render::Texture::Load(*resource));
  place->SetShown(pictured);
}

void PromptSurface::Item(const std::shared_ptr<const PlayAffordance>& play, const CardEntity* card,
                         const CardZone* zone) {
  const wire::Trigger trigger = SurfaceRules::Activated(play->Action());
  const ui::Ref<ui::Button> tile = Tile();
  if (!tile) return;
  const ui::Ref<> mark = ScreenElements::InEntry(*tile, TriggerName, MenuItemComponent);
  const ui::Ref<> face = ScreenElements::InEntry(*tile, FaceName, MenuItemComponent);
  // The icon's resource is the folder plus the trigger's wire name in lower case, so renaming a
  // trigger means renaming its icon as well.
  ScreenElements::Marked(*mark, std::string(IconFolder) + unicode::ToLower(wire::Name(trigger)),
                         InkStrong);
  Face(*face, card);
  Placed(*tile, zone);
  Carry(*tile).Affordance = play;
  // The tile stands for one play for its whole life, so the handler can hold the play itself
  // instead of reading the attachment as the lasting buttons do.
  tile->Clicked().connect([this, play] { decisions_.Picks().Pick(play); });
  cardItems_.push_back(tile);
}

// Makes a tile react to a press as well as a click. The tile is held weakly in its own handler so
// that it does not keep itself alive, and the card through a handle, since it may leave the board
// before the press comes.
void PromptSurface::Held(ui::Button& tile, CardEntity& card, std::function<void()> picked) {
  const std::weak_ptr<ui::Element> held = tile.weak_from_this();
  const scene::Handle<CardEntity> pressed(card);
  tile.On<ui::PointerDownEvent>(
      [this, held, pressed] { decisions_.PressedOn(held.lock(), pressed.Get()); },
      ui::Phase::Trickle);
  tile.Clicked().connect([this, clicked = &tile, picked = std::move(picked)] {
    // A press that became an inspect ends in a click that must not pick.
    if (!decisions_.Swallowed(clicked)) picked();
  });
}

// Makes the tile for one card of the hand, marked with its printed cost instead of a trigger. It
// carries the card and picks by id, because the card may be part of more than one play.
void PromptSurface::HandPlayable(wire::CardInstanceId id) {
  CardEntity* card = board_ ? board_->EntityFor(id) : nullptr;
  if (!card) return;
  const ui::Ref<ui::Button> tile = Tile();
  if (!tile) return;
  const ui::Ref<> mark = ScreenElements::InEntry(*tile, TriggerName, MenuItemComponent);
  const ui::Ref<ui::Label> worth =
      ScreenElements::InEntry<ui::Label>(*tile, WorthName, MenuItemComponent);
  const ui::Ref<> face = ScreenElements::InEntry(*tile, FaceName, MenuItemComponent);
  mark->SetShown(false);
  worth->SetText(Digits(decisions_.Picks().PrintedCost(id)));
  worth->SetShown(true);
  Face(*face, card);
  // An id does not tell where its card stands, so the zones are searched for it and the first
  // match wins. If none holds it, the pointer stays null and the tile gets no place mark.
  const CardZone* holding = nullptr;
  for (const auto& zone : board_->Zones()) {
    const CardZone* candidate = zone.Get();
    if (!candidate) continue;
    const auto& cards = candidate->Cards();
    if (std::any_of(cards.begin(), cards.end(),
                    [card](const auto& standing) { return standing.Get() == card; })) {
      holding = candidate;
      break;
    }
  }
  Placed(*tile, holding);
  Carry(*tile).Card = scene::Handle<CardEntity>(card);
  // Set here as well as in Marks, so that a rebuilt tile shows a pick that still stands.
  tile->SetClass(PickedClass, decisions_.Picks().Marked(*card));
  Held(*tile, *card, [this, id] { decisions_.Picks().PickHandPlay(id); });
  cardItems_.push_back(tile);
}

void PromptSurface::Flippable(CardEntity& card, const CardZone& zone,
                              const std::shared_ptr<const AnswerAffordance>& candidate,
                              const wire::Asking& set) {
  // Recorded before the tile is made, so the link from answer to card exists even if there is no
  // template and the method stops early.
  decisions_.Picks().StandsFor(candidate, card);
  const ui::Ref<ui::Button> tile = Tile();
  if (!tile) return;
  ScreenElements::InEntry(*tile, TriggerName, MenuItemComponent)->SetShown(false);
  // A payment shows what the card is worth towards it; for other sets the number means nothing, so
  // the badge is hidden.
  if (set.Is<wire::Asking::ResourcePayment>()) {
    const ui::Ref<ui::Label> worth =
        ScreenElements::InEntry<ui::Label>(*tile, WorthName, MenuItemComponent);
    worth->SetText(Digits(DuelPicks::WorthOf(candidate->Option())));
    worth->SetShown(true);
  } else {
    ScreenElements::InEntry(*tile, BadgeName, MenuItemComponent)->SetShown(false);
  }
  Face(*ScreenElements::InEntry(*tile, FaceName, MenuItemComponent), &card);
  Placed(*tile, &zone);
  Carry(*tile).Affordance = candidate;
  tile->SetClass(PickedClass, decisions_.Picks().Marked(*candidate));
  Held(*tile, card, [this, candidate] { decisions_.Picks().PickToFlip(candidate); });
  cardItems_.push_back(tile);
}

// Takes the common base of plays and answers, so both become the same kind of entry. Entries are
// numbered by their own list, apart from the card tiles, and an empty detail is hidden so that it
// takes no room.
void PromptSurface::Worded(const std::shared_ptr<const Affordance>& affordance) {
  if (!trayTemplate_) return;
  const ui::Ref<> made = trayTemplate_->Instantiate();
  const ui::Ref<ui::Button> entry =
      ScreenElements::InEntry<ui::Button>(*made, TrayEntryName, TrayEntryComponent);
  const ui::Ref<ui::Label> label =
      ScreenElements::InEntry<ui::Label>(*entry, EntryLabelName, TrayEntryComponent);
  const ui::Ref<ui::Label> detail =
      ScreenElements::InEntry<ui::Label>(*entry, EntryDetailName, TrayEntryComponent);
  entry->SetName("duel-tray-entry-" + std::to_string(wordItems_.size()));
  label->SetText(ScreenElements::Upper(affordance->Label()));
  detail->SetText(affordance->Detail());
  detail->SetShown(!affordance->Detail().empty());
  Carry(*entry).Affordance = affordance;
  entry->Clicked().connect([this, affordance] { decisions_.Picks().Pick(affordance); });
  wordItems_.push_back(entry);
  wordHolders_.push_back(made);
}

// Buttons.

void PromptSurface::Controls(const std::shared_ptr<const PlayAffordance>& pass, bool asking) {
  // Written even when there is no pass, so the button does not keep the play of an earlier
  // refresh. Proposal reads this attachment to tell whether passing is possible.
  Carry(*pass_).Affordance = pass;
  pass_->SetShown(pass != nullptr);
  cancel_->SetShown(asking);
}

void PromptSurface::Ending(const std::shared_ptr<const PlayAffordance>& ending) {
  // Both end-phase buttons are given the same play, and the layout decides which one shows: with
  // touch on, the touch button does and the other is hidden. With no play both lose their text and
  // are hidden.
  const bool touch = Touch();
  if (ui::Button* touchEnd = needs_.TouchEndPhase()) {
    Carry(*touchEnd).Affordance = ending;
    touchEnd->SetText(ending ? ScreenElements::Upper(ending->Label()) : std::string());
    touchEnd->SetShown(touch && ending);
  }
  if (endPhase_) {
    Carry(*endPhase_).Affordance = ending;
    if (endPhaseLabel_) endPhaseLabel_->SetText(ending ? ending->Label() : std::string());
    endPhase_->SetShown(!touch && ending);
  }
}

void PromptSurface::Folded() {
  DuelPicks& picks = decisions_.Picks();
  // Gathers the state and lets the rules choose the look. The buttons' own shown state is part of
  // the input, so callers must set pass and cancel first.
  const SurfaceRules::Look look = SurfaceRules::Folded({
      .Items = !cardItems_.empty() || !wordItems_.empty(),
      .OrderedPick = picks.OrderedPick().has_value(),
      .OpenSet = picks.OpenSet().has_value(),
      .ConfirmMultipleChoice = DuelPreferences::ConfirmMultipleChoice(),
      .Collapsed = collapsed_,
      .PassShown = pass_->IsShown(),
      .CancelShown = cancel_->IsShown(),
  });
  panel_->SetClass(CollapsedClass, look.CollapsedClass);
  items_->SetShown(look.ItemsShown);
  scroll_->SetShown(look.ItemsShown);
  chevron_->SetShown(look.ChevronShown);
  ok_->SetShown(look.OkShown);
  ok_->SetEnabled(picks.Confirmable());
  actions_->SetShown(look.ActionsShown);
  // When the look does not take the pointer, the panel's own area is ignored by it, so presses
  // there can reach what lies beneath.
  panel_->SetPicking(look.TakesPointer ? ui::Picking::Position : ui::Picking::Ignore);
}

// Drawing.

void PromptSurface::Said(ui::TextElement& label, const PlayVerdict* verdict) {
  if (!verdict) {
    label.SetText("");
    label.SetShown(false);
    return;
  }
  // A verdict may come without a rule. The empty text is turned into none, so that Refusal can
  // tell a missing rule from a named one.
  const std::string& rule = verdict->Rule();
  label.SetText(
      Narration::Refusal(rule.empty() ? std::nullopt : std::optional<std::string_view>(rule)));
  label.SetShown(true);
}

void PromptSurface::Face(ui::Element& mark, const CardEntity* card) {
  // A picture set earlier as the background would otherwise remain behind the card.
  mark.Style().Clear(ui::style::BackgroundImage);
  // No card, or one without a printing, gets the back. Each branch first takes out the other's
  // element, so a mark dressed again does not end up with both a face and a back.
  if (!card || !card->Printing()) {
    LiveCardElement::Out(&mark);
    CardBackElement::In(mark)->SetPicture(TheBack().Texture);
    return;
  }
  CardBackElement::Out(&mark);
  const ui::Ref<LiveCardElement> live = LiveCardElement::In(mark);
  live->SetWhole(true);
  live->Show(*card->Printing(), card->Finish());
}

// Reports whether a picture was set, so that the caller can hide a mark left empty. A null texture
// also clears what was there before.
bool PromptSurface::Pictured(ui::Element& mark, std::shared_ptr<render::Texture> picture) {
  if (!picture) {
    mark.Style().Clear(ui::style::BackgroundImage);
    return false;
  }
  mark.Style().Set(ui::style::BackgroundImage, ui::Picture{std::move(picture)});
  return true;
}

}  // namespace quennath::presentation
