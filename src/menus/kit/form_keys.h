#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "platform/ui/element.h"
#include "platform/ui/events.h"

namespace quennath::menus {

/// The keyboard of a form that runs its own focus (the sign-in and registration screens, the
/// menus' dialog): its key downs go to the form's handler on the way down, and the toolkit's own
/// navigation and submit, and the tab and line feeds typed as text, go nowhere.
class FormKeys {
 public:
  using Typed = std::function<void(ui::KeyDownEvent&)>;

  /// Subscribes on `root`, in the trickle-down phase, for as long as `into` lasts.
  static void Listen(Connections& into, ui::Element& root, Typed typed);
  /// With nothing focused the keys reach the panel's root alone: hear them there too, while
  /// `form` is displayed, unless a layer above it took them on their way down. Once per panel:
  /// `heard` remembers which.
  static void HearThePanel(Connections& into, ui::Element& form, const ui::Element*& heard,
                           Typed typed);

  /// Keeps the toolkit from acting on the event, and everybody else from hearing it.
  static void Mine(ui::Event& event) { event.Consume(); }
  /// What holds the keyboard in the panel of `element` now, or null.
  static ui::Ref<> FocusIn(const ui::Element& element);
  /// The index in `order` (of pointers or `ui::Ref`s) of the control that holds the focus, itself
  /// or through a child; −1 for none.
  template <class Control>
  static int Holding(const std::vector<Control>& order, const ui::Element* focused) {
    for (const ui::Element* at = focused; at; at = at->Parent())
      for (std::size_t index = 0; index < order.size(); ++index)
        if (std::to_address(order[index]) == at) return static_cast<int>(index);
    return -1;
  }
  /// Focuses the control `step` places round `order` from the one at `held`; from none, the last
  /// going back and the first going on.
  template <class Control>
  static void Cycle(const std::vector<Control*>& order, int held, int step) {
    const int n = static_cast<int>(order.size());
    if (n == 0) return;
    const int to = held < 0 ? (step < 0 ? n - 1 : 0) : ((held + step) % n + n) % n;
    order[static_cast<std::size_t>(to)]->Focus();
  }
  /// A tab steps round the form and a return presses what holds the focus; both are the form's.
  static void TabOrPress(ui::KeyDownEvent& key, const std::function<void(int)>& move,
                         const std::function<void()>& press);
  /// A tab, a line feed or a carriage return.
  static bool IsLineControl(std::string_view text) {
    return text == "\t" || text == "\n" || text == "\r";
  }
};

/// The game's marks on a menu screen: the key art behind it and the logo, from the resources.
/// A missing picture is logged as an error, and the element keeps its sheet.
class BrandMarks {
 public:
  static constexpr std::string_view LogoResource = "Menus/images/Simple Logo Alt";

  /// The screen's own sentences for a missing picture, each followed by the picture's path.
  struct Missing {
    std::string_view KeyArt;
    std::string_view Logo;
  };

  static void Paint(ui::Element* art, std::string_view keyArt, ui::Element* logo, Missing missing);
};

}  // namespace quennath::menus
