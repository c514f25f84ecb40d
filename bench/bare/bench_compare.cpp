// The side-by-side benchmark (tools/bench runs it): the game's figures next to its bare
// references, per scene, with min, median and max over repeats, in one run. Each repeat runs
// every program once, one after the other, so that the machine's other work falls on both sides:
//   bench_tour     the game's scenes through the engine (each entered as a tap enters it: the
//                  load, its first frame drawn, the next; then frame, rendered frame as a window
//                  draws it, the frame drawn whole, physics step), writing each scene's sprites
//                  and bodies;
//   bare_sprites   those sprites drawn by plain SDL (and made ready: decoded, scaled, the first
//                  frame drawn); bare_box2d   those bodies stepped by Box2D;
//   game / bare_window   start-up to the first frame shown in a window;
//   game --bench   the tour of every scene with drawing, for its peak memory.
// With --beside WxH each repeat also runs the tour and the bare sprite loop on a screen of that
// size, and the frames there are set against those of the main size in the same repeat.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What one finished child process left behind: its standard output, its exit status and its peak
// resident memory.
struct Result {
    std::string out;
    int status = -1;
    double maxRssMb = 0;
};

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "error: %s\n", what.c_str());
    std::exit(1);
}

// Runs a program with its standard output captured; the launch clock goes in TOYBOX_LAUNCH_NS.
Result run(const std::vector<std::string>& args) {
    int pipeFd[2];
    if (pipe(pipeFd) != 0) fail("pipe");
    // Taken before the fork, so a start-up time measured from it includes creating the process and
    // loading the program.
    const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
    const std::string stamp = std::to_string(now);
    pid_t pid = fork();
    if (pid < 0) fail("fork");
    if (pid == 0) {
        dup2(pipeFd[1], 1);
        close(pipeFd[0]);
        close(pipeFd[1]);
        setenv("TOYBOX_LAUNCH_NS", stamp.c_str(), 1);
        std::vector<char*> argv;
        // execv wants non-const pointers and a null at the end. They point into `args`, which
        // outlives the call.
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        std::fprintf(stderr, "error: cannot run %s: %s\n", argv[0], std::strerror(errno));
        // execv returns only on failure. _exit leaves without flushing the stdio buffers copied
        // from the parent, which could otherwise be written twice; 127 is the shell's code for a
        // command that cannot be run.
        _exit(127);
    }
    // The parent must drop its copy of the write end, or the read loop below would never see the
    // end of the output.
    close(pipeFd[1]);
    Result r;
    char buf[4096];
    // Read to the end before waiting: a child that prints more than the pipe holds blocks until
    // someone reads, and waiting first would then hang both.
    for (ssize_t n; (n = read(pipeFd[0], buf, sizeof buf)) > 0;) r.out.append(buf, static_cast<std::size_t>(n));
    close(pipeFd[0]);
    int status = 0;
    rusage use{};
    // wait4 reports the usage of this child, whereas getrusage for children would give the largest
    // peak of all those run so far.
    wait4(pid, &status, 0, &use);
    // A child ended by a signal gets 128 plus its number, as in a shell: signal 11 gives 139. So 0
    // means a normal, successful exit only.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // Linux gives ru_maxrss in kilobytes of 1024 bytes.
    r.maxRssMb = static_cast<double>(use.ru_maxrss) / 1024.0;
    return r;
}

// For the programs whose output the scene table is built from; a failure there ends the whole run.
// The start-up and memory runs call run() directly and only lose that sample.
Result runOrFail(const std::vector<std::string>& args) {
    Result r = run(args);
    if (r.status != 0) fail(args[0] + " failed (exit " + std::to_string(r.status) + ")");
    return r;
}

// "scene NAME key value key value ..." lines, by scene and key.
using Figures = std::map<std::string, std::map<std::string, double>>;
// "scene town bare_step 0.012 bodies 40" sets into["town"]["bare_step"] to 0.012 and "bodies" to
// 40. Other lines are skipped, reading a line stops at the first pair without a number, and a
// repeated key keeps its last value.
void parseScenes(const std::string& text, Figures& into) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string word, name;
        if (!(s >> word) || word != "scene" || !(s >> name)) continue;
        std::string key;
        double v;
        while (s >> key >> v) into[name][key] = v;
    }
}

// The number after `key` in the text, or -1.
double figureAfter(const std::string& text, const std::string& key) {
    // Uses the first occurrence of the key: for "first frame 41.250" it returns 41.25, as atof
    // skips the blank. The -1 is a mark that stat() drops.
    auto at = text.find(key);
    if (at == std::string::npos) return -1;
    return std::atof(text.c_str() + at + key.size());
}

// The word after `key` in the text, or "?".
std::string figureText(const std::string& text, const std::string& key) {
    auto at = text.find(key);
    if (at == std::string::npos) return "?";
    std::istringstream s(text.substr(at + key.size()));
    std::string word;
    return s >> word ? word : "?";
}

// `any` tells "nothing measured" from a measured 0; show() and ratio() print "-" when it is false.
struct Stat {
    double min = 0, median = 0, max = 0;
    bool any = false;
};

// Negative values mark failed runs and are dropped first. The median of an even count is the mean
// of the middle two: 4, 1, 3, 2 gives 2.5, and 3, 1, -1, 2 gives 2.
Stat stat(std::vector<double> v) {
    Stat s;
    v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return x < 0; }), v.end());
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    s = {v.front(), v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]), v.back(), true};
    return s;
}

std::string show(const Stat& s, int decimals) {
    if (!s.any) return "-";
    char b[96];
    std::snprintf(b, sizeof b, "%.*f [%.*f-%.*f]", decimals, s.median, decimals, s.min, decimals, s.max);
    return b;
}

// Divides the medians, so 3.0 against 2.0 prints "1.50". A bare median of 0 gives "-" instead of a
// division by zero.
std::string ratio(const Stat& a, const Stat& b) {
    if (!a.any || !b.any || b.median <= 0) return "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", a.median / b.median);
    return buf;
}

// Size of a file, or of all regular files below a directory, in units of 1,000,000 bytes. The
// error_code forms keep a missing path from throwing; it counts as 0.
double treeMb(const fs::path& p) {
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return static_cast<double>(fs::file_size(p, ec)) / 1e6;
    double total = 0;
    for (auto it = fs::recursive_directory_iterator(p, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) total += static_cast<double>(it->file_size(ec));
    return total / 1e6;
}

int pixelsOf(const std::string& size) {
    int w = 0, h = 0;
    return std::sscanf(size.c_str(), "%dx%d", &w, &h) == 2 ? w * h : 0;
}

// Per scene, the frames on the screen beside set against those of the main size: in each repeat
// the figure there over (its pixels / the main size's) times the figure here, the median [min-max]
// of those over the repeats; the game's rendered and whole frames, and the bare loop's.
void besideTable(const std::string& size, const std::string& beside, const std::vector<Figures>& game,
                 const std::vector<Figures>& sprites, const std::vector<Figures>& gameThere, const std::vector<Figures>& spritesThere) {
    const double k = pixelsOf(size) > 0 ? static_cast<double>(pixelsOf(beside)) / pixelsOf(size) : 0;
    auto grown = [&](const std::vector<Figures>& here, const std::vector<Figures>& there, const std::string& scene,
                     const std::string& key) {
        std::vector<double> v;
        for (std::size_t r = 0; r < here.size() && r < there.size(); ++r) {
            auto a = here[r].find(scene), b = there[r].find(scene);
            if (a == here[r].end() || b == there[r].end() || !a->second.count(key) || !b->second.count(key)) continue;
            const double small = a->second.at(key), big = b->second.at(key);
            if (small > 0 && k > 0) v.push_back(big / (k * small));
        }
        return stat(v);
    };
    auto median = [](const std::vector<Figures>& runs, const std::string& scene, const std::string& key) {
        std::vector<double> v;
        for (const Figures& f : runs)
            if (auto it = f.find(scene); it != f.end() && it->second.count(key)) v.push_back(it->second.at(key));
        return stat(v);
    };
    std::printf("\nFrames at %s beside %s, each repeat's figure there over %.2f times its figure here (%.2f the\n"
                "pixels): median [min-max] over the repeats. rendered: as a window draws it; whole: drawn whole.\n",
                beside.c_str(), size.c_str(), k, k);
    std::printf("%-9s | %-10s %-10s | %-22s | %-22s %-22s\n", "scene", "rendered", "there", "rendered there / k here",
                "whole there / k here", "bare there / k here");
    for (const auto& [name, f] : game.front()) {
        std::printf("%-9s | %10.3f %10.3f | %-22s | %-22s %-22s\n", name.c_str(), median(game, name, "rendered").median,
                    median(gameThere, name, "rendered").median, show(grown(game, gameThere, name, "rendered"), 2).c_str(),
                    show(grown(game, gameThere, name, "whole"), 2).c_str(), show(grown(sprites, spritesThere, name, "bare"), 2).c_str());
    }
}

// Entering each scene as a tap does, beside the bare loop's making of the same pictures, and
// the worst scene of each column over the medians.
template <class Series>
void printChanges(const std::vector<Figures>& game, const std::vector<Figures>& bare, const Series& series, int repeats) {
    std::printf("\nScene changes, ms: median [min-max] over %d repeat%s. load: the frame at whose end the scene loads; "
                "first: that frame drawn and presented\n(its pictures decoded, their textures made); change: both, the "
                "frame's start to the new scene on screen; bare load: the bare loop's pictures\ndecoded, scaled, made "
                "textures and drawn once; next: the frame after, drawn and presented.\n",
                repeats, repeats == 1 ? "" : "s");
    std::printf("%-9s | %-22s %-22s %-22s | %-22s %6s | %-22s\n", "scene", "load", "first", "change", "bare load", "ratio",
                "next");
    const char* keys[] = {"load", "first", "change", "next"};
    std::string worstName[4];
    double worst[4] = {-1, -1, -1, -1};
    for (const auto& [name, f] : game.front()) {
        Stat s[4];
        for (int k = 0; k < 4; ++k) {
            s[k] = series(game, name, keys[k]);
            if (s[k].any && s[k].median > worst[k]) worst[k] = s[k].median, worstName[k] = name;
        }
        const Stat b = series(bare, name, "bare_load");
        std::printf("%-9s | %-22s %-22s %-22s | %-22s %6s | %-22s\n", name.c_str(), show(s[0], 2).c_str(),
                    show(s[1], 2).c_str(), show(s[2], 2).c_str(), show(b, 2).c_str(), ratio(s[2], b).c_str(),
                    show(s[3], 2).c_str());
    }
    std::printf("worst:");
    for (int k = 0; k < 4; ++k)
        if (worst[k] >= 0) std::printf(" %s %.2f (%s)%s", keys[k], worst[k], worstName[k].c_str(), k < 3 ? "," : "");
    std::printf("\n\n");
}

int usage() {
    std::fprintf(stderr,
                 "usage: bench_compare --bin DIR --assets DIR --work DIR [--install PREFIX] [--repeats N]\n"
                 "                     [--size WxH] [--beside WxH] [--scene NAME]...\n"
                 "  DIR of --bin holds game, bench/tour/bench_tour and bench/bare/*\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string bin, assets, work, install, size = "1280x720", beside;
    int repeats = 3;
    std::vector<std::string> only;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i], v = argv[i + 1];
        if (a == "--bin") bin = v;
        else if (a == "--assets") assets = v;
        else if (a == "--work") work = v;
        else if (a == "--install") install = v;
        else if (a == "--repeats") repeats = std::max(1, std::atoi(v.c_str()));
        else if (a == "--scene") only.push_back(v);
        else if (a == "--size") size = v;
        else if (a == "--beside") beside = v;
        else return usage();
    }
    if (argc % 2 == 0 || bin.empty() || assets.empty() || work.empty()) return usage();
    const std::string game = bin + "/game", tour = bin + "/bench/tour/bench_tour";
    const std::string bare = bin + "/bench/bare/";
    const std::string lists = work + "/lists", settings = work + "/settings";
    fs::create_directories(lists);
    fs::create_directories(settings);

    std::vector<Figures> game_runs, sprite_runs, box2d_runs, game_beside, sprite_beside;
    std::vector<double> startGame, startBare, memory, memoryBare;
    std::string screen;
    for (int r = 0; r < repeats; ++r) {
        std::fprintf(stderr, "repeat %d of %d\n", r + 1, repeats);
        std::vector<std::string> t = {tour, "--assets", assets, "--out", lists, "--size", size};
        for (auto& s : only) t.insert(t.end(), {"--scene", s});
        Figures g;
        const Result toured = runOrFail(t);
        parseScenes(toured.out, g);
        if (r == 0) screen = figureText(toured.out, "screen ");
        std::vector<std::string> sprites = {bare + "bare_sprites"}, bodies = {bare + "bare_box2d"};
        for (auto& [name, f] : g) {
            sprites.push_back(lists + "/" + name + ".sprites");
            bodies.push_back(lists + "/" + name + ".bodies");
        }
        Figures s, b;
        parseScenes(runOrFail(sprites).out, s);
        parseScenes(runOrFail(bodies).out, b);
        game_runs.push_back(g);
        sprite_runs.push_back(s);
        box2d_runs.push_back(b);
        if (!beside.empty()) {
            const std::string there = lists + "/beside";
            fs::create_directories(there);
            std::vector<std::string> tb = {tour, "--assets", assets, "--out", there, "--size", beside};
            for (auto& o : only) tb.insert(tb.end(), {"--scene", o});
            Figures gb, sb;
            parseScenes(runOrFail(tb).out, gb);
            std::vector<std::string> drawn = {bare + "bare_sprites"};
            for (auto& [name, f] : gb) drawn.push_back(there + "/" + name + ".sprites");
            parseScenes(runOrFail(drawn).out, sb);
            game_beside.push_back(gb);
            sprite_beside.push_back(sb);
        }
        // Start-up in a window: the game's first frame, then the bare window's.
        const Result gs = run({game, "--frames", "1", "--assets", assets, "--settings", settings});
        startGame.push_back(gs.status == 0 ? figureAfter(gs.out, "first frame") : -1);
        const Result bs = run({bare + "bare_window"});
        startBare.push_back(bs.status == 0 ? figureAfter(bs.out, "first frame") : -1);
        memoryBare.push_back(bs.maxRssMb);
        const Result m = run({game, "--bench", "--size", size, "--assets", assets});
        memory.push_back(m.status == 0 ? m.maxRssMb : -1);
    }

    auto series = [&](const std::vector<Figures>& runs, const std::string& scene, const std::string& key) {
        std::vector<double> v;
        for (const Figures& f : runs) {
            auto it = f.find(scene);
            if (it == f.end()) continue;
            auto k = it->second.find(key);
            if (k != it->second.end()) v.push_back(k->second);
        }
        return stat(v);
    };
    auto scaled = [](Stat s) {  // milliseconds to microseconds
        s.min *= 1000;
        s.median *= 1000;
        s.max *= 1000;
        return s;
    };
    std::printf("Screen %s. Milliseconds (physics: microseconds): median [min-max] over %d repeat%s; ratio = game median / bare median.\n",
                screen.c_str(), repeats, repeats == 1 ? "" : "s");
    std::printf("rendered: as a window draws it (only where it changed), in the scene's own motion or, at rest, a toy moved\n"
                "(moves: own / toy); redrawn: the share of the screen drawn; whole: every frame drawn whole, as the bare loop does.\n");
    std::printf("%-9s | %-22s %5s %4s | %-22s %-22s %6s | %-22s | %-24s | %-22s %-22s %6s | %4s %4s\n", "scene",
                "rendered frame", "moves", "redr", "whole frame", "bare sprite loop", "ratio", "headless frame", "scene load",
                "physics step us", "bare Box2D step us", "ratio", "sprt", "body");
    for (const auto& [name, f] : game_runs.front()) {
        const Stat rendered = series(game_runs, name, "rendered"), whole = series(game_runs, name, "whole");
        const Stat bareDraw = series(sprite_runs, name, "bare");
        const Stat step = scaled(series(game_runs, name, "step")), bareStep = scaled(series(box2d_runs, name, "bare_step"));
        const double redrawn = series(game_runs, name, "redrawn").median;
        std::printf("%-9s | %-22s %5s %3.0f%% | %-22s %-22s %6s | %-22s | %-24s | %-22s %-22s %6s | %4.0f %4.0f\n", name.c_str(),
                    show(rendered, 3).c_str(), f.count("moved") && f.at("moved") > 0 ? "toy" : "own", 100 * redrawn,
                    show(whole, 3).c_str(), show(bareDraw, 3).c_str(), ratio(whole, bareDraw).c_str(),
                    show(series(game_runs, name, "frame"), 4).c_str(), show(series(game_runs, name, "load"), 2).c_str(),
                    show(step, 2).c_str(), show(bareStep, 2).c_str(), ratio(step, bareStep).c_str(), f.at("sprites"),
                    f.at("bodies"));
    }
    printChanges(game_runs, sprite_runs, series, repeats);
    if (!beside.empty()) besideTable(size, beside, game_runs, sprite_runs, game_beside, sprite_beside);
    const Stat sg = stat(startGame), sb = stat(startBare);
    std::printf("start-up to the first frame shown (dummy video driver, software renderer): game %s ms, bare SDL window %s ms, ratio %s\n",
                show(sg, 1).c_str(), show(sb, 1).c_str(), ratio(sg, sb).c_str());
    std::printf("peak memory, game --bench --size %s touring every scene with drawing: %s MB (bare SDL window: %s MB)\n",
                size.c_str(), show(stat(memory), 1).c_str(), show(stat(memoryBare), 1).c_str());
    if (!install.empty()) {
        double binary = 0;
        for (const char* p : {"bin/toybox-game", "games/toybox-game"})
            if (fs::exists(fs::path(install) / p)) binary = treeMb(fs::path(install) / p);
        const double content = treeMb(fs::path(install) / "share/toybox");
        std::printf("package (installed, stripped): binary %.2f MB + content %.2f MB = %.2f MB\n", binary, content,
                    binary + content);
    }
    return 0;
}
