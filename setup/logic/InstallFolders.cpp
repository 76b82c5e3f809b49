/*
 * Lists the chain of folders that lead to a target, each level ending in "\", for the install
 * folder itself and for an entry's subfolder below it.
 */
#include "InstallFolders.h"

#include "FolderPaths.h"

namespace setup {

std::vector<std::string> InstallFolderLevels(const std::string& installFolder) {
    const std::vector<std::string> parts = PathParts(installFolder);
    // A network path "\\host\share\..." has its host and share as parts 2 and 3.
    const bool network = IsAbsolutePath(installFolder) && IsPathSeparator(installFolder[0]);
    // PathParts of "\\host\share\a" gives "", "", "host", "share", "a", so its levels start at
    // index 4. "C:\Games\X" gives "C:\Games\" and then "C:\Games\X\".
    const size_t firstLevel = network ? 4 : 1;
    std::string level;
    if (network)
        level = "\\\\" + parts[2] + "\\" + (parts.size() > 3 ? parts[3] : "") + "\\";
    else
        level = parts[0] + "\\";
    std::vector<std::string> levels;
    for (size_t i = firstLevel; i < parts.size(); ++i) {
        // Empty parts from doubled or trailing separators add no level.
        if (parts[i].empty()) continue;
        level += parts[i] + "\\";
        levels.push_back(level);
    }
    return levels;
}

std::vector<std::string> EntryFolderLevels(const std::string& installFolder,
                                           const std::string& subfolder) {
    std::vector<std::string> levels;
    std::string level = installFolder + "\\";
    for (const std::string& part : PathParts(subfolder)) {
        level += part + "\\";
        levels.push_back(level);
    }
    return levels;
}

}  // namespace setup
