#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/detail/context.h"
#include "platform/render/detail/draw_inputs.h"
#include "platform/render/detail/program_compiler.h"
#include "platform/render/detail/shader_document.h"
#include "platform/render/detail/uniforms.h"

namespace quennath::render::detail {

/// One variant of one pass on the device. Making it only starts the driver's compiler, or, with
/// a batch, adds it to what the compiler's thread builds when the batch is handed over.
class Program {
 public:
  Program(Context& context, const ShaderDocument& document, const ShaderPass& pass, int variant,
          const std::shared_ptr<CompileBatch>& batch = nullptr);
  /// Waits for the batch that builds it: no program may go while the compiler's thread links it.
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool IsResident() const { return static_cast<bool>(object_); }
  /// Whether `Complete` would not have to wait.
  bool IsReady(const Context& context) const;
  /// Waits for the compiler. False if it failed, which is logged the first time.
  bool Complete(Context& context);
  /// Sets the device up for a draw; false as for `Complete`.
  bool Use(Context& context, const DrawInputs& inputs);
  /// Notes in `print` what `Use` would give the device.
  void Note(Context& context, const DrawInputs& inputs, DrawPrint& print);

 private:
  std::string Preamble(const Context& context, GLenum stage) const;
  std::string Source(const Context& context, GLenum stage) const;
  std::string Complaints(const Context& context) const;
  const std::vector<SourceLine>& Lines(GLenum stage) const;

  const ShaderDocument& document_;
  const ShaderPass& pass_;
  int variant_;
  DeviceObject object_;
  /// The batch that builds it, until it is completed.
  std::shared_ptr<CompileBatch> pending_;
  bool completed_ = false;
  std::optional<Uniforms> uniforms_;
};

/// The variants of a shader that have been asked for so far.
class ShaderPrograms {
 public:
  explicit ShaderPrograms(const ShaderDocument& document);

  /// With `batch`, one that is not made yet is built by the compiler's thread with that batch.
  Program& Get(Context& context, int pass, int variant,
               const std::shared_ptr<CompileBatch>& batch = nullptr);

 private:
  const ShaderDocument& document_;
  std::vector<std::vector<std::unique_ptr<Program>>> passes_;
};

}  // namespace quennath::render::detail
