#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/render/shader.h"
#include "platform/render/texture.h"

namespace quennath::render {

namespace detail {
class CompileBatch;
class Context;
class Program;
}  // namespace detail

/// What a draw asks of the device besides a program: its target and the pass's render states, as
/// numbers of docs/shaders.md.
struct GraphicsState {
  TextureFormat Target = TextureFormat::Rgba8;
  bool Srgb = true;
  int SourceBlend = 1;
  int DestinationBlend = 0;
  int DepthTest = 4;
  bool DepthWrite = true;

  bool operator==(const GraphicsState&) const = default;
};

/// One variant of a shader's pass, named by its keywords as a recording writes it. `SubShader` is
/// always 0 here, where a document has one list of passes.
struct RecordedVariant {
  std::shared_ptr<Shader> Owner;
  int SubShader = 0;
  int Pass = 0;
  std::vector<std::string> Keywords;

  bool operator==(const RecordedVariant&) const = default;
};

/// The shader variants that a run drew, each with the graphics states it was drawn with, in the
/// order they were first recorded: what a warm-up compiles ahead of a later run. Main thread.
class RecordedVariants {
 public:
  struct Entry {
    RecordedVariant Variant;
    std::vector<GraphicsState> States;
  };

  /// Answers whether the variant is new; a state is added once.
  bool Add(const RecordedVariant& variant);
  bool Add(const RecordedVariant& variant, const GraphicsState& state);
  bool Contains(const RecordedVariant& variant) const;
  std::span<const Entry> Entries() const { return entries_; }
  /// The states recorded for `variant`; empty for one recorded bare or not at all.
  std::span<const GraphicsState> StatesOf(const RecordedVariant& variant) const;
  int Count() const { return static_cast<int>(entries_.size()); }

 private:
  Entry* Find(const RecordedVariant& variant);

  std::vector<Entry> entries_;
};

/// Compiles every variant of every pass of the shipped shaders ahead of its first use, a batch at
/// a time, on a thread of the renderer with a context of its own; where the platform gives it
/// none, in the asking call, or on the driver's threads where it has any. Without a device there
/// is nothing to warm. Main thread.
class ShaderWarmup {
 public:
  using Filter = std::function<bool(const Shader&, std::span<const std::string> keywords)>;

  /// With `wanted`, only the variants that it accepts.
  explicit ShaderWarmup(const Filter& wanted = {});
  /// Only the recorded variants, once each, leaving out those whose pass or keywords the shader
  /// no longer has.
  explicit ShaderWarmup(const RecordedVariants& recorded);

  int Total() const { return static_cast<int>(variants_.size()); }
  int Warmed() const { return warmed_; }
  bool Done() const { return warmed_ == Total(); }

  /// Starts up to `count` further variants, which only hands them over where they compile beside
  /// the main thread.
  void Ask(int count);
  /// Whether `Complete` would not have to wait.
  bool IsBatchReady() const;
  /// Waits for what was asked, takes the programs up on the main thread, and counts them as warmed.
  void Complete();

 private:
  struct Variant {
    std::shared_ptr<Shader> Owner;
    int Pass;
    int Number;

    /// Does nothing more for one that has been started. With `batch`, one not made yet is built
    /// by the compiler's thread with that batch.
    detail::Program& Start(detail::Context& context,
                           const std::shared_ptr<detail::CompileBatch>& batch = nullptr) const;
  };

  static void StartCompiler();

  std::span<const Variant> InFlight() const;

  std::vector<Variant> variants_;
  int asked_ = 0;
  int warmed_ = 0;
};

}  // namespace quennath::render
