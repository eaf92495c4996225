#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/task.h"
#include "decks/deck_document.h"
#include "decks/deck_files.h"
#include "decks/deck_server.h"
#include "decks/starter_decks.h"

namespace quennath::decks {

namespace detail {
class Shelf;
}

/// The player's decks on the device, one folder per account, and their synchronisation with the
/// web API. Under the root, "Accounts"/account/"Decks" holds one file per deck, named by its id,
/// and "Accounts"/account/"sync.json" the account's Active Deck and the changes not yet sent.
///
/// Every change is written to the device first and recorded as pending; passes send what is
/// pending, one running and at most one waiting, and settle each change only if no newer one came
/// while it was on its way. Owned by the menu scene; main thread. Its passes end with it, and
/// a pass that has ended writes nothing more.
class DeckStore {
 public:
  static constexpr std::string_view FolderName = "Decks";
  static constexpr std::string_view AccountsFolderName = "Accounts";
  static constexpr std::string_view StateFileName = "sync.json";
  static constexpr std::string_view Extension = ".json";
  /// UTF-16 units kept of a deck's name.
  static constexpr std::size_t MostNameLength = 256;
  /// The most decks that the store adds to an account of its own accord.
  static constexpr std::int64_t MostDecks = 100;
  static constexpr std::string_view NoAccount =
      "no account is signed in, so there is no account to keep a deck for";

  /// Throws `ArgumentError` for an empty root.
  explicit DeckStore(std::filesystem::path root,
                     std::shared_ptr<DeckFiles> files = DeckFiles::OnDisk());
  ~DeckStore();
  DeckStore(const DeckStore&) = delete;
  DeckStore& operator=(const DeckStore&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  /// The decks seeded into an account after its first refresh; none seeds nothing.
  const StarterDecks* Starters() const { return starters_.get(); }
  void SetStarters(std::shared_ptr<const StarterDecks> starters);

  /// None while no account is open.
  std::optional<std::string> Account() const;
  std::optional<std::filesystem::path> Directory() const;
  /// Decks with a change to send, and one more for an Active Deck chosen and not sent.
  std::int64_t Pending() const;
  /// The files that the last `All` could not read. They are never moved or deleted.
  std::span<const std::filesystem::path> Unreadable() const { return unreadable_; }

  /// Opens the account's shelf, with the link through which its changes go; without one they
  /// wait. Throws `ArgumentError` for an account whose name cannot name a folder.
  void Open(std::string_view account, std::shared_ptr<DeckServer> server);
  /// Later calls answer as if no account were open. A pass under way goes on.
  void Close();

  /// Every deck of the open account that reads, by name regardless of case, then by id.
  std::vector<DeckDocument> All();
  /// None without an open account, for an id that is not a plain file name, and for a deck that
  /// is missing or cannot be read.
  std::optional<DeckDocument> Get(std::string_view id) const;
  /// Writes the deck, its name fitted, and sends it. Throws `InvalidOperationError` without an
  /// open account and `ArgumentError` for an id that is not a plain file name.
  void Save(DeckDocument& deck);
  /// A new empty deck, which becomes the Active Deck when the account has none.
  DeckDocument Create(std::string name);
  /// A copy under a fresh id, with `name` or else the source's.
  std::optional<DeckDocument> Duplicate(std::string_view id, std::optional<std::string> name);
  /// A deck from elsewhere, under a fresh id and a name no deck bears; none in a full account.
  std::optional<DeckDocument> AddReceived(const DeckDocument& deck);
  std::optional<DeckDocument> Rename(std::string_view id, std::string name);
  /// False when there was nothing to delete. Deleting the Active Deck makes the first deck left
  /// the Active Deck.
  bool Delete(std::string_view id);

  /// Empty when there is none, or no open account.
  std::string ActiveDeck() const;
  /// Chooses the Active Deck and sends the choice, even when it is the one active already.
  void SetActiveDeck(std::string id);
  std::optional<DeckDocument> Active() const;

  /// Whether the open account has yet to answer the offer to import the decks that were kept on
  /// this device before decks were kept per account, and there is one.
  bool ImportWaiting();
  /// Moves those decks into the open account, as many as fit, and answers the offer. The device's
  /// own Active Deck, if it is among them, becomes the account's. Gives how many moved.
  std::int64_t Import(std::optional<std::string_view> activeDeck);
  void DeclineImport();

  /// `wanted`, or else `wanted` with " 2", " 3"... behind it, whichever no deck bears in any case.
  static std::string UnusedName(std::span<const DeckDocument> decks, std::string_view wanted);
  /// The name cut to `MostNameLength` UTF-16 units without splitting a character.
  static std::string Fitted(std::string_view name);

  /// Starts or joins the pass that will carry every change recorded so far, and ends with it.
  Task<> UploadAsync();
  /// Downloads the open account's decks and merges them: what the device has not changed takes
  /// the web API's copy, and a deck that neither lists nor changed goes.
  Task<> RefreshAsync();
  /// Opens the account, refreshes, seeds the starter decks and starts an upload. A server that
  /// cannot be reached or refuses is logged; the device's decks stay as they are.
  Task<> BeginAsync(std::string account, std::shared_ptr<DeckServer> server);

  TaskScope& Scope() { return scope_; }

 private:
  std::shared_ptr<detail::Shelf> Bound() const;
  std::int64_t FileCount(const detail::Shelf& on) const;
  std::vector<std::pair<std::filesystem::path, DeckDocument>> DeviceDecks() const;
  void SeedStarters(detail::Shelf& on);

  /// Starts a pass and logs how it ended.
  void Upload();
  Task<> Report(Task<> pass);
  Task<> AfterAsync(Task<> before);
  Task<> PassAsync(std::shared_ptr<detail::Shelf> on);

  std::filesystem::path root_;
  std::shared_ptr<DeckFiles> files_;
  std::shared_ptr<const StarterDecks> starters_;
  std::vector<std::filesystem::path> unreadable_;
  std::map<std::string, std::shared_ptr<detail::Shelf>, std::less<>> shelves_;
  std::shared_ptr<detail::Shelf> shelf_;
  Task<> running_;
  Task<> queued_;
  /// Last, so that the passes end before anything they use.
  TaskScope scope_;
};

}  // namespace quennath::decks
