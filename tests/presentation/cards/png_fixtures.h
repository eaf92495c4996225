#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quennath::presentation {

/// A PNG chunk with its length and CRC.
std::string Chunk(std::string_view type, std::string_view data);
/// The IHDR data of an 8-bit or other picture.
std::string Ihdr(std::uint32_t width, std::uint32_t height, int colourType, int depth = 8,
                 int interlace = 0);
/// Filtered rows, zlib-compressed.
std::string Compressed(std::string_view filtered);

/// Signature, header, the other chunks given, IDAT of `filtered`, and IEND unless `ended` is false.
std::string Png(std::string_view ihdr, std::string_view filtered, std::string_view between = {},
                bool ended = true);

std::vector<std::uint8_t> AsBytes(std::string_view text);

}  // namespace quennath::presentation
