// The "-lh5-" compressor of our LHA writer: LZSS over an 8 KiB window with
// Huffman-coded blocks, in the bit layout every LHA unpacker reads, and the
// CRC-16 that LHA headers carry.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lha {

// CRC-16 as LHA computes it (reflected polynomial 0xA001, start 0); pass the
// result of one call as `crc` of the next to continue over more bytes.
std::uint16_t crc16(std::string_view data, std::uint16_t crc = 0);

// The "-lh5-" stream of data. Its length is known from the header, so the
// stream carries no end mark.
std::string lh5Encode(std::string_view data);

// The code lengths of the Huffman code the encoder builds for these symbol
// frequencies: 0 for unused symbols, at most 16 bits (the most an LHA reader
// takes), shorter for the more frequent. With fewer than two symbols in use
// every length is 0: such a set is sent as its one symbol.
std::vector<std::uint8_t> huffmanLengths(const std::vector<std::uint32_t>& freq);

}  // namespace lha
