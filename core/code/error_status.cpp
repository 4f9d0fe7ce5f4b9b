#include "core/code/error_status.h"

namespace kx::code {
namespace {

// Receives the text written for discarded errors. One per thread, so that a
// thread of a platform layer cannot race the main thread on it.
std::ostringstream& scratchStream() {
    thread_local std::ostringstream stream;
    stream.str(std::string());
    stream.clear();
    return stream;
}

}  // namespace

void SrcPos::clear() {
    file = nullptr;
    line = 0;
    function = nullptr;
    text.clear();
}

void SrcPosNested::clear() {
    SrcPos::clear();
    contexts.clear();
}

std::string ErrorStatus::contents(const std::optional<std::ostringstream>& stream) {
    return stream ? stream->str() : std::string();
}

std::ostringstream& ErrorStatus::emptied(std::optional<std::ostringstream>& stream) {
    if (stream) {
        stream->str(std::string());
        stream->clear();
    } else {
        stream.emplace();
    }
    return *stream;
}

std::ostringstream& ErrorStatus::opened(std::optional<std::ostringstream>& stream) {
    if (!stream) {
        stream.emplace();
    }
    return *stream;
}

ErrorStatus::ErrorStatus(const std::string& context) {
    if (!context.empty()) {
        opened(contextStream_) << context;
    }
}

ErrorStatus::ErrorStatus(ErrorStatus* parent, const std::string& context) : ErrorStatus(parent) {
    if (!context.empty()) {
        opened(contextStream_) << context;
    }
}

void ErrorStatus::startInError() {
    hasError_ = true;
    opened(messageStream_) << "Parent has error";
}

void ErrorStatus::handToParent() {
    if (hasError_) {
        error_.text = contents(messageStream_);
        parent_->receiveError(error_);
    }
    if (!storedErrors_.empty()) {
        parent_->receiveStoredErrors(storedErrors_);
    }
}

std::ostream& ErrorStatus::addError(const char* file, s32 line, const char* function) {
    if (ignoreErrors_ || hasError_) {
        return scratchStream();
    }
    hasError_ = true;
    context_.text = contents(contextStream_);
    error_.contexts.push_back(context_);
    error_.file = file;
    error_.line = line;
    error_.function = function;
    error_.text.clear();
    return opened(messageStream_);
}

void ErrorStatus::resetError() {
    if (hasError_) {
        error_.clear();
        // The old message must not lead the text of a later error.
        if (messageStream_) {
            emptied(messageStream_);
        }
        hasError_ = false;
    }
}

void ErrorStatus::storeError() {
    if (!hasError_) {
        return;
    }
    error_.text = contents(messageStream_);
    if (parent_) {
        parent_->addParentContexts(error_);
    }
    storedErrors_.push_back(error_);
    resetError();
}

SrcPosNested ErrorStatus::getStoredError(s32 index) const {
    if (index < 0 || index >= getStoredErrorCount()) {
        return SrcPosNested();
    }
    return storedErrors_[static_cast<size_t>(index)];
}

std::string ErrorStatus::getErrorMessage(bool verbose) const {
    std::string out = error_.text;
    out += '\n';
    bool first = true;
    for (const SrcPos& entry : error_.contexts) {
        if (!verbose && entry.text.empty()) {
            continue;
        }
        if (!first) {
            out += '\n';
        }
        first = false;
        out += "In: ";
        out += entry.text;
        if (verbose) {
            out += " (";
            out += entry.getFile();
            out += ':';
            out += std::to_string(entry.line);
            out += ' ';
            out += entry.getFunction();
        }
    }
    return out;
}

std::ostream& ErrorStatus::setContext(const char* file, s32 line, const char* function) {
    if (ignoreErrors_ || hasError_) {
        return scratchStream();
    }
    context_ = SrcPos(file, line, function);
    return emptied(contextStream_);
}

std::ostream& ErrorStatus::appendContext(const char* file, s32 line, const char* function) {
    if (ignoreErrors_ || hasError_) {
        return scratchStream();
    }
    context_ = SrcPos(file, line, function);
    return opened(contextStream_);
}

void ErrorStatus::receiveError(const SrcPosNested& record) {
    if (ignoreErrors_ || hasError_) {
        return;
    }
    error_ = record;
    context_.text = contents(contextStream_);
    error_.contexts.push_back(context_);
    emptied(messageStream_) << record.text;
    hasError_ = true;
}

void ErrorStatus::receiveStoredErrors(const std::vector<SrcPosNested>& errors) {
    storedErrors_.insert(storedErrors_.end(), errors.begin(), errors.end());
}

void ErrorStatus::addParentContexts(SrcPosNested& record) {
    for (ErrorStatus* s = this; s; s = s->parent_) {
        s->context_.text = contents(s->contextStream_);
        record.contexts.push_back(s->context_);
        s->context_.text.clear();
    }
}

}  // namespace kx::code
