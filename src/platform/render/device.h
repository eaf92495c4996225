#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/image.h"
#include "platform/render/post_profile.h"
#include "platform/render/texture.h"

namespace quennath::render {

/// What has been asked of the device since the frame began.
struct DrawStats {
  int Draws = 0;
  int Passes = 0;
  std::int64_t Triangles = 0;
  /// The draws that filled mips, each one mip of one or more textures; not among `Draws`.
  int MipDraws = 0;
};

/// The graphics device of the open window. Main thread. `ProcessState::Reset` closes it too.
///
/// "The window" of a pass is a texture of the window's size, which `EndFrame` copies to the screen.
/// So it can be blended in either colour space, read at any time, and keeps what was drawn. The
/// copy lays the screen's effects over it on the way, at no pass of their own.
class Device {
 public:
  /// Needs the window's context. Throws `NotSupportedError`, with a sentence for the player, when
  /// the driver lacks something that we draw with.
  static void Open();
  static void Close();
  static bool IsOpen();

  static void BeginFrame();
  /// Copies the window's picture to the screen's buffer; `host::Window::Present` follows.
  static void EndFrame();
  /// What the copy to the screen does to the window's picture from now on: the colour adjustments
  /// and the white balance of `effects`, as a camera's post-processing applies them. The rest of
  /// a profile needs a camera's picture. None while the device is closed.
  static void SetScreenEffects(const PostProfile& effects);
  static PostProfile ScreenEffects();
  /// Waits until everything asked for has been drawn.
  static void Finish();

  static std::shared_ptr<Texture> WindowTarget();
  /// Opaque, as the screen shows it, the screen's effects included.
  static Image ReadWindow();
  static DrawStats Stats();

  /// Whether textures of `format` can be sampled, and drawn into. False without a device.
  static bool Supports(TextureFormat format);
  static bool CanDrawInto(TextureFormat format);
  /// The driver's name for the hardware, and for its interface ("OpenGL ES"); empty when closed.
  static std::string Name();
  static std::string InterfaceName();
};

/// Counts the fragments that the device shades from its making until `Take`: every fragment the
/// driver ran a shader for where it keeps the pipeline's statistics, else those that passed their
/// tests. A machine's speed does not move the count, so it weighs a frame where timings cannot.
/// One counter at a time. Main thread.
class FragmentCounter {
 public:
  FragmentCounter();
  ~FragmentCounter();
  FragmentCounter(const FragmentCounter&) = delete;
  FragmentCounter& operator=(const FragmentCounter&) = delete;

  /// Ends the count and waits for it. None without a device, or where the driver counts none.
  std::optional<std::int64_t> Take();

 private:
  unsigned query_ = 0;
  unsigned target_ = 0;
};

}  // namespace quennath::render
