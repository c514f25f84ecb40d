// The .notes text format (see tools/README.md) and its Standard MIDI File writer.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace notes {

inline constexpr int kTicksPerBeat = 480;

struct Note {
    std::int64_t tick = 0;    // start, from the beginning of the tune
    std::int64_t length = 0;  // in ticks, > 0
    int channel = 0;
    int pitch = 60;           // MIDI note number, 60 = C4
    int velocity = 90;
};

struct Part {
    std::string name;
    int channel = 0;
    int program = 0;          // General MIDI program, 0..127
    std::int64_t length = 0;  // ticks
};

struct Song {
    int tempo_us = 500000;    // microseconds per beat
    std::vector<Part> parts;
    std::vector<Note> notes;  // in the order written
    std::int64_t length = 0;  // one pass, in ticks: the longest part
};

// A parse error; what() reads "FILE:LINE: message".
class Error : public std::runtime_error {
public:
    Error(const std::string& file, int line, const std::string& message);
    int line() const { return line_; }

private:
    int line_;
};

// "C4" = 60, "A4" = 69, "F#5", "Bb3", "Cb4" (= B3), or a MIDI number "0".."127".
std::optional<int> parse_pitch(std::string_view text);

// Beats as "1", "0.5", ".25" or "1/3", in ticks; nothing if malformed, not positive, or under one tick.
std::optional<std::int64_t> parse_length(std::string_view text);

// The whole file; throws Error naming `file` and the line.
Song parse(std::string_view text, const std::string& file);

// A format 0 MIDI file: the tune `repeat` times back to back, then `tail_seconds` of quiet
// so that a renderer lets the last notes ring out.
std::vector<std::uint8_t> write_midi(const Song& song, int repeat, double tail_seconds);

// One pass of the tune, in sample frames at `rate` (rounded to the nearest frame).
std::int64_t length_in_frames(const Song& song, int rate);

// MIDI's variable-length quantity, appended to `out`.
void append_vlq(std::vector<std::uint8_t>& out, std::uint32_t value);

}  // namespace notes
