// Any bytes are a face file or none, and never throw; the blocks of one that is decode in full.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "presentation/cards/face_codec.h"
#include "presentation/cards/face_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quennath::presentation;
  const std::span file(data, size);
  const auto header = FaceHeader::Read(file);
  if (!header) return 0;
  if (size != FaceHeader::kLength + FaceCodec::Bc3ChainSize(header->Width, header->Height))
    std::abort();
  const auto rgba =
      FaceCodec::FromBc3WithMips(file, FaceHeader::kLength, header->Width, header->Height);
  if (rgba.size() != FaceCodec::RgbaSize(header->Width, header->Height)) std::abort();
  return 0;
}
