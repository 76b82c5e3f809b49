// The yardstick of the start-up benchmark: a Win32 program that shows one window of the logon
// window's size and runs its message loop, nothing else. It marks the same stages as the
// messenger (see StageTimes.h), which cost nothing unless the benchmark asks for them.
#include <windows.h>

#include "StageTimes.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    gui::MarkStage("program entered");
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = instance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "BareWindow";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, "BareWindow", "Bare Window", WS_POPUP, 100, 100, 572, 296,
                                  nullptr, nullptr, instance, nullptr);
    gui::MarkStage("window made");
    ShowWindow(window, SW_SHOWNORMAL);
    gui::MarkStage("window shown");
    MSG msg;
    bool idleYet = false;
    for (;;) {
        if (!idleYet && !PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            idleYet = true;
            gui::MarkStage("message loop idle");
        }
        if (GetMessageA(&msg, nullptr, 0, 0) <= 0) break;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
