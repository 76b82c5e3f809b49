// The files by which an install folder keeps each product installed into it: its description
// (the copy of setup.ini that its uninstaller reads), its icon and its record. Products may share
// an install folder (every screen saver goes into the system folder): the first one there keeps
// the names setup.ini, setup.ico and setup.lst, each further one takes the lowest free number n
// from 2 up and the names setup-n.ini, setup-n.ico and setup-n.lst, and its uninstall command
// carries that number. So each product's uninstall finds its own description and record.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace setup {

constexpr int kFirstProduct = 1;
constexpr int kLastProduct = 99;

struct ProductFiles {
    int number = kFirstProduct;

    // Each with the "\" that joins it to the install folder.
    std::string Description() const;
    std::string Icon() const;
    std::string Record() const;
};

// The number written in decimal, without sign or leading zero, of a product after the first (2 to
// kLastProduct); 0 for any other text.
int FurtherProductNumber(const std::string& digits);

// The product number of a description's file name in any case ("setup.ini" 1, "SETUP-7.ini" 7),
// 0 for any other name.
int ProductNumberOf(const std::string& fileName);

// The Add/Remove Programs entry a description installs (its title less " Setup"); empty when the
// text is no setup.ini the wizard reads.
std::string EntryNameOfDescription(const std::string& content);

// The number an install takes in its folder: the one whose description names the same entry (the
// same product and version installed again), else the lowest free one; nothing when every number
// is taken. `described` gives the entry name of a number's description (EntryNameOfDescription),
// nothing when that number has none.
std::optional<int> ProductNumberFor(
    const std::string& entryName, const std::function<std::optional<std::string>(int)>& described);

}  // namespace setup
