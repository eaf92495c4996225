/*
 * Holds the guide text for seven menu screens and tracks which guides the player has seen. One
 * function per screen builds its steps with `At`, `Nowhere` or the `GuideStep` constructor;
 * `Table` calls them once to fill a static map, and `Of` hands out views into it. The seen record
 * is not cached here: `Seen` and `Record` both parse it afresh through `SeenIn`, so a change to
 * the settings shows on the next call.
 */
#include "menus/settings/screen_guides.h"

#include <algorithm>
#include <optional>

#include "menus/settings/settings_profile.h"

namespace quennath::menus {
namespace {

using Steps = std::vector<GuideStep>;

// Builds a step tied to one named element. `touch` is a second wording, used below to say "Tap"
// where the body says "Click"; a step that passes none carries nullopt.
GuideStep At(std::string element, std::string title, std::string body,
             std::optional<std::string> touch = std::nullopt) {
  return GuideStep(std::move(element), std::move(title), std::move(body), std::move(touch));
}

// Builds a step with no element name, for advice about the screen as a whole, such as turning a
// binder's pages.
GuideStep Nowhere(std::string title, std::string body,
                  std::optional<std::string> touch = std::nullopt) {
  return GuideStep(std::nullopt, std::move(title), std::move(body), std::move(touch));
}

// Seven steps, which is exactly `MostSteps`: an eighth here means raising that constant too. The
// order of the list is the order in which `Of` gives the steps.
Steps Dashboard() {
  return {
      At("nav-play", "PLAY", "Find a duel here, with the deck you have chosen to queue with."),
      At("nav-tutorial", "TUTORIAL", "Guided duels that teach the game, one lesson at a time."),
      At("nav-decks", "DECKS",
         "Build and edit your decks here, and set your Active Deck. You pick the deck to queue "
         "with in Matchmaking."),
      At("nav-collection", "COLLECTION", "Every card you own, in a binder for each set."),
      At("identity", "WHO YOU ARE", "Your name, rank and rating. Click your avatar to change it.",
         "Your name, rank and rating. Tap your avatar to change it."),
      At("nav-settings", "SETTINGS", "Change sound, language, display and more here."),
      At("legal", "RULES AND POLICIES",
         "The Rulebook holds the full rules. The Terms of Service and the Privacy Policy are "
         "beside it."),
  };
}

Steps Matchmaking() {
  // One step covers both format buttons, and `At` takes only a single element name, so this step
  // calls the `GuideStep` constructor that accepts a list of names by pointer.
  const std::vector<std::string> formats = {"format-ranked", "format-private"};
  const std::string formatTitle = "FORMAT";
  const std::string formatBody =
      "RANKED plays for your rating. PRIVATE opens a duel with a code to give a friend, or joins "
      "one with theirs.";
  return {
      At("deck-choice-header", "CHOOSE A DECK",
         "Pick the deck to queue with here. Your Active Deck is marked, and it stays your Active "
         "Deck whichever you pick. EDIT DECK opens a deck in the Deck Builder."),
      GuideStep(&formats, &formatTitle, &formatBody, std::nullopt),
      At("find", "FIND DUEL",
         "Joins the queue in the format you chose. The duel opens as soon as an opponent is "
         "found."),
      At("tabs", "RECENT AND LIVE MATCHES",
         "Recent Matches lists your past duels, with replays to watch. Live Matches lists the "
         "duels being played now, to watch as they happen."),
  };
}

Steps DeckManager() {
  return {
      At("deck-list", "YOUR DECKS",
         "Every deck you have built. Click one to open it, or start a new deck below them.",
         "Every deck you have built. Tap one to open it, or start a new deck below them."),
      At("set-active", "ACTIVE DECK",
         "SET ACTIVE makes the open deck your Active Deck. Matchmaking picks it first and marks "
         "it, and you pick the deck to queue with there."),
      At("presentation", "PRESENTATION",
         "How the deck is shown: its sleeve, its playmat, its arena and the three cards it "
         "features."),
      At("preview", "PREVIEW",
         "Click the eye to see this deck's sleeve, playmat and arena on the duel table. The X "
         "brings you back here.",
         "Tap the eye to see this deck's sleeve, playmat and arena on the duel table. The X "
         "brings you back here."),
      At("edit-cards", "EDIT DECK", "Opens the Deck Builder, to add and remove the deck's cards."),
  };
}

// Six steps, one short of `MostSteps`. Only the steps whose text tells the player to click carry a
// touch wording; the others read the same on both kinds of device.
Steps DeckBuilder() {
  return {
      At("collection", "COLLECTION",
         "Every card you own. Search by name or card text, and narrow the list by type and "
         "resource."),
      At("head-main", "SECTIONS",
         "The Main Deck, Legends and Wishes each count their cards against the deck rules "
         "written beside them."),
      At("hero", "THE CARD",
         "Click a card to read it here. ADD puts it in the deck and REMOVE takes it out, or drag "
         "it between the collection and the deck.",
         "Tap a card to read it here. ADD puts it in the deck and REMOVE takes it out, or drag it "
         "between the collection and the deck."),
      At("save", "SAVE DECK",
         "Keeps your changes to the deck. Leaving with changes not saved asks you first."),
      At("filter-group", "FINISHES",
         "Every card is shown in each finish it has: non-foil, foil and, for some, a signature. "
         "FILTERS hides the finishes you do not want to see. A card you add keeps the finish you "
         "picked; to change one in the deck, remove it and add it in the other finish."),
      At("collection-expand", "EXPAND",
         "Click here to widen the collection over the deck, and again to bring the deck back.",
         "Tap here to widen the collection over the deck, and again to bring the deck back."),
  };
}

Steps Settings() {
  return {
      At("tabs", "TABS", "Settings are sorted into tabs, from video and audio to language."),
      At("head", "CHANGES APPLY AT ONCE",
         "A change takes effect the moment you make it, and is kept. There is nothing to save."),
      At("reset", "RESET TO DEFAULTS", "Puts every setting on every tab back to its default."),
      At("chip-Gameplay", "SHOW GUIDES AGAIN",
         "On the Gameplay tab, Show guides again brings back every screen's guide, this one "
         "included."),
  };
}

// Two steps share the title CONTENTS but name different elements, `side` worded for clicking and
// `contents` for tapping. Neither has a separate touch text, so a change to one usually needs its
// counterpart in the other.
Steps Rulebook() {
  return {
      At("side", "CONTENTS", "The book's chapters. Click one to go to it."),
      At("contents", "CONTENTS", "Tap here to open the book's chapters, and tap one to go to it."),
      Nowhere("YOUR LANGUAGE",
              "The Rulebook is shown in your interface language wherever it has been translated, "
              "and in English where it has not. Change the language under Settings."),
  };
}

// Both steps have a touch wording, because the gestures differ and not just the verb: pages turn
// by arrow keys in one text and by swiping in the other.
Steps Collection() {
  return {
      At("binders", "BINDERS",
         "A binder for each set holds every card in each finish it has, side by side. Its cover "
         "says how many you have. Click one to open it.",
         "A binder for each set holds every card in each finish it has, side by side. Its cover "
         "says how many you have. Tap one to open it."),
      Nowhere("TURNING PAGES",
              "Turn the pages with the arrows beside the binder or with the arrow keys. A faded "
              "card is one you do not have yet. Click any card to see it up close.",
              "Swipe to turn the pages, or tap the arrows beside the binder. A faded card is one "
              "you do not have yet. Tap any card to see it up close."),
  };
}

}  // namespace

// A function-local static, so the builders run on the first call and not at program start. The map
// is const and lives until the program ends, which is what keeps the spans from `Of` valid. A
// screen gets a guide only by having an entry here.
const std::map<MenuScreen, std::vector<GuideStep>>& ScreenGuides::Table() {
  static const std::map<MenuScreen, Steps> table = {
      {MenuScreen::Dashboard, Dashboard()},     {MenuScreen::Matchmaking, Matchmaking()},
      {MenuScreen::DeckManager, DeckManager()}, {MenuScreen::DeckBuilder, DeckBuilder()},
      {MenuScreen::Settings, Settings()},       {MenuScreen::Rulebook, Rulebook()},
      {MenuScreen::Collection, Collection()},
  };
  return table;
}

// Looks up with `find` because a missing screen is an ordinary case, not an error. The span points
// into the static table, so callers may keep it without copying the steps.
std::span<const GuideStep> ScreenGuides::Of(MenuScreen screen) {
  const auto& table = Table();
  const auto found = table.find(screen);
  if (found == table.end()) return {};
  return found->second;
}

std::vector<std::string> ScreenGuides::SeenIn(const SettingsProfile& settings) {
  return SettingsProfile::Items(settings.Text(Key));
}

// Compares whole names, so one screen's name inside another's does not count as seen. The stored
// text is matched against `NameOf`: if a screen's name changes, players who saw its guide count as
// not having seen it.
bool ScreenGuides::Seen(const SettingsProfile& settings, MenuScreen screen) {
  const std::vector<std::string> names = SeenIn(settings);
  return std::ranges::find(names, NameOf(screen)) != names.end();
}

// The record is written back even when the name is already there, which tidies it. With "A,B"
// stored, recording C gives "A,B,C" and recording A leaves "A,B"; a stored "A,,A" becomes "A".
void ScreenGuides::Record(SettingsProfile& settings, MenuScreen screen) {
  std::vector<std::string> names = SeenIn(settings);
  std::string name = NameOf(screen);
  if (std::ranges::find(names, name) == names.end()) names.push_back(std::move(name));
  settings.Set(Key, SettingsProfile::Joined(names));
}

// Acts on all screens at once. To bring back a single guide, its name would have to be taken out
// of the `SeenIn` list and the rest written with `Joined`, as `Record` does.
void ScreenGuides::Forget(SettingsProfile& settings) { settings.Set(Key, std::string_view()); }

}  // namespace quennath::menus
