/*
 * Funnels pointer and keyboard activation into one click handler.
 */
#include "platform/ui/detail/activation.h"

#include <utility>

#include "platform/ui/events.h"

namespace quennath::ui::detail {

void OnActivation(Element& control, std::function<void()> act) {
  control.SetFocusable(true);
  control.On<ClickEvent>([act = std::move(act)](ClickEvent& click) {
    if (click.IsPrevented()) return;
    // Marks the click as taken, so that an enclosing control with the same handler ignores it.
    click.PreventDefault();
    act();
  });
  control.On<NavigationSubmitEvent>([&control](NavigationSubmitEvent& submit) {
    // A submit aimed at a control inside this one is left alone.
    if (submit.IsPrevented() || submit.Target != &control) return;
    submit.Consume();
    Send(control, ClickEvent{{.Button = host::PointerButton::Primary,
                              .Position = control.WorldRect().Center(),
                              .ClickCount = 1}});
  });
}

}  // namespace quennath::ui::detail
