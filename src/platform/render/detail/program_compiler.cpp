#include "platform/render/detail/program_compiler.h"

#include <pthread.h>

#include <array>
#include <utility>

#include "core/log.h"
#include "core/process_state.h"
#include "platform/host/shared_context.h"
#include "platform/host/window.h"
#include "platform/render/detail/context.h"
#include "platform/render/shader.h"

namespace quennath::render::detail {
namespace {

/// Settles its batch once the job that carries it is gone, run or dropped, so that nobody waits
/// for ever on a batch that a stopping thread never came to.
struct Settling {
  std::shared_ptr<CompileBatch> Batch;

  ~Settling() { Batch->Settle(); }
};

}  // namespace

void BuildProgram(GLuint program, const ProgramSources& sources) {
  for (const auto& [stage, text] : std::array{std::pair{GL_VERTEX_SHADER, &sources.Vertex},
                                              std::pair{GL_FRAGMENT_SHADER, &sources.Fragment}}) {
    const GLuint shader = glCreateShader(stage);
    const char* characters = text->c_str();
    glShaderSource(shader, 1, &characters, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // It lives on for as long as the program holds it.
    glDeleteShader(shader);
  }
  glLinkProgram(program);
}

void CompileBatch::Add(GLuint program, ProgramSources sources) {
  programs_.push_back({program, std::move(sources)});
}

bool CompileBatch::IsDone() const {
  const std::lock_guard lock(mutex_);
  return done_;
}

void CompileBatch::Wait() const {
  std::unique_lock lock(mutex_);
  settled_.wait(lock, [&] { return done_; });
}

void CompileBatch::Build(const std::stop_token& stop) {
  for (const Entry& entry : programs_) {
    if (stop.stop_requested()) break;
    BuildProgram(entry.Program, entry.Sources);
  }
  // The window's context may use what this one made only once the driver has finished making it.
  glFinish();
  Settle();
}

void CompileBatch::Settle() {
  {
    const std::lock_guard lock(mutex_);
    done_ = true;
  }
  settled_.notify_all();
}

ProgramCompiler* ProgramCompiler::OfTheDevice() {
  if (!Context::Current()) return nullptr;
  // The library first, so that it is the older state and ends after the compiler.
  if (!ProcessState::Find<CompilerState>()) Shader::Names();
  auto& compiler = ProcessState::Get<CompilerState>().Compiler;
  if (!compiler) {
    compiler.emplace();
    try {
      *compiler = std::make_unique<ProgramCompiler>();
    } catch (const host::WindowError& refusal) {
      log::Info(
          "Shaders are compiled on the main thread, as the renderer has no context of its "
          "own: {}",
          refusal.what());
    }
  }
  return compiler->get();
}

void ProgramCompiler::Close() {
  if (CompilerState* state = ProcessState::Find<CompilerState>()) state->Compiler.reset();
}

ProgramCompiler::ProgramCompiler() : context_(host::SharedContext::Make()) {
  thread_ = std::jthread([this](const std::stop_token& stop) { Serve(stop); });
  if (!Started()) {
    thread_.join();
    throw host::WindowError("The driver would not make the second context current on its thread.");
  }
}

ProgramCompiler::~ProgramCompiler() {
  thread_.request_stop();
  if (thread_.joinable()) thread_.join();
  jobs_.clear();
}

bool ProgramCompiler::Started() {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [&] { return bound_.has_value(); });
  return *bound_;
}

void ProgramCompiler::Hand(std::shared_ptr<CompileBatch> batch) {
  // Its programs were made on the window's context, which this thread's must see.
  glFlush();
  const auto settling = std::make_shared<Settling>(std::move(batch));
  Run([settling](const std::stop_token& stop) { settling->Batch->Build(stop); });
}

void ProgramCompiler::Run(Job job) {
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void ProgramCompiler::Serve(const std::stop_token& stop) {
  pthread_setname_np(pthread_self(), "Compiling");
  const bool bound = context_->Bind();
  {
    const std::lock_guard lock(mutex_);
    bound_ = bound;
  }
  wake_.notify_all();
  if (!bound) return context_->Unbind();
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      if (!wake_.wait(lock, stop, [&] { return !jobs_.empty(); })) break;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job(stop);
  }
  context_->Unbind();
}

}  // namespace quennath::render::detail
