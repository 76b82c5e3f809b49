/*
 * Drives a separate Windows program from end-to-end tests. It starts, attaches to or ends the
 * program's process, finds its top-level and child windows, reads control text and check state,
 * and types characters or clicks buttons by posting messages. It also reads registry values and
 * saves screenshots. Top-level lookups enumerate windows with a callback that fills a search
 * record and stops at the first match, while child lookups collect every descendant into a vector.
 * Because posted input takes effect later, callers poll with WaitUntil, and ProgramProcess owns
 * the handles in info_ until its destructor closes them.
 */
#include "ProgramDriver.h"

#include <cctype>
#include <climits>

#include "Graphics.h"

namespace e2e {

namespace {

// Criteria for MatchWindow; found stays null when nothing matches.
struct Search {
    DWORD process;
    std::string className;  // empty: any
    std::string caption;    // empty: any
    HWND found = nullptr;
};

// Returning FALSE stops EnumWindows at the first match. Names and captions must match exactly and
// are read into 256 chars, so longer ones can never match.
BOOL CALLBACK MatchWindow(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != search->process) return TRUE;
    char text[256] = {};
    if (!search->className.empty()) {
        GetClassNameA(window, text, sizeof text);
        if (search->className != text) return TRUE;
    }
    if (!search->caption.empty()) {
        GetWindowTextA(window, text, sizeof text);
        if (search->caption != text) return TRUE;
    }
    search->found = window;
    return FALSE;
}

}  // namespace

// Checks the condition at least once, even with zero milliseconds, then polls every 20 ms.
bool WaitUntil(const std::function<bool()>& condition, int milliseconds) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (condition()) return true;
        // Unsigned subtraction keeps the elapsed time right when the tick count wraps around.
        if (static_cast<int>(GetTickCount() - start) >= milliseconds) return false;
        Sleep(20);
    }
}

namespace {
BOOL CALLBACK CollectChild(HWND child, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}
}  // namespace

std::vector<HWND> Children(HWND window) {
    std::vector<HWND> children;
    // EnumChildWindows reports grandchildren too, so every descendant is collected.
    EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

// Returns the first visible match in enumeration order.
HWND VisibleChild(HWND window, const std::function<bool(HWND)>& match) {
    for (HWND child : Children(window))
        if (IsWindowVisible(child) && match(child)) return child;
    return nullptr;
}

std::string WindowText(HWND window) {
    // A control of another process answers for its text only when asked directly.
    char text[4096] = {};
    DWORD_PTR copied = 0;
    // Gives up after 5000 ms if the target hangs and then returns an empty string; copied is the
    // count of characters without the terminator.
    if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                             SMTO_ABORTIFHUNG, 5000, &copied))
        return {};
    return std::string(text, copied);
}

bool IsChecked(HWND button) {
    return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TypeInto(HWND control, const std::string& text) {
    // Each character is posted, not sent, so it arrives later. The unsigned cast keeps bytes above
    // 127 from being sign-extended, and lParam 1 is a repeat count of one.
    for (char c : text) PostMessageA(control, WM_CHAR, static_cast<unsigned char>(c), 1);
}

std::string HostPath(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    // For example "/tmp/a" becomes "\tmp\a" and then "Z:\tmp\a", while relative paths only get
    // their slashes turned.
    return path.empty() || path[0] != '\\' ? path : "Z:" + path;
}

std::string ProgramFileOf(DWORD processId) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process) return {};
    char path[MAX_PATH] = {};
    DWORD size = sizeof path;
    // On success size holds the path length without the terminator.
    const bool known = QueryFullProcessImageNameA(process, 0, path, &size) != FALSE;
    CloseHandle(process);
    return known ? std::string(path, size) : std::string();
}

bool SamePath(const std::string& a, const std::string& b) {
    auto normal = [](const std::string& path) {
        char full[MAX_PATH] = {};
        std::string text(full, GetFullPathNameA(path.c_str(), sizeof full, full, nullptr));
        while (!text.empty() && text.back() == '\\') text.pop_back();
        // Normalising makes "C:\App\" and "c:\app" compare equal.
        for (char& c : text) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        return text;
    };
    // An empty a never matches, so a process whose file could not be read is never taken for the
    // program.
    return !a.empty() && normal(a) == normal(b);
}

namespace {
// Holds references, so it lives only inside one ProgramWindow call.
struct ProgramWindowLook {
    const std::string& program;
    const std::string& caption;
    HWND found = nullptr;
};

BOOL CALLBACK MatchProgramWindow(HWND window, LPARAM data) {
    auto* look = reinterpret_cast<ProgramWindowLook*>(data);
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    // Visibility and caption are checked before the costlier process lookup.
    if (!IsWindowVisible(window) || look->caption != text) return TRUE;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (!SamePath(ProgramFileOf(process), look->program)) return TRUE;
    look->found = window;
    return FALSE;
}
}  // namespace

HWND ProgramWindow(const std::string& programPath, const std::string& caption) {
    ProgramWindowLook look{programPath, caption};
    EnumWindows(MatchProgramWindow, reinterpret_cast<LPARAM>(&look));
    return look.found;
}

ProgramProcess::~ProgramProcess() {
    if (!info_.hProcess) return;
    // The tests remove the program's folder after it: no file of it may still be in use.
    if (WaitForExit(0) == STILL_ACTIVE && TerminateProcess(info_.hProcess, 1)) WaitForExit(5000);
    if (info_.hThread) CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
}

bool ProgramProcess::Start(const std::string& programPath) {
    // For "C:\app\run.exe" the folder is "C:\app\", which becomes the working directory.
    const std::string folder = programPath.substr(0, programPath.rfind('\\') + 1);
    // Quoting keeps a path with spaces as one argument.
    std::string commandLine = "\"" + programPath + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    return CreateProcessA(programPath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                          nullptr, folder.c_str(), &startup, &info_) != FALSE;
}

bool ProgramProcess::StartCommand(const std::string& commandLine) {
    // CreateProcessA may write into the command line, so it gets a writable copy.
    std::string line = commandLine;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    return CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &info_) != FALSE;
}

bool ProgramProcess::Attach(DWORD processId) {
    // Only a process handle is opened, so hThread stays null, which the destructor checks. These
    // rights cover waiting, querying and terminating.
    info_.hProcess = OpenProcess(
        SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, processId);
    if (!info_.hProcess) return false;
    info_.dwProcessId = processId;
    return true;
}

DWORD ProgramProcess::WaitForExit(int milliseconds) {
    // A timeout or failed wait also reports STILL_ACTIVE.
    if (WaitForSingleObject(info_.hProcess, static_cast<DWORD>(milliseconds)) != WAIT_OBJECT_0)
        return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
}

HWND ProgramProcess::FindTopLevel(const std::string& className, const std::string& caption) const {
    Search search{Id(), className, caption};
    EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND ProgramProcess::Window(const std::string& caption) const {
    // An empty class name matches any class.
    return FindTopLevel("", caption);
}

bool ProgramProcess::Visible(const std::string& caption) const {
    HWND window = Window(caption);
    return window && IsWindowVisible(window);
}

// Types into the child whose top-left corner is nearest (x, y) by x-plus-y distance. For the point
// (90,35), corners (10,10) and (100,40) give 105 and 15, so the second wins.
void ProgramProcess::Type(HWND window, int x, int y, const std::string& text) const {
    HWND nearest = nullptr;
    long best = LONG_MAX;
    for (HWND child : Children(window)) {
        RECT r;
        GetWindowRect(child, &r);
        POINT corner{r.left, r.top};
        ScreenToClient(window, &corner);
        const long distance = labs(corner.x - x) + labs(corner.y - y);
        if (distance < best) best = distance, nearest = child;
    }
    TypeInto(nearest, text);
}

bool ProgramProcess::Press(HWND window, const std::string& caption) const {
    for (HWND child : Children(window)) {
        char text[128] = {};
        GetWindowTextA(child, text, sizeof text);
        if (caption != text) continue;
        // Clicks the first child with that exact caption, even if it is hidden or disabled. True
        // means only that the click was posted.
        PostMessageA(child, BM_CLICK, 0, 0);
        return true;
    }
    return false;
}

bool ProgramProcess::PressWhenEnabled(HWND window, const std::string& caption,
                                      int milliseconds) const {
    HWND button = nullptr;
    const bool ready = WaitUntil(
        [&] {
            // The button is looked up afresh on each poll, and its text is read with the timeout
            // of WindowText.
            button = VisibleChild(window, [&](HWND child) { return WindowText(child) == caption; });
            return button && IsWindowEnabled(button);
        },
        milliseconds);
    return ready && PostMessageA(button, BM_CLICK, 0, 0);
}

std::string StringValue(HKEY root, const std::string& key, const std::string& name) {
    char data[1024] = {};
    DWORD size = sizeof data;
    if (RegGetValueA(root, key.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, data, &size) !=
        ERROR_SUCCESS)
        return "(none)";
    return data;
}

bool KeyExists(HKEY root, const std::string& key) {
    HKEY handle = nullptr;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
    RegCloseKey(handle);
    return true;
}

bool SaveScreenshot(HWND window, const std::string& path) {
    RECT r;
    if (!GetWindowRect(window, &r)) return false;
    // The bitmap takes the window's whole screen rectangle, frame included. Screen pixels are
    // copied, so anything covering the window shows in the picture.
    gui::TBitmap picture(r.right - r.left, r.bottom - r.top);
    HDC screen = GetDC(nullptr);
    const bool copied = BitBlt(picture.Canvas().Handle(), 0, 0, picture.Width(), picture.Height(),
                               screen, r.left, r.top, SRCCOPY) != FALSE;
    ReleaseDC(nullptr, screen);
    if (!copied) return false;
    try {
        picture.SaveToPng(path);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace e2e
