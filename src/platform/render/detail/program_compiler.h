#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include <epoxy/gl.h>

namespace quennath::host {
class SharedContext;
}

namespace quennath::render::detail {

/// The full texts of a program's two stages, as the driver compiles them.
struct ProgramSources {
  std::string Vertex;
  std::string Fragment;
};

/// Compiles both stages into `program` and links it. Only calls into the driver, so that any
/// thread whose context shares the program may do it.
void BuildProgram(GLuint program, const ProgramSources& sources);

/// Programs handed to the compiler's thread together. The main thread fills it, hands it over and
/// then only asks whether it is done; the compiler's thread builds it. Shared by the two.
class CompileBatch {
 public:
  /// Main thread, before the batch is handed over. `program` was made on the window's context.
  void Add(GLuint program, ProgramSources sources);
  bool IsEmpty() const { return programs_.empty(); }

  /// Whether the driver has finished with every program of the batch, so that the window's context
  /// may use them. Also true for a batch that a stopping compiler dropped. Any thread.
  bool IsDone() const;
  void Wait() const;

  /// The compiler's thread. A stop leaves the rest unbuilt: the device that they belong to closes.
  void Build(const std::stop_token& stop);
  /// Says that the batch is done, built or not. Harmless when it is already.
  void Settle();

 private:
  struct Entry {
    GLuint Program;
    ProgramSources Sources;
  };

  std::vector<Entry> programs_;
  mutable std::mutex mutex_;
  mutable std::condition_variable settled_;
  bool done_ = false;
};

/// A thread of the renderer with a graphics context of its own in the window's share group, which
/// compiles programs while the frames go on. A driver may offer to compile in the background and
/// still compile on the thread that asks, as the software rasteriser does.
///
/// Kept for the device in `CompilerState`, and made and destroyed on the main thread, the window
/// open. Its thread never touches the main thread's `Context`.
class ProgramCompiler {
 public:
  using Job = std::function<void(const std::stop_token&)>;

  /// The device's compiler, made on the first call; none without a device, or where no context
  /// can be shared, which is logged once.
  static ProgramCompiler* OfTheDevice();
  /// Ends the device's compiler; the device's next warm-up makes another. For the device's close.
  static void Close();

  /// Throws `host::WindowError` where the context cannot be made or made current on the thread.
  ProgramCompiler();
  /// Stops the job in hand, drops those waiting, joins the thread, and deletes its context.
  ~ProgramCompiler();
  ProgramCompiler(const ProgramCompiler&) = delete;
  ProgramCompiler& operator=(const ProgramCompiler&) = delete;

  /// Builds `batch` after whatever was handed over before; it is done, built or dropped, once the
  /// thread is through with it.
  void Hand(std::shared_ptr<CompileBatch> batch);
  /// Runs `job` on the thread, its context current, after whatever was handed over before.
  void Run(Job job);

 private:
  void Serve(const std::stop_token& stop);
  /// False when the context could not be made current, and the thread has ended.
  bool Started();

  std::unique_ptr<host::SharedContext> context_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<Job> jobs_;
  /// None until the thread has tried to make its context current.
  std::optional<bool> bound_;
  std::jthread thread_;
};

/// The device's compiler, in `ProcessState`: none until a warm-up first asks for it, and an empty
/// one where it could not be made. The driver loses what the compiler's context made for a program
/// that is deleted while that context lives on, so it is made after the shader library, whose
/// programs it builds, and, the newer states going first, ends before the library does.
struct CompilerState {
  std::optional<std::unique_ptr<ProgramCompiler>> Compiler;
};

}  // namespace quennath::render::detail
