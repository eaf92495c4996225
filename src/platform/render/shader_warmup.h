#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/render/shader.h"

namespace quennath::render {

namespace detail {
class Context;
class Program;
}  // namespace detail

/// Compiles every variant of every pass of the shipped shaders ahead of its first use, a batch at
/// a time, on the driver's threads where it has any. Without a device there is nothing to warm.
/// Main thread.
class ShaderWarmup {
 public:
  using Filter = std::function<bool(const Shader&, std::span<const std::string> keywords)>;

  /// With `wanted`, only the variants that it accepts.
  explicit ShaderWarmup(const Filter& wanted = {});

  int Total() const { return static_cast<int>(variants_.size()); }
  int Warmed() const { return warmed_; }
  bool Done() const { return warmed_ == Total(); }

  /// Starts up to `count` further variants.
  void Ask(int count);
  /// Whether `Complete` would not have to wait.
  bool IsBatchReady() const;
  /// Waits for what was asked, and counts it as warmed.
  void Complete();

 private:
  struct Variant {
    std::shared_ptr<Shader> Owner;
    int Pass;
    int Number;

    /// Does nothing more for one that has been started.
    detail::Program& Start(detail::Context& context) const;
  };

  std::span<const Variant> InFlight() const;

  std::vector<Variant> variants_;
  int asked_ = 0;
  int warmed_ = 0;
};

}  // namespace quennath::render
