#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quennath::rules::boundary {

/// A number for something handed out, never given twice in one process, whatever its kind.
std::int64_t FreshHandle();

/// What the library has handed out of one kind, by handle. Any thread: it has its own lock, and
/// an entry that is being used stays alive while it is removed.
template <class T>
class HandleTable {
 public:
  std::int64_t Add(std::shared_ptr<T> entry) {
    const std::int64_t handle = FreshHandle();
    const std::lock_guard lock(lock_);
    entries_.emplace(handle, std::move(entry));
    return handle;
  }

  /// Null for a handle that was never handed out, or has been removed.
  std::shared_ptr<T> Find(std::int64_t handle) const {
    const std::lock_guard lock(lock_);
    const auto found = entries_.find(handle);
    return found == entries_.end() ? nullptr : found->second;
  }

  std::shared_ptr<T> Remove(std::int64_t handle) {
    const std::lock_guard lock(lock_);
    const auto found = entries_.find(handle);
    if (found == entries_.end()) return nullptr;
    std::shared_ptr<T> removed = std::move(found->second);
    entries_.erase(found);
    return removed;
  }

  /// Removes every entry for which `belongs` holds, and gives them.
  template <class Predicate>
  std::vector<std::shared_ptr<T>> RemoveAll(Predicate belongs) {
    std::vector<std::shared_ptr<T>> removed;
    const std::lock_guard lock(lock_);
    for (auto entry = entries_.begin(); entry != entries_.end();) {
      if (belongs(*entry->second)) {
        removed.push_back(std::move(entry->second));
        entry = entries_.erase(entry);
      } else {
        ++entry;
      }
    }
    return removed;
  }

 private:
  mutable std::mutex lock_;
  std::unordered_map<std::int64_t, std::shared_ptr<T>> entries_;
};

}  // namespace quennath::rules::boundary
