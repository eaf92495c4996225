/*
 * Keeps accounts, sessions, codes, decks and duels in one SQLite file. Public methods take the
 * store's lock, directly or through OneAccount, and then prepare, bind and run a statement on the
 * shared connection. Those that must check before writing, or write several rows together, also
 * open a Transaction, which commits or rolls back before the lock is released. Times are stored as
 * milliseconds since the epoch, and enums and flags as integers.
 */
#include "sandbox/web/store.h"

#include <chrono>

#include <fmt/core.h>

#include "sandbox/web/database.h"

namespace quennath::sandbox {
namespace {

// Run at every start, and IF NOT EXISTS leaves existing tables as they are, so a column added here
// does not reach a database that is already there. UNIQUE lets any number of accounts have no
// email or provider, because SQLite treats NULLs as distinct. NOCASE ignores case for ASCII
// letters only. Seats name their account by username, unlike the other tables, which use the id.
constexpr std::string_view kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts(
  id INTEGER PRIMARY KEY,
  username TEXT NOT NULL UNIQUE COLLATE NOCASE,
  display_name TEXT NOT NULL,
  email TEXT UNIQUE COLLATE NOCASE,
  password TEXT,
  verified INTEGER NOT NULL DEFAULT 0,
  rating INTEGER NOT NULL DEFAULT 1000,
  rated_duels INTEGER NOT NULL DEFAULT 0,
  wins INTEGER NOT NULL DEFAULT 0,
  losses INTEGER NOT NULL DEFAULT 0,
  draws INTEGER NOT NULL DEFAULT 0,
  avatar TEXT,
  active_deck TEXT,
  accepted_terms TEXT,
  accepted_privacy TEXT,
  provider TEXT UNIQUE,
  created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sessions(
  token TEXT PRIMARY KEY,
  account INTEGER NOT NULL REFERENCES accounts(id),
  expires_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS codes(
  account INTEGER NOT NULL REFERENCES accounts(id),
  purpose INTEGER NOT NULL,
  code TEXT NOT NULL,
  expires_at INTEGER NOT NULL,
  wrong INTEGER NOT NULL DEFAULT 0,
  used INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY(account, purpose));
CREATE TABLE IF NOT EXISTS decks(
  account INTEGER NOT NULL REFERENCES accounts(id),
  id TEXT NOT NULL,
  body TEXT NOT NULL,
  legal INTEGER NOT NULL,
  position INTEGER NOT NULL,
  PRIMARY KEY(account, id));
CREATE TABLE IF NOT EXISTS duels(
  id TEXT PRIMARY KEY,
  match INTEGER NOT NULL,
  ranked INTEGER NOT NULL,
  rated INTEGER NOT NULL,
  ending TEXT NOT NULL,
  outcome TEXT NOT NULL,
  started_at INTEGER NOT NULL,
  ended_at INTEGER NOT NULL,
  record TEXT NOT NULL,
  replay TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS duel_seats(
  duel TEXT NOT NULL REFERENCES duels(id),
  seat INTEGER NOT NULL,
  account TEXT NOT NULL COLLATE NOCASE,
  bot INTEGER NOT NULL,
  rating_before INTEGER,
  rating_after INTEGER,
  PRIMARY KEY(duel, seat));
CREATE INDEX IF NOT EXISTS duel_seats_by_account ON duel_seats(account);
)sql";

// ReadAccount reads these columns by position, so the two must change together. The password hash
// is left out and has to be asked for through PasswordHashOf.
constexpr std::string_view kAccountColumns =
    "id, username, display_name, email, verified, rating, rated_duels, wins, losses, draws, "
    "avatar, active_deck";

Account ReadAccount(const Statement& row) {
  return Account{.Id = row.Int(0),
                 .Username = row.Text(1),
                 .DisplayName = row.Text(2),
                 .Email = row.OptionalText(3),
                 .Verified = row.Int(4) != 0,
                 .Rating = static_cast<int>(row.Int(5)),
                 .RatedDuels = static_cast<int>(row.Int(6)),
                 .Wins = static_cast<int>(row.Int(7)),
                 .Losses = static_cast<int>(row.Int(8)),
                 .Draws = static_cast<int>(row.Int(9)),
                 .Avatar = row.OptionalText(10),
                 .ActiveDeck = row.OptionalText(11)};
}

// A NULL column stays an empty value and does not become 0, so a seat without a rating can be told
// from one rated 0.
std::optional<int> OptionalInt32(const std::optional<std::int64_t>& value) {
  if (!value) return std::nullopt;
  return static_cast<int>(*value);
}

std::optional<std::int64_t> OptionalInt64(const std::optional<int>& value) {
  if (!value) return std::nullopt;
  return *value;
}

/// Commits when it ends normally, and rolls back when a failure passes through it.
class Transaction {
 public:
  // IMMEDIATE takes SQLite's write lock at the start, so what is read inside the transaction
  // cannot be changed by another connection before the write. Declare it after the lock guard: it
  // is then destroyed first, and the commit happens while lock_ is still held.
  explicit Transaction(Database& database) : database_(database) {
    database_.Execute("BEGIN IMMEDIATE");
  }
  // An early return commits as well; only an exception that began after the constructor rolls
  // back. Nothing may leave a destructor during unwinding, hence the catch-all.
  ~Transaction() {
    try {
      database_.Execute(std::uncaught_exceptions() > entered_ ? "ROLLBACK" : "COMMIT");
    } catch (...) {
      // A failed commit leaves the database as it was; the failure that matters is the first.
    }
  }
  // A copy would try to end the same transaction a second time.
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

 private:
  Database& database_;
  // Counted at the start and compared at the end, so a transaction opened while another exception
  // is already unwinding can still commit.
  int entered_ = std::uncaught_exceptions();
};

}  // namespace

// Drops anything finer than a millisecond, so a time that has been stored and read back can be
// slightly earlier than the one passed in.
std::int64_t EpochMillis(UtcTime time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

UtcTime FromEpochMillis(std::int64_t millis) {
  return UtcTime(std::chrono::duration_cast<UtcTime::duration>(std::chrono::milliseconds(millis)));
}

Store::Store(const std::filesystem::path& folder)
    : database_(std::make_unique<Database>(folder / "sandbox.sqlite")) {
  database_->Execute(kSchema);
}

Store::~Store() = default;

// Checks and insert share one transaction, so a name found free is still free when the row is
// written. A provider already in use has no result of its own: the UNIQUE constraint stops the
// insert, so callers look it up first.
Store::Created Store::CreateAccount(const NewAccount& account, UtcTime now) {
  const std::lock_guard hold(lock_);
  const Transaction transaction(*database_);
  {
    auto taken = database_->Prepare("SELECT 1 FROM accounts WHERE username = ?");
    // The column's NOCASE applies to the comparison, so "Ada" is taken once "ada" exists.
    if (taken.Bind(account.Username).Step()) return Created::UsernameTaken;
  }
  if (account.Email) {
    auto taken = database_->Prepare("SELECT 1 FROM accounts WHERE email = ?");
    if (taken.Bind(*account.Email).Step()) return Created::EmailTaken;
  }
  // The username is bound twice because it is also the first display name. Rating and tallies are
  // not listed, so a new account starts with the schema's 1000 and zeros.
  database_
      ->Prepare(
          "INSERT INTO accounts(username, display_name, email, password, verified, "
          "accepted_terms, accepted_privacy, provider, created_at) VALUES(?, ?, ?, ?, ?, ?, ?, ?, "
          "?)")
      .Bind(account.Username)
      .Bind(account.Username)
      .Bind(account.Email)
      .Bind(account.PasswordHash)
      .Bind(std::int64_t{account.Verified})
      .Bind(account.AcceptedTerms)
      .Bind(account.AcceptedPrivacy)
      .Bind(account.Provider)
      .Bind(EpochMillis(now))
      .Run();
  return Created::Made;
}

// `where` becomes part of the SQL text, so it must be a fixed condition with exactly one
// placeholder; anything from outside belongs in `value`, which is bound. It takes the lock itself.
std::optional<Account> Store::OneAccount(std::string_view where, std::string_view value) const {
  const std::lock_guard hold(lock_);
  auto row =
      database_->Prepare(fmt::format("SELECT {} FROM accounts WHERE {}", kAccountColumns, where));
  if (!row.Bind(value).Step()) return std::nullopt;
  return ReadAccount(row);
}

std::optional<Account> Store::FindAccount(std::string_view username) const {
  return OneAccount("username = ?", username);
}

std::optional<Account> Store::FindAccountByEmail(std::string_view email) const {
  return OneAccount("email = ?", email);
}

std::optional<Account> Store::FindAccountByProvider(std::string_view provider) const {
  return OneAccount("provider = ?", provider);
}

std::optional<Account> Store::AccountById(std::int64_t id) const {
  // The id is bound as text, and SQLite turns it back into a number because the column is an
  // INTEGER.
  return OneAccount("id = ?", std::to_string(id));
}

// Returns nothing both for an unknown account and for one without a password, such as an account
// made through a provider.
std::optional<std::string> Store::PasswordHashOf(std::int64_t account) const {
  const std::lock_guard hold(lock_);
  auto row = database_->Prepare("SELECT password FROM accounts WHERE id = ?");
  if (!row.Bind(account).Step()) return std::nullopt;
  return row.OptionalText(0);
}

void Store::SetPassword(std::int64_t account, std::string_view hash) {
  const std::lock_guard hold(lock_);
  database_->Prepare("UPDATE accounts SET password = ? WHERE id = ?")
      .Bind(hash)
      .Bind(account)
      .Run();
}

void Store::MarkVerified(std::int64_t account) {
  const std::lock_guard hold(lock_);
  database_->Prepare("UPDATE accounts SET verified = 1 WHERE id = ?").Bind(account).Run();
}

// An empty value clears the avatar, as it is stored as NULL.
void Store::SetAvatar(std::int64_t account, std::optional<std::string> avatar) {
  const std::lock_guard hold(lock_);
  database_->Prepare("UPDATE accounts SET avatar = ? WHERE id = ?")
      .Bind(avatar)
      .Bind(account)
      .Run();
}

std::vector<Account> Store::Leaderboard(int limit) const {
  const std::lock_guard hold(lock_);
  // Accounts with equal ratings are ordered by username, which keeps the order steady between
  // calls. SQLite takes a negative limit as no limit.
  auto row = database_->Prepare(fmt::format(
      "SELECT {} FROM accounts WHERE verified = 1 ORDER BY rating DESC, username LIMIT ?",
      kAccountColumns));
  row.Bind(std::int64_t{limit});
  std::vector<Account> accounts;
  while (row.Step()) accounts.push_back(ReadAccount(row));
  return accounts;
}

// Takes the hash of the token, and SessionAccount and EndSession must be given the same hash to
// find the row.
void Store::AddSession(std::string_view tokenHash, std::int64_t account, UtcTime expiresAt) {
  const std::lock_guard hold(lock_);
  database_->Prepare("INSERT INTO sessions(token, account, expires_at) VALUES(?, ?, ?)")
      .Bind(tokenHash)
      .Bind(account)
      .Bind(EpochMillis(expiresAt))
      .Run();
}

std::optional<std::int64_t> Store::SessionAccount(std::string_view tokenHash, UtcTime now) const {
  const std::lock_guard hold(lock_);
  // A session is over at the very millisecond of expires_at. An expired row is passed over here,
  // not deleted.
  auto row = database_->Prepare("SELECT account FROM sessions WHERE token = ? AND expires_at > ?");
  if (!row.Bind(tokenHash).Bind(EpochMillis(now)).Step()) return std::nullopt;
  return row.Int(0);
}

void Store::EndSession(std::string_view tokenHash) {
  const std::lock_guard hold(lock_);
  database_->Prepare("DELETE FROM sessions WHERE token = ?").Bind(tokenHash).Run();
}

// An account has one row for each purpose, so a new code replaces the last one and resets its
// wrong tries and used mark. The purpose is stored as its number, so renumbering the enum would
// attach stored codes to other purposes.
void Store::KeepCode(std::int64_t account, CodePurpose purpose, std::string_view hash,
                     UtcTime expiresAt) {
  const std::lock_guard hold(lock_);
  database_
      ->Prepare(
          "INSERT OR REPLACE INTO codes(account, purpose, code, expires_at, wrong, used) "
          "VALUES(?, ?, ?, ?, 0, 0)")
      .Bind(account)
      .Bind(static_cast<std::int64_t>(purpose))
      .Bind(hash)
      .Bind(EpochMillis(expiresAt))
      .Run();
}

// Returns the code even when it is expired, used or often mistyped; the caller has to judge by the
// fields.
std::optional<KeptCode> Store::CodeOf(std::int64_t account, CodePurpose purpose) const {
  const std::lock_guard hold(lock_);
  auto row = database_->Prepare(
      "SELECT code, expires_at, wrong, used FROM codes WHERE account = ? AND purpose = ?");
  if (!row.Bind(account).Bind(static_cast<std::int64_t>(purpose)).Step()) return std::nullopt;
  return KeptCode{.Hash = row.Text(0),
                  .ExpiresAt = FromEpochMillis(row.Int(1)),
                  .Wrong = static_cast<int>(row.Int(2)),
                  .Used = row.Int(3) != 0};
}

void Store::CountWrongCode(std::int64_t account, CodePurpose purpose) {
  const std::lock_guard hold(lock_);
  // The addition is done in SQL, so no count is lost between a read and a write.
  database_->Prepare("UPDATE codes SET wrong = wrong + 1 WHERE account = ? AND purpose = ?")
      .Bind(account)
      .Bind(static_cast<std::int64_t>(purpose))
      .Run();
}

// The row is marked and not deleted, so a used code can still be told from one never sent, until
// KeepCode replaces it.
void Store::UseCode(std::int64_t account, CodePurpose purpose) {
  const std::lock_guard hold(lock_);
  database_->Prepare("UPDATE codes SET used = 1 WHERE account = ? AND purpose = ?")
      .Bind(account)
      .Bind(static_cast<std::int64_t>(purpose))
      .Run();
}

std::vector<StoredDeck> Store::Decks(std::int64_t account) const {
  const std::lock_guard hold(lock_);
  auto row =
      database_->Prepare("SELECT id, body, legal FROM decks WHERE account = ? ORDER BY position");
  row.Bind(account);
  std::vector<StoredDeck> decks;
  while (row.Step()) {
    decks.push_back({.Id = row.Text(0), .Json = row.Text(1), .Legal = row.Int(2) != 0});
  }
  return decks;
}

int Store::DeckCount(std::int64_t account) const {
  const std::lock_guard hold(lock_);
  auto row = database_->Prepare("SELECT count(*) FROM decks WHERE account = ?");
  // An aggregate without GROUP BY returns one row even when nothing matches, so the result of Step
  // needs no check.
  row.Bind(account).Step();
  return static_cast<int>(row.Int(0));
}

std::optional<StoredDeck> Store::Deck(std::int64_t account, std::string_view id) const {
  const std::lock_guard hold(lock_);
  auto row = database_->Prepare("SELECT id, body, legal FROM decks WHERE account = ? AND id = ?");
  if (!row.Bind(account).Bind(id).Step()) return std::nullopt;
  return StoredDeck{.Id = row.Text(0), .Json = row.Text(1), .Legal = row.Int(2) != 0};
}

// A new deck goes after the account's highest position: the first gets 0 + 1 = 1, and with
// positions 1 and 3 left after a deletion the next gets 4. The numbered placeholders let the
// account be bound once and used twice.
void Store::PutDeck(std::int64_t account, const StoredDeck& deck) {
  const std::lock_guard hold(lock_);
  // A deck stored again keeps its place in the list.
  database_
      ->Prepare(
          "INSERT INTO decks(account, id, body, legal, position) VALUES(?1, ?2, ?3, ?4, "
          "(SELECT coalesce(max(position), 0) + 1 FROM decks WHERE account = ?1)) "
          "ON CONFLICT(account, id) DO UPDATE SET body = excluded.body, legal = excluded.legal")
      .Bind(account)
      .Bind(deck.Id)
      .Bind(deck.Json)
      .Bind(std::int64_t{deck.Legal})
      .Run();
}

void Store::DeleteDeck(std::int64_t account, std::string_view id) {
  const std::lock_guard hold(lock_);
  // Both statements succeed or fail together, so the account is not left pointing at a deck that
  // is gone. The second changes nothing when another deck is active.
  const Transaction transaction(*database_);
  database_->Prepare("DELETE FROM decks WHERE account = ? AND id = ?").Bind(account).Bind(id).Run();
  database_->Prepare("UPDATE accounts SET active_deck = NULL WHERE id = ? AND active_deck = ?")
      .Bind(account)
      .Bind(id)
      .Run();
}

// The id is stored as given, without a look into the account's decks; an empty value leaves no
// deck active.
void Store::SetActiveDeck(std::int64_t account, std::optional<std::string> id) {
  const std::lock_guard hold(lock_);
  database_->Prepare("UPDATE accounts SET active_deck = ? WHERE id = ?")
      .Bind(id)
      .Bind(account)
      .Run();
}

// Stores the duel, its two seats and the new standings in one transaction, so a failure at any
// point leaves no part of it behind. An id already stored breaks the primary key, and the
// standings are then not counted twice.
void Store::AddDuel(const DuelRecord& duel, const std::vector<StandingChange>& changes) {
  const std::lock_guard hold(lock_);
  const Transaction transaction(*database_);
  database_
      ->Prepare(
          "INSERT INTO duels(id, match, ranked, rated, ending, outcome, started_at, ended_at, "
          "record, replay) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .Bind(duel.Id)
      .Bind(duel.Match)
      .Bind(std::int64_t{duel.Ranked})
      .Bind(std::int64_t{duel.Rated})
      .Bind(duel.Ending)
      .Bind(duel.Outcome)
      .Bind(EpochMillis(duel.StartedAt))
      .Bind(EpochMillis(duel.EndedAt))
      .Bind(duel.Record)
      .Bind(duel.Replay)
      .Run();
  for (std::int64_t seat = 0; seat < 2; ++seat) {
    const DuelSeatRecord& sitter = duel.Seats[seat];
    database_
        ->Prepare(
            "INSERT INTO duel_seats(duel, seat, account, bot, rating_before, rating_after) "
            "VALUES(?, ?, ?, ?, ?, ?)")
        .Bind(duel.Id)
        .Bind(seat)
        .Bind(sitter.Account)
        .Bind(std::int64_t{sitter.Bot})
        .Bind(OptionalInt64(sitter.RatingBefore))
        .Bind(OptionalInt64(sitter.RatingAfter))
        .Run();
  }
  // The rating is the new value itself, while the tallies are amounts to add: with 3 wins and a
  // change of 1 the row ends at 4. rated_duels grows by 1 for a rated duel and by 0 otherwise. A
  // username without an account matches no row and is passed over.
  for (const StandingChange& change : changes) {
    database_
        ->Prepare(
            "UPDATE accounts SET rating = ?, rated_duels = rated_duels + ?, wins = wins + ?, "
            "losses = losses + ?, draws = draws + ? WHERE username = ?")
        .Bind(std::int64_t{change.Rating})
        .Bind(std::int64_t{duel.Rated})
        .Bind(std::int64_t{change.Wins})
        .Bind(std::int64_t{change.Losses})
        .Bind(std::int64_t{change.Draws})
        .Bind(change.Username)
        .Run();
  }
}

// Does not take the lock, so the caller must hold it. As in OneAccount, `where` must be fixed SQL
// with one placeholder, which comes before the one for the limit.
std::vector<DuelRecord> Store::ReadDuels(std::string_view where, std::string_view value,
                                         int limit) const {
  // Duels that ended in the same millisecond are ordered by rowid, the later insert first.
  auto row = database_->Prepare(fmt::format(
      "SELECT id, match, ranked, rated, ending, outcome, started_at, ended_at, record, replay "
      "FROM duels "
      "WHERE {} ORDER BY ended_at DESC, rowid DESC LIMIT ?",
      where));
  row.Bind(value).Bind(std::int64_t{limit});
  std::vector<DuelRecord> duels;
  while (row.Step()) {
    duels.push_back(DuelRecord{.Id = row.Text(0),
                               .Match = row.Int(1),
                               .Ranked = row.Int(2) != 0,
                               .Rated = row.Int(3) != 0,
                               .Ending = row.Text(4),
                               .Outcome = row.Text(5),
                               .StartedAt = FromEpochMillis(row.Int(6)),
                               .EndedAt = FromEpochMillis(row.Int(7)),
                               .Record = row.Text(8),
                               .Replay = row.Text(9)});
  }
  // Seats are fetched with a further query for each duel, so a long list costs one query more per
  // entry.
  for (DuelRecord& duel : duels) {
    auto seat = database_->Prepare(
        "SELECT seat, account, bot, rating_before, rating_after FROM duel_seats WHERE duel = ?");
    seat.Bind(duel.Id);
    while (seat.Step()) {
      const auto index = seat.Int(0);
      // The stored number is used as an index into the two seats, so any other value is skipped. A
      // seat without a row keeps its default contents.
      if (index < 0 || index > 1) continue;
      duel.Seats[index] = {.Account = seat.Text(1),
                           .Bot = seat.Int(2) != 0,
                           .RatingBefore = OptionalInt32(seat.OptionalInt(3)),
                           .RatingAfter = OptionalInt32(seat.OptionalInt(4))};
    }
  }
  return duels;
}

std::vector<DuelRecord> Store::DuelsOf(std::string_view username, int limit) const {
  const std::lock_guard hold(lock_);
  // The subquery lists a duel once even if the same account holds both seats, where a join would
  // repeat it and use up the limit. Usernames match without regard to ASCII case.
  return ReadDuels("id IN (SELECT duel FROM duel_seats WHERE account = ?)", username, limit);
}

std::optional<DuelRecord> Store::Duel(std::string_view id) const {
  const std::lock_guard hold(lock_);
  auto duels = ReadDuels("id = ?", id, 1);
  if (duels.empty()) return std::nullopt;
  return std::move(duels.front());
}

}  // namespace quennath::sandbox
