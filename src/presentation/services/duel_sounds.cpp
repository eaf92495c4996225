/*
 * Turns duel events and board changes into sound cues and decides when each is played.
 * `DuelSoundTrack::Redraw` maps the events not yet heard through `DuelSounds::For`, compares the
 * boards with its copy from the last redraw through `DuelSounds::Applied`, and hands the status
 * cues to `SoundSpacing` in one batch. `SoundSpacing` gives each cue a slot on the clock that
 * `Tick` sets, and a later `Tick` plays those that had to wait. Ticks must keep coming, or queued
 * cues stay silent.
 */
#include "presentation/services/duel_sounds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <tuple>

namespace quennath::presentation {
namespace {

using wire::DisclosedEvent;
using wire::ZoneRef;

// The source is tested before the target, so a cast from the nexus deck sounds `PlayWish` even
// when the card goes to a board zone.
std::optional<SoundCue> ForCast(const DisclosedEvent::CardMoved& move) {
  if (!move.Cast) return std::nullopt;
  if (move.From.Is<ZoneRef::NexusDeck>()) return SoundCue::PlayWish;
  // A sprung trap has its own sound as its trigger is pushed; a card played into a board zone
  // sounds as card travel lands it.
  if (move.From.Is<ZoneRef::TrapZone>()) return std::nullopt;
  if (move.To.Is<ZoneRef::Army, ZoneRef::Legend, ZoneRef::Arena, ZoneRef::TrapZone>())
    return std::nullopt;
  return SoundCue::PlaySpell;
}

/// A side's own statuses by its index, a card's by its id.
enum class UnitKind { Side, Card };
using StatusKey = std::tuple<UnitKind, int, int, wire::StatusName, int>;

// The kind in the key keeps side 1 and a card with id 1 apart. A card is known by its id, not its
// slot, so its statuses keep their keys when it moves from slot 0 to slot 2. Sides are known by
// index, so callers must pass the boards in the same order each time.
template <class Visit>
void EachStatus(std::span<const wire::BoardView> boards, Visit visit) {
  const auto onCard = [&](const wire::CardView& card) {
    for (const wire::StatusInstance& status : card.Statuses)
      visit(
          StatusKey{UnitKind::Card, card.Id.Value, status.Order, status.Name, status.Source.Value},
          status.Name);
  };
  for (std::size_t side = 0; side < boards.size(); ++side) {
    const wire::BoardView& board = boards[side];
    for (const wire::StatusInstance& status : board.Statuses)
      visit(StatusKey{UnitKind::Side, static_cast<int>(side), status.Order, status.Name,
                      status.Source.Value},
            status.Name);
    for (const std::optional<wire::CardView>& card : board.Army)
      if (card) onCard(*card);
    if (board.LegendZone) onCard(*board.LegendZone);
  }
}

}  // namespace

std::optional<SoundCue> DuelSounds::For(const wire::EventView& heard, wire::PlayerId viewer) {
  if (const auto* disclosed = heard.As<wire::EventView::Disclosed>())
    return For(disclosed->Event, viewer);
  if (heard.Is<wire::EventView::HiddenCardTargeted>()) return SoundCue::TargetLock;
  return std::nullopt;
}

std::optional<SoundCue> DuelSounds::For(const wire::DisclosedEvent& happened,
                                        wire::PlayerId viewer) {
  using Tag = DisclosedEvent::Tag;
  switch (happened.Kind()) {
    case Tag::CoinFlipped: return SoundCue::CoinFlip;
    case Tag::CardMoved: return ForCast(happened.Get<DisclosedEvent::CardMoved>());
    case Tag::ReserveCardFlipped:
      return happened.Get<DisclosedEvent::ReserveCardFlipped>().Direction ==
                     wire::FlipDirection::FaceDown
                 ? SoundCue::ReserveTurnDown
                 : SoundCue::ReserveFlip;
    case Tag::CreatureSacrificed: return SoundCue::Sacrifice;
    case Tag::StackPushed: {
      const auto& trigger = happened.Get<DisclosedEvent::StackPushed>().Trigger;
      if (trigger == wire::Trigger::Trap) return SoundCue::TrapSpring;
      return std::nullopt;
    }
    case Tag::CardTargeted:
    case Tag::StackTargetSubstituted: return SoundCue::TargetLock;
    case Tag::TurnAdvanced:
      return happened.Get<DisclosedEvent::TurnAdvanced>().ActivePlayer == viewer
                 ? SoundCue::TurnStartMine
                 : SoundCue::TurnStartTheirs;
    case Tag::WindowOpened:
      if (happened.Get<DisclosedEvent::WindowOpened>().Priority == viewer)
        return SoundCue::PriorityMine;
      return std::nullopt;
    default: return std::nullopt;
  }
}

std::vector<SoundCue> DuelSounds::Applied(std::span<const wire::BoardView> was,
                                          std::span<const wire::BoardView> now) {
  // With an empty `was`, every status on `now` counts as new. Three cards frozen at once give
  // three `StatusFrozen` cues here, which `SoundSpacing::Hear` folds into one.
  std::set<StatusKey> standing;
  EachStatus(was, [&](const StatusKey& key, wire::StatusName) { standing.insert(key); });
  std::vector<SoundCue> cues;
  EachStatus(now, [&](const StatusKey& key, wire::StatusName name) {
    if (standing.contains(key)) return;
    if (const auto cue = Status(name)) cues.push_back(*cue);
  });
  return cues;
}

std::optional<SoundCue> DuelSounds::Status(wire::StatusName name) {
  switch (name) {
    case wire::StatusName::Ignite: return SoundCue::StatusIgnite;
    case wire::StatusName::Golden: return SoundCue::StatusGolden;
    case wire::StatusName::Frozen: return SoundCue::StatusFrozen;
    case wire::StatusName::Frostbite: return SoundCue::StatusFrostbite;
    case wire::StatusName::Poison: return SoundCue::StatusPoison;
  }
  return std::nullopt;
}

bool DuelSounds::Spaced(SoundCue cue) {
  switch (cue) {
    case SoundCue::StatusIgnite:
    case SoundCue::StatusGolden:
    case SoundCue::StatusFrozen:
    case SoundCue::StatusFrostbite:
    case SoundCue::StatusPoison: return true;
    default: return false;
  }
}

// A NaN clock means that no tick has come yet, and a `free_` of minus infinity lets the first
// timed cue take the current time as its slot.
SoundSpacing::SoundSpacing(std::function<void(SoundCue)> play)
    : play_(std::move(play)),
      clock_(std::numeric_limits<double>::quiet_NaN()),
      free_(-std::numeric_limits<double>::infinity()) {}

void SoundSpacing::Hear(std::span<const SoundCue> cues) {
  std::vector<SoundCue> distinct;
  for (const SoundCue cue : cues)
    if (std::find(distinct.begin(), distinct.end(), cue) == distinct.end()) distinct.push_back(cue);

  for (const SoundCue cue : distinct) {
    // Without a clock there is no slot to give, so the cue plays at once and leaves `lastAt_` and
    // `free_` untouched.
    if (!std::isfinite(clock_)) {
      play_(cue);
      continue;
    }
    // With the clock at 10 and nothing booked, Ignite, Poison and Frozen get slots 10, 10.15 and
    // 10.3: the first plays now and the others wait.
    const double slot = std::max(clock_, free_);
    // The earlier slot may still lie ahead, so a waiting cue also blocks its repeat. Ignite played
    // at 10 and heard alone at 10.2 is only 0.2 later and is dropped, without using up a slot.
    if (const auto last = lastAt_.find(cue); last != lastAt_.end() && slot - last->second < Again)
      continue;
    lastAt_[cue] = slot;
    free_ = slot + Apart;
    if (slot <= clock_)
      play_(cue);
    else
      waiting_.emplace_back(cue, slot);
  }
}

void SoundSpacing::Tick(double now) {
  clock_ = now;
  // What plays may hear more; take the due ones first.
  std::vector<SoundCue> due;
  // `Hear` appends to this queue, which would invalidate the loop's iterators if a cue were played
  // inside it.
  for (auto waiting = waiting_.begin(); waiting != waiting_.end();) {
    if (waiting->second <= now) {
      due.push_back(waiting->first);
      waiting = waiting_.erase(waiting);
    } else {
      ++waiting;
    }
  }
  for (const SoundCue cue : due) play_(cue);
}

// Keeps `lastAt_` and `free_`, so the slots of forgotten cues still count against later ones.
void SoundSpacing::Hush() { waiting_.clear(); }

// `play_` is declared before `spacing_`, so it takes its copy before `play` is moved away.
DuelSoundTrack::DuelSoundTrack(std::function<void(SoundCue)> play)
    : play_(play), spacing_(std::move(play)) {}

void DuelSoundTrack::Redraw(std::span<const wire::EventView> history, int seeks,
                            wire::PlayerId viewer, std::span<const wire::BoardView> boards) {
  // A seek, or a history shorter than what was heard, is read again from the start: cues queued
  // from the old reading would sound for what no longer happened.
  const bool reread = drawn_ && (seeks != seeks_ || heard_ > history.size());
  if (!drawn_ || reread) {
    if (reread) spacing_.Hush();
    drawn_ = true;
    seeks_ = seeks;
    // Skips to the end and takes the boards as they stand, so neither old events nor statuses
    // already there sound at the next redraw.
    heard_ = history.size();
    earlier_.emplace(boards.begin(), boards.end());
    return;
  }

  std::vector<SoundCue> spaced;
  for (; heard_ < history.size(); ++heard_) {
    const auto cue = DuelSounds::For(history[heard_], viewer);
    if (!cue) continue;
    if (DuelSounds::Spaced(*cue))
      spaced.push_back(*cue);
    else
      play_(*cue);
  }
  if (earlier_) {
    // Must run before `earlier_` is replaced below, or the boards would be compared with
    // themselves and no new status would sound.
    const std::vector<SoundCue> applied = DuelSounds::Applied(*earlier_, boards);
    spaced.insert(spaced.end(), applied.begin(), applied.end());
  }
  earlier_.emplace(boards.begin(), boards.end());
  spacing_.Hear(spaced);
}

}  // namespace quennath::presentation
