/*
 * Builds the strings that register and find the uninstaller: its folder under the Windows folder,
 * the four copies that put it and the product's files in place, its command line, the Add/Remove
 * Programs values and the entry's name cut from a window title. UninstallCommandLine alone spells
 * the command. UninstallEntryValues writes its result and NamesThisUninstall compares against it,
 * so an entry written here is always recognised later.
 */
#include "UninstallRegistration.h"

#include "CommandLine.h"

namespace setup {

namespace {

std::optional<std::string> TitleLess(const std::string& title, size_t count) {
    // `<=` ensures a non-empty result: a title no longer than the ending gives nothing rather than
    // "".
    if (title.size() <= count) return std::nullopt;
    return title.substr(0, title.size() - count);
}

}  // namespace

std::string UninstallerFolder(const std::string& windowsFolder) {
    // No separator is added, because the Windows folder brings its own "\".
    return windowsFolder + "\\$twUninstallV1$";
}

std::vector<FileCopy> UninstallerCopies(const std::string& sourceFolder,
                                        const std::string& windowsFolder,
                                        const std::string& installFolder,
                                        const ProductFiles& product) {
    const std::string uninstaller = UninstallerFolder(windowsFolder);
    // The description and icon names are appended straight to installFolder, so those names carry
    // the joining "\" themselves.
    return {
        {sourceFolder + "setup.exe", uninstaller + "\\setup.exe"},
        {sourceFolder + "unzdll.dll", uninstaller + "\\unzdll.dll"},
        {sourceFolder + "setup.ini", installFolder + product.Description()},
        {sourceFolder + "setup.ico", installFolder + product.Icon()},
    };
}

std::string UninstallCommandLine(const std::string& windowsFolder, bool installFolderCreated,
                                 const std::string& installFolder, int product) {
    std::string command = UninstallerFolder(windowsFolder) +
                          "\\setup.exe /uninstall: " + (installFolderCreated ? "1," : "0,") +
                          installFolder;
    // Only products other than kFirstProduct get the mark, so the first product's command ends at
    // the install folder.
    if (product != kFirstProduct) command += kProductMark + std::to_string(product);
    return command;
}

std::optional<std::string> EntryNameAtInstall(const std::string& title) {
    // 6 is the length of " Setup"; "App v2 Setup" gives "App v2".
    return TitleLess(title, 6);
}

std::optional<std::string> EntryNameAtUninstall(const std::string& title) {
    // Without a version line the title keeps its design text, which ends in " Setup" in either
    // mode, and the install named the entry after it.
    const std::string designEnding = " Setup";
    // Checks that the title ends in " Setup" by comparing its last six characters, after making
    // sure the title is long enough to hold them.
    if (title.size() >= designEnding.size() &&
        title.compare(title.size() - designEnding.size(), designEnding.size(), designEnding) == 0)
        return EntryNameAtInstall(title);
    // 10 is the length of " Uninstall"; "App v2 Uninstall" gives "App v2".
    return TitleLess(title, 10);
}

std::vector<EntryValue> UninstallEntryValues(
    const std::string& progName, const std::string& windowsFolder, bool installFolderCreated,
    const std::string& installFolder, const std::string& company, const ProductFiles& product) {
    return {
        {"DisplayName", progName + " (Remove Only)"},
        {"UninstallString",
         UninstallCommandLine(windowsFolder, installFolderCreated, installFolder, product.number)},
        {"DisplayIcon", installFolder + product.Icon()},
        {"Publisher", company},
    };
}

bool NamesThisUninstall(const std::string& uninstallString, const std::string& windowsFolder,
                        const std::string& installFolder, int product) {
    // Both created digits are tried, since the digit written at install is not known here.
    return uninstallString == UninstallCommandLine(windowsFolder, true, installFolder, product) ||
           uninstallString == UninstallCommandLine(windowsFolder, false, installFolder, product);
}

}  // namespace setup
