/*
 * Builds styled buttons, captions and chips as element trees, keeping no state between calls.
 * Primary and Glass both go through Three and differ only in the two class names they supply,
 * while Caption and Chip assemble their own elements. Where a caller passes a label pointer, it
 * receives the text element already placed inside the returned control, so the words can be
 * reached later without searching the tree.
 */
#include "menus/decks/builder/deck_controls.h"

#include <utility>

#include "words/menus/menu_words.h"

namespace quennath::menus {

using words::MenuWords;

ui::Ref<ui::Button> DeckControls::Three(std::string name, std::string_view text,
                                        std::function<void()> clicked, std::string_view kind,
                                        std::string_view plating, ui::Ref<ui::Label>* label) {
  auto button = ui::Make<ui::Button>();
  button->SetName(std::move(name));
  button->AddClass("btn");
  button->AddClass(kind);
  ui::Ref<> plate = ui::Make();
  plate->AddClass("plate");
  plate->AddClass(plating);
  plate->SetPicking(ui::Picking::Ignore);
  button->Add(plate);
  auto words = ui::Make<ui::Label>();
  words->AddClass("btn__label");
  words->AddClass("t-display");
  words->SetPicking(ui::Picking::Ignore);
  MenuWords::Put(*words, text);
  button->Add(words);
  // An empty std::function is left unconnected, because calling one throws std::bad_function_call;
  // a button made without an action simply gets no handler here.
  if (clicked) button->Clicked().connect(std::move(clicked));
  // Handed out last: the button was given the label above, so this local reference can be moved
  // away, and words must not be used after it.
  if (label) *label = std::move(words);
  return button;
}

ui::Ref<ui::Button> DeckControls::Primary(std::string name, std::string_view text,
                                          std::function<void()> clicked,
                                          ui::Ref<ui::Label>* label) {
  return Three(std::move(name), text, std::move(clicked), "btn--primary", "plate--primary", label);
}

ui::Ref<ui::Button> DeckControls::Glass(std::string name, std::string_view text,
                                        std::function<void()> clicked, ui::Ref<ui::Label>* label) {
  return Three(std::move(name), text, std::move(clicked), "btn--glass", "plate--glass", label);
}

ui::Ref<ui::Label> DeckControls::Caption(std::string name) {
  auto label = ui::Make<ui::Label>();
  label->SetName(std::move(name));
  label->AddClass("t-display");
  label->AddClass("t-caption");
  return label;
}

ui::Ref<> DeckControls::Chip(std::string name, std::string_view words, ui::Ref<ui::Label>* label) {
  ui::Ref<> chip = ui::Make();
  chip->SetName(std::move(name));
  for (std::string_view each : {"chip", "chip--cut", "t-display"}) chip->AddClass(each);
  chip->Style().Set(ui::style::FlexDirection, ui::FlexDirection::Row);
  chip->Style().Set(ui::style::AlignItems, ui::Align::Center);
  chip->Style().Set(ui::style::JustifyContent, ui::Justify::Center);
  ui::Ref<> plate = ui::Make();
  plate->SetName("plate");
  plate->AddClass("plate");
  plate->AddClass("plate--glass");
  plate->SetPicking(ui::Picking::Ignore);
  chip->Add(plate);
  auto text = ui::Make<ui::Label>();
  text->SetName("label");
  text->SetPicking(ui::Picking::Ignore);
  MenuWords::Put(*text, words);
  chip->Add(text);
  // Both handlers are registered on the chip itself, so they capture a raw pointer; a Ref captured
  // here would make the chip hold a reference to itself.
  chip->On<ui::PointerEnterEvent>([raw = chip.get()] { raw->AddClass("chip--hover"); });
  chip->On<ui::PointerLeaveEvent>([raw = chip.get()] { raw->RemoveClass("chip--hover"); });
  if (label) *label = std::move(text);
  return chip;
}

}  // namespace quennath::menus
