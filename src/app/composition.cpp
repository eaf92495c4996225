#include "app/composition.h"

#include "app/boot_screen.h"
#include "app/interface_audio.h"
#include "app/interface_layout.h"
#include "platform/host/device.h"
#include "platform/host/window.h"
#include "platform/scene/scene.h"
#include "presentation/services/pointer_focus.h"
#include "presentation/table/staged_table.h"

namespace quennath::app {
namespace {

constexpr char kBootScene[] = "Boot";

void BuildBoot(scene::Scene& boot) { boot.Add("boot screen").Add<BootScreen>(); }

}  // namespace

void Start() {
  scene::Scenes::Register(kBootScene, {.Build = BuildBoot});
  scene::Scenes::Register(presentation::kStagedScene, {.Build = presentation::BuildStaged});
  InterfaceLayout::Start();
  InterfaceAudio::Start();
  presentation::PointerFocus::Install();
  // A desktop knows where its cursor went while the window was in the background; a phone has none.
  if (!host::IsPhone(host::Device::Platform()))
    presentation::PointerFocus::Cursor() = [] { return host::Window::CursorPosition(); };
  scene::Scenes::Load(kBootScene);
}

}  // namespace quennath::app
