// The checks an Ogg Vorbis file passes before it is decoded: every page whole, in place and
// with its checksum right, one stream (never chained or multiplexed) ending on its last page, and the comment header's
// lengths within their packet. A truncated or damaged file is then an error that says where,
// instead of whatever the decoder makes of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

// True when the file passes, with `endGranule` the last page's granule position (the stream's
// length in frames, as the content build writes it; negative: none given); else false with
// `error` = "LABEL: what is wrong (and where)".
bool checkOggPages(const std::uint8_t* d, std::size_t size, const std::string& label, std::int64_t& endGranule,
                   std::string& error);

}  // namespace eng
