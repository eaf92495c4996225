#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/clock.h"
#include "platform/host/input_event.h"
#include "platform/host/simulation.h"
#include "platform/math/geometry.h"
#include "platform/render/image.h"
#include "platform/runtime.h"
#include "platform/ui/element.h"
#include "support/driver/driver_error.h"
#include "support/driver/error_watch.h"
#include "support/temporary_folder.h"

namespace quennath {

/// Plays the program as a player would: real scenes, input and picking, but with no display, on a
/// driven clock and in a data folder of its own. One at a time, on the main thread.
///
/// Whatever goes wrong is thrown as a `DriverError`, an error that anybody logs included.
///
///     Driver game;
///     game.Launch(app::Start);
///     game.Click("username");
///     game.Type("ash");
///     game.Click("dialog/ok");
///     game.WaitUntilShown("nav-play");
class Driver {
 public:
  /// An element's name or path (see `locate::Find`), an element, or a point in screen pixels from
  /// the bottom-left corner.
  using Target = std::variant<std::string, ui::Ref<>, Vec2>;

  static constexpr Seconds kFrame{1.0 / 60};
  static constexpr Seconds kPatience{60};

  /// The device's folders, identifier and locale are filled in where it leaves them open.
  explicit Driver(host::DeviceProfile device = {});
  /// The same, its window's graphics interface tried first being `api`.
  Driver(host::DeviceProfile device, host::GraphicsApi api);
  /// Aborts on an error that was logged too late to be thrown; `Quit` throws it instead.
  ~Driver();

  static host::DeviceProfile Phone() { return host::DeviceProfile::Of(host::Platform::Android); }

  // The run.
  /// Calls `start`, which sets the program up, and runs the first frame; after `Quit`, the
  /// program starts afresh on the same device and files.
  void Launch(std::function<void()> start);
  /// Ends the program and resets all process state. Until the next `Launch`, anything that needs
  /// the program throws a `DriverError`.
  void Quit();
  /// Quits and launches again. The device and its files stay.
  void Restart();
  /// As when a phone is turned or a window resized.
  void ChangeDevice(host::DeviceProfile device);
  /// Makes a `T` that outlasts the program and its restarts, such as a server.
  template <class T, class... Args>
  T& Keep(Args&&... args);
  void AllowError(std::string text) { errors_.Allow(std::move(text)); }

  // Time. While another thread or a child process is working, the clock runs no faster than the
  // wall's, so that it does not race into their time-outs.
  /// Frames that draw nothing.
  void Step(int frames = 1);
  void Advance(Seconds span);
  void StepAndDraw();
  /// Steps until `holds`. `what` ends the sentence "Gave up waiting for …".
  void WaitUntil(std::string_view what, const std::function<bool()>& holds,
                 Seconds patience = kPatience);
  void WaitUntilShown(std::string_view path, Seconds patience = kPatience);
  void WaitUntilHidden(std::string_view path, Seconds patience = kPatience);

  // Looking.
  /// Shown or not. Throws when there is none of that kind.
  template <class T = ui::Element>
  ui::Ref<T> Find(std::string_view path) const;
  /// Something may still cover it.
  bool IsShown(std::string_view path) const;
  /// Throws when the target is hidden or covered.
  Vec2 PointOn(const Target& target) const;
  /// The screen point `offset` panel units (y down) from the middle of the target's box, wherever
  /// that lands: beside a small control, say, where a touch pad takes its taps. Throws for a point
  /// or an element that is not laid out in a panel.
  Vec2 Beside(const Target& target, Vec2 offset) const;
  /// Runs one more frame, and draws it.
  render::Image Picture();

  // The pointer, which is a finger on a phone. Each of its events gets a frame of its own.
  void Click(const Target& target, host::PointerButton button = host::PointerButton::Primary);
  void Hover(const Target& target);
  void Press(const Target& target, host::PointerButton button = host::PointerButton::Primary);
  /// In a straight line, over several frames.
  void MoveTo(const Target& target);
  void Release(host::PointerButton button = host::PointerButton::Primary);
  void Drag(const Target& from, const Target& to);
  /// Positive notches go down and right.
  void Wheel(const Target& over, Vec2 notches);
  /// One event of one finger, on any device. Fingers count from 1.
  void Touch(host::PointerPhase phase, const Target& target, int finger = 1);
  /// At the target's point: the middle of an element, or a point such as `Beside` gives.
  void Tap(const Target& target);

  // The keyboard.
  /// Into whatever has the focus. Throws when nothing takes text.
  void Type(std::string text);
  void PressKey(host::Key key, host::Modifiers held = {});
  void HoldKey(host::Key key, host::Modifiers held = {});
  void ReleaseKey(host::Key key);

  /// For measuring the loop without the driver's own work.
  Runtime& Loop();
  DrivenClock& Time() { return clock_; }

 private:
  host::DeviceProfile Completed(host::DeviceProfile device) const;
  /// Makes the frame loop again once the program has quit.
  void Revive();
  bool StepUntil(const std::function<bool()>& holds, Seconds patience);
  ui::Ref<> Require(std::string_view path) const;
  void Send(host::InputEvent event);
  void SendPointer(host::PointerPhase phase, host::PointerButton button = {});

  ErrorWatch errors_;
  TemporaryFolder storage_;
  DrivenClock clock_;
  host::SimulatedDevice device_;
  std::vector<std::shared_ptr<void>> kept_;
  std::function<void()> start_;
  std::optional<Runtime> runtime_;
  host::GraphicsApi api_ = host::WindowOptions{}.Api;
  Vec2 pointer_{0};
};

template <class T, class... Args>
T& Driver::Keep(Args&&... args) {
  const auto made = std::make_shared<T>(std::forward<Args>(args)...);
  kept_.push_back(made);
  return *made;
}

template <class T>
ui::Ref<T> Driver::Find(std::string_view path) const {
  auto found = std::dynamic_pointer_cast<T>(Require(path));
  if (!found) throw DriverError("\"" + std::string(path) + "\" is an element of another kind.");
  return found;
}

}  // namespace quennath
