/*
 * Attaches interface sounds to the panels of each scene as it loads, through one connection kept
 * in process state.
 */
#include "app/interface_audio.h"

#include <string_view>

#include <sigc++/connection.h>
#include <sigc++/functors/ptr_fun.h>

#include "app/interface_layout.h"
#include "core/process_state.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel_host.h"
#include "presentation/services/interface_sounds.h"
#include "presentation/services/sounds.h"

namespace quennath::app {
namespace {

struct State {
  ~State() { Loading.disconnect(); }

  sigc::connection Loading;
};

void Sound(scene::Scene& loaded) {
  // Compared as text, so any scene with another name, the boot scene included, gets the menus'
  // sounds.
  const bool menus = loaded.Name() != std::string_view(InterfaceLayout::DuelScene);
  for (ui::PanelHost* host : loaded.FindAll<ui::PanelHost>())
    presentation::InterfaceSounds::Attach(host->Root(), menus);
}

}  // namespace

void InterfaceAudio::Start() {
  // Nothing sounds until the bank is in memory, and then the first request makes the board.
  presentation::Sounds::Defer();
  presentation::Sounds::LoadAhead();
  State& state = ProcessState::Get<State>();
  // Drops the connection of an earlier start; otherwise a second start would attach sounds twice
  // on each load.
  state.Loading.disconnect();
  state.Loading = scene::Scenes::Loaded().connect(sigc::ptr_fun(&Sound));
}

}  // namespace quennath::app
