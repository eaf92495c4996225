/*
 * Turns focus, pointer, key and input method events into edits of one line, and shows the result.
 * Handlers change `editor_`, and `Refresh` then rebuilds the shown line from the text, the
 * selection, the mask and any composition. A composition stays out of the value until a
 * `TextEvent` delivers text. The `editing_` timer runs from focus to blur and doubles as the flag
 * for being edited. Offsets in the editor and in the shown line differ under a mask, so `Shown`
 * and `OffsetAt` convert between them.
 */
#include "platform/ui/text_field.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/unicode.h"
#include "platform/host/clipboard.h"
#include "platform/host/device.h"
#include "platform/ui/detail/edited_line.h"
#include "platform/ui/detail/parts.h"
#include "platform/ui/element_kinds.h"
#include "platform/ui/panel.h"

namespace quennath::ui {
namespace {

using Step = detail::TextEditor::Step;
using Way = detail::TextEditor::Way;

constexpr std::string_view kMask = "•";
// One whole cycle: the caret is lit for 0.53 seconds and dark for 0.53.
constexpr Seconds kBlinkPeriod{1.06};

bool IsApple() {
  const host::Platform platform = host::Device::Platform();
  return platform == host::Platform::MacOs || platform == host::Platform::Ios;
}

/// Control with Alt is how some layouts type their third characters.
bool IsShortcut(host::Modifiers held) {
  return IsApple() ? held.Command : held.Control && !held.Alt;
}

// On Apple platforms Command wins over Alt, so both held together step by line.
Step StepOf(host::Modifiers held) {
  if (IsApple() && held.Command) return Step::Line;
  return (IsApple() ? held.Alt : held.Control) ? Step::Word : Step::Grapheme;
}

}  // namespace

void TextField::Edit(auto change) {
  // A copy, since `change` alters the string that `Value` refers to. Replacing a text with an
  // equal one therefore reports nothing, though it still refreshes the caret and selection.
  const std::string before = Value();
  change();
  Refresh();
  // A copy, since a handler may set another value before the next one runs.
  if (Value() != before) changed_.emit(std::string(Value()));
}

TextField::TextField() {
  SetFocusable(true);
  const Ref<> input = detail::MakePart(*this, "text-field__input");
  placeholder_ = detail::MakePart<Label>(*input, "text-field__placeholder");
  line_ = detail::MakePart<detail::EditedLine>(*input, "text-field__text");

  On<FocusEvent>([this] { BeginEditing(); });
  On<BlurEvent>([this] { EndEditing(); });
  // A panel that is destroyed sends no blur.
  On<DetachEvent>([this] { EndEditing(); });
  On<PointerDownEvent>([this](PointerDownEvent& press) { Press(press); });
  On<PointerMoveEvent>([this](PointerMoveEvent& move) { Drag(move); });
  On<CompositionEvent>([this](CompositionEvent& composition) { Compose(composition); });
  On<TextEvent>([this](TextEvent& typed) {
    if (typed.IsPrevented()) return;
    // Cleared before the insertion, so that the refresh in `Edit` shows the new text and not the
    // composition.
    composition_.clear();
    Edit([&] { editor_.Insert(typed.Text); });
  });
  On<KeyDownEvent>([this](KeyDownEvent& key) {
    if (key.IsPrevented()) return;
    // The keys belong to the input method while it composes.
    if (!composition_.empty()) return key.Stop();
    // A key that neither method takes is left unconsumed and travels on.
    Edit([&] {
      if (TakeClipboardKey(key) || TakeEditingKey(key)) key.Consume();
    });
  });
}

bool TextField::SetAttribute(std::string_view name, std::string_view value) {
  if (name == "value") {
    SetValueSilently(value);
  } else if (name == "placeholder") {
    SetPlaceholder(std::string(value));
  } else if (name == "masked") {
    SetMasked(FlagAttribute(value));
  } else if (name == "max-length") {
    // Clamped before it becomes unsigned, where -1 would turn into an enormous limit.
    SetMaxLength(std::max(0, IntegerAttribute(value)));
  } else {
    return Element::SetAttribute(name, value);
  }
  return true;
}

void TextField::SetValue(std::string_view value) {
  Edit([&] { SetValueSilently(value); });
}

void TextField::SetValueSilently(std::string_view value) {
  // Setting the same value again leaves the caret and a running composition undisturbed.
  if (value == Value()) return;
  editor_.SetText(value);
  composition_.clear();
  Refresh();
}

void TextField::SetPlaceholder(std::string text) { placeholder_->SetText(std::move(text)); }

void TextField::SetMasked(bool masked) {
  masked_ = masked;
  Refresh();
}

void TextField::SetMaxLength(std::optional<std::size_t> length) {
  // Goes through `Edit` so that a limit that shortens the text is reported as a change.
  Edit([&] { editor_.SetLimit(length); });
}

const std::string& TextField::ShownText() const { return line_->Text(); }

void TextField::SelectAll() {
  editor_.SelectAll();
  Refresh();
}

void TextField::BeginEditing() {
  // A press has placed the caret already.
  if (!Has(PseudoState::Active)) editor_.SelectAll();
  // The mask is read only here, so masking a focused field leaves autocorrection as it was until
  // the next focus.
  host::TextEntry::Start({keyboard_.Keyboard, keyboard_.Autocorrect && !masked_});
  // Started before `Refresh`, which asks the timer whether to show the line as edited and report
  // the caret.
  editing_ = Every(*this, Seconds{0}, [this] { KeepEditing(); });
  Refresh();
}

void TextField::EndEditing() {
  // Blur and detach both lead here, and the second of them must not stop text entry again.
  if (!editing_.IsRunning()) return;
  editing_.Pause();
  host::TextEntry::Stop();
  composition_.clear();
  Refresh();
}

void TextField::KeepEditing() {
  const auto keyboard = host::TextEntry::Status();
  // An empty status does not count as a closed keyboard, so the focus stays.
  if (keyboard && keyboard != host::KeyboardStatus::Visible) return Blur();
  // After 0.3 seconds the fraction is 0.28 and the caret is lit; after 0.8 it is 0.75 and dark.
  // `Refresh` restarts the count, so the caret is lit right after an edit.
  line_->SetCaretLit(std::fmod((Clock::Now() - blinkingSince_) / kBlinkPeriod, 1) < 0.5);
}

void TextField::Press(const PointerDownEvent& press) {
  if (!press.IsPrimary() || press.IsPrevented()) return;
  const std::size_t offset = OffsetAt(press.Position);
  // Shift extends the selection only in a field that already has the focus. A double press on a
  // masked text falls through to selecting everything, since a word's bounds would show where the
  // spaces are.
  if (press.ClickCount == 1)
    editor_.Place(offset, press.Held.Shift && HasFocus());
  else if (press.ClickCount == 2 && !masked_)
    editor_.SelectWordAt(offset);
  else
    editor_.SelectAll();
  // A finger that moves is scrolling the form.
  if (press.ClickCount == 1 && !press.IsTouch()) CapturePointer(press.Id);
  Refresh();
}

void TextField::Drag(const PointerMoveEvent& move) {
  // `Press` captures only a single press that is not a touch, so moves after a double press leave
  // the selected word alone.
  if (!HasCapture(move.Id)) return;
  editor_.Place(OffsetAt(move.Position), true);
  Refresh();
}

void TextField::Compose(const CompositionEvent& composition) {
  composition_ = unicode::Sanitized(composition.Text);
  // The event counts the caret in steps of `unicode::Next`, while the field keeps a byte offset. A
  // count past the end stops at the end.
  compositionCaret_ = 0;
  for (int step = 0; step < composition.Caret && compositionCaret_ < composition_.size(); ++step)
    unicode::Next(composition_, compositionCaret_);
  Refresh();
}

bool TextField::TakeEditingKey(const KeyEvent& key) {
  using enum host::Key;
  // Home and End become Left and Right by a whole line, so one call to `Move` serves both.
  Step step = StepOf(key.Held);
  // Stopping at words would tell where a secret has its spaces.
  if (key.Key == Home || key.Key == End || (masked_ && step == Step::Word)) step = Step::Line;

  if (key.Key == Left || key.Key == Home)
    editor_.Move(Way::Back, step, key.Held.Shift);
  else if (key.Key == Right || key.Key == End)
    editor_.Move(Way::Forward, step, key.Held.Shift);
  else if (key.Key == Backspace || key.Key == Delete)
    editor_.Erase(key.Key == Backspace ? Way::Back : Way::Forward, step);
  else if (key.Key == A && IsShortcut(key.Held))
    editor_.SelectAll();
  else
    return false;
  return true;
}

bool TextField::TakeClipboardKey(const KeyEvent& key) {
  using enum host::Key;
  const bool shortcut = IsShortcut(key.Held);
  if ((shortcut && key.Key == V) || (key.Held.Shift && key.Key == Insert)) {
    editor_.Insert(host::Clipboard::Text());
    return true;
  }
  if (!shortcut || (key.Key != C && key.Key != X && key.Key != Insert)) return false;
  // The key still counts as taken when nothing may be copied, so it goes no further.
  if (masked_ || !editor_.HasSelection()) return true;
  host::Clipboard::SetText(editor_.Selected());
  // Relies on `Erase` removing the selection, which is known to exist here, whatever the step.
  if (key.Key == X) editor_.Erase(Way::Back, Step::Grapheme);
  return true;
}

void TextField::Refresh() {
  const std::string_view text = Value();
  const std::string before = Shown(text.substr(0, editor_.SelectionStart()));
  // A composition is shown in place of the selection, which stays untouched in the editor. With
  // "el" selected in "hello" the span is 1 to 3; masked, it is 3 to 9, as a dot takes three bytes.
  const std::string middle = Shown(composition_.empty() ? editor_.Selected() : composition_);
  const detail::EditedLine::Span span{before.size(), before.size() + middle.size()};

  detail::EditedLine::View view{
      .Text = before + middle + Shown(text.substr(editor_.SelectionEnd())),
      .IsEditing = editing_.IsRunning()};
  if (composition_.empty()) {
    view.Selection = span;
    // The caret sits at whichever end of the selection was moved last, so a selection made
    // backwards keeps it at the start.
    view.Caret = editor_.Caret() == editor_.SelectionStart() ? span.Start : span.End;
  } else {
    view.Composition = span;
    view.Caret = span.Start + Shown(composition_.substr(0, compositionCaret_)).size();
  }
  // Reads the view before it is moved away below. Composed text counts, so the field is filled
  // before anything is committed.
  SetClass("text-field--filled", !view.Text.empty());
  line_->Show(std::move(view));
  blinkingSince_ = Clock::Now();
  // Comes after `Show`, since the caret's rectangle is read from the line.
  if (editing_.IsRunning()) ReportCaret();
}

void TextField::ReportCaret() const {
  if (!Panel()) return;
  const Rect caret = line_->WorldTransform().Bounds(line_->CaretRect());
  // Two opposite corners are converted, not a corner and a size, so a difference in scale between
  // panel and screen reaches the size too.
  const Vec2 bottomLeft = Panel()->ToScreen({caret.X, caret.Max().y});
  host::TextEntry::SetCaretArea(
      Rect::Between(bottomLeft, Panel()->ToScreen({caret.Max().x, caret.Y})));
}

// One dot for each grapheme, so a letter with a combining accent shows as one.
std::string TextField::Shown(std::string_view text) const {
  if (!masked_) return std::string(text);
  std::string dots;
  for (std::size_t offset = 0; offset < text.size(); offset = text::NextGrapheme(text, offset))
    dots += kMask;
  return dots;
}

std::size_t TextField::OffsetAt(Vec2 panelPoint) const {
  // What is shown while composing is not the text, so the caret stays where it is.
  if (!composition_.empty()) return editor_.Caret();
  const std::size_t shown = line_->OffsetAt(panelPoint);
  if (!masked_) return shown;
  std::size_t offset = 0;
  // At shown offset 6 there are two dots before the point, so two graphemes of the value are
  // skipped: in "éa1", with a two-byte "é", that gives offset 3.
  for (std::size_t dot = 0; dot < shown / kMask.size(); ++dot)
    offset = text::NextGrapheme(Value(), offset);
  return offset;
}

}  // namespace quennath::ui
