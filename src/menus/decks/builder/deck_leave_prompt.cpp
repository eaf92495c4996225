#include "menus/decks/builder/deck_leave_prompt.h"

#include <string>
#include <utility>

#include "menus/decks/builder/deck_builder_screen.h"
#include "menus/kit/touch_targets.h"
#include "platform/math/color.h"
#include "platform/ui/button.h"
#include "platform/ui/text_element.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using words::MenuWords;

ui::Ref<ui::Label> Words(std::string name, std::string_view english, std::string_view size) {
  auto label = ui::Make<ui::Label>();
  label->SetName(std::move(name));
  label->AddClass("t-display");
  label->AddClass(size);
  label->Style().Set(ui::style::WhiteSpace, ui::WhiteSpace::Normal);
  label->SetPicking(ui::Picking::Ignore);
  MenuWords::Put(*label, english);
  return label;
}

/// Names the label a builder made, so that the player's words can be found under their button.
ui::Ref<ui::Button> Named(ui::Ref<ui::Button> button, ui::Ref<ui::Label> label, std::string name) {
  label->SetName(std::move(name));
  TouchTargets::Pressable(*button);
  return button;
}

}  // namespace

DeckLeavePrompt::DeckLeavePrompt(ui::Element& root, std::function<void()> keep,
                                 std::function<void()> discard) {
  overlay_ = ui::Make();
  overlay_->SetName("leave-prompt");
  overlay_->AddClass("db__prompt");
  ui::InlineStyle& cover = overlay_->Style();
  cover.Set(ui::style::Position, ui::Position::Absolute);
  cover.Set(ui::style::Left, 0);
  cover.Set(ui::style::Top, 0);
  cover.Set(ui::style::Right, 0);
  cover.Set(ui::style::Bottom, 0);
  cover.Set(ui::style::AlignItems, ui::Align::Center);
  cover.Set(ui::style::JustifyContent, ui::Justify::Center);
  cover.Set(ui::style::BackgroundColor, Color::FromBytes(7, 4, 2, 220));
  cover.Set(ui::style::Display, ui::Display::None);

  ui::Ref<> panel = ui::Make();
  panel->SetName("prompt-panel");
  panel->AddClass("panel");
  panel->AddClass("panel--on-art");
  ui::InlineStyle& box = panel->Style();
  box.Set(ui::style::Width, 420);
  box.Set(ui::style::PaddingLeft, 24);
  box.Set(ui::style::PaddingRight, 24);
  box.Set(ui::style::PaddingTop, 22);
  box.Set(ui::style::PaddingBottom, 22);
  panel->Add(Words("prompt-title", Question, "t-panel"));
  ui::Ref<ui::Label> said = Words("prompt-said", Said, "t-label");
  said->Style().Set(ui::style::MarginTop, 10);
  panel->Add(said);

  ui::Ref<> strip = ui::Make();
  strip->SetName("prompt-buttons");
  strip->Style().Set(ui::style::FlexDirection, ui::FlexDirection::Row);
  strip->Style().Set(ui::style::JustifyContent, ui::Justify::FlexEnd);
  strip->Style().Set(ui::style::MarginTop, 18);
  ui::Ref<ui::Label> keepLabel, discardLabel;
  cancel_ = Named(DeckBuilderScreen::Glass("prompt-cancel", KeepWord, std::move(keep), &keepLabel),
                  keepLabel, "prompt-cancel-label");
  discard_ = Named(
      DeckBuilderScreen::Primary("prompt-discard", DiscardWord, std::move(discard), &discardLabel),
      discardLabel, "prompt-discard-label");
  discard_->Style().Set(ui::style::MarginLeft, 10);
  strip->Add(cancel_);
  strip->Add(discard_);
  panel->Add(strip);
  overlay_->Add(panel);
  root.Add(overlay_);
}

void DeckLeavePrompt::Show() {
  showing_ = true;
  overlay_->Style().Set(ui::style::Display, ui::Display::Flex);
}

void DeckLeavePrompt::Hide() {
  showing_ = false;
  overlay_->Style().Set(ui::style::Display, ui::Display::None);
}

}  // namespace quennath::menus
