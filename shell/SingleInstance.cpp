#include "SingleInstance.h"

#include "Application.h"
#include "Forms.h"

namespace {

std::string InstanceName = "Only one instance of ";
UINT InstanceMessage = 0;
HANDLE InstanceMutex = nullptr;
WNDPROC OldAppWndProc = nullptr;
bool SecondInstance = false;

// The running instance is asked to come forward: restore it, show the
// translator window when nothing of it can take the focus (hidden from the
// tray menu), bring it to the front and focus it.
void ComeForward()
{
    if (IsIconic(Application->Handle()))
        Application->Restore();
    TForm* form = Screen->ActiveForm();
    if (form == nullptr || !form->CanFocus()) {
        form = Application->MainForm();
        if (form != nullptr && !form->Visible())
            form->Show();
    }
    Application->BringToFront();
    if (form != nullptr && form->CanFocus())
        form->SetFocus();
}

LRESULT CALLBACK AppWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == InstanceMessage) {
        try {
            ComeForward();
        } catch (...) {
            Application->HandleException(Application);
        }
        return 0;
    }
    return CallWindowProcA(OldAppWndProc, window, msg, wParam, lParam);
}

} // namespace

void InitializeOneInstance()
{
    InstanceName += Application->Title();
    InstanceMessage = RegisterWindowMessageA(InstanceName.c_str());
    InstanceMutex = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, InstanceName.c_str());
    if (InstanceMutex != nullptr) {
        SecondInstance = true;
        Application->SetShowMainForm(false);
        // This process holds the foreground (the user just started it); lend
        // that right to the running instance so that it may come to the front.
        AllowSetForegroundWindow(ASFW_ANY);
        DWORD recipients = BSM_APPLICATIONS;
        BroadcastSystemMessageA(BSF_POSTMESSAGE | BSF_IGNORECURRENTTASK, &recipients, InstanceMessage, 0, 0);
        Application->Terminate();
        return;
    }
    OldAppWndProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(Application->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AppWndProc)));
    // The mutex is never closed: the system frees the name when the process ends.
    InstanceMutex = CreateMutexA(nullptr, FALSE, InstanceName.c_str());
}

void FinalizeOneInstance()
{
    if (OldAppWndProc != nullptr)
        SetWindowLongPtrA(Application->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OldAppWndProc));
    OldAppWndProc = nullptr;
    InstanceName.clear();
}

bool IsSecondInstance()
{
    return SecondInstance;
}

const std::string& OneInstanceName()
{
    return InstanceName;
}

UINT OneInstanceMessage()
{
    return InstanceMessage;
}
