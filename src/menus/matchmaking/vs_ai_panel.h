#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "decks/deck_document.h"
#include "hosting/held_vs_ai.h"
#include "platform/ui/element.h"
#include "session/native/in_process_bot.h"

namespace quennath::ui {
class Label;
}

namespace quennath::decks {
class DeckStore;
}

namespace quennath::menus {

class DeckChoice;
class DuelSceneStep;
class MenuSession;

/// The matchmaking screen's panel for a duel against the computer: three picker rows that step
/// through the computer's strength, the player's deck (the account's legal decks, then the starter
/// decks) and the computer's deck (random first), and the start that hands the duel to the duel
/// scene with no queue. Its redraw also carries the screen's signed-out view, which hides the
/// account's parts and every format chip but VS AI. Nothing it chooses is kept past the screen.
///
/// Main thread. The matchmaking screen makes one over its layout root at construction, beside the
/// deck choice, the session, the deck store and the duel step, all of which outlive it.
class VsAiPanel {
 public:
  static constexpr std::string_view PanelName = "vsai-panel";
  static constexpr std::string_view TierRow = "vsai-tier";
  static constexpr std::string_view DeckRow = "vsai-deck";
  static constexpr std::string_view BotRow = "vsai-bot";
  static constexpr std::string_view VsAiClass = "mm--vsai";
  static constexpr std::string_view SignedOutClass = "mm--signed-out";
  static constexpr std::string_view RandomPhrase = "RANDOM";
  static constexpr std::string_view OpponentPhrase = "{0} AI";
  static constexpr std::string_view UnlistedWarning =
      "Quennath: the AI's decks could not be listed — ";
  /// The parts of the screen shown only while someone is signed in, in this order.
  static constexpr std::array<std::string_view, 3> AccountPartNames{"deck-pane", "rank-panel",
                                                                    "recent-pane"};

  /// The computer's strengths, in the order the tier row steps through them.
  static const std::array<session::BotTier, 3> Tiers;

  using Seeds = std::function<std::int64_t()>;
  using BotDeckSource = std::function<std::vector<session::BotDeck>()>;

  /// What the panel writes of the rest of the screen.
  struct Parts {
    ui::Ref<> Centre;
    ui::Ref<> NoDeck;
    ui::Ref<ui::Label> Status;
  };

  /// What the search tells the panel. Either may be empty: the search then stands idle, and there
  /// is no find state to show.
  struct Needs {
    std::function<bool()> Idle;
    std::function<void()> ShowFindState;
  };

  /// Looks up the panel, its three rows and the account parts under `root`, throwing
  /// `InvalidOperationError` for the first one missing, and wires each row's two steps.
  VsAiPanel(ui::Element& root, Parts parts, DeckChoice& choice, MenuSession& session,
            decks::DeckStore& decks, DuelSceneStep& toTheDuel);
  VsAiPanel(const VsAiPanel&) = delete;
  VsAiPanel& operator=(const VsAiPanel&) = delete;

  void SetNeeds(Needs needs) { needs_ = std::move(needs); }

  // The steps and choices; each redraws.

  void StepTier(int step);
  void StepDeck(int step);
  void StepBot(int step);
  void ChooseVsAiTier(session::BotTier tier);
  /// False, changing nothing, for a deck that `VsAiDecks` does not list.
  bool ChooseVsAiDeck(std::string_view id);
  /// None is random; false, changing nothing, for an id that no computer deck has.
  bool ChooseVsAiBot(std::optional<std::string_view> id);

  /// `index` wrapped into 0 to `count` − 1; `count` is 1 or more.
  static int Around(int index, int count);

  // What the rows read.

  session::BotTier VsAiTier() const;
  /// The computer's decks, listed on first use and kept; empty when the rules library could not
  /// list them.
  const std::vector<session::BotDeck>& VsAiBots();
  /// The chosen computer deck; none for random, or for a choice beyond the list.
  std::optional<session::BotDeck> VsAiBot() const;
  /// The account's legal decks by name, then the starter decks, each id once.
  std::vector<decks::DeckDocument> VsAiDecks();
  static std::optional<decks::DeckDocument> Listed(std::span<const decks::DeckDocument> decks,
                                                   std::string_view id);
  /// The panel's own deck, else the deck chosen to queue with, else the first listed.
  std::optional<decks::DeckDocument> VsAiDeck();
  static std::string_view TierWord(session::BotTier tier);

  /// Draws the panel and the signed-out view for the format and the session as they are now.
  void ShowVsAi();

  /// The hook's seed when one is set, else a 62-bit draw of the panel's own generator.
  std::int64_t Seed();
  /// Hands the duel to the duel scene and takes the step; none, doing nothing, without a deck of
  /// the player's or of the computer's.
  std::optional<hosting::HeldVsAi> StartVsAi();

  void SetSeeds(Seeds seeds) { seeds_ = std::move(seeds); }
  const Seeds& VsAiSeeds() const { return seeds_; }
  void SetBotDecks(BotDeckSource source) { botDecks_ = std::move(source); }
  const BotDeckSource& BotDecks() const { return botDecks_; }
  ui::Element& VsAiPanelElement() const { return *panel_; }

 private:
  struct Row {
    ui::Ref<ui::Label> Value;
    ui::Ref<ui::Label> Detail;
  };

  Row Picker(ui::Element& row, std::function<void(int)> step);
  void ShowAccount(bool signedIn);
  void ShowValues(const std::optional<decks::DeckDocument>& shown);
  bool Idle() const { return !needs_.Idle || needs_.Idle(); }
  /// Warns that the computer's decks could not be listed and keeps none.
  void Unlisted(const std::exception& failed);

  Parts parts_;
  DeckChoice& choice_;
  MenuSession& session_;
  decks::DeckStore& decks_;
  DuelSceneStep& toTheDuel_;
  Needs needs_;

  ui::Ref<> panel_;
  Row tier_;
  Row deck_;
  Row bot_;
  std::vector<ui::Ref<>> accountParts_;

  int tierAt_ = 0;
  std::optional<std::string> vsAiDeckId_;
  /// −1 is random.
  int botAt_ = -1;
  std::optional<std::vector<session::BotDeck>> bots_;
  std::optional<std::mt19937> seeding_;
  Seeds seeds_;
  BotDeckSource botDecks_ = [] { return session::InProcessBot::Decks(); };

  Connections connections_;
};

}  // namespace quennath::menus
