/*
 * Keeps one description of the base card set in process state and hands it to every caller.
 * DescribeAhead may start the work on the pool; Described takes that result, or describes on its
 * own thread when there is none or it failed. The pool task works on its own copies and returns a
 * value, so State is changed by the callers' thread alone.
 */
#include "menus/shell/card_set_ahead.h"

#include <exception>
#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "core/process_state.h"
#include "core/task.h"
#include "hosting/staged_base_set.h"
#include "hosting/staged_document.h"

namespace quennath::menus {
namespace {

/// A description made on the pool: the set, or why there is none. The failure travels as a value,
/// so that a description that nobody comes to take is not a failure that nobody heard of.
struct Description {
  std::optional<wire::CataloguedCardSet> Set;
  std::string Failure;
};

// Describing is empty before a start and again once Described has taken the task; Known, once
// filled, is not replaced here.
struct State {
  std::optional<wire::CataloguedCardSet> Known;
  Task<Description> Describing;
  CardSetAhead::Describer Describe;
};

State& Held() { return ProcessState::Get<State>(); }

wire::CataloguedCardSet DescribeNow(std::string_view document) {
  const CardSetAhead::Describer& describe = Held().Describe;
  return describe ? describe(document) : hosting::StagedBaseSet::Describe(document);
}

}  // namespace

void CardSetAhead::DescribeAhead(std::optional<std::string> openingDocument) {
  if (!openingDocument)
    throw ArgumentError("openingDocument", "the card set is described from an opening document");
  State& state = Held();
  if (state.Known || state.Describing) return;
  // Copied here so the pool task need not read State, and a later DescribeWith does not affect a
  // description under way.
  Describer describe = state.Describe;
  // The closure owns the document, because the describer receives only a view of it.
  state.Describing = RunOnPool([document = std::move(*openingDocument), describe] {
    try {
      return Description{.Set = describe ? describe(document)
                                         : hosting::StagedBaseSet::Describe(document)};
    } catch (const std::exception& failure) {
      return Description{.Failure = failure.what()};
    }
  });
}

const wire::CataloguedCardSet& CardSetAhead::Described() {
  State& state = Held();
  if (state.Known) return *state.Known;
  // Takes the task out of State before waiting, so a failed description is collected and logged
  // once.
  if (const Task<Description> describing = std::exchange(state.Describing, {})) {
    Description described = describing.Get();
    if (described.Set)
      state.Known = std::move(described.Set);
    else
      log::Warning(
          "Quennath boot: the card set described ahead failed, so it is described now — {}",
          described.Failure);
  }
  // If this throws, Known stays empty and the next call tries again.
  if (!state.Known) state.Known = DescribeNow(hosting::BaseSetOpening::Document());
  return *state.Known;
}

std::vector<wire::CatalogueEntry> CardSetAhead::Printings() {
  // Catalogue returns by value, so a single copy is held for both iterators to point into.
  const wire::CardCatalogue catalogue = Catalogue();
  return {catalogue.Printings.begin(), catalogue.Printings.end()};
}

bool CardSetAhead::Pending() {
  const State& state = Held();
  // False when nothing was started, and also when a finished result is still waiting to be taken.
  return state.Describing && !state.Describing.IsDone();
}

bool CardSetAhead::Known() { return Held().Known.has_value(); }

// Affects later descriptions only; a set already known is kept.
void CardSetAhead::DescribeWith(Describer describer) { Held().Describe = std::move(describer); }

}  // namespace quennath::menus
