// skytool lib (list, extract and pack sound libraries) and skytool song
// (compile song texts as the game does, print their notes or render them as
// the speaker plays them).
#include <cctype>
#include <cstdio>
#include <cstring>
#include <set>

#include "platform/files.h"
#include "skytool.h"
#include "sound/library.h"
#include "sound/library_write.h"
#include "sound/mixer.h"
#include "sound/song.h"
#include "sound/voc.h"

namespace skytool {

namespace {

constexpr size_t kMaxMember = 0xFFFF;  // the game passes sizes as 16-bit numbers

bool Write(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    return sky::WriteFileAtomic(p, bytes.data(), bytes.size());
}

// "MGUN    .VOC" as "MGUN.VOC".
std::string Printable(const char* name) {
    // The name is fixed columns, eight for the base, one between, then three for the extension
    // from index 9, so `name` needs at least 12 readable characters. No terminator is looked for.
    std::string base(name, 8), ext(name + 9, 3);
    // For "MGUN    " the last non-blank is at 3, so everything from 4 goes. On an all-blank part
    // the search gives npos, and npos + 1 wraps to 0, which empties the string.
    base.erase(base.find_last_not_of(' ') + 1);
    ext.erase(ext.find_last_not_of(' ') + 1);
    return ext.empty() ? base : base + "." + ext;
}

struct Library {
    std::vector<uint8_t> bytes;
    std::vector<sky::LibraryEntry> entries;
};

// Reads and checks a whole library: its magic, its directory, and that every
// member lies inside the file.
bool LoadLibrary(const std::string& path, Library& lib, std::string& error) {
    // The comma expression sets the message and then yields false, so each failure is a single
    // return. Entries are appended to `lib`, so the caller passes an empty one, and after a
    // failure it may be partly filled.
    if (!ReadWhole(Path(path), lib.bytes)) return error = "cannot read " + path, false;
    // ReadLibraryHeader gets a bare pointer and no length, so the size has to be checked first.
    if (lib.bytes.size() < sky::kLibraryHeaderSize) return error = path + ": too short for a sound library", false;
    int count = sky::ReadLibraryHeader(lib.bytes.data());
    if (count < 0) return error = path + ": not a sound library (no CA01h magic)", false;
    // A negative count has already been turned away, so the cast to size_t cannot wrap. The
    // directory must fit before the loop reads any entry of it.
    size_t dirEnd = sky::kLibraryHeaderSize + size_t(count) * sky::kLibraryEntrySize;
    if (dirEnd > lib.bytes.size()) return error = path + ": the directory runs past the end of the file", false;
    for (int i = 0; i < count; ++i) {
        sky::LibraryEntry e =
            sky::ReadLibraryEntry(lib.bytes.data() + sky::kLibraryHeaderSize + i * sky::kLibraryEntrySize);
        // The sum is taken in 64 bits. In 32 bits an offset of FFFFFFF0h plus a size of 20h would
        // wrap to 10h and pass. A member that ends exactly at the end of the file is accepted.
        if (uint64_t{e.offset} + e.size > lib.bytes.size())
            return error = path + ": member " + Printable(e.name) + " lies outside the file", false;
        lib.entries.push_back(e);
    }
    return true;
}

// Tells a song by its extension, whatever the case. The length test keeps size() - 4 from wrapping
// on short names and also means a bare ".SNG" is no song.
bool IsSong(const std::string& name) {
    std::string n = name;
    for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return n.size() > 4 && n.compare(n.size() - 4, 4, ".SNG") == 0;
}

// Picks the action by its first word and its argument count; whatever fits none of them ends at
// the usage text. Pack collects all members in memory and writes once after the last file has
// passed its checks, so a refused file leaves OUT as it was.
int CmdLib(const std::vector<std::string>& a) {
    const char* usage =
        "usage: skytool lib list FILE.snd | lib extract FILE.snd NAME OUT | lib pack OUT.snd FILE...";
    if (a.empty()) return Fail(usage);
    std::string error;
    if (a[0] == "list" && a.size() == 2) {
        Library lib;
        if (!LoadLibrary(a[1], lib, error)) return Fail(error);
        for (const auto& e : lib.entries)
            std::printf("%s %u %u\n", Printable(e.name).c_str(), e.offset, e.size);
        return 0;
    }
    if (a[0] == "extract" && a.size() == 4) {
        Library lib;
        if (!LoadLibrary(a[1], lib, error)) return Fail(error);
        int i = sky::FindMember(lib.entries.data(), static_cast<int>(lib.entries.size()), a[2]);
        if (i < 0) return Fail(a[1] + ": no member matches " + a[2]);
        const auto& e = lib.entries[i];
        // LoadLibrary has already shown that offset + size lies inside the bytes, so the range
        // needs no check here.
        std::vector<uint8_t> member(lib.bytes.begin() + e.offset, lib.bytes.begin() + e.offset + e.size);
        if (!Write(Path(a[3]), member)) return Fail("cannot write " + a[3]);
        return 0;
    }
    if (a[0] == "pack" && a.size() >= 3) {
        std::vector<sky::LibraryMember> members;
        std::set<std::string> names;
        sky::SongCompilerState state;  // the songs are checked in the order given, as the game might play them
        for (size_t k = 2; k < a.size(); ++k) {
            std::string name = PathText(Path(a[k]).filename());
            // This finds the first dot, so "A.B.C" gives the extension "B.C", which the test below
            // refuses for its inner dot. Without a dot the whole name is the base and the
            // extension is empty.
            size_t dot = name.find('.');
            std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
            if (dot == 0 || name.substr(0, dot).size() > 8 || ext.size() > 3 || ext.find('.') != std::string::npos ||
                name.find_first_of("*? ") != std::string::npos)
                return Fail(a[k] + ": member names are DOS names, at most 8 characters, a dot and 3");
            char laid[sky::kMemberNameColumns];
            sky::LayOutMemberName(name, laid);
            // Duplicates are looked for in the laid-out columns, not in the text given, so two
            // spellings that lay out alike count as one name. The length is passed because the
            // columns need not end in a zero.
            if (!names.insert(std::string(laid, sizeof laid)).second)
                return Fail(a[k] + ": a member of that name is already packed");
            std::vector<uint8_t> bytes;
            if (!ReadWhole(Path(a[k]), bytes)) return Fail("cannot read " + a[k]);
            if (IsSong(name)) {
                bytes = sky::WithCrLf(bytes);
                // With no output buffer this pass only measures the song and moves `state` on for
                // the next one. What gets packed is the CR LF text, not the notes, so the compiled
                // size and the text size are limited separately.
                int32_t n = sky::CompileSong(state, bytes.data(), bytes.size(), nullptr, 0);
                if (n < 0) return Fail(a[k] + ": a line is longer than 126 characters");
                if (n > int32_t{kMaxMember}) return Fail(a[k] + ": the compiled song is 64 KB or more");
            } else if (std::string(laid + 9, 3) == "VOC") {
                if (!sky::VocHeaderValid(bytes.data(), bytes.size()))
                    return Fail(a[k] + ": not a voice file (its check word fails)");
                // 32767 bytes pass quietly and 32768 bring the warning, but the file is packed all
                // the same.
                if (bytes.size() > 0x7FFF)
                    std::fprintf(stderr, "skytool: warning: %s is 32 KB or more: the game counts it as "
                                         "ended before it starts\n", a[k].c_str());
            }
            // For songs this is the size after WithCrLf, so bytes added to the line ends count
            // too. 65535 is the largest size let through.
            if (bytes.size() > kMaxMember) return Fail(a[k] + ": members must be smaller than 64 KB");
            members.push_back({name, std::move(bytes)});
        }
        if (!Write(Path(a[1]), sky::BuildLibrary(members))) return Fail("cannot write " + a[1]);
        return 0;
    }
    return Fail(usage);
}

// Appends the low `bytes` bytes of v, lowest first: 22050 (5622h) in 4 bytes becomes 22 56 00 00.
void Put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Builds a mono 16-bit PCM WAV in memory, a 44-byte header and then the samples. The RIFF size
// counts all that follows its own field, 36 header bytes plus the data: one second at 22050 Hz has
// 44100 data bytes and a RIFF size of 44136.
std::vector<uint8_t> Wav(const std::vector<int16_t>& samples, int rate) {
    std::vector<uint8_t> w;
    uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    for (const char* s : {"RIFF"}) w.insert(w.end(), s, s + 4);
    Put(w, 36 + data, 4);
    for (const char* s : {"WAVEfmt "}) w.insert(w.end(), s, s + 8);
    // The format chunk is 16 bytes: PCM (1), one channel, the rate, bytes per second, bytes per
    // sample frame (2) and bits per sample (16). Going to stereo would change the channel count,
    // both byte figures and the sample layout together.
    Put(w, 16, 4);
    Put(w, 1, 2);
    Put(w, 1, 2);
    Put(w, rate, 4);
    Put(w, rate * 2, 4);
    Put(w, 2, 2);
    Put(w, 16, 2);
    w.insert(w.end(), {'d', 'a', 't', 'a'});
    Put(w, data, 4);
    for (int16_t s : samples) Put(w, static_cast<uint16_t>(s), 2);
    return w;
}

// Without --wav each song's notes are printed as it compiles, so songs before a failing one have
// already been shown. With --wav the songs are rendered one after another into `out`, and the file
// is written once at the end.
int CmdSong(const std::vector<std::string>& a) {
    const char* usage = "usage: skytool song FILE.sng...  or  skytool song --wav OUT.wav FILE.sng...";
    std::string wav;
    size_t first = 0;
    if (!a.empty() && a[0] == "--wav") {
        if (a.size() < 3) return Fail(usage);
        wav = a[1];
        first = 2;
    }
    if (first >= a.size()) return Fail(usage);
    sky::SongCompilerState state;
    std::vector<int16_t> out;
    constexpr int kRate = 22050;
    constexpr double kTicksPerSecond = 1193182.0 / 65536.0;  // the PC timer's 18.2 Hz
    for (size_t k = first; k < a.size(); ++k) {
        std::vector<uint8_t> text;
        if (!ReadWhole(Path(a[k]), text)) return Fail("cannot read " + a[k]);
        text = sky::WithCrLf(text);
        // As the game loads a song: a pass to size it, then the pass that plays.
        int32_t size = sky::CompileSong(state, text.data(), text.size(), nullptr, 0);
        if (size < 0) return Fail(a[k] + ": a line is longer than 126 characters");
        if (size > int32_t{kMaxMember}) return Fail(a[k] + ": the compiled song is 64 KB or more");
        std::vector<uint8_t> notes(static_cast<size_t>(size));
        // Both passes use the same `state`, so this one starts from what the sizing pass left
        // there. Since `notes` was sized by the first pass, a different result here means the
        // buffer does not match the song.
        if (sky::CompileSong(state, text.data(), text.size(), notes.data(), notes.size()) != size)
            return Fail(a[k] + ": the song does not compile to the same size twice");
        if (wav.empty()) {
            // Reads a 16-bit word stored low byte first: B8 01 gives 01B8h, or 440. A note is four
            // such words, 8 bytes, and the loop bound leaves out an incomplete tail.
            auto w = [&](size_t i) { return notes[i] | notes[i + 1] << 8; };
            for (size_t i = 0; i + 8 <= notes.size(); i += 8)
                std::printf("%d %d %d %d\n", w(i), w(i + 2), w(i + 4), w(i + 6));
            continue;
        }
        sky::SongPlayer player;
        sky::SpeakerVoice speaker;
        player.Start(notes.data(), static_cast<uint32_t>(notes.size()), 1);
        double tickAt = 0;
        // Thirty minutes of samples, 39690000, shared by all the songs since `out` is. It keeps a
        // song that goes on playing from growing the output without end; the last tick may run
        // slightly over.
        const size_t limit = size_t{kRate} * 60 * 30;
        while (player.Playing() && out.size() < limit) {
            tickAt += kRate / kTicksPerSecond;
            // A tick lasts about 1211.105 samples. Taking the difference of the truncated running
            // totals carries the fraction along: the first tick gets 1211 samples, the tenth 12111
            // - 10899 = 1212. Rounding each tick by itself would let the tempo drift.
            int n = static_cast<int>(tickAt) - static_cast<int>(tickAt - kRate / kTicksPerSecond);
            size_t at = out.size();
            out.resize(at + n, 0);
            // The tick's samples are mixed at the present frequency before Tick moves the player
            // on; the other way round would lose the first tick of the song.
            speaker.Mix(out.data() + at, n, kRate, player.Frequency());
            player.Tick();
        }
    }
    if (!wav.empty() && !Write(Path(wav), Wav(out, kRate))) return Fail("cannot write " + wav);
    return 0;
}

Command lib("lib", "lib list FILE.snd | lib extract FILE.snd NAME OUT | lib pack OUT.snd FILE...\n"
                   "                                  list, extract (NAME may hold * and ?) or pack sound library members",
            CmdLib);
Command song("song", "song [--wav OUT.wav] FILE.sng...  compile songs in order as the game does (state carried);\n"
                     "                                  print \"<freq> <sound ms> 0 <silence ms>\" per note, or render the speaker",
             CmdSong);

}  // namespace

}  // namespace skytool
