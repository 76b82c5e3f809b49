/*
 * Unit tests for reading setup.ini and the command line and for the rules the wizard's pages
 * apply, each on a pure function. Read builds a config the way startup does: it sets a default
 * install folder first, then parses the text in install or uninstall mode with a fixed system
 * folder, and a refused file fails the check. The expectations are exact strings, so they also pin
 * down how repeated, out-of-order or malformed lines combine with the design values.
 */
#include <gtest/gtest.h>

#include <set>

#include "CommandLine.h"
#include "NameRules.h"
#include "PageRules.h"
#include "SetupIni.h"
#include "StartupRules.h"

namespace setup {
namespace {

// Tests prepend this exact header so that only their own lines are under test.
const std::string kHeader = "[Tarnwick Installer v1.10]\r\n";

// The default folder is set first because lines such as progname and company append to it.
SetupConfig Read(const std::string& content, bool uninstall = false) {
    SetupConfig config;
    config.installFolder = "c:\\program files\\";
    // The system folder given here is what a scr= line makes the install folder.
    const SetupIniContext context{uninstall, "c:\\windows\\system32\\"};
    EXPECT_TRUE(ReadSetupIni(content, context, config));
    return config;
}

// What a plain setup.ini puts into each control is checked through the window
// (WizardStartupTest).
TEST(SetupIni, RulesApplyInFileOrderOnTheDesignValues) {
    // The version line uses the product name read so far and appends again when repeated.
    SetupConfig config = Read(kHeader + "version=2.0\r\nprogname=Foo\r\nversion=3\r\n");
    // progname comes after the first version line, and the second version line rebuilds the title
    // with the name read so far.
    EXPECT_EQ("Foo v3 Setup", config.title);
    // The welcome text keeps its design wording and gets the product text appended, not
    // substituted.
    EXPECT_EQ("Welcome to the ProgName setup program.Foo setup program.", config.welcome);
    // The product name is appended to the design folder too, giving "ProgNameFoo".
    EXPECT_EQ("c:\\program files\\ProgNameFoo", config.installFolder);

    // A screen saver sets the whole folder; a later company line appends to it again.
    config = Read(kHeader + "scr=wave.scr\r\ncompany=Acme\r\n");
    EXPECT_EQ("c:\\windows\\system32\\Acme\\", config.installFolder);
    // The scr line also adds a required file line of type 2.
    EXPECT_EQ(std::vector<std::string>{"2,wave.scr"}, config.requiredFileLines);
}

TEST(SetupIni, UninstallModeReadsTheFeedbackIdAndTitle) {
    // In uninstall mode the title ends in " Uninstall" and the feedback id is kept.
    const SetupConfig config = Read(kHeader + "progname=Foo\nversion=2.0\nfeedback=7\n", true);
    EXPECT_EQ("Foo v2.0 Uninstall", config.title);
    EXPECT_EQ("7", config.feedbackId);
    EXPECT_EQ("None", Read(kHeader + "feedback=7\n").feedbackId);  // install mode ignores it
    // The second "|" field is used, else the first, else "None": "5|" gives "5", and "||" gives
    // "None".
    for (const auto& [value, id] : std::vector<std::pair<const char*, const char*>>{
             {"|12", "12"}, {"5|", "5"}, {"a|b|c", "b"}, {"", "None"}, {"||", "None"}})
        EXPECT_EQ(id, FeedbackIdOf(value)) << value;
}

TEST(SetupIni, SectionsNameComponentsAndCollectTheirLines) {
    // Lines before any section are required for every install, and each component section opens
    // the next box, whose lines follow it.
    const SetupConfig config = Read(kHeader +
                                    "file=bin\\*.exe\n"
                                    "[Docs]\n"
                                    "startup=app.exe,tools\n"
                                    "[Registry]\n"
                                    "APP=after.exe\n"
                                    "key=HKEY_CURRENT_USER\\Software\\Foo,string,a,b\n"
                                    "[MINIMAL]\n"
                                    "[Beta\n"
                                    "progname=[Gamma]\n"
                                    "[registry] \n"
                                    "progname\n");
    // file lines get type 0 in front; startup gets 1, scr 2 and app 3, as the other checks here
    // show.
    EXPECT_EQ(std::vector<std::string>{"0,bin\\*.exe"}, config.requiredFileLines);
    EXPECT_EQ("Docs", config.components[0].caption);
    // Lines after [Registry] stay with the component before it; keys are matched in any case.
    EXPECT_EQ((std::vector<std::string>{"1,app.exe,tools", "3,after.exe"}),
              config.components[0].fileLines);
    EXPECT_EQ(std::vector<std::string>{"HKEY_CURRENT_USER\\Software\\Foo,string,a,b"},
              config.keyLines);
    // A section name is its line without the first and last character, so "[Beta" gives "Bet".
    EXPECT_EQ("Bet", config.components[1].caption);
    EXPECT_EQ("Gamma", config.components[2].caption);  // a value beginning with "[" is a section
    // With its trailing blank, "[registry] " gives "registry]" and is not the Registry section.
    EXPECT_EQ("registry]", config.components[3].caption);
    // [Registry] and [MINIMAL] open no box, so four components are visible.
    EXPECT_EQ(4, config.VisibleComponents());
    EXPECT_EQ("progname", config.progName);  // a line without "=" is its own key and value
}

TEST(SetupIni, TheEleventhComponentHasNoBoxAndLosesItsLines) {
    std::string content = kHeader;
    for (int i = 1; i <= 12; ++i)
        content += "[C" + std::to_string(i) + "]\nfile=f" + std::to_string(i) + "\n";
    const SetupConfig config = Read(content);
    // Ten boxes are filled; the eleventh and twelfth sections' file lines go neither to a box nor
    // to the required lines.
    EXPECT_EQ(10, config.VisibleComponents());
    EXPECT_EQ("C10", config.components[9].caption);
    EXPECT_EQ(std::vector<std::string>{"0,f10"}, config.components[9].fileLines);
    EXPECT_TRUE(config.requiredFileLines.empty());
}

TEST(SetupIni, OnlyAnExactHeaderIsAccepted) {
    SetupConfig config;
    // Another version, a trailing blank, other case or an empty file are all refused, and the
    // accepted header needs no line ending after it.
    for (const char* refused : {"", "[Tarnwick Installer v1.20]\r\n",
                                "[Tarnwick Installer v1.00] \r\n", "[tarnwick installer v1.00]"})
        EXPECT_FALSE(ReadSetupIni(refused, SetupIniContext(), config)) << refused;
    EXPECT_TRUE(ReadSetupIni("[Tarnwick Installer v1.00]", SetupIniContext(), config));
}

TEST(SetupIni, LinesEndAtCrLfLfOrLoneCr) {
    const SetupConfig config =
        Read("[Tarnwick Installer v1.00]\rprogname=A\rfile=x\n\nfile=y\r\nfile=z");
    EXPECT_EQ("A", config.progName);
    // A lone CR, LF, CRLF and an empty line all end lines without adding entries.
    EXPECT_EQ((std::vector<std::string>{"0,x", "0,y", "0,z"}), config.requiredFileLines);
}

TEST(CommandLine, QuotedStretchesAndBlanksMakeTheArguments) {
    // The quoted program path is dropped and the rest splits at blanks, so a folder containing a
    // blank becomes two arguments.
    EXPECT_EQ(
        (std::vector<std::string>{"/uninstall:", "1,C:\\Program", "Files\\Acme\\Foo"}),
        ProgramArguments("\"C:\\My Apps\\setup.exe\"  /uninstall: 1,C:\\Program Files\\Acme\\Foo"));
    // A quote opens or closes a stretch anywhere in a word, a tab separates like a blank, and an
    // unclosed quote runs to the end.
    EXPECT_EQ((std::vector<std::string>{"a b", "cd e", "open"}),
              SplitCommandLine("\"a b\"\tc\"d e\" \"open"));
    EXPECT_EQ("", JoinArguments({}));
    // A blank follows every argument, the last included.
    EXPECT_EQ("a b ", JoinArguments({"a", "b"}));
}

TEST(CommandLine, UninstallCommandIsReadOnlyWhenItsFolderIsSafe) {
    std::set<std::string> existing = {"C:\\Program Files\\Acme\\Foo", "C:\\", "D:\\Apps\\..",
                                      "Apps"};
    auto exists = [&](const std::string& folder) { return existing.count(folder) > 0; };
    auto read = [&](const std::string& arguments) {
        // Arguments pass through split and join as a real command line does, so the doubled blank
        // in the program files folder comes back single and matches the existing folder.
        return ReadUninstallCommand(JoinArguments(SplitCommandLine(arguments)), exists);
    };
    const UninstallCommand good = read("/UNINSTALL: 1,C:\\Program  Files\\Acme\\Foo");
    // The flag is matched in any case, and 1 marks the folder as created by the install.
    EXPECT_TRUE(good.uninstall && good.accepted && good.installFolderCreated);
    EXPECT_EQ("C:\\Program Files\\Acme\\Foo", good.installFolder);
    EXPECT_FALSE(read("/uninstall: 0,C:\\Program Files\\Acme\\Foo").installFolderCreated);

    // Each still counts as an uninstall request but is not accepted: a flag other than 0 or 1, a
    // drive root, a ".." part, a relative folder, one that does not exist, or no folder at all.
    for (const char* refused : {"/uninstall: 2,C:\\Program Files\\Acme\\Foo", "/uninstall: 1,C:\\",
                                "/uninstall: 1,D:\\Apps\\..", "/uninstall: 1,Apps",
                                "/uninstall: 1,C:\\Missing", "/uninstall", "/uninstall: 1,"}) {
        const UninstallCommand command = read(refused);
        EXPECT_TRUE(command.uninstall) << refused;
        EXPECT_FALSE(command.accepted) << refused;
    }
    // A misspelt flag is not an uninstall request at all.
    EXPECT_FALSE(read("/uninstal 1,C:\\Program Files\\Acme\\Foo").uninstall);
}

// The source folder, the fitted and the unscaled logo, the empty licence and the page asked for
// are checked through the window (WizardStartupTest), and so is the page walk (WizardPagesTest).
TEST(StartupRules, ExactHalvesOfTheLogoWidthGoToTheEvenNeighbour) {
    EXPECT_EQ(64, PlaceLogo(129, 86, 0).width);  // 64.5
    EXPECT_EQ(24, PlaceLogo(47, 86, 0).width);   // 23.5
}

// The road passes the install page within one click, so the window tests never see it.
TEST(PageRules, TheInstallPageOffersNoNext) {
    // Even with both flags true, the install page keeps Next disabled.
    EXPECT_FALSE(ButtonsOnPage(kInstallPage, true, true).nextEnabled);
}

TEST(PageRules, LocationPageRefusesFoldersTheUninstallerWouldRefuse) {
    // Refused like the uninstall command: empty, relative, rooted without a drive, drive-relative,
    // a drive root, or climbing out with "..", while a UNC path is accepted.
    for (const char* refused : {"", "Apps\\Foo", "\\Apps", "C:Apps", "C:\\", "C:\\Apps\\..\\.."})
        EXPECT_NE("", InstallFolderRefusal(refused)) << refused;
    for (const char* accepted : {"c:\\program files\\Acme\\Foo", "\\\\server\\share\\Foo"})
        EXPECT_EQ("", InstallFolderRefusal(accepted)) << accepted;
}

TEST(PageRules, LocationPageRefusesFoldersTheInstallCannotMake) {
    // Also refused: device paths, reserved device names even with an extension, a colon or "|" in
    // a name, and a folder longer than kMaxInstallFolder.
    for (const std::string& refused :
         {std::string("\\\\?\\C:\\Target\\NT"), std::string("C:\\Target\\CON"),
          std::string("C:\\Target\\App:stream"), std::string("C:\\Target\\aux.txt"),
          std::string("C:\\Target\\App|x"), "C:\\" + std::string(kMaxInstallFolder - 2, 'a')})
        EXPECT_NE("", InstallFolderRefusal(refused)) << refused;
    // "C:\" plus kMaxInstallFolder - 3 letters is exactly kMaxInstallFolder long and accepted; one
    // letter more is refused.
    EXPECT_EQ("", InstallFolderRefusal("C:\\" + std::string(kMaxInstallFolder - 3, 'a')));
    EXPECT_EQ("\"CON\" is a name Windows keeps for a device: please choose another folder.",
              InstallFolderRefusal("C:\\Target\\CON"));
    // Says what is wrong, not only what a good path looks like.
    EXPECT_NE(std::string::npos, InstallFolderRefusal("C:\\a\\..\\b").find("\"..\""));
}

TEST(PageRules, ProgramMenuNamesStayInsideTheProgramsFolder) {
    // Names that climb out, are absolute, carry a colon or "|", end in ".", hold an empty part or
    // name a device are refused; an empty name and a nested one are accepted.
    for (const char* refused : {"..\\..\\..\\OutsideMenu", "..\\..\\EvilLink", "C:\\Menu", "\\Menu",
                                "Menu:x", "Menu|x", "Tools\\.", "Tools\\\\x", "NUL"})
        EXPECT_NE("", ProgramMenuNameRefusal(refused)) << refused;
    // One character past kMaxProgramMenuName is refused.
    EXPECT_NE("", ProgramMenuNameRefusal(std::string(kMaxProgramMenuName + 1, 'm')));
    for (const char* accepted : {"", "zembly SMS", "Tarnwick\\zembly SMS", "a.b"})
        EXPECT_EQ("", ProgramMenuNameRefusal(accepted)) << accepted;
}

TEST(PageRules, LocationPageRefusesAFolderTheUninstallCommandCannotCarry) {
    // The command gives the folder back with single blanks: "Two  Blanks" would become another.
    EXPECT_NE("", InstallFolderRefusal("C:\\Apps\\Two  Blanks\\Foo"));
    EXPECT_EQ("", InstallFolderRefusal("C:\\Apps\\One Blank\\Foo"));
}

TEST(PageRules, LocationPageRefusesAFolderEndingInABlank) {
    // Made with its blank, given back by the uninstall command without it.
    EXPECT_NE("", InstallFolderRefusal("C:\\Apps\\Foo "));
    // A blank ending an inner folder name is accepted.
    EXPECT_EQ("", InstallFolderRefusal("C:\\Apps \\Foo"));
}

}  // namespace
}  // namespace setup
