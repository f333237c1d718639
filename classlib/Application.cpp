/*
 * Drives a Win32 program through the process-wide Application and Screen objects. TApplication
 * creates a hidden pop-up window that owns the forms and passes a taskbar close to the main form.
 * Run shows the main form, then pumps messages until WM_QUIT: key presses go through KeyTaken
 * first, and idle handlers run when the queue is empty. Exceptions caught in handlers go to
 * HandleException, which rethrows the current one to sort it. TScreen reads the display's pixels
 * per inch, which Scale96 uses to scale design sizes.
 */
#include "Application.h"

#include "ApplicationTitle.h"
#include "Forms.h"
#include "LibExceptions.h"
#include "Win32Text.h"

#include <objbase.h>

#include <algorithm>

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

namespace {

const char ApplicationClassName[] = "TApplication";

// The executable's name as the title: "Lumex" for ...\LUMEX.EXE.
std::string DefaultTitle()
{
    char path[256] = {};
    // Only 255 characters are asked for, so the zero-filled 256-byte buffer always stays
    // terminated.
    GetModuleFileNameA(nullptr, path, 255);
    OemToCharA(path, path);
    // Every character after the first is lowered, so a title of "LUMEX" becomes "Lumex"; an empty
    // title is left as it is.
    return DefaultTitleFromModulePath(path, [](std::string& title) {
        if (title.empty())
            return;
        char* first = title.data();
        CharLowerA(CharNextA(first));
    });
}

} // namespace

HCURSOR CursorHandle(TCursor cursor)
{
    switch (cursor) {
    case crHourGlass: return LoadCursorW(nullptr, IDC_WAIT);
    case crHandPoint: return LoadCursorW(nullptr, IDC_HAND);
    // Any cursor other than the two listed gets the arrow.
    default: return LoadCursorW(nullptr, IDC_ARROW);
    }
}

TApplication::TApplication() : TComponent(nullptr)
{
    // The global is set first, so it already points at this object while the window is created.
    Application = this;
    WNDCLASSA wc{};
    wc.lpfnWndProc = &TApplication::WndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hIcon = LoadIconA(wc.hInstance, "MAINICON");
    wc.lpszClassName = ApplicationClassName;
    RegisterClassA(&wc);
    // A zero-size pop-up: it stands for the program on the taskbar until a
    // form hides it, and owns the forms.
    FHandle = CreateWindowExA(0, ApplicationClassName, DefaultTitle().c_str(),
                              WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                              GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                              nullptr, nullptr, wc.hInstance, nullptr);
}

TApplication::~TApplication()
{
    // Components go first, while COM and the application window still exist.
    DestroyComponents();
    UninitializeCom();
    if (FHandle != nullptr)
        DestroyWindow(FHandle);
    // Cleared only if the global still points at this object.
    if (Application == this)
        Application = nullptr;
}

std::string TApplication::Title() const
{
    char text[256] = {};
    // A title longer than 255 characters comes back cut short.
    GetWindowTextA(FHandle, text, sizeof text);
    return text;
}

void TApplication::SetTitle(const std::string& title)
{
    SetWindowTextA(FHandle, title.c_str());
}

void TApplication::Initialize()
{
    // CoInitialize runs at most once; a failed call leaves the flag false, so UninitializeCom will
    // not call CoUninitialize for it.
    if (!FComInitialized)
        FComInitialized = SUCCEEDED(CoInitialize(nullptr));
}

void TApplication::UninitializeCom()
{
    if (FComInitialized)
        CoUninitialize();
    FComInitialized = false;
}

void TApplication::FormCreated(TForm* form)
{
    // A form designed visible shows once created, except a main form that the
    // application keeps hidden.
    if (form->DesignedVisible() && (form != FMainForm || FShowMainForm))
        form->Show();
}

void TApplication::FormDestroyed(TForm* form)
{
    // Forgets a destroyed form so neither the main-form nor the active-form pointer dangles.
    if (FMainForm == form)
        FMainForm = nullptr;
    if (Screen != nullptr && Screen->ActiveForm() == form)
        Screen->SetActiveForm(nullptr);
}

void TApplication::Run()
{
    if (FMainForm != nullptr && FShowMainForm && !FTerminated)
        FMainForm->Show();
    while (!FTerminated)
        HandleMessage();
}

bool TApplication::ProcessMessage(MSG& msg)
{
    // Returns false only when the queue is empty; WM_QUIT is never dispatched and only sets
    // FTerminated.
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        return false;
    if (msg.message == WM_QUIT) {
        FTerminated = true;
        return true;
    }
    // A key that KeyTaken takes is neither translated nor dispatched.
    if ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && KeyTaken(msg))
        return true;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return true;
}

// The one way a key press goes before its window sees it: the control it was
// typed in has its OnKeyDown, which may change the key or take it; then Enter
// presses the default button of the control's form. True when taken.
bool TApplication::KeyTaken(MSG& msg)
{
    TWinControl* control = TWinControl::FindControl(msg.hwnd);
    if (control == nullptr)
        return false;
    WORD key = static_cast<WORD>(msg.wParam);
    try {
        control->KeyDown(key, KeyboardShiftState());
        // A handler that sets the key to zero takes it; otherwise the possibly changed key is
        // written back into the message.
        if (key == 0)
            return true;
        msg.wParam = key;
        // Only Enter sent as WM_KEYDOWN, not WM_SYSKEYDOWN, is offered to the DialogKey of the
        // form that owns the top-level window.
        if (key != VK_RETURN || msg.message != WM_KEYDOWN)
            return false;
        auto* form = dynamic_cast<TForm*>(TWinControl::FindControl(GetAncestor(msg.hwnd, GA_ROOT)));
        return form != nullptr && form->DialogKey(key);
    } catch (...) {
        // An exception from the handler is reported, and the key counts as taken.
        HandleException(control);
        return true;
    }
}

void TApplication::HandleMessage()
{
    MSG msg;
    // The loop waits only when the idle handlers leave done true; a handler that sets it to false
    // makes the loop poll again without waiting.
    if (!ProcessMessage(msg) && Idle())
        WaitMessage();
}

void TApplication::ProcessMessages()
{
    MSG msg;
    while (ProcessMessage(msg)) {
    }
}

bool TApplication::Idle()
{
    bool done = true;
    try {
        // Walks a copy, so handlers may create or destroy TApplicationEvents during the loop.
        for (TApplicationEvents* events : std::vector<TApplicationEvents*>(FEvents))
            if (events->OnIdle)
                events->OnIdle(events, done);
        if (OnIdle)
            OnIdle(this, done);
    } catch (...) {
        HandleException(this);
    }
    return done;
}

void TApplication::Terminate()
{
    // Only posts WM_QUIT; FTerminated is set later, when ProcessMessage takes that message off the
    // queue.
    PostQuitMessage(0);
}

void TApplication::HandleException(TObject* sender)
{
    // Must be called from inside a catch block. Rethrowing sorts the current exception: EAbort is
    // dropped, std exceptions go to OnException or a message box, and anything else is shown as
    // "Unknown error".
    try {
        throw;
    } catch (const EAbort&) {
        // silent by design
    } catch (const std::exception& error) {
        if (OnException)
            OnException(sender, error);
        else
            ShowException(error);
    } catch (...) {
        const Exception unknown("Unknown error");
        if (OnException)
            OnException(sender, unknown);
        else
            ShowException(unknown);
    }
}

void TApplication::ShowException(const std::exception& error)
{
    const std::wstring text = AnsiToWide(error.what());
    const std::wstring caption = AnsiToWide(Title());
    // The message box is owned by the application window and captioned with the current title.
    MessageBoxW(FHandle, text.c_str(), caption.c_str(), MB_OK | MB_ICONSTOP);
}

void TApplication::Restore()
{
    if (IsIconic(FHandle))
        ShowWindow(FHandle, SW_RESTORE);
}

void TApplication::BringToFront()
{
    HWND popup = GetLastActivePopup(FHandle);
    // A form that was never activated, or a last pop-up that is gone from
    // view, is not what the user knows as the program: the main form then
    // stands for the application.
    const auto usable = [this](HWND w) { return w != nullptr && w != FHandle && IsWindowVisible(w) && IsWindowEnabled(w); };
    // Falls back to the main form only when that form already has a window handle.
    if (!usable(popup) && FMainForm != nullptr && FMainForm->HandleAllocated())
        popup = FMainForm->Handle();
    if (usable(popup))
        SetForegroundWindow(popup);
}

LRESULT CALLBACK TApplication::WndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Closing the application window from the taskbar closes the main form.
    if (msg == WM_CLOSE && Application != nullptr && Application->FMainForm != nullptr) {
        try {
            Application->FMainForm->Close();
        } catch (...) {
            Application->HandleException(Application);
        }
        // Returning without DefWindowProcA keeps WM_CLOSE from destroying the application window;
        // the main form's Close decides what happens.
        return 0;
    }
    return DefWindowProcA(window, msg, wParam, lParam);
}

TApplicationEvents::TApplicationEvents(TComponent* owner) : TComponent(owner)
{
    // Registers only if an Application exists at construction time; an object created earlier is
    // never added to FEvents and gets no idle calls.
    if (Application != nullptr)
        Application->FEvents.push_back(this);
}

TApplicationEvents::~TApplicationEvents()
{
    if (Application != nullptr) {
        auto& list = Application->FEvents;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

TScreen::TScreen()
{
    Screen = this;
    HDC dc = GetDC(nullptr);
    FPixelsPerInch = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    // Falls back to 96 when the device reports no usable value.
    if (FPixelsPerInch <= 0)
        FPixelsPerInch = 96;
}

TScreen::~TScreen()
{
    if (Screen == this)
        Screen = nullptr;
}

void TScreen::SetCursor(TCursor cursor)
{
    // An unchanged cursor is not set again.
    if (cursor == FCursor)
        return;
    FCursor = cursor;
    ::SetCursor(CursorHandle(cursor));
}

int TScreen::Width() const
{
    return GetSystemMetrics(SM_CXSCREEN);
}

int TScreen::Height() const
{
    return GetSystemMetrics(SM_CYSCREEN);
}

int Scale96(int designValue)
{
    const int dpi = Screen != nullptr ? Screen->PixelsPerInch() : 96;
    // MulDiv scales by dpi / 96 and rounds, so at 144 dpi a design value of 10 becomes 15; with no
    // Screen, values stay unchanged.
    return MulDiv(designValue, dpi, 96);
}
