/*
 * Drives the program's own stores in a process meant to be killed, and checks the outcome in a
 * later run. Work builds a Program and lets a Player loop over random actions, sending a begin
 * line before each save and a saved line after it. Settle builds a Program again, signs in,
 * uploads what waits and compares the decks with the web API. Both adopt MainQueue on their thread
 * and keep draining it while tasks run.
 */
#include "kill_worker.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "core/dispatch.h"
#include "core/files.h"
#include "core/http.h"
#include "core/json.h"
#include "core/task.h"
#include "decks/deck_names.h"
#include "decks/deck_store.h"
#include "decks/web_deck_server.h"
#include "menus/account/menu_session.h"
#include "menus/delivery/card_art_downloader.h"
#include "menus/settings/settings_store.h"

namespace quennath::kill {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Work and Settle both give the session vault this name, so a session remembered before the kill
// is resumed under the same device after it.
constexpr std::string_view kDevice = "kill-soak-device";
constexpr std::array<std::string_view, 2> kTiers{"medium", "high"};
constexpr std::size_t kMostDecks = 12;

/// No screen to change: the settings are only saved here, never applied.
class NoDisplay final : public menus::IDisplay {
 public:
  std::vector<host::Resolution> Resolutions() const override { return {}; }
  host::Resolution Current() const override { return {}; }
  void Set(int, int, host::WindowMode) override {}
};

/// The menu session's view of the settings store, as the menu shell gives it.
class StoredSettings final : public menus::SessionSettings {
 public:
  explicit StoredSettings(menus::SettingsStore& store) : store_(store) {}

  std::string Text(std::string_view key) const override { return store_.Profile().Text(key); }
  bool Has(std::string_view key) const override { return store_.Profile().Has(key); }
  void Set(std::string_view key, std::string text) override { store_.Profile().Set(key, text); }
  void Remove(std::string_view key) override { store_.Profile().Remove(key); }
  bool Flag(std::string_view key) const override { return store_.Profile().Flag(key); }
  void SetFlag(std::string_view key, bool on) override { store_.Profile().Set(key, on); }
  void Save() override { store_.TrySave(); }

 private:
  menus::SettingsStore& store_;
};

std::string Hash(std::string_view text) { return menus::CardArtDownloader::Sha256(text); }

/// Everything the worker drives, made as the menus make it.
struct Program {
  explicit Program(const WorkOrder& order)
      : settings(order.Data, menus::SettingsTargets{.Display = std::make_shared<NoDisplay>()}),
        stored(settings),
        decks(order.Data),
        session(stored, menus::SessionVault(std::string(kDevice)), MakeHttpTransport(), decks),
        art(order.Data / "Art", MakeHttpTransport(), std::nullopt, order.Web),
        out(order.Report) {
    settings.Profile().Set(menus::SessionSettings::WebServer, order.Web);
  }

  template <class... Args>
  void Say(fmt::format_string<Args...> format, Args&&... args) {
    // The line goes to the descriptor unbuffered, so once written it is not lost with the process.
    // A write may take only part of it, and the loop sends the rest: if 25 of 40 bytes went, the
    // last 15 go next.
    const std::string line = fmt::format(format, std::forward<Args>(args)...) + "\n";
    for (std::string_view rest = line; !rest.empty();) {
      const ssize_t wrote = ::write(out, rest.data(), rest.size());
      if (wrote < 0) std::_Exit(3);
      rest.remove_prefix(static_cast<std::size_t>(wrote));
    }
  }

  std::string SettingsHash() const { return Hash(settings.Profile().Write()); }
  // An empty token gives "none", the value the session's slot starts with in Reported.
  std::string SessionHash() const {
    const std::string sealed = settings.Profile().Text(menus::SessionSettings::SessionToken);
    return sealed.empty() ? std::string("none") : Hash(sealed);
  }
  std::optional<std::int32_t> Recorded(std::string_view tier) const {
    for (const auto& [done, version] : art.CompletedVersions())
      if (done == tier) return version;
    return std::nullopt;
  }

  /// Pumps the main thread until `task` ends or `within` passes.
  template <class T>
  bool Await(const Task<T>& task, Clock::duration within) {
    // Passing the limit only ends the waiting; the task itself is not stopped.
    const auto until = Clock::now() + within;
    while (!task.IsDone() && Clock::now() < until) {
      MainQueue::Drain();
      std::this_thread::sleep_for(1ms);
    }
    // Runs what was queued between the loop's last drain and the end of the task.
    MainQueue::Drain();
    return task.IsDone();
  }

  /// Signs in, the session remembered, unless the remembered one still holds.
  bool SignIn(const WorkOrder& order) {
    const Task<menus::ResumeOutcome> resumed = session.ResumeAsync();
    if (!Await(resumed, 60s)) return false;
    if (resumed.Get() == menus::ResumeOutcome::Resumed) return true;
    const Task<menus::SignInOutcome> signedIn =
        session.SignInAsync(order.Username, order.Password, true);
    return Await(signedIn, 60s) && signedIn.Get() == menus::SignInOutcome::SignedIn;
  }

  // Members are built in this order, and later ones are given earlier ones: stored refers to
  // settings, and session takes stored and decks. Keep each below what it uses.
  menus::SettingsStore settings;
  StoredSettings stored;
  decks::DeckStore decks;
  menus::MenuSession session;
  menus::CardArtDownloader art;
  int out;
};

/// One thing a player does that ends in a save.
class Player {
 public:
  Player(Program& program, const WorkOrder& order)
      : p_(program), order_(order), random_(order.Seed) {}

  [[noreturn]] void Play() {
    // What the store holds in memory from the start (the web server's address among it) is on
    // disk from here, so that every later report speaks of the file.
    SaveSettings();
    StartSession(true);
    for (;;) {
      MainQueue::Drain();
      FollowSession();
      FollowArt();
      // No action runs beside a session operation. That operation has announced the settings as
      // "*", and a begin settings line in between would narrow the slot to one hash while the
      // session may still save something else. An art pass can run alongside, as it is reported
      // apart.
      if (!sessionOp_) Act();
      std::this_thread::sleep_for(std::chrono::microseconds(Pick(200, 2000)));
    }
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
  bool Chance(double odds) { return std::bernoulli_distribution(odds)(random_); }

  // The session: a sign-in with the session remembered, or a sign-out that forgets it. Either
  // saves the settings file, with whatever else the document holds.
  void StartSession(bool in) {
    // What the session will write is not known beforehand, so both slots take "*" and allow any
    // content until FollowSession reports.
    p_.Say("begin settings *");
    p_.Say("begin session *");
    if (in) {
      sessionOp_ = SignInRemembered();
    } else {
      sessionOp_ = p_.session.SignOutAsync();
    }
  }

  // Reads p_ and order_ after it has been suspended, so the Player must outlive it; Play never
  // returns.
  Task<> SignInRemembered() {
    const auto resumed = co_await p_.session.ResumeAsync();
    if (resumed != menus::ResumeOutcome::Resumed)
      (void)co_await p_.session.SignInAsync(order_.Username, order_.Password, true);
  }

  void FollowSession() {
    if (!sessionOp_ || !sessionOp_->IsDone()) return;
    sessionOp_.reset();
    // The hashes are those of the profile as it stands now, whatever the outcome was, so a failed
    // sign-in closes both slots too.
    p_.Say("saved session {}", p_.SessionHash());
    p_.Say("saved settings {}", p_.SettingsHash());
    p_.Say("signed {}", p_.session.SignedIn() ? "in" : "out");
  }

  void FollowArt() {
    // One pass runs at a time. A pass that does not end Ready gets no saved line, so the model
    // goes on treating it as under way. Where no version is recorded 0 is reported, which lowers
    // nothing, as Reported keeps the larger number.
    if (artPass_) {
      if (!artPass_->IsDone()) return;
      artPass_.reset();
      if (p_.art.State() == menus::CardArtPassState::Ready)
        p_.Say("saved art {} {}", artTier_, p_.Recorded(artTier_).value_or(0));
      // When no faces are left to fetch, the next pass waits 300 ms; otherwise it starts on the
      // next turn.
      restAfterArt_ = Clock::now() + (p_.art.FacesToFetch() == 0 ? 300ms : 0ms);
      return;
    }
    if (Clock::now() < restAfterArt_) return;
    artTier_ = std::string(kTiers[static_cast<std::size_t>(Pick(0, 1))]);
    p_.Say("begin art {}", artTier_);
    artPass_ = p_.art.Bring(artTier_);
  }

  // One roll from 0 to 99 sets the odds. With an account, 25 in 100 change settings, 20 make a
  // deck, 30 edit, 10 delete, 12 choose the Active Deck and 3 turn the session over. Without one
  // the decks are left alone: a roll of 27 signs in instead of making a deck, and 30 or more does
  // nothing.
  void Act() {
    const int roll = Pick(0, 99);
    if (roll < 25) return ChangeSettings();
    if (!p_.decks.Account()) {
      if (roll < 30) StartSession(true);
      return;
    }
    if (roll < 45) return NewDeck();
    if (roll < 75) return EditDeck();
    if (roll < 85) return DeleteDeck();
    if (roll < 97) return ChooseActive();
    StartSession(!p_.session.SignedIn());
  }

  void ChangeSettings() {
    menus::SettingsProfile& profile = p_.settings.Profile();
    profile.Set(menus::SettingsProfile::Music, Pick(0, 100) / 100.0);
    profile.Set(menus::SettingsProfile::Brightness, Pick(0, 100) / 100.0);
    if (Chance(0.3))
      profile.Set(menus::SettingsProfile::Resolution, fmt::format("{}x{}", Pick(640, 3840), 1080));
    SaveSettings();
  }

  void SaveSettings() {
    // Taken before the save, so both lines speak of the same document. When TrySave fails no saved
    // line follows, and the old and new hashes both stay allowed.
    const std::string hash = p_.SettingsHash();
    p_.Say("begin settings {}", hash);
    if (p_.settings.TrySave()) p_.Say("saved settings {}", hash);
  }

  void Fill(decks::DeckDocument& deck) {
    // Cards are drawn with repeats. The main deck gets at least one, while the nexus deck may stay
    // empty.
    deck.MainDeck().Clear();
    for (int copies = Pick(1, 40); copies > 0; --copies)
      deck.MainDeck().Add(fmt::format("kill-card-{}", Pick(1, 60)));
    deck.NexusDeck().Clear();
    for (int copies = Pick(0, 4); copies > 0; --copies)
      deck.NexusDeck().Add(fmt::format("kill-nexus-{}", Pick(1, 9)));
  }

  /// Saves as the deck builder does, reporting the deck and, when it may move, the Active Deck.
  void Saved(decks::DeckDocument& deck) {
    // The name must be final before the hash is taken, as the hash covers the deck's written text.
    deck.Name = decks::DeckStore::Fitted(deck.Name);
    const std::string hash = Hash(deck.Write());
    p_.Say("begin deck {} {}", deck.Id(), hash);
    p_.decks.Save(deck);
    p_.Say("saved deck {} {}", deck.Id(), hash);
  }

  std::optional<decks::DeckDocument> AnyDeck() {
    const auto all = p_.decks.All();
    if (all.empty()) return std::nullopt;
    return all[static_cast<std::size_t>(Pick(0, static_cast<int>(all.size()) - 1))];
  }

  void NewDeck() {
    // At 12 decks a new one becomes an edit. EditDeck turns back to NewDeck only when there is no
    // deck, so the two cannot call each other in a circle.
    if (p_.decks.All().size() >= kMostDecks) return EditDeck();
    decks::DeckDocument deck(decks::NewId(), fmt::format("Soak {}", Pick(1, 999)));
    Fill(deck);
    Saved(deck);
    if (p_.decks.ActiveDeck().empty()) ChooseActive(deck.Id());
  }

  void EditDeck() {
    auto deck = AnyDeck();
    if (!deck) return NewDeck();
    if (Chance(0.3)) deck->Name = fmt::format("Soak {}", Pick(1, 999));
    Fill(*deck);
    Saved(*deck);
  }

  void DeleteDeck() {
    const auto deck = AnyDeck();
    if (!deck) return;
    // Must be read before Delete, which can change the Active Deck. What it changes to is not
    // known beforehand, hence the "*", and both begin lines go out first because the one call may
    // write both.
    const bool wasActive = deck->Id() == p_.decks.ActiveDeck();
    p_.Say("begin delete {}", deck->Id());
    if (wasActive) p_.Say("begin active *");
    p_.decks.Delete(deck->Id());
    p_.Say("saved delete {}", deck->Id());
    if (wasActive) p_.Say("saved active {}", Named(p_.decks.ActiveDeck()));
  }

  void ChooseActive(std::optional<std::string> id = std::nullopt) {
    if (!id) {
      const auto deck = AnyDeck();
      if (!deck) return;
      id = deck->Id();
    }
    p_.Say("begin active {}", *id);
    p_.decks.SetActiveDeck(*id);
    p_.Say("saved active {}", *id);
  }

  // With an empty id, "saved active " would split into two words, and Reported::Take turns down
  // fewer than three.
  static std::string Named(std::string id) { return id.empty() ? std::string("-") : id; }

  Program& p_;
  const WorkOrder& order_;
  std::mt19937_64 random_;
  std::optional<Task<>> sessionOp_;
  std::optional<Task<>> artPass_;
  std::string artTier_;
  Clock::time_point restAfterArt_{};
};

/// What the device holds against what the web API lists; empty when they agree.
std::string Disagreement(const std::vector<decks::DeckDocument>& device,
                         const decks::DeckServer::Decks& server, std::string_view active) {
  if (device.size() != server.Stored.size())
    return fmt::format("the device holds {} decks and the web API {}", device.size(),
                       server.Stored.size());
  // With equal counts and distinct ids, finding each device deck on the server is enough, as none
  // can be left over there. Cards are compared in order, so the same cards arranged otherwise
  // count as a difference.
  for (const decks::DeckDocument& deck : device) {
    const auto there = std::ranges::find(server.Stored, deck.Id(), &decks::DeckServer::Deck::Id);
    if (there == server.Stored.end())
      return fmt::format("deck {} is on the device only", deck.Id());
    const std::vector<std::string> main(deck.MainDeck().begin(), deck.MainDeck().end());
    const std::vector<std::string> nexus(deck.NexusDeck().begin(), deck.NexusDeck().end());
    if (there->Name != deck.Name || there->MainDeck != main || there->NexusDeck != nexus)
      return fmt::format("deck {} differs between the device and the web API", deck.Id());
  }
  // No Active Deck on the server counts as the empty id that the device gives for none.
  if (server.ActiveDeck.value_or("") != active)
    return fmt::format("the Active Deck is {} on the device and {} on the web API", active,
                       server.ActiveDeck.value_or("none"));
  return {};
}

}  // namespace

void Work(const WorkOrder& order) {
  MainQueue::Adopt();
  Program program(order);
  program.Say("ready");
  Player(program, order).Play();
}

void Settle(const WorkOrder& order) {
  MainQueue::Adopt();
  Program p(order);
  if (!p.SignIn(order)) {
    p.Say("disagree the worker could not sign in");
    std::_Exit(1);
  }
  const auto until = Clock::now() + 60s;
  // The limit is looked at only between passes, and a pass is awaited for up to 30 seconds, so the
  // loop may last about 90.
  while (p.decks.Pending() > 0 && Clock::now() < until) {
    const Task<> pass = p.decks.UploadAsync();
    p.Await(pass, 30s);
  }
  for (const decks::DeckDocument& deck : p.decks.All())
    p.Say("deck {} {}", deck.Id(), Hash(deck.Write()));
  p.Say("active {}", p.decks.ActiveDeck().empty() ? std::string("-") : p.decks.ActiveDeck());
  // A change recorded for a deck whose file a kill kept from being written is passed by and kept,
  // never sent: the deck was never saved, so it is nothing that waits.
  std::int64_t waiting = p.decks.Pending();
  std::string kept;
  // Takes one off the pending count for each "store" change whose deck file is missing from the
  // Decks folder beside its sync.json. With 2 pending and one such change, 1 is left and the run
  // ends as a disagreement; with that change alone, 0 is left and the check goes on.
  for (const auto& file : std::filesystem::recursive_directory_iterator(p.decks.Root())) {
    if (file.path().filename() != "sync.json") continue;
    const std::string text = files::ReadIfPresent(file.path()).value_or("");
    kept += text;
    const json::Document state = json::Document::Parse(text);
    if (const json::Value* pending = state.Root().Find("pending"); pending && pending->IsObject())
      for (const json::Value& change : pending->Children())
        if (change.String() == "store" &&
            !std::filesystem::exists(file.path().parent_path() / "Decks" /
                                     (std::string(change.Name()) + ".json")))
          --waiting;
  }
  if (waiting > 0) {
    // A report is a single line, so the newlines in the kept text have to go.
    for (char& c : kept)
      if (c == '\n') c = ' ';
    p.Say("disagree {} deck changes are still pending after a minute: {}", waiting, kept);
    std::_Exit(1);
  }

  decks::WebDeckServer server(*p.session.Account());
  const Task<decks::DeckServer::Decks> listed = server.DecksAsync({});
  if (!p.Await(listed, 30s)) {
    p.Say("disagree the web API did not list the decks");
    std::_Exit(1);
  }
  const std::string why = Disagreement(p.decks.All(), listed.Get(), p.decks.ActiveDeck());
  if (why.empty())
    p.Say("agree");
  else
    p.Say("disagree {}", why);

  // Art comes after the verdict and does not alter it: a failed pass shows only in its fetched
  // line.
  for (const std::string_view tier : kTiers) {
    const Task<> pass = p.art.Bring(tier);
    p.Await(pass, 120s);
    p.Say("fetched {} {} {}", tier, p.art.FacesToFetch(),
          p.art.State() == menus::CardArtPassState::Ready ? "ready" : "failed");
  }
  p.Say("settled");
  // A disagreement also gets as far as "settled" but exits with 1. _Exit runs no destructors, so a
  // pass that outlasted its wait is not waited for here.
  std::_Exit(why.empty() ? 0 : 1);
}

}  // namespace quennath::kill
