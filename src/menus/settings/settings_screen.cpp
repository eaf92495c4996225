/*
 * Builds the settings menu over a ready-made layout and carries each change from a control to the
 * settings and back. The constructor makes one row per catalogue entry, and the handlers wired in
 * MakeControl write to the store's profile, apply and save, or hand the Active Deck to the deck
 * store. Refresh and Show run the other way, from the profile to the controls. A new resolution is
 * on trial: pendingResolution_ holds the value to return to and revert_ the timer, and ShowTab
 * shows the trial's note and button. Lend builds extra rows for use elsewhere that speak through
 * the same handlers.
 */
#include "menus/settings/settings_screen.h"

#include <cmath>
#include <functional>
#include <utility>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/http.h"
#include "core/strings.h"
#include "core/unicode.h"
#include "decks/deck_store.h"
#include "menus/kit/menu_screen.h"
#include "menus/kit/placeholder_registry.h"
#include "menus/settings/screen_guides.h"
#include "menus/settings/settings_store.h"
#include "platform/math/color.h"
#include "platform/ui/layout_document.h"
#include "session/server/server_address.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using Profile = SettingsProfile;
using words::MenuWords;
namespace style = ui::style;

constexpr Color kRefusalColour = SettingsScreen::RefusalColour;
constexpr Color kWordColour{0.91f, 0.86f, 0.80f, 1};

/// Words that are said again at each change of language, from a phrase; none for "".
MenuWords::Producer Phrase(std::string_view english) {
  // An empty phrase still gives a producer that can be called; it says "", which makes Bind hide
  // the element.
  if (english.empty()) return [] { return std::string(); };
  // The text is copied into the producer, which is called again later, when the view passed in may
  // no longer be valid.
  return [english = std::string(english)] { return std::string(MenuWords::Say(english)); };
}

// Puts the words and hides the element when they come out empty, so that a row without a hint
// keeps no blank line. Visibility is decided here once, from the text just put, so call this again
// whenever the words may turn empty or stop being empty.
void Bind(ui::TextElement& element, MenuWords::Producer words) {
  MenuWords::Put(element, std::move(words));
  element.SetShown(!element.Text().empty());
}

/// A button of the menus' kind: a plate beneath a worded label.
ui::Ref<ui::Button> ActionButton(std::string name, std::string_view english, std::string_view kind,
                                 std::string_view plateKind) {
  auto button = ui::Make<ui::Button>();
  button->SetName(std::move(name));
  button->AddClass("btn");
  button->AddClass(kind);
  button->AddClass("pressable");
  button->Style().Set(style::Height, ui::Length(34));
  button->Style().Set(style::PaddingLeft, ui::Length(16));
  button->Style().Set(style::PaddingRight, ui::Length(16));
  auto plate = ui::Make();
  plate->AddClass("plate");
  plate->AddClass(plateKind);
  // The plate and the label ignore the pointer, so that a click on either lands on the button
  // itself.
  plate->SetPicking(ui::Picking::Ignore);
  button->Add(plate);
  auto label = ui::Make<ui::Label>();
  label->AddClass("btn__label");
  label->AddClass("t-display");
  label->Style().Set(style::FontSize, 11.f);
  label->SetPicking(ui::Picking::Ignore);
  MenuWords::Put(*label, english);
  button->Add(label);
  return button;
}

/// The constructor's arguments, refused in the order they come.
SettingsStore& Checked(ui::Element* root, PlaceholderRegistry* placeholders, SettingsStore* store,
                       decks::DeckStore* decks) {
  // Runs inside the initialiser of store_. Members are initialised in the order the class declares
  // them, so store_ has to stay declared ahead of decks_ and placeholders_ for these checks to
  // come before those two pointers are dereferenced.
  if (!root) throw ArgumentError("root", "the settings screen is built over a tree");
  if (!placeholders) throw ArgumentError("placeholders", "the settings screen needs a registry");
  if (!store) throw ArgumentError("store", "the settings screen needs a store");
  if (!decks) throw ArgumentError("decks", "the settings screen needs a deck store");
  return *store;
}

}  // namespace

SettingsScreen::SettingsScreen(ui::Element* root, PlaceholderRegistry* placeholders,
                               SettingsStore* store, decks::DeckStore* decks,
                               TopBarScreen::BackFunction back)
    : store_(Checked(root, placeholders, store, decks)),
      decks_(*decks),
      placeholders_(*placeholders) {
  // The screen takes shared ownership from a plain pointer, so the root must already be held by a
  // shared reference.
  root_ = root->shared_from_this();
  // Read once: the platform decides which rows exist, their hints and their slider ranges for the
  // screen's whole life.
  touch_ = store_.Profile().Touch();
  chrome_ = std::make_unique<TopBarScreen>(root, "SETTINGS", std::move(back));

  for (std::string_view hidden : {"divider", "subject", "status"})
    if (const ui::Ref<> element = root->Find(hidden)) element->SetShown(false);
  reset_ = ActionButton("reset", "RESET TO DEFAULTS", "btn--glass", "plate--glass");
  connections_ += reset_->Clicked().connect([this] { Reported([this] { RestoreDefaults(); }); });
  if (const ui::Ref<> actions = root->Find("actions")) actions->Add(reset_);
  apply_ = ActionButton("apply", "APPLY", "btn--primary", "plate--primary");
  apply_->Style().Set(style::MarginLeft, ui::Length(14));
  apply_->Style().Set(style::AlignSelf, ui::Align::Center);
  // Hidden until a resolution is on trial; ShowTab decides from then on.
  apply_->SetShown(false);
  connections_ += apply_->Clicked().connect([this] { Reported([this] { Keep(); }); });

  overlay_ = root->Find("settings");
  // The overlay hosts the dropdown lists and the revert timer, so a layout without a "settings"
  // element falls back to the root.
  if (!overlay_) overlay_ = root_;
  title_ = root->Find<ui::TextElement>("tab-title");
  note_ = root->Find<ui::TextElement>("tab-note");
  rowsContainer_ = root->Find("rows");
  const ui::Ref<> rowTemplate = root->Find("row-template");
  // These four are required and their absence stops the build. The other elements looked up by
  // name are optional and are skipped when the layout lacks them.
  if (!title_ || !note_ || !rowsContainer_ || !rowTemplate)
    throw InvalidOperationError(std::string(MissingSentence));
  // Stays null on desktop, and MakeControl then leaves the dropdowns without bounds.
  if (touch_) content_ = root->Find("content");

  if (ui::Element* noteParent = note_->Parent()) noteParent->Add(apply_);
  // The instance only shows where the rows come from; they are made from its document.
  rowSource_ = ui::LayoutDocument::Load(SettingRow::Template);
  if (!rowSource_)
    throw InvalidOperationError(std::string(SettingRow::Template) + " is missing from the build");
  // Taken out of the tree so that the sample row does not show among the real ones.
  rowTemplate->RemoveFromParent();
  rowsContainer_->Style().Set(style::JustifyContent, ui::Justify::SpaceBetween);

  // The strip speaks in tab names, which TabNamed turns back into a tab; a name it does not know
  // changes nothing.
  tabs_ = ui::Make<SettingChoice>(TabOptions(touch_));
  tabs_->SetName("tab-strip");
  connections_ += tabs_->Changed().connect([this](const std::string& value) {
    if (const std::optional<SettingsTab> tab = SettingsCatalogue::TabNamed(value)) ShowTab(*tab);
  });
  if (const ui::Ref<> tabs = root->Find("tabs")) tabs->Add(tabs_);

  connectionHeading_ = ui::Make<ui::Label>();
  connectionHeading_->SetName("connection");
  for (std::string_view name : {"t-display", "t-label", "t-gold"})
    connectionHeading_->AddClass(name);
  connectionHeading_->Style().Set(style::Width, ui::Length::Percent(100));
  connectionHeading_->Style().Set(style::MarginTop, ui::Length(14));
  connectionHeading_->Style().Set(style::MarginBottom, ui::Length(4));
  MenuWords::Put(*connectionHeading_, "CONNECTION");

  for (const Spec* spec : SettingsCatalogue::RowsOn(touch_)) {
    // The heading is added just before the web server's row, so its place follows the catalogue's
    // order.
    if (spec->Key == Profile::WebServer) rowsContainer_->Add(connectionHeading_);
    std::unique_ptr<SettingRow> row = Build(*spec, overlay_, content_);
    rowsContainer_->Add(row->Element);
    if (row->Placeholder)
      placeholders_.Register(MenuScreen::Settings, row->Key, row->Control.get());
    // The map borrows a plain pointer, taken before the row is moved into rows_. It stays valid as
    // the vector grows, because the row itself lives on the heap and only its owner moves.
    byKey_.emplace(row->Key, row.get());
    rows_.push_back(std::move(row));
  }

  geometry_ =
      root->On<ui::GeometryEvent>([this](ui::GeometryEvent& event) { Columns(event.New.Width); });
  // Gives the rows a width before the first geometry event arrives. This, Refresh and ShowTab all
  // walk rows_, so they have to follow the loop that fills it.
  Columns(ReferenceWidth);
  Refresh();
  ShowTab(SettingsTab::Video);
}

// The timer, the download signal and the root's geometry event all call back into this screen and
// may outlast it, so they are cut off here.
SettingsScreen::~SettingsScreen() {
  StopRevert();
  artChanged_.disconnect();
  geometry_.disconnect();
}

// Building.

std::unique_ptr<SettingRow> SettingsScreen::Build(const Spec& spec, const ui::Ref<>& overlay,
                                                  const ui::Ref<>& bounds) {
  // Makes a row with its label, hint and control but without a value: the caller shows the value
  // afterwards, through Show or Refresh. The constructor uses it for the screen's own rows and
  // Lend for borrowed ones.
  ui::Ref<> element = rowSource_->Instantiate();
  element->SetName(spec.Key);
  element->Style().Set(style::MarginBottom, ui::Length(8));
  auto row = std::make_unique<SettingRow>(spec.Key, spec.Tab, spec.Kind, element, spec.Placeholder);
  if (row->Label) MenuWords::Put(*row->Label, spec.Label);
  if (row->Hint) Bind(*row->Hint, Phrase(spec.HintOn(touch_)));
  ui::Ref<> control = MakeControl(spec, overlay, bounds);
  control->SetName("control-" + spec.Key);
  (row->Slot ? *row->Slot : *element).Add(control);
  row->Control = std::move(control);
  return row;
}

ui::Ref<> SettingsScreen::MakeControl(const Spec& spec, const ui::Ref<>& overlay,
                                      const ui::Ref<>& bounds) {
  // The handlers below capture this copy, so they do not depend on the spec. Each wraps its change
  // in Reported, which runs it before returning; that is why the inner lambdas can capture by
  // reference.
  const std::string key = spec.Key;
  switch (spec.Kind) {
    case SettingKind::Toggle: {
      auto toggle = ui::Make<SettingToggle>();
      connections_ +=
          toggle->Changed().connect([this, key](bool on) { Reported([&] { SetFlag(key, on); }); });
      return toggle;
    }
    case SettingKind::Choice: {
      auto choice = ui::Make<SettingChoice>(spec.Options);
      connections_ += choice->Changed().connect(
          [this, key](const std::string& value) { Reported([&] { SetChoice(key, value); }); });
      return choice;
    }
    case SettingKind::Dropdown: {
      auto dropdown = ui::Make<SettingDropdown>(overlay, SettingsCatalogue::Offered(spec));
      if (bounds) dropdown->SetBounds(bounds);
      // Its width is the least it takes: at the largest text sizes a long choice widens the
      // button rather than pushing the chevron out of it.
      for (ui::Element* sized :
           std::initializer_list<ui::Element*>{dropdown.get(), &dropdown->Button()}) {
        // The old width is read before it is cleared and becomes the minimum. An element with no
        // width set gets a minimum of 200.
        sized->Style().Set(style::MinWidth, sized->Style().Get(style::Width).value_or(200));
        sized->Style().Clear(style::Width);
      }
      connections_ += dropdown->Changed().connect([this, key](const std::string& value) {
        Reported([&] {
          if (key == Profile::Resolution) {
            ChooseResolution(value);
          } else if (key == Profile::FrameLimitKey) {
            // Options carry text while the profile keeps this key as a number: "60" is stored as
            // 60. Stored as text it would be of the wrong kind, and Number would read the default
            // instead. Text that does not parse changes nothing.
            if (const std::optional<double> limit = ParseDouble(value)) SetNumber(key, *limit);
          } else if (key == Profile::ActiveDeck) {
            // The Active Deck is the account's, kept and sent by the deck store.
            decks_.SetActiveDeck(value);
          } else {
            SetChoice(key, value);
          }
        });
      });
      return dropdown;
    }
    case SettingKind::Slider: {
      // The upper end depends on the platform, and a spec without a format of its own shows
      // percentages.
      auto slider = ui::Make<SettingSlider>(
          spec.Minimum, spec.MaximumOn(touch_),
          spec.Format ? spec.Format : SettingSlider::Format(&SettingSlider::Percent), spec.Step);
      connections_ += slider->Changed().connect(
          [this, key](double value) { Reported([&] { SetNumber(key, value); }); });
      return slider;
    }
    case SettingKind::Field: {
      auto field = ui::Make<SettingField>();
      connections_ += field->Committed().connect(
          [this, key](const std::string& text) { Reported([&] { SetConnection(key, text); }); });
      return field;
    }
    case SettingKind::Action: {
      // Each Action row runs ShowGuidesAgain, whatever its key; a second kind of action needs a
      // branch here.
      auto button = ActionButton(key, Says(key), "btn--glass", "plate--glass");
      connections_ +=
          button->Clicked().connect([this] { Reported([this] { ShowGuidesAgain(); }); });
      return button;
    }
    case SettingKind::Text: break;
  }
  auto value = ui::Make<ui::Label>(CreditsValue(key, Says(key)));
  value->AddClass("t-display");
  value->AddClass("t-caption");
  value->Style().Set(style::Color, kWordColour);
  value->SetPicking(ui::Picking::Ignore);
  return value;
}

// Showing values.

void SettingsScreen::Refresh() {
  // ShowArt has to come last, because Show puts the catalogue's hint back on the card art row and
  // clears its colour, wiping the download status.
  for (const std::unique_ptr<SettingRow>& row : rows_) Show(*row);
  ShowArt();
}

// Brings one row in line with the profile. Text and Action rows hold no setting and are left
// alone. The control's class picks the accessor, so a stored value of another kind shows as the
// key's default.
void SettingsScreen::Show(SettingRow& row) {
  if (row.Kind == SettingKind::Text || row.Kind == SettingKind::Action) return;
  if (row.Hint) {
    row.Hint->Style().Clear(style::Color);
    Bind(*row.Hint, HintWords(row.Key));
  }
  const Profile& profile = store_.Profile();
  ui::Element* control = row.Control.get();
  if (auto* toggle = dynamic_cast<SettingToggle*>(control)) {
    toggle->Set(profile.Flag(row.Key));
  } else if (auto* choice = dynamic_cast<SettingChoice*>(control)) {
    choice->Set(profile.Text(row.Key));
  } else if (auto* field = dynamic_cast<SettingField*>(control)) {
    field->Set(profile.Text(row.Key));
  } else if (auto* slider = dynamic_cast<SettingSlider*>(control)) {
    slider->Set(profile.Number(row.Key));
  } else if (auto* dropdown = dynamic_cast<SettingDropdown*>(control)) {
    ShowDropdown(row, *dropdown);
  }
}

void SettingsScreen::ShowDropdown(SettingRow& row, SettingDropdown& dropdown) {
  const Profile& profile = store_.Profile();
  const std::string& key = row.Key;
  if (key == Profile::Resolution) {
    std::vector<SettingOption> sizes;
    // The list is rebuilt on each showing and set before the choice, so that the choice is looked
    // up among the current sizes. The stored text is turned into a size and back, which gives it
    // the same spelling as the options.
    for (const host::Resolution& size : store_.Resolutions())
      sizes.emplace_back(SettingsStore::ResolutionValue(size),
                         fmt::format("{} × {}", size.Width, size.Height));
    dropdown.Options(std::move(sizes));
    dropdown.Set(SettingsStore::ResolutionValue(store_.ResolutionOf(profile.Text(key))));
    return;
  }
  if (key == Profile::ActiveDeck) {
    std::vector<SettingOption> decks;
    for (const decks::DeckDocument& deck : decks_.All())
      decks.emplace_back(deck.Id(), unicode::ToUpper(deck.Name));
    dropdown.Options(std::move(decks));
    dropdown.Set(decks_.ActiveDeck());
  } else if (key == Profile::FrameLimitKey) {
    // On touch the choices depend on the display. FrameLimit rather than Number is read because a
    // touch profile holding -1 must show as "60", while a desktop one shows "-1".
    if (touch_) dropdown.Options(TouchFrameLimits());
    dropdown.Set(SettingsProfile::Plain(profile.FrameLimit()));
  } else {
    dropdown.Set(profile.Text(key));
  }
  // With no text on the button after the choice is set, the key's own wording stands in, if it has
  // one.
  if (dropdown.Chosen().Text().empty()) {
    const std::string says = Says(key);
    if (!says.empty()) dropdown.Say(says);
  }
}

std::vector<SettingOption> SettingsScreen::TouchFrameLimits() const {
  // A 120 Hz display offers 30, 60 and 120; one at 60 Hz or below offers only 30 and 60, even if
  // it is slower than 60.
  std::vector<SettingOption> limits{{"30", "30"}, {"60", "60"}};
  const int rate = store_.Targets().Display->Current().RefreshRate;
  if (rate > 60) limits.emplace_back(std::to_string(rate), std::to_string(rate));
  return limits;
}

std::string SettingsScreen::HintOf(std::string_view key) const { return HintWords(key)(); }

MenuWords::Producer SettingsScreen::HintWords(std::string_view key) const {
  // The words hold what they need, since the bindings can outlive the screen.
  if (key == Profile::Resolution) {
    // Only the two numbers are captured, never the store. The hint keeps this size until HintWords
    // is asked again.
    const host::Resolution native = store_.Native();
    return [width = native.Width, height = native.Height] {
      return MenuWords::Format(NativeHint, width, height);
    };
  }
  const Spec* spec = SettingsCatalogue::Find(key);
  // A key outside the catalogue gets empty words, and so a hidden hint.
  return Phrase(spec ? std::string_view(spec->HintOn(touch_)) : std::string_view());
}

// Switches the hint to another set of downloads. The old signal is cut first, so that it can no
// longer trigger a redraw. Null stops the watching and brings back the catalogue's hint. The
// pointer is borrowed: it has to stay valid until the next call or the screen's end.
void SettingsScreen::Watch(CardArtDownloads* downloads) {
  artChanged_.disconnect();
  art_ = downloads;
  if (art_) artChanged_ = art_->Changed().connect([this] { ShowArt(); });
  ShowArt();
}

// Shows the state of the chosen tier's art in the row's hint. Words left unset, either because
// nothing is watched or because the tier is current, fall back to the catalogue's hint.
void SettingsScreen::ShowArt() {
  const SettingRow* row = Find(Profile::CardArtQuality);
  if (!row || !row->Hint) return;
  MenuWords::Producer words;
  bool failed = false;
  if (art_) {
    const std::string tier = store_.Profile().Text(Profile::CardArtQuality);
    switch (art_->StatusOf(tier)) {
      case CardArtDownloads::Status::Downloading: {
        // Halves go to the even number: 0.125 done is 12.5 and shows as 12. The percentage is
        // captured as a number, so a language change repeats it without asking the downloads.
        const auto percent = static_cast<std::int64_t>(RoundHalfEven(art_->Done() * 100));
        words = [percent] { return MenuWords::Format(ArtDownloading, percent); };
        break;
      }
      case CardArtDownloads::Status::Ready: words = Phrase(ArtReady); break;
      case CardArtDownloads::Status::UpdateAvailable: words = Phrase(ArtUpdate); break;
      case CardArtDownloads::Status::Failed:
        failed = true;
        words = Phrase(tier == "low" ? ArtLowFailed : ArtFailed);
        break;
      case CardArtDownloads::Status::Current: break;
    }
  }
  if (!words) words = HintWords(Profile::CardArtQuality);
  // The colour is set or cleared on each call, or the refusal colour of an earlier failure would
  // stay on a later message.
  if (failed)
    row->Hint->Style().Set(style::Color, kRefusalColour);
  else
    row->Hint->Style().Clear(style::Color);
  Bind(*row->Hint, std::move(words));
}

// Changes. Each one saves last: where the settings folder cannot be written the save fails (the
// store has logged it), and by then the change has been shown, applied and scheduled, so that a
// resolution on trial still reverts and a chosen art tier still downloads.

void SettingsScreen::Commit() {
  store_.Apply();
  store_.Save();
}

void SettingsScreen::SetFlag(std::string_view key, bool on) {
  store_.Profile().Set(key, on);
  Commit();
}

void SettingsScreen::SetNumber(std::string_view key, double value) {
  store_.Profile().Set(key, value);
  Commit();
}

// Does not go through Commit, because the download has to start between applying and a save that
// may throw. Only "medium" and "high" are fetched; other values are just applied and stored.
// ShowArt follows Bring so that the hint reflects the new state.
void SettingsScreen::SetChoice(std::string_view key, std::string_view value) {
  store_.Profile().Set(key, value);
  store_.Apply();
  if (key == Profile::CardArtQuality && art_ && (value == "medium" || value == "high")) {
    art_->Bring(value);
    ShowArt();
  }
  store_.Save();
}

void SettingsScreen::ShowGuidesAgain() {
  ScreenGuides::Forget(store_.Profile());
  store_.Save();
}

void SettingsScreen::RestoreDefaults() {
  // The trial ends before anything is restored. Otherwise the timer would later write the old
  // resolution over the default, and ShowTab below would still show the trial's note and button.
  StopRevert();
  pendingResolution_.reset();
  problems_.clear();
  store_.Profile().Restore();
  store_.Apply();
  Refresh();
  ShowTab(showing_);
  store_.Save();
}

// None means the text is accepted. Surrounding space is ignored here and trimmed again before
// storing, so the text judged is the text kept. A key other than the two servers throws
// ArgumentError, which Reported does not catch.
std::optional<std::string> SettingsScreen::Refusal(std::string_view key, std::string_view text) {
  const std::string_view trimmed = unicode::Trim(text);
  if (key == Profile::WebServer)
    return IsWebUrl(trimmed) ? std::nullopt : std::optional<std::string>(NotAUrl);
  if (key == Profile::GameServer)
    return session::ServerAddress::Parse(trimmed) ? std::nullopt
                                                  : std::optional<std::string>(NotAnAddress);
  throw ArgumentError("key", std::string(key) + " is not a Connection row");
}

// A refused text never reaches the profile, which keeps its previous value; the refusal is
// remembered for Problem and shown in the hint. An accepted one clears both before it is stored,
// so the row is already right if the save then throws.
bool SettingsScreen::SetConnection(std::string_view key, std::string_view text) {
  const std::optional<std::string> refusal = Refusal(key, text);
  SettingRow& row = Row(key);
  if (refusal) {
    problems_.insert_or_assign(std::string(key), *refusal);
    RefuseIn(row, *refusal);
    return false;
  }
  if (const auto problem = problems_.find(key); problem != problems_.end())
    problems_.erase(problem);
  if (row.Hint) {
    row.Hint->Style().Clear(style::Color);
    Bind(*row.Hint, HintWords(key));
  }
  store_.Profile().Set(key, unicode::Trim(text));
  Commit();
  return true;
}

// Swallows only IoError. Other exceptions, such as ArgumentError, go on to whoever raised the
// event.
void SettingsScreen::Reported(const std::function<void()>& change) {
  try {
    change();
  } catch (const IoError&) {
    // The store has logged it, and the change holds until the game closes.
  }
}

void SettingsScreen::RefuseIn(SettingRow& row, std::string_view refusal) {
  if (!row.Hint) return;
  row.Hint->Style().Set(style::Color, kRefusalColour);
  Bind(*row.Hint, Phrase(refusal));
}

// The resolution on trial.

void SettingsScreen::ChooseResolution(std::string_view value) {
  Profile& profile = store_.Profile();
  // Only the first choice of a trial records where to go back to. From a stored "", choosing one
  // size and then another still reverts to "". The optional's presence marks the trial, not its
  // text, since "" is a real value that stands for the native resolution.
  if (!pendingResolution_) pendingResolution_ = profile.Text(Profile::Resolution);
  profile.Set(Profile::Resolution, value);
  store_.Apply();
  // Stopping the old timer first gives each new choice the full delay. Dividing by 1000.0 keeps
  // fractions: 2500 ms would be 2.5 seconds.
  StopRevert();
  revert_ = ui::After(*overlay_, Seconds(RevertDelayMilliseconds / 1000.0),
                      [this] { Reported([this] { RevertResolution(); }); });
  ShowTab(showing_);
  store_.Save();
}

// The chosen resolution is already stored and applied, so keeping it only means dropping the timer
// and the way back. ShowTab then hides the button and restores the tab's usual note.
void SettingsScreen::Keep() {
  StopRevert();
  pendingResolution_.reset();
  ShowTab(showing_);
  store_.Save();
}

void SettingsScreen::RevertResolution() {
  StopRevert();
  if (!pendingResolution_) return;
  // The exchange ends the trial while reading the old value, so that ShowTab below no longer finds
  // one pending.
  store_.Profile().Set(Profile::Resolution, *std::exchange(pendingResolution_, std::nullopt));
  store_.Apply();
  Refresh();
  ShowTab(showing_);
  store_.Save();
}

// Does nothing when no timer is running, so callers need not check first.
void SettingsScreen::StopRevert() {
  if (revert_) revert_->Pause();
  revert_.reset();
}

// Tabs, columns and the duel.

void SettingsScreen::ShowTab(SettingsTab tab) {
  // Also called with the tab already showing, to redraw the note and the button after a trial
  // starts or ends.
  showing_ = tab;
  tabs_->Set(SettingsCatalogue::NameOf(tab));
  MenuWords::Put(*title_, SettingsCatalogue::TitleOf(tab));
  // Leaving the Video tab hides the button and the note but not the trial: the timer runs on, and
  // coming back shows both again.
  const bool trial = pendingResolution_ && tab == SettingsTab::Video;
  if (trial) {
    const host::Resolution back = store_.ResolutionOf(*pendingResolution_);
    Bind(*note_, [width = back.Width, height = back.Height] {
      return MenuWords::Format(RevertingSentence, width, height);
    });
  } else {
    Bind(*note_, Phrase(SettingsCatalogue::NoteOf(tab, touch_)));
  }
  note_->Style().Clear(style::Color);
  apply_->SetShown(trial);
  for (const std::unique_ptr<SettingRow>& row : rows_) row->Element->SetShown(row->Tab == tab);
  // The heading is not a row, so the loop above does not reach it.
  connectionHeading_->SetShown(tab == SettingsTab::Gameplay);
}

void SettingsScreen::Columns(float width) {
  // An infinite or NaN width falls back to one column; a width of exactly TwoColumnWidth already
  // gives two.
  twoColumns_ = std::isfinite(width) && width >= TwoColumnWidth;
  // Two rows at 49 take 98 percent, and the container's space-between alignment turns the
  // remaining 2 into the gap.
  for (const std::unique_ptr<SettingRow>& row : rows_)
    row->Element->Style().Set(style::Width, ui::Length::Percent(twoColumns_ ? 49 : 100));
}

// Closes at most one open list; false tells the caller that there was none. Lent rows are not
// searched.
bool SettingsScreen::CloseList() {
  for (const std::unique_ptr<SettingRow>& row : rows_) {
    auto* dropdown = dynamic_cast<SettingDropdown*>(row->Control.get());
    if (dropdown && dropdown->IsOpen()) {
      dropdown->Close();
      return true;
    }
  }
  return false;
}

// Greys out what cannot change during a duel, reset button included. Credits rows and those
// LiveInADuel names for this platform stay usable. Nothing here enables the rows again.
void SettingsScreen::InTheDuel() {
  inADuel_ = true;
  for (const std::unique_ptr<SettingRow>& row : rows_) {
    if (SettingsCatalogue::IsCredits(row->Key) || LiveInADuel(row->Key, touch_)) continue;
    row->Element->SetEnabled(false);
    row->Element->AddClass(GreyedClass);
  }
  reset_->SetEnabled(false);
  reset_->AddClass(GreyedClass);
}

// Rows.

SettingRow& SettingsScreen::Lend(std::string_view key, ui::Element* lists) {
  // Each call builds a fresh row with the same handlers, so the screen has to outlive its use. The
  // row is kept in lent_, apart from rows_ and byKey_: tabs, columns and duel greying do not touch
  // it. The returned reference stays valid as lent_ grows, since the rows are held by pointer.
  if (!lists) throw ArgumentError("lists", "a lent row needs an element for its lists");
  for (const Spec* spec : SettingsCatalogue::RowsOn(touch_)) {
    if (spec->Key != key) continue;
    std::unique_ptr<SettingRow> row = Build(*spec, lists->shared_from_this(), nullptr);
    // Build leaves the control without a value, so it is filled here.
    Show(*row);
    lent_.push_back(std::move(row));
    return *lent_.back();
  }
  throw ArgumentError("key", "no settings row on this platform is keyed " + std::string(key));
}

SettingRow SettingsScreen::Lending::Lend(std::string_view key, const ui::Ref<>& lists) {
  // The screen keeps the row that its handlers speak through; the borrower holds its elements.
  return screen_.Lend(key, lists.get());
}

std::vector<std::string> SettingsScreen::Lending::KeysOn(SettingsTab tab) const {
  std::vector<std::string> keys;
  for (const SettingRow* row : screen_.RowsOn(tab)) keys.push_back(row->Key);
  return keys;
}

// The pointers are borrowed from rows_ and follow the catalogue's order.
std::vector<SettingRow*> SettingsScreen::RowsOn(SettingsTab tab) {
  std::vector<SettingRow*> on;
  for (const std::unique_ptr<SettingRow>& row : rows_)
    if (row->Tab == tab) on.push_back(row.get());
  return on;
}

// Gives null for an unknown key, where Row throws; lent rows are not found by either.
SettingRow* SettingsScreen::Find(std::string_view key) {
  const auto found = byKey_.find(key);
  return found == byKey_.end() ? nullptr : found->second;
}

SettingRow& SettingsScreen::Row(std::string_view key) {
  if (SettingRow* row = Find(key)) return *row;
  throw ArgumentError("key", "no settings row is keyed " + std::string(key));
}

// The last refusal for the key, or none. It goes away when a later text is accepted or the
// defaults are restored.
std::optional<std::string> SettingsScreen::Problem(std::string_view key) const {
  const auto found = problems_.find(key);
  if (found == problems_.end()) return std::nullopt;
  return found->second;
}

}  // namespace quennath::menus
