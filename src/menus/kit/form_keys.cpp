/*
 * Routes a form's keys to its own handler and paints the pictures of a menu screen. `Listen`
 * catches keys on their way down to the form's controls, `HearThePanel` adds those aimed at the
 * panel's root, and a handler can pass either kind to `TabOrPress`.
 */
#include "menus/kit/form_keys.h"

#include <utility>

#include "core/log.h"
#include "platform/render/texture.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_input.h"
#include "platform/ui/vector_picture.h"

namespace quennath::menus {

ui::Ref<> FormKeys::FocusIn(const ui::Element& element) {
  ui::Panel* panel = element.Panel();
  return panel ? panel->Input().Focused() : nullptr;
}

void FormKeys::TabOrPress(ui::KeyDownEvent& key, const std::function<void(int)>& move,
                          const std::function<void()>& press) {
  if (key.Key == host::Key::Tab) {
    move(key.Held.Shift ? -1 : +1);
    Mine(key);
  } else if (key.IsEnter()) {
    press();
    Mine(key);
  }
}

void FormKeys::Listen(Connections& into, ui::Element& root, Typed typed) {
  into += root.On<ui::KeyDownEvent>(std::move(typed), ui::Phase::Trickle);
  // Other text passes through, so typing into a field still works.
  into += root.On<ui::TextEvent>(
      [](ui::TextEvent& text) {
        if (IsLineControl(text.Text)) Mine(text);
      },
      ui::Phase::Trickle);
  into += root.On<ui::NavigationMoveEvent>(Mine, ui::Phase::Trickle);
  into += root.On<ui::NavigationSubmitEvent>(Mine, ui::Phase::Trickle);
}

void FormKeys::HearThePanel(Connections& into, ui::Element& form, const ui::Element*& heard,
                            Typed typed) {
  ui::Panel* panel = form.Panel();
  // `heard` is compared with the present root, so repeated calls add no second handler, while a
  // move to another panel subscribes again.
  if (!panel || heard == &panel->Root()) return;
  ui::Element& top = panel->Root();
  heard = &top;
  into += top.On<ui::KeyDownEvent>(
      [&form, &top, typed = std::move(typed)](ui::KeyDownEvent& key) {
        // Keys aimed at anything below the root are left alone here. The lambda holds `form` and
        // `top` by reference, so both must outlive the connection.
        if (key.Target == &top && form.IsDisplayed()) typed(key);
      },
      ui::Phase::Bubble);
}

void BrandMarks::Paint(ui::Element* art, std::string_view keyArt, ui::Element* logo,
                       Missing missing) {
  // Either element may be null, and a missing key art does not keep the logo from being painted.
  if (art) {
    if (auto picture = render::Texture::Load(keyArt))
      art->Style().Set(ui::style::BackgroundImage, ui::Picture{std::move(picture)});
    else
      log::Error("{}{}", missing.KeyArt, keyArt);
  }
  if (logo) {
    if (auto picture = ui::VectorPicture::Load(LogoResource))
      logo->Style().Set(ui::style::BackgroundImage, ui::Picture{std::move(picture)});
    else
      log::Error("{}{}", missing.Logo, LogoResource);
  }
}

}  // namespace quennath::menus
