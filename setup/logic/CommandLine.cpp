/*
 * Cuts the command line into arguments, drops the program's name and joins the rest back with
 * single blanks. The uninstall command is then read from that joined text by fixed character
 * positions. ReadUninstallCommand expects JoinArguments' output, trailing blank included, and
 * takes its folder-existence test from the caller.
 */
#include "CommandLine.h"

#include "FolderPaths.h"
#include "TextToolkit.h"

namespace setup {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Zero-based: "/uninstall" fills 0 to 9, then come ":" and a blank, so the digit sits at 12, the
// comma at 13 and the folder from 14.
constexpr size_t kDigitIndex = 12;   // the 13th character
constexpr size_t kFolderIndex = 14;  // the 15th character

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
    std::vector<std::string> arguments;
    size_t at = 0;
    const size_t size = commandLine.size();
    while (true) {
        while (at < size && IsBlank(commandLine[at])) ++at;
        // Trailing blanks end the loop here and add no empty argument, though a pair of quotes
        // alone still yields one.
        if (at == size) break;
        std::string argument;
        bool quoted = false;
        for (; at < size && (quoted || !IsBlank(commandLine[at])); ++at) {
            if (commandLine[at] == '"')
                quoted = !quoted;
            else
                argument += commandLine[at];
        }
        arguments.push_back(argument);
    }
    return arguments;
}

std::vector<std::string> ProgramArguments(const std::string& wholeCommandLine) {
    std::vector<std::string> arguments = SplitCommandLine(wholeCommandLine);
    if (!arguments.empty()) arguments.erase(arguments.begin());
    return arguments;
}

std::string JoinArguments(const std::vector<std::string>& arguments) {
    std::string joined;
    for (const std::string& argument : arguments) joined += argument + " ";
    return joined;
}

UninstallCommand ReadUninstallCommand(const std::string& joinedArguments,
                                      const std::function<bool(const std::string&)>& folderExists) {
    UninstallCommand command;
    const std::string lower = text::LowerAscii(joinedArguments);
    command.uninstall = lower.compare(0, 10, "/uninstall") == 0;
    // This is read before the uninstall check, so it is set even without "/uninstall".
    command.installFolderCreated = lower.size() > kDigitIndex && lower[kDigitIndex] == '1';
    // From here on only the uninstall command is read. "/uninstall: 0,C:\App " has 21 characters,
    // so the folder is the 6 from index 14, "C:\App"; a text of 15 or fewer leaves it empty.
    if (!command.uninstall) return command;
    // The folder loses the blank that joining put after the last argument.
    if (joinedArguments.size() > kFolderIndex + 1)
        command.installFolder =
            joinedArguments.substr(kFolderIndex, joinedArguments.size() - kFolderIndex - 1);
    // No folder's name holds ":", so the mark cannot be part of one.
    const size_t mark = command.installFolder.rfind(kProductMark);
    if (mark != std::string::npos) {
        const int product = FurtherProductNumber(
            command.installFolder.substr(mark + std::string(kProductMark).size()));
        // A number of 0 keeps the mark as part of the folder and the product as the first; "C:\App
        // /product:2" becomes "C:\App" with product 2.
        if (product != 0) {
            command.product = product;
            command.installFolder.erase(mark);
        }
    }
    const bool digitValid =
        lower.size() > kDigitIndex && (lower[kDigitIndex] == '0' || lower[kDigitIndex] == '1');
    const std::string& folder = command.installFolder;
    // folderExists runs last, and only after every text check has passed.
    command.accepted = digitValid && IsAbsolutePath(folder) && !IsDriveRoot(folder) &&
                       !HasRelativeParts(folder) && folderExists(folder);
    return command;
}

}  // namespace setup
