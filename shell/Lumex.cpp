// The program block: the order in which the process starts and ends.
#include "Application.h"
#include "DataModuleEvents.h"
#include "DllSearch.h"
#include "SingleInstance.h"
#include "TranslatorWindow.h"
#include "ufmModule.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // Before anything can load a DLL: only the system folder is searched.
    RestrictDllSearchToSystemFolder();
    // The class library first: the application object with its hidden window,
    // titled after the executable, and the screen object.
    auto* application = new TApplication();
    auto* screen = new TScreen();
    // Then the single-instance guard, before any of the program's own start-up.
    InitializeOneInstance();

    try {
        Application->Initialize();
        Application->SetTitle("LUMEX");
        CreateModuleEvents(new TfrmModule(Application));
        Application->CreateForm<TfrmMain>();
        Application->Run();
    } catch (...) {
        Application->HandleException(Application);
    }

    // The application's components go last created first: the translator
    // window, then the data module with DictionaryStreams.
    Application->DestroyComponents();
    std::vector<DictionaryRecord>().swap(LetterTable);
    Application->UninitializeCom();
    FinalizeOneInstance();
    delete screen;
    delete application;
    return 0;
}
