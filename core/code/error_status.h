// Error statuses handed down a call chain. A fallible function makes a child
// of the status it was given and records at most one error in it; the child
// hands that error to its parent when it ends. A null parent means the caller
// does not care: errors below it are discarded.
#pragma once

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/code/types.h"
#include "core/code/uncopyable.h"

namespace kx::code {

// A source position with a text (a context or a message).
class SrcPos {
public:
    SrcPos() = default;
    SrcPos(const char* file, s32 line, const char* function, std::string text = {})
        : file(file), line(line), function(function), text(std::move(text)) {}
    SrcPos(const SrcPos&) = default;
    SrcPos& operator=(const SrcPos&) = default;
    virtual ~SrcPos() = default;

    std::string getFile() const { return file ? file : ""; }
    std::string getFunction() const { return function ? function : ""; }
    s32 getLine() const { return line; }
    std::string getText() const { return text; }
    void setText(const std::string& value) { text = value; }
    void clear();

    const char* file = nullptr;
    s32 line = 0;
    const char* function = nullptr;
    std::string text;
};

// An error record: the raise position, the message as its text, and the
// contexts it passed through, innermost first.
class SrcPosNested : public SrcPos {
public:
    SrcPosNested() = default;
    SrcPosNested(const char* file, s32 line, const char* function, std::string text = {})
        : SrcPos(file, line, function, std::move(text)) {}
    SrcPosNested(const SrcPosNested&) = default;
    SrcPosNested& operator=(const SrcPosNested&) = default;
    ~SrcPosNested() override = default;

    void clear();

    std::vector<SrcPos> contexts;
};

class ErrorStatus : public Uncopyable {
public:
    // A root status: errors raised on it or its children are recorded. The one without a
    // context is inline: callers make one around every parse.
    ErrorStatus() {}
    explicit ErrorStatus(const std::string& context);
    // A child status; with a null parent every error is discarded. Under a
    // parent in error it starts in error.
    ErrorStatus(ErrorStatus* parent, const std::string& context);
    // A child with the empty context.
    explicit ErrorStatus(ErrorStatus* parent) : parent_(parent), ignoreErrors_(parent == nullptr) {
        if (parent && parent->hasError_) {
            startInError();
        }
    }
    ~ErrorStatus() override {
        if (parent_ && !parent_->hasError_ && (hasError_ || getStoredErrorCount() > 0)) {
            handToParent();
        }
    }

    bool hasError() const { return hasError_; }
    bool ignoresErrors() const { return ignoreErrors_; }
    ErrorStatus* getParent() const { return parent_; }

    // Raises an error; the returned stream takes its message. Only the first
    // error counts: later raises write into a scratch stream.
    std::ostream& addError(const char* file = nullptr, s32 line = 0,
                           const char* function = nullptr);
    void resetError();
    // Sets the recorded error aside, with the contexts of all ancestors, and
    // clears it.
    void storeError();
    SrcPosNested getStoredError(s32 index) const;
    s32 getStoredErrorCount() const {
        return record_ ? static_cast<s32>(record_->storedErrors.size()) : 0;
    }
    const SrcPosNested& getError() const;
    std::string getErrorMessage(bool verbose) const;

    // Replace or extend the status's own context text.
    std::ostream& setContext(const char* file = nullptr, s32 line = 0,
                             const char* function = nullptr);
    std::ostream& appendContext(const char* file = nullptr, s32 line = 0,
                                const char* function = nullptr);

    // Between statuses only.
    void receiveError(const SrcPosNested& record);
    void receiveStoredErrors(const std::vector<SrcPosNested>& errors);
    void addParentContexts(SrcPosNested& record);

private:
    void startInError();
    void handToParent();

    // Everything but the links and flags is made on first use: most statuses never see an
    // error or a context, and parsers' callers make one per call.
    struct Record {
        SrcPos context;
        std::unique_ptr<std::ostringstream> contextStream;
        SrcPosNested error;
        std::unique_ptr<std::ostringstream> messageStream;
        std::vector<SrcPosNested> storedErrors;
    };
    Record& record();

    static std::string contents(const std::unique_ptr<std::ostringstream>& stream);
    static std::ostringstream& emptied(std::unique_ptr<std::ostringstream>& stream);
    static std::ostringstream& opened(std::unique_ptr<std::ostringstream>& stream);

    ErrorStatus* parent_ = nullptr;
    bool hasError_ = false;
    bool ignoreErrors_ = false;
    std::unique_ptr<Record> record_;
};

// A child status with the empty context that carries the value its function
// returns when the status has an error.
template <typename T>
class ErrorStatusChain : public ErrorStatus {
public:
    ErrorStatusChain(ErrorStatus* parent, T fallback)
        : ErrorStatus(parent), fallback_(std::move(fallback)) {}
    ~ErrorStatusChain() override = default;

    const T& getFallback() const { return fallback_; }

private:
    T fallback_;
};

// A child status with the empty context for functions without a result.
class ErrorStatusChainVoid : public ErrorStatus {
public:
    explicit ErrorStatusChainVoid(ErrorStatus* parent) : ErrorStatus(parent) {}
    ~ErrorStatusChainVoid() override = default;
};

}  // namespace kx::code
