/*
 * Plays a program one frame at a time: a gesture is resolved to a screen point through `locate`,
 * injected as an input event and followed by a frame, so the program answers one event before the
 * next is sent. The driver's own frames all run through `Step`, which waits for background work,
 * moves the driven clock, updates the runtime and then throws whatever error was logged meanwhile.
 * The waits are loops over `Step` that count driven time, not the wall's. `pointer_` carries the
 * mouse's place from one gesture to the next, while the runtime exists only between `Revive` and
 * `Quit`.
 */
#include "support/driver/driver.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>

#include <fmt/format.h>

#include "platform/host/input.h"
#include "platform/host/text_entry.h"
#include "platform/render/device.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_element.h"
#include "support/driver/background_work.h"
#include "support/driver/locate.h"

namespace quennath {
namespace {

using host::PointerButton;
using host::PointerPhase;

/// Longer than a frame, for machines that run many tests at once.
constexpr Seconds kLongestSettling = 3 * Driver::kFrame;
/// What the kernel or a stranger is slow about looks like idleness, so a wait that has gone on for
/// this long slows down to a pace that such a delay cannot turn into a time-out.
constexpr Seconds kBriskWait{2};
// The wall time that each later frame gives up. With the default 60 s of patience, the 58 s after
// `kBriskWait` are 3480 frames, so at least about 3.5 s of real time pass before giving up.
constexpr std::chrono::microseconds kSlowedFrame{1000};
constexpr int kFramesOfAMove = 8;
/// How much of what an element still says a failed wait quotes.
constexpr std::size_t kQuotedText = 240;

/// The texts of the labels shown within `element`, in tree order, so that a wait that fails on
/// something that did not go says which of its kind it was.
void Said(const ui::Element& element, std::string& said) {
  // The length is tested before a label is added, so the text may overshoot; `WaitUntilHidden`
  // cuts it.
  if (said.size() >= kQuotedText || locate::WhyHidden(element)) return;
  if (const auto* label = dynamic_cast<const ui::Label*>(&element); label && !label->Text().empty())
    said += (said.empty() ? "" : " | ") + label->Text();
  for (const ui::Ref<>& child : element.Children()) Said(*child, said);
}

}  // namespace

// `Completed` reads `storage_` while `device_` is being made, so `storage_` must stay declared
// before it. The runtime waits for the body, when `api_` is set too.
Driver::Driver(host::DeviceProfile device) : device_(Completed(std::move(device))) { Revive(); }

Driver::Driver(host::DeviceProfile device, host::GraphicsApi api)
    : device_(Completed(std::move(device))), api_(api) {
  Revive();
}

// What `Keep` made goes after the runtime, and the newest goes first.
Driver::~Driver() {
  // A destructor must not throw, so the error is printed. While another exception unwinds the
  // stack, aborting would hide that first failure.
  try {
    Quit();
  } catch (const DriverError& error) {
    fmt::print(stderr, "{}\n", error.what());
    if (std::uncaught_exceptions() == 0) std::abort();
  }
  while (!kept_.empty()) kept_.pop_back();
}

host::DeviceProfile Driver::Completed(host::DeviceProfile device) const {
  device.Storage = device.Storage.value_or(storage_.Path());
  device.Identifier = device.Identifier.value_or("driven-device");
  device.Locale = device.Locale.value_or("en_US.UTF-8");
  return device;
}

void Driver::Revive() {
  if (!runtime_) runtime_.emplace(host::WindowOptions{.Headless = true, .Api = api_});
}

Runtime& Driver::Loop() {
  if (!runtime_) throw DriverError("The program has quit: launch it again before playing on.");
  return *runtime_;
}

void Driver::Launch(std::function<void()> start) {
  Revive();
  start_ = std::move(start);
  start_();
  Step();
}

void Driver::Quit() {
  // The runtime goes first, so that errors logged while it shuts down are thrown too.
  runtime_.reset();
  errors_.RequireNone();
}

void Driver::Restart() {
  Quit();
  Revive();
  if (start_) start_();
  Step();
}

void Driver::ChangeDevice(host::DeviceProfile device) {
  device_.Change(Completed(std::move(device)));
  Step();
}

void Driver::Step(int frames) {
  for (int frame = 0; frame < frames; ++frame) {
    // At most 50 ms by the wall, and before the clock moves, so that this frame's update can see
    // work that has just finished.
    LetBackgroundWorkSettle(kLongestSettling);
    clock_.Advance(kFrame);
    Loop().Update();
    errors_.RequireNone();
  }
}

// The tiny allowance keeps rounding from adding a frame: 0.02 s is 1.2 frames and runs 2, but a
// quotient of 6.0000000001 runs 6, not 7. A span of zero runs none.
void Driver::Advance(Seconds span) { Step(static_cast<int>(std::ceil(span / kFrame - 1e-6))); }

void Driver::StepAndDraw() {
  Step();
  Loop().Draw();
  errors_.RequireNone();
}

bool Driver::StepUntil(const std::function<bool()>& holds, Seconds patience) {
  // `holds` is asked before the first frame and again after the last, so a patience of zero asks
  // once and runs no frame.
  for (Seconds waited{0}; !holds(); waited += kFrame) {
    if (waited >= patience) return false;
    if (waited >= kBriskWait) std::this_thread::sleep_for(kSlowedFrame);
    Step();
  }
  return true;
}

void Driver::WaitUntil(std::string_view what, const std::function<bool()>& holds,
                       Seconds patience) {
  if (!StepUntil(holds, patience))
    throw DriverError(fmt::format("Gave up waiting for {} after {} s.", what, patience.count()));
}

void Driver::WaitUntilShown(std::string_view path, Seconds patience) {
  if (StepUntil([&] { return IsShown(path); }, patience)) return;
  // An element that does not exist fails here with its own message. No frame has run since
  // `IsShown` failed, so `WhyHidden` still has a reason to give.
  const ui::Ref<> element = Require(path);
  throw DriverError(fmt::format("After {} s, {} {}.", patience.count(), locate::Describe(*element),
                                *locate::WhyHidden(*element)));
}

void Driver::WaitUntilHidden(std::string_view path, Seconds patience) {
  if (StepUntil([&] { return !IsShown(path); }, patience)) return;
  std::string said;
  if (const ui::Ref<> element = locate::Find(path)) Said(*element, said);
  if (said.size() > kQuotedText) said = said.substr(0, kQuotedText) + "…";
  throw DriverError(
      fmt::format("Gave up waiting for \"{}\" to go after {} s; it still says \"{}\".", path,
                  patience.count(), said));
}

ui::Ref<> Driver::Require(std::string_view path) const {
  ui::Ref<> element = locate::Find(path);
  if (!element) throw DriverError(fmt::format("No active panel has an element \"{}\".", path));
  return element;
}

bool Driver::IsShown(std::string_view path) const {
  const ui::Ref<> element = locate::Find(path);
  return element && !locate::WhyHidden(*element);
}

// A point is taken as it is, unchecked; an element must be within the pointer's reach at this
// moment.
Vec2 Driver::PointOn(const Target& target) const {
  if (const auto* point = std::get_if<Vec2>(&target)) return *point;
  if (const auto* path = std::get_if<std::string>(&target)) return locate::PointOn(*Require(*path));
  const auto& element = std::get<ui::Ref<>>(target);
  if (!element) throw DriverError("There is no element to point at.");
  return locate::PointOn(*element);
}

Vec2 Driver::Beside(const Target& target, Vec2 offset) const {
  if (std::holds_alternative<Vec2>(target))
    throw DriverError("A point beside something needs an element, not a point.");
  const ui::Ref<> element = std::holds_alternative<std::string>(target)
                                ? Require(std::get<std::string>(target))
                                : std::get<ui::Ref<>>(target);
  if (!element || !element->Panel() || !element->WorldRect().HasArea())
    throw DriverError("There is no laid-out element to point beside.");
  return element->Panel()->ToScreen(element->WorldRect().Center() + offset);
}

render::Image Driver::Picture() {
  StepAndDraw();
  return render::Device::ReadWindow();
}

void Driver::Send(host::InputEvent event) {
  host::Input::Inject(std::move(event));
  Step();
}

void Driver::SendPointer(PointerPhase phase, PointerButton button) {
  Send(host::PointerInput{
      .Phase = phase, .Button = button, .Position = pointer_, .Held = host::Input::Held()});
}

void Driver::Click(const Target& target, PointerButton button) {
  Press(target, button);
  // The button goes up at `pointer_`, where it went down, even if the target has moved since.
  Release(button);
}

void Driver::Hover(const Target& target) {
  pointer_ = PointOn(target);
  SendPointer(PointerPhase::Move);
}

void Driver::Press(const Target& target, PointerButton button) {
  Hover(target);
  // That frame may have moved the target or covered it.
  pointer_ = PointOn(target);
  SendPointer(PointerPhase::Down, button);
}

void Driver::MoveTo(const Target& target) {
  // `Hover` overwrites `pointer_`, so the start is copied first. The end is resolved once: from x
  // = 0 to 80 the pointer visits 10, 20 and so on up to 80.
  const Vec2 from = pointer_;
  const Vec2 to = PointOn(target);
  for (int frame = 1; frame <= kFramesOfAMove; ++frame)
    Hover(glm::mix(from, to, static_cast<float>(frame) / kFramesOfAMove));
}

void Driver::Release(PointerButton button) { SendPointer(PointerPhase::Up, button); }

void Driver::Drag(const Target& from, const Target& to) {
  Press(from);
  // Resolved only now, so the press itself may bring the destination into view.
  MoveTo(to);
  Release();
}

void Driver::Wheel(const Target& over, Vec2 notches) {
  Hover(over);
  Send(host::WheelInput{.Position = pointer_, .Delta = notches, .Held = host::Input::Held()});
}

void Driver::Touch(PointerPhase phase, const Target& target, int finger) {
  // A moving finger changes no button, so its event names none.
  const bool presses = phase == PointerPhase::Down || phase == PointerPhase::Up;
  Send(host::PointerInput{.Phase = phase,
                          .Id = finger,
                          .Type = host::PointerType::Touch,
                          .Button = presses ? PointerButton::Primary : PointerButton::None,
                          .Position = PointOn(target)});
}

void Driver::Tap(const Target& target) {
  // Resolved once, so the finger lifts where it landed even if the touch hides or moves the
  // target.
  const Vec2 point = PointOn(target);
  Touch(PointerPhase::Down, point);
  Touch(PointerPhase::Up, point);
}

void Driver::Type(std::string text) {
  if (!host::TextEntry::IsActive()) throw DriverError("No text field has the focus.");
  Send(host::TextInput{std::move(text)});
}

void Driver::PressKey(host::Key key, host::Modifiers held) {
  HoldKey(key, held);
  ReleaseKey(key);
}

void Driver::HoldKey(host::Key key, host::Modifiers held) {
  Send(host::KeyInput{.Key = key, .Held = held});
}

void Driver::ReleaseKey(host::Key key) { Send(host::KeyInput{.Key = key, .Down = false}); }

}  // namespace quennath
