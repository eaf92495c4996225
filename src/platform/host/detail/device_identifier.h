#pragma once

#include <filesystem>
#include <span>
#include <string>

namespace quennath::host {

/// The first identifier that one of `systemFiles` holds; else the one in `ownFile`, which is made
/// up at random and written for its owner alone when there is none.
std::string ReadOrMakeIdentifier(std::span<const std::filesystem::path> systemFiles,
                                 const std::filesystem::path& ownFile);

}  // namespace quennath::host
