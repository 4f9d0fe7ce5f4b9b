/*
 * Parses a score line by line into instruments and sections of timed notes, stopping at the first
 * fault with the score partly filled. Settings and instruments must precede the sections, because
 * bars are checked and notes given channels as they are read. Each part line advances that part's
 * own position within the current section, and closing the section compares the positions of its
 * parts. Note ends keep their full written length until the whole text is read; only then does
 * each instrument's gate shorten them.
 */
#include "tools/music/score.h"

#include "tools/common/bounded_number.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace kx::tools::music {

namespace {

using tools::boundedInteger;
using tools::boundedNumber;

// Gives the General MIDI percussion key of a drum letter, or -1 for an unknown one, which the
// caller must refuse because -1 also stands for a rest.
s32 drumKey(char c) {
    static const std::map<char, s32> keys = {{'k', 36}, {'s', 38}, {'x', 37}, {'p', 39}, {'h', 42},
                                             {'l', 44}, {'o', 46}, {'c', 49}, {'r', 51}, {'t', 45},
                                             {'m', 47}, {'i', 50}, {'g', 54}, {'n', 56}, {'b', 70},
                                             {'w', 76}, {'v', 81}};
    auto it = keys.find(c);
    return it == keys.end() ? -1 : it->second;
}

// A length such as "q", "e.", "hq" or "t"; false for anything else.
bool length(const std::string& text, double& beats) {
    if (text.empty())
        return false;
    double sum = 0.0;
    for (size_t i = 0; i < text.size(); ++i) {
        double v = 0.0;
        switch (text[i]) {
            case 'w': v = 4.0; break;
            case 'h': v = 2.0; break;
            case 'q': v = 1.0; break;
            case 'e': v = 0.5; break;
            case 's': v = 0.25; break;
            case 't': v = 1.0 / 3.0; break;
            default: return false;
        }
        // The dot lengthens only the letter before it: "q.e" is 1.5 + 0.5 = 2 beats.
        if (i + 1 < text.size() && text[i + 1] == '.') {
            v *= 1.5;
            ++i;
        }
        sum += v;
    }
    // Written only on success, so a bad text leaves the caller's length as it was.
    beats = sum;
    return true;
}

// One element of a token; the text after it is left in `rest`.
bool element(const std::string& text, bool drums, s32& key, std::string& rest) {
    if (text.empty())
        return false;
    if (text[0] == '_') {
        key = -1;
        rest = text.substr(1);
        return true;
    }
    // The letter after a drum belongs to the length, even if it is a drum letter too: "hh" is a
    // closed hat for two beats.
    if (drums) {
        key = drumKey(text[0]);
        rest = text.substr(1);
        return key >= 0;
    }
    // Semitones above C; A and B are 9 and 11 because an octave number changes at C.
    static const s32 steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text[0] < 'A' || text[0] > 'G')
        return false;
    s32 k = steps[text[0] - 'A'];
    size_t i = 1;
    // Note letters are capitals, so a small b can only be a flat here.
    if (i < text.size() && (text[i] == '#' || text[i] == 'b'))
        k += text[i++] == '#' ? 1 : -1;
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
        return false;
    // C4 gives 0 + 12 * 5 = 60. The octave is a single digit, and the range ends at G9, 7 + 12 *
    // 10 = 127; G#9 is refused.
    key = k + 12 * (text[i] - '0' + 1);
    rest = text.substr(i + 1);
    return key >= 0 && key <= 127;
}

// Where one part stands in the current section: its position in beats, and the length a token
// without one takes. Notes are remembered by index, since the section's vector may move them as it
// grows.
struct PartState {
    double beats = 0.0;
    double length = 1.0;
    std::vector<size_t> last;  // notes of the latest token, for holds
};

}  // namespace

// The pointer leads into the sections vector, so adding a section can invalidate it.
const Section* Score::loop() const {
    return !sections.empty() && sections.back().name == "loop" ? &sections.back() : nullptr;
}

bool parseScore(const std::string& text, Score& score, std::string& error) {
    score = Score{};
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(lineNo) + ": " + what;
        return false;
    };
    std::map<std::string, PartState> parts;  // of the current section
    // Checks the section just finished; before the first section there is nothing to check. It
    // needs the parts of that section, so it must run before they are cleared.
    auto closeSection = [&]() {
        if (score.sections.empty())
            return true;
        Section& s = score.sections.back();
        for (const auto& [name, part] : parts) {
            // The first part in name order sets the section's length and the others must match it.
            // The tolerance absorbs rounding, as thirds of a beat are not exact in binary.
            if (s.beats == 0.0)
                s.beats = part.beats;
            if (std::fabs(part.beats - s.beats) > 1e-6)
                return fail("in section " + s.name + " part " + name + " has another length");
        }
        if (s.beats == 0.0)
            return fail("section " + s.name + " has no bars");
        return true;
    };
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so messages give the line's number in the text.
        ++lineNo;
        // '#' after a note letter is a sharp, at a word's start a comment.
        for (size_t hash = line.find('#'); hash != std::string::npos;
             hash = line.find('#', hash + 1)) {
            if (hash == 0 || line[hash - 1] == ' ' || line[hash - 1] == '\t') {
                line.erase(hash);
                break;
            }
        }
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;)
            w.push_back(s);
        if (w.empty())
            continue;
        if (w[0] == "tempo" || w[0] == "swing" || w[0] == "tail") {
            double v = 0.0;
            const bool ok = w.size() == 2 && (w[0] == "tempo"   ? boundedNumber(w[1], 30, 300, v)
                                              : w[0] == "swing" ? boundedNumber(w[1], 0.5, 0.75, v)
                                                                : boundedNumber(w[1], 0, 20, v));
            if (!ok || !score.sections.empty())
                return fail("expected " + w[0] + " <value> before the sections");
            (w[0] == "tempo" ? score.tempo : w[0] == "swing" ? score.swing : score.tail) = v;
        } else if (w[0] == "meter") {
            if (w.size() != 2 || !boundedInteger(w[1], 1, 16, score.meter) ||
                !score.sections.empty())
                return fail("expected meter <beats a bar> before the sections");
        } else if (w[0] == "instrument") {
            // The entry, name and program are three words and options come in pairs, so the count
            // is odd. This also guarantees that each option below has a value to read.
            if (w.size() < 3 || w.size() % 2 != 1 || !score.sections.empty())
                return fail("expected instrument <name> <program> [<key> <value>]...");
            Instrument in;
            in.name = w[1];
            for (const Instrument& other : score.instruments)
                if (other.name == in.name)
                    return fail("instrument " + in.name + " given twice");
            in.drums = w[2] == "drums";
            if (!in.drums && !boundedInteger(w[2], 0, 127, in.program))
                return fail("a program is 0 to 127 or drums");
            for (size_t i = 3; i < w.size(); i += 2) {
                bool ok = false;
                if (w[i] == "vol")
                    ok = boundedInteger(w[i + 1], 0, 127, in.volume);
                else if (w[i] == "pan")
                    ok = boundedInteger(w[i + 1], 0, 127, in.pan);
                else if (w[i] == "reverb")
                    ok = boundedInteger(w[i + 1], 0, 127, in.reverb);
                else if (w[i] == "chorus")
                    ok = boundedInteger(w[i + 1], 0, 127, in.chorus);
                else if (w[i] == "vel")
                    ok = boundedInteger(w[i + 1], 1, 127, in.velocity);
                else if (w[i] == "gate")
                    ok = boundedNumber(w[i + 1], 0.1, 1.0, in.gate);
                // An option with an unknown name leaves ok false and ends here as well.
                if (!ok)
                    return fail("bad " + w[i] + " " + w[i + 1]);
            }
            if (in.drums) {
                in.channel = 9;
            } else {
                s32 melodic = 0;
                for (const Instrument& other : score.instruments)
                    melodic += other.drums ? 0 : 1;
                if (melodic >= 15)
                    return fail("at most 15 melodic instruments");
                // MIDI channel 9, counted from 0, is kept for drums: the ninth melodic instrument
                // gets 8, the tenth 10 and the fifteenth 15.
                in.channel = melodic < 9 ? melodic : melodic + 1;
            }
            // With one kit at most, no two instruments share a channel, and the gating at the end
            // relies on that to find a note's instrument.
            for (const Instrument& other : score.instruments)
                if (in.drums && other.drums)
                    return fail("one drum kit only");
            score.instruments.push_back(in);
        } else if (w[0] == "section") {
            if (w.size() != 2)
                return fail("expected section <name>");
            if (!closeSection())
                return false;
            if (score.loop())
                return fail("the loop is the last section");
            // A new section starts each part at beat 0 with a length of one beat, and a hold
            // cannot reach back into the section before.
            parts.clear();
            score.sections.push_back({w[1], 0.0, {}});
        } else {
            if (score.sections.empty())
                return fail("bars before any section");
            const Instrument* in = nullptr;
            for (const Instrument& i : score.instruments)
                if (i.name == w[0])
                    in = &i;
            if (!in)
                return fail("unknown instrument or entry " + w[0]);
            s32 times = 1;
            std::vector<std::string> tokens(w.begin() + 1, w.end());
            if (!tokens.empty() && tokens.back()[0] == '*') {
                if (!boundedInteger(tokens.back().substr(1), 1, 64, times))
                    return fail("expected *<times> at the end");
                tokens.pop_back();
            }
            // A lone "|" would be both first and last, so the size is tested too.
            if (tokens.size() < 2 || tokens.front() != "|" || tokens.back() != "|")
                return fail("bars start and end with |");
            Section& section = score.sections.back();
            // Created on the part's first line in the section; further lines of the same part
            // continue where it stopped.
            PartState& part = parts[in->name];
            // Each repeat reads the tokens again with the length left by the last one. In a meter
            // of 4, "C4 D4 E4h" makes 1 + 1 + 2 beats at first, but 2 + 2 + 2 when repeated, and
            // fails the bar check.
            for (s32 rep = 0; rep < times; ++rep) {
                double barStart = part.beats;
                for (size_t t = 1; t < tokens.size(); ++t) {
                    std::string tok = tokens[t];
                    if (tok == "|") {
                        if (std::fabs(part.beats - barStart - score.meter) > 1e-6)
                            return fail("a bar of " + in->name + " does not make " +
                                        std::to_string(score.meter) + " beats");
                        barStart = part.beats;
                        continue;
                    }
                    // A bare "-" takes the previous length, and a given one becomes the length for
                    // later tokens. After a rest no notes are remembered, so only time passes. A
                    // hold may follow a bar line and so carry a note across it.
                    if (tok[0] == '-') {
                        double beats = part.length;
                        if (tok.size() > 1 && !length(tok.substr(1), beats))
                            return fail("bad hold " + tok);
                        part.length = beats;
                        part.beats += beats;
                        // Ends are not gated yet: "C4q -h" grows to 3 beats and sounds 2.85 with a
                        // gate of 0.95.
                        for (size_t n : part.last)
                            section.notes[n].end += beats;
                        continue;
                    }
                    s32 velocity = in->velocity;
                    if (tok[0] == '!' || tok[0] == '?') {
                        velocity += tok[0] == '!' ? 20 : -30;
                        tok.erase(0, 1);
                    }
                    std::vector<s32> keys;
                    std::stringstream elements(tok);
                    std::string rest;
                    for (std::string e; std::getline(elements, e, '+');) {
                        s32 key = 0;
                        // Only the last element may carry a length: "C4+E4q" is a chord of one
                        // beat, while "C4q+E4" fails at its second element.
                        if (!rest.empty() || !element(e, in->drums, key, rest))
                            return fail("bad token " + tokens[t]);
                        if (key >= 0)
                            keys.push_back(key);
                    }
                    // Stored in the part itself, so it also serves the next tokens that give no
                    // length.
                    if (!rest.empty() && !length(rest, part.length))
                        return fail("bad length in " + tokens[t]);
                    part.last.clear();
                    for (s32 key : keys) {
                        part.last.push_back(section.notes.size());
                        // Notes of a chord share start and end. The clamp keeps accents in range,
                        // 120 + 20 becoming 127, and soft notes above 0, which MIDI reads as a
                        // note-off.
                        section.notes.push_back({part.beats, part.beats + part.length, in->channel,
                                                 key, std::clamp(velocity, 1, 127)});
                    }
                    part.beats += part.length;
                }
            }
        }
    }
    // No section line follows the last section, so it is checked here.
    if (!closeSection())
        return false;
    if (score.sections.empty())
        return fail("no section");
    // Gate the notes once every hold is known.
    for (Section& s : score.sections)
        for (Note& n : s.notes)
            for (const Instrument& in : score.instruments)
                if (in.channel == n.channel)
                    n.end = n.start + (n.end - n.start) * in.gate;
    return true;
}

}  // namespace kx::tools::music
