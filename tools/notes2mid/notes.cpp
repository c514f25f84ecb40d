/*
 * Turns the text of a tune into a Song of parts and timed notes, and a Song into the bytes of a
 * one-track MIDI file. Parser works line by line, and its cursor, counted in ticks, decides where
 * each note starts; parts sound together, so each one begins again at tick 0. The first mistake
 * throws an Error, so a Song that comes back has at least one note and values within range.
 * write_midi relies on this when it divides by the tempo and casts fields to bytes unchecked.
 */
#include "notes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

namespace notes {

namespace {

// The slowest tempo gives 60e6 / 20 = 3000000 microseconds a beat, which still fits the three
// bytes write_midi has for it. The error text in set_tempo repeats both limits as words, so change
// them together.
constexpr double kMinTempo = 20.0;
constexpr double kMaxTempo = 400.0;
// Bounds a single length in parse_length and the running total of a part in event.
constexpr std::int64_t kMaxLengthTicks = std::int64_t{10000} * kTicksPerBeat;
constexpr int kDefaultVelocity = 90;
constexpr double kDefaultTempo = 120.0;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Digits only, in [lo, hi].
std::optional<int> parse_int(std::string_view text, int lo, int hi) {
    // Six digits at most, leading zeros included, so the sum below stays under a million and
    // cannot overflow an int before the range check.
    if (text.empty() || text.size() > 6) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (!is_digit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < lo || value > hi) return std::nullopt;
    return value;
}

// "12", "0.5", ".25", "1." as a non-negative decimal; nothing on anything else.
std::optional<double> parse_decimal(std::string_view text) {
    // There is no sign and no exponent, so "-1" and "1e3" give nothing.
    if (text.empty() || text.size() > 16) return std::nullopt;
    double whole = 0.0;
    double scale = 1.0;
    bool seen_point = false;
    bool seen_digit = false;
    for (char c : text) {
        if (c == '.') {
            if (seen_point) return std::nullopt;
            seen_point = true;
        } else if (is_digit(c)) {
            seen_digit = true;
            if (seen_point) {
                // Each digit after the point weighs a tenth of the one before: "1.25" goes 1, then
                // 1 + 2 * 0.1, then 1.2 + 5 * 0.01.
                scale /= 10.0;
                whole += (c - '0') * scale;
            } else {
                whole = whole * 10.0 + (c - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    // A lone "." gets through the loop, so it is turned away here.
    if (!seen_digit) return std::nullopt;
    return whole;
}

// Empty pieces are kept: "C4:" gives "C4" and "", and an empty text gives one empty piece. Callers
// count on this to notice a missing field, and line numbers stay right across blank lines. The
// pieces are views into the text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

// Words of one line; a '#' that begins a word starts a comment (so "F#4" is a pitch).
std::vector<std::string_view> words_of(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        words.push_back(line.substr(start, i - start));
    }
    return words;
}

// For error messages, which speak in beats as the source does: half a beat of ticks prints as
// "0.5".
std::string beats_text(std::int64_t ticks) {
    double beats = static_cast<double>(ticks) / kTicksPerBeat;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", beats);
    return buffer;
}

// The MIDI channels parts get, in order: every channel but 10 (index 9), which GM keeps for drums.
int channel_for_part(std::size_t index) { return index < 9 ? static_cast<int>(index) : static_cast<int>(index) + 1; }
// The last part has index 14 and gets channel 15, the highest that fits the low four bits of a
// MIDI status byte.
constexpr std::size_t kMaxParts = 15;

// What the part being read has reached so far. open_part replaces it whole, so a velocity set in
// one part does not carry over to the next.
struct PartState {
    std::int64_t cursor = 0;
    int velocity = kDefaultVelocity;
    bool program_set = false;
};

// Reads one text once: run adds to song_ and does not reset it. The file name is held by reference
// and the text as a view, so both must outlive the parser.
class Parser {
public:
    Parser(std::string_view text, const std::string& file) : text_(text), file_(file) {}

    Song run() {
        int number = 0;
        for (std::string_view line : split(text_, '\n')) {
            line_ = ++number;
            handle(words_of(line));
        }
        // The last part has no following 'part' line to close it, so its length is stored here,
        // before the longest part is taken as the song's length.
        finish_part();
        // A text with nothing but rests ends here too, as a rest adds no note.
        if (song_.notes.empty()) throw Error(file_, 1, "no notes");
        for (const Part& part : song_.parts) song_.length = std::max(song_.length, part.length);
        return song_;
    }

private:
    [[noreturn]] void fail(const std::string& message) const { throw Error(file_, line_, message); }

    void handle(const std::vector<std::string_view>& words) {
        if (words.empty()) return;
        std::string_view head = words[0];
        // words_of makes no empty words, so the first character exists.
        if (head[0] == '@') return;  // an option for the sound pipeline, not for this tool
        if (head == "tempo") return set_tempo(words);
        if (head == "program") return set_program(words);
        if (head == "velocity") return set_velocity(words);
        if (head == "part") return start_part(words);
        if (head == "bar") return set_bar(words);
        // Keywords count only at the start of a line; further along, "tempo" is read as a note and
        // fails.
        for (std::string_view word : words) event(word);
    }

    void expect_one_argument(const std::vector<std::string_view>& words) const {
        if (words.size() != 2) fail("'" + std::string(words[0]) + "' takes one value");
    }

    void set_tempo(const std::vector<std::string_view>& words) {
        expect_one_argument(words);
        if (tempo_line_ != 0) fail("tempo set twice (first on line " + std::to_string(tempo_line_) + ")");
        // A rest adds no note but moves the cursor, hence the second test. Setting the tempo opens
        // no part, so it may stand before the first 'part' line.
        if (!song_.notes.empty() || any_time_passed_) fail("tempo must come before the first note");
        std::optional<double> bpm = parse_decimal(words[1]);
        if (!bpm || *bpm < kMinTempo || *bpm > kMaxTempo) fail("tempo '" + std::string(words[1]) + "' is not a number of beats per minute from 20 to 400");
        tempo_line_ = line_;
        // Microseconds per beat, rounded: 120 beats a minute gives 500000.
        song_.tempo_us = static_cast<int>(std::lround(60e6 / *bpm));
    }

    void set_program(const std::vector<std::string_view>& words) {
        expect_one_argument(words);
        std::optional<int> program = parse_int(words[1], 0, 127);
        if (!program) fail("program '" + std::string(words[1]) + "' is not a General MIDI program from 0 to 127");
        // Must come before the look at state_: when this opens the first part, it also resets
        // state_.
        Part& part = current_part();
        if (state_.program_set) fail("program set twice in one part");
        state_.program_set = true;
        part.program = *program;
    }

    void set_velocity(const std::vector<std::string_view>& words) {
        expect_one_argument(words);
        std::optional<int> velocity = parse_int(words[1], 1, 127);
        if (!velocity) fail("velocity '" + std::string(words[1]) + "' is not from 1 to 127");
        // Called for its effect alone. Opening the first part after the next line would put the
        // velocity back to the default.
        current_part();
        state_.velocity = *velocity;
    }

    void set_bar(const std::vector<std::string_view>& words) {
        expect_one_argument(words);
        std::optional<std::int64_t> ticks = parse_length(words[1]);
        if (!ticks) fail("bar '" + std::string(words[1]) + "' is not a number of beats");
        // Belongs to the parser, not to the part, so it holds for later parts until another 'bar'
        // line. parse_length gives at least 1, which leaves 0 to mean that no bar was set.
        bar_ticks_ = *ticks;
    }

    void start_part(const std::vector<std::string_view>& words) {
        if (words.size() > 2) fail("'part' takes at most a name");
        // Notes, 'program', 'velocity' or a "|" before any 'part' line open an unnamed part
        // through current_part; named parts may not follow it.
        if (!song_.parts.empty() && !named_parts_) fail("'part' after notes or settings outside any part: put them all in parts");
        // Stores the old part's length while state_ still has its cursor; open_part clears it.
        finish_part();
        if (song_.parts.size() == kMaxParts) fail("more than 15 parts");
        named_parts_ = true;
        open_part(words.size() == 2 ? std::string(words[1]) : std::string());
    }

    // The reference lasts until another part is added, since that may move the vector's contents.
    Part& current_part() {
        if (song_.parts.empty()) open_part(std::string());
        return song_.parts.back();
    }

    void open_part(std::string name) {
        Part part;
        part.name = std::move(name);
        // Taken before the push, so the number of parts so far is the new part's index.
        part.channel = channel_for_part(song_.parts.size());
        song_.parts.push_back(part);
        state_ = PartState{};
    }

    void finish_part() {
        // The cursor has passed trailing rests as well, so they count towards the length and keep
        // a looping tune in time.
        if (!song_.parts.empty()) song_.parts.back().length = state_.cursor;
    }

    // Reads one word. "C4+E4:1/2:100" puts two notes at the cursor, each half a beat long at
    // velocity 100, then moves the cursor on by half a beat, once for the whole chord. A velocity
    // given here holds for this word alone.
    void event(std::string_view word) {
        Part& part = current_part();
        if (word == "|") return bar_line();
        std::vector<std::string_view> fields = split(word, ':');
        if (fields.size() < 2 || fields.size() > 3)
            fail("'" + std::string(word) + "' is not a note (PITCH:BEATS or PITCH:BEATS:VELOCITY), a rest (r:BEATS) or a known word");
        std::optional<std::int64_t> length = parse_length(fields[1]);
        if (!length) fail("'" + std::string(fields[1]) + "' in '" + std::string(word) + "' is not a length in beats");
        int velocity = state_.velocity;
        if (fields.size() == 3) {
            std::optional<int> v = parse_int(fields[2], 1, 127);
            if (!v) fail("velocity '" + std::string(fields[2]) + "' in '" + std::string(word) + "' is not from 1 to 127");
            velocity = *v;
        }
        if (fields[0] == "r" || fields[0] == "R") {
            if (fields.size() == 3) fail("a rest has no velocity: '" + std::string(word) + "'");
        } else {
            for (std::string_view name : split(fields[0], '+')) {
                std::optional<int> pitch = parse_pitch(name);
                if (!pitch) {
                    // Built with += : GCC 12 warns wrongly about "literal" + std::string when optimising.
                    std::string why = "'";
                    why += name;
                    why += "' in '";
                    why += word;
                    why += "' is not a pitch (C4, F#5, Bb3 or 0..127)";
                    fail(why);
                }
                song_.notes.push_back(Note{state_.cursor, *length, part.channel, *pitch, velocity});
            }
        }
        // One length is at most 10000 beats and the cursor was within the same limit, so the sum
        // cannot overflow before the check below.
        state_.cursor += *length;
        any_time_passed_ = true;
        if (state_.cursor > kMaxLengthTicks) fail("the part is longer than 10000 beats");
    }

    void bar_line() {
        // Until a 'bar' line is read, "|" is mere decoration and is not checked.
        if (bar_ticks_ == 0) return;
        // Counted from the start of the part: with a bar of 4 beats, a "|" after 7 beats leaves 3
        // over and fails.
        if (state_.cursor % bar_ticks_ != 0)
            fail("bar line at beat " + beats_text(state_.cursor) + " of the part, not on a bar of " + beats_text(bar_ticks_) + " beats");
    }

    std::string_view text_;
    const std::string& file_;
    int line_ = 0;
    Song song_{static_cast<int>(std::lround(60e6 / kDefaultTempo)), {}, {}, 0};
    PartState state_;
    // 0 means not set yet, as lines are counted from 1.
    int tempo_line_ = 0;
    bool named_parts_ = false;
    bool any_time_passed_ = false;
    std::int64_t bar_ticks_ = 0;
};

}  // namespace

// The text reads like "tune.notes:3: more than 15 parts"; the line is also kept by itself.
Error::Error(const std::string& file, int line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message), line_(line) {}

// Gives the MIDI note number, with C4 as 60. Bb3 is 11 for B, less 1 for the flat, plus (3 + 1) *
// 12, which makes 58.
std::optional<int> parse_pitch(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (is_digit(text[0])) return parse_int(text, 0, 127);
    // Octaves begin at C, so A and B stand at the top of theirs, 9 and 11 semitones up.
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = text[0];
    if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int value = kSemitone[letter - 'A'];
    std::size_t i = 1;
    int accidentals = 0;
    // The first letter is already taken, so a 'b' here is a flat: "bb3" is B flat.
    for (; i < text.size() && (text[i] == '#' || text[i] == 'b'); ++i) {
        value += text[i] == '#' ? 1 : -1;
        if (++accidentals > 2) return std::nullopt;
    }
    bool negative = i < text.size() && text[i] == '-';
    if (negative) ++i;
    std::optional<int> octave = parse_int(text.substr(i), 0, 9);
    // The octave has to be written, and -1 is the one negative octave, where C-1 is note 0.
    if (!octave || (negative && *octave != 1)) return std::nullopt;
    int midi = ((negative ? -1 : *octave) + 1) * 12 + value;
    // The top octave is cut short: G9 is 127, while G#9 would be 128 and is refused.
    if (midi < 0 || midi > 127) return std::nullopt;
    return midi;
}

// Takes a fraction such as "3/2" or a decimal such as "1.5", both one and a half beats, and rounds
// to the nearest tick.
std::optional<std::int64_t> parse_length(std::string_view text) {
    double beats = 0.0;
    std::size_t slash = text.find('/');
    if (slash != std::string_view::npos) {
        std::optional<int> top = parse_int(text.substr(0, slash), 1, 100000);
        std::optional<int> bottom = parse_int(text.substr(slash + 1), 1, 100000);
        if (!top || !bottom) return std::nullopt;
        beats = static_cast<double>(*top) / *bottom;
    } else {
        std::optional<double> value = parse_decimal(text);
        if (!value) return std::nullopt;
        beats = *value;
    }
    if (beats > static_cast<double>(kMaxLengthTicks / kTicksPerBeat)) return std::nullopt;
    std::int64_t ticks = std::llround(beats * kTicksPerBeat);
    // Turns away zero and anything that rounds to it, so every note and rest takes up time.
    if (ticks < 1) return std::nullopt;
    return ticks;
}

Song parse(std::string_view text, const std::string& file) { return Parser(text, file).run(); }

// MIDI's variable-length number: seven bits a byte, highest group first, with the top bit set on
// all but the last. 200 is 1 * 128 + 72, so it becomes 0x81 0x48. Five bytes are enough for 32
// bits.
void append_vlq(std::vector<std::uint8_t>& out, std::uint32_t value) {
    std::uint8_t bytes[5];
    int count = 0;
    // Runs at least once, so that 0 still gives one byte.
    do {
        bytes[count++] = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (count > 1) out.push_back(static_cast<std::uint8_t>(bytes[--count] | 0x80));
    out.push_back(bytes[0]);
}

std::vector<std::uint8_t> write_midi(const Song& song, int repeat, double tail_seconds) {
    struct Event {
        std::int64_t tick;
        int order;  // at one tick: settings, then note-offs (so a repeated pitch strikes again), then note-ons
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Event> events;
    const std::uint32_t tempo = static_cast<std::uint32_t>(song.tempo_us);
    // The tempo goes highest byte first: 500000 is written 07 A1 20. This event is there for any
    // song, so events.back() below has something to read.
    events.push_back({0, 0, {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(tempo >> 16), static_cast<std::uint8_t>(tempo >> 8), static_cast<std::uint8_t>(tempo)}});
    for (const Part& part : song.parts)
        events.push_back({0, 0, {static_cast<std::uint8_t>(0xC0 | part.channel), static_cast<std::uint8_t>(part.program)}});
    for (int pass = 0; pass < repeat; ++pass) {
        // Passes follow each other by the length of the longest part, so shorter parts wait in
        // silence for the next pass.
        std::int64_t offset = song.length * pass;
        for (const Note& note : song.notes) {
            auto ch = static_cast<std::uint8_t>(note.channel);
            auto pitch = static_cast<std::uint8_t>(note.pitch);
            events.push_back({offset + note.tick, 2, {static_cast<std::uint8_t>(0x90 | ch), pitch, static_cast<std::uint8_t>(note.velocity)}});
            events.push_back({offset + note.tick + note.length, 1, {static_cast<std::uint8_t>(0x80 | ch), pitch, 0x40}});
        }
    }
    // Track times are gaps from the event before, so ticks must not go backwards. Being stable,
    // the sort leaves notes of a chord in the order they were written.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return std::tie(a.tick, a.order) < std::tie(b.tick, b.order); });

    // Seconds to beats to ticks: 2 seconds at 500000 microseconds a beat are 4 beats. A negative
    // tail counts as none.
    std::int64_t tail_ticks = std::llround(std::max(0.0, tail_seconds) * 1e6 / song.tempo_us * kTicksPerBeat);
    std::int64_t end = std::max(song.length * repeat, events.back().tick) + tail_ticks;

    std::vector<std::uint8_t> track;
    std::int64_t now = 0;
    for (const Event& e : events) {
        append_vlq(track, static_cast<std::uint32_t>(e.tick - now));
        track.insert(track.end(), e.bytes.begin(), e.bytes.end());
        now = e.tick;
    }
    // The end marker carries the remaining gap, so closing rests and the tail are part of the
    // track's length. end is not before the last event, so the gap cannot be negative.
    append_vlq(track, static_cast<std::uint32_t>(end - now));
    track.insert(track.end(), {0xFF, 0x2F, 0x00});

    // A header of 6 bytes: format 0, one track, and the ticks per beat. The track's size has to
    // come before its data, which is why the track is built first.
    std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, kTicksPerBeat >> 8, kTicksPerBeat & 0xFF, 'M', 'T', 'r', 'k'};
    const auto size = static_cast<std::uint32_t>(track.size());
    // Byte by byte: GCC 12 warns wrongly about an initializer-list insert here when optimising.
    for (int shift = 24; shift >= 0; shift -= 8) file.push_back(static_cast<std::uint8_t>(size >> shift));
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

// One pass without the tail, in whole numbers throughout; adding half the divisor rounds to the
// nearest frame. 4 beats at 500000 microseconds each last 2 seconds, which is 88200 frames at a
// rate of 44100.
std::int64_t length_in_frames(const Song& song, int rate) {
    const std::int64_t num = song.length * song.tempo_us * rate;
    const std::int64_t den = std::int64_t{1000000} * kTicksPerBeat;
    return (num + den / 2) / den;
}

}  // namespace notes
