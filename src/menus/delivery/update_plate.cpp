/*
 * Drives one set of UI elements through three modes: an offer, a message and a download that can
 * fold into a pill. `Offering`, `Reading`, `Downloading` and `Expand` all go through `Open`, and
 * `Close` undoes it, so the sounds and the remembered focus are handled in those two alone.
 * `showing_` and `folded_` are never left true together: `Open` clears the fold, while `Collapse`
 * and `Folded` close the plate before raising the pill. Answers come from clicks, from `Typed` and
 * from outside calls, and the guards on `showing_`, `folded_` and `mode_` turn one that does not
 * fit into nothing.
 */
#include "menus/delivery/update_plate.h"

#include <algorithm>
#include <utility>

#include "core/errors.h"
#include "platform/ui/events.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_input.h"
#include "platform/ui/style_values.h"
#include "presentation/services/sounds.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using presentation::SoundCue;
using presentation::Sounds;
using words::MenuWords;

template <class T = ui::Element>
ui::Ref<T> Required(ui::Element& root, std::string_view name) {
  return root.Require<T>(name, UpdatePlate::Document);
}

// Searches inside the given button only, since the accept and decline labels share one class.
// Failing here, during construction, lets `Open` and `Offering` dereference both labels without a
// check.
ui::Ref<ui::Label> WordOf(ui::Button& button) {
  ui::Ref<ui::Label> label = button.FindByClass<ui::Label>("btn__label");
  if (!label)
    throw InvalidOperationError(std::string(UpdatePlate::Document) + " has no " +
                                std::string(ui::Label::kType) + " of class btn__label in " +
                                button.Name());
  return label;
}

/// Keeps the event from the panel's focus controller and from everything past the plate.
void Mine(ui::Event& event) { event.Consume(); }

void SetWidth(ui::Element& element, double percent) {
  element.Style().Set(ui::style::Width, ui::Length::Percent(static_cast<float>(percent)));
}

}  // namespace

UpdatePlate::UpdatePlate(ui::Element* root) {
  if (!root) throw ArgumentError("root", "The update plate needs the overlay it stands in.");
  root_ = Required(*root, "update");
  scrim_ = Required(*root, "update-scrim");
  plate_ = Required(*root, "update-plate");
  title_ = Required<ui::Label>(*root, "update-title");
  text_ = Required<ui::Label>(*root, "update-text");
  bar_ = Required(*root, "update-bar");
  fill_ = Required(*root, "update-fill");
  count_ = Required<ui::Label>(*root, "update-count");
  declineButton_ = Required<ui::Button>(*root, "update-decline");
  acceptButton_ = Required<ui::Button>(*root, "update-accept");
  collapsedButton_ = Required<ui::Button>(*root, "update-collapsed");
  collapsedCount_ = Required<ui::Label>(*root, "update-collapsed-count");
  collapsedFill_ = Required(*root, "update-collapsed-fill");
  declineLabel_ = WordOf(*declineButton_);
  acceptLabel_ = WordOf(*acceptButton_);

  // Each handler captures `this`, so each connection is kept in `heard_` for the destructor to
  // cut.
  heard_.push_back(declineButton_->Clicked().connect([this] { Decline(); }));
  heard_.push_back(acceptButton_->Clicked().connect([this] { Accept(); }));
  heard_.push_back(collapsedButton_->Clicked().connect([this] { Expand(); }));
  // Trickle lets the plate see a key before the focused button inside it does, so `Typed` decides
  // what Tab and Return mean.
  heard_.push_back(plate_->On<ui::KeyDownEvent>([this](ui::KeyDownEvent& key) { Typed(key); },
                                                ui::Phase::Trickle));
  heard_.push_back(
      plate_->On<ui::TextEvent>([this](ui::TextEvent& text) { Typed(text); }, ui::Phase::Trickle));
  heard_.push_back(plate_->On<ui::NavigationMoveEvent>(Mine, ui::Phase::Trickle));
  heard_.push_back(plate_->On<ui::NavigationSubmitEvent>(Mine, ui::Phase::Trickle));

  // The root itself takes no pointer, so it does not cover the menus while the plate is hidden or
  // folded.
  root_->SetPicking(ui::Picking::Ignore);
  scrim_->SetShown(false);
  plate_->SetShown(false);
  collapsedButton_->SetShown(false);
}

UpdatePlate::~UpdatePlate() {
  for (sigc::connection& heard : heard_) heard.disconnect();
}

void UpdatePlate::Offering(std::string_view title, std::string_view body, std::string_view accept,
                           std::string_view decline, std::function<void()> accepted,
                           std::function<void()> declined) {
  // Both checks come before any change, so a refused call leaves the plate and its current
  // callbacks as they were.
  if (!accepted) throw ArgumentError("accepted", "An offer needs what follows its acceptance.");
  if (!declined) throw ArgumentError("declined", "An offer needs what follows its refusal.");
  // An offer made over another one replaces its callbacks, and the earlier pair is dropped
  // uncalled.
  accepted_ = std::move(accepted);
  declined_ = std::move(declined);
  Open(UpdatePlateMode::Offering, title, body, decline, false);
  MenuWords::Put(*acceptLabel_, accept);
}

void UpdatePlate::Reading(std::string_view title, std::string_view body) {
  accepted_ = nullptr;
  declined_ = nullptr;
  Open(UpdatePlateMode::Reading, title, body, CloseWord, false);
}

void UpdatePlate::Downloading(std::string_view title) {
  accepted_ = nullptr;
  declined_ = nullptr;
  Open(UpdatePlateMode::Downloading, title, std::nullopt, CloseWord, false);
  // `Open` empties the words but not the bars, which could still show the width of an earlier
  // download.
  Progress(0, 0, {}, {});
}

void UpdatePlate::Folded(std::string_view title) {
  // This must come before the fold below, because `Close` clears `folded_` and hides the pill. It
  // also gives the focus back.
  if (showing_) Close();
  accepted_ = nullptr;
  declined_ = nullptr;
  mode_ = UpdatePlateMode::Downloading;
  // The lambda owns a copy of the title, as the caller's view may end before the label is written
  // again.
  MenuWords::Put(*title_, [given = std::string(title)] { return given; });
  text_->SetText({});
  count_->SetText({});
  MenuWords::Put(*declineLabel_, CloseWord);
  acceptButton_->SetShown(false);
  bar_->SetShown(true);
  folded_ = true;
  collapsedButton_->SetShown(true);
  Progress(0, 0, {}, {});
}

void UpdatePlate::Progress(std::int64_t done, std::int64_t bytes, std::string_view sentence,
                           std::string_view count) {
  // 300 of 200 is held to 200 and gives 100%, and a negative `done` gives 0. A total below 1 also
  // gives 0, which avoids a division by zero before the size is known.
  const std::int64_t held = std::max<std::int64_t>(0, std::min(done, bytes));
  const double share = bytes < 1 ? 0 : static_cast<double>(held) * 100 / static_cast<double>(bytes);
  SetWidth(*fill_, share);
  SetWidth(*collapsedFill_, share);
  text_->SetText(std::string(sentence));
  count_->SetText(std::string(count));
  // Widened, as a size near the largest would overflow when multiplied.
  const std::int64_t whole =
      bytes < 1 ? 0 : static_cast<std::int64_t>(static_cast<__int128>(held) * 100 / bytes);
  // The number is cut, not rounded: 999 of 1000 reads "99%", so "100%" appears only once `done`
  // reaches `bytes`. The bars keep the fraction, here 99.9.
  collapsedCount_->SetText(MenuWords::Number(whole) + "%");
}

void UpdatePlate::Accept() {
  if (!showing_ || mode_ != UpdatePlateMode::Offering) return;
  // `Close` empties the stored callbacks, so the one to call is moved out first. It runs after
  // closing so that it may open the plate again; closing afterwards would hide what it had opened.
  // `Decline` follows the same order.
  std::function<void()> accepted = std::move(accepted_);
  Close();
  if (accepted) accepted();
}

void UpdatePlate::Decline() {
  if (!showing_) return;
  switch (mode_) {
    case UpdatePlateMode::Offering: {
      std::function<void()> declined = std::move(declined_);
      Close();
      if (declined) declined();
      break;
    }
    case UpdatePlateMode::Downloading: Collapse(); break;
    case UpdatePlateMode::Reading: Close(); break;
  }
}

void UpdatePlate::Left() {
  if (!showing_) return;
  // An offer goes straight to `Close`, which drops both callbacks uncalled, where `Decline` would
  // report a refusal.
  if (mode_ == UpdatePlateMode::Downloading)
    Collapse();
  else
    Close();
}

void UpdatePlate::Collapse() {
  if (!showing_ || mode_ != UpdatePlateMode::Downloading) return;
  Close();
  // Set after `Close`, which would otherwise clear the flag and hide the pill again.
  folded_ = true;
  collapsedButton_->SetShown(true);
}

void UpdatePlate::Expand() {
  if (!folded_) return;
  // With `keepWords` true the two empty options are not read, and the labels keep what `Progress`
  // last wrote, even while folded.
  Open(UpdatePlateMode::Downloading, std::nullopt, std::nullopt, CloseWord, true);
}

void UpdatePlate::Open(UpdatePlateMode mode, std::optional<std::string_view> title,
                       std::optional<std::string_view> body, std::string_view declineWord,
                       bool keepWords) {
  mode_ = mode;
  if (!keepWords) {
    // Bound rather than written, so that a change of language later leaves it as it was given.
    MenuWords::Put(*title_, [given = std::string(title.value_or(""))] { return given; });
    text_->SetText(std::string(body.value_or("")));
    count_->SetText({});
  }
  MenuWords::Put(*declineLabel_, declineWord);
  acceptButton_->SetShown(mode == UpdatePlateMode::Offering);
  bar_->SetShown(mode == UpdatePlateMode::Downloading);
  folded_ = false;
  collapsedButton_->SetShown(false);
  // Only a hidden plate records the focus. When one mode replaces another on screen, the focus may
  // be on the plate's own button, and recording that would lose the element to return to. The
  // reading must also precede the `Focus` call below.
  if (!showing_) {
    caretWas_ = FocusedInPanel();
    Sounds::Play(SoundCue::DialogOpen);
  }
  showing_ = true;
  scrim_->SetShown(true);
  plate_->SetShown(true);
  (mode == UpdatePlateMode::Offering ? acceptButton_ : declineButton_)->Focus();
}

void UpdatePlate::Close() {
  if (showing_) Sounds::Play(SoundCue::DialogClose);
  showing_ = false;
  folded_ = false;
  accepted_ = nullptr;
  declined_ = nullptr;
  scrim_->SetShown(false);
  plate_->SetShown(false);
  collapsedButton_->SetShown(false);
  // The memory is emptied before the focus moves, so a later close cannot return to a stale
  // element. If that element is gone, the focus is not moved.
  if (const ui::Ref<> was = std::exchange(caretWas_, {}).lock()) was->Focus();
}

void UpdatePlate::Typed(ui::KeyDownEvent& key) {
  switch (key.Key) {
    case host::Key::Tab:
      // An offer has just two buttons, so Tab swaps between them. In the other modes the focus
      // stays put, but the key is still consumed so that it cannot leave the plate.
      if (mode_ == UpdatePlateMode::Offering)
        (FocusOnAccept() ? declineButton_ : acceptButton_)->Focus();
      Mine(key);
      return;
    case host::Key::Return:
    case host::Key::KeypadEnter:
      // Swallowed first: either answer may close the plate and hand the focus elsewhere.
      Mine(key);
      // Accepting needs the focus on the accept button. Return with the focus anywhere else, or
      // nowhere, takes the `Decline` path, which closes a message and folds a download.
      if (mode_ == UpdatePlateMode::Offering && FocusOnAccept())
        Accept();
      else
        Decline();
      return;
    default: return;
  }
}

// The character that a key stands for follows the key itself. A tab, line feed or carriage
// return typed by any other key than those above would reach what has the focus: it is swallowed.
void UpdatePlate::Typed(ui::TextEvent& text) {
  // "\r\n" is swallowed while "a\n" passes. The search also finds nothing in an empty text, so
  // that case is ruled out first.
  if (!text.Text.empty() && text.Text.find_first_not_of("\t\n\r") == std::string::npos) Mine(text);
}

bool UpdatePlate::FocusOnAccept() const {
  const ui::Ref<> focused = FocusedInPanel();
  return focused && acceptButton_->Contains(*focused);
}

ui::Ref<> UpdatePlate::FocusedInPanel() const {
  // A plate outside any panel counts as having no focus, so `Close` then has nothing to restore.
  ui::Panel* panel = plate_->Panel();
  return panel ? panel->Input().Focused() : nullptr;
}

}  // namespace quennath::menus
