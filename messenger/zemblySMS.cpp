// The messenger's program block.
#include <windows.h>

#include "Application.h"
#include "Forms.h"
#include "SharedClasses.h"
#include "StageTimes.h"

// Marks each start-up stage, registers the shared classes before any form is created, then runs
// the message loop.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    gui::MarkStage("program entered");
    RegisterSharedClasses();
    gui::MarkStage("classes registered");
    CreateForms();
    gui::Application.Run();
    return 0;
}
