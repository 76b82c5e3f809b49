/*
 * Tests that turn setup's file lines and an archive's listed entries into an extraction plan, plus
 * the name rules beneath it. Each plan comes from ListEntriesToExtract and is checked three ways:
 * the listed lines, the total size, and the refusal note, which holds the last thing left out, or
 * "" when nothing was.
 */
#include <gtest/gtest.h>

#include "ExtractionPlan.h"
#include "NameRules.h"

namespace setup {
namespace {

// Turns each planned entry into its text line; "0,app.exe,,5" ends in the entry's size, 5.
std::vector<std::string> Lines(const ExtractionListing& listed) {
    std::vector<std::string> lines;
    for (const InstallEntry& entry : listed.listing.entries) lines.push_back(entry.Line());
    return lines;
}

TEST(ExtractionPlan, UnsafeOrOversizedEntriesAreLeftOutAndNoted) {
    // 255 characters fit the buffer; 252 plus ".exe" is 256, one too many.
    const std::string fitting(255, 'z');
    const std::string oversized = std::string(252, 'z') + ".exe";
    const std::vector<ListedEntry> archive = {{"app.exe", 5, true},
                                              {"../evil.exe", 7, false},
                                              {fitting, 1, true},
                                              {oversized, 2, true},
                                              {"con.txt", 3, false}};
    // "*.exe" matches app.exe, ../evil.exe and the oversized name, but only app.exe survives. So
    // the total is its 5 bytes, and the oversized name, refused after evil.exe, is the note.
    const ExtractionListing listed = ListEntriesToExtract({"0,*.exe"}, archive);
    // The 255-character name still fits the library's buffer with its NUL; the unmatched unsafe
    // "con.txt" is no part of the install and is not noted.
    EXPECT_EQ((std::vector<std::string>{"0,app.exe,,5"}), Lines(listed));
    EXPECT_EQ(5u, listed.listing.totalSize);
    EXPECT_EQ(oversized, listed.refusalNote);  // the last one left out

    // A second mask takes the 255-character name, yet the oversized entry is still the one noted.
    const ExtractionListing fits = ListEntriesToExtract({"0,z"}, archive);
    ASSERT_EQ(1u, fits.listing.entries.size());
    EXPECT_EQ(fitting, fits.listing.entries[0].name);
    EXPECT_EQ(oversized, fits.refusalNote);
}

TEST(ExtractionPlan, SubfoldersThatLeaveTheInstallFolderRefuseTheirLine) {
    const std::vector<ListedEntry> archive = {{"app.exe", 5, true}, {"b.txt", 1, true}};
    // Each bad subfolder drops only its own line: b.txt's line after it is still listed, and the
    // note is the subfolder text exactly as written.
    for (const char* subfolder :
         {"..\\up", "bin\\..\\..", "c:\\windows", "data:x", "bin\\NUL", "com1.log", "a\\...\\b"}) {
        const ExtractionListing listed =
            ListEntriesToExtract({std::string("0,app.exe,") + subfolder, "0,b.txt"}, archive);
        EXPECT_EQ((std::vector<std::string>{"0,b.txt,,1"}), Lines(listed)) << subfolder;
        EXPECT_EQ(subfolder, listed.refusalNote);
    }
    // Accepted subfolders are listed lower-cased, and an empty field after the comma lists as
    // empty.
    const ExtractionListing listed =
        ListEntriesToExtract({"3,app.exe,Bin\\Tools", "0,b.txt,", "0,app.exe,app.exe"}, archive);
    EXPECT_EQ((std::vector<std::string>{"3,app.exe,bin\\tools,5", "0,b.txt,,1", "0,app.exe,,5"}),
              Lines(listed));
    EXPECT_EQ("", listed.refusalNote);
}

TEST(ExtractionPlan, DotAndEmptyPartsAddNothingToSubfoldersAndEntryNames) {
    // Each of these stays inside: the install appends the subfolder's parts one by one.
    const std::vector<ListedEntry> archive = {{"b.txt", 1, true}};
    // Each pair is the subfolder as written and as listed, e.g. ".\\Sounds" loses its "." part and
    // is lower-cased to "sounds".
    for (const auto& [subfolder, listed] :
         std::vector<std::pair<const char*, const char*>>{{".\\Sounds", "sounds"},
                                                          {"a\\\\b", "a\\b"},
                                                          {"\\bin", "bin"},
                                                          {"bin\\.", "bin"},
                                                          {".", ""}}) {
        const ExtractionListing plan =
            ListEntriesToExtract({std::string("0,b.txt,") + subfolder}, archive);
        EXPECT_EQ(std::vector<std::string>{std::string("0,b.txt,") + listed + ",1"}, Lines(plan))
            << subfolder;
        EXPECT_EQ("", plan.refusalNote) << subfolder;
    }
    // Some zip tools store "./": the name is matched and written without it.
    EXPECT_TRUE(EntryMask("readme.txt").Matches("./readme.txt"));
    EXPECT_EQ("docs\\readme.txt", EntryPathOf(".//docs/./readme.txt"));
}

// ArchiveBufferText appends "\\setup.tws" even after a trailing separator, while ArchivePath joins
// with one.
TEST(ExtractionPlan, ArchivePathMustFitTheLibraryBuffer) {
    EXPECT_EQ("c:\\dist\\\\setup.tws", ArchiveBufferText("c:\\dist\\"));
    EXPECT_EQ("c:\\dist\\setup.tws", ArchivePath("c:\\dist\\"));
    // 245 characters plus the 10 of "\\setup.tws" make 255; 246 would need 257 bytes with the NUL.
    EXPECT_TRUE(ArchiveBufferText(std::string(245, 'd')));  // 255 characters and the NUL
    EXPECT_FALSE(ArchiveBufferText(std::string(246, 'd')));
}

}  // namespace
}  // namespace setup
