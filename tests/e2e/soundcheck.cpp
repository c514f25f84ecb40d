// Reads what the game sent to the sound card, as SDL's disk driver wrote it (48 kHz stereo
// 32-bit floats, the device format the game opens), and answers one question about a stretch of
// it. Places are byte offsets into the file, as its size stood at a moment of the test.
//
//   soundcheck FILE loud FROM TO DB LABEL     the stretch's RMS level is at least DB dBFS
//   soundcheck FILE quiet FROM TO DB LABEL    no sample of it is above DB dBFS
//   soundcheck FILE onset FROM DB MAX LABEL   a sound starts within MAX frames of FROM: a sample
//                                             above DB dBFS and twice the loudest of the half
//                                             second before (so it stands out of the tune)
//   soundcheck FILE noclip FROM TO LABEL      no sample at full scale
// Exit 0 when it holds, 1 when not, 2 on a bad call.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr long kRate = 48000;
constexpr long kFrameBytes = 8;

double db(double v) { return v > 0 ? 20 * std::log10(v) : -200; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: soundcheck FILE loud|quiet|onset|noclip ...\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "soundcheck: %s: cannot read\n", argv[1]);
        return 2;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const long frames = long(bytes.size()) / kFrameBytes;
    std::vector<float> s(size_t(frames) * 2);
    std::copy_n(bytes.data(), s.size() * sizeof(float), reinterpret_cast<char*>(s.data()));
    const std::string op = argv[2];
    auto frameAt = [&](const char* b) { return std::clamp(std::atol(b) / kFrameBytes, 0L, frames); };
    auto peak = [&](long from, long to) {
        float p = 0;
        for (long i = from * 2; i < to * 2; ++i) p = std::max(p, std::fabs(s[size_t(i)]));
        return p;
    };
    if ((op == "loud" || op == "quiet") && argc == 7) {
        const long from = frameAt(argv[3]), to = frameAt(argv[4]);
        const double want = std::atof(argv[5]);
        if (to <= from) {
            std::fprintf(stderr, "soundcheck: %s: nothing was written from %ld to %ld\n", argv[6], from, to);
            return 1;
        }
        double sum = 0;
        for (long i = from * 2; i < to * 2; ++i) sum += double(s[size_t(i)]) * s[size_t(i)];
        const double rms = db(std::sqrt(sum / double((to - from) * 2))), pk = db(peak(from, to));
        const bool ok = op == "loud" ? rms >= want : pk <= want;
        std::printf("soundcheck: %s: %.2f s, RMS %.1f dBFS, peak %.1f dBFS (%s %g)\n", argv[6],
                    double(to - from) / kRate, rms, pk, op == "loud" ? "RMS at least" : "peak at most", want);
        return ok ? 0 : 1;
    }
    if (op == "onset" && argc == 7) {
        const long from = frameAt(argv[3]), max = std::atol(argv[5]);
        const float floor = float(std::pow(10.0, std::atof(argv[4]) / 20));
        const float before = peak(std::max(0L, from - kRate / 2), from);
        const float level = std::max(floor, 2 * before);
        for (long f = from; f < frames; ++f)
            if (std::max(std::fabs(s[size_t(f) * 2]), std::fabs(s[size_t(f) * 2 + 1])) > level) {
                std::printf("soundcheck: %s: heard %ld frames (%.1f ms) after the press (at most %ld)\n", argv[6],
                            f - from, 1000.0 * double(f - from) / kRate, max);
                return f - from <= max ? 0 : 1;
            }
        std::fprintf(stderr, "soundcheck: %s: nothing above %.1f dBFS after the press\n", argv[6], db(level));
        return 1;
    }
    if (op == "noclip" && argc == 6) {
        const long from = frameAt(argv[3]), to = frameAt(argv[4]);
        const float pk = peak(from, to);
        std::printf("soundcheck: %s: peak %.2f dBFS over %.1f s\n", argv[5], db(pk), double(to - from) / kRate);
        return pk < 1.0f ? 0 : 1;
    }
    std::fprintf(stderr, "soundcheck: bad arguments for \"%s\"\n", op.c_str());
    return 2;
}
