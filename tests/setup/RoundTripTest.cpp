// The whole road: a product installed from a real archive through the wizard's pages, then
// removed by the uninstaller copy that the install left, started as its own process with the
// Add/Remove Programs entry's command line and walked through its pages with feedback.
#include <windows.h>

#include <fstream>
#include <iterator>
#include <set>

#include "KelTextHandler1.h"
#include "UninstallRegistration.h"
#include "WizardDriver.h"
#include "WizardTestSupport.h"
#include "ZipTestWriter.h"

namespace {

using e2e::HostPath;
using e2e::StringValue;
using wizard_test::Exists;
using wizard_test::WizardTest;

constexpr const char* kProduct = "Round Trip";
// A key of its own under HKEY_CURRENT_USER, deleted whole in TearDown, so the test values never
// outlive a run.
constexpr const char* kTestKey = "Software\\ZemblyRoundTrip";
// Holds another program's value, which the uninstall must leave as it found it.
const std::string kShared = std::string(kTestKey) + "\\Shared";
// Holds only this product's values, so the uninstall must remove the key entirely.
const std::string kOwn = std::string(kTestKey) + "\\Product";
// The entry the install writes for this product: the key base, the product name and " v1" from its
// version=1 line.
const std::string kEntry = std::string(setup::kUninstallKeyBase) + kProduct + " v1";
// The Add/Remove Programs list itself.
const std::string kEntries = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// Every value name and string of a key, and its subkeys' names.
std::set<std::string> Contents(HKEY root, const std::string& key) {
    // A key that cannot be opened gives an empty set, so a key missing both before and after
    // compares equal.
    std::set<std::string> contents;
    HKEY handle = nullptr;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return contents;
    char name[512];
    // Any result but ERROR_SUCCESS ends the loop, the end of the list included.
    for (DWORD i = 0;; ++i) {
        // The length is reset on each pass because the call overwrites it with the name's length.
        DWORD length = sizeof name;
        if (RegEnumKeyExA(handle, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        // The "key " and "value " prefixes keep a subkey and a value of the same name apart in the
        // set.
        contents.insert("key " + std::string(name));
    }
    for (DWORD i = 0;; ++i) {
        DWORD length = sizeof name;
        if (RegEnumValueA(handle, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        // Including the string data makes a changed value show as a difference, not only an added
        // or removed one.
        contents.insert("value " + std::string(name) + "=" + StringValue(root, key, name));
    }
    RegCloseKey(handle);
    return contents;
}

// Wizard tests that install a real package and then run the uninstaller it left behind; TearDown
// removes whatever either test may have left, whether or not the uninstall ran.
class RoundTrip : public WizardTest {
protected:
    void TearDown() override {
        SetEnvironmentVariableA("ZEMBLY_MAKER_HOST", nullptr);
        SetEnvironmentVariableA("ZEMBLY_SERVICE_HOST", nullptr);
        RegDeleteTreeA(HKEY_CURRENT_USER, kTestKey);
        // The entry lives under HKEY_LOCAL_MACHINE, outside the test key, so it needs its own
        // deletion.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kEntry.c_str());
        for (const std::string& link :
             {desktop_ + kProduct + ".lnk", desktop_ + "tray.lnk", startup_ + "tray.lnk"})
            DeleteFileA(link.c_str());
        // The second test's products lose their desktop link, program-menu link and menu folder;
        // the folder goes last because RemoveDirectoryA removes only an empty folder.
        for (const char* product : {"Alpha", "Beta"}) {
            RegDeleteTreeA(HKEY_LOCAL_MACHINE, EntryOf(product).c_str());
            DeleteFileA((desktop_ + product + ".lnk").c_str());
            const std::string menu = kth_.GetSpecialFolder("allPrograms") + product;
            DeleteFileA((menu + "\\" + product + ".lnk").c_str());
            RemoveDirectoryA(menu.c_str());
        }
        WizardTest::TearDown();
    }

    static std::string EntryOf(const std::string& product) {
        return std::string(setup::kUninstallKeyBase) + product + " v1";
    }

    // The wizard's folder as the maker ships it, with this product's setup.ini and archive.
    void Package(const std::vector<std::string>& ini, const std::vector<ziptest::Entry>& files) {
        ASSERT_TRUE(
            CopyFileA(HostPath(ZEMBLY_SETUP_PROGRAM).c_str(), Path("setup.exe").c_str(), FALSE));
        ASSERT_TRUE(
            CopyFileA(HostPath(ZEMBLY_UNZIP_LIBRARY).c_str(), Path("unzdll.dll").c_str(), FALSE));
        Write("setup.ico", "icon");
        Write("setup.tws", ziptest::Build(files).bytes);
        Write("setup.ini", wizard_test::Ini(ini));
    }

    // The uninstaller copy started with an entry's command, walked to its end.
    void UninstallWith(const std::string& command) {
        e2e::WizardProcess uninstall;
        ASSERT_TRUE(uninstall.StartCommand(command)) << command;
        // An empty string back means no page stopped the walk with the feedback text given.
        ASSERT_EQ("", uninstall.Uninstall("Works fine", 20000)) << "the uninstall stopped there";
        // The uninstaller process is expected to exit with code 0.
        EXPECT_EQ(0u, uninstall.WaitForExit(20000));
    }

    // Declared before the folder members, which are initialised from it in declaration order.
    KelTextHandler kth_{nullptr};
    const std::string desktop_ = kth_.GetSpecialFolder("allDesktop");
    const std::string startup_ = kth_.GetSpecialFolder("allStartup");
    // The product's program-menu folder, which the uninstall must remove.
    const std::string menu_ = kth_.GetSpecialFolder("allPrograms") + kProduct;
};

TEST_F(RoundTrip, WhatTheInstallMadeIsGoneAndOnlyTheUninstallerStays) {
    // Another program's value in the shared key, which must survive the uninstall.
    wizard_test::SetString(HKEY_CURRENT_USER, kShared, "OtherProgram", "keep me");
    // Snapshots taken before the install; after the uninstall each must match again, so any
    // leftover value, entry or Software subkey shows up.
    const std::set<std::string> sharedBefore = Contents(HKEY_CURRENT_USER, kShared);
    const std::set<std::string> entriesBefore = Contents(HKEY_LOCAL_MACHINE, kEntries);
    const std::set<std::string> softwareBefore = Contents(HKEY_CURRENT_USER, "Software");
    // The bin's folder, where the removed install folder is expected to turn up.
    const std::string trash = wizard_test::RecycleBin();

    // The wizard's folder as the maker ships it.
    ASSERT_TRUE(
        CopyFileA(HostPath(ZEMBLY_SETUP_PROGRAM).c_str(), Path("setup.exe").c_str(), FALSE));
    ASSERT_TRUE(
        CopyFileA(HostPath(ZEMBLY_UNZIP_LIBRARY).c_str(), Path("unzdll.dll").c_str(), FALSE));
    Write("setup.ico", "icon");
    // road.exe is 70000 bytes, more than two 32768-byte units, and unused.dat matches no file
    // line, so it must not be installed.
    Write("setup.tws", ziptest::Build({{"road.exe", std::string(70000, 'r')},
                                       {"tray.exe", "tray"},
                                       {"docs/readme.txt", "read me"},
                                       {"unused.dat", "not asked for"}})
                           .bytes);
    Write("setup.ini", wizard_test::Ini(std::vector<std::string>{
                           "progname=Round Trip", "company=Acme", "version=1", "feedback=5",
                           "app=road.exe", "startup=tray.exe", "[Documents]", "file=docs/*,Docs",
                           "key=HKEY_CURRENT_USER\\" + kShared + ",string,Round Trip,road",
                           "key=HKEY_CURRENT_USER\\" + kOwn + ",integer,Runs,1"}));
    // A name of its own, so that the bin holds no other folder of that name.
    const std::string parent = MakeFolder("Acme");
    const std::string install = parent + "\\Round Trip " + std::to_string(GetTickCount());

    // The uninstaller inherits where the maker's site and its service are.
    SetEnvironmentVariableA("ZEMBLY_MAKER_HOST", standIn_.Host().c_str());
    SetEnvironmentVariableA("ZEMBLY_SERVICE_HOST", standIn_.Host().c_str());

    Start();
    InstallThroughPages(install);
    // Page 7 is where the walk must end before the window closes.
    ASSERT_EQ(7, Page());
    EXPECT_EQ("", form_->Label24->Caption());
    Close();

    // Everything the install should create: the extracted files, its own setup.ini, setup.ico and
    // setup.lst, and the desktop, startup and program-menu links. Each must exist now and be gone
    // after the uninstall.
    const std::vector<std::string> made = {install + "\\road.exe",
                                           install + "\\tray.exe",
                                           install + "\\Docs\\docs\\readme.txt",
                                           install + "\\setup.ini",
                                           install + "\\setup.ico",
                                           install + "\\setup.lst",
                                           desktop_ + kProduct + ".lnk",
                                           desktop_ + "tray.lnk",
                                           startup_ + "tray.lnk",
                                           menu_ + "\\" + kProduct + ".lnk",
                                           menu_ + "\\tray.lnk"};
    for (const std::string& path : made) EXPECT_TRUE(Exists(path)) << path;
    EXPECT_FALSE(Exists(install + "\\unused.dat"));
    EXPECT_EQ("road", StringValue(HKEY_CURRENT_USER, kShared, "Round Trip"));
    // The uninstaller copy sits in a folder derived from the Windows folder, outside the install.
    const std::string uninstaller =
        setup::UninstallerFolder(kth_.GetSpecialFolder("windows")) + "\\";
    const std::string command = StringValue(HKEY_LOCAL_MACHINE, kEntry, "UninstallString");
    // The flag 1 is what ReadUninstallCommand reads as a folder the install created.
    EXPECT_EQ(uninstaller + "setup.exe /uninstall: 1," + install, command);

    e2e::WizardProcess uninstall;
    ASSERT_TRUE(uninstall.StartCommand(command)) << command;
    // The "\r" checks how a line break is sent: the service receives it followed by "<br>" and a
    // newline.
    ASSERT_EQ("", uninstall.Uninstall("Works\rfine", 20000)) << "the uninstall stopped there";
    EXPECT_EQ(0u, uninstall.WaitForExit(20000));

    // Exactly one feedback arrives, carrying the id from feedback=5 and the product name.
    ASSERT_EQ(1u, standIn_.Service().FeedbackReceived().size());
    const standin::AccountService::Feedback feedback = standIn_.Service().FeedbackReceived()[0];
    EXPECT_EQ("5", feedback.id);
    EXPECT_EQ(kProduct, feedback.product);
    EXPECT_EQ("Works\r<br>\nfine", feedback.text);

    for (const std::string& path : made) EXPECT_FALSE(Exists(path)) << path;
    // The install and menu folders are gone while the parent stays, and the install folder's own
    // name turns up in the recycle bin.
    EXPECT_FALSE(Exists(install));
    EXPECT_FALSE(Exists(menu_));
    EXPECT_TRUE(Exists(parent));
    const std::string trashed = install.substr(install.rfind('\\') + 1);
    EXPECT_TRUE(Exists(trash + "\\" + trashed)) << trashed;
    // The shared key is back to its snapshot with the other program's value, while the product's
    // own key is gone entirely.
    EXPECT_EQ(sharedBefore, Contents(HKEY_CURRENT_USER, kShared));
    EXPECT_FALSE(e2e::KeyExists(HKEY_CURRENT_USER, kOwn));
    EXPECT_EQ(entriesBefore, Contents(HKEY_LOCAL_MACHINE, kEntries));
    EXPECT_EQ(softwareBefore, Contents(HKEY_CURRENT_USER, "Software"));
    // The uninstaller copy and its unzip library stay behind after the uninstall.
    EXPECT_TRUE(Exists(uninstaller + "setup.exe"));
    EXPECT_TRUE(Exists(uninstaller + "unzdll.dll"));
}

// Two screen savers, say, go into one folder: each one's uninstall removes only itself, and the
// other stays installed and can be removed in its turn.
TEST_F(RoundTrip, TwoProductsInOneFolderEachRemoveOnlyThemselves) {
    SetEnvironmentVariableA("ZEMBLY_MAKER_HOST", standIn_.Host().c_str());
    SetEnvironmentVariableA("ZEMBLY_SERVICE_HOST", standIn_.Host().c_str());
    // Both products install into this one folder.
    const std::string shared = MakeFolder("Savers") + "\\Shared " + std::to_string(GetTickCount());
    // Each product writes its own value into the one kOwn key, so removing one must delete only
    // its value and keep the key.
    const auto key = [](const std::string& product) {
        return "key=HKEY_CURRENT_USER\\" + kOwn + ",string," + product + ",on";
    };
    for (const auto& [product, name] :
         std::vector<std::pair<std::string, std::string>>{{"Alpha", "alpha"}, {"Beta", "beta"}}) {
        // common.txt is in both packages with the product's name as its content, so the copy on
        // disk shows which install wrote it last.
        Package({"progname=" + product, "version=1", "feedback=5", "app=" + name + ".scr",
                 "file=common.txt", key(product)},
                {{name + ".scr", name}, {"common.txt", name}});
        Start();
        InstallThroughPages(shared);
        ASSERT_EQ(7, Page());
        EXPECT_EQ("", form_->Label24->Caption());
        Close();
    }
    const std::string uninstaller =
        setup::UninstallerFolder(kth_.GetSpecialFolder("windows")) + "\\setup.exe";
    const std::string alpha = StringValue(HKEY_LOCAL_MACHINE, EntryOf("Alpha"), "UninstallString");
    const std::string beta = StringValue(HKEY_LOCAL_MACHINE, EntryOf("Beta"), "UninstallString");
    // Alpha's command is the one an install always wrote; Beta's names its number in the folder.
    EXPECT_EQ(uninstaller + " /uninstall: 1," + shared, alpha);
    // Beta's flag is 0, which ReadUninstallCommand reads as a folder the install did not create,
    // and /product:2 matches its setup-2 files.
    EXPECT_EQ(uninstaller + " /uninstall: 0," + shared + " /product:2", beta);

    UninstallWith(alpha);
    for (const char* gone : {"\\alpha.scr", "\\setup.ini", "\\setup.ico", "\\setup.lst"})
        EXPECT_FALSE(Exists(shared + gone)) << gone;
    EXPECT_FALSE(Exists(desktop_ + "Alpha.lnk"));
    EXPECT_FALSE(e2e::KeyExists(HKEY_LOCAL_MACHINE, EntryOf("Alpha")));
    // Alpha's value reads back as "(none)", while the key itself stays for Beta's value.
    EXPECT_EQ("(none)", StringValue(HKEY_CURRENT_USER, kOwn, "Alpha"));
    // Beta is whole: its files (the shared one as Beta wrote it), links, value and entry.
    for (const char* kept : {"\\beta.scr", "\\setup-2.ini", "\\setup-2.ico", "\\setup-2.lst"})
        EXPECT_TRUE(Exists(shared + kept)) << kept;
    std::ifstream common(shared + "\\common.txt", std::ios::binary);
    // common.txt still holds "beta": Alpha's uninstall left the shared file that Beta overwrote.
    EXPECT_EQ("beta", std::string(std::istreambuf_iterator<char>(common), {}));
    // Closed before Beta's uninstall, which must delete this file, so no handle stays open on it.
    common.close();
    EXPECT_TRUE(Exists(desktop_ + "Beta.lnk"));
    EXPECT_EQ("on", StringValue(HKEY_CURRENT_USER, kOwn, "Beta"));
    // Alpha's uninstall leaves Beta's entry command as it was.
    EXPECT_EQ(beta, StringValue(HKEY_LOCAL_MACHINE, EntryOf("Beta"), "UninstallString"));

    // Removing Beta takes common.txt too, and with both values gone the kOwn key itself is
    // deleted.
    UninstallWith(beta);
    for (const char* gone :
         {"\\beta.scr", "\\common.txt", "\\setup-2.ini", "\\setup-2.ico", "\\setup-2.lst"})
        EXPECT_FALSE(Exists(shared + gone)) << gone;
    EXPECT_FALSE(Exists(desktop_ + "Beta.lnk"));
    EXPECT_FALSE(e2e::KeyExists(HKEY_LOCAL_MACHINE, EntryOf("Beta")));
    EXPECT_FALSE(e2e::KeyExists(HKEY_CURRENT_USER, kOwn));
    // Each uninstall sent one feedback.
    EXPECT_EQ(2u, standIn_.Service().FeedbackReceived().size());
}

}  // namespace
