#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace quennath {

/// A named stretch of the main thread's work whose time is summed while the program runs, for the
/// benches and a developer's profiling. A section lives as long as the process (declare it
/// `static`); entering one costs two readings of the steady clock. Main thread only.
class ProfileSection {
 public:
  /// Times one stretch from its construction to its end. Stretches of one section may nest: only
  /// the outermost counts, so a redraw that calls itself is not counted twice.
  class Scope {
   public:
    explicit Scope(ProfileSection& section);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ProfileSection& section_;
    std::chrono::steady_clock::time_point since_;
  };

  explicit ProfileSection(std::string name);
  ~ProfileSection();
  ProfileSection(const ProfileSection&) = delete;
  ProfileSection& operator=(const ProfileSection&) = delete;

  const std::string& Name() const { return name_; }
  /// The time spent inside the section since the process started or the last `Reset`.
  std::chrono::duration<double> Total() const { return total_; }
  /// How many outermost stretches were timed.
  long Entries() const { return entries_; }
  void Reset();

  /// The section of that name, or none.
  static ProfileSection* Find(std::string_view name);
  static const std::vector<ProfileSection*>& All();

 private:
  std::string name_;
  std::chrono::duration<double> total_{0};
  long entries_ = 0;
  int depth_ = 0;
};

}  // namespace quennath
