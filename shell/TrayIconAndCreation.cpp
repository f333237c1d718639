// The translator window's creation sequence, its tray icon and the handlers
// behind the tray menu: active/inactive, show/hide, About, exit, and the
// translation of the clipboard.
#include "TranslatorWindow.h"

#include "AboutBox.h"
#include "ClipboardWatcher.h"
#include "Clipbrd.h"
#include "DictionaryKey.h"
#include "LibExceptions.h"
#include "SettingsFile.h"
#include "SingleInstance.h"
#include "Win32Text.h"
#include "WindowPlacement.h"

#include <shellapi.h>

#include <cstring>

namespace {

const char ActiveIconName[] = "activeicon";
const char InactiveIconName[] = "inactiveicon";

// The icon of a state: a shared icon of the program's own module, never destroyed.
HICON StateIcon(bool active)
{
    return LoadIconA(GetModuleHandleA(nullptr), active ? ActiveIconName : InactiveIconName);
}

// What the first layout of the notify-icon record holds of a tip, beside its terminator.
constexpr std::size_t TrayTipLength = 63;

// The tip: the caption in the system's ANSI code page, cut to whole
// characters that fit the first layout's field.
void SetTrayTip(NOTIFYICONDATAA& data, const std::wstring& caption)
{
    std::wstring text = caption.substr(0, TrayTipLength);
    std::string tip = WideToAnsi(text);
    while (tip.size() > TrayTipLength) { // a double-byte code page
        text.pop_back();
        tip = WideToAnsi(text);
    }
    std::memset(data.szTip, 0, sizeof data.szTip);
    std::memcpy(data.szTip, tip.data(), tip.size());
}

void AddTrayIcon(NOTIFYICONDATAA& data)
{
    if (!Shell_NotifyIconA(NIM_ADD, &data))
        RaiseLastWin32Error("Cannot add the tray icon");
}

// Whether the first command-line argument is exactly the switch (letter case counts).
bool FirstArgumentIs(const wchar_t* expected)
{
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr)
        return false;
    const bool result = count > 1 && std::wcscmp(arguments[1], expected) == 0;
    LocalFree(arguments);
    return result;
}

// The taskbar's rectangle as the shell reports it; nothing when it cannot say.
std::optional<TScreenRect> TaskbarRect()
{
    APPBARDATA bar{};
    bar.cbSize = sizeof bar;
    if (SHAppBarMessage(ABM_GETTASKBARPOS, &bar) == 0)
        return std::nullopt;
    return TScreenRect{int(bar.rc.left), int(bar.rc.top), int(bar.rc.right), int(bar.rc.bottom)};
}

TScreenRect PrimaryWorkArea()
{
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return {int(work.left), int(work.top), int(work.right), int(work.bottom)};
}

// Password managers mark what they copy with these formats, asking every
// clipboard monitor to keep away from it.
bool ClipboardAsksMonitorsToKeepAway()
{
    static const UINT exclude = RegisterClipboardFormatA("ExcludeClipboardContentFromMonitorProcessing");
    static const UINT ignore = RegisterClipboardFormatA("Clipboard Viewer Ignore");
    return IsClipboardFormatAvailable(exclude) || IsClipboardFormatAvailable(ignore);
}

} // namespace

void TfrmMain::FormCreate(TObject*)
{
    // 1. The stored active state.
    LoadActionProperty(actDictionaryActiveState, "Checked", DictionaryKey, "");

    // 2. The clipboard watcher, owned (and freed) by the application.
    FClipboardViewer = new TLxCBViewer(Application);
    FClipboardViewer->OnClipboardChanged = [this](TObject* sender) { actDictionaryTranslateClipboardExecute(sender); };

    // 3. Beside the taskbar, once; later moves of the taskbar are not followed.
    const TWindowPlace place = PlaceBesideTaskbar(Width(), Height(), Screen->Width(), Screen->Height(),
                                                  TaskbarRect(), PrimaryWorkArea());
    SetBounds(place.Left, place.Top, Width(), Height());

    // 4. The meaning pane starts shut.
    txtMean->SetHeight(0);

    // 5. The tray icon's record, in the first layout of the notify-icon data.
    FNotifyIconData = NOTIFYICONDATAA{};
    FNotifyIconData.cbSize = NOTIFYICONDATAA_V1_SIZE;
    FNotifyIconData.hWnd = Handle();
    FNotifyIconData.uID = 1;
    FNotifyIconData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    FNotifyIconData.uCallbackMessage = WM_TRAYICON;
    FNotifyIconData.hIcon = StateIcon(actDictionaryActiveState->Checked());

    // 6. The tip: the caption in the system's ANSI code page, cut to the
    // 63 characters the first layout holds.
    SetTrayTip(FNotifyIconData, Caption());

    // 7. The splash, unless started with /Silent; the sequence waits for it.
    // A second instance shows none: it has asked the running one to come to
    // the front and is about to end, and a splash would take the front back.
    if (!FirstArgumentIs(L"/Silent") && !IsSecondInstance()) {
        auto* splash = MakeForm<TfrmAbout>(Application);
        splash->ShowModal();
    }

    // 8. Only now the icon, and again whenever the shell makes its taskbar
    // anew. A shell that refuses it now is reported, and the sequence goes on:
    // the icon comes when the taskbar announces itself.
    try {
        AddTrayIcon(FNotifyIconData);
    } catch (...) {
        Application->HandleException(this);
    }

    // 9. The collapse button's glyph.
    LoadShrinkGlyph(L"rightarrow");

    // 10. No taskbar button, no place in the task switcher; see-through where blue.
    HWND window = Handle();
    SetWindowLongA(window, GWL_EXSTYLE, GetWindowLongA(window, GWL_EXSTYLE) | WS_EX_TOOLWINDOW | WS_EX_LAYERED);

    // 11. Pure blue is the colour key; the alpha value is the default 255.
    SetLayeredWindowAttributes(window, ColorToRGB(clBlue), 255, LWA_COLORKEY);
}

void TfrmMain::TntFormShow(TObject*)
{
    ShowWindow(Application->Handle(), SW_HIDE);
}

void TfrmMain::TntFormDestroy(TObject*)
{
    Shell_NotifyIconA(NIM_DELETE, &FNotifyIconData);
}

UINT TaskbarCreatedMessage()
{
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

// The icon again, with the caption's tip and the icon of the state of now. A
// shell that still holds it (the message comes on other occasions too) has
// it brought up to date instead.
void TfrmMain::WMTaskbarCreated(TMessage& message)
{
    message.Result = 0;
    SetTrayTip(FNotifyIconData, Caption());
    if (!Shell_NotifyIconA(NIM_MODIFY, &FNotifyIconData))
        AddTrayIcon(FNotifyIconData);
}

void TfrmMain::WMTrayIcon(TMessage& message)
{
    message.Result = 0;
    switch (static_cast<UINT>(message.LParam)) {
    case WM_LBUTTONUP:
        actDictionaryActiveState->Execute();
        break;
    case WM_RBUTTONUP: {
        POINT cursor{};
        GetCursorPos(&cursor);
        // Without the foreground the menu would not close when the user clicks elsewhere.
        SetForegroundWindow(Handle());
        popTray->Popup(cursor.x, cursor.y);
        PostMessageA(Handle(), WM_NULL, 0, 0);
        break;
    }
    default:
        break;
    }
}

void TfrmMain::actDictionaryActiveStateExecute(TObject*)
{
    actDictionaryActiveState->SetChecked(!actDictionaryActiveState->Checked());
    FNotifyIconData.hIcon = StateIcon(actDictionaryActiveState->Checked());
    SaveActionProperty(actDictionaryActiveState, "Checked", DictionaryKey, "");
    Shell_NotifyIconA(NIM_MODIFY, &FNotifyIconData);
}

void TfrmMain::actWindowStateExecute(TObject*)
{
    SetVisible(!Visible());
}

void TfrmMain::actHelpAboutExecute(TObject*)
{
    auto* about = MakeForm<TfrmAbout>(Application);
    about->timMain->SetEnabled(false);
    about->ShowModal();
}

void TfrmMain::actFileExitExecute(TObject*)
{
    Close();
}

void TfrmMain::actDictionaryTranslateClipboardExecute(TObject* sender)
{
    if (!actDictionaryActiveState->Checked() || !Clipboard().HasFormat(CF_TEXT) || !Visible())
        return;
    // A secret copied by a password manager is not even read.
    if (ClipboardAsksMonitorsToKeepAway())
        return;
    cmbWord->SetText(AnsiToWide(Clipboard().AsText()));
    if (!btnEnFa->Down())
        btnEnFa->SetDown(true);
    btnEnFaClick(sender);
    actDictionaryTranslate->Execute();
}
