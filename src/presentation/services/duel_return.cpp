/*
 * Carries what a duel leaves for the menus in two process-wide records, one for the destination
 * and one for the tutorials. Writers fill them during or after the duel, and each `Take` empties
 * its own record, so a second `Take` finds nothing until something new is written. For the
 * landing, the last writer wins.
 */
#include "presentation/services/duel_return.h"

#include <algorithm>
#include <utility>

#include "core/errors.h"
#include "core/process_state.h"

namespace quennath::presentation {
namespace {

struct Destination {
  std::optional<DuelDestination> Held;
};

struct Tutorials {
  std::vector<std::string> Finished;
  std::optional<std::string> Following;
  // Needed beside the other two, since an empty `Following` alone could mean the dashboard or that
  // nothing was recorded.
  bool Written = false;
};

Tutorials& Record() { return ProcessState::Get<Tutorials>(); }

}  // namespace

void DuelReturn::To(DuelDestination destination) {
  ProcessState::Get<Destination>().Held = destination;
}

std::optional<DuelDestination> DuelReturn::Take() {
  return std::exchange(ProcessState::Get<Destination>().Held, std::nullopt);
}

void TutorialReturn::Finished(std::string_view id) {
  if (id.empty()) throw ArgumentError("id", "a finished tutorial is named by its id");
  Tutorials& record = Record();
  if (std::ranges::find(record.Finished, id) == record.Finished.end())
    record.Finished.emplace_back(id);
  // Set even when the id was listed already, so a repeated finish still gives the menus a landing.
  record.Written = true;
}

void TutorialReturn::ToDashboard() {
  Tutorials& record = Record();
  record.Following.reset();
  record.Written = true;
}

void TutorialReturn::ToTheTutorialAfter(std::string_view id) {
  if (id.empty()) throw ArgumentError("id", "the tutorial landed after is named by its id");
  Tutorials& record = Record();
  record.Following = std::string(id);
  record.Written = true;
}

bool TutorialReturn::Written() { return Record().Written; }

std::optional<TutorialLanding> TutorialReturn::Take() {
  Tutorials& record = Record();
  if (!record.Written) return std::nullopt;
  // After `Finished("a")` alone this holds {"a"} and no following tutorial, which reads as a
  // landing on the dashboard.
  TutorialLanding landing(std::exchange(record.Finished, {}),
                          std::exchange(record.Following, std::nullopt));
  record.Written = false;
  return landing;
}

}  // namespace quennath::presentation
