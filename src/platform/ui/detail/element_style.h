#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/ui/detail/cascade.h"
#include "platform/ui/detail/dependencies.h"
#include "platform/ui/detail/running_transitions.h"
#include "platform/ui/detail/sheet_scope.h"
#include "platform/ui/element.h"

namespace quennath::ui::detail {

/// What about an element's style is out of date.
enum class Stale {
  /// Something beneath it is.
  Descendant,
  /// Its transitions have moved on.
  Time,
  Inline,
  /// Other rules may match it now.
  Rules,
  /// Other rules may match it and everything beneath it.
  Subtree,
};

class StaleSet {
 public:
  void Add(Stale what) { bits_ |= Bit(what); }
  bool Has(Stale what) const { return (bits_ & Bit(what)) != 0; }
  bool IsEmpty() const { return bits_ == 0; }

 private:
  static unsigned Bit(Stale what) { return 1u << static_cast<unsigned>(what); }

  unsigned bits_ = 0;
};

/// One element's side of styling: what was put on it, what is out of date, and each stage of the
/// last result. The panel's `Restyler` does the work.
class ElementStyle {
 public:
  explicit ElementStyle(Element& owner);

  Element& Owner() const { return owner_; }

  /// Notes the work, and the way to it from the panel's root.
  void Invalidate(Stale what);
  /// Called both before and after a change to whatever `dependencies` test.
  void Invalidate(std::span<const Dependency> dependencies);
  /// Adds the declarations of a document's `style` attribute.
  void Declare(const Block& block);

  std::vector<std::shared_ptr<const StyleSheet>> Sheets;
  /// Inline declarations that need the cascade, as those with variables do.
  std::vector<std::unique_ptr<const Block>> OwnBlocks;

  StaleSet Pending;
  /// The elements beneath it that one of these admits may match other rules now.
  std::vector<const Compound*> PendingSubjects;
  /// While false nothing beneath it is kept up to date: all of that is restyled when it shows.
  bool IsDisplayed = false;

  std::shared_ptr<const SheetScope> Scope;
  std::vector<const Block*> Matched;
  /// From the sheets alone.
  StyleAndVariables Cascaded;
  /// With the inline values.
  SharedStyle Target;
  RunningTransitions Transitions;
  /// With the transitions.
  SharedStyle Shown;

 private:
  Element& owner_;
};

/// What an element has before it is first styled, and what a panel's root inherits from.
const StyleAndVariables& InitialStyle();

}  // namespace quennath::ui::detail
