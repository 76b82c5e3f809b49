/*
 * Unit tests for the uninstall rules: feedback addresses, removal lines and their target folders,
 * protected folders, file masks, the install record, product numbering and the uninstall command.
 * The stage functions RemoveLinks, RemoveFiles and RemoveInstallFolder run against
 * MemoryFileSystem, which keys every path by ComparablePath and records each deletion, removed
 * tree and progress value in order. UninstallStagesTest builds one install of "Foo" with its
 * places, a record and the files on disk. The tests call the stages in the order links, files,
 * folder, and all of them write into the shared `note`, which holds the last failure. UndoKeyLines
 * is checked against MemoryRegistry, which keeps each key as a set of names.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "CommandLine.h"
#include "FileMask.h"
#include "FolderPaths.h"
#include "InstallRecord.h"
#include "KeyLines.h"
#include "ProductFiles.h"
#include "UninstallRegistration.h"
#include "UninstallRules.h"
#include "UninstallStages.h"

namespace setup {
namespace {

TEST(UninstallRules, FeedbackNeedsAnIdAndMoreThanFiveCharacters) {
    const AccountServiceProtocol protocol("maker.test");
    EXPECT_FALSE(FeedbackAddress("None", "Foo", "long enough", protocol));
    // "a\r\nbc" is five characters counting CR and LF, so it is refused; one more letter makes six
    // and an address is built.
    EXPECT_FALSE(FeedbackAddress("7", "Foo", "a\r\nbc", protocol));
    // The CR LF pair reaches the protocol as "\r<br>\n", so the address matches the one built from
    // that text.
    EXPECT_EQ(protocol.SendFeedbackAddress("7", "Foo", "a\r<br>\nbcd"),
              FeedbackAddress("7", "Foo", "a\r\nbcd", protocol));
}

TEST(UninstallRules, RemovalLinesNameFolderMaskLinkAndBar) {
    // A default SetupConfig names no program files, so only the setup's own two lines remain and
    // own.size() is 2.
    const std::vector<std::string> own = RemovalList(SetupConfig());
    EXPECT_EQ((std::vector<std::string>{"0,setup.ini", "0,setup.ico"}), own);
    // With two own lines, FileStageBar gives 55 for the first and 70 for the second.
    EXPECT_EQ(55, FileStageBar(0, own.size()));
    EXPECT_EQ(70, FileStageBar(1, own.size()));
    // ClosingBar runs from 90 at step 1 to 100 at kClosingSteps, with step 50 still at 91.
    EXPECT_EQ(90, ClosingBar(1));
    EXPECT_EQ(91, ClosingBar(50));
    EXPECT_EQ(100, ClosingBar(kClosingSteps));

    // The third field of "kind,mask,subfolder" is appended to the install folder, and the mask
    // keeps only its pattern.
    const RemovalTarget sub = RemovalTargetOf("3,ocean*,bin", "C:\\P\\Foo");
    EXPECT_EQ("C:\\P\\Foo\\bin", sub.folder);
    EXPECT_EQ("ocean*", sub.mask);
    // A third field that repeats the mask leaves the folder at the install folder.
    EXPECT_EQ("C:\\P\\Foo", RemovalTargetOf("0,a.txt,a.txt", "C:\\P\\Foo").folder);
    // An archive folder in the mask is where the install put those entries.
    const RemovalTarget nested = RemovalTargetOf("0,docs/*.txt,Docs", "C:\\P\\Foo");
    // The archive folder "docs/" in the mask goes after the subfolder "Docs", and the mask keeps
    // only "*.txt".
    EXPECT_EQ("C:\\P\\Foo\\Docs\\docs", nested.folder);
    EXPECT_EQ("*.txt", nested.mask);
    EXPECT_TRUE(nested.inside);
    // Each of these climbs above the install folder with "..", in the subfolder or the mask, or
    // names an absolute folder, so `inside` is false.
    for (const char* outside :
         {"0,*.txt,..", "0,../*.txt", "0,*.txt,c:\\windows", "0,a\\..\\..\\*"})
        EXPECT_FALSE(RemovalTargetOf(outside, "C:\\P\\Foo").inside) << outside;
    // Read as the install reads them: an empty subfolder is the install folder, "." adds nothing.
    for (const auto& [line, folder] : std::vector<std::pair<const char*, const char*>>{
             {"0,readme.txt,", "C:\\P\\Foo"}, {"0,*.wav,.\\Sounds\\", "C:\\P\\Foo\\Sounds"}}) {
        // A trailing comma gives an empty subfolder, and ".\\Sounds\\" loses both its "." and its
        // trailing separator.
        EXPECT_TRUE(RemovalTargetOf(line, "C:\\P\\Foo").inside) << line;
        EXPECT_EQ(folder, RemovalTargetOf(line, "C:\\P\\Foo").folder) << line;
    }

    // Line index 0 is the product line, so its link takes the product name whatever the line says.
    EXPECT_EQ("Foo", RemovedLinkName(0, "0,x.txt", "Foo"));
    EXPECT_EQ("ocean", RemovedLinkName(1, "3,ocean.exe", "Foo"));
    EXPECT_EQ("ocean*", RemovedLinkName(1, "3,ocean*,bin", "Foo"));
    // Other lines give the mask's name part up to its first dot: "bin\\my.app.exe" gives "my", and
    // "ocean*" has no dot, so it stays whole.
    EXPECT_EQ("my", RemovedLinkName(1, "3,bin\\my.app.exe", "Foo"));
}

TEST(UninstallRules, ProtectedFoldersAndEverythingAboveThem) {
    const std::vector<std::string> kept = {"C:\\Program Files", "c:\\windows\\",
                                           "C:\\Users\\Public\\Desktop"};
    // Refused are the kept folders in any case, slash or trailing-dot form, every folder above
    // them ("C:\\Users", "C:\\"), a path whose ".." leads to one of those, the empty path and a
    // relative path.
    for (const char* refused : {"C:\\Program Files\\", "c:/program files", "C:\\Windows.",
                                "C:\\Users", "C:\\", "c:\\apps\\..", "", "Apps\\Foo"})
        EXPECT_TRUE(IsProtectedFolder(refused, kept)) << refused;
    EXPECT_FALSE(IsProtectedFolder("C:\\Program Files\\Acme\\Foo", kept));
    // A name that only starts with a kept folder's name is not inside it.
    EXPECT_FALSE(IsProtectedFolder("C:\\Program Files Extra", kept));
}

TEST(FileMask, PatternsAsTheFolderListingTakesThem) {
    // Matching ignores case, "*.*" and "readme.*" also match names without a dot, and ';'
    // separates alternative patterns.
    EXPECT_TRUE(MatchesFileMask("Ocean.EXE", "ocean*"));
    EXPECT_TRUE(MatchesFileMask("readme", "readme.*"));
    EXPECT_TRUE(MatchesFileMask("noext", "*.*"));
    EXPECT_TRUE(MatchesFileMask("b.dll", "*.exe;*.dll"));
    EXPECT_TRUE(MatchesFileMask("a1.txt", "a?.txt"));
    EXPECT_FALSE(MatchesFileMask("a12.txt", "a?.txt"));
    // Without a wildcard the name must match exactly, so "readme.txt.bak" does not match.
    EXPECT_FALSE(MatchesFileMask("readme.txt.bak", "readme.txt"));
    // A long run of stars followed by a letter the name lacks still returns false.
    EXPECT_FALSE(MatchesFileMask(std::string(4000, 'a'), std::string(2000, '*') + "b"));
}

TEST(InstallRecord, WrittenAndReadBackOnePathALine) {
    const std::string content =
        InstallRecordText({"C:\\P\\Foo\\\\b.txt", "C:\\P\\Foo\\a.txt", "C:\\P\\bad\nname",
                           "c:\\p\\foo\\B.TXT", "C:\\P\\Foo\\bin\\c.txt", "C:\\D\\Foo.LNK"});
    // InstallRecordText drops any path that holds a line break.
    EXPECT_EQ(std::string::npos, content.find("bad"));
    // Read skips blank and lone "\r" lines, so the five written paths plus z.txt make six,
    // duplicates included.
    const InstallRecord record = InstallRecord::Read(content + "\r\n\rC:\\P\\Foo\\z.txt");
    EXPECT_EQ(6u, record.Paths().size());
    // One folder only, each file once, deleted by name from the last.
    EXPECT_EQ(
        (std::vector<std::string>{"C:\\P\\Foo\\z.txt", "C:\\P\\Foo\\\\b.txt", "C:\\P\\Foo\\a.txt"}),
        record.FilesIn("c:\\p\\FOO\\", "*.txt"));
    // Links() keeps only the paths ending in ".lnk", whatever the case.
    EXPECT_EQ(std::vector<std::string>{"C:\\D\\Foo.LNK"}, record.Links());
}

// Files, folders and failures in memory; every path compared as the file system would.
class MemoryFileSystem : public UninstallFileSystem {
public:
    // Each set holds ComparablePath keys; a key in readOnly makes RemoveFile fail, and
    // removedTrees records each folder RemoveFolderTree took.
    std::set<std::string> files, folders, readOnly, removedTrees;
    // Name parts of removed files in removal order, so the tests can check the order the stages
    // delete in.
    std::vector<std::string> deleted;
    std::vector<int> progress;

    void AddFile(const std::string& path) { files.insert(ComparablePath(path)); }
    bool Has(const std::string& path) const { return files.count(ComparablePath(path)) > 0; }

    bool FileExists(const std::string& path) override { return Has(path); }
    bool RemoveFile(const std::string& path) override {
        const std::string key = ComparablePath(path);
        // A missing or read-only file returns false and leaves every set unchanged.
        if (!files.count(key) || readOnly.count(key)) return false;
        files.erase(key);
        deleted.push_back(NamePartOf(key));
        return true;
    }
    bool FolderExists(const std::string& path) override {
        return folders.count(ComparablePath(path)) > 0;
    }
    // A folder is empty only if no file or folder has it as its parent and it exists itself, so a
    // missing folder never counts as empty.
    bool IsFolderEmpty(const std::string& path) override {
        const std::string key = ComparablePath(path);
        for (const std::string& file : files)
            if (FolderPartOf(file) == key) return false;
        for (const std::string& folder : folders)
            if (FolderPartOf(folder) == key) return false;
        return FolderExists(path);
    }
    // An unknown folder returns false. Otherwise the files at or below it go, while the entries
    // for its subfolders stay in `folders`.
    bool RemoveFolderTree(const std::string& path) override {
        const std::string key = ComparablePath(path);
        if (!folders.erase(key)) return false;
        removedTrees.insert(key);
        for (auto it = files.begin(); it != files.end();)
            it = IsAtOrBelow(*it, key) ? files.erase(it) : std::next(it);
        return true;
    }
    // nullopt marks a missing folder, which an empty list would not tell apart from an existing
    // empty one.
    std::optional<std::vector<std::string>> FileNames(const std::string& folder) override {
        if (!FolderExists(folder)) return std::nullopt;
        std::vector<std::string> names;
        for (const std::string& file : files)
            if (FolderPartOf(file) == ComparablePath(folder)) names.push_back(NamePartOf(file));
        return names;
    }
    void Progress(int value) override { progress.push_back(value); }
};

class UninstallStagesTest : public ::testing::Test {
protected:
    // The three link folders are protected, so their links can go but the folders themselves
    // can't.
    void SetUp() override {
        places.installFolder = "C:\\P\\Foo";
        places.progName = "Foo";
        places.programMenuName = "Foo";
        places.allDesktop = "C:\\D\\";
        places.allStartup = "C:\\S\\";
        places.allPrograms = "C:\\M\\";
        places.protectedFolders = {"C:\\D", "C:\\S", "C:\\M", "C:\\Windows"};
        // Only the install folder and the menu folder exist, so the "data" subfolder named by a
        // removal line is missing.
        fs.folders = {ComparablePath("C:\\P\\Foo"), ComparablePath("C:\\M\\Foo")};
        // The doubled backslashes match the form the record stores, and ComparablePath lets them
        // meet the single-backslash paths.
        const std::vector<std::string> installed = {
            "C:\\P\\Foo\\\\ocean.exe", "C:\\P\\Foo\\\\run.exe",
            "C:\\P\\Foo\\\\a.txt",     "C:\\P\\Foo\\\\b.txt",
            "C:\\D\\Foo.lnk",          "C:\\D\\run.lnk",
            "C:\\S\\run.lnk",          "C:\\M\\Foo\\Foo.lnk",
            "C:\\D\\my.app.lnk",       "C:\\P\\Foo\\tools\\my.app.exe"};
        record = InstallRecord::Read(InstallRecordText(installed));
        for (const std::string& path : installed) fs.AddFile(path);
        // Files the record doesn't list: notes.txt matches "*.txt", setup.ini and setup.ico are
        // named by removal lines, and setup.lst is named by neither.
        for (const char* path :
             {"C:\\P\\Foo\\notes.txt", "C:\\P\\Foo\\setup.ini", "C:\\P\\Foo\\setup.ico",
              "C:\\P\\Foo\\setup.lst", "C:\\D\\other.lnk"})
            fs.AddFile(path);
    }

    // Index 0 is the product line, and the last two are the setup's own lines that RemovalList
    // adds.
    const std::vector<std::string> removal = {"3,ocean.exe",  "1,run.exe",   "0,*.txt",
                                              "0,*.dat,data", "0,setup.ini", "0,setup.ico"};
    UninstallPlaces places;
    InstallRecord record;
    MemoryFileSystem fs;
    std::string note;
};

TEST_F(UninstallStagesTest, RemovesWhatTheInstallMadeAndNothingElse) {
    // The recorded links go, and the menu folder, emptied by them, goes as a tree under its
    // lower-case key.
    RemoveLinks(removal, places, &record, fs, note);
    EXPECT_EQ("", note);
    EXPECT_EQ(std::set<std::string>{"c:\\m\\foo"}, fs.removedTrees);
    for (const char* link :
         {"C:\\D\\Foo.lnk", "C:\\D\\run.lnk", "C:\\S\\run.lnk", "C:\\D\\my.app.lnk"})
        EXPECT_FALSE(fs.Has(link)) << link;
    EXPECT_TRUE(fs.Has("C:\\D\\other.lnk"));

    fs.readOnly.insert(ComparablePath("C:\\P\\Foo\\b.txt"));
    fs.deleted.clear();
    RemoveFiles(removal, places, &record, fs, note);
    // The read-only b.txt is the only failure, so the note names just it.
    EXPECT_EQ("b.txt", note);  // the missing data folder adds no note
    // setup.lst is deleted right after setup.ini and before setup.ico.
    EXPECT_EQ((std::vector<std::string>{"ocean.exe", "run.exe", "a.txt", "setup.ini", "setup.lst",
                                        "setup.ico"}),
              fs.deleted);
    // One value per removal line: the four program lines give 45 to 47, and the two own lines give
    // 55 and 70 as FileStageBar does.
    EXPECT_EQ((std::vector<int>{45, 46, 47, 47, 55, 70}), fs.progress);
    EXPECT_TRUE(fs.Has("C:\\P\\Foo\\notes.txt"));  // matches *.txt but was not installed
}

TEST_F(UninstallStagesTest, ARecordStaysWhileSetupIniStays) {
    // When setup.ini can't be removed, the record beside it is kept, but setup.ico still goes.
    fs.readOnly.insert(ComparablePath("C:\\P\\Foo\\setup.ini"));
    RemoveFiles(removal, places, &record, fs, note);
    EXPECT_EQ("setup.ini", note);
    EXPECT_TRUE(fs.Has("C:\\P\\Foo\\setup.lst"));
    EXPECT_FALSE(fs.Has("C:\\P\\Foo\\setup.ico"));
}

TEST_F(UninstallStagesTest, WithoutARecordTheMasksDecide) {
    // With no record, every file a mask matches goes, installed or not.
    RemoveFiles(removal, places, nullptr, fs, note);
    EXPECT_FALSE(fs.Has("C:\\P\\Foo\\notes.txt"));
    EXPECT_TRUE(fs.Has("C:\\P\\Foo\\setup.lst"));  // only an install with a record knows it
}

TEST_F(UninstallStagesTest, ProtectedFoldersAreRefusedWithANote) {
    places.programMenuName = "";
    fs.folders.insert(ComparablePath("C:\\M"));
    RemoveLinks(removal, places, nullptr, fs, note);
    EXPECT_EQ("C:\\M\\", note);
    EXPECT_TRUE(fs.removedTrees.empty());

    note.clear();
    // A folder the install didn't create (false) stays; once it is marked as created, it goes.
    RemoveInstallFolder(places, false, fs, note);
    EXPECT_TRUE(fs.FolderExists("C:\\P\\Foo"));
    RemoveInstallFolder(places, true, fs, note);
    EXPECT_FALSE(fs.FolderExists("C:\\P\\Foo"));
    EXPECT_EQ("", note);
    // This path leads to C:\Windows through "..", so it is refused and the note holds it as given.
    places.installFolder = "C:\\Windows\\..\\Windows";
    RemoveInstallFolder(places, true, fs, note);
    EXPECT_EQ(places.installFolder, note);
}

TEST_F(UninstallStagesTest, RecordedLinksGoOnlyFromThisProductsPlacesAndNames) {
    // Each planted path is recorded but either lies outside the link folders, names another
    // product, carries a colon after the product link's name, or sits in another product's menu
    // folder, so all of them stay.
    const std::vector<std::string> planted = {"C:\\Victims\\other.lnk", "C:\\D\\Beta.lnk",
                                              "C:\\D\\Foo.lnk:x.lnk", "C:\\M\\Beta\\Beta.lnk"};
    std::vector<std::string> paths = record.Paths();
    paths.insert(paths.end(), planted.begin(), planted.end());
    for (const std::string& path : planted) fs.AddFile(path);
    record = InstallRecord::Read(InstallRecordText(paths));
    RemoveLinks(removal, places, &record, fs, note);
    for (const std::string& path : planted) EXPECT_TRUE(fs.Has(path)) << path;
    EXPECT_FALSE(fs.Has("C:\\D\\my.app.lnk"));  // named after a file the record lists
}

TEST_F(UninstallStagesTest, TheProgramMenuFolderGoesOnlyOnceEmpty) {
    // A link the record doesn't list keeps the menu folder from being emptied, so no tree is
    // removed.
    fs.AddFile("C:\\M\\Foo\\mine.lnk");  // the user's own, from before the install
    RemoveLinks(removal, places, &record, fs, note);
    EXPECT_FALSE(fs.Has("C:\\M\\Foo\\Foo.lnk"));
    EXPECT_TRUE(fs.Has("C:\\M\\Foo\\mine.lnk"));
    EXPECT_TRUE(fs.removedTrees.empty());
    // An older install without a record: the links its lines name, then the emptied folder.
    fs.RemoveFile("C:\\M\\Foo\\mine.lnk");
    for (const char* link : {"C:\\M\\Foo\\Foo.lnk", "C:\\M\\Foo\\run.lnk"}) fs.AddFile(link);
    RemoveLinks(removal, places, nullptr, fs, note);
    EXPECT_EQ(std::set<std::string>{"c:\\m\\foo"}, fs.removedTrees);
    EXPECT_EQ("", note);
}

TEST_F(UninstallStagesTest, WithoutARecordAProtectedFolderLosesOnlyFilesNamedExactly) {
    places.installFolder = "C:\\Windows";
    fs.folders.insert(ComparablePath("C:\\Windows"));
    for (const char* path : {"C:\\Windows\\explorer.exe", "C:\\Windows\\win.ini",
                             "C:\\Windows\\wave.scr", "C:\\Windows\\setup.ini"})
        fs.AddFile(path);
    // In a protected folder without a record, lines with wildcards are refused and exact names are
    // deleted; the note keeps the last refusal, "*.ini".
    RemoveFiles({"0,*", "2,wave.scr", "0,*.ini", "0,setup.ini", "0,setup.ico"}, places, nullptr, fs,
                note);
    EXPECT_EQ((std::vector<std::string>{"wave.scr", "setup.ini"}), fs.deleted);
    EXPECT_EQ("*.ini", note);
}

// Alpha (this product, number 1) and Bar (number 2) share the install folder; Bar also wrote
// b.txt, the same registry value, and a desktop link of its own.
TEST_F(UninstallStagesTest, AnotherProductOfTheFolderKeepsWhatItNeeds) {
    // setup-2.ini describes product 2, Bar, with its own key line, and setup-2.lst records Bar's
    // files and its link.
    std::map<std::string, std::string> contents = {
        {"C:\\P\\Foo\\setup-2.ini",
         "[Tarnwick Installer v1.10]\r\nprogname=Bar\r\nversion=1\r\n"
         "key=HKEY_CURRENT_USER\\Software\\Shared,string,On,1\r\n"},
        {"C:\\P\\Foo\\setup-2.lst",
         InstallRecordText({"C:\\P\\Foo\\bar.exe", "C:\\P\\Foo\\b.txt", "C:\\D\\run.lnk"})}};
    for (const char* path : {"C:\\P\\Foo\\setup-2.ini", "C:\\P\\Foo\\setup-2.ico",
                             "C:\\P\\Foo\\setup-2.lst", "C:\\P\\Foo\\bar.exe"})
        fs.AddFile(path);
    // FindOtherProducts takes this product's number, the folder's file names and a reader that
    // returns nullopt for unreadable files.
    places.others = FindOtherProducts(places.installFolder, 1, *fs.FileNames(places.installFolder),
                                      [&](const std::string& path) -> std::optional<std::string> {
                                          const auto it = contents.find(path);
                                          if (it == contents.end()) return std::nullopt;
                                          return it->second;
                                      });
    ASSERT_TRUE(places.others.any);
    // The stages run in the order the uninstaller uses: links, files, then the folder.
    RemoveLinks(removal, places, &record, fs, note);
    RemoveFiles(removal, places, &record, fs, note);
    RemoveInstallFolder(places, true, fs, note);
    EXPECT_EQ("", note);
    for (const char* kept :
         {"C:\\P\\Foo\\b.txt", "C:\\P\\Foo\\bar.exe", "C:\\P\\Foo\\setup-2.ini",
          "C:\\P\\Foo\\setup-2.ico", "C:\\P\\Foo\\setup-2.lst", "C:\\D\\run.lnk"})
        EXPECT_TRUE(fs.Has(kept)) << kept;
    for (const char* gone : {"C:\\P\\Foo\\a.txt", "C:\\P\\Foo\\setup.ini", "C:\\P\\Foo\\setup.lst"})
        EXPECT_FALSE(fs.Has(gone)) << gone;
    // The folder stays although it was created, because Bar still lives in it.
    EXPECT_TRUE(fs.FolderExists("C:\\P\\Foo"));

    // Bar's key line is kept with its root split off, and it protects the shared value when the
    // registry lines are undone.
    ASSERT_EQ(1u, places.others.keyLines.size());
    EXPECT_EQ("Software\\Shared", places.others.keyLines[0].keyPath);
}

// The names and commands themselves are read back from a real install in RoundTripTest.
TEST(ProductFiles, EachProductOfAFolderHasItsOwnFilesAndCommand) {
    // "setup.ini" in any case is product 1, and "setup-N.ini" is product N.
    EXPECT_EQ(1, ProductNumberOf("SETUP.INI"));
    EXPECT_EQ(12, ProductNumberOf("Setup-12.ini"));
    // A "-1", a leading zero, 100, a missing number, another extension and another prefix all give
    // 0.
    for (const char* other : {"setup-1.ini", "setup-07.ini", "setup-100.ini", "setup-.ini",
                              "setup-2.lst", "xsetup.ini"})
        EXPECT_EQ(0, ProductNumberOf(other)) << other;

    // Taken: 1 by Alpha, 2 by a setup.ini the wizard cannot read, 4 by Gamma.
    const auto described = [](int number) -> std::optional<std::string> {
        if (number == 1) return std::string("Alpha v1");
        if (number == 2) return std::string();
        if (number == 4) return std::string("Gamma v3");
        return std::nullopt;
    };
    // Numbers 1, 2 and 4 are taken, even 2 with its empty description, so the first free number,
    // 3, is chosen.
    EXPECT_EQ(3, ProductNumberFor("Beta v1", described));
    // A description matching an existing one, ignoring case, reuses its number.
    EXPECT_EQ(4, ProductNumberFor("GAMMA V3", described));  // installed again over itself
    // When every number is taken, no number is returned.
    EXPECT_FALSE(ProductNumberFor("Beta v1", [](int) { return std::optional<std::string>("x"); }));
    // The name comes from progname and version only under the installer's header line; without it
    // the result is empty.
    EXPECT_EQ("Alpha v1", EntryNameOfDescription("[Tarnwick Installer v1.10]\r\nprogname=Alpha\r\n"
                                                 "version=1\r\n"));
    EXPECT_EQ("", EntryNameOfDescription("progname=Alpha\r\nversion=1\r\n"));

    // The first product's command is today's; another one's carries its number.
    const auto read = [](const std::string& command) {
        // Each command goes through ProgramArguments and JoinArguments, and the folder check
        // accepts only "C:\\Win".
        return ReadUninstallCommand(JoinArguments(ProgramArguments(command)),
                                    [](const std::string& folder) { return folder == "C:\\Win"; });
    };
    // The first product's command carries no /product switch, and an explicit "/product:1" is
    // rejected.
    const std::string first = UninstallCommandLine("c:\\windows\\", false, "C:\\Win");
    EXPECT_EQ(1, read(first).product);
    const UninstallCommand second = read(first + " /product:2");
    EXPECT_TRUE(second.accepted);
    EXPECT_EQ(2, second.product);
    EXPECT_EQ("C:\\Win", second.installFolder);
    EXPECT_FALSE(read(first + " /product:1").accepted);
    // Without its description, product 2's uninstaller removes no entry of product 1.
    EXPECT_FALSE(NamesThisUninstall(first, "c:\\windows\\", "C:\\Win", 2));
}

// Keys as sets of value names and subkey names.
class MemoryRegistry : public RegistryEditor {
public:
    // Keys are "HKLM\\" or "HKCU\\" plus the path, each mapping to its names; a key in `locked`
    // makes DeleteValue fail.
    std::map<std::string, std::set<std::string>> values;
    std::set<std::string> locked;

    static std::string Key(RegistryRoot root, const std::string& key) {
        return (root == RegistryRoot::LocalMachine ? "HKLM\\" : "HKCU\\") + key;
    }
    Result DeleteValue(RegistryRoot root, const std::string& key,
                       const std::string& name) override {
        auto it = values.find(Key(root, key));
        // Missing is checked before `locked`, so a value absent from a locked key reports Missing,
        // not Failed.
        if (it == values.end() || !it->second.count(name)) return Result::Missing;
        if (locked.count(Key(root, key))) return Result::Failed;
        it->second.erase(name);
        return Result::Done;
    }
    // An unknown key is not empty, so deleting it is never tried.
    bool IsKeyEmpty(RegistryRoot root, const std::string& key) override {
        auto it = values.find(Key(root, key));
        return it != values.end() && it->second.empty();
    }
    Result DeleteKey(RegistryRoot root, const std::string& key) override {
        return values.erase(Key(root, key)) ? Result::Done : Result::Missing;
    }
};

TEST(KeyLineUndo, RemovesItsValueAndOnlyAnEmptyKey) {
    MemoryRegistry registry;
    registry.values["HKLM\\Software\\Run"] = {"Foo", "OtherProgram"};
    registry.values["HKCU\\Software\\Foo"] = {"a"};
    registry.values["HKCU\\Software\\Locked"] = {"v"};
    registry.values["HKCU\\"] = {};
    registry.locked = {"HKCU\\Software\\Locked"};
    std::string note;
    // The "gone" value is missing and adds no note, the locked value becomes the note as root, key
    // and value name, and Foo is deleted once its last value goes.
    UndoKeyLines(ReadKeyLines({"HKEY_LOCAL_MACHINE\\Software\\Run,string,Foo,c:\\foo.exe",
                               "HKEY_CURRENT_USER\\Software\\Foo,string,a,b",
                               "HKEY_CURRENT_USER\\Software\\Foo,string,gone,b",
                               "HKEY_CURRENT_USER\\Software\\Locked,string,v,b",
                               "HKEY_CURRENT_USER\\,string,x,y"}),
                 registry, note);
    EXPECT_EQ(std::set<std::string>{"OtherProgram"}, registry.values["HKLM\\Software\\Run"]);
    EXPECT_EQ(0u, registry.values.count("HKCU\\Software\\Foo"));
    // The root key "HKCU\\" stays although its value list is empty.
    EXPECT_EQ(1u, registry.values.count("HKCU\\"));
    EXPECT_EQ("HKEY_CURRENT_USER\\Software\\Locked\\v", note);

    // A value another product of the install folder wrote as well stays.
    registry.values["HKCU\\Software\\Shared"] = {"On"};
    // The last argument holds the other product's lines; key and value name match ignoring case
    // even though the data differs, so "On" stays.
    UndoKeyLines(ReadKeyLines({"HKEY_CURRENT_USER\\Software\\Shared,string,On,1"}), registry, note,
                 ReadKeyLines({"HKEY_CURRENT_USER\\software\\SHARED,string,on,2"}));
    EXPECT_EQ(std::set<std::string>{"On"}, registry.values["HKCU\\Software\\Shared"]);
}

}  // namespace
}  // namespace setup
