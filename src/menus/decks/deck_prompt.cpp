/*
 * Builds one hidden prompt layer up front and reuses it for each question. Ask fills in the title,
 * the field and the confirming label and shows the layer; Close hides it again and marks that
 * nothing is asked. The buttons only call the two functions given at construction, so the owner
 * reads Asking and Typed in its answer and calls Close itself when the question is settled.
 */
#include "menus/decks/deck_prompt.h"

#include <utility>

#include "core/unicode.h"
#include "menus/decks/prompt_frame.h"
#include "menus/kit/phone_typing.h"
#include "platform/ui/button.h"
#include "platform/ui/style_values.h"
#include "platform/ui/text_element.h"
#include "platform/ui/text_field.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using words::MenuWords;

ui::Ref<ui::Button> Choice(std::string_view name, std::string_view plate,
                           std::string_view buttonClass) {
  auto button = ui::Make<ui::Button>();
  button->SetName(std::string(name));
  button->AddClass("btn");
  button->AddClass(buttonClass);
  auto decoration = ui::Make<>();
  decoration->AddClass("plate");
  decoration->AddClass(plate);
  // The plate lies inside the button as decoration; ignoring picking leaves the press to the
  // button.
  decoration->SetPicking(ui::Picking::Ignore);
  button->Add(std::move(decoration));
  return button;
}

ui::Ref<ui::Label> ButtonLabel() {
  auto label = ui::Make<ui::Label>();
  label->AddClass("btn__label");
  label->AddClass("t-display");
  label->SetPicking(ui::Picking::Ignore);
  return label;
}

}  // namespace

DeckPromptLayer::DeckPromptLayer(ui::Element& root, std::function<void()> answer,
                                 std::function<void()> cancel) {
  layer_ = PromptFrame::Cover(std::string(Name), "deck-prompt");
  auto panel = PromptFrame::Panel();

  title_ = ui::Make<ui::Label>();
  title_->SetName("prompt-title");
  title_->AddClass("t-display");
  title_->AddClass("t-panel");
  // The title of a deck's deletion carries the deck's name, which may hold anything.
  title_->SetMarkup(false);
  title_->Style().Set(ui::style::WhiteSpace, ui::WhiteSpace::Normal);
  panel->Add(title_);

  field_ = ui::Make<ui::TextField>();
  field_->SetName("prompt-name");
  field_->SetMaxLength(MostNameLength);
  field_->AddClass("field");
  field_->AddClass("t-body");
  field_->Style().Set(ui::style::MarginTop, 16);
  panel->Add(field_);

  auto row = ui::Make<>();
  row->SetName("prompt-buttons");
  row->Style().Set(ui::style::FlexDirection, ui::FlexDirection::Row);
  row->Style().Set(ui::style::JustifyContent, ui::Justify::FlexEnd);
  row->Style().Set(ui::style::MarginTop, 18);
  cancel_ = Choice("prompt-cancel", "plate--glass", "btn--glass");
  auto cancelLabel = ButtonLabel();
  MenuWords::Put(*cancelLabel, "CANCEL");
  cancel_->Add(std::move(cancelLabel));
  row->Add(cancel_);
  confirm_ = Choice("prompt-confirm", "plate--primary", "btn--primary");
  confirm_->Style().Set(ui::style::MarginLeft, 10);
  // Gets no words here: Ask gives them with each question, which is why this label is kept as a
  // member and CANCEL's is not.
  confirmLabel_ = ButtonLabel();
  confirm_->Add(confirmLabel_);
  row->Add(confirm_);
  panel->Add(row);

  // `answer` is passed here before the connection below moves it away; in the other order this
  // call would be given a moved-from function.
  PhoneTyping::Field(field_.get(), host::KeyboardKind::Default, answer, row.get());
  connections_ += cancel_->Clicked().connect(std::move(cancel));
  connections_ += confirm_->Clicked().connect(std::move(answer));

  layer_->Add(std::move(panel));
  layer_->SetShown(false);
  root.Add(layer_);
}

void DeckPromptLayer::Ask(DeckPrompt prompt, Producer title, std::optional<std::string> value,
                          Producer confirm) {
  asking_ = prompt;
  MenuWords::Put(*title_, std::move(title));
  MenuWords::Put(*confirmLabel_, std::move(confirm));
  field_->SetShown(value.has_value());
  // Written even for a question without a field, so that Typed then gives an empty string and not
  // the name left from an earlier question.
  field_->SetValueSilently(value.value_or(""));
  layer_->SetShown(true);
  // A name is typed at once, over the proposed one; a touch layout waits for a tap, as its
  // keyboard would otherwise cover the prompt unasked.
  if (value && !layer_->IsUnderClass("touch")) field_->Focus();
}

void DeckPromptLayer::Close() {
  asking_ = DeckPrompt::None;
  field_->Blur();
  layer_->SetShown(false);
}

// The trimmed text is copied into a string of its own within this expression, so later typing
// cannot change what the caller holds.
std::string DeckPromptLayer::Typed() const { return std::string(unicode::Trim(field_->Value())); }

}  // namespace quennath::menus
