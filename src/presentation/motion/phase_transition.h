#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/ui/element.h"
#include "platform/ui/scheduler.h"
#include "platform/ui/text_element.h"

namespace quennath::presentation {

/// The duel's turn strip in motion: when the phase changes, the old name fades out as a ghost over
/// the new one, a sheen sweeps the strip and a flare bursts; when the turn changes, its label is
/// marked new for a moment. The motion itself is the style sheet's: this only puts classes on and
/// takes them off at fixed delays, on the elements' own schedulers, so nothing runs once they have
/// left the interface. It also sizes the phase label once to the widest phase name, so that the
/// strip keeps still from phase to phase.
///
/// Main thread; the duel screen owns one for each turn strip and its refresh calls `Fit`, then
/// `Show`.
class PhaseTransition {
 public:
  static constexpr char ArrivingClass[] = "duel-phase--arriving";
  static constexpr char LeavingClass[] = "duel-phase--leaving";
  static constexpr char GhostClass[] = "duel-phase--ghost";
  static constexpr char NewTurnClass[] = "duel-turn--new";
  static constexpr char SweepClass[] = "duel-turn-sheen--sweep";
  static constexpr char BurstClass[] = "duel-turn-flare--burst";
  static constexpr char FadeClass[] = "duel-turn-sheen--fade";
  static constexpr char SheenName[] = "turn-sheen";
  static constexpr char FlareName[] = "turn-flare";
  static constexpr float MaxNameWidth = 500;
  static constexpr float TouchMaxNameWidth = 240;
  static constexpr int LeavingMs = 260;
  static constexpr int GlowMs = 900;
  static constexpr int RunMs = 520;
  static constexpr int FadeMs = 640;

  /// The strip's "turn-sheen" and "turn-flare" are found within it; either may be missing.
  PhaseTransition(ui::Ref<> strip, ui::Ref<ui::TextElement> phase, ui::Ref<ui::TextElement> turn,
                  float widest = MaxNameWidth);
  PhaseTransition(const PhaseTransition&) = delete;
  PhaseTransition& operator=(const PhaseTransition&) = delete;

  /// Sizes the phase label for the widest of `names`, shrinking its type when that is wider than
  /// the strip allows. Measures once for the same names, and again later when nothing could be
  /// measured yet.
  void Fit(std::span<const std::string> names);
  /// Writes the phase's name and the turn's words, and animates whatever changed.
  void Show(const std::string& name, const std::string& turnWords);

  const ui::Ref<>& Sheen() const { return sheen_; }

 private:
  struct Lit {
    ui::Ref<> Element;
    std::vector<ui::Timer> Timers;
  };

  void Ghost(const std::string& old);
  static void Arrive(ui::Element& label);
  static void Light(Lit& lit, const char* className);

  ui::Ref<> strip_;
  ui::Ref<ui::TextElement> phase_;
  ui::Ref<ui::TextElement> turn_;
  ui::Ref<> sheen_;
  ui::Ref<> flare_;
  Lit sheenLit_;
  Lit flareLit_;
  ui::Timer turnGlow_;
  float maxNameWidth_;
  std::string fitted_;
  bool everFitted_ = false;
};

}  // namespace quennath::presentation
