#include <cstring>
#include <limits>
#include <new>

#include "core/fs/fs.h"
#include "core/xml/xml_document.h"
#include "core/xml/xml_reader.h"

namespace kx::xml {

bool XmlFileReader::open(const std::string& path, s32 fileSystemId) {
    closeDocument();
    if (!fs::fileExists(path, fileSystemId)) {
        return false;
    }
    std::shared_ptr<fs::File> file = fs::open(path, fs::openmode::read, fileSystemId);
    return file && loadFile(file);
}

bool XmlFileReader::open(const std::shared_ptr<fs::File>& file) {
    closeDocument();
    return file && loadFile(file);
}

bool XmlFileReader::loadFile(const std::shared_ptr<fs::File>& file) {
    closeDocument();
    if (!file) {
        return false;
    }
    const u32 length = file->getLength();
    if (length == 0 || length >= static_cast<u32>(std::numeric_limits<s32>::max())) {
        return false;
    }
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[length + 1]);
    if (!buffer) {
        return false;
    }
    // Reads from the file's current position; a short read keeps what arrived. Only the bytes
    // the read did not fill are zeroed, which leaves the buffer as a zero-filled one would be.
    const u32 got = file->read(buffer.get(), length);
    if (got == 0 || got > length) {
        return false;
    }
    std::memset(buffer.get() + got, 0, length + 1 - got);
    adopt(std::move(buffer), got);
    return true;
}

XmlDocument::XmlDocument(const std::string& path, s32 fileSystemId) {
    XmlFileReader reader;
    if (reader.open(path, fileSystemId)) {
        root_ = buildTree(reader, false);
    }
}

XmlDocument::XmlDocument(std::shared_ptr<fs::File> file) {
    XmlFileReader reader;
    if (reader.open(file)) {
        root_ = buildTree(reader, false);
    }
    file.reset();  // the caller's handle alone keeps the file open from here
}

}  // namespace kx::xml
