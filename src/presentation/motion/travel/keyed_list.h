#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/scene/handle.h"

namespace quennath::presentation {

/// Values kept by card entity, in the order they were first stored: the families of card travel
/// walk several of these maps and their order decides which card takes which place or move. A new
/// key goes to the end; storing under a key already there keeps its place. Boards hold tens of
/// cards, so a look-up is a walk; the storage is kept when emptied, so a duel stops allocating.
/// Main thread.
template <class V>
class KeyedList {
 public:
  using Entry = std::pair<scene::Identity, V>;

  V* Find(scene::Identity key) {
    auto at = Locate(key);
    return at == entries_.end() ? nullptr : &at->second;
  }
  const V* Find(scene::Identity key) const {
    auto at = std::find_if(entries_.begin(), entries_.end(),
                           [key](const Entry& entry) { return entry.first == key; });
    return at == entries_.end() ? nullptr : &at->second;
  }
  bool Has(scene::Identity key) const { return Find(key) != nullptr; }

  /// Stores `value` under `key`, in the key's place when it is there already.
  V& Set(scene::Identity key, V value) {
    if (V* there = Find(key)) return *there = std::move(value);
    return entries_.emplace_back(key, std::move(value)).second;
  }
  /// False when the key was not there.
  bool Remove(scene::Identity key) {
    auto at = Locate(key);
    if (at == entries_.end()) return false;
    entries_.erase(at);
    return true;
  }
  /// Removes every entry the predicate accepts, keeping the order of the others.
  template <class Predicate>
  void RemoveIf(Predicate accepts) {
    std::erase_if(entries_, [&](Entry& entry) { return accepts(entry.first, entry.second); });
  }
  void Clear() { entries_.clear(); }

  bool Empty() const { return entries_.empty(); }
  int Size() const { return static_cast<int>(entries_.size()); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  auto Locate(scene::Identity key) {
    return std::find_if(entries_.begin(), entries_.end(),
                        [key](const Entry& entry) { return entry.first == key; });
  }

  std::vector<Entry> entries_;
};

/// Card entities in the order they were added, without repeats. Main thread.
class KeyedSet {
 public:
  bool Has(scene::Identity key) const { return std::ranges::find(keys_, key) != keys_.end(); }
  /// False when it was there already.
  bool Add(scene::Identity key) {
    if (Has(key)) return false;
    keys_.push_back(key);
    return true;
  }
  bool Remove(scene::Identity key) { return std::erase(keys_, key) > 0; }
  void Clear() { keys_.clear(); }
  bool Empty() const { return keys_.empty(); }
  int Size() const { return static_cast<int>(keys_.size()); }
  auto begin() const { return keys_.begin(); }
  auto end() const { return keys_.end(); }

 private:
  std::vector<scene::Identity> keys_;
};

}  // namespace quennath::presentation
