/*
 * Plays a scripted tutorial through without a person and reports how it ended, and lists the
 * tutorials among the resources. A run builds the opening text, opens an in-process duel from it
 * and advances that duel with a chooser that decides for both seats from the script. A refused
 * opening, a decision that does not fit the script and a duel decided too early become verdicts;
 * other failures leave as exceptions.
 */
#include "hosting/tutorials/tutorial_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "hosting/staged_base_set.h"
#include "hosting/staged_document.h"
#include "hosting/tutorials/tutorial_choices.h"
#include "platform/host/resources.h"
#include "session/native/in_process_duel_session.h"
#include "session/runner/duel_runner.h"
#include "wire/protocol_json.h"
#include "wire/record/operations.h"

namespace quennath::hosting {

const std::vector<std::string>& TutorialVerdict::Nothing() {
  static const std::vector<std::string> nothing;
  return nothing;
}

const TutorialVerdict& TutorialVerdict::Done() {
  static const TutorialVerdict done;
  return done;
}

TutorialVerdict TutorialVerdict::DivergedAt(int step, std::string label, std::string why,
                                            std::vector<std::string> offered) {
  TutorialVerdict verdict;
  verdict.outcome_ = TutorialOutcome::Diverged;
  verdict.step_ = step;
  verdict.label_ = std::move(label);
  verdict.reason_ = std::move(why);
  verdict.offered_ = std::move(offered);
  return verdict;
}

TutorialVerdict TutorialVerdict::RefusedFor(std::string reason) {
  TutorialVerdict verdict;
  verdict.outcome_ = TutorialOutcome::Refused;
  verdict.reason_ = std::move(reason);
  return verdict;
}

std::string TutorialVerdict::Printed() const {
  switch (outcome_) {
    case TutorialOutcome::Finished: return "finished";
    case TutorialOutcome::Refused: return "refused: " + reason_.value_or("");
    case TutorialOutcome::Diverged: break;
  }
  std::string text = fmt::format("diverged at step {} ({}): {}. Offered:", step_,
                                 label_.value_or(""), reason_.value_or(""));
  if (offered_.empty()) text += " nothing";
  for (const std::string& each : offered_) text.append("\n  ").append(each);
  return text;
}

TutorialVerdict TutorialCheck::Run(const Tutorial& tutorial) {
  return Run(tutorial, StagedBaseSet::CardSet(BaseSetOpening::Document()));
}

TutorialVerdict TutorialCheck::Run(const Tutorial& tutorial, std::string_view cardSet) {
  const std::string opening = tutorial.Opening(cardSet);
  std::unique_ptr<session::InProcessDuelSession> duel;
  // Just the opening is covered by this catch: the same exception type thrown later, while the
  // duel advances, leaves `Run` and does not become a refusal.
  try {
    duel = session::InProcessDuelSession::Open(opening);
  } catch (const wire::QuennathBoundaryException& refused) {
    return TutorialVerdict::RefusedFor(refused.what());
  }

  // Disposed in this order whichever way the run ends: the chooser, then the duel.
  struct Owned {
    std::unique_ptr<TutorialChoices> choices;
    // A plain pointer, since the `duel` declared above owns the session and outlives this guard.
    // The guard exists before the chooser is made, so a throw while making it still disposes the
    // duel.
    session::InProcessDuelSession* duel;
    ~Owned() {
      if (choices) choices->Dispose();
      duel->Dispose();
    }
  } owned{nullptr, duel.get()};
  owned.choices = TutorialChoices::Unattended(std::make_shared<const Tutorial>(tutorial));
  TutorialChoices& choices = *owned.choices;

  try {
    // The script is checked as it is consumed, so the run ends with its last step, even where
    // the duel would go on.
    while (!choices.Finished()) {
      // When `Advance` gives false the pending step is reported. With three of five steps made,
      // `Next` gives 3, a zero-based index that the loop condition keeps within the steps. A
      // script without steps skips the loop and counts as finished.
      if (session::DuelRunner::Advance(*duel, choices)) continue;
      const int next = choices.Next();
      return TutorialVerdict::DivergedAt(
          next, tutorial.Steps()[static_cast<std::size_t>(next)].Label(),
          fmt::format("the duel was decided ({}) before this step", duel->ToAct().Result));
    }
  } catch (const TutorialDivergedException& diverged) {
    return TutorialVerdict::DivergedAt(diverged.Step(), diverged.Label(), diverged.Why(),
                                       diverged.Offered());
  }
  return TutorialVerdict::Done();
}

std::vector<std::string> TutorialSeries::Ids() {
  // The scripts are the JSON texts right in the folder; anything beneath it or of another kind is
  // not a tutorial.
  const std::string folder = "Resources/" + std::string(Folder) + "/";
  std::vector<std::string> ids;
  for (const host::Asset& asset : host::Assets::Under(folder)) {
    // The folder is 20 characters long, so "Resources/Tutorials/first.json" leaves "first.json"
    // and the id "first".
    const std::string_view name = std::string_view(asset.Path).substr(folder.size());
    if (name.find('/') != std::string_view::npos || !name.ends_with(".json")) continue;
    // A file called just ".json" would give an empty id, so it is left out.
    if (name.size() > 5) ids.emplace_back(name.substr(0, name.size() - 5));
  }
  // UTF-8 compared byte by byte is in the order of the code points.
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::optional<std::string> TutorialSeries::After(
    std::string_view id, const std::optional<std::vector<std::string>>& order) {
  if (!order) return std::nullopt;
  // Testing `at + 1` keeps an empty order from underflowing and gives the last entry no successor.
  // In a, b, c the id after b is c, and nothing follows c.
  for (std::size_t at = 0; at + 1 < order->size(); ++at)
    if ((*order)[at] == id) return (*order)[at + 1];
  return std::nullopt;
}

}  // namespace quennath::hosting
