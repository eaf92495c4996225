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

struct State {
  std::optional<wire::CataloguedCardSet> Known;
  Task<wire::CataloguedCardSet> Describing;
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
  Describer describe = state.Describe;
  state.Describing = RunOnPool([document = std::move(*openingDocument), describe] {
    return describe ? describe(document) : hosting::StagedBaseSet::Describe(document);
  });
}

const wire::CataloguedCardSet& CardSetAhead::Described() {
  State& state = Held();
  if (state.Known) return *state.Known;
  if (const Task<wire::CataloguedCardSet> describing = std::exchange(state.Describing, {})) {
    try {
      state.Known = describing.Get();
    } catch (const std::exception& failure) {
      log::Warning(
          "Quennath boot: the card set described ahead failed, so it is described now — {}",
          failure.what());
    }
  }
  if (!state.Known) state.Known = DescribeNow(hosting::BaseSetOpening::Document());
  return *state.Known;
}

std::vector<wire::CatalogueEntry> CardSetAhead::Printings() {
  const wire::CardCatalogue catalogue = Catalogue();
  return {catalogue.Printings.begin(), catalogue.Printings.end()};
}

bool CardSetAhead::Pending() {
  const State& state = Held();
  return state.Describing && !state.Describing.IsDone();
}

bool CardSetAhead::Known() { return Held().Known.has_value(); }

void CardSetAhead::DescribeWith(Describer describer) { Held().Describe = std::move(describer); }

}  // namespace quennath::menus
