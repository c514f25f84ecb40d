// notes2mid: turns a .notes file into a Standard MIDI File for fluidsynth.
//
//   notes2mid [--repeat N] [--tail SECONDS] [--print-frames RATE] IN.notes OUT.mid
//
// --repeat writes the tune N times back to back (the pipeline renders a looping tune three
// times and keeps the middle pass, so its start already holds the previous pass's ringing).
// --print-frames prints the length of one pass in sample frames at RATE.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "notes.h"

namespace {

int usage() {
    std::cerr << "usage: notes2mid [--repeat N] [--tail SECONDS] [--print-frames RATE] IN.notes OUT.mid\n";
    return 2;
}

bool parse_number(const char* text, double lo, double hi, double& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text, &end);
    return errno == 0 && end != text && *end == '\0' && out >= lo && out <= hi;
}

}  // namespace

int main(int argc, char** argv) {
    double repeat = 1;
    double tail = 2.0;
    double rate = 0;
    std::string in;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if ((arg == "--repeat" || arg == "--tail" || arg == "--print-frames") && i + 1 < argc) {
            const char* value = argv[++i];
            bool ok = arg == "--repeat"  ? parse_number(value, 1, 16, repeat) && repeat == std::floor(repeat)
                      : arg == "--tail" ? parse_number(value, 0, 60, tail)
                                        : parse_number(value, 1000, 384000, rate);
            if (!ok) {
                std::cerr << "error: notes2mid: bad value '" << value << "' for " << arg << "\n";
                return 2;
            }
        } else if (!arg.empty() && arg[0] == '-') {
            return usage();
        } else if (in.empty()) {
            in = arg;
        } else if (out.empty()) {
            out = arg;
        } else {
            return usage();
        }
    }
    if (in.empty() || out.empty()) return usage();

    std::ifstream file(in, std::ios::binary);
    if (!file) {
        std::cerr << "error: " << in << ": cannot read: " << std::strerror(errno) << "\n";
        return 1;
    }
    std::ostringstream text;
    text << file.rdbuf();

    notes::Song song;
    try {
        song = notes::parse(text.str(), in);
    } catch (const notes::Error& e) {
        std::cerr << "error: " << e.what() << "\n";
        return 1;
    }

    std::vector<std::uint8_t> midi = notes::write_midi(song, static_cast<int>(repeat), tail);
    std::ofstream sink(out, std::ios::binary | std::ios::trunc);
    sink.write(reinterpret_cast<const char*>(midi.data()), static_cast<std::streamsize>(midi.size()));
    sink.close();
    if (!sink) {
        std::cerr << "error: " << out << ": cannot write\n";
        std::remove(out.c_str());
        return 1;
    }
    if (rate > 0) std::cout << notes::length_in_frames(song, static_cast<int>(rate)) << "\n";
    return 0;
}
