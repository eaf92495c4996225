/*
 * Sums the time spent in named stretches of work. Each section puts its own address in one shared
 * list while it exists, through which `Find` and `All` reach it, and a scope adds to its section
 * as it ends.
 */
#include "platform/profiling.h"

#include <algorithm>
#include <utility>

namespace quennath {
namespace {

// Made at first use, so a static section of another file can register during start-up; the list
// then also outlives it.
std::vector<ProfileSection*>& Sections() {
  static std::vector<ProfileSection*> sections;
  return sections;
}

}  // namespace

ProfileSection::Scope::Scope(ProfileSection& section) : section_(section) {
  if (section_.depth_++ == 0) since_ = std::chrono::steady_clock::now();
}

ProfileSection::Scope::~Scope() {
  // With two scopes nested, the inner one leaves a depth of 1 and adds nothing.
  if (--section_.depth_ > 0) return;
  section_.total_ += std::chrono::steady_clock::now() - since_;
  ++section_.entries_;
}

ProfileSection::ProfileSection(std::string name) : name_(std::move(name)) {
  Sections().push_back(this);
}

ProfileSection::~ProfileSection() { std::erase(Sections(), this); }

void ProfileSection::Reset() {
  total_ = std::chrono::duration<double>{0};
  entries_ = 0;
}

ProfileSection* ProfileSection::Find(std::string_view name) {
  const auto found = std::ranges::find_if(
      Sections(), [name](const ProfileSection* section) { return section->Name() == name; });
  return found == Sections().end() ? nullptr : *found;
}

const std::vector<ProfileSection*>& ProfileSection::All() { return Sections(); }

}  // namespace quennath
