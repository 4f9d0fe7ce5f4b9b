// A short, deterministic fuzzing pass over the reader and builder: seeds of every construct,
// mutated by byte flips, insertions, deletions and cuts. The libFuzzer build explores further.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

const char* const kSeeds[] = {
    "<?xml version=\"1.0\"?>\n<root a='1' b=\"x &amp; y\">\n  <child v=\"1.5e2\"/>\n"
    "  text &lt; more\n  <![CDATA[raw <data>]]>\n  <!-- note -->\n</root>",
    "<a><b><c/></b></a></a></a><d k='v'/>",
    "<a x=\"1\ny\">t</a>",
    "<e attr= 'v' other=\"w\" / >",
    "<r>&amp;lt;&#65;&foo;& </r>",
};

// Bytes that steer the scanner between its states.
const char kAlphabet[] = "<>/!?[]-=\"' \n\r&;CDATAx\0";

std::string mutate(std::string input, std::mt19937& rng) {
    std::uniform_int_distribution<int> op(0, 4);
    std::uniform_int_distribution<size_t> letter(0, sizeof(kAlphabet) - 1);
    int steps = 1 + static_cast<int>(rng() % 4);
    for (int s = 0; s < steps; ++s) {
        size_t at = input.empty() ? 0 : rng() % (input.size() + 1);
        switch (op(rng)) {
            case 0:
                if (at < input.size()) {
                    input[at] = kAlphabet[letter(rng)];
                }
                break;
            case 1: input.insert(at, 1, kAlphabet[letter(rng)]); break;
            case 2:
                if (at < input.size()) {
                    input.erase(at, 1 + rng() % 8);
                }
                break;
            case 3: input.resize(at); break;
            default:
                if (!input.empty()) {
                    size_t from = rng() % input.size();
                    input.insert(at, input.substr(from, 1 + rng() % 16));
                }
                break;
        }
    }
    return input;
}

TEST(XmlFuzz, MutatedDocumentsStayInBounds) {
    std::mt19937 rng(20261231);
    for (const char* seed : kSeeds) {
        std::string document = seed;
        for (int i = 0; i < 20000; ++i) {
            std::string input = mutate(document, rng);
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()),
                                   input.size());
            // Keep walking from the mutant now and then, so mutations pile up.
            if (i % 8 == 0 && input.size() < 4096) {
                document = input;
            }
        }
    }
}

}  // namespace
