/*
 * Keeps its entries in order in a fixed array, of which only the first size_ count.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace quennath::rules {

/// A list of at most `Capacity` entries that never allocates.
template <class T, std::size_t Capacity>
class ShortList {
 public:
  T* begin() { return entries_.data(); }
  T* end() { return begin() + size_; }
  const T* begin() const { return entries_.data(); }
  const T* end() const { return begin() + size_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](std::size_t index) { return entries_[index]; }
  const T& operator[](std::size_t index) const { return entries_[index]; }
  const T& back() const { return entries_[size_ - 1]; }

  int Count() const { return size_; }
  bool Contains(const T& entry) const { return std::find(begin(), end(), entry) != end(); }

  // On a full list, at throws before size_ changes.
  void Add(const T& entry) {
    entries_.at(size_) = entry;
    ++size_;
  }
  // Adds at the end, then rotates that entry to the front: B, C and a new A become A, B, C.
  void AddFirst(const T& entry) {
    Add(entry);
    std::rotate(begin(), end() - 1, end());
  }
  // Taken by value, because a reference into the list would change while entries shift. Every
  // equal entry goes.
  void Remove(T entry) {
    size_ = static_cast<std::uint8_t>(std::remove(begin(), end(), entry) - begin());
  }

 private:
  std::array<T, Capacity> entries_{};
  std::uint8_t size_ = 0;
};

}  // namespace quennath::rules
