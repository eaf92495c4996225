#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/image.h"

namespace quennath::render {

/// Pictures decoded ahead of their first `Texture::Load` on a few threads of the pool, so that the
/// pictures every start loads cost the main thread only their upload. It also notes which pictures
/// `Texture::Load` decoded, so that a start can tell the next one what to decode ahead. Main
/// thread.
class PicturePrefetch {
 public:
  /// Threads that decode at once.
  static constexpr int Decoders = 3;

  /// Starts decoding, in this order, the PNG resources among `paths` that are not on their way yet.
  static void Start(std::span<const std::string> paths);
  /// The picture of `path` when it was decoded ahead, waiting for it if it is still on its way; it
  /// is given out once. None when it was not asked for ahead or is not a PNG picture that can be
  /// read, which leaves the reading to the caller.
  static std::optional<Image> Take(std::string_view path);
  /// Lets go of what was decoded ahead and never taken.
  static void Drop();

  /// The resources that `Texture::Load` decoded in this process, in the order of their first load.
  static std::span<const std::string> Decoded();
  static void NoteDecoded(std::string_view path);
};

}  // namespace quennath::render
