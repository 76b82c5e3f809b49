/*
 * Reads, replaces, copies and clears away small files through the ANSI Windows file API, and turns
 * every failure other than a missing file into a gui::Exception whose text ends with the system's
 * message for the error code. ReplaceFile first refuses a target that the final move could not
 * replace. It then writes the bytes to a GetTempFileName file in the target's folder, flushes and
 * closes that file, and renames it over the target with MoveFileEx; on any failure it deletes the
 * temporary before throwing. Those temporaries carry kTemporaryPrefix, which IsOurTemporary and
 * RemoveLeftoverTemporaries match to delete the ones a stopped process left behind.
 */
#include <windows.h>

#include "FileStore.h"

#include <algorithm>
#include <cctype>

#include "Component.h"

namespace files {

namespace {

// Throws `what "path": message`; it never returns, so callers need no code after it.
[[noreturn]] void Fail(const std::string& what, const std::string& path, DWORD error) {
    throw gui::Exception(what + " \"" + path + "\": " + SystemMessage(error));
}

// Owns one file handle and closes it at scope end unless Close has already given it up.
// INVALID_HANDLE_VALUE marks "no handle", which is also what CreateFileA returns on failure, so a
// failed open is never closed.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (Valid()) CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }
    // Closes now, reporting whether the close succeeded.
    bool Close() {
        // The member is cleared before closing, so the destructor cannot close the same handle
        // again, whether or not this close succeeds.
        HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return CloseHandle(handle) != FALSE;
    }

private:
    HANDLE handle_;
};

// GetTempFileName's names: the prefix, up to four hexadecimal digits, ".tmp".
const char kTemporaryPrefix[] = "zsf";

// Accepts the prefix, one to four hex digits and ".tmp", with prefix and suffix compared without
// case. "zsf1A.tmp" (9 characters) passes. "zsf.tmp" fails on length (7 is not more than 3 + 4),
// and so does "zsf12345.tmp" (12 is more than 3 + 4 + 4). "zsfG1.tmp" fails on the digit test.
bool IsOurTemporary(const std::string& name) {
    const size_t prefix = sizeof kTemporaryPrefix - 1, suffix = 4;
    if (name.size() <= prefix + suffix || name.size() > prefix + 4 + suffix) return false;
    if (CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, name.c_str(), static_cast<int>(prefix),
                       kTemporaryPrefix, static_cast<int>(prefix)) != CSTR_EQUAL ||
        CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, name.c_str() + name.size() - suffix,
                       static_cast<int>(suffix), ".tmp", static_cast<int>(suffix)) != CSTR_EQUAL)
        return false;
    return std::all_of(name.begin() + prefix, name.end() - suffix,
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// Writes in pieces of at most 1 MiB so that each count fits WriteFile's DWORD, and treats a call
// that writes nothing as failure rather than looping forever. The flush comes before the caller
// moves the file into place.
bool WriteAll(HANDLE file, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 20));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return FlushFileBuffers(file) != FALSE;
}

// Windows refuses to move a file over a read-only one or over one that another program holds
// open; some platforms beneath the Windows API let both through, so both are tested first.
DWORD TargetRefusal(const std::string& path) {
    // A target whose attributes cannot be read is no refusal, since the move then simply creates
    // the file. Read-only files and directories give access denied. Otherwise an exclusive write
    // open (share mode 0) fails while any other handle is open, and its error is returned; the
    // test handle closes on return.
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return ERROR_SUCCESS;
    if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))
        return ERROR_ACCESS_DENIED;
    Handle held(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    return held.Valid() ? ERROR_SUCCESS : GetLastError();
}

}  // namespace

// FormatMessage allocates the text, which is freed with LocalFree; an unknown code gives "error
// N". Trailing line breaks, spaces and full stops are trimmed, so a message ending in ".\r\n" ends
// at its last word.
std::string SystemMessage(unsigned long error) {
    char* text = nullptr;
    DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length ? std::string(text, length) : "error " + std::to_string(error);
    if (text) LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == ' ' || message.back() == '.'))
        message.pop_back();
    return message;
}

// Sharing read and write lets a file another program is writing still be read. `bytes` is cleared
// only after the open succeeds, so when the result is false it keeps what it held.
bool ReadWholeFile(const std::string& path, std::string& bytes) {
    Handle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return false;
        Fail("Cannot open", path, error);
    }
    bytes.clear();
    char buffer[64 * 1024];
    // Reads 64 KiB at a time until ReadFile reports zero bytes, which is end of file on a
    // synchronous handle.
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr))
            Fail("Cannot read", path, GetLastError());
        if (read == 0) return true;
        bytes.append(buffer, read);
    }
}

void ReplaceFile(const std::string& path, const std::string& bytes) {
    // Checked before any temporary exists, so a refused target leaves nothing to delete.
    DWORD error = TargetRefusal(path);
    if (error != ERROR_SUCCESS) Fail("Cannot write", path, error);
    const size_t slash = path.find_last_of("\\/");
    // A path without a separator uses the current folder; "C:\a\b.txt" gives the folder "C:\a\".
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    char temp[MAX_PATH] = {};
    // Same folder, so that the move is a rename on one volume.
    if (!GetTempFileNameA(folder.c_str(), kTemporaryPrefix, 0, temp))
        Fail("Cannot write", path, GetLastError());
    {
        // The inner scope closes the handle on the failure paths too, before DeleteFileA below
        // needs the file closed.
        Handle file(CreateFileA(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.Valid() || !WriteAll(file.Get(), bytes) || !file.Close()) {
            error = GetLastError();
            // A failing write or close may leave no error code set; ERROR_WRITE_FAULT keeps
            // `error` non-zero so that the move is skipped.
            if (error == ERROR_SUCCESS) error = ERROR_WRITE_FAULT;
        }
    }
    if (error == ERROR_SUCCESS &&
        !MoveFileExA(temp, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = GetLastError();
    if (error != ERROR_SUCCESS) {
        // Reached for a failed write or a failed move alike, so the temporary never outlives a
        // failed save.
        DeleteFileA(temp);
        Fail("Cannot write", path, error);
    }
}

void RemoveLeftoverTemporaries(const std::string& folder) {
    std::string pattern = folder;
    // An empty folder gives the pattern "zsf*.tmp" in the current folder.
    if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != '/') pattern += '\\';
    const std::string base = pattern;
    pattern += std::string(kTemporaryPrefix) + "*.tmp";
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        // The wildcard also matches longer names and short-name aliases, so each found name is
        // checked again. A failed delete is ignored, which leaves a temporary that a running save
        // still holds open in place.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsOurTemporary(found.cFileName))
            DeleteFileA((base + found.cFileName).c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

bool CopyWholeFile(const std::string& from, const std::string& to) {
    // FALSE as the fail-if-exists flag means an existing `to` is overwritten.
    if (CopyFileA(from.c_str(), to.c_str(), FALSE)) return true;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return false;
    Fail("Cannot write", to, error);
}

}  // namespace files
