#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock.h"

namespace quennath::sandbox {

class Database;

/// One account as the web API answers for it.
struct Account {
  std::int64_t Id = 0;
  std::string Username;
  std::string DisplayName;
  std::optional<std::string> Email;
  bool Verified = false;
  int Rating = 0;
  int RatedDuels = 0;
  int Wins = 0;
  int Losses = 0;
  int Draws = 0;
  std::optional<std::string> Avatar;
  std::optional<std::string> ActiveDeck;
};

struct NewAccount {
  std::string Username;
  std::optional<std::string> Email;
  /// Already hashed; none for an account that signs in only through a provider.
  std::optional<std::string> PasswordHash;
  bool Verified = false;
  std::optional<std::string> AcceptedTerms, AcceptedPrivacy;
  /// "google:<subject>" for a provider's account.
  std::optional<std::string> Provider;
};

/// A mailed code, as kept: its hash, when it lapses, how often it was typed wrongly, whether it
/// was used.
struct KeptCode {
  std::string Hash;
  UtcTime ExpiresAt;
  int Wrong = 0;
  bool Used = false;
};

enum class CodePurpose { Verification, Reset };

/// A deck as stored: its canonical JSON text, and whether it is legal.
struct StoredDeck {
  std::string Id;
  std::string Json;
  bool Legal = false;
};

/// One seat of a finished duel as the history keeps it.
struct DuelSeatRecord {
  std::string Account;
  bool Bot = false;
  std::optional<int> RatingBefore, RatingAfter;
};

/// A finished duel as the history keeps it. `Ending` and `Outcome` are the member names of the
/// web API's enumerations.
struct DuelRecord {
  std::string Id;
  std::int64_t Match = 0;
  bool Ranked = false;
  bool Rated = false;
  DuelSeatRecord Seats[2];
  std::string Ending;
  std::string Outcome;
  UtcTime StartedAt, EndedAt;
  /// "Kept", "TooLarge" or "None", the names of the web API's replay record.
  std::string Record = "None";
  /// Empty unless the record is kept.
  std::string Replay;
};

/// A change to an account's standing that a rated duel makes.
struct StandingChange {
  std::string Username;
  int Rating = 0;
  int Wins = 0, Losses = 0, Draws = 0;
};

/// Everything the web API keeps across a restart, in one SQLite file under the data folder:
/// accounts (passwords as PBKDF2), sessions (tokens as SHA-256), mailed codes (hashed), decks and
/// the duel history. Any thread: one lock.
class Store {
 public:
  explicit Store(const std::filesystem::path& folder);
  ~Store();

  enum class Created { Made, UsernameTaken, EmailTaken };
  /// The user name and the address are unique without regard to case.
  Created CreateAccount(const NewAccount& account, UtcTime now);
  std::optional<Account> FindAccount(std::string_view username) const;
  std::optional<Account> FindAccountByEmail(std::string_view email) const;
  std::optional<Account> FindAccountByProvider(std::string_view provider) const;
  std::optional<Account> AccountById(std::int64_t id) const;
  std::optional<std::string> PasswordHashOf(std::int64_t account) const;
  void SetPassword(std::int64_t account, std::string_view hash);
  void MarkVerified(std::int64_t account);
  void SetAvatar(std::int64_t account, std::optional<std::string> avatar);
  std::vector<Account> Leaderboard(int limit) const;

  void AddSession(std::string_view tokenHash, std::int64_t account, UtcTime expiresAt);
  /// The account of a session that has not lapsed at `now`.
  std::optional<std::int64_t> SessionAccount(std::string_view tokenHash, UtcTime now) const;
  void EndSession(std::string_view tokenHash);

  /// Replaces the account's code for `purpose`.
  void KeepCode(std::int64_t account, CodePurpose purpose, std::string_view hash,
                UtcTime expiresAt);
  std::optional<KeptCode> CodeOf(std::int64_t account, CodePurpose purpose) const;
  void CountWrongCode(std::int64_t account, CodePurpose purpose);
  void UseCode(std::int64_t account, CodePurpose purpose);

  /// In the order in which they were first stored.
  std::vector<StoredDeck> Decks(std::int64_t account) const;
  int DeckCount(std::int64_t account) const;
  std::optional<StoredDeck> Deck(std::int64_t account, std::string_view id) const;
  void PutDeck(std::int64_t account, const StoredDeck& deck);
  /// Also clears the Active Deck when it was this one. Nothing happens for an unknown id.
  void DeleteDeck(std::int64_t account, std::string_view id);
  void SetActiveDeck(std::int64_t account, std::optional<std::string> id);

  /// Records the duel and the standings it changed, in one transaction.
  void AddDuel(const DuelRecord& duel, const std::vector<StandingChange>& changes);
  /// The account's duels, newest first, at most `limit`.
  std::vector<DuelRecord> DuelsOf(std::string_view username, int limit) const;
  std::optional<DuelRecord> Duel(std::string_view id) const;

 private:
  std::optional<Account> OneAccount(std::string_view where, std::string_view value) const;
  std::vector<DuelRecord> ReadDuels(std::string_view where, std::string_view value,
                                    int limit) const;

  mutable std::mutex lock_;
  std::unique_ptr<Database> database_;
};

/// Milliseconds since the epoch, as the database keeps instants.
std::int64_t EpochMillis(UtcTime time);
UtcTime FromEpochMillis(std::int64_t millis);

}  // namespace quennath::sandbox
