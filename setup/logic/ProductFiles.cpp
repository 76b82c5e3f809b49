/*
 * Names the description, icon and record files of a product by its number in the install folder,
 * reads a product number back from a file name, and picks the number for a new install.
 * ProductNumberFor scans numbers 1 to 99 through a caller-supplied lookup, usually backed by
 * EntryNameOfDescription.
 */
#include "ProductFiles.h"

#include "SetupIni.h"
#include "TextToolkit.h"
#include "UninstallRegistration.h"

namespace setup {

namespace {

std::string FileName(int number, const char* extension) {
    // Number 1 gives "\setup.ini"; number 7 gives "\setup-7.ini".
    return number == kFirstProduct ? std::string("\\setup") + extension
                                   : "\\setup-" + std::to_string(number) + extension;
}

}  // namespace

std::string ProductFiles::Description() const {
    return FileName(number, ".ini");
}

std::string ProductFiles::Icon() const {
    return FileName(number, ".ico");
}

std::string ProductFiles::Record() const {
    return FileName(number, ".lst");
}

int FurtherProductNumber(const std::string& digits) {
    // At most two digits and no leading zero, so std::stoi cannot throw and "07" is refused; "1"
    // is refused by the range check below.
    if (digits.empty() || digits.size() > 2 || digits[0] == '0' ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const int number = std::stoi(digits);
    return number > kFirstProduct && number <= kLastProduct ? number : 0;
}

int ProductNumberOf(const std::string& fileName) {
    const std::string name = text::LowerAscii(fileName);
    if (name == "setup.ini") return kFirstProduct;
    const std::string stem = "setup-", ending = ".ini";
    // The strict "<=" refuses "setup-.ini", whose digit part would be empty.
    if (name.size() <= stem.size() + ending.size() || name.compare(0, stem.size(), stem) != 0 ||
        name.compare(name.size() - ending.size(), ending.size(), ending) != 0)
        return 0;
    // "setup-12.ini" passes "12" on, giving 12.
    return FurtherProductNumber(
        name.substr(stem.size(), name.size() - stem.size() - ending.size()));
}

std::string EntryNameOfDescription(const std::string& content) {
    SetupConfig config;
    // A text that ReadSetupIni rejects yields an empty name, which ProductNumberFor never matches.
    if (!ReadSetupIni(content, SetupIniContext(), config)) return std::string();
    return EntryNameAtInstall(config.title).value_or(std::string());
}

std::optional<int> ProductNumberFor(
    const std::string& entryName, const std::function<std::optional<std::string>(int)>& described) {
    std::optional<int> free;
    // Every number is scanned, so a matching description wins over a lower free number. With 1 and
    // 3 described and 3 naming the same entry, the result is 3; with no match, it is 2.
    for (int number = kFirstProduct; number <= kLastProduct; ++number) {
        const std::optional<std::string> entry = described(number);
        if (!entry) {
            if (!free) free = number;
            continue;
        }
        // Entry keys are named in any case.
        if (!entry->empty() && text::LowerAscii(*entry) == text::LowerAscii(entryName))
            return number;
    }
    // Empty when all 99 numbers are described and none matches.
    return free;
}

}  // namespace setup
