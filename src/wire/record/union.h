#pragma once

#include <concepts>
#include <string_view>
#include <type_traits>

#include "wire/record/type.h"

namespace quennath::wire::record {

/// One of a closed set of records, shared and immutable: copies are cheap and cross threads.
///
/// A union made from nothing, or read from a JSON null, is of no kind: it tests false, `Kind()` is
/// `Tag::None`, `As` finds nothing, and `Get` and the shared members throw.
template <class Self>
class Union {
 public:
  explicit operator bool() const { return state_.Record != nullptr; }

  /// The kind's name as declared, never its discriminator. Empty for no kind.
  std::string_view KindName() const { return Self::TypeTable().KindName(state_); }

  /// The record when it is a `K`, or of the kind that extends `K`; otherwise null. It lives as long
  /// as any copy of this union.
  template <class K>
  const K* As() const {
    static_assert(std::same_as<typename K::KindOf, Self>, "not a kind of this union");
    if constexpr (requires { Self::ExtensionOf(std::type_identity<K>{}); }) {
      using Extension = decltype(Self::ExtensionOf(std::type_identity<K>{}));
      if (const K* extension = As<Extension>()) return extension;
    }
    if (state_.Kind != static_cast<int>(K::kTag)) return nullptr;
    return static_cast<const K*>(state_.Record.get());
  }

  /// Whether it is any of `Kinds`.
  template <class... Kinds>
  bool Is() const {
    return ((As<Kinds>() != nullptr) || ...);
  }

  /// `As` where the kind is known, as under a `case`. Throws `InvalidOperationError` for another.
  template <class K>
  const K& Get() const {
    if (const K* record = As<K>()) return *record;
    Self::TypeTable().ThrowWrongKind(state_, K::TypeTable());
  }

  /// Not a template, so that either side may be a bare kind.
  friend bool operator==(const Self& left, const Self& right) {
    return Self::TypeTable().Equal(&left, &right);
  }

 protected:
  Union() = default;
  Union(int kind, const RecordType& table, void* record) : state_{kind, table.Share(record)} {}

  const UnionState& State() const { return state_; }

 private:
  UnionState state_;
};

}  // namespace quennath::wire::record
