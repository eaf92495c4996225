/*
 * Builds the whole setup panel once, with a page of lent rows for every step, and afterwards only
 * shows, hides and rewords what is there. Open and OpenNotice fill taken_ with the steps to walk,
 * then Raise and Show bring up the first one; Next and Previous move along taken_ until Close
 * hides the panel, returns the focus and calls closed_. Keys arrive in Typed and go to Move or
 * Pressed, which both work from FocusOrder. taken_ has to be filled before Show, which refuses a
 * step that is not in it.
 */
#include "menus/settings/setup_overlay.h"

#include <algorithm>
#include <utility>

#include "core/errors.h"
#include "core/unicode.h"
#include "menus/kit/form_keys.h"
#include "menus/settings/setting_controls.h"
#include "menus/settings/settings_lender.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_input.h"
#include "platform/ui/style_sheet.h"
#include "presentation/motion/guide_look.h"
#include "presentation/services/sounds.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using presentation::GuideLook;
using presentation::SoundCue;
using presentation::Sounds;
using words::MenuWords;

constexpr std::string_view kNext = "NEXT";
constexpr std::string_view kFinish = "FINISH";

// An empty name leaves the element unnamed, as for the pips, the plate's layers and the footer's
// gap.
ui::Ref<> Part(std::string name, std::initializer_list<std::string_view> classes) {
  ui::Ref<> part = ui::Make();
  if (!name.empty()) part->SetName(std::move(name));
  for (std::string_view each : classes) part->AddClass(each);
  return part;
}

ui::Ref<ui::Label> Words(std::string name, std::initializer_list<std::string_view> classes) {
  ui::Ref<ui::Label> label = ui::Make<ui::Label>();
  label->SetName(std::move(name));
  for (std::string_view each : classes) label->AddClass(each);
  label->SetPicking(ui::Picking::Ignore);
  return label;
}

ui::Ref<ui::Button> Footer(std::string name, std::string_view word, bool primary) {
  ui::Ref<ui::Button> button = GuideLook::FooterButton(std::move(name), primary);
  // The button may come without a label, in which case no word is put on it.
  if (const ui::Ref<ui::Label> label = GuideLook::LabelOf(*button)) MenuWords::Put(*label, word);
  return button;
}

std::string_view NameOf(SetupStep step) {
  switch (step) {
    case SetupStep::Language: return "Language";
    case SetupStep::Sound: return "Sound";
    case SetupStep::Readability: return "Readability";
    case SetupStep::PlaceholderArt: return "PlaceholderArt";
  }
  return "";
}

}  // namespace

SetupOverlay::SetupOverlay(ui::Element* layer, SettingsLender* settings,
                           std::function<void()> closed)
    : settings_(settings), closed_(std::move(closed)) {
  if (!layer) throw ArgumentError("layer", "the setup needs the layer that holds it");
  if (!settings) throw ArgumentError("settings", "the setup needs the settings screen's rows");
  // Tests the member, since the parameter was already moved from in the initialiser list.
  if (!closed_) throw ArgumentError("closed", "the setup needs to tell when it closes");

  root_ = Part("setup", {"setup"});
  // The menus' setup layer has no layout of its own to carry the sheet.
  root_->AddSheet(ui::StyleSheet::Load(Sheet));
  root_->Add(Part("setup-scrim", {"setup__scrim"}));
  plate_ = Part("plate", {"panel", "panel--cut", "setup__plate"});
  for (const auto classes :
       {std::initializer_list<std::string_view>{"plate", "plate--panel-12", "depth-panel"},
        std::initializer_list<std::string_view>{"plate", "plate--panel-12"},
        std::initializer_list<std::string_view>{"plate", "plate--keyline", "plate--keyline-12"}}) {
    // These layers are decoration, so they ignore picking, and they are added ahead of the plate's
    // content.
    ui::Ref<> layerOfPlate = Part({}, classes);
    layerOfPlate->SetPicking(ui::Picking::Ignore);
    plate_->Add(std::move(layerOfPlate));
  }
  head_ = Part("head", {"setup__head"});
  steps_ = Words("steps", {"t-display", "t-caption", "setup__steps"});
  head_->Add(steps_);
  const ui::Ref<> pips = Part("pips", {"setup__pips"});
  // There is a pip for each step of the full order; the notice hides them together with the head.
  for (std::size_t pip = 0; pip < Order.size(); ++pip) {
    pips_.push_back(Part({}, {"setup__pip"}));
    pips->Add(pips_.back());
  }
  head_->Add(pips);
  plate_->Add(head_);
  welcome_ = Words("welcome", {"t-display", "t-gold", "setup__welcome"});
  MenuWords::Put(*welcome_, WelcomeWords);
  plate_->Add(welcome_);
  title_ = Words("title", {"t-display", "setup__title"});
  plate_->Add(title_);
  line_ = Words("line", {"t-body", "setup__line"});
  plate_->Add(line_);

  const ui::Ref<> rows = Part("rows", {"setup__rows"});
  for (const SetupStep step : Order) {
    ui::Ref<> page = Part(PageName(step), {"setup__page"});
    for (const std::string& key : KeysOf(step)) {
      // The root is not in the layer yet, so a key refused here leaves the layer untouched.
      SettingRow row = settings_->Lend(key, root_);
      // FocusOrder lists a toggle itself but a dropdown's button, so the toggle has to be able to
      // take the focus.
      if (auto* toggle = dynamic_cast<SettingToggle*>(row.Control.get()))
        toggle->SetFocusable(true);
      page->Add(row.Element);
      // The order of rows_ is also the order in which FocusOrder visits the controls of a page.
      rows_.push_back(std::move(row));
    }
    // Keeps a reference for Show and FocusOrder before the page is moved into the tree.
    pages_[step] = page;
    rows->Add(std::move(page));
  }
  plate_->Add(rows);

  later_ = Words("later", {"t-body", "setup__later"});
  MenuWords::Put(*later_, LaterWords);
  plate_->Add(later_);
  const ui::Ref<> footer = Part("footer", {"setup__foot"});
  skip_ = Footer("skip", "SKIP", false);
  back_ = Footer("back", "BACK", false);
  next_ = Footer("next", kNext, true);
  next_->AddClass("setup__next");
  nextLabel_ = GuideLook::LabelOf(*next_);
  footer->Add(skip_);
  footer->Add(Part({}, {"setup__gap"}));
  footer->Add(back_);
  footer->Add(next_);
  plate_->Add(footer);
  // The handlers capture this, which is why the overlay cannot be copied. connections_ is declared
  // last, so it is destroyed before the elements.
  connections_.Add(skip_->Clicked(), [this] { Skip(); });
  connections_.Add(back_->Clicked(), [this] { Previous(); });
  connections_.Add(next_->Clicked(), [this] { Next(); });

  root_->Add(plate_);
  root_->SetFocusable(true);
  FormKeys::Listen(connections_, *root_, [this](ui::KeyDownEvent& key) { Typed(key); });
  // Hidden before it joins the layer, so the panel stays out of sight until Raise.
  root_->SetShown(false);
  layer->Add(root_);
  // Gives the labels, pages and pips a consistent first state. It cannot throw, because taken_
  // starts out as the full order.
  Show(SetupStep::Language);
}

SetupOverlay::~SetupOverlay() = default;

std::vector<std::string> SetupOverlay::KeysOf(SetupStep step) const {
  switch (step) {
    case SetupStep::Language: return {"interfaceLanguage"};
    case SetupStep::Sound: return {"interfaceSounds", "masterVolume"};
    // Asks the lender instead of naming keys, so the page follows whatever that tab holds when the
    // overlay is made.
    case SetupStep::Readability: return settings_->KeysOn(SettingsTab::Accessibility);
    case SetupStep::PlaceholderArt: return {"placeholderArt"};
  }
  return {};
}

std::string_view SetupOverlay::TitleOf(SetupStep step) {
  switch (step) {
    case SetupStep::Language: return "LANGUAGE";
    case SetupStep::Sound: return "SOUND";
    case SetupStep::Readability: return "READABILITY";
    case SetupStep::PlaceholderArt: return "PLACEHOLDER ART";
  }
  return "";
}

std::string_view SetupOverlay::LineOf(SetupStep step) {
  switch (step) {
    case SetupStep::Language: return "Choose the language the menus and duels are shown in.";
    case SetupStep::Sound: return "Choose how the interface sounds, and how loud the game plays.";
    case SetupStep::Readability:
      return "Size the type, and choose what makes the screen easiest to read.";
    case SetupStep::PlaceholderArt:
      return "Until The Quennath is fully funded, several cards use AI art as a placeholder. The "
             "Quennath will never sell anything, or release a set to players, until all of its "
             "art is commissioned from real artists. Turn AI placeholder art off to show those "
             "cards without art.";
  }
  return "";
}

std::string SetupOverlay::PageName(SetupStep step) {
  return "step-" + unicode::ToLower(NameOf(step));
}

void SetupOverlay::Open() {
  // Replaces the single step that an earlier notice may have left, so the counter and NEXT run
  // over all four again.
  taken_.assign(Order.begin(), Order.end());
  Raise(SetupStep::Language);
}

void SetupOverlay::OpenNotice() {
  taken_.assign(Notice.begin(), Notice.end());
  Raise(SetupStep::PlaceholderArt);
}

void SetupOverlay::Raise(SetupStep step) {
  // The rows live as long as the overlay, so each opening has the lender show them again,
  // including those on hidden pages.
  for (SettingRow& row : rows_) settings_->Show(row);
  Show(step);
  // Opening again while the panel is up only changes the step. Recording the focus a second time
  // would replace the element to return to with one inside the panel, and the sound would repeat.
  if (!showing_) {
    // Has to be read before NEXT takes the focus below.
    caretWas_ = FormKeys::FocusIn(*root_);
    showing_ = true;
    root_->SetShown(true);
    Sounds::Play(SoundCue::DialogOpen);
  }
  next_->Focus();
}

// The position within the steps being taken, not within Order: PlaceholderArt is 3 in the full
// setup but 0 in the notice. It is -1 when step_ is not among them.
int SetupOverlay::At() const {
  const auto found = std::ranges::find(taken_, step_);
  return found == taken_.end() ? -1 : static_cast<int>(found - taken_.begin());
}

void SetupOverlay::Show(SetupStep step) {
  // Checked before anything changes, so a refused step leaves the current one in place.
  if (std::ranges::find(taken_, step) == taken_.end())
    throw ArgumentError("step", "the setup is not taking the step " + std::string(NameOf(step)));
  // An open list belongs to the page about to be hidden, so it is closed first.
  CloseList();
  // Set before At is called, since At looks up step_.
  step_ = step;
  const int at = At();
  const int of = static_cast<int>(taken_.size());
  if (step == SetupStep::PlaceholderArt) sawPlaceholderArt_ = true;

  // The numbers are captured by value because the phrase can be made again after this call
  // returns. Position 1 of 4 reads "STEP 2 OF 4".
  MenuWords::Put(*steps_, [at, of] { return MenuWords::Format(CountWords, at + 1, of); });
  MenuWords::Put(*title_, TitleOf(step));
  MenuWords::Put(*line_, LineOf(step));
  // In the full setup FINISH appears at position 3, as 3 + 1 == 4; in the notice 0 + 1 == 1, so it
  // is there from the start.
  if (nextLabel_) MenuWords::Put(*nextLabel_, at + 1 == of ? kFinish : kNext);

  welcome_->SetShown(step == SetupStep::Language);
  head_->SetShown(!NoticeOnly());
  skip_->SetShown(!NoticeOnly());
  back_->SetShown(at > 0);
  // Every page stays in the tree, and exactly the current step's is shown.
  for (const auto& [each, page] : pages_) page->SetShown(each == step);
  // Pips light up to and including the current position, so position 1 lights the first two.
  for (std::size_t pip = 0; pip < pips_.size(); ++pip)
    pips_[pip]->SetClass(PipOnClass, static_cast<int>(pip) <= at);
}

void SetupOverlay::Next() {
  const int at = At();
  // On the last step NEXT closes instead: at position 3 of 4, 3 + 1 >= 4.
  if (at + 1 >= static_cast<int>(taken_.size())) {
    Close();
    return;
  }
  Show(taken_[static_cast<std::size_t>(at + 1)]);
  // Keeps the focus on NEXT, so repeated presses of Return walk through the steps.
  next_->Focus();
}

void SetupOverlay::Previous() {
  const int at = At();
  // Does nothing on the first step. The focus is left alone here, and Pressed moves it when BACK
  // was pressed by key.
  if (at > 0) Show(taken_[static_cast<std::size_t>(at - 1)]);
}

void SetupOverlay::GoBack() {
  // One press does one thing: with a list open, the step stays as it is. On the first step with no
  // list open, nothing happens and the setup stays up.
  if (!CloseList()) Previous();
}

bool SetupOverlay::CloseList() {
  for (SettingRow& row : rows_)
    if (auto* dropdown = dynamic_cast<SettingDropdown*>(row.Control.get());
        dropdown && dropdown->IsOpen()) {
      dropdown->Close();
      return true;
    }
  return false;
}

void SetupOverlay::Close() {
  // Makes a repeated close harmless: one opening gives one sound and one call of closed_.
  if (!showing_) return;
  CloseList();
  showing_ = false;
  root_->SetShown(false);
  Sounds::Play(SoundCue::DialogClose);
  // The reference is weak, so an element destroyed in the meantime is simply not focused. The
  // exchange also clears it for the next opening.
  if (const ui::Ref<> caret = std::exchange(caretWas_, {}).lock()) caret->Focus();
  // Called last, when Showing is already false and the focus has been handed back, so the listener
  // sees the finished state.
  closed_();
}

SettingRow& SetupOverlay::Row(std::string_view key) {
  // rows_ is not resized after construction, so the returned reference stays valid for the
  // overlay's life.
  for (SettingRow& row : rows_)
    if (row.Key == key) return row;
  throw ArgumentError("key", "the setup has no row keyed " + std::string(key));
}

std::vector<ui::Element*> SetupOverlay::FocusOrder() const {
  std::vector<ui::Element*> order;
  const ui::Element& page = *pages_.at(step_);
  for (const SettingRow& row : rows_) {
    // rows_ holds the rows of all steps, so those outside the current page are passed over. A
    // control that is neither a dropdown nor a toggle gets no place in the order.
    if (!row.Element || !page.Contains(*row.Element)) continue;
    if (auto* dropdown = dynamic_cast<SettingDropdown*>(row.Control.get()))
      order.push_back(&dropdown->Button());
    else if (auto* toggle = dynamic_cast<SettingToggle*>(row.Control.get()))
      order.push_back(toggle);
  }
  if (!NoticeOnly()) order.push_back(skip_.get());
  // Matches the visibility set in Show, so the focus cannot be moved to a hidden BACK or SKIP.
  if (At() > 0) order.push_back(back_.get());
  order.push_back(next_.get());
  return order;
}

int SetupOverlay::Holding() const {
  return FormKeys::Holding(FocusOrder(), FormKeys::FocusIn(*root_).get());
}

void SetupOverlay::Move(int step) { FormKeys::Cycle(FocusOrder(), Holding(), step); }

void SetupOverlay::Typed(ui::KeyDownEvent& key) {
  FormKeys::TabOrPress(key, [this](int step) { Move(step); }, [this] { Pressed(); });
}

void SetupOverlay::Pressed() {
  const int held = Holding();
  // A negative index means that none of the listed elements has the focus.
  if (held < 0) return;
  ui::Element* pressed = FocusOrder()[static_cast<std::size_t>(held)];
  if (pressed == next_.get()) {
    Next();
  } else if (pressed == back_.get()) {
    // Show hides BACK on the first step, so going from position 1 to 0 passes the focus to NEXT;
    // going from 2 to 1 leaves it on BACK.
    Previous();
    (At() == 0 ? next_ : back_)->Focus();
  } else if (pressed == skip_.get()) {
    Close();
  } else {
    for (SettingRow& row : rows_) {
      // The list holds the dropdown's button, so it is the button's address that identifies the
      // row.
      if (auto* dropdown = dynamic_cast<SettingDropdown*>(row.Control.get());
          dropdown && &dropdown->Button() == pressed) {
        dropdown->Toggle();
        return;
      }
      if (auto* toggle = dynamic_cast<SettingToggle*>(row.Control.get()); toggle == pressed) {
        toggle->Flip();
        return;
      }
    }
  }
}

}  // namespace quennath::menus
