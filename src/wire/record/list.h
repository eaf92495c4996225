#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace quennath::wire {

namespace record {
[[noreturn]] void ThrowNoSuchEntry(std::size_t index, std::size_t size);
}

/// A shared, immutable list: copies are cheap and cross threads.
///
/// `==` asks whether two are the very same list, never whether their entries are alike. A list made
/// from nothing, or read from a JSON null, is empty and equals every other such list.
template <class T>
class List {
 public:
  using value_type = T;
  using const_iterator = const T*;
  using iterator = const T*;

  List() = default;
  List(std::vector<T> entries) : entries_(std::make_shared<std::vector<T>>(std::move(entries))) {}
  List(std::initializer_list<T> entries) : List(std::vector<T>(entries)) {}

  const T* begin() const { return entries_ ? Entries().data() : nullptr; }
  const T* end() const { return begin() + size(); }
  std::size_t size() const { return entries_ ? Entries().size() : 0; }
  bool empty() const { return size() == 0; }

  /// These throw `ArgumentOutOfRangeError` when there is no such entry.
  const T& operator[](std::size_t index) const {
    if (index >= size()) record::ThrowNoSuchEntry(index, size());
    return begin()[index];
  }
  const T& front() const { return (*this)[0]; }
  const T& back() const { return (*this)[empty() ? 0 : size() - 1]; }

  bool Contains(const T& wanted) const {
    for (const T& entry : *this) {
      if (entry == wanted) return true;
    }
    return false;
  }

  /// The entries, to make a changed list from.
  std::vector<T> ToVector() const { return std::vector<T>(begin(), end()); }

  const void* Identity() const { return entries_.get(); }
  bool operator==(const List& other) const { return entries_ == other.entries_; }

 private:
  const std::vector<T>& Entries() const {
    return *static_cast<const std::vector<T>*>(entries_.get());
  }

  // Untyped, so that declaring a list member instantiates next to nothing.
  std::shared_ptr<const void> entries_;
};

}  // namespace quennath::wire
