/*
 * Turns successive readings of two players' quests into badges, plates and short-lived pops, and
 * moves them by a clock handed in from outside. `Read` compares the new view with what each side
 * holds and records start times; `Timed` then advances whatever has one, so the changes themselves
 * are never played twice. `Place` fits the column to the screen and puts the reserve's light and
 * the reward pop where the reserve is. The sides reach back into the tracker for the clock, for
 * pops and for which plate was opened by hand. Until `Timed` has first run, readings take effect
 * without motion.
 */
#include "presentation/motion/quest_tracker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "core/errors.h"
#include "core/unicode.h"
#include "platform/math/interpolation.h"
#include "platform/ui/canvas.h"
#include "platform/ui/events.h"
#include "platform/ui/path.h"
#include "platform/ui/style_properties.h"
#include "words/duel/narration.h"
#include "words/duel/quest_text.h"

namespace quennath::presentation {
namespace {

using ui::Element;
using ui::Length;
using ui::Make;
using ui::Ref;
using words::Narration;
using words::Phrase;

// Stands for "no time set". It equals nothing, itself included, so it has to be tested with
// `std::isnan`.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

template <class T = Element>
Ref<T> Part(std::string_view name, std::initializer_list<std::string_view> classes,
            bool ignoring = true) {
  const auto made = Make<T>();
  if (!name.empty()) made->SetName(std::string(name));
  for (const std::string_view each : classes) made->AddClass(each);
  if (ignoring) made->SetPicking(ui::Picking::Ignore);
  return made;
}

float Clamp01(double value) { return static_cast<float>(std::clamp(value, 0.0, 1.0)); }

float EaseOut(double t) { return static_cast<float>(EaseOutCubic(t)); }

/// Rises to 1.15 over `grow` of the span, then settles to 1 over `settle` more.
float Swell(double t, double grow, double settle) {
  if (t < grow) return 1.15f * Clamp01(t / grow);
  if (t < grow + settle) return 1.15f + (1 - 1.15f) * Clamp01((t - grow) / settle);
  return 1;
}

void Scaled(Element& element, float scale) {
  element.Style().Set(ui::style::Scale, Vec2{scale, scale});
}

void Moved(Element& element, float down) {
  element.Style().Set(ui::style::Translate, ui::LengthPair{Length(0), Length(down)});
}

void Faded(Element& element, float opacity) { element.Style().Set(ui::style::Opacity, opacity); }

void PutAt(Element& element, Vec2 point) {
  element.Style().Set(ui::style::Left, Length(point.x));
  element.Style().Set(ui::style::Top, Length(point.y));
}

/// Writes a length only when it has moved, so that placing every frame lays nothing out again.
void Set(Element& element, ui::Property<Length> property, float value) {
  // The negated comparison also writes when the difference is NaN, and a length that is not in
  // points is replaced.
  const std::optional<Length> now = element.Style().Get(property);
  if (!now || !now->IsPoints() || !(std::abs(now->Value - value) <= 0.01f))
    element.Style().Set(property, Length(value));
}

std::string Plus(int count) { return "+" + std::to_string(count); }

}  // namespace

// The rows and the plates.

QuestRow::QuestRow()
    : Root(Part("", {"duel-quest__row"})),
      Objective(Part<ui::Label>("", {"t-body", "duel-quest__objective"})),
      Count(Part<ui::Label>("", {"t-numeral", "duel-quest__count"})),
      Check(Make<QuestMark>(QuestMark::Kind::Chip)) {
  Check->AddClass("duel-quest__check");
  Check->SetPicking(ui::Picking::Ignore);
  Root->Add(Objective);
  Root->Add(Count);
  Root->Add(Check);
}

// The side puts its badge on the avatar, if there is one, and leaves the plate for the tracker to
// hang in its column. The corner is held weakly, so each use has to lock it and allow for its
// being gone.
QuestSide::QuestSide(QuestTracker& tracker, bool isNear, ui::Element* corner, ui::Element* avatar)
    : tracker_(tracker),
      isNear_(isNear),
      corner_(corner ? corner->weak_from_this() : std::weak_ptr<Element>()),
      startedAt_(kNone),
      sealAt_(kNone),
      endingAt_(kNone),
      fullHeight_(kNotANumber) {
  const std::string_view seat = isNear ? "near" : "far";
  badge_ = Make<QuestBadge>();
  badge_->SetName(isNear ? "near-quest-badge" : "far-quest-badge");
  badge_->AddClass("duel-quest-badge");
  badge_->SetShown(false);
  badge_->SetPicking(ui::Picking::Ignore);
  if (avatar) avatar->Add(badge_);

  plate_ = Part(isNear ? "near-quest" : "far-quest",
                {"duel-quest", isNear ? "duel-quest--near" : "duel-quest--far"}, false);
  plate_->SetShown(false);
  plate_->SetPainter([this](ui::Canvas& canvas) { Ornament(canvas); });

  head_ = Part("", {"duel-quest__head"});
  title_ = Part<ui::Label>("", {"t-name", "duel-quest__title"});
  counts_ = Part<ui::Label>("", {"t-numeral", "duel-quest__counts"});
  head_->Add(Part("", {"duel-quest__bar"}));
  head_->Add(title_);
  head_->Add(counts_);

  body_ = Part("", {"duel-quest__body"});
  name_ = Part<ui::Label>("", {"t-display", "duel-quest__name"});
  rowsHost_ = Part("", {"duel-quest__rows"});
  rewardRow_ = Part("", {"duel-quest__reward"});
  rewardWord_ = Part<ui::Label>("", {"t-display", "duel-quest__reward-word"});
  rewardText_ = Part<ui::Label>("", {"t-body", "duel-quest__reward-text"});
  rewardRow_->Add(rewardWord_);
  rewardRow_->Add(rewardText_);
  body_->Add(name_);
  body_->Add(rowsHost_);
  body_->Add(rewardRow_);

  chevron_ = Make<QuestMark>(QuestMark::Kind::Chevron);
  chevron_->SetName(isNear ? "near-quest-fold" : "far-quest-fold");
  chevron_->AddClass("duel-quest__chevron");

  plate_->Add(head_);
  plate_->Add(body_);
  plate_->Add(chevron_);

  // The badge and the chevron share one handler, so a plate folded by one can be opened by the
  // other.
  const auto toggled = [this](ui::PointerDownEvent& press) {
    Toggle();
    press.Stop();
  };
  connections_ += badge_->On<ui::PointerDownEvent>(toggled);
  connections_ += chevron_->On<ui::PointerDownEvent>(toggled);
}

// The painter holds a bare pointer to this side, and the plate is shared with the column, so it
// may outlive the side.
QuestSide::~QuestSide() { plate_->SetPainter(nullptr); }

// A view with the same quest and as many objectives is progress; any other quest, or one after a
// completion, starts afresh. No view means hiding when silent, completion when a quest was
// running, and the end of the plate once it is complete and the turn has moved on.
void QuestSide::Read(const std::optional<wire::QuestView>& quest, wire::PlayerId player, int turn,
                     int reserve, const Printing& printing, const Naming& named, bool silent) {
  std::optional<std::string> name = named ? named(player) : std::nullopt;
  if (!name) {
    // Without a given name, the player's name in the enumeration stands in, or the bare number
    // when the table has no entry.
    const auto names = wire::EnumTableOf(player).Names();
    const auto index = static_cast<std::size_t>(player);
    name = index < names.size() ? std::string(names[index]) : std::to_string(index);
  }
  who_ = *name;

  // Without a clock there is no time to start from, so the result is shown at once.
  const bool animate = !silent && !std::isnan(tracker_.clock_);
  if (quest) {
    if (definition_ == quest->DefinitionId && !complete_ &&
        progress_.size() == quest->Progress.size())
      Progressed(quest->Progress, animate);
    else
      Start(quest->DefinitionId, quest->Progress, printing, animate);
  } else if (silent) {
    Hide();
  } else if (Shown() && !complete_) {
    // A quest leaves the view when it is completed.
    Completed(turn, animate);
  } else if (Shown() && complete_ && turn != completedTurn_ && std::isnan(endingAt_)) {
    // A quest completed on turn 5 keeps its plate for the other readings of turn 5 and starts to
    // leave at the first of turn 6. The test for an end already under way keeps later readings
    // from starting the fade over.
    if (animate)
      endingAt_ = tracker_.clock_;
    else
      Hide();
  }

  if (!Shown()) {
    // Kept up to date even with no quest, so that the next one compares its reward with a recent
    // count.
    reserveWas_ = reserve;
    return;
  }
  // The reserve may grow in a later reading than the one that completes the quest, so the debt
  // stands until it does. With 3 cards before completion and 5 now, the pop says "+2". The debt is
  // dropped first, so one reward is announced once, and it waits for the seal when that is still
  // to come.
  if (complete_ && rewardOwed_ && reserve > reserveBefore_) {
    rewardOwed_ = false;
    if (animate)
      tracker_.Rewarded(player, reserve - reserveBefore_,
                        std::isnan(sealAt_) ? tracker_.clock_ : sealAt_);
  }
  reserveWas_ = reserve;
  // Done at every reading because the name may have changed since the last.
  Titled();
}

void QuestSide::Start(const wire::CardDefinitionId& id, const wire::List<int>& progress,
                      const Printing& printing, bool animate) {
  // Clears the fold, the seal and the times of an earlier quest, which would otherwise carry over
  // to this one. It must come before `definition_` is set, since it resets that as well.
  Hide();
  definition_ = id;

  // `printing` may be empty, and it may know nothing of the card: then the name is blank and the
  // objectives are worked out from empty texts.
  const wire::CatalogueEntry* entry = printing ? printing(id) : nullptr;
  const std::optional<std::string> english = entry && !entry->RulesText.empty()
                                                 ? std::optional<std::string>(entry->RulesText)
                                                 : std::nullopt;
  const std::optional<std::string> shown = Narration::CardText(english);
  const auto count = static_cast<int>(progress.size());
  const words::QuestText quest =
      words::QuestText::Of(english.value_or(""), shown.value_or(""), count);
  name_->SetText(entry ? Narration::Card(entry->Name).value_or("") : "");

  targets_ = quest.Targets();
  // The progress decides how many objectives there are. A target missing from the text counts as
  // 1, so `targets_[i]` exists for every index of `progress_`.
  targets_.resize(progress.size(), 1);
  progress_.assign(progress.begin(), progress.end());
  rolledAt_.assign(progress.size(), kNone);

  // Rows are added but never taken away: a quest with fewer objectives hides the spare ones, and a
  // later quest uses them again.
  while (rows_.size() < progress.size()) {
    rows_.emplace_back();
    rowsHost_->Add(rows_.back().Root);
  }
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const bool used = i < progress.size();
    rows_[i].Root->SetShown(used);
    if (used)
      rows_[i].Objective->SetText(i < quest.Objectives().size() ? quest.Objectives()[i] : "");
  }

  rewardWord_->SetText(QuestTracker::Upper(Narration::Say(Phrase::QuestReward)));
  rewardText_->SetText(quest.Reward());
  rewardRow_->SetShown(!quest.Reward().empty());
  rewardsReserve_ = quest.RewardsReserve();

  badge_->SetShown(true);
  plate_->SetShown(true);
  if (const Ref<> corner = corner_.lock()) corner->AddClass(QuestTracker::QuestingClass);

  if (animate) {
    startedAt_ = tracker_.clock_;
    // Sets the first step of the entrance now, with the badge at scale 0 and the plate clear, so
    // that neither shows at full strength before the next `Timed`.
    Animate(tracker_.clock_);
  }
  Picked();
  Drawn();
}

// `Read` calls this only when both lists have the same length, which the shared index relies on.
void QuestSide::Progressed(const wire::List<int>& progress, bool animate) {
  int k = 0;
  for (std::size_t i = 0; i < progress_.size(); ++i) {
    const int was = progress_[i];
    const int now = progress[i];
    // A count that stays or falls gets no pop, yet the new value is still taken over below.
    if (was >= now) continue;
    if (animate) {
      // With a target of 3, going from 1 to 2 pops "+1", while going from 1 to 3 meets the
      // objective and pops the check and ring.
      const int target = std::max(1, targets_[i]);
      const double delay = k * QuestTracker::Stagger;
      tracker_.PopFrom(*this, now - was, now >= target && was < target, delay);
      // This may lie in the future; `Animate` leaves the row as it is until then. `k` counts only
      // the objectives that rose, so the delays have no holes.
      rolledAt_[i] = tracker_.clock_ + delay;
    }
    ++k;
  }
  progress_.assign(progress.begin(), progress.end());
  Drawn();
}

// The view is already gone, so the last steps were never reported: whatever is short of its target
// is filled here and popped as met.
void QuestSide::Completed(int turn, bool animate) {
  int k = 0;
  for (std::size_t i = 0; i < progress_.size(); ++i) {
    const int target = std::max(1, targets_[i]);
    if (progress_[i] >= target) continue;
    if (animate) {
      const double delay = k * QuestTracker::Stagger;
      tracker_.PopFrom(*this, target - progress_[i], true, delay);
      rolledAt_[i] = tracker_.clock_ + delay;
    }
    progress_[i] = target;
    ++k;
  }
  completedTurn_ = turn;
  complete_ = true;
  rewardOwed_ = rewardsReserve_;
  // `Read` has not yet stored the new reserve, so this is the count from the reading before
  // completion.
  reserveBefore_ = reserveWas_;
  if (animate)
    sealAt_ =
        tracker_.clock_ + std::max(0, k - 1) * QuestTracker::Stagger + QuestTracker::SealDelay;
  else
    Sealed();
  Drawn();
}

void QuestSide::Sealed() {
  // Cleared so that `Animate` seals once.
  sealAt_ = kNone;
  // Must come before `Titled`, which asks the badge whether it is sealed.
  badge_->SetSealed(true);
  plate_->AddClass(QuestTracker::CompleteClass);
  rewardRow_->AddClass(QuestTracker::RewardLitClass);
  Titled();
  // The ornament's rules change colour with the seal.
  plate_->Repaint();
}

void QuestSide::Titled() {
  // Being complete is not enough: until the seal falls, the title still names the player.
  if (complete_ && badge_->Sealed())
    title_->SetText(QuestTracker::Upper(Narration::Say(Phrase::QuestComplete)));
  else
    title_->SetText(Narration::Say(Phrase::QuestPlateTitle, "name", who_));
}

void QuestSide::Drawn() {
  std::vector<float> fractions;
  std::string joined;
  for (std::size_t i = 0; i < progress_.size(); ++i) {
    // At least 1, since it divides below.
    const int target = std::max(1, targets_[i]);
    // Progress of 5 towards 3 reads "3/3" and fills the arc exactly.
    const int shown = std::min(progress_[i], target);
    fractions.push_back(static_cast<float>(shown) / static_cast<float>(target));
    const std::string said = std::to_string(shown) + "/" + std::to_string(target);
    if (i < rows_.size()) {
      const QuestRow& row = rows_[i];
      row.Count->SetText(said);
      const bool met = progress_[i] >= target;
      row.Root->SetClass(QuestTracker::MetClass, met);
      row.Check->Style().Set(ui::style::Visibility,
                             met ? ui::Visibility::Visible : ui::Visibility::Hidden);
    }
    if (i > 0) joined += " \u00b7 ";
    joined += said;
  }
  counts_->SetText(joined);
  badge_->SetFractions(fractions);
}

void QuestSide::Hide() {
  definition_.reset();
  complete_ = folded_ = squeezed_ = false;
  fullHeight_ = kNotANumber;
  // Forgetting the choice here keeps it from shielding the side's next quest from `Squeeze`.
  if (tracker_.openedByHand_ == this) tracker_.openedByHand_ = nullptr;
  rewardOwed_ = false;
  endingAt_ = startedAt_ = sealAt_ = kNone;
  progress_.clear();
  targets_.clear();
  rolledAt_.clear();

  badge_->SetSealed(false);
  badge_->SetFractions({});
  badge_->SetShown(false);
  // The ending leaves the badge shrunk and the plate faded through inline styles; they must go, or
  // the next quest could appear that way.
  badge_->Style().Clear(ui::style::Scale);
  plate_->SetShown(false);
  plate_->Style().Clear(ui::style::Opacity, ui::style::Translate);
  plate_->RemoveClass(QuestTracker::CompleteClass);
  plate_->RemoveClass(QuestTracker::FoldedClass);
  rewardRow_->RemoveClass(QuestTracker::RewardLitClass);
  if (const Ref<> corner = corner_.lock()) corner->RemoveClass(QuestTracker::QuestingClass);
  // Comes after the reset, so that the hidden badge stops taking presses.
  Picked();
}

void QuestSide::Picked() {
  badge_->SetPicking(Shown() && pressable_ ? ui::Picking::Position : ui::Picking::Ignore);
}

void QuestSide::Pressable(bool can) {
  pressable_ = can;
  Picked();
}

// `folded_` is the player's choice and `squeezed_` the lack of room. Opening clears both and
// records the plate, so that the tracker does not squeeze it shut again.
void QuestSide::Toggle() {
  if (Collapsed()) {
    folded_ = squeezed_ = false;
    tracker_.openedByHand_ = this;
  } else {
    folded_ = true;
    if (tracker_.openedByHand_ == this) tracker_.openedByHand_ = nullptr;
  }
  plate_->SetClass(QuestTracker::FoldedClass, Collapsed());
  plate_->Repaint();
}

void QuestSide::Squeeze(bool on) {
  // Repeated calls with the same value cost no repaint.
  if (squeezed_ == on) return;
  squeezed_ = on;
  plate_->SetClass(QuestTracker::FoldedClass, Collapsed());
  plate_->Repaint();
}

// Taken only while open, so the full height is still known after a squeeze, when the tracker has
// to judge whether the plate would fit again.
void QuestSide::Measure() {
  if (!Open()) return;
  const float height = plate_->WorldRect().Height;
  if (height > 0) fullHeight_ = height;
}

void QuestSide::Animate(double now) {
  if (!Shown()) return;

  // Halfway through, the badge stands at about 0.96, the plate at half opacity and 4 above its
  // place. At the end the inline values are cleared and the style sheet rules again.
  if (!std::isnan(startedAt_)) {
    const double a = (now - startedAt_) / QuestTracker::StartSeconds;
    if (a >= 1) {
      startedAt_ = kNone;
      badge_->Style().Clear(ui::style::Scale);
      plate_->Style().Clear(ui::style::Opacity, ui::style::Translate);
    } else if (a >= 0) {
      Scaled(*badge_, Swell(a, 0.6, 0.4));
      Faded(*plate_, static_cast<float>(a));
      Moved(*plate_, static_cast<float>(-(1 - a) * 8));
    }
  }

  if (!std::isnan(sealAt_) && now >= sealAt_) Sealed();

  // There may be more rows than times, since spare rows are kept. A row with no time is cleaned
  // again at every step, which also removes a light left on it by an earlier quest.
  for (std::size_t i = 0; i < std::min(rows_.size(), rolledAt_.size()); ++i) {
    const double d = now - rolledAt_[i];
    const QuestRow& row = rows_[i];
    if (std::isnan(d) || d >= QuestTracker::RiseSeconds) {
      rolledAt_[i] = kNone;
      row.Root->RemoveClass(QuestTracker::RowLitClass);
      row.Count->Style().Clear(ui::style::Translate, ui::style::Opacity);
    } else if (d >= 0) {
      row.Root->AddClass(QuestTracker::RowLitClass);
      // The count slides down from 6 above and is in place after `RollSeconds`; the row stays lit
      // until `RiseSeconds`.
      const float m = static_cast<float>(std::min(1.0, d / QuestTracker::RollSeconds));
      Moved(*row.Count, -(1 - m) * 6);
      Faded(*row.Count, m);
    }
  }

  // Comes last, so its values win over the entrance's when both are running. A quarter of the way
  // through, the badge is at 0.75, and the plate at 0.75 opacity and 2 higher.
  if (!std::isnan(endingAt_)) {
    const double a = (now - endingAt_) / QuestTracker::EndSeconds;
    if (a >= 1) {
      Hide();
      // `Hide` has emptied the lists and cleared the styles; going on would fade the plate again.
      return;
    }
    const float gone = Clamp01(a);
    Scaled(*badge_, 1 - gone);
    Faded(*plate_, 1 - gone);
    Moved(*plate_, -gone * 8);
  }
}

void QuestSide::Ornament(ui::Canvas& canvas) const {
  const Rect laid = plate_->Layout();
  const float width = laid.Width;
  if (std::isnan(width) || !(width > 0) || Collapsed()) return;
  const Color rule = (complete_ && badge_->Sealed() ? QuestTracker::Gold : QuestTracker::Hairline)
                         .WithAlpha(0.85f);
  // One rule lies 7 below the top edge and one 7 above the bottom. On a plate 200 wide they run
  // from 24 to 176, with the diamond's centre at 100.
  for (const float y : {7.f, laid.Height - 7}) {
    canvas.Stroke(ui::Path().MoveTo({0.12f * width, y}).LineTo({0.88f * width, y}), rule,
                  {.Width = 0.9f});
    const float mid = width / 2;
    const std::array<Vec2, 4> diamond{Vec2{mid, y - 3.2f}, Vec2{mid + 3.2f, y}, Vec2{mid, y + 3.2f},
                                      Vec2{mid - 3.2f, y}};
    canvas.Fill(ui::Path::Polygon(diamond), QuestTracker::Gold);
  }
}

// Pops.

std::shared_ptr<QuestTracker::Pop> QuestTracker::Pop::Anchored(ui::Ref<> body,
                                                               std::string_view kind,
                                                               ui::Element* badge, Vec2 toward,
                                                               double at, double life) {
  auto pop = std::make_shared<Pop>();
  pop->Shown = Part("", {PopClass, kind});
  pop->Shown->Style().Set(ui::style::Position, ui::Position::Absolute);
  // With no size of its own, the holder is a point: `Age` moves it by its left and top, while
  // growth and fading go to the body inside.
  pop->Shown->Style().Set(ui::style::Width, Length(0));
  pop->Shown->Style().Set(ui::style::Height, Length(0));
  pop->Shown->Add(body);
  // Stays unseen until `Age` finds both a place and a time that has come.
  Faded(*body, 0);
  pop->Body = std::move(body);
  // Weak, because a pop must not keep a badge alive; with the badge gone, the pop turns invisible
  // and runs out its time.
  if (badge) pop->Badge = badge->weak_from_this();
  pop->Toward = toward;
  pop->At = at;
  pop->Life = life;
  return pop;
}

std::shared_ptr<QuestTracker::Pop> QuestTracker::Pop::Marked(QuestMark::Kind kind,
                                                             std::string_view markClass,
                                                             std::string_view popClass,
                                                             ui::Element* badge, Vec2 toward,
                                                             double at) {
  const auto mark = Make<QuestMark>(kind);
  mark->SetPicking(ui::Picking::Ignore);
  mark->AddClass(markClass);
  return Anchored(mark, popClass, badge, toward, at, CheckSeconds);
}

// `badge` may be null for a pop that is placed through `Anchor` instead, as the reward's is.
std::shared_ptr<QuestTracker::Pop> QuestTracker::Pop::Rise(ui::Element* badge, std::string text,
                                                           Vec2 toward, double at, double life,
                                                           bool large) {
  const auto label = Part<ui::Label>("", {"t-display", "duel-quest-pop__rise"});
  if (large) label->AddClass("duel-quest-pop__rise--large");
  label->SetText(std::move(text));
  return Anchored(label, large ? "duel-quest-pop--reward" : "duel-quest-pop--rise", badge, toward,
                  at, life);
}

std::shared_ptr<QuestTracker::Pop> QuestTracker::Pop::Check(ui::Element* badge, Vec2 toward,
                                                            double at) {
  return Marked(QuestMark::Kind::CheckDisc, "duel-quest-pop__check", "duel-quest-pop--check", badge,
                toward, at);
}

// The ring has no direction to travel in: it spreads around the badge's centre.
std::shared_ptr<QuestTracker::Pop> QuestTracker::Pop::Ring(ui::Element* badge, double at) {
  auto pop = Marked(QuestMark::Kind::Ring, "duel-quest-pop__ring", "duel-quest-pop--ring", badge,
                    Vec2{0}, at);
  pop->IsRing = true;
  return pop;
}

// Returns false once the life is over, and the caller then removes the pop. Before its time, or
// without a place, it stays in the list but is clear.
bool QuestTracker::Pop::Age(double now) {
  const double t = (now - At) / Life;
  if (t >= 1) return false;

  // A set anchor wins. Otherwise the badge's centre is looked up at every step, so the pop follows
  // a badge that moves.
  std::optional<Vec2> start = Anchor;
  if (!start) {
    const Ref<> badge = Badge.lock();
    Element* parent = Shown->Parent();
    if (badge && badge->Panel() && parent) {
      const Rect seen = badge->WorldRect();
      if (seen.Width > 0) start = parent->ToLocal(seen.Center());
    }
  }
  if (!start || t < 0 || std::isnan(t)) {
    Faded(*Body, 0);
    return true;
  }

  const float e = EaseOut(t);
  if (IsRing) {
    PutAt(*Shown, *start);
    // Grows from its own size to 2.4 times that, fading from 0.9 to nothing.
    Scaled(*Body, 1 + 1.4f * e);
    Faded(*Body, static_cast<float>((1 - t) * 0.9));
  } else {
    PutAt(*Shown, *start + Toward * e);
    Scaled(*Body, Swell(t, 0.17, 0.14));
    // Opaque for the first 55% of its life, then an even fade: at 0.775 it is half gone.
    Faded(*Body, t < 0.55 ? 1.f : Clamp01(1 - (t - 0.55) / 0.45));
  }
  return true;
}

// The tracker.

QuestTracker::QuestTracker(ui::Element* host, int at, ui::Element* farCorner,
                           ui::Element* nearCorner, ui::Element* farAvatar, ui::Element* nearAvatar)
    : clock_(kNone), litAt_(kNone) {
  if (!host) throw ArgumentError("host", "The quest tracker needs an element to stand in.");

  layer_ = Part(LayerName, {});
  layer_->Style().Set(ui::style::Position, ui::Position::Absolute);
  layer_->Style().SetInset(Length(0));
  column_ = Part(ColumnName, {ColumnClass});
  layer_->Add(column_);
  reserveLight_ = Part("", {ReserveClass});
  reserveLight_->SetShown(false);
  reserveGlow_ = Part("", {ReserveGlowClass});
  reserveLight_->Add(reserveGlow_);
  layer_->Add(reserveLight_);

  // A position outside the host's children is brought to the nearest end.
  const auto children = static_cast<int>(host->Children().size());
  host->Insert(static_cast<std::size_t>(std::clamp(at, 0, children)), layer_);

  // The sides are made once the layer and column exist, and their plates go in with the far one
  // first.
  far_ = std::make_unique<QuestSide>(*this, false, farCorner, farAvatar);
  near_ = std::make_unique<QuestSide>(*this, true, nearCorner, nearAvatar);
  column_->Add(far_->plate_);
  column_->Add(near_->plate_);
}

void QuestTracker::Read(const std::optional<wire::QuestView>& near,
                        const std::optional<wire::QuestView>& far, wire::PlayerId nearPlayer,
                        wire::PlayerId farPlayer, int turn, int nearReserve, int farReserve,
                        const Printing& printing, const Naming& named, bool seeking) {
  // The first reading, also after `Blank`, has nothing before it to compare with, so the state it
  // finds is not news and must not be animated.
  const bool silent = seeking || !read_;
  read_ = true;
  if (silent) Unlight();
  near_->Read(near, nearPlayer, turn, nearReserve, printing, named, silent);
  far_->Read(far, farPlayer, turn, farReserve, printing, named, silent);
}

void QuestTracker::Blank() {
  read_ = false;
  near_->Hide();
  far_->Hide();
  Unlight();
  ClearPops();
}

void QuestTracker::Show(bool shown) {
  layer_->SetShown(shown);
  // The badges live on the avatars, outside the layer, so hiding the layer does not reach them.
  // Visibility is used because `SetShown` on a badge tells whether there is a quest, and that must
  // survive.
  for (QuestSide* side : {near_.get(), far_.get()}) {
    if (shown)
      side->badge_->Style().Clear(ui::style::Visibility);
    else
      side->badge_->Style().Set(ui::style::Visibility, ui::Visibility::Hidden);
  }
}

void QuestTracker::Pressable(bool near, bool far) {
  near_->Pressable(near);
  far_->Pressable(far);
}

// Without touch or a turn block, the style sheet places the column and no plate is squeezed. With
// touch, the column stands on top of the turn block, and it is put away while that block is not to
// be seen.
void QuestTracker::Place(ui::Element* turnBlock, ui::Element* ceiling, bool touch,
                         const ReserveBand& reserveBand) {
  if (!turnBlock || !touch) {
    near_->Squeeze(false);
    far_->Squeeze(false);
    column_->RemoveClass(AwayClass);
    ui::InlineStyle& style = column_->Style();
    if (style.Get(ui::style::Left) || style.Get(ui::style::Top))
      style.Clear(ui::style::Left, ui::style::Width, ui::style::Bottom, ui::style::Top);
  } else if (turnBlock->IsDisplayed() && turnBlock->WorldRect().Width > 0) {
    column_->RemoveClass(AwayClass);
    if (layer_->Panel()) {
      const Rect block = turnBlock->WorldRect();
      const Vec2 corner = layer_->ToLocal(block.Min());
      const float high = layer_->Layout().Height;
      // Before the first layout there is no height to measure the bottom edge from.
      if (high > 0) {
        const float width =
            near_->Open() || far_->Open() ? std::max(block.Width, TouchOpenWidth) : block.Width;
        // Widened past a turn block at the right edge, the column would leave the screen: there
        // it grows leftwards from the block's right edge instead.
        float left = corner.x;
        // In a layer 400 wide, with a block 100 wide at 300 and a column of 220, the right edge
        // would be at 520, so the column starts at 180 instead.
        if (left + width > layer_->Layout().Width) left = std::max(0.f, left + block.Width - width);
        Set(*column_, ui::style::Left, left);
        Set(*column_, ui::style::Width, width);
        // Measured up from the layer's lower edge: a layer 800 high with the block at 600 gives
        // 200 and the gap. Held by its foot, the column grows upwards.
        Set(*column_, ui::style::Bottom, high - corner.y + TouchGap);
        const std::optional<Length> top = column_->Style().Get(ui::style::Top);
        // A top set by the style sheet would stretch or shift the column, so the bottom edge alone
        // has to hold it.
        if (!top || !top->IsKeyword()) column_->Style().Set(ui::style::Top, Length::Auto());
        // The line the column must stay below: the ceiling's lower edge or the layer's top, plus
        // half the far badge's height while that is displayed.
        float line = ceiling ? ceiling->WorldRect().Max().y : layer_->WorldRect().Y;
        if (far_->Shown() && far_->badge_->IsDisplayed())
          line += far_->badge_->WorldRect().Height / 2;
        Squeeze(block.Y - TouchGap - line - TouchGap);
      }
    }
  } else {
    column_->AddClass(AwayClass);
  }
  PlaceLight(reserveBand);
}

// Changes at most one plate in a call, because the column's new height is known only after another
// layout. The next call decides again from that.
void QuestTracker::Squeeze(float room) {
  // Both are measured before anything folds, so a plate squeezed now has its full height on
  // record.
  near_->Measure();
  far_->Measure();
  const float column = column_->WorldRect().Height;
  if (std::isnan(column) || std::isnan(room)) return;
  const bool farByHand = openedByHand_ == far_.get();
  if (column > room + 0.5f) {
    // The far plate gives way first, unless it is the one opened by hand. That one is passed over
    // altogether, even if the column stays too tall.
    for (QuestSide* side :
         farByHand ? std::array{near_.get(), far_.get()} : std::array{far_.get(), near_.get()}) {
      if (side->Shown() && !side->folded_ && !side->squeezed_ && side != openedByHand_) {
        side->Squeeze(true);
        return;
      }
    }
    return;
  }
  for (QuestSide* side :
       farByHand ? std::array{far_.get(), near_.get()} : std::array{near_.get(), far_.get()}) {
    if (!side->Shown() || !side->squeezed_ || side->folded_) continue;
    const float growth = side->fullHeight_ - side->plate_->WorldRect().Height;
    // In a room of 300, a column of 220 stays as it is if the squeezed plate would add 120, and
    // opens once the room reaches 340. Counting the growth beforehand keeps the plate from opening
    // and closing in turn. An unknown full height is NaN, which fails the comparison and leaves
    // the plate squeezed.
    if (room + 0.5f >= column + growth) {
      side->Squeeze(false);
      return;
    }
  }
}

void QuestTracker::Timed(double now) {
  // Set before anything else, since whatever is started from here on takes its time from it.
  clock_ = now;
  near_->Animate(now);
  far_->Animate(now);

  // Walked backwards so that erasing one leaves the indexes still to come unchanged.
  for (std::size_t i = pops_.size(); i-- > 0;) {
    const std::shared_ptr<Pop> pop = pops_[i];
    if (pop->Age(now)) continue;
    pop->Shown->RemoveFromParent();
    if (rewardPop_ == pop) rewardPop_.reset();
    pops_.erase(pops_.begin() + static_cast<std::ptrdiff_t>(i));
  }

  if (lit_ && !std::isnan(litAt_)) {
    const double t = now - litAt_;
    if (t >= RewardSeconds) {
      Unlight();
    } else {
      // Rises over 0.15 seconds and falls over the last 0.3, so it is at half strength 0.075
      // seconds after the start and 0.15 before the end. While the seal is still awaited, `t` is
      // negative and the light stays dark.
      double opacity = t < 0 ? 0 : std::min(1.0, t / 0.15);
      if (t > RewardSeconds - 0.3) opacity = std::min(opacity, (RewardSeconds - t) / 0.3);
      Faded(*reserveLight_, Clamp01(opacity));
    }
  }
}

void QuestTracker::PopFrom(const QuestSide& side, int rise, bool met, double delay) {
  // Near pops fly up and to the left, far ones down and to the right. Normalising makes `Travel`
  // the true length of the way, not of each axis.
  const Vec2 direction = glm::normalize(side.isNear_ ? Vec2{-1, -1} : Vec2{1, 1});
  const double at = clock_ + delay;
  if (met)
    Add(Pop::Check(side.badge_.get(), direction * (Travel * 0.7f), at));
  else
    Add(Pop::Rise(side.badge_.get(), Plus(rise), direction * Travel, at, RiseSeconds, false));
  if (met) Add(Pop::Ring(side.badge_.get(), at));
}

void QuestTracker::Add(std::shared_ptr<Pop> pop) {
  layer_->Add(pop->Shown);
  pops_.push_back(pop);
  // Places or hides the pop at once, without waiting for the next `Timed`.
  pop->Age(clock_);
}

void QuestTracker::Rewarded(wire::PlayerId owner, int count, double at) {
  // There is one light and one reward pop for both players, so a new reward replaces one still
  // showing.
  Unlight();
  lit_ = owner;
  litAt_ = at;
  Faded(*reserveLight_, 0);
  // It has no badge, so it stays clear until `PlaceLight` gives it an anchor over the reserve.
  rewardPop_ = Pop::Rise(nullptr, Plus(count), {0, -RewardRise}, at, RewardSeconds, true);
  Add(rewardPop_);
}

void QuestTracker::Unlight() {
  lit_.reset();
  litAt_ = kNone;
  reserveLight_->SetShown(false);
  if (!rewardPop_) return;
  rewardPop_->Shown->RemoveFromParent();
  // Taken out of the list too, or `Timed` would go on ageing a pop that is no longer in the layer.
  std::erase(pops_, rewardPop_);
  rewardPop_.reset();
}

void QuestTracker::ClearPops() {
  for (const std::shared_ptr<Pop>& pop : pops_) pop->Shown->RemoveFromParent();
  pops_.clear();
  rewardPop_.reset();
}

void QuestTracker::PlaceLight(const ReserveBand& reserveBand) {
  std::optional<Rect> band;
  // The band is asked for only while a reward is lit, and for its owner alone.
  if (reserveBand && lit_ && layer_->Panel()) band = reserveBand(*lit_);
  if (!band || std::isnan(band->Width)) {
    reserveLight_->SetShown(false);
    if (rewardPop_) rewardPop_->Shown->SetShown(false);
    return;
  }
  // Leaves a margin of 6 all round: a band of 80 by 40 at (100, 200) gets a light of 92 by 52 at
  // (94, 194).
  const Vec2 corner = layer_->ToLocal({band->X - 6, band->Y - 6});
  PutAt(*reserveLight_, corner);
  reserveLight_->Style().Set(ui::style::Width, Length(band->Width + 12));
  reserveLight_->Style().Set(ui::style::Height, Length(band->Height + 12));
  reserveLight_->SetShown(true);
  if (rewardPop_) {
    // The middle of the band's upper edge, from where the pop rises.
    rewardPop_->Anchor = layer_->ToLocal({band->Center().x, band->Y});
    rewardPop_->Shown->SetShown(true);
    // Applies the new anchor straight away. Without a clock the pop is shown as at its start, and
    // removing a finished one is left to `Timed`.
    rewardPop_->Age(std::isnan(clock_) ? rewardPop_->At : clock_);
  }
}

std::vector<ui::Ref<>> QuestTracker::Pops() const {
  std::vector<ui::Ref<>> shown;
  for (const std::shared_ptr<Pop>& pop : pops_) shown.push_back(pop->Shown);
  return shown;
}

bool QuestTracker::Timing() const { return !std::isnan(clock_); }

std::string QuestTracker::Upper(std::string_view said) { return unicode::ToUpper(said); }

}  // namespace quennath::presentation
