/*
 * Judges single names and subfolder texts before anything is made from them. IsPlainName checks
 * one part; InstallSubfolder and ProgramMenuNameRefusal apply it to each part that PathParts
 * splits off, and EntryPathOf tidies an archive entry's name into a "\" path.
 */
#include "NameRules.h"

#include <vector>

#include "EntryName.h"
#include "FolderPaths.h"

namespace setup {

namespace {

bool IsRefusedCharacter(char c) {
    const unsigned char code = static_cast<unsigned char>(c);
    // Control characters below 0x20 and the listed punctuation; "\" and "/" are absent here
    // because PathParts has already split at them.
    return code < 0x20 || std::string(":*?\"<>|").find(c) != std::string::npos;
}

bool OnlyDotsAndBlanks(const std::string& part) {
    return part.find_first_not_of(". ") == std::string::npos;
}

}  // namespace

bool IsPlainName(const std::string& name) {
    return !name.empty() && name.find_first_of("\\/") == std::string::npos &&
           unz::IsSafeEntryName(name);
}

std::optional<std::string> InstallSubfolder(const std::string& field) {
    std::string folder;
    for (const std::string& part : PathParts(field)) {
        // "." and empty parts are skipped, but ".." is not, so it still has to pass IsPlainName.
        if (part.empty() || part == ".") continue;
        if (!IsPlainName(part)) return std::nullopt;
        if (!folder.empty()) folder += '\\';
        folder += part;
    }
    return folder;
}

std::string EntryPathOf(const std::string& entryName) {
    std::string path = unz::TidyEntryName(entryName);
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

std::string ProgramMenuNameRefusal(const std::string& name) {
    if (name.empty()) return std::string();
    // The length counts the whole text, separators included.
    if (name.size() > kMaxProgramMenuName)
        return "Please choose a Start Menu folder name of at most " +
               std::to_string(kMaxProgramMenuName) + " characters.";
    // The first part that is not plain decides which message is shown.
    for (const std::string& part : PathParts(name)) {
        if (IsPlainName(part)) continue;
        bool refusedCharacter = false;
        for (char c : part) refusedCharacter = refusedCharacter || IsRefusedCharacter(c);
        // A non-empty part that is not plain, yet holds no refused character and is not only dots
        // and blanks, is taken to be a device name. Every other failure, such as an empty part
        // from a leading or doubled "\", "..", or "C:", gets the general message.
        if (!part.empty() && !refusedCharacter && !OnlyDotsAndBlanks(part))
            return "\"" + part +
                   "\" is a name Windows keeps for a device: please choose another Start Menu "
                   "folder name.";
        return "The Start Menu folder is made inside the Programs folder: please enter its name "
               "without \"..\", a drive, a leading \"\\\" or any of the characters : * ? \" < > |.";
    }
    return std::string();
}

}  // namespace setup
