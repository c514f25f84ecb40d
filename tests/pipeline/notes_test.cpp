// The .notes format and its MIDI writer (tools/notes2mid).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "notes.h"

namespace {

using notes::kTicksPerBeat;

// ---- Pitches and lengths ----

TEST(NotesPitch, NamesAndNumbers) {
    // MIDI counts twelve semitones to an octave with C4 at 60, so a name gives 12 * (octave + 1)
    // plus its semitone: F#5 is 12 * 6 + 6 = 78.
    struct Case {
        const char* text;
        int midi;
    };
    // An accidental may carry the pitch across the octave line: Cb4 is 60 - 1 = 59 and B#3 is 59 +
    // 1 = 60. In "bb3" the first b is the note and the second the flat. A bare number is the MIDI
    // number itself.
    const Case cases[] = {
        {"C4", 60}, {"A4", 69}, {"c4", 60}, {"F#5", 78}, {"Bb3", 58}, {"bb3", 58}, {"Cb4", 59}, {"B#3", 60},
        {"E#4", 65}, {"C##4", 62}, {"Dbb4", 60}, {"C-1", 0}, {"G9", 127}, {"C0", 12}, {"60", 60}, {"0", 0}, {"127", 127},
    };
    for (const Case& c : cases) {
        std::optional<int> pitch = notes::parse_pitch(c.text);
        // ASSERT leaves the test here, so the empty optional is not read on the next line.
        ASSERT_TRUE(pitch.has_value()) << c.text;
        EXPECT_EQ(*pitch, c.midi) << c.text;
    }
}

// The range 0 to 127 is checked after the accidental is applied: G9 is 127 and valid, but G#9
// would be 128, and Cb-1 would be -1. The rest sign "r" is not a pitch either.
TEST(NotesPitch, RejectsWhatIsNotAPitch) {
    for (const char* text : {"", "H4", "C", "C#", "C10", "G#9", "Cb-1", "128", "-1", "C4x", "C###4", "C-2", "#4", "r"}) {
        EXPECT_FALSE(notes::parse_pitch(text).has_value()) << text;
    }
}

TEST(NotesLength, BeatsToTicks) {
    struct Case {
        const char* text;
        std::int64_t ticks;
    };
    // A beat has 480 ticks, so 1/3 gives 160 and 3/2 gives 720. A decimal may leave out the digits
    // on one side of its point, but not on both.
    const Case cases[] = {
        {"1", 480}, {"0.5", 240}, {".25", 120}, {"2.", 960}, {"1/3", 160}, {"3/2", 720}, {"0.125", 60}, {"16", 7680},
    };
    for (const Case& c : cases) {
        std::optional<std::int64_t> ticks = notes::parse_length(c.text);
        ASSERT_TRUE(ticks.has_value()) << c.text;
        EXPECT_EQ(*ticks, c.ticks) << c.text;
    }
    // A length must come to at least one tick: 0.001 beats would be 0.48 of a tick. There is an
    // upper limit too, which 20000 beats exceeds. Exponents are not read, so "1e3" fails.
    for (const char* text : {"", "0", "0.0", "-1", "abc", "1/0", "0/4", "1.2.3", "0.001", "1/", "/2", ".", "1e3", "20000"}) {
        EXPECT_FALSE(notes::parse_length(text).has_value()) << text;
    }
}

// ---- Parsing whole files ----

TEST(NotesParse, EventsFollowOneAnotherWithChordsRestsAndVelocities) {
    // The time line in ticks: C4 from 0 to 480, a rest of 240, the chord from 720 to 960, then F#4
    // for 160, ending at 1120. Tempo 100 makes a beat 60000000 / 100 = 600000 microseconds.
    notes::Song song = notes::parse(
        "# a comment line\n"
        "tempo 100\n"
        "velocity 70\n"
        "C4:1 r:0.5 E4+G4:0.5:100   # a chord after a rest\n"
        "F#4:1/3\n",
        "t.notes");
    EXPECT_EQ(song.tempo_us, 600000);
    ASSERT_EQ(song.notes.size(), 4u);
    const notes::Note& c = song.notes[0];
    EXPECT_EQ(c.tick, 0);
    EXPECT_EQ(c.length, 480);
    EXPECT_EQ(c.pitch, 60);
    EXPECT_EQ(c.velocity, 70);
    // Notes of a chord share one start and move the time on once. Their velocity of 100 belongs to
    // this event only; the next note is back at the header's 70.
    for (int i : {1, 2}) {
        EXPECT_EQ(song.notes[i].tick, 720);
        EXPECT_EQ(song.notes[i].length, 240);
        EXPECT_EQ(song.notes[i].velocity, 100);
    }
    EXPECT_EQ(song.notes[1].pitch, 64);
    EXPECT_EQ(song.notes[2].pitch, 67);
    EXPECT_EQ(song.notes[3].tick, 960);
    EXPECT_EQ(song.notes[3].pitch, 66);
    EXPECT_EQ(song.notes[3].velocity, 70);
    EXPECT_EQ(song.length, 960 + 160);
}

TEST(NotesParse, DefaultsWithoutHeader) {
    notes::Song song = notes::parse("C4:1\n", "t.notes");
    EXPECT_EQ(song.tempo_us, 500000);  // 120 beats a minute
    // Notes written without any "part" line still get one part, on channel 0.
    ASSERT_EQ(song.parts.size(), 1u);
    EXPECT_EQ(song.parts[0].program, 0);
    EXPECT_EQ(song.parts[0].channel, 0);
    EXPECT_EQ(song.notes[0].velocity, 90);
}

TEST(NotesParse, PartsRunTogetherOnTheirOwnChannelsAndPrograms) {
    notes::Song song = notes::parse(
        "tempo 90\n"
        "part melody\nprogram 10\nC5:1 D5:1 E5:1\n"
        "part bass\nprogram 12\nvelocity 50\nC3:2\n",
        "t.notes");
    ASSERT_EQ(song.parts.size(), 2u);
    EXPECT_EQ(song.parts[0].name, "melody");
    EXPECT_EQ(song.parts[0].program, 10);
    EXPECT_EQ(song.parts[1].program, 12);
    EXPECT_NE(song.parts[0].channel, song.parts[1].channel);
    EXPECT_EQ(song.parts[0].length, 3 * kTicksPerBeat);
    EXPECT_EQ(song.parts[1].length, 2 * kTicksPerBeat);
    EXPECT_EQ(song.length, 3 * kTicksPerBeat);  // the longest part
    // Notes are stored part after part, not sorted by tick: the last one is the bass although it
    // starts at 0 with the melody.
    const notes::Note& bass = song.notes.back();
    EXPECT_EQ(bass.tick, 0);
    EXPECT_EQ(bass.channel, song.parts[1].channel);
    EXPECT_EQ(bass.velocity, 50);
    EXPECT_EQ(song.notes.front().velocity, 90);  // a part's velocity does not leak into another
}

// Channel 9, counted from 0, is the drum channel in General MIDI. Parts 0 to 8 take the channel of
// their own index and later ones index + 1, so the fifteenth part lands on 15, the last channel
// there is.
TEST(NotesParse, TenthPartSkipsTheDrumChannel) {
    std::string text;
    for (int i = 0; i < 15; ++i) text += "part\nC4:1\n";
    notes::Song song = notes::parse(text, "t.notes");
    ASSERT_EQ(song.parts.size(), 15u);
    for (const notes::Part& part : song.parts) EXPECT_NE(part.channel, 9);
    EXPECT_EQ(song.parts[8].channel, 8);
    EXPECT_EQ(song.parts[9].channel, 10);
    EXPECT_EQ(song.parts[14].channel, 15);
}

TEST(NotesParse, BarLinesAreCheckedAgainstTheBar) {
    // The bar lines fall at beats 3 and 6. The one opening the second line is again at beat 6, so
    // a doubled bar line passes, and G4 fills the third bar.
    notes::Song song = notes::parse("bar 3\nC4:1 D4:2 | E4:1.5 F4:1.5 |\n| G4:3\n", "t.notes");
    EXPECT_EQ(song.length, 9 * kTicksPerBeat);
    EXPECT_NO_THROW(notes::parse("C4:1 | D4:0.5 |\n", "t.notes"));  // no bar set: bar lines only decorate
}

TEST(NotesParse, PipelineOptionsAreLeftToThePipeline) {
    notes::Song song = notes::parse("@loop\n@level -23\nC4:1\n", "t.notes");
    EXPECT_EQ(song.notes.size(), 1u);
}

TEST(NotesParse, ErrorsNameTheFileAndLine) {
    struct Case {
        const char* text;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"C4:1\nhello\n", 2, "'hello' is not a note"},
        {"tempo 100\n\nH4:1\n", 3, "'H4'"},
        {"C4:x\n", 1, "not a length"},
        {"C4:0\n", 1, "not a length"},
        {"C4:1:128\n", 1, "velocity '128'"},
        {"C4:1:0\n", 1, "velocity '0'"},
        {"r:1:50\n", 1, "a rest has no velocity"},
        {"C4:1:2:3\n", 1, "is not a note"},
        {"C4+:1\n", 1, "is not a pitch"},
        {"tempo 100\ntempo 90\nC4:1\n", 2, "tempo set twice (first on line 1)"},
        {"C4:1\ntempo 90\n", 2, "tempo must come before"},
        {"tempo 10\nC4:1\n", 1, "from 20 to 400"},
        {"tempo fast\n", 1, "tempo 'fast'"},
        {"tempo\n", 1, "takes one value"},
        {"program 128\nC4:1\n", 1, "program '128'"},
        {"program 1\nprogram 2\nC4:1\n", 2, "program set twice"},
        {"velocity 200\n", 1, "velocity '200'"},
        {"C4:1\npart two\nD4:1\n", 2, "'part' after notes or settings outside any part"},
        {"part a b\n", 1, "at most a name"},
        {"bar 4\nC4:1 D4:1 |\n", 2, "bar line at beat 2 of the part, not on a bar of 4 beats"},
        {"bar 0\n", 1, "not a number of beats"},
        {"# nothing here\ntempo 100\n", 1, "no notes"},
    };
    for (const Case& c : cases) {
        try {
            notes::parse(c.text, "song.notes");
            // Reached only when parse did not throw. ADD_FAILURE records the failure and lets the
            // loop go on to the other cases.
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const notes::Error& e) {
            std::string what = e.what();
            EXPECT_EQ(e.line(), c.line) << c.text;
            // rfind with position 0 can match only at the start, so this checks that the message
            // begins with file and line, as in "song.notes:2: ".
            EXPECT_EQ(what.rfind("song.notes:" + std::to_string(c.line) + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << "'" << what << "' lacks '" << c.says << "'";
        }
    }
}

// Sixteen channels less the drum channel leave room for 15 parts, so the sixteenth must fail.
TEST(NotesParse, TooManyParts) {
    std::string text;
    for (int i = 0; i < 16; ++i) text += "part\nC4:1\n";
    EXPECT_THROW(notes::parse(text, "t.notes"), notes::Error);
}

TEST(NotesParse, SharpInsideAWordIsNotAComment) {
    // A # opens a comment only where a word begins: F#4 and C#5 are notes, while #G4 and what
    // follows it are dropped.
    notes::Song song = notes::parse("F#4:1 C#5:1 #G4:1\n", "t.notes");
    ASSERT_EQ(song.notes.size(), 2u);
    EXPECT_EQ(song.notes[1].pitch, 73);
}

// ---- MIDI ----

TEST(NotesMidi, VariableLengthQuantities) {
    struct Case {
        std::uint32_t value;
        std::vector<std::uint8_t> bytes;
    };
    // Each byte carries seven bits, highest group first, and all but the last have the top bit
    // set: 0x2000 is 0x40 << 7, so it becomes C0 00. The values sit on both sides of the points
    // where a byte is added, up to the four-byte maximum.
    const Case cases[] = {
        {0, {0x00}},
        {0x40, {0x40}},
        {0x7F, {0x7F}},
        {0x80, {0x81, 0x00}},
        {0x2000, {0xC0, 0x00}},
        {0x3FFF, {0xFF, 0x7F}},
        {0x4000, {0x81, 0x80, 0x00}},
        {0x1FFFFF, {0xFF, 0xFF, 0x7F}},
        {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> out;
        notes::append_vlq(out, c.value);
        EXPECT_EQ(out, c.bytes) << c.value;
    }
}

// A small reader of what write_midi writes, independent of it: absolute tick and raw bytes.
struct Event {
    std::int64_t tick;
    std::vector<std::uint8_t> bytes;
};

// Expects a file of one track: 14 bytes of header and 8 of track header, so events start at 22.
// The header bytes say format 0, one track and 0x01E0 = 480 ticks a beat. Delta times are summed
// into absolute ticks.
std::vector<Event> read_track(const std::vector<std::uint8_t>& file) {
    EXPECT_GE(file.size(), 22u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "MThd");
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 4, file.begin() + 14), (std::vector<std::uint8_t>{0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0}));
    EXPECT_EQ(std::string(file.begin() + 14, file.begin() + 18), "MTrk");
    std::size_t size = (std::size_t{file[18]} << 24) | (std::size_t{file[19]} << 16) | (std::size_t{file[20]} << 8) | file[21];
    EXPECT_EQ(size, file.size() - 22);
    std::vector<Event> events;
    std::size_t at = 22;
    std::int64_t tick = 0;
    while (at < file.size()) {
        // A delta is built seven bits at a time until a byte without the top bit: 83 60 gives 3 *
        // 128 + 96 = 480.
        std::uint32_t delta = 0;
        while (file.at(at) & 0x80) delta = (delta << 7) | (file.at(at++) & 0x7F);
        delta = (delta << 7) | file.at(at++);
        tick += delta;
        std::uint8_t status = file.at(at);
        // A meta event takes status, type and length byte plus its data, a program change two
        // bytes, a note event three. Every event must carry its own status byte, as running status
        // is not understood here.
        std::size_t length = status == 0xFF ? 3 + file.at(at + 2) : (status & 0xF0) == 0xC0 ? 2 : 3;
        events.push_back({tick, std::vector<std::uint8_t>(file.begin() + static_cast<std::ptrdiff_t>(at), file.begin() + static_cast<std::ptrdiff_t>(at + length))});
        at += length;
    }
    return events;
}

TEST(NotesMidi, OnePassWithTempoProgramsNotesAndTail) {
    notes::Song song = notes::parse("tempo 120\npart\nprogram 10\nC4:1 E4:1:70\npart\nprogram 12\nr:1 G3:2\n", "t.notes");
    std::vector<Event> events = read_track(notes::write_midi(song, 1, 2.0));
    using B = std::vector<std::uint8_t>;
    // Order within a tick matters: tempo and programs come before the first note, and at 480 the
    // ending C4 comes before both new notes. G3 waits out its rest of one beat and lasts two, so
    // it ends at 1440.
    const std::vector<Event> expected = {
        {0, B{0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}},  // 500000 us a beat
        {0, B{0xC0, 10}},
        {0, B{0xC1, 12}},
        {0, B{0x90, 60, 90}},
        {480, B{0x80, 60, 0x40}},
        {480, B{0x90, 64, 70}},
        {480, B{0x91, 55, 90}},
        {960, B{0x80, 64, 0x40}},
        {1440, B{0x81, 55, 0x40}},
        {1440 + 1920, B{0xFF, 0x2F, 0x00}},  // 2 s of tail at 120 beats a minute = 4 beats
    };
    // Both lists are indexed together below, so a different size has to stop the test.
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].tick, expected[i].tick) << i;
        EXPECT_EQ(events[i].bytes, expected[i].bytes) << i;
    }
}

TEST(NotesMidi, RepeatsFollowBackToBackAndARepeatedPitchStrikesAgain) {
    notes::Song song = notes::parse("C4:1 C4:1\n", "t.notes");
    // One pass is 960 ticks, so three passes start at 0, 960 and 1920. With no tail the track ends
    // on the last note-off, at 2880.
    std::vector<Event> events = read_track(notes::write_midi(song, 3, 0.0));
    std::vector<std::int64_t> ons;
    std::vector<std::int64_t> offs;
    for (const Event& e : events) {
        std::uint8_t kind = e.bytes[0] & 0xF0;
        if (kind == 0x90) ons.push_back(e.tick);
        if (kind == 0x80) {
            // At one tick the old note ends before the new one starts, else the new one would be cut.
            EXPECT_TRUE(ons.empty() || ons.back() != e.tick) << "note-off after a note-on at tick " << e.tick;
            offs.push_back(e.tick);
        }
    }
    EXPECT_EQ(ons, (std::vector<std::int64_t>{0, 480, 960, 1440, 1920, 2400}));
    EXPECT_EQ(offs, (std::vector<std::int64_t>{480, 960, 1440, 1920, 2400, 2880}));
    EXPECT_EQ(events.back().tick, 2880);
    EXPECT_EQ(events.back().bytes, (std::vector<std::uint8_t>{0xFF, 0x2F, 0x00}));
}

TEST(NotesMidi, LengthInFrames) {
    struct Case {
        const char* text;
        int rate;
        std::int64_t frames;
    };
    // Frames are beats * 60 / tempo * rate: four beats at 100 last 2.4 s, which is 115200 frames
    // at 48000. At tempo 90 a beat is not a whole number of microseconds, yet its 2/3 s must still
    // give exactly 29400.
    const Case cases[] = {
        {"tempo 100\nC4:4\n", 48000, 115200},
        {"tempo 120\nC4:1/3\n", 48000, 8000},
        {"tempo 90\nC4:1\n", 44100, 29400},
        {"tempo 100\npart\nC4:1\npart\nC4:48\n", 48000, 1382400},  // 28.8 s: the longest part counts
    };
    for (const Case& c : cases) EXPECT_EQ(notes::length_in_frames(notes::parse(c.text, "t.notes"), c.rate), c.frames) << c.text;
}

}  // namespace
