// The deck store's side of the web API: refreshing an account's decks, and the passes that send
// what the device changed.

#include <algorithm>
#include <exception>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/log.h"
#include "core/unicode.h"
#include "decks/deck_names.h"
#include "decks/deck_store.h"
#include "decks/detail/shelf.h"

namespace quennath::decks {
namespace {

using detail::Shelf;
using Why = DeckServerError::Why;

std::optional<std::vector<std::string>> Words(const DeckCopies& part) {
  if (part.AllNonFoil()) return std::nullopt;
  std::vector<std::string> words;
  for (const Finish finish : part.Finishes()) words.emplace_back(DeckDocument::Word(finish));
  return words;
}

DeckServer::Deck ToServer(const DeckDocument& deck) {
  DeckServer::Deck sent{
      .Id = deck.Id(),
      .Name = deck.Name,
      .MainDeck = {deck.MainDeck().begin(), deck.MainDeck().end()},
      .NexusDeck = {deck.NexusDeck().begin(), deck.NexusDeck().end()},
      .MainFinishes = Words(deck.MainDeck()),
      .NexusFinishes = Words(deck.NexusDeck()),
      .Presentation = std::nullopt,
  };
  if (const auto& dress = deck.Presentation) {
    sent.Presentation = DeckServer::Presentation{
        .Sleeve = dress->Sleeve,
        .Playmat = dress->Playmat,
        .Arena = dress->Arena,
        .Featured = {dress->Featured().begin(), dress->Featured().end()},
    };
  }
  return sent;
}

// An empty string in an answer counts as none, so the document does not hold a blank choice.
std::optional<std::string> Word(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  return text;
}

// Finishes are used only when there is exactly one for each card: three cards with two finishes
// are all added as NonFoil, since nothing tells which card lacks its word. A word that FinishOf
// does not know falls back to NonFoil for that card alone.
void Fill(DeckCopies& into, const std::vector<std::string>& cards,
          const std::optional<std::vector<std::string>>& finishes) {
  const bool matched = finishes && finishes->size() == cards.size();
  for (std::size_t index = 0; index < cards.size(); ++index) {
    const auto finish = matched ? DeckDocument::FinishOf((*finishes)[index]) : std::nullopt;
    into.Add(cards[index], finish.value_or(Finish::NonFoil));
  }
}

/// `view.Id` is a plain name.
DeckDocument FromServer(const DeckServer::Deck& view) {
  DeckDocument deck(view.Id, view.Name);
  Fill(deck.MainDeck(), view.MainDeck, view.MainFinishes);
  Fill(deck.NexusDeck(), view.NexusDeck, view.NexusFinishes);
  if (const auto& dress = view.Presentation) {
    DeckPresentation& presentation = deck.Dress();
    presentation.Sleeve = Word(dress->Sleeve);
    presentation.Playmat = Word(dress->Playmat);
    presentation.Arena = Word(dress->Arena);
    // An answer may give more or fewer slots than the document has; extra ones are ignored and
    // absent ones stay as they were.
    for (std::size_t slot = 0;
         slot < DeckPresentation::FeaturedSlots && slot < dress->Featured.size(); ++slot)
      presentation.Feature(slot, dress->Featured[slot]);
  }
  return deck;
}

// Takes off the last extension only, undoing PathOf: "a.b.json" gives "a.b".
std::string FileNameOf(const std::filesystem::path& file) {
  return file.filename().replace_extension().string();
}

}  // namespace

Task<> DeckStore::BeginAsync(std::string account, std::shared_ptr<DeckServer> server) {
  Open(account, server);
  // Held across the wait, because Open or Close may change shelf_ meanwhile and the starters are
  // meant for this account.
  const auto on = shelf_;
  try {
    co_await RefreshAsync();
    // Seeding waits for the refresh, so a starter that the account already has on the web API is
    // on disk by now and is not recorded as a new change. When the refresh throws, nothing is
    // seeded.
    if (server) SeedStarters(*on);
  } catch (const DeckServerError& failure) {
    switch (failure.Reason()) {
      case Why::Refused:
        log::Warning("the web server refused the account's decks with {}", failure.Code());
        break;
      case Why::Unreachable:
        log::Warning("{}; the decks are this device's until it answers", failure.what());
        break;
      case Why::Protocol: log::Warning("{}", failure.what()); break;
    }
  }
  Upload();
}

// Takes a snapshot of what is pending, asks for the list, then merges in three steps: listed decks
// are written, unlisted ones removed, and the Active Deck taken over. Each step passes by whatever
// the device changed before or during the wait. A request that fails throws before anything on the
// device is touched.
Task<> DeckStore::RefreshAsync() {
  const auto on = shelf_;
  if (!on || !on->Server) co_return;
  // What changes while the list is on its way is newer than the list. So may be what was pending
  // when it was asked for: a pass can carry it to the web API before or after the list is made,
  // and settle it before the list arrives.
  const Shelf::Versions versions = on->AllVersions();
  std::set<std::string, std::less<>> pendingBefore;
  for (const auto& [id, change] : on->Changes) pendingBefore.insert(id);
  const std::int64_t activeVersion = on->ActiveVersion;
  const bool activePendingBefore = on->ActivePending;
  // A deck without an entry in the snapshot counts as version 0, so a first change made during the
  // wait, from 0 to 1, is noticed like one from 2 to 3.
  const auto movedSince = [&](std::string_view id) {
    const auto found = versions.find(id);
    return pendingBefore.contains(id) ||
           on->Version(id) != (found == versions.end() ? 0 : found->second);
  };

  const DeckServer::Decks answer = co_await on->Server->DecksAsync(scope_.Token());
  std::set<std::string, std::less<>> listed;
  for (const DeckServer::Deck& view : answer.Stored) {
    if (!IsPlainName(view.Id)) {
      log::Warning(
          "the web server listed a deck whose id cannot name a file, so this device keeps "
          "no copy of it: \"{}\"",
          unicode::TruncateToUtf16(view.Id, 40));
      continue;
    }
    listed.insert(view.Id);
    // A pending deletion counts as well: writing the listed copy would bring the deleted deck
    // back.
    if (on->Changes.contains(view.Id) || movedSince(view.Id)) continue;
    on->Write(FromServer(view));
  }

  for (const auto& file : on->Files()) {
    const std::string id = FileNameOf(file);
    if (listed.contains(id) || on->Changes.contains(id) || movedSince(id)) continue;
    const auto deck = on->Read(file);
    // A file that cannot be read, or that holds another id than its name says, is left alone: the
    // list says nothing certain about it.
    if (!deck || deck->Id() != id) continue;
    // After a lost state file nobody knows which decks were still unsent. An unlisted deck may be
    // one of them, so it is recorded for sending instead of being removed.
    if (on->Recovering)
      on->Change(id, Shelf::StoreChange);
    else
      on->Disk().Remove(file);
  }
  // Cleared after the loop has gone through the files. Until then each recorded change persists
  // the flag as still set, so a run that ends midway recovers again at its next refresh.
  if (on->Recovering) {
    on->Recovering = false;
    on->Persist();
  }

  // The answer's choice counts only if the device had none pending before and made none during the
  // wait. No Active Deck in the answer becomes the empty string.
  if (!activePendingBefore && !on->ActivePending && on->ActiveVersion == activeVersion)
    on->Take(answer.ActiveDeck.value_or(""));
}

void DeckStore::SeedStarters(Shelf& on) {
  if (!starters_) return;
  const bool allThere = std::ranges::all_of(StarterDecks::Contract, [&](const StarterDeck& each) {
    return on.Disk().Exists(on.PathOf(each.Id));
  });
  if (allThere) return;
  try {
    for (const DeckDocument& deck : starters_->Decks()) {
      if (on.Disk().Exists(on.PathOf(deck.Id()))) continue;
      // Counted afresh for each deck, since every write adds a file: an account with 99 decks gets
      // one starter and then the warning.
      if (FileCount(on) >= MostDecks) {
        log::Warning(
            "the starter deck {} is not seeded: the account already holds {} decks, the most it "
            "may",
            deck.Id(), MostDecks);
        return;
      }
      on.Change(deck.Id(), Shelf::StoreChange);
      on.Write(deck);
      // The first starter seeded into an account without an Active Deck becomes it; later ones
      // find it set.
      if (on.ActiveDeck.empty()) on.Choose(deck.Id());
    }
  } catch (const IoError& failure) {
    log::Warning("the starter decks could not all be seeded: {}", failure.what());
  }
}

// A waiting pass has not yet looked at the changes, so it carries the newest ones and can be
// joined. A running pass took its list of ids when it began and may miss a later change, so
// another is queued behind it. With neither, a pass starts at once.
Task<> DeckStore::UploadAsync() {
  if (queued_) return queued_;
  if (!running_ || running_.IsDone()) {
    running_ = PassAsync(shelf_);
    return running_;
  }
  queued_ = AfterAsync(running_);
  return queued_;
}

Task<> DeckStore::AfterAsync(Task<> before) {
  try {
    co_await before;
  } catch (...) {
    // Its own awaiters hear of it; this pass starts afresh all the same.
  }
  // This pass moves from waiting to running before it reads the changes. An upload asked for from
  // now on therefore queues a new pass instead of joining one that may already have gone by its
  // change.
  running_ = queued_;
  queued_ = {};
  co_await PassAsync(shelf_);
}

void DeckStore::Upload() { Report(UploadAsync()); }

// Awaits a pass that Upload's callers do not wait for, so its failures end here in the log.
// Cancellation is the expected end when the scope stops, and is not logged.
Task<> DeckStore::Report(Task<> pass) {
  try {
    co_await pass;
  } catch (const DeckServerError& failure) {
    if (failure.Reason() == Why::Unreachable)
      log::Warning("{}; the change stays on this device and goes with the next upload",
                   failure.what());
    else
      log::Warning("{}", failure.what());
  } catch (const CancelledError&) {
  } catch (...) {
    log::Failure("Sending the account's deck changes", std::current_exception());
  }
}

Task<> DeckStore::PassAsync(std::shared_ptr<Shelf> on) {
  if (!on || !on->Server) co_return;
  // The pass keeps its own shelf and link, so closing the account or reopening it with another
  // server does not alter a pass under way.
  const auto server = on->Server;
  // Copied because edits during the waits below add and erase entries in Changes.
  std::vector<std::string> ids;
  for (const auto& [id, change] : on->Changes) ids.push_back(id);

  for (const std::string& id : ids) {
    // The change as it stands now, which may be newer than when the pass began.
    const auto change = on->Changes.find(id);
    if (change == on->Changes.end()) continue;
    // Read before sending. If an edit during the call raises it from 4 to 5, settling version 4
    // does nothing and the newer change stays pending for the next pass.
    const std::int64_t version = on->Version(id);
    try {
      if (change->second == Shelf::DeleteChange) {
        co_await server->DeleteDeckAsync(id, scope_.Token());
      } else {
        const auto deck = on->Sendable(id);
        // With no file, or one that does not parse, there is nothing to send, and the change stays
        // pending.
        if (!deck) continue;
        co_await server->StoreDeckAsync(ToServer(*deck), scope_.Token());
      }
      on->Settle(id, version);
    } catch (const DeckServerError& failure) {
      // A refusal concerns this one deck, so the others still go. Any other failure ends the pass,
      // with the remaining changes still pending.
      if (failure.Reason() != Why::Refused) throw;
      log::Warning("the web server refused deck {} with {}; it stays pending", id, failure.Code());
    } catch (const ArgumentError& failure) {
      log::Warning("deck {} cannot be sent: {}", id, failure.what());
    }
  }

  // The choice goes after the decks, so that a new deck has been offered to the web API before it
  // is named as active.
  if (!on->ActivePending) co_return;
  const std::int64_t chosen = on->ActiveVersion;
  if (on->ActiveDeck.empty()) {
    // Nothing is sent for no Active Deck: the web API forgets its own when that deck is deleted.
    // Until every deletion has reached it, its old choice may stand, and a refresh would take it
    // back; so the choice stays pending until a pass leaves no deletion behind.
    if (std::ranges::any_of(
            on->Changes, [](const auto& change) { return change.second == Shelf::DeleteChange; }))
      co_return;
    on->ActivePending = false;
    on->Persist();
    co_return;
  }
  // Copied because the choice may change during the call; the warning then still names the deck
  // that was sent.
  const std::string active = on->ActiveDeck;
  try {
    co_await server->ChooseActiveDeckAsync(active, scope_.Token());
    on->SettleActive(chosen);
  } catch (const DeckServerError& failure) {
    if (failure.Reason() != Why::Refused) throw;
    log::Warning(
        "the web server refused the Active Deck {} with {}; it stays pending and is sent "
        "again",
        active, failure.Code());
  }
}

}  // namespace quennath::decks
