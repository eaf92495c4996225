/*
 * Test doubles for deck storage. FaultyFiles hands calls on to the disk beneath and fails at one
 * chosen change, counting Replace and Remove together. FakeDeckServer keeps decks in memory and
 * records each call, then fails it, answers it at once or, while Holding is set, keeps the answer
 * until Release names the call. Release also settles the main queue, so that coroutines waiting
 * for the answer can go on before it returns.
 */
#include "deck_fakes.h"

#include <utility>

#include "core/dispatch.h"
#include "core/errors.h"

namespace quennath::decks {

std::optional<std::string> FaultyFiles::Read(const std::filesystem::path& file) {
  return disk_->Read(file);
}

// Called before the disk is touched, so the change that fails leaves the file as it was. Only
// equality fails: with Writes at 0 and FailAt at 2, the second change throws and the third goes
// through.
void FaultyFiles::Count() {
  if (++Writes != FailAt) return;
  Failed = true;
  throw IoError("Could not write: the disk is full");
}

void FaultyFiles::Replace(const std::filesystem::path& file, std::string_view contents) {
  Count();
  disk_->Replace(file, contents);
}

bool FaultyFiles::Remove(const std::filesystem::path& file) {
  Count();
  return disk_->Remove(file);
}

bool FaultyFiles::Exists(const std::filesystem::path& file) { return disk_->Exists(file); }

std::vector<std::filesystem::path> FaultyFiles::List(const std::filesystem::path& folder,
                                                     std::string_view extension) {
  return disk_->List(folder, extension);
}

// Down comes first and fails any call. Otherwise the whole text of the call is looked up, for a
// deck "store " and its id, and null means no failure.
std::exception_ptr FakeDeckServer::FailureOf(const std::string& call) const {
  if (Down) return Down;
  const auto found = Failures.find(call);
  return found == Failures.end() ? nullptr : found->second;
}

Task<DeckServer::Decks> FakeDeckServer::DecksAsync(std::stop_token) {
  Calls.emplace_back("list");
  if (const auto failure = FailureOf("list")) return FailedTask<Decks>(failure);
  Decks answer{.ActiveDeck = Active, .Stored = {}};
  for (const auto& [id, deck] : Stored) answer.Stored.push_back(deck);
  if (!Holding) return CompletedTask(std::move(answer));
  const Promise<Decks> promise;
  // The answer is copied here, so a held list shows the decks as they were at the call, whatever
  // is stored before its release. The copy of the promise keeps it alive; a dropped promise would
  // cancel the task.
  held_.push_back({"list", [promise, answer](std::exception_ptr failure) {
                     if (failure)
                       promise.SetFailure(failure);
                     else
                       promise.SetResult(answer);
                   }});
  return promise.GetTask();
}

Task<> FakeDeckServer::Answer(std::string call, std::function<void()> effect) {
  // Recorded before the failure is looked up, so failed calls are in Calls too.
  Calls.push_back(call);
  if (const auto failure = FailureOf(call)) return FailedTask(failure);
  if (!Holding) {
    effect();
    return CompletedTask();
  }
  const Promise<> promise;
  held_.push_back({std::move(call), [promise, effect](std::exception_ptr failure) {
                     if (failure) {
                       promise.SetFailure(failure);
                     } else {
                       // The effect comes before the result, so the awaiter finds the change made.
                       // A held call changes nothing until then, and a failed one changes nothing
                       // at all.
                       effect();
                       promise.SetResult();
                     }
                   }});
  return promise.GetTask();
}

Task<> FakeDeckServer::StoreDeckAsync(Deck deck, std::stop_token) {
  return Answer("store " + deck.Id, [this, deck] { Stored.insert_or_assign(deck.Id, deck); });
}

Task<> FakeDeckServer::DeleteDeckAsync(std::string id, std::stop_token) {
  return Answer("delete " + id, [this, id] {
    Stored.erase(id);
    // The active deck cannot outlast its own deletion, so the choice goes with it.
    if (Active == id) Active.reset();
  });
}

Task<> FakeDeckServer::ChooseActiveDeckAsync(std::string id, std::stop_token) {
  return Answer("active " + id, [this, id] { Active = id; });
}

bool FakeDeckServer::Release(std::string_view call, std::exception_ptr failure) {
  // The first match is taken, so equal calls are answered in the order they were made.
  for (auto waiting = held_.begin(); waiting != held_.end(); ++waiting) {
    if (waiting->Call != call) continue;
    // Moved out and erased before it is called: what the answer sets off may hold new calls, and
    // adding to held_ could invalidate the iterator.
    const auto answer = std::move(waiting->Answer);
    held_.erase(waiting);
    answer(failure);
    Settle();
    return true;
  }
  return false;
}

std::exception_ptr FakeDeckServer::Unreachable() {
  return std::make_exception_ptr(DeckServerError(
      DeckServerError::Why::Unreachable, "The web server at http://127.0.0.1:9 did not answer"));
}

std::exception_ptr FakeDeckServer::Refusal(std::string code) {
  return std::make_exception_ptr(
      DeckServerError(DeckServerError::Why::Refused, "The web server refused", std::move(code)));
}

// The number of passes is fixed, so a coroutine that posts itself again each time cannot keep this
// from returning.
void Settle() {
  // Each resumption may post the next; a chain of passes is a handful of steps long.
  for (int round = 0; round < 16; ++round) MainQueue::Drain();
}

}  // namespace quennath::decks
