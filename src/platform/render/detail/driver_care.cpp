/*
 * Finds the first loaded shared object whose name ends in _dri.so and opens it again with
 * RTLD_NODELETE, so that closing its last handle no longer unmaps it.
 */
#include "platform/render/detail/driver_care.h"

#include <cstddef>
#include <string>
#include <string_view>

#include <dlfcn.h>
#include <link.h>

namespace quennath::render::detail {
namespace {

int NoteIfDriver(dl_phdr_info* library, std::size_t, void* path) {
  if (!std::string_view(library->dlpi_name).ends_with("_dri.so")) return 0;
  *static_cast<std::string*>(path) = library->dlpi_name;
  // A value other than zero ends the walk, and dl_iterate_phdr returns it.
  return 1;
}

}  // namespace

void KeepDriverLoaded() {
  std::string path;
  if (dl_iterate_phdr(NoteIfDriver, &path))
    dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace quennath::render::detail
