/*
 * Wraps `dlopen` and `dlsym`, turning a failure of either into an exception that carries the
 * loader's own text.
 */
#include "session/native/shared_library.h"

#include <dlfcn.h>

#include <string_view>

#include <fmt/format.h>

namespace quennath::session {
namespace {

LibraryLoadError LoaderFailure(std::string_view sought) {
  // Reading `dlerror` also clears it, so it is read once, straight after the failure.
  const char* reason = dlerror();
  return LibraryLoadError(reason ? reason : fmt::format("{} could not be found", sought));
}

}  // namespace

// `RTLD_NOW` makes unresolved functions fail here, not at their first use.
SharedLibrary::SharedLibrary(const std::string& fileName)
    : handle_(dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL)) {
  if (!handle_) throw LoaderFailure(fileName);
}

void* SharedLibrary::AddressOf(const char* name) const {
  void* address = dlsym(handle_, name);
  if (!address) throw LoaderFailure(name);
  return address;
}

}  // namespace quennath::session
