/*
 * Holds the uninstall's pure decisions, none of which touches the disk: whether feedback goes out,
 * the ordered removal list, how a removal line becomes a folder and mask, the link name a line's
 * entry got, the progress bar values and the protected-folder test. RemovalList puts the product's
 * two own copies last, and the file stage counts on that order to tell them apart by position.
 */
#include "UninstallRules.h"

#include "FolderPaths.h"
#include "NameRules.h"
#include "Shortcuts.h"
#include "TextToolkit.h"

namespace setup {

std::optional<std::string> FeedbackAddress(const std::string& feedbackId,
                                           const std::string& progName, const std::string& memoText,
                                           const AccountServiceProtocol& protocol) {
    // "None" is matched exactly; "Hello" (five characters) sends nothing, while "Hello!" does.
    if (feedbackId == "None" || memoText.size() <= 5) return std::nullopt;
    return protocol.SendFeedbackAddress(feedbackId, progName,
                                        AccountServiceProtocol::FeedbackText(memoText));
}

std::vector<std::string> RemovalList(const SetupConfig& config, const ProductFiles& product) {
    // Required lines first, then each component's lines in order, whether or not the component was
    // chosen.
    std::vector<std::string> lines = config.requiredFileLines;
    for (const Component& component : config.components)
        lines.insert(lines.end(), component.fileLines.begin(), component.fileLines.end());
    // Without the "\" that joins them to the folder.
    lines.push_back("0," + product.Description().substr(1));
    // Type 0, so neither copy is ever taken for a link by the link stage, which skips types of 0
    // or less.
    lines.push_back("0," + product.Icon().substr(1));
    return lines;
}

RemovalTarget RemovalTargetOf(const std::string& line, const std::string& installFolder) {
    RemovalTarget target;
    const std::string mask = text::GetFieldOf(line, 1, ",", true);
    const std::string sub = text::GetFieldOf(line, 2, ",", true);
    // A refused subfolder becomes nothing, while an unnamed one becomes "".
    const std::optional<std::string> subfolder =
        sub == mask ? std::string() : InstallSubfolder(sub);
    const std::optional<std::string> maskFolder = InstallSubfolder(FolderPartOf(mask));
    // Either refusal marks the whole line as outside, so the file stage skips it.
    target.inside = subfolder && maskFolder;
    target.folder = installFolder;
    for (const std::optional<std::string>& part : {subfolder, maskFolder})
        if (part && !part->empty()) target.folder += "\\" + *part;
    target.mask = NamePartOf(mask);
    return target;
}

bool HasWildcards(const std::string& mask) {
    return mask.find_first_of("*?") != std::string::npos;
}

std::string RemovedLinkName(size_t line, const std::string& removalLine,
                            const std::string& progName) {
    if (line == 0) return WithoutFolderParts(progName);
    const std::string mask = WithoutFolderParts(text::GetFieldOf(removalLine, 1, ",", true));
    // "tools/app.exe" gives "app", and "app.v2.exe" gives "app" too, since the cut comes at the
    // first ".".
    return text::GetFieldOf(mask, 0, ".", true);
}

int FileStageBar(size_t line, size_t lines) {
    return lines > line ? kLinksDoneBar + static_cast<int>(30 / (lines - line)) : kLinksDoneBar;
}

int ClosingBar(int step) {
    // Step 1 gives 90, step 49 still 90, and step 500 gives 100.
    return step / 50 + 90;
}

bool IsProtectedFolder(const std::string& folder,
                       const std::vector<std::string>& protectedFolders) {
    // These texts are refused before the list is checked, so even an empty list protects them.
    if (!IsAbsolutePath(folder) || HasRelativeParts(folder) || IsDriveRoot(folder)) return true;
    for (const std::string& kept : protectedFolders)
        if (!kept.empty() && IsAtOrBelow(kept, folder)) return true;
    return false;
}

}  // namespace setup
