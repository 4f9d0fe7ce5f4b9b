// A pull reader over a document held in memory, for tests and fuzzing. The document is read in
// place: it must outlive the reader.
#pragma once

#include <string_view>

#include "core/xml/xml_reader.h"

namespace kx::xml::test {

class MemoryXmlReader : public XmlFileReader {
public:
    explicit MemoryXmlReader(std::string_view document) {
        viewBytes(document.data(), document.size());
    }
};

}  // namespace kx::xml::test
