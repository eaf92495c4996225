// Any text is a tutorial script or is refused with the script format's error (or the words' own,
// for a text of a tutorial), and never anything else. A script writes its canonical form, which
// reads back to a script that writes the same, and opens a duel over a named card set.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "hosting/tutorials/tutorial.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quennath;
  using namespace quennath::hosting;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<Tutorial> tutorial;
  try {
    tutorial = Tutorial::Read(text);
  } catch (const TutorialFormatError&) {
    return 0;
  } catch (const ArgumentError&) {
    return 0;
  }
  const std::string written = tutorial->Write();
  if (Tutorial::Read(written).Write() != written) std::abort();
  if (tutorial->Opening("baseset").empty()) std::abort();
  return 0;
}
