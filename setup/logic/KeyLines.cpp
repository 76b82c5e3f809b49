/*
 * Reads setup.ini registry lines into KeyLine records, turns each into a RegistryWrite for the
 * install, and undoes them through a RegistryEditor for the uninstall. In ReadKeyLines the root
 * carries over from one line to the next, so line order matters there.
 */
#include "KeyLines.h"

#include <algorithm>
#include <climits>

#include "TextToolkit.h"

namespace setup {

namespace {

std::string Field(const std::string& line, int n) {
    return text::GetFieldOf(line, n, ",", true);
}

// An optional sign and decimal digits, within the 32-bit signed range.
bool ReadInteger(const std::string& data, int32_t& value) {
    size_t at = 0;
    const bool negative = !data.empty() && data[0] == '-';
    if (!data.empty() && (data[0] == '-' || data[0] == '+')) at = 1;
    // An empty text or a bare sign has no digits and is refused.
    if (at == data.size()) return false;
    int64_t magnitude = 0;
    for (; at < data.size(); ++at) {
        if (data[at] < '0' || data[at] > '9') return false;
        magnitude = magnitude * 10 + (data[at] - '0');
        // The bound is INT_MAX + 1, so "-2147483648" still passes. The loop stops as soon as the
        // bound is crossed, so the 64-bit magnitude never overflows.
        if (magnitude > static_cast<int64_t>(INT_MAX) + 1) return false;
    }
    // Only a negative number may reach INT_MAX + 1: "2147483648" is refused.
    if (!negative && magnitude > INT_MAX) return false;
    // Negating 2147483648 fits in 64 bits, and the cast then yields INT_MIN.
    value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return true;
}

// Key paths and value names are compared in any case, as the registry does.
bool SameValue(const KeyLine& a, const KeyLine& b) {
    return a.root == b.root && text::LowerAscii(a.keyPath) == text::LowerAscii(b.keyPath) &&
           text::LowerAscii(a.valueName) == text::LowerAscii(b.valueName);
}

}  // namespace

std::string KeyLine::FailureNote() const {
    return rootAndPath + "\\" + valueName;
}

std::vector<KeyLine> ReadKeyLines(const std::vector<std::string>& lines) {
    std::vector<KeyLine> keyLines;
    // Declared outside the loop so that a line with an unknown root word inherits the previous
    // line's root.
    RegistryRoot root = RegistryRoot::CurrentUser;
    for (const std::string& line : lines) {
        KeyLine keyLine;
        keyLine.rootAndPath = Field(line, 0);
        const std::string rootWord = text::GetFieldOf(keyLine.rootAndPath, 0, "\\", true);
        if (rootWord == "HKEY_LOCAL_MACHINE") root = RegistryRoot::LocalMachine;
        if (rootWord == "HKEY_CURRENT_USER") root = RegistryRoot::CurrentUser;
        keyLine.root = root;
        keyLine.keyPath = text::GetFieldOf(keyLine.rootAndPath, 1, "\\", false);
        keyLine.type = text::LowerAscii(Field(line, 1));
        keyLine.valueName = Field(line, 2);
        keyLine.data = Field(line, 3);
        keyLines.push_back(keyLine);
    }
    return keyLines;
}

RegistryWrite WriteOf(const KeyLine& line) {
    RegistryWrite write;
    const std::string data = text::LowerAscii(line.data);
    // A "bool" line with other data falls through with kind Nothing and failed false, so nothing
    // is written and nothing is noted.
    if (line.type == "bool" && (data == "true" || data == "false")) {
        write.kind = RegistryWrite::Kind::Dword;
        write.dword = data == "true" ? 1 : 0;
    } else if (line.type == "string") {
        write.kind = RegistryWrite::Kind::String;
        write.text = line.data;
    } else if (line.type == "integer") {
        int32_t value = 0;
        write.failed = !ReadInteger(line.data, value);
        if (!write.failed) {
            write.kind = RegistryWrite::Kind::Dword;
            // A negative value is stored as its bit pattern: -1 becomes 0xFFFFFFFF.
            write.dword = static_cast<uint32_t>(value);
        }
    }
    return write;
}

void UndoKeyLines(const std::vector<KeyLine>& lines, RegistryEditor& registry, std::string& note,
                  const std::vector<KeyLine>& kept) {
    using Result = RegistryEditor::Result;
    for (const KeyLine& line : lines) {
        // The kept lines are compared by root and by key path and value name in any case, so a
        // value that another product still needs stays in place.
        if (std::any_of(kept.begin(), kept.end(),
                        [&](const KeyLine& other) { return SameValue(line, other); }))
            continue;
        // Only Failed sets the note; Missing counts as already undone.
        if (registry.DeleteValue(line.root, line.keyPath, line.valueName) == Result::Failed)
            note = line.FailureNote();
        // A path without a key name names the root itself, which is never removed.
        const bool namesRoot = line.keyPath.find_first_not_of('\\') == std::string::npos;
        // The key is removed only once it is empty. This runs after the value's own removal, so
        // that removal can be what empties the key.
        if (namesRoot || !registry.IsKeyEmpty(line.root, line.keyPath)) continue;
        // Each later failure overwrites the note, so the last failing line is the one named.
        if (registry.DeleteKey(line.root, line.keyPath) == Result::Failed)
            note = line.FailureNote();
    }
}

}  // namespace setup
