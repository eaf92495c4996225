/*
 * Brings up the main queue, the window and the graphics device in that order, then runs frames
 * until an exit code is set. Every turn of the loop updates, but it draws only when the frame
 * pacer says so, so nothing that must happen each turn belongs in Draw.
 */
#include "platform/runtime.h"

#include "core/dispatch.h"
#include "core/log.h"
#include "core/process_state.h"
#include "platform/host/application.h"
#include "platform/host/frame_pacer.h"
#include "platform/host/input.h"
#include "platform/render/device.h"
#include "platform/scene/camera.h"
#include "platform/scene/frame.h"
#include "platform/scene/post_volume.h"
#include "platform/ui/frame.h"

namespace quennath {

Runtime::Runtime(const host::WindowOptions& window) {
  MainQueue::Adopt();
  host::Window::Open(window);
  try {
    render::Device::Open();
  } catch (...) {
    // The destructor does not run when a constructor throws, so the window that was opened above
    // has to be closed here.
    ProcessState::Reset();
    host::Window::Close();
    throw;
  }
}

Runtime::~Runtime() {
  host::Application::ReportQuitting();
  scene::DestroyEverything();
  ProcessState::Reset();
  render::Device::Close();
  host::Window::Close();
}

int Runtime::Run() {
  while (!host::Application::ExitCode()) {
    const bool draws = host::FramePacer::BeginFrame();
    Update();
    if (draws) Draw();
    host::FramePacer::WaitForNextFrame();
  }
  return *host::Application::ExitCode();
}

void Runtime::Update() {
  render::Device::BeginFrame();
  scene::BeginFrame();
  log::Contain("Reading input", host::Input::Pump);
  MainQueue::Drain();
  log::Contain("Dispatching input", [] { ui::DispatchInput(host::Input::Events()); });
  scene::UpdateComponents();
  log::Contain("Updating the panels", ui::UpdatePanels);
  scene::DestroyDoomed();
}

void Runtime::Draw() {
  // These go before the cameras, so that a camera can show this frame's panels rather than the
  // last frame's.
  log::Contain("Drawing panels into textures", [] { ui::DrawPanels(false); });
  scene::DrawCameras();
  log::Contain("Drawing the panels", [] { ui::DrawPanels(true); });
  scene::DrawOverlays();
  render::Device::SetScreenEffects(scene::PostVolume::OnTheWindow());
  render::Device::EndFrame();
  host::Window::Present();
}

}  // namespace quennath
