/*
 * Each change is told by comparing the text a label still holds with the text it is given, so the
 * labels themselves are the only memory of the last phase and turn. `Show` writes both texts first
 * and then starts what the difference calls for. Classes go on or come off about a frame later, so
 * that the style sheet has a first state to move from.
 */
#include "presentation/motion/phase_transition.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string_view>
#include <utility>

#include "core/clock.h"

namespace quennath::presentation {
namespace {

Seconds Ms(int milliseconds) { return std::chrono::milliseconds(milliseconds); }

}  // namespace

PhaseTransition::PhaseTransition(ui::Ref<> strip, ui::Ref<ui::TextElement> phase,
                                 ui::Ref<ui::TextElement> turn, float widest)
    : strip_(std::move(strip)),
      phase_(std::move(phase)),
      turn_(std::move(turn)),
      maxNameWidth_(widest) {
  if (strip_) {
    sheen_ = strip_->Find(SheenName);
    flare_ = strip_->Find(FlareName);
  }
  sheenLit_.Element = sheen_;
  flareLit_.Element = flare_;
}

void PhaseTransition::Fit(std::span<const std::string> names) {
  if (!phase_) return;
  // The line break keeps lists apart that would otherwise join alike, such as "ab", "c" and "a",
  // "bc".
  std::string joined;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i) joined += '\n';
    joined += names[i];
  }
  if (everFitted_ && joined == fitted_) return;
  // Measured in the style sheet's size: one shrunk for earlier names would understate the widest
  // and shrink these too little.
  const std::optional<float> shrunk = phase_->Style().Get(ui::style::FontSize);
  phase_->Style().Clear(ui::style::FontSize);
  float widest = 0;
  // `std::max` keeps its first argument when the second is NaN, so a name that cannot be measured
  // does not spoil the others.
  for (const std::string& name : names) widest = std::max(widest, phase_->MeasureText(name).x);
  // Before the label's panel has its fonts, nothing measures: the label keeps the size it had,
  // and the next call tries again.
  if (!(widest > 1)) {
    if (shrunk) phase_->Style().Set(ui::style::FontSize, *shrunk);
    return;
  }
  fitted_ = std::move(joined);
  everFitted_ = true;
  if (widest > maxNameWidth_) {
    // The inline size was cleared above, so this is the style sheet's own. A size of 40 with a
    // widest name of 625 and a limit of 500 gives 32; rounding down keeps the name within the
    // limit.
    const float size = phase_->ResolvedNow().FontSize;
    phase_->Style().Set(ui::style::FontSize, std::floor(size * maxNameWidth_ / widest));
    widest = maxNameWidth_;
  }
  phase_->Style().Set(ui::style::MinWidth, ui::Length(std::ceil(widest) + 2));
}

void PhaseTransition::Show(const std::string& name, const std::string& turnWords) {
  if (!phase_ || !turn_) return;
  const std::string oldPhase = phase_->Text();
  const std::string oldTurn = turn_->Text();
  phase_->SetText(name);
  turn_->SetText(turnWords);
  // An empty name is still written above, but without motion.
  if ((oldPhase == name && oldTurn == turnWords) || name.empty()) return;
  if (!oldPhase.empty() && oldPhase != name) {
    Ghost(oldPhase);
    Light(sheenLit_, SweepClass);
    Light(flareLit_, BurstClass);
  }
  if (oldPhase != name) Arrive(*phase_);
  if (!oldTurn.empty() && oldTurn != turnWords) {
    Arrive(*turn_);
    turn_->AddClass(NewTurnClass);
    // Without this, the timer of an earlier turn would take the mark off partway through the new
    // one's time.
    turnGlow_.Pause();
    turnGlow_ = ui::After(*turn_, Ms(GlowMs), [&turn = *turn_] { turn.RemoveClass(NewTurnClass); });
  }
}

void PhaseTransition::Arrive(ui::Element& label) {
  label.AddClass(ArrivingClass);
  ui::After(label, Ms(16), [&label] { label.RemoveClass(ArrivingClass); });
}

void PhaseTransition::Ghost(const std::string& old) {
  ui::Element* parent = phase_->Parent();
  if (!parent) return;
  const auto ghost = ui::Make<ui::Label>(old);
  ghost->SetPicking(ui::Picking::Ignore);
  // The label may still be marked as arriving from a change less than 16 ms ago; the ghost must
  // not start in that state.
  for (const std::string& className : phase_->Classes())
    if (className != ArrivingClass) ghost->AddClass(className);
  ghost->AddClass(GhostClass);
  const Rect& at = phase_->Layout();
  ghost->Style().Set(ui::style::Left, ui::Length(at.X));
  ghost->Style().Set(ui::style::Top, ui::Length(at.Y));
  ghost->Style().Set(ui::style::Width, ui::Length(at.Width));
  parent->Add(ghost);
  ui::Label& shown = *ghost;
  ui::After(shown, Ms(16), [&shown] { shown.AddClass(LeavingClass); });
  // Counted from now, while the leaving class goes on at 16 ms, so the ghost has 276 ms to fade
  // before it goes.
  ui::After(shown, Ms(LeavingMs + 32), [&shown] { shown.RemoveFromParent(); });
}

// The timers keep `className` as a bare pointer, so it must outlive them; `Show` passes static
// arrays. The class goes on at 16 ms, the fade joins it at 536 ms, and both come off at 1176 ms.
void PhaseTransition::Light(Lit& lit, const char* className) {
  if (!lit.Element) return;
  ui::Element& element = *lit.Element;
  // A sweep still running starts again from the beginning.
  for (ui::Timer& timer : lit.Timers) timer.Pause();
  lit.Timers.clear();
  element.RemoveClass(className);
  element.RemoveClass(FadeClass);
  lit.Timers.push_back(
      ui::After(element, Ms(16), [&element, className] { element.AddClass(className); }));
  lit.Timers.push_back(
      ui::After(element, Ms(RunMs + 16), [&element] { element.AddClass(FadeClass); }));
  lit.Timers.push_back(ui::After(element, Ms(16 + RunMs + FadeMs), [&element, className] {
    element.RemoveClass(className);
    element.RemoveClass(FadeClass);
  }));
}

}  // namespace quennath::presentation
