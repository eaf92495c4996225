/*
 * Builds the table of settings rows once and answers questions about it. Catalogue() makes each
 * row by nesting builders: one fills the control's fields through Made, and wrappers such as Live
 * or OnTouch mark the spec as it passes through them. Rows() keeps the result in a function
 * static, and RowsOn, Find, LiveInADuel and Says read that single table. The option sets are
 * function statics too, made when first asked for. What can vary at run time stays out of the
 * table: Offered narrows the language rows and CreditsValue looks up the build and window when
 * called.
 */
#include "menus/settings/settings_catalogue.h"

#include <utility>

#include "core/unicode.h"
#include "menus/settings/settings_profile.h"
#include "platform/host/application.h"
#include "platform/host/resources.h"
#include "platform/host/window.h"
#include "presentation/services/typefaces.h"
#include "words/duel/narration.h"
#include "words/languages.h"

namespace quennath::menus {
namespace {

using Spec = SettingsCatalogue::Spec;
using Tab = SettingsTab;
using C = SettingsCatalogue;

/// The build's stamped version name, the same resource the dashboard's build line reads.
constexpr std::string_view kVersionResource = "QuennathVersionName";

// The order of the pairs is the order in which the choices are offered.
std::vector<SettingOption> Worded(std::initializer_list<std::pair<const char*, const char*>> rows) {
  std::vector<SettingOption> options;
  for (const auto& [value, label] : rows) options.push_back(SettingOption::Worded(value, label));
  return options;
}

// Built on the first call and kept for the rest of the program, which is what lets DisplayModes()
// return a span over it instead of a copy.
const std::vector<SettingOption>& DisplayModeSet() {
  static const auto set = Worded(
      {{"fullscreen", "FULLSCREEN"}, {"borderless", "BORDERLESS"}, {"windowed", "WINDOWED"}});
  return set;
}

const std::vector<SettingOption>& FrameLimitSet() {
  static const auto set = [] {
    std::vector<SettingOption> options;
    // A rate serves as its own label, while the entry for no limit needs a word. The values have
    // the shape SettingsProfile::Plain gives to numbers: 60.0 becomes "60" and the desktop default
    // of -1.0 becomes "-1".
    for (const char* rate : {"30", "60", "120", "144", "165", "240"})
      options.push_back(SettingOption(rate, rate));
    options.push_back(SettingOption::Worded("-1", "UNLIMITED"));
    return options;
  }();
  return set;
}

const std::vector<SettingOption>& LanguageSet() {
  static const auto set = [] {
    // The names of the languages whose scripts need a face of their own are the typefaces'.
    constexpr std::array<std::string_view, 14> kOwnNames{"ENGLISH",
                                                         "ESPAÑOL",
                                                         "PORTUGUÊS (PORTUGAL)",
                                                         "PORTUGUÊS (BRASIL)",
                                                         "ITALIANO",
                                                         "FRANÇAIS",
                                                         "DEUTSCH",
                                                         "NEDERLANDS",
                                                         "CATALÀ",
                                                         "DANSK",
                                                         "NORSK",
                                                         "SVENSKA",
                                                         "ÍSLENSKA",
                                                         "РУССКИЙ"};
    std::vector<SettingOption> options;
    // Counting up from 0 relies on the languages being numbered without gaps up to kLanguageCount.
    for (int number = 0; number < words::kLanguageCount; ++number) {
      const auto language = static_cast<words::GameLanguage>(number);
      std::string name;
      // A language's number is its place in kOwnNames, so the array must keep the order of
      // GameLanguage. Numbers 0 to 13 read the array, 13 giving РУССКИЙ; from 14 on the name is
      // searched for in the typefaces' list.
      if (number < static_cast<int>(kOwnNames.size())) {
        name = kOwnNames[number];
      } else {
        // The list is walked to its end, so a language named in it twice would take the later
        // name, and one absent from it would keep an empty label.
        for (const auto& [named, own] : presentation::Typefaces::OwnNames())
          if (named == language) name = own;
      }
      // The option's value is Narration's code for the language, which Offered later turns back
      // into a language with Narration::Named.
      options.push_back(SettingOption(std::string(words::Narration::Code(language)), name));
    }
    return options;
  }();
  return set;
}

const std::vector<SettingOption>& CardLanguageSet() {
  static const auto set = [] {
    // The extra choice goes first and the languages are copied in after it. Calling LanguageSet()
    // builds that set if nothing has used it yet, so it doesn't matter which of the two is asked
    // for first.
    std::vector<SettingOption> options{SettingOption::Worded("match", "MATCH INTERFACE")};
    options.insert(options.end(), LanguageSet().begin(), LanguageSet().end());
    return options;
  }();
  return set;
}

// The order written here is the order shown. Each key must appear once, since Find stops at the
// first match. Nothing called from here may call Rows(): that would re-enter the static still
// being made, which the language leaves undefined.
std::vector<Spec> Catalogue() {
  // Text size runs to 1.3 on a desktop and to 1.6 on touch. The touch default in
  // SettingsProfile::Rows is already 1.3, so under the desktop maximum the slider would start at
  // its very end.
  constexpr double kTextSizeTouchMaximum = 1.6;
  // Nested calls read from the inside out: frameLimit is made as a dropdown, given other hint
  // words for touch, then marked live. textSize passes nullopt as its touch hint, which keeps the
  // ordinary one, and may change during a duel on touch only. notificationSeconds moves in steps
  // of 1 from 0 to 5 and brings its own readout in place of the percentage.
  return {
      C::Live(C::DesktopOnly(C::Dropdown(Tab::Video, "resolution", "Resolution", "", {}))),
      C::Live(C::DesktopOnly(C::Choice(Tab::Video, "displayMode", "Display mode",
                                       "BORDERLESS RECOMMENDED FOR ALT-TAB", C::DisplayModes()))),
      C::Live(C::OnTouch(C::Dropdown(Tab::Video, "frameLimit", "Frame limit",
                                     "CAPPING SAVES HEAT ON LAPTOPS", C::FrameLimits()),
                         "CAPPING SAVES BATTERY AND HEAT")),
      C::Live(C::DesktopOnly(
          C::Toggle(Tab::Video, "vsync", "VSync", "REMOVES TEARING, ADDS A FRAME OF LATENCY"))),
      C::Live(C::DesktopOnly(C::Toggle(Tab::Video, "limitInBackground",
                                       "Limit resources while backgrounded",
                                       "SLOWER BEHIND OTHER APPS OR MINIMISED"))),
      C::Choice(Tab::Video, "cardArtQuality", "Card art quality",
                "FULL-ART CARDS LOAD AT THIS TIER", C::ArtQualities()),
      C::Toggle(Tab::Video, "placeholderArt", "AI placeholder art",
                "OFF HIDES ART NOT YET COMMISSIONED FROM AN ARTIST"),
      C::Slider(Tab::Video, "brightness", "Brightness", "CALIBRATE UNTIL THE DARK TILES SEPARATE",
                0, 1),
      C::Live(C::Slider(Tab::Audio, "masterVolume", "Master volume", "EVERYTHING, BEFORE THE MIXER",
                        0, 1)),
      C::Live(C::Slider(Tab::Audio, "music", "Music", "MENU AND DUEL SCORE", 0, 1)),
      C::Live(C::Slider(Tab::Audio, "soundEffects", "Sound effects", "CARDS, BOARD AND INTERFACE",
                        0, 1)),
      C::Live(C::Choice(Tab::Audio, "interfaceSounds", "Interface sounds",
                        "MENUS AND THE DUEL'S BUTTONS \u00B7 CARDS SOUND THE SAME",
                        C::SoundSchemes())),
      C::Live(C::OnTouch(C::Toggle(Tab::Audio, "muteWhenUnfocused", "Mute when unfocused",
                                   "SILENT WHILE ANOTHER WINDOW IS IN FRONT"),
                         "SILENT WHILE ANOTHER APP IS IN FRONT")),
      C::Live(C::Choice(Tab::Gameplay, "cardAnimationSpeed", "Card animation speed",
                        "DRAWS, PLAYS AND FLIPS", C::CardSpeeds())),
      C::Live(C::Toggle(Tab::Gameplay, "showOpponentTimers", "Show opponent timers",
                        "THEIR ROPE AROUND THEIR AVATAR")),
      C::Live(C::Toggle(Tab::Gameplay, "autoChooseOnlyOption", "Auto-choose the only option",
                        "TAKE A MOVE THAT IS THE ONLY ONE LEFT")),
      C::Live(C::Toggle(Tab::Gameplay, "confirmMultipleChoice", "Confirm multiple choice",
                        "PAYMENTS AND REFUNDS WAIT FOR OK")),
      C::Live(C::Slider(Tab::Gameplay, "notificationSeconds", "Notification time",
                        "HOW LONG A NOTICE STAYS \u00B7 0 TURNS THEM OFF", 0, 5, 1,
                        &SettingSlider::Seconds)),
      C::Dropdown(Tab::Gameplay, "activeDeck", "Default queue deck", "THE DECK YOU QUEUE WITH", {},
                  false, "NO DECKS YET"),
      C::Action(Tab::Gameplay, "showGuidesAgain", "Show guides again",
                "EACH SCREEN'S GUIDE SHOWS THE NEXT TIME IT OPENS", "SHOW AGAIN"),
      C::Field(Tab::Gameplay, "webServer", "Web server", "BASE URL OF THE ACCOUNT SERVER"),
      C::Field(Tab::Gameplay, "gameServer", "Game server", "HOST:PORT OF THE MATCH SERVER"),
      C::Live(C::DesktopOnly(C::Choice(Tab::Controls, "showCountsHotkey", "Show counts",
                                       "HOLD TO READ EVERY ZONE'S COUNT", C::Modifiers()))),
      C::Live(C::DesktopOnly(C::Choice(Tab::Controls, "showOptionsHotkey", "Show options",
                                       "HOLD TO SEE A MOVE BEFORE IT IS TAKEN", C::Modifiers()))),
      C::LiveOnTouch(C::OnTouch(C::Slider(Tab::Accessibility, "textSize", "Text size",
                                          "TYPE ONLY, PANELS STAY PUT", 0.85, 1.3),
                                std::nullopt, kTextSizeTouchMaximum)),
      C::Toggle(Tab::Accessibility, "highContrastUi", "High contrast UI",
                "SOLID PANELS EVERYWHERE"),
      C::Live(C::Toggle(Tab::Accessibility, "reduceMotion", "Reduce motion",
                        "NO TRANSITIONS, NO CAROUSEL")),
      C::Dropdown(Tab::Accessibility, "colourblindMode", "Colourblind mode",
                  "RESOURCE COLOURS FROM A SAFE PALETTE", C::Visions()),
      C::Dropdown(Tab::Language, "interfaceLanguage", "Interface language", "MENUS AND THE BOARD",
                  C::Languages()),
      C::Dropdown(Tab::Language, "cardTextLanguage", "Card text language",
                  "MATCH THE INTERFACE, OR NOT", C::CardLanguages()),
      C::Text("credits.product", "Product", ""),
      C::Text("credits.company", "Company", ""),
      C::Text("credits.build", "Build", ""),
      C::Text("credits.engine", "Engine", ""),
      C::Text("credits.rendering", "Rendering", "OPENGL ES 3.0"),
      C::Text("credits.input", "Input", "SDL 2"),
      C::Text("credits.type", "Typefaces", "CINZEL · SPECTRAL · NOTO SERIF"),
      C::Text("credits.licence", "Type licence", "SIL OPEN FONT LICENCE 1.1"),
  };
}

// Fills what the control builders share and leaves the rest at the defaults declared in Spec, so a
// builder sets only what is special to its kind.
Spec Made(SettingsTab tab, SettingKind kind, std::string key, std::string label, std::string hint) {
  Spec spec;
  spec.Tab = tab;
  spec.Kind = kind;
  spec.Key = std::move(key);
  spec.Label = std::move(label);
  spec.Hint = std::move(hint);
  // Given to rows of every kind, not just sliders; Slider replaces it only when it is handed
  // another format.
  spec.Format = &SettingSlider::Percent;
  return spec;
}

}  // namespace

// What counts is whether a touch hint was given, not whether it has words: an empty one would
// blank the hint on touch. The result refers into the spec, so it must not be kept longer than the
// spec itself.
const std::string& Spec::HintOn(bool touch) const { return touch && TouchHint ? *TouchHint : Hint; }

// A touch maximum of 0 means none was set. textSize gives 1.6 on touch and 1.3 elsewhere, while
// masterVolume gives 1 on both.
double Spec::MaximumOn(bool touch) const {
  return touch && TouchMaximum > 0 ? TouchMaximum : Maximum;
}

// The table is const and lives until the program ends, so spans and Spec pointers taken from it
// stay valid that long.
std::span<const Spec> SettingsCatalogue::Rows() {
  static const std::vector<Spec> rows = Catalogue();
  return rows;
}

// Returns pointers into the table instead of copies. A desktop gets every row; on touch the six
// marked DesktopOnly drop out and the others keep their order.
std::vector<const Spec*> SettingsCatalogue::RowsOn(bool touch) {
  std::vector<const Spec*> rows;
  for (const Spec& spec : Rows())
    if (!(touch && spec.DesktopOnly)) rows.push_back(&spec);
  return rows;
}

// A plain scan with an exact, case-sensitive match. It takes no account of the platform, so
// desktop-only rows are found too.
const Spec* SettingsCatalogue::Find(std::string_view key) {
  for (const Spec& spec : Rows())
    if (spec.Key == key) return &spec;
  return nullptr;
}

// A key without a row is not live. textSize carries only LiveOnTouch, so it answers true on touch
// and false on a desktop; masterVolume carries Live and answers true on both.
bool SettingsCatalogue::LiveInADuel(std::string_view key, bool touch) {
  const Spec* spec = Find(key);
  return spec && (spec->Live || (touch && spec->LiveOnTouch));
}

// A key without a row, a row without Says and a row whose Says is empty all give the same empty
// text, so a caller can't tell them apart.
std::string SettingsCatalogue::Says(std::string_view key) {
  const Spec* spec = Find(key);
  return spec && spec->Says ? *spec->Says : std::string();
}

// These names are also the tab strip's values, which TabNamed reads back, so they must stay
// distinct and in the order of SettingsTab. A number outside 0 to 6 makes at() throw
// std::out_of_range; a negative one does too, because the cast turns it into a huge index.
std::string_view SettingsCatalogue::NameOf(SettingsTab tab) {
  constexpr std::array<std::string_view, 7> kNames{
      "Video", "Audio", "Gameplay", "Controls", "Accessibility", "Language", "Credits"};
  return kNames.at(static_cast<std::size_t>(tab));
}

// Reverses NameOf by trying each tab up to Credits, so a tab numbered after Credits would need the
// bound moved, here and in TabOptions. The match is exact: "Video" gives a tab, "VIDEO" gives
// none.
std::optional<SettingsTab> SettingsCatalogue::TabNamed(std::string_view name) {
  for (int number = 0; number <= static_cast<int>(SettingsTab::Credits); ++number)
    if (NameOf(static_cast<SettingsTab>(number)) == name) return static_cast<SettingsTab>(number);
  return std::nullopt;
}

std::vector<SettingOption> SettingsCatalogue::TabOptions(bool touch) {
  std::vector<SettingOption> options;
  for (int number = 0; number <= static_cast<int>(SettingsTab::Credits); ++number) {
    const auto tab = static_cast<SettingsTab>(number);
    // Both rows of the Controls tab are desktop-only, so on touch the tab would open with nothing
    // in it.
    if (touch && tab == SettingsTab::Controls) continue;
    // Value and label come from the same name: Audio gets the value "Audio", which TabNamed
    // accepts, and the label "AUDIO".
    options.push_back(
        SettingOption::Worded(std::string(NameOf(tab)), unicode::ToUpper(NameOf(tab))));
  }
  return options;
}

// Titles need a table of their own because Video is headed DISPLAY; the other six are their tab's
// name in capitals.
std::string_view SettingsCatalogue::TitleOf(SettingsTab tab) {
  constexpr std::array<std::string_view, 7> kTitles{
      "DISPLAY", "AUDIO", "GAMEPLAY", "CONTROLS", "ACCESSIBILITY", "LANGUAGE", "CREDITS"};
  return kTitles.at(static_cast<std::size_t>(tab));
}

std::string_view SettingsCatalogue::NoteOf(SettingsTab tab, bool touch) {
  constexpr std::array<std::string_view, 7> kNotes{
      "Changes apply immediately. Resolution reverts after 15 seconds if unconfirmed.",
      "Volumes apply as you drag.",
      "Duel behaviour and the servers you play on.",
      "Keys held during a duel.",
      "These apply to the menus.",
      "Menus and duels follow the interface. Cards follow the card text row.",
      ""};
  // The resolution row is desktop-only, so on touch the note leaves out the sentence about its
  // reverting.
  if (touch && tab == SettingsTab::Video) return "Changes apply immediately.";
  return kNotes.at(static_cast<std::size_t>(tab));
}

std::string SettingsCatalogue::CreditsValue(std::string_view key, std::string_view says) {
  if (key == "credits.product") return unicode::ToUpper(ProductName);
  if (key == "credits.company") return unicode::ToUpper(CompanyName);
  if (key == "credits.build" || key == "credits.engine") {
    // The stamp is held in a local because `version` is a view into its text and is still read
    // further down this block.
    const std::optional<std::string> stamp = host::Resources::Text(kVersionResource);
    std::string_view version = stamp ? unicode::Trim(*stamp) : std::string_view();
    // A missing stamp and one holding only blank space both arrive here empty, and both fall back
    // to the application's own version.
    if (version.empty()) version = host::Application::Version();
    // The game runs on its own platform layer, versioned with it.
    if (key == "credits.engine")
      return unicode::ToUpper("Quennath platform " + std::string(version));
    return unicode::ToUpper(version);
  }
  // What the window really draws through; the table's words stand where there is no window.
  if (key == "credits.rendering" && host::Window::IsOpen())
    return host::Window::Api() == host::GraphicsApi::OpenGl33 ? "OPENGL 3.3" : "OPENGL ES 3.0";
  // Reached by the lines with fixed words, such as credits.input with "SDL 2", and by
  // credits.rendering while no window is open.
  return std::string(says);
}

std::span<const SettingOption> SettingsCatalogue::DisplayModes() { return DisplayModeSet(); }

std::span<const SettingOption> SettingsCatalogue::SoundSchemes() {
  static const auto set = Worded({{"light", "LIGHT"}, {"dark", "DARK"}});
  return set;
}

std::span<const SettingOption> SettingsCatalogue::FrameLimits() { return FrameLimitSet(); }

std::span<const SettingOption> SettingsCatalogue::ArtQualities() {
  static const auto set = Worded({{"low", "LOW"}, {"medium", "MEDIUM"}, {"high", "HIGH"}});
  return set;
}

std::span<const SettingOption> SettingsCatalogue::CardSpeeds() {
  static const auto set = Worded({{"slow", "SLOW"}, {"normal", "NORMAL"}, {"fast", "FAST"}});
  return set;
}

std::span<const SettingOption> SettingsCatalogue::Visions() {
  static const auto set = Worded({{"off", "OFF"},
                                  {"protanopia", "PROTANOPIA"},
                                  {"deuteranopia", "DEUTERANOPIA"},
                                  {"tritanopia", "TRITANOPIA"}});
  return set;
}

std::span<const SettingOption> SettingsCatalogue::Modifiers() {
  // NONE is made through Worded, while the names of the keys go through the plain constructor.
  static const std::vector<SettingOption> set{
      SettingOption::Worded("none", "NONE"), SettingOption("alt", "ALT"),
      SettingOption("ctrl", "CTRL"), SettingOption("shift", "SHIFT")};
  return set;
}

std::span<const SettingOption> SettingsCatalogue::Languages() { return LanguageSet(); }

std::span<const SettingOption> SettingsCatalogue::CardLanguages() { return CardLanguageSet(); }

// The builders.

Spec SettingsCatalogue::Toggle(SettingsTab tab, std::string key, std::string label,
                               std::string hint, bool placeholder) {
  Spec spec = Made(tab, SettingKind::Toggle, std::move(key), std::move(label), std::move(hint));
  spec.Placeholder = placeholder;
  return spec;
}

Spec SettingsCatalogue::Choice(SettingsTab tab, std::string key, std::string label,
                               std::string hint, std::span<const SettingOption> options,
                               bool placeholder) {
  Spec spec = Made(tab, SettingKind::Choice, std::move(key), std::move(label), std::move(hint));
  // The options are copied into the row, so it doesn't depend on the storage behind the span.
  spec.Options.assign(options.begin(), options.end());
  spec.Placeholder = placeholder;
  return spec;
}

Spec SettingsCatalogue::Dropdown(SettingsTab tab, std::string key, std::string label,
                                 std::string hint, std::span<const SettingOption> options,
                                 bool placeholder, std::optional<std::string> says) {
  Spec spec = Made(tab, SettingKind::Dropdown, std::move(key), std::move(label), std::move(hint));
  spec.Options.assign(options.begin(), options.end());
  spec.Placeholder = placeholder;
  // Left unset by most dropdowns, in which case Says(key) gives an empty text; activeDeck sets NO
  // DECKS YET.
  spec.Says = std::move(says);
  return spec;
}

Spec SettingsCatalogue::Slider(SettingsTab tab, std::string key, std::string label,
                               std::string hint, double minimum, double maximum, double step,
                               SettingSlider::Format format) {
  Spec spec = Made(tab, SettingKind::Slider, std::move(key), std::move(label), std::move(hint));
  spec.Minimum = minimum;
  spec.Maximum = maximum;
  spec.Step = step;
  // An empty format means the caller gave none. Assigning it regardless would wipe out the
  // percentage readout that Made put in.
  if (format) spec.Format = std::move(format);
  return spec;
}

Spec SettingsCatalogue::Field(SettingsTab tab, std::string key, std::string label,
                              std::string hint) {
  return Made(tab, SettingKind::Field, std::move(key), std::move(label), std::move(hint));
}

Spec SettingsCatalogue::Action(SettingsTab tab, std::string key, std::string label,
                               std::string hint, std::string says) {
  Spec spec = Made(tab, SettingKind::Action, std::move(key), std::move(label), std::move(hint));
  spec.Says = std::move(says);
  return spec;
}

Spec SettingsCatalogue::Text(std::string key, std::string label, std::string says) {
  // Text rows take no tab because they belong to Credits. Their words go into Says, not Hint, and
  // CreditsValue puts live ones in their place for some keys.
  Spec spec = Made(SettingsTab::Credits, SettingKind::Text, std::move(key), std::move(label), "");
  spec.Says = std::move(says);
  return spec;
}

// Takes the spec by value and returns it changed, as the wrappers after it do. Each sets fields of
// its own, so it makes no difference in which order different wrappers are nested.
Spec SettingsCatalogue::DesktopOnly(Spec spec) {
  spec.DesktopOnly = true;
  return spec;
}

Spec SettingsCatalogue::Live(Spec spec) {
  spec.Live = true;
  return spec;
}

Spec SettingsCatalogue::LiveOnTouch(Spec spec) {
  spec.LiveOnTouch = true;
  return spec;
}

// Sets both touch fields at once, so a second OnTouch around the first would replace the hint and
// the maximum together. A maximum left at 0 is read by MaximumOn as not given.
Spec SettingsCatalogue::OnTouch(Spec spec, std::optional<std::string> hint, double maximum) {
  spec.TouchHint = std::move(hint);
  spec.TouchMaximum = maximum;
  return spec;
}

// Works out the choices afresh on each call and leaves the spec as it is, so the answer follows
// what Languages::IsSpoken says at that moment.
std::vector<SettingOption> SettingsCatalogue::Offered(const Spec& spec) {
  if (spec.Key != SettingsProfile::InterfaceLanguage &&
      spec.Key != SettingsProfile::CardTextLanguage)
    return spec.Options;
  std::vector<SettingOption> offered;
  for (const SettingOption& option : spec.Options) {
    const std::optional<words::GameLanguage> language =
        words::Narration::Named(std::string_view(option.Value));
    // A value that names no language is kept only if it is "match", which stands in the card text
    // list alone. A value that names one is kept only if the game speaks it.
    if (!language ? option.Value == "match" : words::Languages::IsSpoken(*language))
      offered.push_back(option);
  }
  return offered;
}

}  // namespace quennath::menus
