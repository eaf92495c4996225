/*
 * Runs one modal dialog that serves three kinds of request: agreeing to a text, reading one, and
 * choosing between two offers. Each public request goes through `Open`, which resets the
 * callbacks, words, size, scroll position and focus, and only then stores its own callbacks and
 * labels. Buttons and keys end in `Agree`, `Decline` or `Cancel`, which close the dialog before
 * running a callback. `Gate` keeps the agree button disabled until an agreeing text has been
 * scrolled to its end. While the dialog shows, listeners on the panel's root hold back keys aimed
 * at elements beneath it.
 */
#include "menus/kit/menu_dialog.h"
#include "menus/kit/form_keys.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/errors.h"
#include "platform/ui/button.h"
#include "platform/ui/events.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_input.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"
#include "presentation/services/sounds.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using presentation::SoundCue;
using presentation::Sounds;
using words::MenuWords;

constexpr auto Mine = &FormKeys::Mine;

/// The ancestors of `element`, itself first.
std::vector<const ui::Element*> LineOf(const ui::Element& element) {
  std::vector<const ui::Element*> line;
  for (const ui::Element* at = &element; at; at = at->Parent()) line.push_back(at);
  return line;
}

}  // namespace

bool ReadToTheEnd(float viewport, float content, float offset) {
  // A body without a usable layout counts as unread, so the agree button cannot be enabled before
  // there is something to measure.
  if (std::isnan(viewport) || std::isnan(content) || viewport <= 0) return false;
  if (content <= viewport + MenuDialog::Epsilon) return true;
  // With a viewport of 300 and a content of 1000, the offset has to reach 700, less `Epsilon`.
  // Content that fits the viewport has already counted as read.
  return offset >= content - viewport - MenuDialog::Epsilon;
}

MenuDialog::MenuDialog(ui::Element* root) {
  if (!root) throw ArgumentError("root", "The menu dialog needs the layer that holds it.");
  root_ = root->Require<ui::Element>("dialog", Document);
  plate_ = root->Require<ui::Element>("plate", Document);
  title_ = root->Require<ui::Label>("title", Document);
  body_ = root->Require<ui::ScrollView>("body", Document);
  text_ = root->Require<ui::Label>("text", Document);
  cancel_ = root->Require<ui::Button>("cancel", Document);
  close_ = root->Require<ui::Button>("close", Document);
  agree_ = root->Require<ui::Button>("agree", Document);
  // Either label may be absent here; `Open` tests both before it changes anything.
  cancelLabel_ = cancel_->FindByClass<ui::Label>("btn__label");
  agreeLabel_ = agree_->FindByClass<ui::Label>("btn__label");

  text_->SetMarkup(true);
  if (const auto closeLabel = close_->FindByClass<ui::Label>("btn__label"))
    MenuWords::Put(*closeLabel, CloseWord);
  // Cancel stands first, so it takes the focus on opening and an immediate Enter declines rather
  // than agrees.
  agreeingOrder_ = {cancel_, agree_};
  readingOrder_ = {close_};

  connections_.Add(cancel_->Clicked(), [this] { Decline(); });
  connections_.Add(close_->Clicked(), [this] { Cancel(); });
  connections_.Add(agree_->Clicked(), [this] { Agree(); });

  // A press on the backdrop or the plate keeps the focus with the dialog rather than dropping it
  // to the screen beneath, where the next Tab would land.
  root_->SetFocusable(true);
  FormKeys::Listen(connections_, *root_, [this](ui::KeyDownEvent& key) { Typed(key); });

  // Being read depends on both heights and the offset, so a new text, a resized dialog and a
  // scroll must each run the gate again.
  connections_ += body_->Content().On<ui::GeometryEvent>([this] { Gate(); });
  connections_ += body_->Viewport().On<ui::GeometryEvent>([this] { Gate(); });
  connections_.Add(body_->Scrolled(), [this](Vec2) { Gate(); });

  root_->SetShown(false);
}

MenuDialog::~MenuDialog() = default;

void MenuDialog::Agreeing(std::string_view title, std::string_view body,
                          std::function<void()> agreed) {
  // Tested before `Open`, so a refused request leaves a dialog that is already showing as it was.
  if (!agreed) throw ArgumentError("agreed", "An agreeing dialog needs what agreeing does.");
  Open(DialogMode::Agreeing, title, body, false, DialogSize::Document);
  agreed_ = std::move(agreed);
  declined_ = nullptr;
}

void MenuDialog::Reading(std::string_view title, std::string_view body) {
  Open(DialogMode::Reading, title, body, false, DialogSize::Document);
}

void MenuDialog::ReadingPlain(std::string_view title, std::string_view body) {
  Open(DialogMode::Reading, title, body, true, DialogSize::Wide);
}

void MenuDialog::Offering(std::string_view title, std::string_view body, std::string_view accept,
                          std::string_view decline, std::function<void()> accepted,
                          std::function<void()> declined, DialogSize size) {
  if (!accepted) throw ArgumentError("accepted", "An offer needs what accepting it does.");
  if (!declined) throw ArgumentError("declined", "An offer needs what declining it does.");
  Open(DialogMode::Offering, title, body, false, size);
  // `Open` clears both callbacks and writes the standard button words, so the offer's own must
  // come after it.
  agreed_ = std::move(accepted);
  declined_ = std::move(declined);
  MenuWords::Put(*agreeLabel_, accept);
  MenuWords::Put(*cancelLabel_, decline);
}

void MenuDialog::Open(DialogMode mode, std::string_view title, std::string_view body, bool plain,
                      DialogSize size) {
  if (!cancelLabel_)
    throw ArgumentError("element", "The dialog's cancel button has no btn__label.");
  if (!agreeLabel_) throw ArgumentError("element", "The dialog's agree button has no btn__label.");
  // Whatever the request it replaces was to do is forgotten.
  agreed_ = nullptr;
  declined_ = nullptr;

  mode_ = mode;
  Fit(size);

  // A plain request switches markup off for title and text alike, and its title may wrap. The next
  // request that is not plain restores the markup and hands the wrapping back to the style sheet.
  title_->SetMarkup(!plain);
  text_->SetMarkup(!plain);
  if (plain)
    title_->Style().Set(ui::style::WhiteSpace, ui::WhiteSpace::Normal);
  else
    title_->Style().Clear(ui::style::WhiteSpace);
  // Bound, so that a change of language leaves the caller's words as they were given.
  MenuWords::Put(*title_, [given = std::string(title)] { return given; });
  text_->SetText(std::string(body));
  MenuWords::Put(*agreeLabel_, AgreeWord);
  MenuWords::Put(*cancelLabel_, CancelWord);

  const bool reading = mode == DialogMode::Reading;
  cancel_->SetShown(!reading);
  agree_->SetShown(!reading);
  close_->SetShown(reading);
  // Scrolling back comes before the gate; otherwise the offset left by the previous text could
  // count as having read this one.
  body_->SetOffset({0, 0});
  Gate();

  // A request that replaces another finds the focus on the dialog's own buttons: the element to
  // give it back to is still the one from before the first.
  const ui::Ref<> focused = FormKeys::FocusIn(*root_);
  // Focus outside the dialog is remembered for `Close`. A first opening with no such focus forgets
  // any older element, while a replacement with the focus on the dialog's buttons keeps the one
  // already stored.
  if (focused && !root_->Contains(*focused)) caretWas_ = focused;
  if (!showing_ && (!focused || root_->Contains(*focused))) caretWas_.reset();

  showing_ = true;
  root_->SetShown(true);
  HoldTheKeyboard();
  // The dialog is shown first, since a hidden button could not take the focus.
  FocusOrder().front()->Focus();
  Sounds::Play(SoundCue::DialogOpen);
}

void MenuDialog::Fit(DialogSize size) {
  size_ = size;
  // The wide reader holds long plain posts, which the sheet sets larger and looser than a document.
  plate_->SetClass(ReaderClass, size == DialogSize::Wide);
  ui::InlineStyle& plate = plate_->Style();
  ui::InlineStyle& body = body_->Style();
  // Each case sets or clears the same six properties, four on the plate and two on the body, so
  // nothing of the previous size remains. A new property has to be handled in all three.
  switch (size) {
    case DialogSize::Document:
      plate.Clear(ui::style::Width, ui::style::MaxWidth, ui::style::Height, ui::style::MinHeight);
      body.Set(ui::style::FlexGrow, 1);
      body.Clear(ui::style::FlexBasis);
      break;
    case DialogSize::Brief:
      plate.Set(ui::style::Width, ui::Length::Percent(BriefWidth));
      plate.Set(ui::style::MaxWidth, ui::Length(BriefMaxWidth));
      plate.Set(ui::style::Height, ui::Length::Auto());
      plate.Set(ui::style::MinHeight, ui::Length(0));
      // With no growth and automatic heights, the brief plate takes its height from its text
      // instead of filling a fixed one.
      body.Set(ui::style::FlexGrow, 0);
      body.Set(ui::style::FlexBasis, ui::Length::Auto());
      break;
    case DialogSize::Wide:
      plate.Set(ui::style::Width, ui::Length::Percent(WideWidth));
      plate.Set(ui::style::MaxWidth, ui::Length(WideMaxWidth));
      plate.Set(ui::style::Height, ui::Length::Percent(WideHeight));
      plate.Clear(ui::style::MinHeight);
      body.Set(ui::style::FlexGrow, 1);
      body.Clear(ui::style::FlexBasis);
      break;
  }
}

void MenuDialog::Agree() {
  if (!showing_ || mode_ == DialogMode::Reading) return;
  // The callback is taken out first because `Close` clears it, and run last so that it may open
  // another request on this dialog without that request being closed again.
  std::function<void()> agreed = std::exchange(agreed_, nullptr);
  Close();
  if (agreed) agreed();
}

void MenuDialog::Decline() {
  if (!showing_) return;
  // Only an offer has something to run on declining; in the other modes this just closes.
  std::function<void()> declined =
      mode_ == DialogMode::Offering ? std::exchange(declined_, nullptr) : nullptr;
  Close();
  if (declined) declined();
}

void MenuDialog::Cancel() {
  // Closes without running either callback, even for an offer.
  if (showing_) Close();
}

void MenuDialog::Close() {
  if (!showing_) return;
  Sounds::Play(SoundCue::DialogClose);
  showing_ = false;
  agreed_ = nullptr;
  declined_ = nullptr;
  // Dropping the panel listeners goes together with resetting the flag, or the next `Open` would
  // not register them again.
  holding_.Clear();
  holdingKeys_ = false;
  root_->SetShown(false);
  // The stored element is emptied before it is focused, and the weak pointer gives nothing if that
  // element has since been destroyed.
  if (const ui::Ref<> caret = std::exchange(caretWas_, {}).lock()) caret->Focus();
}

bool MenuDialog::Read() const {
  return ReadToTheEnd(body_->Viewport().Layout().Height, body_->Content().Layout().Height,
                      body_->Offset().y);
}

void MenuDialog::Gate() {
  // An offer can be accepted at once, an agreement only when read, and in reading mode the hidden
  // button stays disabled.
  const bool enabled = mode_ == DialogMode::Offering || (mode_ == DialogMode::Agreeing && Read());
  agree_->SetEnabled(enabled);
}

const std::vector<ui::Ref<ui::Button>>& MenuDialog::FocusOrder() const {
  return mode_ == DialogMode::Reading ? readingOrder_ : agreeingOrder_;
}

int MenuDialog::Holding() const {
  return FormKeys::Holding(FocusOrder(), FormKeys::FocusIn(*root_).get());
}

void MenuDialog::Move(int step) {
  const std::vector<ui::Ref<ui::Button>>& order = FocusOrder();
  const int n = static_cast<int>(order.size());
  int i = Holding();
  // At most one try per button, passing over disabled ones. With no button held, Tab starts at the
  // first and Shift+Tab at the last. From index 0 of 2, a step of -1 gives ((0 - 1) % 2 + 2) % 2 =
  // 1; if agree is still disabled there, the second try returns to cancel.
  for (int tries = 0; tries < n; ++tries) {
    if (i < 0)
      i = step >= 1 ? 0 : n - 1;
    else
      i = ((i + step) % n + n) % n;
    if (order[i]->IsEnabled()) {
      order[i]->Focus();
      return;
    }
  }
}

void MenuDialog::Pressed() {
  const int i = Holding();
  if (i < 0) return;
  if (FocusOrder()[i] == agree_) {
    // Enter on a disabled agree button does nothing, rather than falling through to declining.
    if (agree_->IsEnabledSelf()) Agree();
    return;
  }
  // Reached from cancel and from the reader's close button; for the latter it only closes, as
  // reading has no callback.
  Decline();
}

void MenuDialog::Typed(ui::KeyDownEvent& key) {
  if (key.Key == host::Key::Tab) {
    Move(key.Held.Shift ? -1 : +1);
    Mine(key);
  } else if (key.IsEnter()) {
    Pressed();
    Mine(key);
  }
}

// Tells whether `element` comes before the dialog in the tree, by comparing the two branches under
// their nearest common ancestor. If that ancestor holds the screen at index 0 and the dialog at
// index 1, the screen's elements are beneath; a layer at index 2 is not and keeps its keys. An
// ancestor of the dialog counts as beneath, the dialog and its contents do not.
bool MenuDialog::Beneath(const ui::Element& element) const {
  const std::vector<const ui::Element*> mine = LineOf(*root_);
  const ui::Element* child = nullptr;
  for (const ui::Element* at = &element; at; child = at, at = at->Parent()) {
    const auto common = std::ranges::find(mine, at);
    if (common == mine.end()) continue;
    if (common == mine.begin()) return false;
    // `at` holds both; the child on the dialog's side is the one just before it in its line.
    if (!child) return true;
    const ui::Element* ours = *(common - 1);
    return at->IndexOf(*child) < at->IndexOf(*ours);
  }
  // No common ancestor means a separate tree, whose keys are left alone.
  return false;
}

void MenuDialog::HoldTheKeyboard() {
  ui::Panel* panel = root_->Panel();
  // The flag stops a replacing request from registering the listeners twice. Without a panel
  // nothing is registered and the flag stays down, so a later `Open` tries again.
  if (!panel || holdingKeys_) return;
  holdingKeys_ = true;
  ui::Element& top = panel->Root();
  // With the focus left beneath the dialog, or nowhere, the keys reach the panel's root alone:
  // they are taken here before the screen beneath can act on them.
  holding_ += top.On<ui::KeyDownEvent>(
      [this](ui::KeyDownEvent& key) {
        // Keys aimed at the dialog itself are left to `Typed`; handling them here too would move
        // the focus twice for one Tab.
        if (!key.Target || !Beneath(*key.Target)) return;
        if (key.Key == host::Key::Tab) {
          Move(key.Held.Shift ? -1 : +1);
          Mine(key);
        } else if (key.IsEnter()) {
          // Enter is claimed without pressing a button, since none of the dialog's buttons holds
          // the focus. Tab, by contrast, brings the focus into the dialog.
          Mine(key);
        }
      },
      ui::Phase::Trickle);
  // Navigation arrives as events of its own, so claiming the key press alone would still let a
  // move or a submit reach the screen beneath.
  holding_ += top.On<ui::NavigationMoveEvent>(
      [this](ui::NavigationMoveEvent& move) {
        if (move.Target && Beneath(*move.Target)) Mine(move);
      },
      ui::Phase::Trickle);
  holding_ += top.On<ui::NavigationSubmitEvent>(
      [this](ui::NavigationSubmitEvent& submit) {
        if (submit.Target && Beneath(*submit.Target)) Mine(submit);
      },
      ui::Phase::Trickle);
}

std::string MenuDialog::TitleOf(web::LegalDocumentName document) {
  // Every document name other than `Privacy` gets the terms title.
  return std::string(
      MenuWords::Say(document == web::LegalDocumentName::Privacy ? PrivacyTitle : TermsTitle));
}

}  // namespace quennath::menus
