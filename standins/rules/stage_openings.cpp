// Writes the staged opening documents into the folder that it is given, as NAME.json.

#include <fmt/format.h>

#include <exception>
#include <filesystem>

#include "core/files.h"
#include "rules/staging/staged_openings.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    fmt::print(stderr, "Say where the staged openings go: quennath-stage-openings FOLDER\n");
    return 2;
  }
  try {
    for (const auto& opening : quennath::rules::StagedOpenings()) {
      quennath::files::Replace(std::filesystem::path(argv[1]) / (opening.Name + ".json"),
                               opening.Text);
    }
  } catch (const std::exception& failure) {
    fmt::print(stderr, "The staged openings could not be written: {}\n", failure.what());
    return 1;
  }
  return 0;
}
