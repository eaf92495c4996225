/*
 * Builds the two unparented elements of a deck question, a covering layer and a panel, with their
 * fixed looks set as inline styles; the caller puts the panel into the layer and adds the layer to
 * the screen.
 */
#include "menus/decks/prompt_frame.h"

#include <utility>

#include "platform/math/color.h"
#include "platform/ui/inline_style.h"

namespace quennath::menus {

ui::Ref<> PromptFrame::Cover(std::string name, std::string_view className) {
  ui::Ref<> layer = ui::Make();
  layer->SetName(std::move(name));
  layer->AddClass(className);
  ui::InlineStyle& cover = layer->Style();
  cover.Set(ui::style::Position, ui::Position::Absolute);
  // With an absolute position, a zero inset on each side stretches the layer over its whole
  // parent.
  cover.SetInset(ui::Length(0));
  cover.Set(ui::style::AlignItems, ui::Align::Center);
  cover.Set(ui::style::JustifyContent, ui::Justify::Center);
  // An alpha of 220 out of 255 lets about 14% of the screen behind show through.
  cover.Set(ui::style::BackgroundColor, Color::FromBytes(7, 4, 2, 220));
  return layer;
}

ui::Ref<> PromptFrame::Panel() {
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
  return panel;
}

}  // namespace quennath::menus
