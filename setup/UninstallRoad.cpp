/*
 * Runs the uninstall as one blocking sequence: the feedback request, the removal list, the
 * registry keys, the links, the files, the install folder and the Add/Remove Programs entry, then
 * the end page. Places is read once, before anything is removed, and handed to every stage.
 * Between steps the bar is set and messages are pumped so the window repaints. note_ keeps the
 * last failure any stage records, and Close shows it.
 */
#include <windows.h>

#include "UninstallRoad.h"

#include "AccountServiceProtocol.h"
#include "EndPage.h"
#include "KeyLines.h"
#include "LocalFiles.h"
#include "MessagePump.h"
#include "ProtectedFolders.h"
#include "RegistryRemoval.h"
#include "UninstallFiles.h"
#include "UninstallRegistration.h"
#include "UninstallRules.h"
#include "installer.h"

namespace {

// Where the marker stops: under the second and the third stage icon.
constexpr int kLinksIconLeft = 238;
constexpr int kFilesIconLeft = 366;
// Pixels per marker move, one move per millisecond sleep: from the links stop to the files stop is
// 64 moves.
constexpr int kMarkerStep = 2;

// Milliseconds the filled removal list stays in view before removal starts.
constexpr int kAfterListPause = 250;
// Milliseconds after each marker run.
constexpr int kAfterStagePause = 50;

// Becomes note_ when the entry cannot be removed, for the end page's warning.
constexpr const char* kEntryFailureNote = "from Add/Remove Progs";

}  // namespace

void UninstallRoad::Run() {
    // Hourglass until Close puts the default cursor back.
    form_.SetCursor(gui::crHourGlass);
    form_.Button1->SetEnabled(false);
    SendFeedback();
    FillRemovalList();
    // After each file the bar moves and pending messages run, so the window repaints during long
    // removals.
    setup::WindowsUninstallFiles files(*form_.FileListBox1, [this](int value) {
        form_.ProgressBar3->SetPosition(value);
        gui::ProcessMessages();
    });
    // Read before anything goes: what other products in the install folder still need.
    const setup::UninstallPlaces places = Places(files);

    // Key lines that another product in the folder also wrote are left in place.
    RemoveRegistryKeys(places.others.keyLines);
    StageDone(*form_.Image6, setup::kRegistryDoneBar, kLinksIconLeft);

    // Null when the record file cannot be read; the link and file stages take it as a pointer.
    const std::unique_ptr<setup::InstallRecord> record = ReadRecord(places);
    setup::RemoveLinks(removalList_, places, record.get(), files, note_);
    StageDone(*form_.Image7, setup::kLinksDoneBar, kFilesIconLeft);

    setup::RemoveFiles(removalList_, places, record.get(), files, note_);
    setup::RemoveInstallFolder(places, form_.InstallFolderCreated, files, note_);
    // Last of the removals, after the files, so a description still present keeps the entry.
    RemoveEntry();
    Close();
}

void UninstallRoad::SendFeedback() {
    const std::optional<std::string> address =
        setup::FeedbackAddress(form_.Label37->Caption(), form_.progName->Caption(),
                               form_.Memo2->Text(), AccountServiceProtocol());
    // The reply is of no interest, and a request that fails is not worth a warning.
    if (address && form_.bSource1) form_.bSource1->FetchUrl(*address, 1, false);
}

void UninstallRoad::FillRemovalList() {
    setup::SetupConfig config;
    config.requiredFileLines = form_.ListBox2->Items().Items();
    const auto lists = form_.ComponentLists();
    for (size_t k = 0; k < lists.size(); ++k)
        config.components[k].fileLines = lists[k]->Items().Items();
    removalList_ = setup::RemovalList(config, setup::ProductFiles{form_.ProductNumber});
    // Shown in the list box and held for a moment before removal begins.
    form_.ListBox13->Items().Assign(removalList_);
    gui::ProcessMessages();
    Sleep(kAfterListPause);
}

void UninstallRoad::RemoveRegistryKeys(const std::vector<setup::KeyLine>& kept) {
    setup::WindowsRegistryEditor registry;
    setup::UndoKeyLines(setup::ReadKeyLines(form_.ListBox14->Items().Items()), registry, note_,
                        kept);
}

setup::UninstallPlaces UninstallRoad::Places(setup::UninstallFileSystem& files) {
    KelTextHandler& folders = *form_.KTH;
    setup::UninstallPlaces places;
    places.installFolder = form_.curDir->Caption();
    places.own = setup::ProductFiles{form_.ProductNumber};
    // A folder that cannot be listed counts as holding no other products.
    places.others = setup::FindOtherProducts(
        places.installFolder, places.own.number,
        files.FileNames(places.installFolder).value_or(std::vector<std::string>()),
        setup::ReadWholeFile);
    places.progName = form_.progName->Caption();
    places.programMenuName = form_.Edit1->Text();
    places.allDesktop = folders.GetSpecialFolder("allDesktop");
    places.allStartup = folders.GetSpecialFolder("allStartup");
    places.allPrograms = folders.GetSpecialFolder("allPrograms");
    places.protectedFolders = setup::ProtectedFolders(folders);
    return places;
}

std::unique_ptr<setup::InstallRecord> UninstallRoad::ReadRecord(
    const setup::UninstallPlaces& places) {
    const std::optional<std::string> content =
        setup::ReadWholeFile(places.installFolder + places.own.Record());
    if (!content) return nullptr;
    return std::make_unique<setup::InstallRecord>(setup::InstallRecord::Read(*content));
}

void UninstallRoad::StageDone(gui::TImage& done, int bar, int markerStop) {
    done.Show();
    form_.ProgressBar3->SetPosition(bar);
    gui::TRxGIFAnimator& marker = *form_.RxGIF;
    // A marker already at or past the stop does not move.
    while (marker.Left() < markerStop) {
        marker.SetLeft(marker.Left() + kMarkerStep);
        gui::ProcessMessages();
        Sleep(1);
    }
    Sleep(kAfterStagePause);
}

void UninstallRoad::RemoveEntry() {
    form_.Image8->Show();
    form_.ProgressBar3->SetPosition(setup::kEntryBar);
    gui::ProcessMessages();
    // While the description stays the entry stays too, so the uninstall can be run again.
    if (setup::FileExists(form_.curDir->Caption() +
                          setup::ProductFiles{form_.ProductNumber}.Description()))
        return;
    // Reached only when the description is gone; Image8 and the bar are set either way.
    const std::optional<std::string> entry = setup::EntryNameAtUninstall(form_.Label1->Caption());
    // No entry name means nothing is tried; only a Failed result leaves a note.
    if (entry && setup::RemoveUninstallEntry(*entry) == setup::RegistryEditor::Result::Failed)
        note_ = kEntryFailureNote;
}

void UninstallRoad::Close() {
    gui::ProcessMessages();
    for (int step = 1; step <= setup::kClosingSteps; ++step) {
        Sleep(1);
        form_.ProgressBar3->SetPosition(setup::ClosingBar(step));
        gui::ProcessMessages();
    }
    form_.RxGIF->Hide();
    form_.SetCursor(gui::crDefault);
    form_.Button2->SetEnabled(true);
    form_.Button1->SetEnabled(false);
    // Moves to the page after the Un-Install page.
    form_.Notebook1->SetPageIndex(form_.Notebook1->PageIndex() + 1);
    form_.Label35->SetCaption(setup::UninstallEndWarning(note_));
}
