// Parsing a generated document of a few megabytes into a tree: our reader and builder against
// pugixml's DOM and expat feeding the same XmlNode tree. Prints the time ratios at the end.
#include <benchmark/benchmark.h>
#include <expat.h>

#include <cstdio>
#include <map>
#include <pugixml.hpp>
#include <random>
#include <string>
#include <vector>

#include "core/xml/xml_document.h"
#include "tests/core/xml/memory_xml_reader.h"

#include "bench/support/ratio_reporter.h"

namespace {

// Shaped like the game's data files: nested groups of elements with several numeric
// attributes, some text with entities, comments.
const std::string& document() {
    // The lambda runs once, on the first call, and every parser then reads the same string. The
    // benchmarks call document() before their loops, which keeps the generation out of the
    // timings.
    static const std::string doc = [] {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> coord(-500.0f, 500.0f);
        std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<scene name=\"generated\">\n";
        char line[256];
        // The size is tested only between layers, so the last layer is always completed and the
        // text ends a little past 4194304 bytes.
        for (int layer = 0; s.size() < 4 * 1024 * 1024; ++layer) {
            // Two attributes use double quotes and one uses single quotes, so the parsers meet
            // both forms.
            std::snprintf(line, sizeof line, "  <layer id=\"%d\" depth=\"%.2f\" parallax='0.5'>\n",
                          layer, coord(rng));
            s += line;
            s += "    <!-- sprites of this layer -->\n";
            for (int i = 0; i < 64; ++i) {
                // snprintf cuts off whatever exceeds the buffer, which would break the markup. A
                // sprite line takes little more than 100 of the 256 characters; check this when
                // adding attributes.
                std::snprintf(line, sizeof line,
                              "    <sprite name=\"tile_%04d\" x=\"%.3f\" y=\"%.3f\" r=\"%u\" "
                              "g=\"%u\" b=\"%u\" a=\"255\" flip=\"false\"/>\n",
                              i, coord(rng), coord(rng), static_cast<unsigned>(rng() % 256),
                              static_cast<unsigned>(rng() % 256),
                              static_cast<unsigned>(rng() % 256));
                s += line;
            }
            s += "    <text id=\"LAYER_NOTE\">Pemo &amp; the eggs: collect them all &lt;3</text>\n";
            s += "  </layer>\n";
        }
        s += "</scene>\n";
        return s;
    }();
    return doc;
}

void BM_KxReaderAndTree(benchmark::State& state) {
    const std::string& doc = document();
    for (auto _ : state) {
        // Reading uses the reader up, so each iteration needs a new one. The tree is also
        // destroyed within the iteration, so freeing it is timed, as it is for pugixml and expat
        // below.
        kx::xml::test::MemoryXmlReader reader(doc);
        std::unique_ptr<kx::xml::XmlNode> root = kx::xml::buildTree(reader, false);
        benchmark::DoNotOptimize(root.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_KxReaderAndTree)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.2);

void BM_KxReaderOnly(benchmark::State& state) {
    const std::string& doc = document();
    for (auto _ : state) {
        kx::xml::test::MemoryXmlReader reader(doc);
        size_t nodes = 0;
        // Pulls every node and keeps only a count. The difference from BM_KxReaderAndTree is what
        // building the tree costs.
        while (reader.read()) {
            ++nodes;
        }
        benchmark::DoNotOptimize(nodes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_KxReaderOnly)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.2);

void BM_Pugixml(benchmark::State& state) {
    const std::string& doc = document();
    for (auto _ : state) {
        pugi::xml_document tree;
        // load_buffer parses a private copy, leaving doc intact for the next iteration; that copy
        // is part of the time.
        pugi::xml_parse_result result = tree.load_buffer(doc.data(), doc.size());
        benchmark::DoNotOptimize(result.status);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_Pugixml)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.2);

// expat's events building the same XmlNode tree as our builder.
struct ExpatBuilder {
    std::unique_ptr<kx::xml::XmlNode> root;
    // The elements entered but not yet closed, outermost first. The pointers own nothing: the
    // nodes belong to the tree under root.
    std::vector<kx::xml::XmlNode*> open;
    // Runs parallel to open: each entry is the latest child of the element at the same index, or
    // null before its first child. Both must be pushed and popped together.
    std::vector<kx::xml::XmlNode*> lastChild;
    std::string text;

    static void start(void* user, const XML_Char* name, const XML_Char** attributes) {
        auto* self = static_cast<ExpatBuilder*>(user);
        auto node = std::make_unique<kx::xml::XmlNode>(name);
        // expat passes names and values alternately, ended by a null pointer, hence the step of
        // two.
        for (const XML_Char** a = attributes; *a; a += 2) {
            node->setAttribute(a[0], a[1]);
        }
        // Taken before node is moved into the tree, since the unique_ptr is empty afterwards.
        kx::xml::XmlNode* placed = node.get();
        if (self->open.empty()) {
            self->root = std::move(node);
        } else {
            kx::xml::XmlNode* parent = self->open.back();
            // A reference into the vector, so that the assignment below updates the stack entry.
            // It must not be used after the push_back further down, which may move the entries.
            kx::xml::XmlNode*& last = self->lastChild.back();
            if (last) {
                // Children form a chain: for a, b and c the parent holds a, a holds b, and b holds
                // c. Remembering the last one saves walking the chain for each new element.
                last->setSibling(std::move(node));
            } else {
                parent->setChild(std::move(node));
            }
            last = placed;
            parent->setChildCount(parent->getChildCount() + 1);
        }
        self->open.push_back(placed);
        self->lastChild.push_back(nullptr);
        // Drops the parent's text from before this child. Only what follows the last child can
        // reach the parent's setText.
        self->text.clear();
    }
    static void end(void* user, const XML_Char*) {
        auto* self = static_cast<ExpatBuilder*>(user);
        // Line breaks and indentation between elements also arrive as characters; text made of
        // nothing else is not stored.
        if (self->text.find_first_not_of(" \t\r\n") != std::string::npos) {
            self->open.back()->setText(self->text);
        }
        self->text.clear();
        self->open.pop_back();
        self->lastChild.pop_back();
    }
    static void characters(void* user, const XML_Char* s, int len) {
        // expat may deliver one run of text in several calls, for instance around &amp;, and the
        // pieces are not null-terminated, so they are appended by length.
        static_cast<ExpatBuilder*>(user)->text.append(s, static_cast<size_t>(len));
    }
};

void BM_ExpatTree(benchmark::State& state) {
    const std::string& doc = document();
    for (auto _ : state) {
        ExpatBuilder builder;
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetUserData(parser, &builder);
        XML_SetElementHandler(parser, &ExpatBuilder::start, &ExpatBuilder::end);
        XML_SetCharacterDataHandler(parser, &ExpatBuilder::characters);
        // The final 1 says that this is the whole input, so an unclosed element counts as an
        // error.
        XML_Status status = XML_Parse(parser, doc.data(), static_cast<int>(doc.size()), 1);
        // Freed before the status is examined, so the failing path releases the parser as well.
        XML_ParserFree(parser);
        if (status != XML_STATUS_OK) {
            state.SkipWithError("expat rejected the document");
            break;
        }
        benchmark::DoNotOptimize(builder.root.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_ExpatTree)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.2);

// Keeps each benchmark's time per iteration for the ratios printed after the run.

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    kx::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Asking for the size generates the document here if a filter let no benchmark run.
    std::printf("document: %zu bytes\n", document().size());
    reporter.printRatio("BM_KxReaderAndTree", "BM_Pugixml");
    reporter.printRatio("BM_KxReaderAndTree", "BM_ExpatTree");
    // The reader alone builds no tree while pugixml does, so this ratio compares the cost of
    // reading with that of a full DOM.
    reporter.printRatio("BM_KxReaderOnly", "BM_Pugixml");
    benchmark::Shutdown();
    return 0;
}
