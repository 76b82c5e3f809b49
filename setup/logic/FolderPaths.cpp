/*
 * Judges Windows path text purely as strings, without touching the file system. PartsOf splits at
 * either separator and drops empty parts; IsDriveRoot, HasRelativeParts and ComparablePath all
 * build on it, while PathParts keeps empty parts for callers that count positions. ComparablePath
 * brings both sides into one form, so IsAtOrBelow can compare them by prefix.
 */
#include "FolderPaths.h"

#include <vector>

#include "TextToolkit.h"

namespace setup {

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDriveAbsolute(const std::string& path) {
    // A separator is required after the colon, so "C:\" and "C:/x" count but "C:" and "C:x" do
    // not.
    return path.size() >= 3 && IsAsciiLetter(path[0]) && path[1] == ':' && IsPathSeparator(path[2]);
}

bool IsNetworkPath(const std::string& path) {
    // The third character must not be a separator, so a run such as "\\\x" is not taken for a
    // network path.
    return path.size() >= 3 && IsPathSeparator(path[0]) && IsPathSeparator(path[1]) &&
           !IsPathSeparator(path[2]);
}

// The non-empty parts between separators.
std::vector<std::string> PartsOf(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (IsPathSeparator(c)) {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

std::string WithoutTrailingDotsAndBlanks(std::string part) {
    while (!part.empty() && (part.back() == '.' || part.back() == ' ')) part.pop_back();
    return part;
}

}  // namespace

bool IsPathSeparator(char c) {
    return c == '\\' || c == '/';
}

std::vector<std::string> PathParts(const std::string& path) {
    std::vector<std::string> parts(1);
    for (char c : path) {
        if (IsPathSeparator(c))
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

bool IsAbsolutePath(const std::string& path) {
    return IsDriveAbsolute(path) || IsNetworkPath(path);
}

bool IsDriveRoot(const std::string& path) {
    // "C:\" splits into the single part "C:", while "C:\a" gives two parts and is no root.
    if (IsDriveAbsolute(path)) return PartsOf(path).size() == 1;  // the drive "X:" alone
    // "\\host\share" gives two parts; "\\host\share\x" gives three and is no root.
    if (IsNetworkPath(path)) return PartsOf(path).size() <= 2;    // host and share
    return false;
}

bool HasRelativeParts(const std::string& path) {
    for (const std::string& part : PartsOf(path))
        if (WithoutTrailingDotsAndBlanks(part).empty()) return true;
    return false;
}

std::string ComparablePath(const std::string& path) {
    std::string result = IsNetworkPath(path) ? "\\" : "";
    for (const std::string& part : PartsOf(path)) {
        // A separator goes before every part after the first, and before the first too when the
        // path starts with one. Example: "\\Host\Share\" becomes "\\host\share", and "C:/A//b./"
        // becomes "c:\a\b".
        if (!result.empty() || IsPathSeparator(path.empty() ? 0 : path[0])) result += '\\';
        result += WithoutTrailingDotsAndBlanks(part);
    }
    return text::LowerAscii(result);
}

bool IsAtOrBelow(const std::string& path, const std::string& folder) {
    const std::string inner = ComparablePath(path);
    const std::string outer = ComparablePath(folder);
    if (inner == outer) return true;
    // The separator check stops "c:\ab" from counting as lying below "c:\a".
    return inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0 &&
           inner[outer.size()] == '\\';
}

std::string FolderPartOf(const std::string& path) {
    const size_t at = path.find_last_of("\\/");
    // A path without a separator has an empty folder part.
    return at == std::string::npos ? std::string() : path.substr(0, at);
}

std::string NamePartOf(const std::string& path) {
    const size_t at = path.find_last_of("\\/");
    return at == std::string::npos ? path : path.substr(at + 1);
}

}  // namespace setup
