/*
 * Builds the install's extraction listing by matching each file line's mask against every archive
 * entry, in file-line order and then archive order, so an entry matched by two lines is listed
 * twice. A matched entry is left out when its line's subfolder is refused by InstallSubfolder, or
 * when its own name is unsafe or too long for the unzip buffer. The last name left out becomes the
 * refusal note. Kept entries carry the line's type, lower-cased subfolder and size, and their
 * sizes are summed.
 */
#include "ExtractionPlan.h"

#include "NameRules.h"
#include "TextToolkit.h"
#include "UnzipRecords.h"

namespace setup {

namespace {

// The library takes names NUL-terminated in buffers of this size.
bool FitsBuffer(const std::string& text) {
    // Strictly less, so the terminating NUL still has room: a name of kUnzipBufferSize - 1
    // characters fits, one of kUnzipBufferSize does not.
    return text.size() < kUnzipBufferSize;
}

}  // namespace

ExtractionListing ListEntriesToExtract(const std::vector<std::string>& fileLines,
                                       const std::vector<ListedEntry>& archive) {
    ExtractionListing result;
    InstallListing& listing = result.listing;
    for (const std::string& line : fileLines) {
        const FileLineFields fields = FieldsOfFileLine(line);
        const EntryMask mask(fields.mask);
        // Read as the install appends its parts: "." and empty parts add nothing.
        const std::optional<std::string> inside = InstallSubfolder(fields.subfolder);
        const std::string subfolder = text::LowerAscii(inside.value_or(std::string()));
        for (const ListedEntry& entry : archive) {
            if (!mask.Matches(entry.name)) continue;
            // The subfolder is judged only once an entry matches, so a refused subfolder is noted
            // only when its mask matched something; a line matching nothing leaves no note.
            if (!inside) {
                result.refusalNote = fields.subfolder;
                continue;
            }
            // The unsafe-name test comes first, so an unsafe name is refused even when it would
            // fit the buffer.
            if (!entry.nameSafe || !FitsBuffer(entry.name)) {
                result.refusalNote = entry.name;
                continue;
            }
            listing.entries.push_back({fields.type, entry.name, subfolder, entry.size});
            listing.totalSize += entry.size;
        }
    }
    return result;
}

std::optional<std::string> ArchiveBufferText(const std::string& sourceFolder) {
    std::string path = sourceFolder + "\\" + kArchiveNote;
    if (!FitsBuffer(path)) return std::nullopt;
    return path;
}

std::string ArchivePath(const std::string& sourceFolder) {
    return sourceFolder + kArchiveNote;
}

}  // namespace setup
