#pragma once

#include <string>

#include "core/errors.h"

namespace quennath::session {

/// A library, or an entry point of one, could not be found. The message is the system loader's.
class LibraryLoadError : public Error {
 public:
  using Error::Error;
};

/// A library that the system's loader finds by its file name, along the program's run path. It
/// stays loaded until the process ends, so its addresses never go stale. Any thread.
class SharedLibrary {
 public:
  explicit SharedLibrary(const std::string& fileName);

  template <class Function>
  Function* Bind(const char* name) const {
    return reinterpret_cast<Function*>(AddressOf(name));
  }

 private:
  void* AddressOf(const char* name) const;

  void* handle_;
};

}  // namespace quennath::session
