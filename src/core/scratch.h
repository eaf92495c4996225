#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/process_state.h"

namespace quennath {

/// An empty container for the length of a scope. It has the memory of an earlier one, so work that
/// is done every frame stops allocating; scopes may nest. Main thread.
template <class T>
class Scratch {
 public:
  Scratch() {
    auto& spares = ProcessState::Get<Spares>().Cleared;
    if (spares.empty()) spares.push_back(std::make_unique<T>());
    held_ = std::move(spares.back());
    spares.pop_back();
  }

  ~Scratch() {
    if constexpr (requires { held_->clear(); })
      held_->clear();
    else
      held_->Clear();
    if (auto* spares = ProcessState::Find<Spares>()) spares->Cleared.push_back(std::move(held_));
  }

  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  T& operator*() const { return *held_; }
  T* operator->() const { return held_.get(); }

 private:
  struct Spares {
    std::vector<std::unique_ptr<T>> Cleared;
  };

  std::unique_ptr<T> held_;
};

}  // namespace quennath
