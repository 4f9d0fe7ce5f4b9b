/*
 * Provides Windows-style file operations on top of Linux calls. Functions that reach the disk by
 * path first run toOsPath, which changes separators and adjusts letter case to the names on disk;
 * paths handed back go through fromOsPath. Handles are plain descriptors: openFile takes an
 * advisory lock that is held until the handle is closed, and readFile and writeFile share moveAll
 * to complete partial transfers. DirectoryFind reads a whole folder in first and then hands out
 * the stored entries through next, so first has to come before next.
 */
#include "port/win/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "port/win/directory.h"

namespace port::win {

namespace {

// Seconds between 1601-01-01 and 1970-01-01.
constexpr u64 fileTimeEpochOffset = 11644473600ull;

// Shifts Unix time to the 1601 epoch and counts in 100 ns units; times before 1601 become 0. Zero
// seconds with 250 ns gives 11644473600 * 10000000 + 2 = 116444736000000002.
u64 toFileTime(s64 seconds, s64 nanoseconds) {
    if (seconds < -static_cast<s64>(fileTimeEpochOffset)) {
        return 0;
    }
    return (static_cast<u64>(seconds + static_cast<s64>(fileTimeEpochOffset))) * 10000000ull +
           static_cast<u64>(nanoseconds) / 100;
}

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// lstat does not follow links, so a link whose target is gone still counts as present.
bool pathPresent(const std::string& osPath) {
    struct stat st;
    return ::lstat(osPath.c_str(), &st) == 0;
}

// The name in the folder that equals component ignoring case; empty when none does.
std::string findIgnoringCase(const std::string& folder, const std::string& component) {
    // An empty folder stands for a relative path with no parent, hence the current directory. When
    // several names differ only in case, the first one readdir returns wins.
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) {
        return {};
    }
    std::string found;
    while (dirent* entry = ::readdir(dir)) {
        if (equalsIgnoreCase(entry->d_name, component)) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

FileInfo infoFromStatx(const struct statx& st, const std::string& name) {
    FileInfo info;
    info.size = st.stx_size;
    info.accessTime = toFileTime(st.stx_atime.tv_sec, st.stx_atime.tv_nsec);
    info.writeTime = toFileTime(st.stx_mtime.tv_sec, st.stx_mtime.tv_nsec);
    // Some file systems record no creation time; the mask tells whether stx_btime was filled in,
    // and the write time stands in otherwise.
    info.creationTime = (st.stx_mask & STATX_BTIME)
                            ? toFileTime(st.stx_btime.tv_sec, st.stx_btime.tv_nsec)
                            : info.writeTime;
    info.isDirectory = S_ISDIR(st.stx_mode);
    info.isHidden = !name.empty() && name[0] == '.';
    return info;
}

bool statAt(int dirFd, const char* path, int flags, const std::string& name, FileInfo& info) {
    struct statx st;
    if (::statx(dirFd, path, flags, STATX_BASIC_STATS | STATX_BTIME, &st) != 0) {
        return false;
    }
    info = infoFromStatx(st, name);
    return true;
}

bool syncFolderOf(const std::string& osPath) {
    std::string folder = osPath;
    size_t slash = folder.rfind('/');
    // The folder part of "a/b.dat" is "a", of "/b.dat" it is "/", and a bare "b.dat" lives in ".".
    folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : folder.substr(0, slash));
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Matches greedily and goes back only to the latest '*', which is enough because a later star can
// absorb whatever an earlier one could. On a mismatch that star takes one more character and
// matching resumes after it. With name "abcb" and pattern "*b", the first 'b' matches but "cb" is
// left over, so the star grows to "abc" and the last 'b' completes the match.
bool wildcardMatch(const char* name, const char* pattern) {
    const char* starPattern = nullptr;
    const char* starName = nullptr;
    while (*name) {
        if (*pattern == '*') {
            starPattern = ++pattern;
            starName = name;
        } else if (*pattern == '?' || (*pattern && lowerAscii(*pattern) == lowerAscii(*name))) {
            ++pattern;
            ++name;
        } else if (starPattern) {
            pattern = starPattern;
            name = ++starName;
        } else {
            return false;
        }
    }
    // The name is used up; trailing stars may match nothing, but other pattern characters still
    // need a character.
    while (*pattern == '*') {
        ++pattern;
    }
    return *pattern == '\0';
}

// Calls move(done) (a read or write of the rest) until size bytes have moved,
// retrying interrupted calls; -1 on an error. A call that moves nothing ends a read
// short but fails a write.
template <class Move>
s64 moveAll(u32 size, bool nothingFails, Move move) {
    u64 done = 0;
    while (done < size) {
        ssize_t n = move(done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            // The count moved before the error is dropped, although the file position may already
            // have advanced by it.
            return -1;
        }
        if (n == 0) {
            if (nothingFails) {
                return -1;
            }
            break;
        }
        done += static_cast<u64>(n);
    }
    return static_cast<s64>(done);
}

}  // namespace

// Example: with "Data/maps/town.txt" on disk, "Data\Maps\Town.txt" is not present as written.
// "Data/Maps" is missing too but "Data" is there, so the lookup starts at "Maps", finds "maps",
// then finds "town.txt" inside it. If no such file existed, the result would be
// "Data/maps/Town.txt", which is the path a newly created file gets.
std::string toOsPath(const std::string& path) {
    std::string os = path;
    std::replace(os.begin(), os.end(), '\\', '/');
    if (os.empty() || pathPresent(os)) {
        return os;
    }
    // The data was written for a case-insensitive system: match each missing
    // component against its folder's names. Mostly the folder is there as written
    // and only the file is not (a form of a file that was never made), so the
    // lookup starts below the deepest folder that is there as written.
    std::string result;
    size_t pos = 0;
    for (size_t cut = os.rfind('/'); cut != std::string::npos && cut > 0;
         cut = os.rfind('/', cut - 1)) {
        if (pathPresent(os.substr(0, cut))) {
            result = os.substr(0, cut + 1);
            pos = cut + 1;
            break;
        }
    }
    // No parent folder was present as written; an absolute path still starts its lookup from the
    // root.
    if (pos == 0 && os[0] == '/') {
        result = "/";
        pos = 1;
    }
    bool lookup = true;
    while (pos <= os.size()) {
        size_t slash = os.find('/', pos);
        std::string component = os.substr(pos, slash == std::string::npos ? slash : slash - pos);
        std::string folder = result;
        if (lookup && !component.empty() && component != "." && component != "..") {
            // The whole path was looked for already.
            const std::string candidate = folder + component;
            if (candidate == os || !pathPresent(candidate)) {
                std::string match = findIgnoringCase(folder, component);
                if (match.empty()) {
                    lookup = false;  // nothing below a missing folder exists
                } else {
                    // The spelling from the disk goes into result, so the next component is
                    // searched for in the folder that really exists.
                    component = match;
                }
            }
        }
        result += component;
        if (slash == std::string::npos) {
            break;
        }
        result += '/';
        pos = slash + 1;
    }
    return result;
}

std::string fromOsPath(const std::string& osPath) {
    std::string path = osPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

FileHandle openFile(const std::string& path, FileAccess access, FileDisposition disposition,
                    bool shareRead) {
    int flags = O_CLOEXEC;
    switch (access) {
        case FileAccess::read: flags |= O_RDONLY; break;
        case FileAccess::write: flags |= O_WRONLY; break;
        case FileAccess::readWrite: flags |= O_RDWR; break;
    }
    // openExisting and truncateExisting go without O_CREAT, so opening a file that does not exist
    // fails.
    if (disposition == FileDisposition::createAlways ||
        disposition == FileDisposition::openAlways) {
        flags |= O_CREAT;
    }
    std::string os = toOsPath(path);
    int fd;
    do {
        fd = ::open(os.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return invalidFile;
    }
    // Opening a folder for reading succeeds on Linux, hence the S_ISDIR test. LOCK_NB makes a
    // conflicting lock fail at once instead of waiting for the other holder.
    struct stat st;
    // Sharing is checked before any truncation, so a refused open leaves the content as it was.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) ||
        ::flock(fd, (shareRead ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
        ::close(fd);
        return invalidFile;
    }
    bool truncate = disposition == FileDisposition::createAlways ||
                    disposition == FileDisposition::truncateExisting;
    // ftruncate needs a descriptor opened for writing, so FileAccess::read combined with a
    // truncating disposition fails here.
    if (truncate && ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return invalidFile;
    }
    return fd;
}

bool closeFile(FileHandle file) {
    if (file < 0) {
        return false;
    }
    // Linux releases the descriptor even when close reports an error; retrying could
    // close a descriptor that another thread has just been given.
    return ::close(file) == 0;
}

s64 readFile(FileHandle file, void* buffer, u32 size) {
    auto* out = static_cast<char*>(buffer);
    return moveAll(size, false, [&](u64 done) { return ::read(file, out + done, size - done); });
}

s64 writeFile(FileHandle file, const void* buffer, u32 size) {
    const auto* in = static_cast<const char*>(buffer);
    return moveAll(size, true, [&](u64 done) { return ::write(file, in + done, size - done); });
}

bool flushFile(FileHandle file) {
    return file >= 0 && ::fsync(file) == 0;
}

s64 seekFile(FileHandle file, s64 offset, SeekMethod method) {
    int whence = method == SeekMethod::begin     ? SEEK_SET
                 : method == SeekMethod::current ? SEEK_CUR
                                                 : SEEK_END;
    off_t result = ::lseek(file, static_cast<off_t>(offset), whence);
    return result < 0 ? -1 : static_cast<s64>(result);
}

bool getFileInfo(FileHandle file, FileInfo& info) {
    // AT_EMPTY_PATH makes statx describe the open descriptor itself. No name is passed, so
    // isHidden stays false for handles.
    return file >= 0 && statAt(file, "", AT_EMPTY_PATH, std::string(), info);
}

PathType getPathType(const std::string& path) {
    if (path.empty()) {
        return PathType::missing;
    }
    struct stat st;
    // stat follows links: a link to a folder is a directory, and a link without a target is
    // missing. Whatever else exists, devices included, is reported as a file.
    if (::stat(toOsPath(path).c_str(), &st) != 0) {
        return PathType::missing;
    }
    return S_ISDIR(st.st_mode) ? PathType::directory : PathType::file;
}

bool deleteFile(const std::string& path) {
    return ::unlink(toOsPath(path).c_str()) == 0;
}

bool copyFile(const std::string& source, const std::string& destination, bool failIfExists) {
    std::error_code error;
    // With copy_options::none, copy_file treats an existing target as an error.
    auto options = failIfExists ? std::filesystem::copy_options::none
                                : std::filesystem::copy_options::overwrite_existing;
    std::string from = toOsPath(source);
    if (getPathType(source) != PathType::file) {
        return false;
    }
    return std::filesystem::copy_file(from, toOsPath(destination), options, error) && !error;
}

bool moveFile(const std::string& source, const std::string& destination, bool replaceExisting) {
    std::string from = toOsPath(source);
    std::string to = toOsPath(destination);
    // RENAME_NOREPLACE has the kernel test for the target and rename in one step, so no other
    // process can create it in between. As destination went through toOsPath, "Save.dat" also
    // collides with an existing "save.dat". A false result can also mean that the rename took
    // place and only the folder sync failed.
    int result = replaceExisting
                     ? ::rename(from.c_str(), to.c_str())
                     : ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    // The rename is durable only once the folder that holds the new name is synced.
    return result == 0 && syncFolderOf(to);
}

bool createDirectory(const std::string& path) {
    return ::mkdir(toOsPath(path).c_str(), 0777) == 0;
}

bool removeDirectory(const std::string& path) {
    return ::rmdir(toOsPath(path).c_str()) == 0;
}

std::string getWorkingDirectory() {
    std::string cwd;
    return getCurrentDirectory(cwd) ? fromOsPath(cwd) : std::string();
}

bool setWorkingDirectory(const std::string& path) {
    return !path.empty() && setCurrentDirectory(toOsPath(path));
}

std::string getModuleFileName() {
    return fromOsPath(getModulePath());
}

std::string getTempPath() {
    const char* dir = std::getenv("TMPDIR");
    // An unset and an empty TMPDIR both fall back to /tmp, so path has at least one character when
    // back() is called.
    std::string path = fromOsPath((dir && *dir) ? dir : "/tmp");
    if (path.back() != '\\') {
        path += '\\';
    }
    return path;
}

std::string getFullPathName(const std::string& path) {
    if (path.empty()) {
        return {};
    }
    std::string text = fromOsPath(path);
    std::string root = "\\";
    if (text.size() > 1 && text[0] == '\\' && text[1] == '\\') {
        root = "\\\\";
        text.erase(0, 2);
    } else if (text[0] != '\\') {
        std::string cwd = getWorkingDirectory();
        if (cwd.empty()) {
            return {};
        }
        // A working directory of "\" produces a doubled separator here; the loop drops the empty
        // part, and root is already fixed as a single '\'.
        text = cwd + '\\' + text;
    }
    bool trailing = text.back() == '\\';
    std::vector<std::string> parts;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t sep = text.find('\\', pos);
        std::string part = text.substr(pos, sep == std::string::npos ? sep : sep - pos);
        if (part == "..") {
            // At the root ".." has nothing to remove and is ignored: "\..\a" becomes "\a".
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        if (sep == std::string::npos) {
            break;
        }
        pos = sep + 1;
    }
    std::string result = root;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            result += '\\';
        }
        result += parts[i];
    }
    // Without parts the result is only the root, which already ends with a separator.
    if (trailing && !parts.empty()) {
        result += '\\';
    }
    return result;
}

bool matchesFilter(const std::string& name, const std::string& filter) {
    // Taken literally, "*.*" would demand a dot and miss a name such as "README", so it is settled
    // before wildcardMatch.
    if (filter == "*.*" || filter == "*") {
        return true;
    }
    return !filter.empty() && wildcardMatch(name.c_str(), filter.c_str());
}

// Collects every matching entry with its details before returning, so no folder stays open between
// calls. Each call discards the previous listing, and the first entry goes straight to out, which
// is why index_ then starts at 1.
bool DirectoryFind::first(const std::string& directory, const std::string& filter, FindData& out) {
    entries_.clear();
    index_ = 0;
    failed_ = false;
    DIR* dir = ::opendir(toOsPath(directory).c_str());
    if (!dir) {
        return false;
    }
    int dirFd = ::dirfd(dir);
    for (;;) {
        // readdir returns null both at the end and on an error; only errno tells them apart, so it
        // is cleared before each call.
        errno = 0;
        dirent* entry = ::readdir(dir);
        if (!entry) {
            failed_ = errno != 0;
            break;
        }
        std::string name = entry->d_name;
        if (name == "." || name == ".." || !matchesFilter(name, filter)) {
            continue;
        }
        FindData data;
        data.name = name;
        // The name is resolved relative to the open folder, whose descriptor belongs to dir and
        // ends with closedir. Flags of 0 follow links, so a link without a target also gives
        // ENOENT and is left out.
        if (!statAt(dirFd, entry->d_name, 0, name, data.info)) {
            if (errno == ENOENT) {
                continue;  // removed while listing
            }
            // Entries gathered so far are kept and sorted; next reports the error only after
            // handing out the last of them.
            failed_ = true;
            break;
        }
        entries_.push_back(std::move(data));
    }
    ::closedir(dir);
    // Name order ignoring case, so listings do not depend on the disk's own order.
    std::sort(entries_.begin(), entries_.end(), [](const FindData& a, const FindData& b) {
        return std::lexicographical_compare(
            a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
            [](char x, char y) { return lowerAscii(x) < lowerAscii(y); });
    });
    if (entries_.empty()) {
        return false;
    }
    out = entries_[0];
    index_ = 1;
    return true;
}

DirectoryFind::Next DirectoryFind::next(FindData& out) {
    if (index_ < entries_.size()) {
        out = entries_[index_++];
        return Next::entry;
    }
    return failed_ ? Next::error : Next::noMoreFiles;
}

}  // namespace port::win
