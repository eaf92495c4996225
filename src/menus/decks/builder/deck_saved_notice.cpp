/*
 * Runs the notice as two timers on its label, one that starts the fade and one that hides it; both
 * `ShowSaved` and `Hide` stop pending timers before they touch the label.
 */
#include "menus/decks/builder/deck_saved_notice.h"

#include <utility>

#include "platform/ui/text_element.h"

namespace quennath::menus {
namespace {

void Display(ui::Element& element, bool shown) {
  element.Style().Set(ui::style::Display, shown ? ui::Display::Flex : ui::Display::None);
}

}  // namespace

DeckSavedNotice::DeckSavedNotice(ui::Ref<ui::Label> label) : label_(std::move(label)) { Hide(); }

void DeckSavedNotice::ShowSaved() {
  Stop();
  // A save during the fade finds this class still set, and the notice would come back half faded.
  label_->RemoveClass(FadingClass);
  Display(*label_, true);
  ui::Label* label = label_.get();
  fading_ = ui::After(*label_, Shown, [label] { label->AddClass(FadingClass); });
  // Due 2.1 s after the save, counted from the same moment as the fade's start.
  going_ = ui::After(*label_, Shown + Fade, [label] {
    Display(*label, false);
    label->RemoveClass(FadingClass);
  });
}

void DeckSavedNotice::Hide() {
  Stop();
  label_->RemoveClass(FadingClass);
  Display(*label_, false);
}

bool DeckSavedNotice::Showing() const {
  const auto display = label_->Style().Get(ui::style::Display);
  // A label with no inline display value counts as showing.
  return !display || *display != ui::Display::None;
}

bool DeckSavedNotice::Fading() const { return label_->HasClass(FadingClass); }

void DeckSavedNotice::Stop() {
  fading_.Pause();
  going_.Pause();
  fading_ = {};
  going_ = {};
}

}  // namespace quennath::menus
