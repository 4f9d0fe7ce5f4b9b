/*
 * Builds the files in two stages, so that a bad manifest leaves the output folder untouched. The
 * manifest is read line by line into Bank records, with each WAV decoded and checked as its cue is
 * met. After the last line the banks are checked as a whole and serialised into memory, and only
 * then is anything written to disk. Line order matters, because a cue joins the bank most recently
 * started. The check helpers return an empty string for success, or else words for the error
 * message.
 */
#include "tools/xact/bank_build.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <vector>

#include "tools/xact/xact_writer.h"

namespace kx::tools::xact {

namespace {

namespace stdfs = std::filesystem;

// Cues refer to waves by position, so waves may only be appended to. waveOfFile is keyed by the
// path as spelt in the manifest; two spellings of one file give two waves.
struct Bank {
    std::string name;
    std::vector<CueDesc> cues;
    std::vector<WaveDesc> waves;
    std::map<std::string, u16> waveOfFile;
    u64 dataBytes = 0;
};

struct Output {
    std::string file;
    std::vector<u8> bytes;
};

// False means the file could not be opened; an empty file succeeds with no bytes and is turned
// down later by readPcmWav.
bool readFile(const stdfs::path& path, std::vector<u8>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool writeFile(const stdfs::path& path, const std::vector<u8>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// What the bank files can hold: the format field has 3 bits of channels and
// 28 bits of frames, offsets and the name table are 32 and 16 bits wide.
std::string checkWave(const WaveDesc& w) {
    if (w.channels < 1 || w.channels > 7)
        return "1 to 7 channels";
    // The rate field written by writeWaveBank has 18 bits, up to 262143, so the upper limit fits.
    if (w.sampleRate < 1000 || w.sampleRate > 200000)
        return "a rate of 1000 to 200000 Hz";
    if (w.data.empty())
        return "some samples";
    // writeWaveBank shifts the frame count left by 4 in a u32, so it must stay below 2^28. For
    // 16-bit stereo, at 4 bytes a frame, that is 1 GiB of data.
    if (w.data.size() / (w.channels * w.bitsPerSample / 8) >= (1u << 28))
        return "fewer frames";
    return {};
}

std::string checkBank(const Bank& b) {
    // Counts each name with its NUL, the same sum writeSoundBank stores in a 16-bit field.
    size_t names = 0;
    for (const CueDesc& c : b.cues)
        names += c.name.size() + 1;
    if (b.cues.empty())
        return "bank " + b.name + " has no cues";
    // 0xFFFF marks the end of a chain in the cue name index, so it cannot also be a cue's number.
    if (b.cues.size() > 0xFFFE || names > 0xFFFF)
        return "bank " + b.name + " has too many cues";
    // Stays well under 2^32 to leave room for the headers and entries, since the offsets in the
    // file are 32 bits wide.
    if (b.dataBytes > 0xF0000000ull)
        return "bank " + b.name + " holds too much sample data";
    return {};
}

// The result is a position in the list that a settings line writes, for example 2 for "Music".
// Reordering that list changes the numbers, so settings and banks have to be rebuilt together.
// kNoParent doubles as "not found".
u16 categoryIndex(const std::string& name) {
    const auto categories = gameCategories();
    for (size_t i = 0; i < categories.size(); ++i)
        if (categories[i].name == name)
            return static_cast<u16>(i);
    return kNoParent;
}

}  // namespace

bool buildFromManifest(const std::string& manifestPath, const std::string& outFolder,
                       std::string& error) {
    std::ifstream manifest(manifestPath);
    if (!manifest) {
        error = "cannot read " + manifestPath;
        return false;
    }
    const stdfs::path base = stdfs::path(manifestPath).parent_path();
    std::vector<Output> outputs;
    std::vector<Bank> banks;
    std::string line;
    int lineNo = 0;
    // Returns false so that callers can write return fail(...). It captures by reference and so
    // reports the line being read.
    auto fail = [&](const std::string& what) {
        error = manifestPath + ":" + std::to_string(lineNo) + ": " + what;
        return false;
    };
    while (std::getline(manifest, line)) {
        ++lineNo;
        std::istringstream words(line);
        std::string kind;
        if (!(words >> kind) || kind[0] == '#')
            continue;
        std::vector<std::string> args;
        for (std::string w; words >> w;)
            args.push_back(w);
        if (kind == "settings") {
            if (args.size() != 1)
                return fail("expected settings <file>");
            outputs.push_back({args[0], writeGlobalSettings(gameCategories())});
        } else if (kind == "bank") {
            if (args.size() != 1)
                return fail("expected bank <name>");
            // The name fields are 64 bytes including the NUL; fixedStr would silently cut a longer
            // name.
            if (args[0].size() > 63)
                return fail("a bank name has at most 63 bytes");
            for (const Bank& b : banks)
                if (b.name == args[0])
                    return fail("bank " + args[0] + " given twice");
            banks.emplace_back().name = args[0];
        } else if (kind == "cue") {
            if (args.size() < 3 || args.size() > 4 || (args.size() == 4 && args[3] != "loop"))
                return fail("expected cue <name> <category> <wav file> [loop]");
            if (banks.empty())
                return fail("a cue before any bank");
            Bank& bank = banks.back();
            // Each cue adds at most one wave, so this limit also keeps the 16-bit wave index below
            // from wrapping.
            if (bank.cues.size() >= 0xFFFE)
                return fail("bank " + bank.name + " has too many cues");
            for (const CueDesc& c : bank.cues)
                if (c.name == args[0])
                    return fail("cue " + args[0] + " given twice");
            const u16 category = categoryIndex(args[1]);
            if (category == kNoParent)
                return fail("unknown category " + args[1]);
            // Cues on the same file share one stored wave, even if their categories or looping
            // differ.
            auto known = bank.waveOfFile.find(args[2]);
            u16 wave = 0;
            if (known != bank.waveOfFile.end()) {
                wave = known->second;
            } else {
                std::vector<u8> bytes;
                WaveDesc w;
                if (!readFile(base / args[2], bytes))
                    return fail("cannot read " + args[2]);
                if (!readPcmWav(bytes, w))
                    return fail(args[2] + " is not an 8 or 16-bit PCM WAV file");
                if (const std::string need = checkWave(w); !need.empty())
                    return fail(args[2] + " needs " + need);
                wave = static_cast<u16>(bank.waves.size());
                // Counts the padding writeWaveBank adds after each wave: 10 bytes count as 12.
                // This must come before the move, which takes the data out of w.
                bank.dataBytes += (w.data.size() + 3) / 4 * 4;
                bank.waves.push_back(std::move(w));
                bank.waveOfFile.emplace(args[2], wave);
            }
            bank.cues.push_back({args[0], wave, category, args.size() == 4});
        } else {
            return fail("unknown entry " + kind);
        }
    }
    // A bank is complete only once the whole manifest is read, so these messages carry no line
    // number.
    for (const Bank& b : banks) {
        if (const std::string fault = checkBank(b); !fault.empty()) {
            error = manifestPath + ": " + fault;
            return false;
        }
        outputs.push_back({b.name + ".xwb", writeWaveBank(b.name, b.waves)});
        outputs.push_back({b.name + ".xsb", writeSoundBank(b.name, b.name, b.cues)});
    }
    // The error code is not examined: a folder that could not be made shows up as a failed write
    // below.
    std::error_code ec;
    stdfs::create_directories(outFolder, ec);
    for (const Output& o : outputs) {
        // Stops at the first failure; files already written stay in the folder.
        if (!writeFile(stdfs::path(outFolder) / o.file, o.bytes)) {
            error = "cannot write " + (stdfs::path(outFolder) / o.file).string();
            return false;
        }
    }
    return true;
}

}  // namespace kx::tools::xact
