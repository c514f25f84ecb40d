#include "platform/audio/ogg_pages.h"

#include <array>
#include <cstring>
#include <vector>

namespace eng {

namespace {

std::uint32_t rd32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

// The Ogg page checksum (polynomial 0x04C11DB7, no reflection, starting at zero), eight bytes
// a step: table k holds a byte's remainder k bytes further on. A byte at a time it was most of
// the time to read the tune at start-up.
using OggCrcTables = std::array<std::array<std::uint32_t, 256>, 8>;
constexpr OggCrcTables makeOggCrcTables() {
    OggCrcTables t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t r = i << 24;
        for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : (r << 1);
        t[0][i] = r;
    }
    for (std::size_t k = 1; k < 8; ++k)
        for (std::size_t i = 0; i < 256; ++i) t[k][i] = (t[k - 1][i] << 8) ^ t[0][t[k - 1][i] >> 24];
    return t;
}
constexpr OggCrcTables kOggCrc = makeOggCrcTables();

std::uint32_t oggCrc(std::uint32_t crc, const std::uint8_t* p, std::size_t n) {
    const auto& t = kOggCrc;
    for (; n >= 8; n -= 8, p += 8) {
        const std::uint32_t a = crc ^ (std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3]);
        crc = t[7][a >> 24] ^ t[6][(a >> 16) & 255] ^ t[5][(a >> 8) & 255] ^ t[4][a & 255] ^ t[3][p[4]] ^ t[2][p[5]] ^
              t[1][p[6]] ^ t[0][p[7]];
    }
    for (; n > 0; --n, ++p) crc = (crc << 8) ^ t[0][((crc >> 24) ^ *p) & 0xFF];
    return crc;
}

// The comment header (the stream's second packet): texts the game never reads. The decoder
// refuses one whose lengths run past the packet too, but only as "bad header"; this says which.
bool checkVorbisComments(const std::vector<std::uint8_t>& p, const std::string& at, std::string& error) {
    auto fail = [&](const std::string& what) {
        error = at + "damaged Vorbis comment header: " + what;
        return false;
    };
    if (p.size() < 7 || p[0] != 3 || std::memcmp(p.data() + 1, "vorbis", 6) != 0)
        return fail("not where the second packet should hold it");
    std::size_t pos = 7;
    auto length = [&](std::uint32_t& n) {
        if (p.size() - pos < 4) return false;
        n = rd32(p.data() + pos);
        pos += 4;
        return true;
    };
    std::uint32_t n = 0;
    if (!length(n) || n > p.size() - pos) return fail("the vendor text runs past the packet's end");
    pos += n;
    std::uint32_t count = 0;
    if (!length(count)) return fail("cut off before the number of comments");
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!length(n) || n > p.size() - pos)
            return fail("comment " + std::to_string(i + 1) + " of " + std::to_string(count) + " runs past the packet's end");
        pos += n;
    }
    if (pos >= p.size()) return fail("cut off before its framing bit");
    return true;
}

}  // namespace

// The decoder skips a damaged page as a gap and cannot tell a cut-off file from a short one, so
// the pages are walked first (complete, checksummed, one stream ending with its end-of-stream
// page): a truncated or damaged file is a clear error, and the decoder only ever sees intact pages.
bool checkOggPages(const std::uint8_t* d, std::size_t size, const std::string& label, std::int64_t& endGranule,
                   std::string& error) {
    const std::string at = label + ": ";
    std::size_t pos = 0;
    bool lastWasEnd = false;
    int pages = 0;
    std::uint32_t firstSerial = 0;
    // The first two packets (identification, comments), put together from their segments.
    std::vector<std::uint8_t> packet;
    int packets = 0;
    while (pos < size) {
        const std::string page = "Ogg page at byte " + std::to_string(pos);
        const std::size_t left = size - pos;
        if (left < 27) {
            error = at + "truncated " + page + " (header cut off)";
            return false;
        }
        const std::uint8_t* h = d + pos;
        if (std::memcmp(h, "OggS", 4) != 0) {
            error = at + "damaged: no " + page + " where one should begin";
            return false;
        }
        if (h[4] != 0) {
            error = at + page + " has unknown version " + std::to_string(h[4]);
            return false;
        }
        const std::size_t segments = h[26];
        if (left < 27 + segments) {
            error = at + "truncated " + page + " (segment table cut off)";
            return false;
        }
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) body += h[27 + i];
        const std::size_t pageBytes = 27 + segments + body;
        if (left < pageBytes) {
            error = at + "truncated " + page + " (needs " + std::to_string(pageBytes) + " bytes, " +
                    std::to_string(left) + " remain)";
            return false;
        }
        static constexpr std::uint8_t kZero[4] = {};  // the checksum field counts as zero
        std::uint32_t crc = oggCrc(0, h, 22);
        crc = oggCrc(crc, kZero, 4);
        crc = oggCrc(crc, h + 26, pageBytes - 26);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
        // Fuzzing: random changes never keep a checksum right, so they would never reach the decoder.
        crc = rd32(h + 22);
#endif
        if (crc != rd32(h + 22)) {
            error = at + "damaged " + page + " (checksum mismatch)";
            return false;
        }
        // One stream a file, as the content build writes it: a chained or multiplexed one
        // could change rate or channels part way through.
        const std::uint32_t serial = rd32(h + 14);
        if (pages == 0) firstSerial = serial;
        else if ((h[5] & 0x02) != 0 || serial != firstSerial || lastWasEnd) {
            error = at + page + " begins another stream; only one Ogg Vorbis stream a file is supported";
            return false;
        }
        for (std::size_t i = 0, from = 27 + segments; i < segments && packets < 2; from += h[27 + i], ++i) {
            packet.insert(packet.end(), h + from, h + from + h[27 + i]);
            if (h[27 + i] == 255) continue;  // the packet goes on in the next segment
            if (++packets == 2 && !checkVorbisComments(packet, at + "Ogg page at byte " + std::to_string(pos) + ": ", error))
                return false;
            packet.clear();
        }
        lastWasEnd = (h[5] & 0x04) != 0;
        endGranule = std::int64_t(rd32(h + 6) | std::uint64_t(rd32(h + 10)) << 32);
        ++pages;
        pos += pageBytes;
    }
    if (pages == 0 || !lastWasEnd) {
        error = at + "truncated: the Ogg stream ends without its last page";
        return false;
    }
    return true;
}

}  // namespace eng
