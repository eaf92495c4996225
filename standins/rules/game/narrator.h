#pragma once

#include <array>
#include <concepts>

#include "rules/game/journal.h"
#include "rules/game/state.h"
#include "wire/events.h"

namespace quennath::rules {

using Event = wire::DisclosedEvent;

/// Who may identify a card.
struct Audience {
  std::array<bool, 2> Seats{};
  bool Spectators = false;

  static Audience Of(const State& state, CardId card);
  static Audience Only(wire::PlayerId seat);
  Audience Joined(const Audience& other) const;
};

/// Writes happenings into a journal, or nowhere. Making an event that holds a union or a list
/// allocates, so callers first ask `Listening`.
class Narrator {
 public:
  explicit Narrator(Journal* journal) : journal_(journal) {}

  bool Listening() const { return journal_ != nullptr; }

  /// Tells everyone one kind of `Event` or of `wire::EventView`.
  template <class Kind>
  void Tell(const Kind& happened) {
    if (journal_) Write(ViewOf(happened));
  }

  /// Tells `audience` what was `shown`, and everyone else its `hidden` form.
  template <class Kind, class HiddenKind>
  void Tell(const Audience& audience, const Kind& shown, const HiddenKind& hidden) {
    if (journal_) Write(audience, ViewOf(shown), hidden);
  }

 private:
  template <class Kind>
  static wire::EventView ViewOf(const Kind& happened) {
    if constexpr (std::same_as<typename Kind::KindOf, Event>) {
      return wire::EventView::Disclosed{happened};
    } else {
      return happened;
    }
  }

  void Write(const wire::EventView& entry);
  void Write(const Audience& audience, const wire::EventView& shown, const wire::EventView& hidden);

  Journal* journal_;
};

}  // namespace quennath::rules
