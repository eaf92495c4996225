/*
 * Builds the prompt's tree once, hidden, and afterwards shows or hides it through the overlay's
 * display style. The caller's two actions go to the buttons as they are, so pressing one does not
 * close the prompt unless the action itself calls `Hide`.
 */
#include "menus/decks/builder/deck_leave_prompt.h"

#include <string>
#include <utility>

#include "menus/decks/builder/deck_controls.h"
#include "menus/decks/prompt_frame.h"
#include "menus/kit/touch_targets.h"
#include "platform/math/color.h"
#include "platform/ui/button.h"
#include "platform/ui/text_element.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using words::MenuWords;

// `size` is a style class, not a measure. The text may wrap, and the label ignores picking so that
// it never takes a press itself.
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
  overlay_ = PromptFrame::Cover("leave-prompt", "db__prompt");
  // Set before the overlay joins the root, so that the prompt is not seen until the first `Show`.
  overlay_->Style().Set(ui::style::Display, ui::Display::None);

  ui::Ref<> panel = PromptFrame::Panel();
  panel->Add(Words("prompt-title", Question, "t-panel"));
  ui::Ref<ui::Label> said = Words("prompt-said", Said, "t-label");
  said->Style().Set(ui::style::MarginTop, 10);
  panel->Add(said);

  ui::Ref<> strip = ui::Make();
  strip->SetName("prompt-buttons");
  strip->Style().Set(ui::style::FlexDirection, ui::FlexDirection::Row);
  // Packs the buttons at the end of the strip, with DISCARD outermost as it is added last.
  strip->Style().Set(ui::style::JustifyContent, ui::Justify::FlexEnd);
  strip->Style().Set(ui::style::MarginTop, 18);
  ui::Ref<ui::Label> keepLabel, discardLabel;
  cancel_ = Named(DeckControls::Glass("prompt-cancel", KeepWord, std::move(keep), &keepLabel),
                  keepLabel, "prompt-cancel-label");
  discard_ =
      Named(DeckControls::Primary("prompt-discard", DiscardWord, std::move(discard), &discardLabel),
            discardLabel, "prompt-discard-label");
  // The gap between the two buttons sits on the second one, so the strip's outer edges stay flush.
  discard_->Style().Set(ui::style::MarginLeft, 10);
  strip->Add(cancel_);
  strip->Add(discard_);
  panel->Add(strip);
  overlay_->Add(panel);
  root.Add(overlay_);
}

// The flag and the style change together here and in `Hide`; `Showing` reads just the flag, so
// changing the overlay's display elsewhere would make it wrong.
void DeckLeavePrompt::Show() {
  showing_ = true;
  overlay_->Style().Set(ui::style::Display, ui::Display::Flex);
}

void DeckLeavePrompt::Hide() {
  showing_ = false;
  overlay_->Style().Set(ui::style::Display, ui::Display::None);
}

}  // namespace quennath::menus
