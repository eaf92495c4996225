#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "decks/deck_document.h"
#include "decks/deck_files.h"
#include "decks/deck_server.h"

namespace quennath::decks::detail {

/// One account's decks on the device, and what of them the web API has not heard yet. Made once
/// per account by its deck store, and kept alive by a pass that is sending its changes, even
/// after the store has closed it. Main thread.
///
/// The change of a deck is recorded before its file is written, and every file is replaced
/// whole, so no crash leaves a deck on the device that a refresh would take for a stale one.
class Shelf {
 public:
  using Versions = std::map<std::string, std::int64_t, std::less<>>;

  static constexpr std::string_view StoreChange = "store";
  static constexpr std::string_view DeleteChange = "delete";
  static constexpr std::string_view ActiveDeckKey = "activeDeck";
  static constexpr std::string_view ActiveDeckPendingKey = "activeDeckPending";
  static constexpr std::string_view ImportAnsweredKey = "importAnswered";
  static constexpr std::string_view PendingKey = "pending";
  /// Written only while set: see `Recovering`.
  static constexpr std::string_view RecoveringKey = "recovering";
  static constexpr std::string_view Extension = ".json";

  /// Reads the state file of the account folder `folder`.
  Shelf(std::string account, const std::filesystem::path& folder, std::shared_ptr<DeckFiles> files);

  const std::string Account;
  /// The account's deck folder.
  const std::filesystem::path Decks;
  std::shared_ptr<DeckServer> Server;
  /// The change waiting for each deck id: `StoreChange` or `DeleteChange`.
  std::map<std::string, std::string, std::less<>> Changes;
  /// Empty when there is none.
  std::string ActiveDeck;
  bool ActivePending = false;
  /// How often the Active Deck was chosen in this run.
  std::int64_t ActiveVersion = 0;
  bool ImportAnswered = false;
  /// The state file could not be read, so which decks were waiting to be sent is not known. Until
  /// a refresh has settled that, a deck that the web API does not list is sent, not deleted.
  bool Recovering = false;

  /// `id` is a plain name.
  std::filesystem::path PathOf(std::string_view id) const;
  /// Replaces the deck's file.
  void Write(const DeckDocument& deck);
  /// The account's deck files, sorted by path.
  std::vector<std::filesystem::path> Files() const;
  /// Whether a deck read must have an id that can name its file.
  enum class Ids { Plain, Any };
  /// The deck in a file; none, logged, for one that cannot be read or holds no deck.
  std::optional<DeckDocument> Read(const std::filesystem::path& file, Ids ids = Ids::Plain) const;
  /// The deck to send for `id`; none, and nothing logged, when its file is missing or holds no
  /// deck. Unlike `Read`, a failure to read the file throws.
  std::optional<DeckDocument> Sendable(std::string_view id) const;
  DeckFiles& Disk() const { return *files_; }

  /// How often a change of `id` was recorded in this run.
  std::int64_t Version(std::string_view id) const;
  const Versions& AllVersions() const { return versions_; }
  /// Records a change of `id` and writes the state file.
  void Change(const std::string& id, std::string_view change);
  /// The same, and chooses `active` as the Active Deck, in one write of the state file.
  void Change(const std::string& id, std::string_view change, std::string active);
  /// Settles the change of `id` that the pass saw at `version`, unless a newer one came since.
  void Settle(const std::string& id, std::int64_t version);
  /// Chooses the Active Deck on this device, to be sent.
  void Choose(std::string id);
  void SettleActive(std::int64_t version);
  void AnswerImport();
  /// Takes the web API's Active Deck, which then needs no sending.
  void Take(std::string id);
  void Persist();

 private:
  void Load();
  /// A change is recorded before its file is touched, so a run that ended between the two leaves
  /// a deletion whose file is still here: it is finished, so that the deck the player deleted is
  /// not listed again. A "store" whose file was never written stays pending; each pass passes it
  /// by, as it does any deck file that is missing or does not parse.
  void FinishCutShortChanges();

  std::filesystem::path stateFile_;
  std::shared_ptr<DeckFiles> files_;
  Versions versions_;
};

}  // namespace quennath::decks::detail
