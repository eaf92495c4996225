/*
 * Keeps the decks of one open account at a time as files and starts an upload after each edit. An
 * edit goes through the open account's shelf in a fixed order: the change is recorded as pending,
 * the deck file is written or removed, then a pass is started. Shelves stay in a map after the
 * account is closed, so a pass under way and a reopened account share one state. Decks are not
 * cached: each listing or lookup reads the files again.
 */
#include "decks/deck_store.h"

#include <algorithm>
#include <exception>
#include <set>
#include <utility>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/log.h"
#include "core/unicode.h"
#include "decks/deck_names.h"
#include "decks/detail/shelf.h"

namespace quennath::decks {
namespace {

using detail::Shelf;

// Names that differ only in case compare equal here, so the id decides and the order is the same
// on each call. Delete takes the first deck in this order as the next Active Deck.
bool ByName(const DeckDocument& left, const DeckDocument& right) {
  const std::string leftName = unicode::ToUpper(left.Name);
  const std::string rightName = unicode::ToUpper(right.Name);
  if (leftName != rightName) return leftName < rightName;
  return left.Id() < right.Id();
}

}  // namespace

DeckStore::DeckStore(std::filesystem::path root, std::shared_ptr<DeckFiles> files)
    : root_(std::move(root)), files_(std::move(files)) {
  if (root_.empty()) throw ArgumentError("directory", "a deck store needs a directory");
  if (!files_) throw ArgumentError("files", "a deck store needs its files");
}

DeckStore::~DeckStore() = default;

void DeckStore::SetStarters(std::shared_ptr<const StarterDecks> starters) {
  starters_ = std::move(starters);
}

std::optional<std::string> DeckStore::Account() const {
  if (!shelf_) return std::nullopt;
  return shelf_->Account;
}

std::optional<std::filesystem::path> DeckStore::Directory() const {
  if (!shelf_) return std::nullopt;
  return shelf_->Decks;
}

std::int64_t DeckStore::Pending() const {
  if (!shelf_) return 0;
  return static_cast<std::int64_t>(shelf_->Changes.size()) + (shelf_->ActivePending ? 1 : 0);
}

void DeckStore::Open(std::string_view account, std::shared_ptr<DeckServer> server) {
  if (account.empty()) throw ArgumentError("account", "a deck store opens for an account");
  // Lower-cased before it becomes a key and a folder name, so "Ann" and "ANN" open the same shelf.
  std::string name = unicode::ToLower(account);
  if (!IsPlainName(name))
    throw ArgumentError("account", "a deck store opens for an account whose name is a plain name");

  // Reopening an account finds the shelf it had, with its pending changes and versions; a second
  // shelf on the same folder would overwrite the first one's state file. An entry is still null
  // when it is new, or when building its shelf threw earlier.
  auto& shelf = shelves_[name];
  if (!shelf) shelf = std::make_shared<Shelf>(name, root_ / AccountsFolderName / name, files_);
  shelf->Server = std::move(server);
  shelf_ = shelf;
}

void DeckStore::Close() { shelf_.reset(); }

std::shared_ptr<Shelf> DeckStore::Bound() const {
  if (!shelf_) throw InvalidOperationError(std::string(NoAccount));
  return shelf_;
}

std::int64_t DeckStore::FileCount(const Shelf& on) const {
  return static_cast<std::int64_t>(on.Files().size());
}

std::vector<DeckDocument> DeckStore::All() {
  // Cleared even when no account is open, so that the list does not keep another account's files.
  unreadable_.clear();
  std::vector<DeckDocument> decks;
  if (!shelf_) return decks;
  for (const auto& file : shelf_->Files()) {
    if (auto deck = shelf_->Read(file))
      decks.push_back(std::move(*deck));
    else
      unreadable_.push_back(file);
  }
  std::ranges::sort(decks, ByName);
  return decks;
}

std::optional<DeckDocument> DeckStore::Get(std::string_view id) const {
  if (!shelf_ || !IsPlainName(id)) return std::nullopt;
  return shelf_->Read(shelf_->PathOf(id));
}

void DeckStore::Save(DeckDocument& deck) {
  const auto on = Bound();
  if (!IsPlainName(deck.Id()))
    throw ArgumentError("deck", fmt::format("the deck id \"{}\" cannot name a file", deck.Id()));
  // The deck is the caller's own object, so the caller sees the name as it was stored.
  deck.Name = Fitted(deck.Name);
  // Recorded first: a deck file that no change covers is one the web API dropped.
  on->Change(deck.Id(), Shelf::StoreChange);
  on->Write(deck);
  Upload();
}

DeckDocument DeckStore::Create(std::string name) {
  const auto on = Bound();
  DeckDocument deck(NewId(), std::move(name));
  Save(deck);
  if (on->ActiveDeck.empty()) SetActiveDeck(deck.Id());
  return deck;
}

std::optional<DeckDocument> DeckStore::Duplicate(std::string_view id,
                                                 std::optional<std::string> name) {
  const auto source = Get(id);
  if (!source) return std::nullopt;
  DeckDocument copy = source->CopyAs(NewId(), name ? std::move(*name) : source->Name);
  Save(copy);
  return copy;
}

std::optional<DeckDocument> DeckStore::AddReceived(const DeckDocument& deck) {
  const auto on = Bound();
  // Counts files rather than decks that read, so an unreadable file takes up room as well.
  if (FileCount(*on) >= MostDecks) return std::nullopt;
  DeckDocument copy = deck.CopyAs(NewId(), UnusedName(All(), Fitted(deck.Name)));
  Save(copy);
  if (on->ActiveDeck.empty()) SetActiveDeck(copy.Id());
  return copy;
}

std::optional<DeckDocument> DeckStore::Rename(std::string_view id, std::string name) {
  auto deck = Get(id);
  if (!deck) return std::nullopt;
  deck->Name = std::move(name);
  Save(*deck);
  return deck;
}

bool DeckStore::Delete(std::string_view id) {
  if (!shelf_ || !IsPlainName(id)) return false;
  const auto on = shelf_;
  const auto file = on->PathOf(id);
  if (!on->Disk().Exists(file)) return false;

  const std::string deleted(id);
  if (deleted == on->ActiveDeck) {
    // The deletion and the next Active Deck are recorded in one write, so that no run can end
    // with a deleted deck still active.
    auto left = All();
    // The file is still on disk here, so All lists the deck being deleted too; left in, it could
    // be chosen as its own successor.
    std::erase_if(left, [&](const DeckDocument& deck) { return deck.Id() == deleted; });
    on->Change(deleted, Shelf::DeleteChange, left.empty() ? std::string() : left.front().Id());
  } else {
    on->Change(deleted, Shelf::DeleteChange);
  }
  // Removed after the deletion is recorded. If the run ends between the two, the shelf removes the
  // file when it is next loaded; the other way round, the next refresh could download the deck
  // again.
  on->Disk().Remove(file);
  Upload();
  return true;
}

std::string DeckStore::ActiveDeck() const { return shelf_ ? shelf_->ActiveDeck : std::string(); }

void DeckStore::SetActiveDeck(std::string id) {
  Bound()->Choose(std::move(id));
  Upload();
}

// With no Active Deck the id is empty, which is not a plain name, so Get answers none.
std::optional<DeckDocument> DeckStore::Active() const { return Get(ActiveDeck()); }

std::vector<std::pair<std::filesystem::path, DeckDocument>> DeckStore::DeviceDecks() const {
  std::vector<std::pair<std::filesystem::path, DeckDocument>> decks;
  if (!shelf_) return decks;
  // Any id will do here, because Import gives a deck whose id cannot name a file a fresh one.
  for (const auto& file : files_->List(root_ / FolderName, Extension))
    if (auto deck = shelf_->Read(file, Shelf::Ids::Any)) decks.emplace_back(file, std::move(*deck));
  return decks;
}

bool DeckStore::ImportWaiting() {
  return shelf_ && !shelf_->ImportAnswered && !DeviceDecks().empty();
}

std::int64_t DeckStore::Import(std::optional<std::string_view> activeDeck) {
  const auto on = Bound();
  // With 98 files there is room for two, and a third device deck stays where it is. An account
  // already over the limit gives a negative number, which ends the loop at its first check.
  const std::int64_t room = MostDecks - FileCount(*on);
  std::int64_t moved = 0;
  std::optional<std::string> becomesActive;
  for (auto& [file, deck] : DeviceDecks()) {
    if (moved >= room) break;
    const std::string wasId = deck.Id();
    // A deck whose id is unusable or already has a file in the account moves in as a copy under a
    // fresh id, so it does not overwrite the one there. The Active Deck is matched by the old id
    // and chosen by the new one.
    const bool taken = !IsPlainName(wasId) || on->Disk().Exists(on->PathOf(wasId));
    DeckDocument kept = taken ? deck.CopyAs(NewId(), deck.Name) : std::move(deck);
    kept.Name = Fitted(kept.Name);
    on->Change(kept.Id(), Shelf::StoreChange);
    on->Write(kept);
    // The source goes last: a run that ends earlier leaves the deck in both places rather than in
    // neither.
    files_->Remove(file);
    ++moved;
    if (activeDeck && !activeDeck->empty() && *activeDeck == wasId) becomesActive = kept.Id();
  }
  if (becomesActive) on->Choose(std::move(*becomesActive));
  on->AnswerImport();
  Upload();
  return moved;
}

void DeckStore::DeclineImport() { Bound()->AnswerImport(); }

std::string DeckStore::UnusedName(std::span<const DeckDocument> decks, std::string_view wanted) {
  std::set<std::string> taken;
  for (const DeckDocument& deck : decks) taken.insert(unicode::ToUpper(deck.Name));
  if (!taken.contains(unicode::ToUpper(wanted))) return std::string(wanted);
  // With "Fire" and "FIRE 2" taken, a wanted "fire" comes back as "fire 3". The loop ends because
  // the set of taken names is finite.
  for (std::int64_t number = 2;; ++number) {
    std::string name = fmt::format("{} {}", wanted, number);
    if (!taken.contains(unicode::ToUpper(name))) return name;
  }
}

std::string DeckStore::Fitted(std::string_view name) {
  return std::string(unicode::TruncateToUtf16(name, MostNameLength));
}

}  // namespace quennath::decks
