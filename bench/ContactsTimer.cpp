// Times what a user with many contacts waits for, from outside the program as the user sees it:
// the tray menu's "Open zemblySMS..." chosen in a freshly started program, until the composer is
// on screen with its contact list filled and painted; then the composer hidden by its close
// picture and opened again the same way (a reload of the contacts into the window made before).
// Each run is a fresh process of each program in turn; the programs find their contacts file in
// their own folder, which this writes before every start.
//
//   contacts_timer <contacts> <runs> <program.exe>...
// prints one line per run and program and, per program, "median <first Open> <reopen>" in ms.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ContactsSample.h"
#include "RxTrayIcon.h"

namespace {

using bench::NowMs;

// A process's top-level windows: its tray icon's hidden window, the open menu and the composer.
struct Windows {
    DWORD process;
    HWND tray = nullptr;
    HWND menu = nullptr;
    HWND composer = nullptr;  // visible, with a list view on it
    HWND list = nullptr;
};

BOOL CALLBACK Look(HWND window, LPARAM data) {
    auto* found = reinterpret_cast<Windows*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != found->process) return TRUE;
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    const std::string className = name;
    if (className == "ZemblyTrayIconWindow") {
        found->tray = window;
    } else if (className == "#32768") {
        if (IsWindowVisible(window)) found->menu = window;
    } else if (IsWindowVisible(window)) {
        HWND list = FindWindowExA(window, nullptr, WC_LISTVIEWA, nullptr);
        if (list) {
            found->composer = window;
            found->list = list;
        }
    }
    return TRUE;
}

Windows Find(DWORD process) {
    Windows found{process};
    EnumWindows(&Look, reinterpret_cast<LPARAM>(&found));
    return found;
}

bool WaitFor(const std::function<bool()>& condition, int milliseconds, DWORD pause = 1) {
    const double start = NowMs();
    while (!condition()) {
        if (NowMs() - start > milliseconds) return false;
        Sleep(pause);
    }
    return true;
}

void PostKey(HWND window, WPARAM key) {
    PostMessageA(window, WM_KEYDOWN, key, 1);
    PostMessageA(window, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

class Program {
public:
    explicit Program(std::string path) : path_(std::move(path)) {}
    ~Program() { End(); }

    std::string Folder() const { return path_.substr(0, path_.rfind('\\') + 1); }

    bool Start() {
        std::string commandLine = "\"" + path_ + "\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessA(path_.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            Folder().c_str(), &startup, &info_))
            return false;
        // Started: its tray icon is on, and nothing of its start is left to do.
        return WaitFor([&] { return Find(info_.dwProcessId).tray != nullptr; }, 30000, 10) &&
               Settle(300);
    }

    // "Open zemblySMS..." from the tray menu; milliseconds until the composer stands on screen
    // with `contacts` items in its list and nothing of it left to paint, or -1.
    double Open(int contacts) {
        const DWORD process = info_.dwProcessId;
        HWND tray = Find(process).tray;
        if (!tray || !PostMessageA(tray, gui::TRxTrayIcon::kCallbackMessage, 0, WM_RBUTTONUP))
            return -1;
        HWND menu = nullptr;
        if (!WaitFor([&] { return (menu = Find(process).menu) != nullptr; }, 10000, 5)) return -1;
        // The first item, highlighted before the clock starts; Enter chooses it.
        PostKey(menu, VK_DOWN);
        Sleep(200);
        const double start = NowMs();
        PostKey(menu, VK_RETURN);
        Windows shown{};
        const bool done = WaitFor(
            [&] {
                shown = Find(process);
                RECT dirty;
                return shown.composer &&
                       SendMessageA(shown.list, LVM_GETITEMCOUNT, 0, 0) == contacts &&
                       !GetUpdateRect(shown.composer, &dirty, FALSE) &&
                       !GetUpdateRect(shown.list, &dirty, FALSE);
            },
            600000);
        const double elapsed = NowMs() - start;
        composer_ = shown.composer;
        return done ? elapsed : -1;
    }

    // The composer's close picture: it shows while the pointer is near the top right corner.
    bool Close() {
        if (!composer_) return false;
        const LPARAM at = MAKELPARAM(630, 8);
        PostMessageA(composer_, WM_MOUSEMOVE, 0, at);
        Sleep(100);
        PostMessageA(composer_, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageA(composer_, WM_LBUTTONUP, 0, at);
        return WaitFor([&] { return !IsWindowVisible(composer_); }, 60000, 10) && Settle(200);
    }

    void End() {
        if (!info_.hProcess) return;
        TerminateProcess(info_.hProcess, 0);
        WaitForSingleObject(info_.hProcess, 10000);
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
        info_ = PROCESS_INFORMATION{};
        composer_ = nullptr;
    }

private:
    // Waits until the program waits for input, then a little longer for what it has posted.
    bool Settle(DWORD milliseconds) const {
        if (WaitForInputIdle(info_.hProcess, 30000) != 0) return false;
        Sleep(milliseconds);
        return true;
    }

    std::string path_;
    PROCESS_INFORMATION info_{};
    HWND composer_ = nullptr;
};

std::string FileName(const std::string& path) {
    return path.substr(path.rfind('\\') + 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: contacts_timer <contacts> <runs> <program.exe>...\n");
        return 2;
    }
    const int contacts = std::atoi(argv[1]);
    const int runs = std::max(1, std::atoi(argv[2]));
    const std::string sample = bench::ContactsFile(contacts);
    std::vector<std::string> paths(argv + 3, argv + argc);
    std::vector<std::vector<double>> first(paths.size()), again(paths.size());
    // One unmeasured run of each first, so that every measured one finds its files cached.
    for (int run = 0; run <= runs; ++run) {
        for (size_t p = 0; p < paths.size(); ++p) {
            Program program(paths[p]);
            if (!bench::WriteContactsFile(program.Folder() + "contacts.con", sample) ||
                !program.Start()) {
                std::fprintf(stderr, "%s did not start\n", paths[p].c_str());
                return 1;
            }
            const double opened = program.Open(contacts);
            const double reopened = opened >= 0 && program.Close() ? program.Open(contacts) : -1;
            if (reopened < 0) {
                std::fprintf(stderr, "%s: the composer did not show its %d contacts\n",
                             paths[p].c_str(), contacts);
                return 1;
            }
            // Leaves the file as the close picture saved it, for the script to compare.
            program.Close();
            if (run == 0) continue;
            first[p].push_back(opened);
            again[p].push_back(reopened);
            std::printf("run %d %s: first Open %.1f ms, after a reload %.1f ms\n", run,
                        FileName(paths[p]).c_str(), opened, reopened);
            std::fflush(stdout);
        }
    }
    for (size_t p = 0; p < paths.size(); ++p)
        std::printf("median %s %.1f %.1f\n", FileName(paths[p]).c_str(), bench::Median(first[p]),
                    bench::Median(again[p]));
    return 0;
}
