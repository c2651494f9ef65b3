// Compressed RTF (PR_RTF_COMPRESSED): the LZ77 form "LZFu" with its
// pre-loaded dictionary and CRC, and the stored form "MELA". Decompress
// checks sizes, the CRC and every back reference, so damaged data gives
// MsgFormatError rather than text made up from it. Wrap stores RTF in the
// "MELA" form, which every reader takes.
#pragma once

#include <string>
#include <string_view>

namespace corvane::sim::msg {

std::string DecompressRtf(std::string_view data);
std::string WrapRtf(std::string_view rtf);

}  // namespace corvane::sim::msg
