/*
 * Stands in for a user at the assert dialog: the answer is read from one environment variable, and
 * the model can be logged to a file named by another. ScriptedPresenter::run writes the log first
 * and then parses the script, so a run with an invalid script still leaves its record. writeLog
 * and readLog share one length-prefixed format, built by writeField and taken apart by LogReader,
 * which lets values contain spaces and newlines.
 */
#include "port/dialog/scripted_presenter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kx::port::dialog {

namespace {

// Log layout: one record per field, "<key> <byte count>\n<bytes>\n", in
// the order title, info, report, debug, then frame and location per item.
void writeField(std::string& out, const char* key, const std::string& value) {
    out += key;
    out += ' ';
    // The count is in bytes, so a value "a\nb" under the key info is stored as "info 3\na\nb\n"
    // and its inner newline ends nothing.
    out += std::to_string(value.size());
    out += '\n';
    out += value;
    out += '\n';
}

struct LogReader {
    // Held by reference, so the string must outlive the reader.
    const std::string& data;
    std::size_t pos = 0;

    bool atEnd() const { return pos >= data.size(); }

    // Reads the record at pos and moves pos past it; on false pos stays where it was.
    bool field(std::string& key, std::string& value) {
        const std::size_t space = data.find(' ', pos);
        const std::size_t newline = data.find('\n', pos);
        if (space == std::string::npos || newline == std::string::npos || space > newline) {
            return false;
        }
        key = data.substr(pos, space - pos);
        char* end = nullptr;
        const unsigned long long size = std::strtoull(data.c_str() + space + 1, &end, 10);
        // The number must end exactly at the newline, which rejects trailing characters after the
        // count.
        if (end != data.c_str() + newline) {
            return false;
        }
        const std::size_t start = newline + 1;
        // Subtracting from the remaining length, rather than adding to start, keeps a huge count
        // from overflowing. For "title 3\nabc\n" start is 8 of 12 bytes, so 4 remain: 3 for the
        // value and 1 for the closing newline.
        if (size > data.size() - start || data.size() - start - size < 1 ||
            data[start + size] != '\n') {
            return false;
        }
        value = data.substr(start, size);
        pos = start + size + 1;
        return true;
    }
};

}  // namespace

bool ScriptedPresenter::parseScript(const std::string& script, DialogAnswer& answer) {
    static constexpr struct {
        const char* word;
        DialogCommand command;
    } kCommands[] = {{"debug", DialogCommand::Debug},
                     {"continue", DialogCommand::Continue},
                     {"exit", DialogCommand::Exit},
                     {"close", DialogCommand::Close},
                     {"none", DialogCommand::NoDialog}};
    std::string word = script;
    bool ignore = false;
    const std::size_t plus = script.find('+');
    if (plus != std::string::npos) {
        // Compares everything from the first plus sign on, so "exit+ignore" passes while
        // "exit+ignore+ignore" fails.
        if (script.compare(plus, std::string::npos, "+ignore") != 0) {
            return false;
        }
        word = script.substr(0, plus);
        ignore = true;
    }
    for (const auto& c : kCommands) {
        if (word == c.word) {
            answer.command = c.command;
            // "none+ignore" is accepted, but ignore stays false because no dialog means no check
            // box.
            answer.ignore = ignore && c.command != DialogCommand::NoDialog;
            answer.error = c.command == DialogCommand::NoDialog ? "scripted: no dialog" : "";
            return true;
        }
    }
    return false;
}

bool ScriptedPresenter::writeLog(const std::string& path, const DialogModel& model) {
    std::string out;
    writeField(out, "title", model.title);
    writeField(out, "info", model.info);
    writeField(out, "report", model.report);
    writeField(out, "debug", model.debugEnabled ? "1" : "0");
    for (const FrameItem& item : model.frames) {
        writeField(out, "frame", item.label);
        writeField(out, "location", item.location);
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        return false;
    }
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // fclose is evaluated first so the file is closed even after a short write; its result counts
    // because buffered bytes may be written only then.
    return std::fclose(f) == 0 && ok;
}

bool ScriptedPresenter::readLog(const std::string& path, DialogModel& model) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        return false;
    }
    std::string data;
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        data.append(chunk, n);
    }
    std::fclose(f);

    // A file that can't be opened leaves the caller's model alone; a malformed record leaves the
    // fields read up to it.
    model = DialogModel{};
    LogReader reader{data};
    std::string key;
    std::string value;
    while (!reader.atEnd()) {
        if (!reader.field(key, value)) {
            return false;
        }
        if (key == "title") {
            model.title = value;
        } else if (key == "info") {
            model.info = value;
        } else if (key == "report") {
            model.report = value;
        } else if (key == "debug") {
            model.debugEnabled = value == "1";
        } else if (key == "frame") {
            // The location starts empty and is filled by the location record that follows; one
            // before any frame is an error.
            model.frames.push_back({value, ""});
        } else if (key == "location" && !model.frames.empty()) {
            model.frames.back().location = value;
        } else {
            return false;
        }
    }
    return true;
}

DialogAnswer ScriptedPresenter::run(const DialogModel& model) {
    if (const char* log = std::getenv("KX_DIALOG_SCRIPT_LOG"); log && *log) {
        // The result is ignored, so a failed log does not change the answer.
        writeLog(log, model);
    }
    DialogAnswer answer;
    const char* script = std::getenv("KX_DIALOG_SCRIPT");
    if (!script || !parseScript(script, answer)) {
        answer = DialogAnswer{};
        answer.error = "scripted: no valid script in KX_DIALOG_SCRIPT";
    }
    return answer;
}

}  // namespace kx::port::dialog
