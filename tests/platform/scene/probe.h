#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/frame.h"
#include "platform/scene/object.h"

namespace quennath::scene {

using Lines = std::vector<std::string>;

/// What the probes of one test have been through. It ends them before it goes itself.
class Diary {
 public:
  ~Diary() { DestroyEverything(); }

  void Note(std::string line) { lines_.push_back(std::move(line)); }
  Lines Take() { return std::exchange(lines_, {}); }

 private:
  Lines lines_;
};

/// Notes each of its hooks as "<object> <hook>", and then does what `On` holds for it.
class Probe : public Component {
 public:
  explicit Probe(Diary& diary, int order = 0) : diary_(diary), order_(order) {}

  std::map<std::string, std::function<void()>> On;

 private:
  void OnWake() override { Pass("wake"); }
  void OnEnable() override { Pass("enable"); }
  void OnFirstFrame() override { Pass("first"); }
  void OnUpdate() override { Pass("update"); }
  void OnLateUpdate() override { Pass("late"); }
  void OnDisable() override { Pass("disable"); }
  void OnDestroy() override { Pass("destroy"); }
  int Order() const override { return order_; }

  void Pass(const std::string& hook) {
    diary_.Note(Owner().Name() + " " + hook);
    if (On.contains(hook)) On[hook]();
  }

  Diary& diary_;
  int order_;
};

inline void RunFrames(int frames = 1) {
  for (int frame = 0; frame < frames; ++frame) {
    BeginFrame();
    UpdateComponents();
  }
}

}  // namespace quennath::scene
