#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "core/process_state.h"

namespace quennath::scene {

/// The running components of one kind, in the order they joined.
template <class T>
class Roster {
 public:
  static void Join(T& member) { ProcessState::Get<Roster>().members_.push_back(&member); }

  static void JoinInOrderOf(int (T::*rank)() const, T& member) {
    auto& members = ProcessState::Get<Roster>().members_;
    members.insert(std::ranges::upper_bound(members, (member.*rank)(), {}, rank), &member);
  }

  static void Leave(T& member) {
    if (auto* roster = ProcessState::Find<Roster>()) std::erase(roster->members_, &member);
  }

  /// Good until a component of the kind starts or stops.
  static std::span<T* const> All() { return ProcessState::Get<Roster>().members_; }

 private:
  std::vector<T*> members_;
};

}  // namespace quennath::scene
