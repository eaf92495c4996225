/*
 * Makes a uniquely named folder and deletes it on destruction.
 */
#include "support/temporary_folder.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "core/errors.h"

namespace quennath {

TemporaryFolder::TemporaryFolder() {
  std::string pattern = std::filesystem::temp_directory_path() / "quennath-test-XXXXXX";
  // mkdtemp overwrites the X's in place, so pattern then holds the real path.
  if (!mkdtemp(pattern.data())) throw IoError("Could not make the folder \"" + pattern + "\".");
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace quennath
