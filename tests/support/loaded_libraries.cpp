#include "support/loaded_libraries.h"

#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QUENNATH_KEEP_LIBRARIES 1
#include <dlfcn.h>
#include <link.h>

#include <cstddef>
#include <string>
#include <vector>
#endif

namespace quennath {

void KeepLoadedLibraries() {
#ifdef QUENNATH_KEEP_LIBRARIES
  std::vector<std::string> loaded;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* names) {
        if (info->dlpi_name && *info->dlpi_name)
          static_cast<std::vector<std::string>*>(names)->emplace_back(info->dlpi_name);
        return 0;
      },
      &loaded);
  // Each is already loaded, so this takes no new reference: it only marks it never to be unloaded.
  for (const std::string& name : loaded)
    dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace quennath
