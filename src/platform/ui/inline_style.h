#pragma once

#include <any>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/ui/style_properties.h"

namespace quennath::ui {

class Element;

/// The values written on one element, which hold over its style sheets.
class InlineStyle {
 public:
  struct Entry {
    PropertyId Id;
    /// Of the property's own type.
    std::any Value;
  };

  explicit InlineStyle(Element& owner) : owner_(owner) {}
  InlineStyle(const InlineStyle&) = delete;
  InlineStyle& operator=(const InlineStyle&) = delete;

  /// Writing the value that is already there does nothing.
  template <class T>
  void Set(Property<T> property, std::type_identity_t<T> value) {
    const T* written = std::any_cast<T>(Find(property.Id));
    if (!written || *written != value) Put({property.Id, std::move(value)});
  }

  /// None while the style sheets decide.
  template <class T>
  std::optional<T> Get(Property<T> property) const {
    const T* written = std::any_cast<T>(Find(property.Id));
    return written ? std::optional<T>(*written) : std::nullopt;
  }

  /// Gives the properties back to the style sheets.
  template <class... T>
  void Clear(Property<T>... properties) {
    (Erase(properties.Id), ...);
  }

  /// Left, top, width and height.
  void SetRect(const Rect& rect);
  // The same value for all four sides or corners.
  void SetInset(Length inset);
  void SetMargin(Length margin);
  void SetPadding(Length padding);
  void SetBorderWidth(float width);
  void SetBorderColor(Color color);
  void SetBorderRadius(Length radius);

  std::span<const Entry> Entries() const { return entries_; }
  void Put(Entry entry);

 private:
  const std::any* Find(PropertyId id) const;
  void Erase(PropertyId id);

  Element& owner_;
  std::vector<Entry> entries_;
};

}  // namespace quennath::ui
