// Any bytes are a picture or none, and never throw. A picture has sides in 1..16384 and exactly
// their pixels, and stretches and encodes to a chain that decodes to as many bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "presentation/cards/face_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using quennath::presentation::FaceCodec;
  const auto picture = FaceCodec::TryDecodePng(std::span(data, size));
  if (!picture) return 0;
  if (picture->Width < 1 || picture->Height < 1 || picture->Width > FaceCodec::kLongestSide ||
      picture->Height > FaceCodec::kLongestSide ||
      picture->Rgba.size() != std::size_t(picture->Width) * std::size_t(picture->Height) * 4)
    std::abort();
  if (picture->Rgba.size() > std::size_t{1} << 22) return 0;
  const auto whole = FaceCodec::ToBlockSize(*picture);
  if (whole.Width % 4 != 0 || whole.Height % 4 != 0) std::abort();
  const auto blocks = FaceCodec::ToBc3WithMips(whole.Rgba, whole.Width, whole.Height);
  const auto back = FaceCodec::FromBc3WithMips(blocks, 0, whole.Width, whole.Height);
  if (back.size() != FaceCodec::RgbaSize(whole.Width, whole.Height)) std::abort();
  return 0;
}
