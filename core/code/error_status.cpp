/*
 * Gathers error messages, raise positions and contexts in a lazily made Record and moves them up a
 * chain of statuses. Message and context text grow in two streams and are copied into the
 * positions when an error is raised, stored or passed on. An error travels from addError through
 * handToParent, run by the destructor, to the parent's receiveError, which appends its own
 * context. storeError takes another path: it collects the ancestors' contexts at once and frees
 * the status for a new error.
 */
#include "core/code/error_status.h"

namespace kx::code {
namespace {

// Receives the text written for discarded errors. One per thread, so that a
// thread of a platform layer cannot race the main thread on it.
std::ostringstream& scratchStream() {
    thread_local std::ostringstream stream;
    // Both calls are needed: str() drops the text of earlier discards, while clear() resets just
    // the stream's state flags.
    stream.str(std::string());
    stream.clear();
    return stream;
}

const SrcPosNested& noError() {
    static const SrcPosNested none;
    return none;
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

std::string ErrorStatus::contents(const std::unique_ptr<std::ostringstream>& stream) {
    return stream ? stream->str() : std::string();
}

std::ostringstream& ErrorStatus::emptied(std::unique_ptr<std::ostringstream>& stream) {
    if (stream) {
        stream->str(std::string());
        stream->clear();
    } else {
        stream = std::make_unique<std::ostringstream>();
    }
    return *stream;
}

std::ostringstream& ErrorStatus::opened(std::unique_ptr<std::ostringstream>& stream) {
    if (!stream) {
        stream = std::make_unique<std::ostringstream>();
    }
    return *stream;
}

ErrorStatus::Record& ErrorStatus::record() {
    if (!record_) {
        record_ = std::make_unique<Record>();
    }
    return *record_;
}

const SrcPosNested& ErrorStatus::getError() const {
    // A status without a Record answers with the shared empty error, so reading never allocates.
    return record_ ? record_->error : noError();
}

ErrorStatus::ErrorStatus(const std::string& context) {
    if (!context.empty()) {
        opened(record().contextStream) << context;
    }
}

ErrorStatus::ErrorStatus(ErrorStatus* parent, const std::string& context) : ErrorStatus(parent) {
    if (!context.empty()) {
        opened(record().contextStream) << context;
    }
}

void ErrorStatus::startInError() {
    hasError_ = true;
    opened(record().messageStream) << "Parent has error";
}

void ErrorStatus::handToParent() {
    Record& r = record();
    if (hasError_) {
        r.error.text = contents(r.messageStream);
        parent_->receiveError(r.error);
    }
    // Stored errors go up unchanged, because storeError has already added the ancestors' contexts
    // to them.
    if (!r.storedErrors.empty()) {
        parent_->receiveStoredErrors(r.storedErrors);
    }
}

std::ostream& ErrorStatus::addError(const char* file, s32 line, const char* function) {
    if (ignoreErrors_ || hasError_) {
        return scratchStream();
    }
    hasError_ = true;
    Record& r = record();
    // The context is copied at the moment of the raise, so it becomes the innermost entry. The
    // message is still to be written by the caller, so error.text stays empty until handToParent
    // or storeError reads the stream.
    r.context.text = contents(r.contextStream);
    r.error.contexts.push_back(r.context);
    r.error.file = file;
    r.error.line = line;
    r.error.function = function;
    r.error.text.clear();
    return opened(r.messageStream);
}

void ErrorStatus::resetError() {
    if (hasError_) {
        Record& r = record();
        r.error.clear();
        // The old message must not lead the text of a later error.
        if (r.messageStream) {
            emptied(r.messageStream);
        }
        hasError_ = false;
    }
}

void ErrorStatus::storeError() {
    if (!hasError_) {
        return;
    }
    Record& r = record();
    // The text and contexts must be complete before the copy is pushed, and resetError must come
    // last because it empties both the error and the message stream.
    r.error.text = contents(r.messageStream);
    if (parent_) {
        parent_->addParentContexts(r.error);
    }
    r.storedErrors.push_back(r.error);
    resetError();
}

SrcPosNested ErrorStatus::getStoredError(s32 index) const {
    if (index < 0 || index >= getStoredErrorCount()) {
        return SrcPosNested();
    }
    return record_->storedErrors[static_cast<size_t>(index)];
}

std::string ErrorStatus::getErrorMessage(bool verbose) const {
    const SrcPosNested& error = getError();
    std::string out = error.text;
    out += '\n';
    bool first = true;
    // With the text "bad" and contexts "a", "" and "b", the short form gives three lines: bad, In:
    // a, In: b. The verbose form keeps the empty context for the sake of its position.
    for (const SrcPos& entry : error.contexts) {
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
    Record& r = record();
    // The new position starts with an empty text; the words go to the stream and are copied over
    // when the context is needed.
    r.context = SrcPos(file, line, function);
    return emptied(r.contextStream);
}

std::ostream& ErrorStatus::appendContext(const char* file, s32 line, const char* function) {
    if (ignoreErrors_ || hasError_) {
        return scratchStream();
    }
    Record& r = record();
    r.context = SrcPos(file, line, function);
    return opened(r.contextStream);
}

void ErrorStatus::receiveError(const SrcPosNested& record) {
    if (ignoreErrors_ || hasError_) {
        return;
    }
    Record& r = this->record();
    // The copied record already holds the contexts from below, so pushing this status's own
    // context afterwards keeps the innermost first.
    r.error = record;
    r.context.text = contents(r.contextStream);
    r.error.contexts.push_back(r.context);
    // The message goes into the stream as well, since handToParent and storeError rebuild
    // error.text from there.
    emptied(r.messageStream) << record.text;
    hasError_ = true;
}

void ErrorStatus::receiveStoredErrors(const std::vector<SrcPosNested>& errors) {
    std::vector<SrcPosNested>& stored = record().storedErrors;
    stored.insert(stored.end(), errors.begin(), errors.end());
}

void ErrorStatus::addParentContexts(SrcPosNested& record) {
    for (ErrorStatus* s = this; s; s = s->parent_) {
        Record& r = s->record();
        r.context.text = contents(r.contextStream);
        record.contexts.push_back(r.context);
        // Clears just the copy; the stream keeps the context for later errors.
        r.context.text.clear();
    }
}

}  // namespace kx::code
