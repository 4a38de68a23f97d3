// The "-lh5-" compressor of our LHA writer: LZSS over an 8 KiB window with
// Huffman-coded blocks, in the bit layout every LHA unpacker reads, and the
// CRC-16 that LHA headers carry.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace lha {

// CRC-16 as LHA computes it (reflected polynomial 0xA001, start 0); pass the
// result of one call as `crc` of the next to continue over more bytes.
std::uint16_t crc16(std::string_view data, std::uint16_t crc = 0);

// The "-lh5-" stream of data. Its length is known from the header, so the
// stream carries no end mark.
std::string lh5Encode(std::string_view data);

}  // namespace lha
