/*
 * Pure rules for the wizard's pages, numbered as in Page. Button states, the next and previous
 * page, the Cancel behaviour, the component boxes and the summary texts each depend only on their
 * arguments. InstallFolderRefusal checks the location page's text, and the first failed check's
 * message is returned.
 */
#include "PageRules.h"

#include <vector>

#include "FolderPaths.h"
#include "NameRules.h"

namespace setup {

ButtonStates ButtonsOnPage(int page, bool nextEnabledBefore, bool agreementChecked) {
    ButtonStates buttons;
    // Back is enabled only on pages 1 to 5, from licence to summary.
    buttons.backEnabled = page >= kLicencePage && page <= kSummaryPage;
    buttons.nextEnabled = nextEnabledBefore;
    // The install and uninstall pages disable Next; the licence and welcome rules below take
    // effect after this.
    if (page == kInstallPage || page == kUninstallPage) buttons.nextEnabled = false;
    const bool last = page == kFinishedPage || page == kUninstallFinishedPage;
    buttons.nextCaption = last ? kFinishCaption : kNextCaption;
    if (page == kLicencePage) {
        buttons.nextEnabled = agreementChecked;
        buttons.focusLicence = true;
    }
    // Applied last, so Next is always enabled on the welcome page.
    if (page == kWelcomePage) buttons.nextEnabled = true;
    return buttons;
}

int PageAfter(int page, bool hasComponents, const std::string& feedbackId) {
    // Skips the type page (3) when there are no components, going straight from location (2) to
    // folder (4).
    if (page == kLocationPage && !hasComponents) return kFolderPage;
    // Matches the exact text "None" and goes from uninstall welcome (8) to uninstall (10),
    // skipping feedback (9).
    if (page == kUninstallWelcomePage && feedbackId == "None") return kUninstallPage;
    return page + 1;
}

int PageBefore(int page, bool hasComponents) {
    // Mirrors PageAfter's skip: Back from the folder page returns to location when the type page
    // was skipped.
    if (page == kFolderPage && !hasComponents) return kLocationPage;
    return page - 1;
}

CancelAction CancelOnPage(int page) {
    // Pages 0 to 6 ask before cancelling, the finished page ignores Cancel, and the uninstall
    // pages 8 to 11 end at once.
    if (page <= kInstallPage) return CancelAction::AskFirst;
    if (page == kFinishedPage) return CancelAction::Nothing;
    return CancelAction::EndAtOnce;
}

BoxState ComponentBoxAfter(InstallType type, bool checkedNow) {
    switch (type) {
        // Full checks and locks the box, Minimal clears and locks it, and Custom unlocks it with
        // its current check mark.
        case InstallType::Full:
            return {true, false};
        case InstallType::Minimal:
            return {false, false};
        case InstallType::Custom:
            break;
    }
    return {checkedNow, true};
}

SummaryTexts Summary(const std::string& installFolder, InstallType type,
                     const std::string& programMenuFolder, bool desktopShortcut) {
    SummaryTexts summary;
    summary.installFolder = installFolder;
    // Any type other than Minimal or Custom is shown as Full.
    summary.installType = type == InstallType::Minimal  ? "Minimal Installation"
                          : type == InstallType::Custom ? "Custom Installation"
                                                        : "Full Installation";
    summary.programMenuFolder = programMenuFolder;
    summary.desktopShortcut = desktopShortcut ? "Yes" : "No";
    return summary;
}

namespace {

bool IsRefusedCharacter(char c) {
    const unsigned char code = static_cast<unsigned char>(c);
    return code < 0x20 || std::string(":*?\"<>|").find(c) != std::string::npos;
}

// The parts of an absolute path after its first two characters: the drive ("C:") or the two
// separators before a network host.
std::vector<std::string> PartsBelowTheRoot(const std::string& folder) {
    std::vector<std::string> parts;
    std::string part;
    // Starting at index 2 skips "C:" or the leading "\\". For a network path, the host and share
    // therefore become parts and are checked like folder names.
    for (size_t i = 2; i < folder.size(); ++i) {
        if (IsPathSeparator(folder[i])) {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += folder[i];
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

}  // namespace

std::string InstallFolderRefusal(const std::string& installFolder) {
    if (installFolder.empty()) return "Please enter the folder to install into.";
    // The files the product brings must still fit the system's path length below it.
    if (installFolder.size() > kMaxInstallFolder)
        return "Please choose a folder whose path has at most " +
               std::to_string(kMaxInstallFolder) + " characters.";
    // The checks run in order and the first failure is returned: "..\x" gets the relative-parts
    // message, not the one asking for a full path.
    if (HasRelativeParts(installFolder))
        return "The folder's path holds \".\" or \"..\" parts, which would lead to another "
               "folder than the one shown: please enter the folder's own path.";
    if (!IsAbsolutePath(installFolder))
        return "Please enter the full path of the folder to install into, beginning with its "
               "drive (such as C:\\).";
    const std::vector<std::string> parts = PartsBelowTheRoot(installFolder);
    for (const std::string& part : parts)
        for (char c : part)
            if (IsRefusedCharacter(c))
                return "A folder's name cannot hold any of the characters : * ? \" < > |: please "
                       "choose another folder.";
    // Refused characters, and parts made only of dots and blanks, are already refused above, so a
    // part that fails here is reported as a device name.
    for (const std::string& part : parts)
        if (!IsPlainName(part))
            return "\"" + part +
                   "\" is a name Windows keeps for a device: please choose another folder.";
    // The uninstaller refuses a drive root as the folder it removes, so none is installed into.
    if (IsDriveRoot(installFolder))
        return "Please choose a folder below the drive's root to install into.";
    // The uninstall command carries the folder unquoted and gets it back with single blanks and
    // none at its end, so such a folder could never be found again to be removed.
    if (installFolder.find("  ") != std::string::npos || installFolder.back() == ' ')
        return "Please choose a folder whose path has neither two blanks in a row nor a blank at "
               "its end.";
    return std::string();
}

}  // namespace setup
