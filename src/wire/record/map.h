#pragma once

#include <cstddef>
#include <initializer_list>
#include <map>
#include <memory>
#include <utility>

namespace quennath::wire {

/// A shared, immutable map in the order of its keys. Like a `List`, it compares by identity.
template <class K, class V>
class Map {
 public:
  using value_type = std::pair<const K, V>;
  using const_iterator = typename std::map<K, V>::const_iterator;
  using iterator = const_iterator;

  Map() = default;
  Map(std::map<K, V> entries) : entries_(std::make_shared<std::map<K, V>>(std::move(entries))) {}
  Map(std::initializer_list<value_type> entries) : Map(std::map<K, V>(entries)) {}

  const_iterator begin() const { return entries_ ? entries_->begin() : const_iterator{}; }
  const_iterator end() const { return entries_ ? entries_->end() : const_iterator{}; }
  std::size_t size() const { return entries_ ? entries_->size() : 0; }
  bool empty() const { return size() == 0; }

  /// Null when there is no such key.
  const V* Find(const K& key) const {
    if (!entries_) return nullptr;
    const auto found = entries_->find(key);
    return found == entries_->end() ? nullptr : &found->second;
  }

  const void* Identity() const { return entries_.get(); }
  bool operator==(const Map& other) const { return entries_ == other.entries_; }

 private:
  std::shared_ptr<const std::map<K, V>> entries_;
};

}  // namespace quennath::wire
