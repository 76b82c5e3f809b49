/*
 * Turns the install's entry list into shortcut plans. Each entry whose type field reads as a
 * number above 0 yields a target (install folder, subfolder, tidied entry name), a working folder
 * and the link files under the desktop, Startup and program-menu folders. PlanShortcuts keeps the
 * entries' order and passes each entry's index to LinkNameOf, so index 0 takes the product name.
 * FirstTask reads the first plan PlanShortcuts produced.
 */
#include "Shortcuts.h"

#include <cstdlib>

#include "EntryName.h"
#include "NameRules.h"

namespace setup {

namespace {

// Field 0 read as a number; the type digits of setup.ini's reader are the only values it holds.
bool MakesShortcut(const InstallEntry& entry) {
    // atoi gives 0 for empty or non-numeric text, so such entries make no shortcut, and neither do
    // negative types.
    return std::atoi(entry.type.c_str()) > 0;
}

}  // namespace

std::string WithoutFolderParts(const std::string& name) {
    const size_t at = name.find_last_of("\\/");
    // Without a separator the whole name comes back; "a\b/c.exe" gives "c.exe", and a trailing
    // separator gives "".
    return at == std::string::npos ? name : name.substr(at + 1);
}

std::string ProgramMenuFolder(const std::string& allPrograms, const std::string& folderName) {
    // Plain concatenation, so allPrograms must already end in "\".
    return allPrograms + folderName + "\\";
}

std::string ShortcutTarget(const std::string& installFolder, const InstallEntry& entry) {
    return installFolder + "\\" + entry.subfolder + "\\" + unz::TidyEntryName(entry.name);
}

std::string LinkNameOf(size_t position, const InstallEntry& entry, const std::string& progName) {
    if (position == 0) return WithoutFolderParts(progName);
    const std::string name = WithoutFolderParts(entry.name);
    // "app.exe" gives "app"; a name of four characters or fewer gives "", so its link file is just
    // ".lnk".
    return name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
}

std::vector<Shortcut> PlanShortcuts(const std::vector<InstallEntry>& entries,
                                    const std::string& installFolder, const std::string& progName,
                                    const LinkFolders& folders, bool desktopShortcuts) {
    std::vector<Shortcut> shortcuts;
    for (size_t i = 0; i < entries.size(); ++i) {
        const InstallEntry& entry = entries[i];
        if (!MakesShortcut(entry)) continue;
        Shortcut shortcut;
        shortcut.target = ShortcutTarget(installFolder, entry);
        // rfind always finds a "\" here, since ShortcutTarget puts one in, and the "+ 1" keeps
        // that separator in the folder.
        shortcut.workingFolder = shortcut.target.substr(0, shortcut.target.rfind('\\') + 1);
        // `i` counts every listed entry, so the product name goes only to entry 0 and only when
        // that entry makes a shortcut.
        const std::string file = LinkNameOf(i, entry, progName) + ".lnk";
        // A product name such as "a:b" or "con" names no file of its own in the folder.
        if (IsPlainName(file)) {
            if (desktopShortcuts) shortcut.linkFiles.push_back(folders.desktop + file);
            // An exact text match, so only the type spelled "1" gets a Startup link, not every
            // value atoi reads as 1.
            if (entry.type == "1") shortcut.linkFiles.push_back(folders.startup + file);
            if (!folders.programMenu.empty())
                shortcut.linkFiles.push_back(folders.programMenu + file);
        }
        // Pushed even with no link files, so FirstTask still sees its target.
        shortcuts.push_back(shortcut);
    }
    return shortcuts;
}

std::string FirstTask(const std::vector<Shortcut>& shortcuts) {
    return shortcuts.empty() ? std::string(kNoTask) : shortcuts.front().target;
}

}  // namespace setup
