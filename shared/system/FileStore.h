// Small files of both programs on disk: read whole, and replaced in one step so that a write that
// fails leaves the previous file as it was.
#pragma once

#include <string>

namespace files {

// The file's bytes. False when there is no such file; any other failure raises gui::Exception
// naming the file and the reason.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// Writes the bytes to a new file in the same folder and moves it over `path` in one step, through
// to the disk. On any failure the temporary file is removed, `path` keeps its previous content,
// and gui::Exception names the file and the reason.
void ReplaceFile(const std::string& path, const std::string& bytes);

// Removes what ReplaceFile leaves in `folder` when its process ends between writing the new
// file and moving it into place: its temporary files, by their names. One that a save still
// writes is held open and stays.
void RemoveLeftoverTemporaries(const std::string& folder);

// Copies `from` over `to`. False when there is no `from`; any other failure raises
// gui::Exception naming `to` and the reason.
bool CopyWholeFile(const std::string& from, const std::string& to);

// The system's text for an error code, without its closing full stop.
std::string SystemMessage(unsigned long error);

}  // namespace files
