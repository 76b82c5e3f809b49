// Names the wizard makes folders, files and links from, judged before anything is made: a file
// line's subfolder, an archive entry's path below its folder, the program-menu folder's name.
// "\" and "/" both separate parts, as they do for the file API.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace setup {

// One name that Windows makes as given, inside the folder it is made in: not empty, no control
// character, none of \ / : * ? " < > |, not only dots and blanks, and no device name (CON, NUL,
// COM1, ...) with or without an extension.
bool IsPlainName(const std::string& name);

// The subfolder field of a file line as the parts below the install folder that the install
// appends one by one: "." and empty parts add nothing (".\Sounds" and "\Sounds\." are Sounds,
// an empty field the install folder itself), the others are joined by "\". Nothing when a part
// is no plain name: "..", a drive, a stream or a device could lead elsewhere.
std::optional<std::string> InstallSubfolder(const std::string& field);

// Where an extracted entry lies below the folder it was extracted to: its "." and empty parts
// dropped, "/" turned into "\" ("./docs//a.txt" is docs\a.txt).
std::string EntryPathOf(const std::string& entryName);

// The program-menu page's check: empty when the name can be used, else the message that keeps
// the user on the page. An empty name passes (the links then go into the Programs folder itself);
// a name of several parts (Maker\Product) makes folders below each other.
std::string ProgramMenuNameRefusal(const std::string& name);
constexpr size_t kMaxProgramMenuName = 60;

}  // namespace setup
