#pragma once

#include <memory>

namespace quennath::text::detail {

template <auto Release>
struct Releaser {
  void operator()(auto* object) const { Release(object); }
};

/// An object of a C library, with the function that gives it back.
template <class T, auto Release>
using Owned = std::unique_ptr<T, Releaser<Release>>;

}  // namespace quennath::text::detail
