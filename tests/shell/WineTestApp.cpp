/*
 * Sets up, once for the whole test program, the application and screen objects, an exception hook
 * that fills ReportedErrors, the data module's events and the data folder, and takes them down
 * again after the last test. The helpers give tests folders built from the process's current
 * directory, a message pump and whole-file reads, so the directory the tests run from decides
 * where ShellData is looked for.
 */
#include "WineTestApp.h"

#include "DataModuleEvents.h"
#include "ufmModule.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>

std::vector<std::string> ReportedErrors;

namespace {

std::string CurrentFolder()
{
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    return folder;
}

class TShellEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        new TApplication();
        new TScreen();
        Application->Initialize();
        // Each exception that reaches the application's handler appends its message, oldest first.
        Application->OnException = [](TObject*, const std::exception& e) { ReportedErrors.push_back(e.what()); };
        CreateModuleEvents(new TfrmModule(Application));
        SetDataFolder(TestDataFolder());
    }
    void TearDown() override
    {
        // Components owned by the application, the data module among them, go before the screen
        // and the application themselves.
        Application->DestroyComponents();
        delete Screen;
        delete Application;
    }
};

const auto* const Registered = ::testing::AddGlobalTestEnvironment(new TShellEnvironment);

} // namespace

std::string TestDataFolder()
{
    return CurrentFolder() + "\\ShellData";
}

std::string ScratchFolder(const std::string& name)
{
    const std::string folder = CurrentFolder() + "\\" + name;
    // The result is ignored, so a folder that already exists is returned as it stands.
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

void PumpMessages()
{
    Application->ProcessMessages();
}

std::string ReadWholeFile(const std::string& path)
{
    // Binary mode keeps the bytes as stored, with no newline translation.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
