#include "app/interface_layout.h"

#include <string_view>

#include <sigc++/connection.h>
#include <sigc++/functors/ptr_fun.h>

#include "core/process_state.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_host.h"
#include "presentation/services/safe_area.h"
#include "presentation/services/touch_layout.h"
#include "presentation/services/typefaces.h"

namespace quennath::app {
namespace {

struct State {
  ~State() { Loading.disconnect(); }

  sigc::connection Loading;
};

void Prepare(scene::Scene& loaded) {
  const bool menus = loaded.Name() != std::string_view(InterfaceLayout::DuelScene);
  for (ui::PanelHost* host : loaded.FindAll<ui::PanelHost>()) {
    ui::Panel& panel = host->Panel();
    // A panel drawn into a texture, such as a label lying on the table, keeps the size and scale
    // its texture was made for, whatever the screen and its safe area are.
    if (panel.Settings().Target) continue;
    presentation::TouchLayout::Prepare(&panel, menus);
    presentation::SafeArea::Follow(panel.Root());
  }
}

}  // namespace

void InterfaceLayout::Start() {
  presentation::Typefaces::Install();
  State& state = ProcessState::Get<State>();
  state.Loading.disconnect();
  state.Loading = scene::Scenes::Loaded().connect(sigc::ptr_fun(&Prepare));
}

}  // namespace quennath::app
