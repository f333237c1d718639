/*
 * Gives top-level forms their window styles, showing and hiding, closing, a modal loop and
 * deferred freeing. Close and the modal loop both ask OnClose what to do; a modal form's Close
 * only sets the result for the loop in ShowModal to see. Release posts CM_RELEASE, whose handler
 * deletes the form. WM_ACTIVATE stores the focused child when the form is left and gives it the
 * focus back on return.
 */
#include "Forms.h"

#include "Buttons.h"
#include "LibExceptions.h"

#include <vector>

namespace {

// A private message number inside the WM_APP range, handled only by TForm::WndProc.
const UINT CM_RELEASE = WM_APP + 0x3F00;

// EnumThreadWindows callback: collects the thread's top-level windows that are visible and
// enabled; returning TRUE keeps the enumeration going.
BOOL CALLBACK CollectThreadWindow(HWND window, LPARAM list)
{
    if (IsWindowVisible(window) && IsWindowEnabled(window))
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

} // namespace

TForm::TForm(TComponent* owner) : TWinControl(owner, nullptr)
{
    // A form starts hidden; the first form made while no main form is set becomes the main form.
    SetVisibleFlag(false);
    if (Application != nullptr && Application->MainForm() == nullptr)
        Application->SetMainForm(this);
}

TForm::~TForm()
{
    if (Application != nullptr)
        Application->FormDestroyed(this);
    DestroyHandle();
}

void TForm::RunCreateStep()
{
    if (FCreated)
        return;
    FCreated = true;
    try {
        if (OnCreate)
            OnCreate(this);
    } catch (...) {
        // The form is kept, without the steps that did not run.
        Application->HandleException(this);
    }
}

void TForm::RunDestroyStep()
{
    if (!FCreated || FDestroyed)
        return;
    FDestroyed = true;
    try {
        if (OnDestroy)
            OnDestroy(this);
    } catch (...) {
        Application->HandleException(this);
    }
}

void TForm::SetFormStyle(TFormStyle value)
{
    // A living window is moved into or out of the topmost band without moving, sizing or
    // activating; a window not yet made takes the style from CreateParams.
    FFormStyle = value;
    if (HandleAllocated())
        SetWindowPos(Handle(), value == TFormStyle::fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TForm::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.WindowClass = FormClassName();
    // Assigned, not ORed, so styles the base set are replaced; WS_CLIPCHILDREN keeps the form's
    // painting off its children.
    params.Style = WS_CLIPCHILDREN;
    switch (FBorderStyle) {
    case TFormBorderStyle::bsNone: params.Style |= WS_POPUP; break;
    case TFormBorderStyle::bsSingle: params.Style |= WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_BORDER; break;
    case TFormBorderStyle::bsDialog: params.Style |= WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME; break;
    }
    params.ExStyle = ReadingExStyle();
    if (FBorderStyle == TFormBorderStyle::bsDialog)
        params.ExStyle |= WS_EX_DLGMODALFRAME;
    if (FFormStyle == TFormStyle::fsStayOnTop)
        params.ExStyle |= WS_EX_TOPMOST;
    // Forms belong to the application window: no taskbar buttons of their own.
    params.Parent = Application != nullptr ? Application->Handle() : nullptr;
}

void TForm::AfterCreateWnd()
{
    if (FFormStyle == TFormStyle::fsStayOnTop)
        SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// For a 300x200 client area AdjustWindowRectEx grows the rectangle outward by this form's caption
// and borders; its right-left and bottom-top become the outer width and height.
void TForm::SetClientSize(int width, int height)
{
    TCreateParams params;
    CreateParams(params);
    RECT r{0, 0, width, height};
    AdjustWindowRectEx(&r, params.Style, FALSE, params.ExStyle);
    SetBounds(Left(), Top(), r.right - r.left, r.bottom - r.top);
}

int TForm::ClientWidth()
{
    RECT r;
    GetClientRect(Handle(), &r);
    return r.right;
}

int TForm::ClientHeight()
{
    RECT r;
    GetClientRect(Handle(), &r);
    return r.bottom;
}

void TForm::CenterOnScreen()
{
    // For a 1920-wide screen and an 800-wide form, left is (1920-800)/2 = 560; the size stays.
    SetBounds((GetSystemMetrics(SM_CXSCREEN) - Width()) / 2, (GetSystemMetrics(SM_CYSCREEN) - Height()) / 2,
              Width(), Height());
}

void TForm::SetVisible(bool value)
{
    if (value == Visible())
        return;
    if (!value) {
        SetVisibleFlag(false);
        if (HandleAllocated())
            ShowWindow(Handle(), SW_HIDE);
        if (OnHide)
            OnHide(this);
        return;
    }
    ShowForm();
}

// The main form brings the application window onto the taskbar with it, then
// OnShow runs, then the form appears.
void TForm::ShowForm()
{
    HWND window = Handle();
    if (FPosition == TPosition::poScreenCenter)
        CenterOnScreen();
    SetVisibleFlag(true);
    if (Application != nullptr && Application->MainForm() == this)
        ShowWindow(Application->Handle(), SW_SHOWNOACTIVATE);
    if (OnShow)
        OnShow(this);
    ShowWindow(window, SW_SHOW);
    // Raised again after showing so the form comes above other topmost windows; unlike the calls
    // above, this one may activate it.
    if (FFormStyle == TFormStyle::fsStayOnTop)
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TForm::SetFocus()
{
    if (!CanFocus())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    HWND window = Handle();
    SetForegroundWindow(window);
    SetActiveWindow(window);
    // Prefers the child that had the focus when the form was last left, if it still exists inside
    // the form; otherwise the form takes the focus unless it already lies inside it.
    if (FFocusedChild != nullptr && IsWindow(FFocusedChild) && IsChild(window, FFocusedChild))
        ::SetFocus(FFocusedChild);
    else if (GetFocus() == nullptr || !IsChild(window, GetFocus()))
        ::SetFocus(window);
}

void TForm::Close()
{
    if (FModal) {
        // The modal loop runs OnClose when it sees the result.
        FModalResult = mrCancel;
        return;
    }
    TCloseAction action = TCloseAction::caHide;
    if (OnClose)
        OnClose(this, action);
    if (action == TCloseAction::caNone)
        return;
    // The main form ends the application for every action but caNone, whatever else OnClose chose.
    if (Application != nullptr && Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    if (action == TCloseAction::caFree)
        Release();
    else if (action == TCloseAction::caMinimize)
        ShowWindow(Handle(), SW_MINIMIZE);
    else
        Hide();
}

TModalResult TForm::ShowModal()
{
    if (Visible() || FModal)
        throw EInvalidOperation("Cannot make a visible window modal");
    std::vector<HWND> disabled;
    // Collected before Show, so the form itself, still hidden, is not among the windows disabled.
    EnumThreadWindows(GetCurrentThreadId(), CollectThreadWindow, reinterpret_cast<LPARAM>(&disabled));
    for (HWND w : disabled)
        EnableWindow(w, FALSE);
    FModal = true;
    FModalResult = mrNone;
    try {
        Show();
        SetActiveWindow(Handle());
        while (true) {
            Application->HandleMessage();
            // Termination forces mrCancel and below overrides caNone, so the loop always ends once
            // the application is terminating.
            if (Application->Terminated())
                FModalResult = mrCancel;
            if (FModalResult == mrNone)
                continue;
            TCloseAction action = TCloseAction::caHide;
            if (OnClose)
                OnClose(this, action);
            if (action == TCloseAction::caNone && !Application->Terminated()) {
                FModalResult = mrNone;
                continue;
            }
            // Release only posts CM_RELEASE, so the form is still alive for the Hide and return
            // below.
            if (action == TCloseAction::caFree)
                Release();
            break;
        }
    } catch (...) {
        // On an exception the other windows are enabled again and the modal flag cleared, but the
        // form is not hidden.
        FModal = false;
        for (HWND w : disabled)
            EnableWindow(w, TRUE);
        throw;
    }
    for (HWND w : disabled)
        EnableWindow(w, TRUE);
    Hide();
    FModal = false;
    return FModalResult;
}

void TForm::Release()
{
    PostMessageW(Handle(), CM_RELEASE, 0, 0);
}

namespace {

// Searches children depth-first in control order; the first default button that can take the focus
// wins.
TBitBtn* FindDefaultButton(TWinControl* parent)
{
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TWinControl* c = parent->Control(i);
        if (auto* button = dynamic_cast<TBitBtn*>(c); button != nullptr && button->IsDefault() && button->CanFocus())
            return button;
        if (TBitBtn* inner = FindDefaultButton(c))
            return inner;
    }
    return nullptr;
}

} // namespace

bool TForm::DialogKey(WORD key)
{
    if (key != VK_RETURN)
        return false;
    TBitBtn* button = FindDefaultButton(this);
    if (button == nullptr)
        return false;
    button->Click();
    return true;
}

void TForm::WndProc(TMessage& m)
{
    switch (m.Msg) {
    case WM_CLOSE:
        Close();
        return;
    case CM_RELEASE:
        // Nothing of the form may be used after the delete; only the message's result is set.
        delete this;
        m.Result = 0;
        return;
    case WM_ACTIVATE:
        if (LOWORD(m.WParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus != nullptr && IsChild(HandleAllocated() ? Handle() : nullptr, focus))
                FFocusedChild = focus;
            DefaultHandler(m);
            return;
        }
        if (Screen != nullptr)
            Screen->SetActiveForm(this);
        // Give the focus back to the control that had it when the form was left.
        if (FFocusedChild != nullptr && IsWindow(FFocusedChild) && IsChild(Handle(), FFocusedChild) &&
            IsWindowVisible(FFocusedChild) && IsWindowEnabled(FFocusedChild)) {
            ::SetFocus(FFocusedChild);
            m.Result = 0;
            return;
        }
        DefaultHandler(m);
        return;
    default:
        TWinControl::WndProc(m);
    }
}
