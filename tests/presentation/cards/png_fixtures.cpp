/*
 * Builds PNG bytes in memory from parts the caller picks. Png joins the signature, a header chunk
 * from Ihdr, any chunks given and an IDAT of the compressed rows, while Chunk frames each piece.
 * The values are not checked against each other, so a header may disagree with the rows after it.
 */
#include "png_fixtures.h"

#include <zlib.h>

namespace quennath::presentation {
namespace {

std::string BigEndian(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
          static_cast<char>(value >> 8), static_cast<char>(value)};
}

}  // namespace

std::string Chunk(std::string_view type, std::string_view data) {
  std::string body = std::string(type) + std::string(data);
  // The CRC covers the type and the data but not the length, while the length counts the data
  // alone.
  const auto crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
  return BigEndian(std::uint32_t(data.size())) + body + BigEndian(std::uint32_t(crc));
}

std::string Ihdr(std::uint32_t width, std::uint32_t height, int colourType, int depth,
                 int interlace) {
  return Chunk("IHDR", BigEndian(width) + BigEndian(height) +
                           std::string{static_cast<char>(depth), static_cast<char>(colourType), 0,
                                       0, static_cast<char>(interlace)});
}

std::string Compressed(std::string_view filtered) {
  uLongf length = compressBound(uLong(filtered.size()));
  std::string out(length, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &length,
           reinterpret_cast<const Bytef*>(filtered.data()), uLong(filtered.size()));
  // The buffer was sized for the worst case; without this cut its unused zeros would end up in the
  // IDAT.
  out.resize(length);
  return out;
}

std::string Png(std::string_view ihdr, std::string_view filtered, std::string_view between,
                bool ended) {
  std::string png = "\x89PNG\r\n\x1a\n";
  // Goes in as given, so it must be a whole chunk.
  png += ihdr;
  png += between;
  png += Chunk("IDAT", Compressed(filtered));
  if (ended) png += Chunk("IEND", "");
  return png;
}

std::vector<std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()),
          reinterpret_cast<const std::uint8_t*>(text.data()) + text.size()};
}

}  // namespace quennath::presentation
