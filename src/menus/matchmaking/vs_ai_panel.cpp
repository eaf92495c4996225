/*
 * Keeps three choices, redraws the matchmaking screen from them and builds the duel they describe.
 * The tier and the computer's deck are held as indices, the player's deck as an id that is looked
 * up again in a freshly built list on each use. Steps and successful choices end in `ShowVsAi`,
 * which reads the format, session and choices anew, so no row is updated on its own. The
 * computer's decks are loaded late, by the first call of `VsAiBots`, and drawing does not trigger
 * that. `StartVsAi` resolves the same choices once more, hands the duel over and then takes the
 * scene step.
 */
#include "menus/matchmaking/vs_ai_panel.h"

#include <exception>
#include <limits>
#include <set>
#include <utility>

#include "core/log.h"
#include "decks/deck_store.h"
#include "decks/starter_decks.h"
#include "hosting/duel_handoff.h"
#include "menus/account/menu_session.h"
#include "menus/kit/duel_scene_step.h"
#include "menus/kit/touch_targets.h"
#include "menus/matchmaking/deck_choice.h"
#include "menus/matchmaking/required_element.h"
#include "platform/ui/button.h"
#include "platform/ui/text_element.h"
#include "presentation/services/duel_stakes.h"
#include "session/native/shared_library.h"
#include "wire/protocol_json.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using decks::DeckDocument;
using session::BotDeck;
using session::BotTier;
using words::MenuWords;

/// Back to the style sheet's display, or none.
void Displayed(ui::Element& element, bool shown) {
  if (shown)
    element.Style().Clear(ui::style::Display);
  else
    element.SetShown(false);
}

wire::DecklistDocument Decklist(const DeckDocument& deck) {
  const auto ids = [](const decks::DeckCopies& copies) {
    return wire::List<std::string>(std::vector<std::string>(copies.begin(), copies.end()));
  };
  return {.MainDeck = ids(deck.MainDeck()), .NexusDeck = ids(deck.NexusDeck())};
}

}  // namespace

// `tierAt_` indexes this array and starts at 0, so Easy is the tier shown first.
const std::array<BotTier, 3> VsAiPanel::Tiers{BotTier::Easy, BotTier::Medium, BotTier::Hard};

VsAiPanel::VsAiPanel(ui::Element& root, Parts parts, DeckChoice& choice, MenuSession& session,
                     decks::DeckStore& decks, DuelSceneStep& toTheDuel)
    : parts_(std::move(parts)),
      choice_(choice),
      session_(session),
      decks_(decks),
      toTheDuel_(toTheDuel) {
  panel_ = RequiredElement(root, PanelName);
  tier_ = Picker(*RequiredElement(*panel_, TierRow), [this](int step) { StepTier(step); });
  deck_ = Picker(*RequiredElement(*panel_, DeckRow), [this](int step) { StepDeck(step); });
  bot_ = Picker(*RequiredElement(*panel_, BotRow), [this](int step) { StepBot(step); });
  // These are looked up under the whole screen's root, since they are parts of the screen and not
  // of the panel.
  for (std::string_view name : AccountPartNames)
    accountParts_.push_back(RequiredElement(root, name));
}

// Wires a row's two buttons to one step function, called with −1 for back and +1 for on, and
// returns the labels that `ShowValues` writes to.
VsAiPanel::Row VsAiPanel::Picker(ui::Element& row, std::function<void(int)> step) {
  for (const auto& [name, by] :
       {std::pair{std::string_view("step-back"), -1}, std::pair{std::string_view("step-on"), +1}}) {
    ui::Ref<ui::Button> button = RequiredElement<ui::Button>(row, name);
    TouchTargets::Pressable(*button);
    connections_ += button->Clicked().connect([step, by] { step(by); });
  }
  Row made{.Value = RequiredElement<ui::Label>(row, "choice"),
           .Detail = RequiredElement<ui::Label>(row, "choice-detail")};
  // Deck names and archetypes are shown as plain text, so characters that look like markup tags in
  // a name stay visible and do not style the label.
  made.Value->SetMarkup(false);
  made.Detail->SetMarkup(false);
  return made;
}

// The remainder of a negative number is negative in C++, hence the added `count`: for −1 of 3, −1
// + 3 = 2, the last position. A `count` of 0 would divide by zero.
int VsAiPanel::Around(int index, int count) { return ((index % count) + count) % count; }

void VsAiPanel::StepTier(int step) {
  tierAt_ = Around(tierAt_ + step, static_cast<int>(Tiers.size()));
  ShowVsAi();
}

void VsAiPanel::StepDeck(int step) {
  const std::vector<DeckDocument> listed = VsAiDecks();
  if (listed.empty()) return;
  // Stepping starts from the deck now shown, even one that came from a fallback in `VsAiDeck`. The
  // first step therefore turns that fallback into a choice of the panel's own.
  const std::optional<DeckDocument> current = VsAiDeck();
  int index = 0;
  for (std::size_t at = 0; current && at < listed.size(); ++at)
    if (listed[at].Id() == current->Id()) index = static_cast<int>(at);
  vsAiDeckId_ = listed[Around(index + step, static_cast<int>(listed.size()))].Id();
  ShowVsAi();
}

void VsAiPanel::StepBot(int step) {
  // Random stands before the first computer deck.
  const int positions = static_cast<int>(VsAiBots().size()) + 1;
  // The index is shifted up by one so that random, −1, becomes position 0, and shifted back after
  // wrapping. With four decks there are five positions: a step back from random gives Around(−1,
  // 5) = 4, which is index 3, the last deck. With no decks the single position keeps it at random.
  botAt_ = Around(botAt_ + 1 + step, positions) - 1;
  ShowVsAi();
}

void VsAiPanel::ChooseVsAiTier(BotTier tier) {
  // A tier that is not in `Tiers` leaves the index as it was; the panel is still redrawn.
  for (std::size_t at = 0; at < Tiers.size(); ++at)
    if (Tiers[at] == tier) tierAt_ = static_cast<int>(at);
  ShowVsAi();
}

bool VsAiPanel::ChooseVsAiDeck(std::string_view id) {
  if (!Listed(VsAiDecks(), id)) return false;
  vsAiDeckId_ = std::string(id);
  ShowVsAi();
  return true;
}

bool VsAiPanel::ChooseVsAiBot(std::optional<std::string_view> id) {
  if (!id) {
    botAt_ = -1;
  } else {
    const std::vector<BotDeck>& bots = VsAiBots();
    std::optional<int> found;
    for (std::size_t at = 0; at < bots.size() && !found; ++at)
      if (bots[at].Id == *id) found = static_cast<int>(at);
    // Returning before the assignment leaves both the earlier choice and the drawn panel
    // untouched.
    if (!found) return false;
    botAt_ = *found;
  }
  ShowVsAi();
  return true;
}

BotTier VsAiPanel::VsAiTier() const { return Tiers[tierAt_]; }

const std::vector<BotDeck>& VsAiPanel::VsAiBots() {
  // An unset `bots_` means the list was not asked for yet, while an empty one means it was and
  // holds nothing. A failure caught here is thus remembered and not tried again by this panel. Any
  // other exception passes through with `bots_` still unset, so the next call asks again.
  if (!bots_) {
    try {
      bots_ = botDecks_ ? botDecks_() : std::vector<BotDeck>();
    } catch (const wire::QuennathBoundaryException& failed) {
      Unlisted(failed);
    } catch (const session::LibraryLoadError& failed) {
      // A rules library that is missing lists nothing either: the panel plays on, as random.
      Unlisted(failed);
    }
  }
  return *bots_;
}

void VsAiPanel::Unlisted(const std::exception& failed) {
  log::Warning("{}{}", UnlistedWarning, failed.what());
  // Setting an empty list, not leaving the optional unset, is what lets `VsAiBots` dereference it
  // afterwards.
  bots_.emplace();
}

std::optional<BotDeck> VsAiPanel::VsAiBot() const {
  // Reads `bots_` without loading it, so a redraw never calls the deck source. Until something
  // else has called `VsAiBots`, this answers none.
  if (!bots_ || botAt_ < 0 || botAt_ >= static_cast<int>(bots_->size())) return std::nullopt;
  return (*bots_)[botAt_];
}

std::vector<DeckDocument> VsAiPanel::VsAiDecks() {
  std::vector<DeckDocument> listed;
  std::set<std::string, std::less<>> ids;
  const auto list = [&](DeckDocument deck) {
    // The first deck with an id wins, so an account deck hides a starter deck that shares its id.
    // The id is recorded before the deck is moved from.
    if (ids.insert(deck.Id()).second) listed.push_back(std::move(deck));
  };
  if (session_.SignedIn())
    for (DeckDocument& deck : decks_.All())
      if (choice_.Legal(deck)) list(std::move(deck));
  for (DeckDocument& starter : decks::StarterDecks::Read(choice_.Guidance()))
    list(std::move(starter));
  return listed;
}

std::optional<DeckDocument> VsAiPanel::Listed(std::span<const DeckDocument> decks,
                                              std::string_view id) {
  if (id.empty()) return std::nullopt;
  for (const DeckDocument& deck : decks)
    if (deck.Id() == id) return deck;
  return std::nullopt;
}

// Each candidate must still be in the current list. A chosen deck that has been deleted, is no
// longer legal or vanished with a sign-out falls through to the next candidate, though its id
// stays remembered and counts again if the deck returns.
std::optional<DeckDocument> VsAiPanel::VsAiDeck() {
  const std::vector<DeckDocument> listed = VsAiDecks();
  if (auto own = Listed(listed, vsAiDeckId_.value_or(""))) return own;
  if (auto queued = Listed(listed, choice_.SelectedDeck().value_or(""))) return queued;
  if (!listed.empty()) return listed.front();
  return std::nullopt;
}

std::string_view VsAiPanel::TierWord(BotTier tier) {
  switch (tier) {
    case BotTier::Easy: return "EASY";
    case BotTier::Medium: return "MEDIUM";
    default: return "HARD";
  }
}

void VsAiPanel::ShowVsAi() {
  const bool signedIn = session_.SignedIn();
  ShowAccount(signedIn);
  const bool vsai = choice_.Format() == MatchFormat::VsAi;
  DeckChoice::Shown(*panel_, vsai);
  parts_.Centre->SetClass(VsAiClass, vsai);
  parts_.Centre->SetClass(SignedOutClass, !signedIn);

  const std::optional<DeckDocument> chosen = choice_.Selected();
  const std::optional<DeckDocument> shown = vsai ? VsAiDeck() : chosen;
  DeckChoice::Shown(*parts_.NoDeck, !vsai && !chosen);
  // The status label is written only while the search is idle, so a redraw does not replace what a
  // running search shows there.
  if (Idle()) DeckChoice::Wear(*parts_.Status, shown ? DeckChoice::Ready : DeckChoice::NoDeck);
  if (!vsai) {
    // This pointer, like the one passed further down, is to a local copy and is good only for the
    // length of the call.
    choice_.ShowDuelDeck(chosen ? &*chosen : nullptr);
    return;
  }
  ShowValues(shown);
  choice_.ShowDuelDeck(shown ? &*shown : nullptr);
  if (needs_.ShowFindState) needs_.ShowFindState();
}

void VsAiPanel::ShowAccount(bool signedIn) {
  for (const ui::Ref<>& part : accountParts_) Displayed(*part, signedIn);
  for (const auto& [format, chip] : choice_.Chips()) {
    // The VS AI chip stays visible when signed out, so that format can still be picked; only its
    // divider goes with the other chips.
    if (format != MatchFormat::VsAi) {
      Displayed(*chip, signedIn);
    } else if (ui::Ref<> divider = chip->Find("divider")) {
      Displayed(*divider, signedIn);
    }
  }
}

void VsAiPanel::ShowValues(const std::optional<DeckDocument>& shown) {
  const BotTier tier = VsAiTier();
  // The functions given to `Put` own copies of what they return, so none depends on this method's
  // locals. The tier goes through `Say` inside its function and is worded anew at each call, while
  // deck names are returned as written.
  MenuWords::Put(*tier_.Value, [tier] { return std::string(MenuWords::Say(TierWord(tier))); });
  MenuWords::Put(*deck_.Value, [name = shown ? shown->Name : std::string()] { return name; });
  if (const std::optional<BotDeck> bot = VsAiBot()) {
    MenuWords::Put(*bot_.Value, [name = bot->Name] { return name; });
    MenuWords::Put(*bot_.Detail, [archetype = bot->Archetype] { return archetype; });
  } else {
    MenuWords::Put(*bot_.Value, RandomPhrase);
    MenuWords::Put(*bot_.Detail, [] { return std::string(); });
  }
}

std::int64_t VsAiPanel::Seed() {
  if (seeds_) return seeds_();
  if (!seeding_) seeding_.emplace(std::random_device{}());
  // Each draw is 0 to 2^31 − 2 and so fits in 31 bits.
  std::uniform_int_distribution<std::int64_t> draw(0, std::numeric_limits<std::int32_t>::max() - 1);
  const std::int64_t a = draw(*seeding_);
  const std::int64_t b = draw(*seeding_);
  // The first draw fills bits 31 to 61 and the second bits 0 to 30, so they never overlap and the
  // result is not negative. Draws of 1 and 5 give 2147483648 + 5 = 2147483653.
  return (a << 31) ^ b;
}

std::optional<hosting::HeldVsAi> VsAiPanel::StartVsAi() {
  const std::optional<DeckDocument> deck = VsAiDeck();
  // Loads the list if need be, which must happen before `VsAiBot` is asked below. Random needs at
  // least one deck to pick from, and the check that follows also keeps the modulo from dividing by
  // zero.
  const std::vector<BotDeck>& bots = VsAiBots();
  if (!deck || bots.empty()) return std::nullopt;
  // The order of draws is fixed: the duel's seed, the computer's seed, then a third only when its
  // deck is random. A seed hook that replays a sequence depends on this order.
  const std::int64_t seed = Seed();
  const std::int64_t botSeed = Seed();
  std::optional<BotDeck> bot = VsAiBot();
  // The unsigned cast keeps the index in range even when the hook returns a negative seed. A draw
  // of 7 over 3 decks picks index 1.
  if (!bot) bot = bots[static_cast<std::uint64_t>(Seed()) % bots.size()];
  const BotTier tier = VsAiTier();
  // Nobody needs to be signed in: the name and avatar are then passed as none.
  const std::optional<web::PlayerView>& player = session_.Player();
  hosting::HeldVsAi held(
      tier, Decklist(*deck), deck->Name, bot, seed, botSeed,
      player ? std::optional(player->DisplayName) : std::nullopt,
      player ? player->Avatar : std::nullopt,
      MenuWords::Format(OpponentPhrase, std::string(MenuWords::Say(TierWord(tier)))));
  presentation::DuelStakes::Clear();
  // The duel is handed over before the step is taken, so it is already in place when the move to
  // the duel scene begins.
  hosting::DuelHandoff::HandOver(held);
  toTheDuel_.Take();
  return held;
}

}  // namespace quennath::menus
