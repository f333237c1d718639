// The translator window's tray icon under Wine's notification area: its tip,
// a shell that refuses it, and its return when the shell makes its taskbar anew.
#include "WineTestApp.h"

#include "ImportReplacement.h"
#include "TranslatorWindow.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Whether the notification area holds the window's icon: changing nothing
// succeeds only for an icon that is there.
bool TrayIconPresent(HWND window)
{
    NOTIFYICONDATAW probe{};
    probe.cbSize = NOTIFYICONDATAW_V1_SIZE;
    probe.hWnd = window;
    probe.uID = 1;
    return Shell_NotifyIconW(NIM_MODIFY, &probe) != FALSE;
}

// What a restarted shell has lost.
void RemoveFromTray(HWND window)
{
    NOTIFYICONDATAW icon{};
    icon.cbSize = NOTIFYICONDATAW_V1_SIZE;
    icon.hWnd = window;
    icon.uID = 1;
    Shell_NotifyIconW(NIM_DELETE, &icon);
}

// As the shell announces a new taskbar to every top-level window.
void AnnounceNewTaskbar()
{
    SendNotifyMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    PumpMessages();
}

// One call of the program to the shell, as the shell received it.
struct TShellCall {
    DWORD Message;
    std::string Tip;
    HICON Icon;
};

// Stands between the program and Shell_NotifyIconA, recording each call
// and, when asked, refusing to add.
class TShellRecorder {
public:
    TShellRecorder() { Active = this; }
    ~TShellRecorder() { Active = nullptr; }

    std::vector<TShellCall> Calls;
    bool RefuseAdd = false;

    const TShellCall* LastAdd() const
    {
        for (auto call = Calls.rbegin(); call != Calls.rend(); ++call)
            if (call->Message == NIM_ADD)
                return &*call;
        return nullptr;
    }

private:
    static BOOL WINAPI StandIn(DWORD message, PNOTIFYICONDATAA data)
    {
        Active->Calls.push_back({message, std::string(data->szTip, strnlen(data->szTip, sizeof data->szTip)),
                                 data->hIcon});
        if (message == NIM_ADD && Active->RefuseAdd) {
            SetLastError(ERROR_TIMEOUT);
            return FALSE;
        }
        return Active->FImport.Original<decltype(&StandIn)>()(message, data);
    }

    static TShellRecorder* Active;
    TImportReplacement FImport{"shell32.dll", "Shell_NotifyIconA", reinterpret_cast<void*>(&StandIn)};
};

TShellRecorder* TShellRecorder::Active = nullptr;

class TrayIcon : public ::testing::Test {
protected:
    void SetUp() override
    {
        ReportedErrors.clear();
    }
    void TearDown() override
    {
        delete form;
        PumpMessages();
        EXPECT_TRUE(ReportedErrors.empty()) << ReportedErrors.front();
    }
    void OpenWindow()
    {
        form = Application->CreateForm<TfrmMain>(); // designed visible: it shows
        PumpMessages();
    }

    TShellRecorder shell;
    TfrmMain* form = nullptr;
};

TEST_F(TrayIcon, ComesBackWhenTheShellMakesItsTaskbarAnew)
{
    OpenWindow();
    ASSERT_TRUE(TrayIconPresent(form->Handle()));

    RemoveFromTray(form->Handle());
    ASSERT_FALSE(TrayIconPresent(form->Handle()));
    AnnounceNewTaskbar();
    EXPECT_TRUE(TrayIconPresent(form->Handle()));

    // An announcement while the shell still holds the icon changes nothing.
    AnnounceNewTaskbar();
    EXPECT_TRUE(TrayIconPresent(form->Handle()));
}

TEST_F(TrayIcon, ComesBackWithTheTipCutToSixtyThreeCharactersAndTheStateOfNow)
{
    OpenWindow();
    std::wstring caption;
    while (caption.size() < 100)
        caption += L"0123456789";
    form->SetCaption(caption);
    form->actDictionaryActiveState->Execute();
    const HICON stateIcon = shell.Calls.back().Icon;

    RemoveFromTray(form->Handle());
    AnnounceNewTaskbar();
    const TShellCall* add = shell.LastAdd();
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->Tip, std::string(caption.begin(), caption.begin() + 63));
    EXPECT_EQ(add->Icon, stateIcon);
    EXPECT_TRUE(TrayIconPresent(form->Handle()));

    form->actDictionaryActiveState->Execute(); // the stored state as it was
}

TEST_F(TrayIcon, RefusedAtStartIsReportedAndTheWindowStillCompletes)
{
    shell.RefuseAdd = true;
    OpenWindow();
    EXPECT_EQ(ReportedErrors, std::vector<std::string>{"Cannot add the tray icon"});
    const LONG_PTR exStyle = GetWindowLongPtrW(form->Handle(), GWL_EXSTYLE);
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
    EXPECT_TRUE(exStyle & WS_EX_LAYERED);
    EXPECT_FALSE(TrayIconPresent(form->Handle()));

    // The icon comes once the shell announces its taskbar.
    shell.RefuseAdd = false;
    AnnounceNewTaskbar();
    EXPECT_TRUE(TrayIconPresent(form->Handle()));
    ReportedErrors.clear();
}

} // namespace
