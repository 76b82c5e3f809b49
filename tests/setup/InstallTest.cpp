/*
 * Unit tests for the install-side rules, each calling one pure function on small inputs and
 * comparing its exact result. They cover mask matching of archive names, turning file lines and an
 * archive listing into install entries and a total size, progress-bar scaling, the folder levels
 * to create, registry key lines, uninstall entry names and commands, shortcut plans and the finish
 * page's target rules. No test shares state with another; the Lines helper flattens a listing so
 * that a whole listing compares in one check.
 */
#include <gtest/gtest.h>

#include "ArchiveMatching.h"
#include "ExtractionProgress.h"
#include "FinishRules.h"
#include "InstallFolders.h"
#include "KeyLines.h"
#include "Shortcuts.h"
#include "UninstallRegistration.h"

namespace setup {
namespace {

// Turns each entry into its Line() text in listing order, so one EXPECT_EQ compares a whole
// listing, order and duplicates included.
std::vector<std::string> Lines(const InstallListing& listing) {
    std::vector<std::string> lines;
    for (const InstallEntry& entry : listing.entries) lines.push_back(entry.Line());
    return lines;
}

TEST(EntryMask, PrefixAndFourCharacterEnding) {
    const char* const names[] = {
        "App.EXE", "tools/app.exe", "data1.DAT", "readme.txt", "readme.txt.bak", "x", "ab"};
    // For each mask, the names above it matches ("x") and does not (".").
    const std::pair<const char*, std::string> cases[] = {
        {"*.exe", "xx....."},      {"data*.dat", "..x...."}, {"readme.*", "...xx.."},
        {"readme.txt", "...xx.."}, {"*.*", "xxxxxxx"},       {"ab*", "......x"},
        {"*", "xxxxxxx"},          {"*.js", "......."},      {"*.dat", "..x...."}};
    // Each expected string has one character per name in the same order. The "readme.txt" row
    // shows a mask with no "*" still matching readme.txt.bak, and "*.*" matches "x" and "ab",
    // which have no dot.
    for (const auto& [mask, expected] : cases) {
        std::string matched;
        // "xx....." for "*.exe" means App.EXE and tools/app.exe both match: case is ignored and a
        // folder before the name does not stop a match.
        for (const char* name : names) matched += EntryMask(mask).Matches(name) ? 'x' : '.';
        EXPECT_EQ(expected, matched) << mask;
    }
    EXPECT_TRUE(EntryMask("*.js").Matches("main.JS"));  // the ending after the "*" when short
}

TEST(InstallListing, LinesFollowFileLinesThenArchiveOrder) {
    const std::vector<ArchiveEntry> archive = {
        {"prog.exe", 1234}, {"readme.txt", 10}, {"Big.dat", 4294967295u}};
    // Each file line in turn yields one entry for every archive entry it matches, in archive
    // order, so a name matched by two lines appears twice. The folder comes out lower-cased, a
    // "*.*" folder comes out empty, and the archive size ends each line.
    const InstallListing listing = ListInstallEntries(
        {"3,prog.exe,Bin", "0,readme.txt", "0,*.*,*.*", "0,*.dat,Data\\Sub"}, archive);
    EXPECT_EQ((std::vector<std::string>{"3,prog.exe,bin,1234", "0,readme.txt,,10",
                                        "0,prog.exe,,1234", "0,readme.txt,,10",
                                        "0,Big.dat,,4294967295", "0,Big.dat,data\\sub,4294967295"}),
              Lines(listing));
    // The total counts every entry, duplicates included, in a type wide enough for 2468 + 20 +
    // 8589934590 without wrapping at 32 bits.
    EXPECT_EQ(2 * 1234u + 2 * 10u + 2 * 4294967295ull, listing.totalSize);
    // No file lines give no entries, even with a full archive.
    EXPECT_TRUE(ListInstallEntries({}, archive).entries.empty());
}

TEST(InstallListing, CheckedComponentsFollowTheRequiredLines) {
    SetupConfig config;
    config.requiredFileLines = {"0,a"};
    config.components[0].fileLines = {"0,b"};
    config.components[9].fileLines = {"0,c"};
    std::array<bool, kComponentBoxes> checked{};
    checked[9] = true;
    // Required lines come first, then the lines of the checked boxes; box 0 is unchecked, so "0,b"
    // is left out.
    EXPECT_EQ((std::vector<std::string>{"0,a", "0,c"}), FileLinesToInstall(config, checked));
}

TEST(ExtractionProgress, BarsCountInUnitsOf32768Bytes) {
    EXPECT_EQ(0, OverallBarMaximum(0));
    EXPECT_EQ(2, OverallBarMaximum(3 * 16384));  // 1.5 to the even 2
    EXPECT_EQ(2, OverallBarMaximum(5 * 16384));  // 2.5 to the even 2
    // 4294967296 / 32768 = 131072, so the overall maximum takes a total past 32 bits.
    EXPECT_EQ(131072, OverallBarMaximum(4294967296ull));
    // The file bar drops the fraction: 40000 / 32768 gives 1, and 4294967295 / 32768, just under
    // 131072, gives 131071.
    EXPECT_EQ(1, FileBarMaximum(40000));
    EXPECT_EQ(3, FileBarMaximum(100000));
    EXPECT_EQ(131071, FileBarMaximum(4294967295u));  // not read back as negative
    EXPECT_EQ(1, OverallStep(100000, 100000));
    EXPECT_EQ(0, OverallStep(100000, 0));  // an entry listed as empty
    EXPECT_EQ(2, OverallStep(5, 2));

    // Sizes below one unit add up; once the sum passes 32768, Add returns true and keeps only the
    // remainder, so 20000 + 20000 = 40000 leaves 7232.
    SmallFileSum sum;
    EXPECT_FALSE(sum.Add(20000));
    EXPECT_TRUE(sum.Add(20000));
    EXPECT_EQ(7232u, sum.Value());
    EXPECT_FALSE(sum.Add(32768));  // a whole unit is no small file
    EXPECT_FALSE(sum.Add(25536));  // exactly one unit is not past it
    // 7232 + 25536 reaches exactly 32768 without passing it; one more byte passes it and leaves 1,
    // which also shows that the earlier 32768 was not added.
    EXPECT_TRUE(sum.Add(1));
    EXPECT_EQ(1u, sum.Value());

    // A zero code gives no message; code 5 is appended after three blanks.
    EXPECT_EQ("", ErrorEventMessage("disk full", 0));
    EXPECT_EQ("ERROR: disk full   code=5", ErrorEventMessage("disk full", 5));
}

TEST(InstallFolders, LevelsBelowTheDriveAndTheEntryFolders) {
    // Each level below the drive gets its own entry ending in a backslash, shallowest first, and
    // the drive itself is not listed.
    EXPECT_EQ((std::vector<std::string>{"c:\\program files\\", "c:\\program files\\maker\\",
                                        "c:\\program files\\maker\\product\\"}),
              InstallFolderLevels("c:\\program files\\maker\\product"));
    // A doubled backslash collapses, and a trailing one adds no empty level.
    EXPECT_EQ((std::vector<std::string>{"c:\\apps\\"}), InstallFolderLevels("c:\\\\apps\\"));
    // For a UNC path the host and share form the root, so only the folder beneath them is listed.
    EXPECT_EQ((std::vector<std::string>{"\\\\host\\share\\foo\\"}),
              InstallFolderLevels("\\\\host\\share\\foo"));
    // Entry levels start one below the install folder and leave the install folder itself out.
    EXPECT_EQ((std::vector<std::string>{"c:\\apps\\bin\\", "c:\\apps\\bin\\tools\\"}),
              EntryFolderLevels("c:\\apps", "bin\\tools"));
    // With an empty entry folder the only level is the install folder followed by two backslashes.
    EXPECT_EQ(std::vector<std::string>{"c:\\apps\\\\"}, EntryFolderLevels("c:\\apps", ""));
}

// Each root and type is written through the window too (WizardFinishTest).
TEST(KeyLines, RootsFieldsAndIntegerLimits) {
    const std::vector<KeyLine> lines = ReadKeyLines({
        "HKEY_LOCAL_MACHINE\\Software\\Foo,BOOL,On,True",
        "HKEY_CURRENT_USER,string,Name,a,b",
        "Hkey_Local_Machine\\Software\\Foo,integer,Count,12x",
        "HKEY_CURRENT_USER\\Software\\Foo,integer,Neg,-2147483648",
        "HKEY_CURRENT_USER\\Software\\Foo,integer,Big,2147483648",
        "HKEY_CURRENT_USER\\Software\\Foo,dword,Odd,1",
    });
    ASSERT_EQ(6u, lines.size());
    auto write = [&](size_t i) { return WriteOf(lines[i]); };
    EXPECT_EQ(RegistryWrite::Kind::Dword, write(0).kind);  // type names in any case
    // A BOOL of "True" is written as a DWORD of 1.
    EXPECT_EQ(1u, write(0).dword);
    EXPECT_EQ("HKEY_CURRENT_USER", lines[1].keyPath);  // no "\": the whole field is the key
    // A string keeps only the field up to the next comma, so "a,b" is stored and written as "a".
    EXPECT_EQ("a", lines[1].data);
    EXPECT_EQ("a", write(1).text);
    EXPECT_EQ(RegistryRoot::CurrentUser, lines[2].root);  // roots compare exactly
    // "12x" fails as an integer instead of stopping at the digits, and the failure note joins the
    // key path, as written, with the value name.
    EXPECT_TRUE(write(2).failed);
    EXPECT_EQ("Hkey_Local_Machine\\Software\\Foo\\Count", lines[2].FailureNote());
    // -2147483648 is kept as its two's-complement DWORD 0x80000000, while 2147483648, one past the
    // signed maximum, fails.
    EXPECT_EQ(0x80000000u, write(3).dword);
    EXPECT_TRUE(write(4).failed);
    // An unrecognised type name gives Kind::Nothing.
    EXPECT_EQ(RegistryWrite::Kind::Nothing, write(5).kind);
}

TEST(UninstallRegistration, EntryCommandAndCopies) {
    // The entry's values are read back from the registry in WizardFinishTest.
    const std::string command = UninstallCommandLine("c:\\windows\\", true, "c:\\apps\\Foo");
    // The entry name is the window title without its trailing " Setup" or " Uninstall".
    EXPECT_EQ("Foo v2.0", EntryNameAtInstall("Foo v2.0 Setup"));
    EXPECT_EQ("Foo v2.0", EntryNameAtUninstall("Foo v2.0 Uninstall"));
    EXPECT_FALSE(EntryNameAtInstall(" Setup"));  // never the base key itself
    // The command must name this exact folder: a prefix of it such as "c:\apps\Fo" does not count.
    EXPECT_TRUE(NamesThisUninstall(command, "c:\\windows\\", "c:\\apps\\Foo"));
    EXPECT_FALSE(NamesThisUninstall(command, "c:\\windows\\", "c:\\apps\\Fo"));
    // The third copy puts setup.ini into the install folder.
    EXPECT_EQ("c:\\apps\\Foo\\setup.ini",
              UninstallerCopies("d:\\dist\\", "c:\\windows\\", "c:\\apps\\Foo")[2].to);
}

TEST(Shortcuts, NamesTargetsAndFolders) {
    const LinkFolders folders{"D\\", "S\\", "P\\"};
    const std::vector<InstallEntry> entries = {{"0", "readme.txt", "", 1},
                                               {"3", "tools/my.app.exe", "", 1},
                                               {"1", "run.exe", "bin", 1},
                                               {"2", "ab", "", 1}};
    // The type "0" entry gets no shortcut, so four entries make three plans; the target joins the
    // install folder and the entry name with a doubled backslash.
    std::vector<Shortcut> plan = PlanShortcuts(entries, "c:\\apps\\ed", "Ed", folders, true);
    ASSERT_EQ(3u, plan.size());
    EXPECT_EQ("c:\\apps\\ed\\\\tools/my.app.exe", plan[0].target);
    EXPECT_EQ("c:\\apps\\ed\\\\", plan[0].workingFolder);
    // The link name is the file name without its folder or last extension; type 3 links only in
    // the first and third folders, type 1 in all three.
    EXPECT_EQ((std::vector<std::string>{"D\\my.app.lnk", "P\\my.app.lnk"}), plan[0].linkFiles);
    EXPECT_EQ((std::vector<std::string>{"D\\run.lnk", "S\\run.lnk", "P\\run.lnk"}),
              plan[1].linkFiles);
    // A name with no dot leaves an empty link name.
    EXPECT_EQ((std::vector<std::string>{"D\\.lnk", "P\\.lnk"}), plan[2].linkFiles);
    // FirstTask gives the first plan's target.
    EXPECT_EQ("c:\\apps\\ed\\\\tools/my.app.exe", FirstTask(plan));

    plan = PlanShortcuts({{"1", "run.exe", "", 1}}, "c:\\apps", "Acme/Ed", folders, false);
    // With the last argument false, the type 1 link takes the product name after its last "/" and
    // gets no link in the first folder.
    EXPECT_EQ((std::vector<std::string>{"S\\Ed.lnk", "P\\Ed.lnk"}), plan[0].linkFiles);
    // A refused program-menu name leaves no folder to link into; a product name that names no
    // file of its own gets no link, but its target still counts.
    plan = PlanShortcuts({{"1", "run.exe", "", 1}}, "c:\\apps", "Ed", {"D\\", "S\\", ""}, false);
    EXPECT_EQ(std::vector<std::string>{"S\\Ed.lnk"}, plan[0].linkFiles);
    plan = PlanShortcuts({{"3", "run.exe", "", 1}}, "c:\\apps", "a:b", folders, true);
    EXPECT_TRUE(plan[0].linkFiles.empty());
    EXPECT_EQ("c:\\apps\\\\run.exe", FirstTask(plan));
    // With no plan it falls back to "Tasks".
    EXPECT_EQ("Tasks", FirstTask({}));
}

TEST(FinishRules, TargetKindFolderCommandAndScreenSaver) {
    // The last three characters decide, in any case and with no dot needed: "descr" is a screen
    // saver, while the two-letter "cr" is a program.
    EXPECT_EQ(TargetKind::ScreenSaver, KindOfTarget("c:\\apps\\x.SCR"));
    EXPECT_EQ(TargetKind::ScreenSaver, KindOfTarget("c:\\apps\\descr"));
    EXPECT_EQ(TargetKind::Program, KindOfTarget("cr"));
    // The folder ends before the second-to-last backslash; with the doubled separator that
    // shortcut targets carry, this is the folder above the file, and with a real subfolder it is
    // the folder above that one.
    EXPECT_EQ("c:\\apps\\ocean", WorkingFolderOf("c:\\apps\\ocean\\\\ocean.exe"));
    EXPECT_EQ("c:\\apps\\ocean", WorkingFolderOf("c:\\apps\\ocean\\bin\\ocean.exe"));
    EXPECT_EQ("c:\\apps\\ocean\\bin", WorkingFolderOf("c:\\apps\\ocean\\bin\\x64\\ocean.exe"));
    // Quoting the whole path keeps a blank inside it from splitting the command.
    EXPECT_EQ("\"c:\\program files\\a.exe\"", ProgramCommand("c:\\program files\\a.exe"));
    // "Tasks", what FirstTask gives with no plan, counts as no target.
    EXPECT_FALSE(HasRecordedTarget("Tasks"));
    // A base name longer than eight characters becomes its first six plus "~1" in any folder;
    // "Aquarium", exactly eight, stays whole.
    EXPECT_EQ("c:\\windows\\system32\\\\Aquari~1.scr",
              ScreenSaverValue("c:\\windows\\system32\\\\AquariumDeluxe.scr"));
    EXPECT_EQ("c:\\apps\\Aquarium.scr", ScreenSaverValue("c:\\apps\\Aquarium.scr"));
    EXPECT_EQ("c:\\apps\\Aquari~1.scr", ScreenSaverValue("c:\\apps\\Aquariums.scr"));
}

TEST(UninstallRegistration, WithoutAVersionLineTheUninstallFindsTheEntryTheInstallWrote) {
    // Neither mode changes the design title then; the install named its entry "[none]".
    EXPECT_EQ(EntryNameAtInstall("[none] Setup"), EntryNameAtUninstall("[none] Setup"));
}

}  // namespace
}  // namespace setup
