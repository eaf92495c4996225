#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace quennath::ui {

/// At most one value of each type, which others hang on an element and which dies with it.
class Attachments {
 public:
  /// Replaces the `T` that is there.
  template <class T, class... Args>
  T& Emplace(Args&&... args) {
    auto value = std::make_shared<T>(std::forward<Args>(args)...);
    T& made = *value;
    Remove<T>();
    entries_.push_back({typeid(T), std::move(value)});
    return made;
  }

  template <class T>
  T* Find() const {
    for (const Entry& entry : entries_)
      if (entry.Type == typeid(T)) return static_cast<T*>(entry.Value.get());
    return nullptr;
  }

  template <class T>
  void Remove() {
    Remove(typeid(T));
  }

  /// Destroys the newest first.
  void Clear();

 private:
  struct Entry {
    std::type_index Type;
    std::shared_ptr<void> Value;
  };

  void Remove(std::type_index type);

  std::vector<Entry> entries_;
};

}  // namespace quennath::ui
