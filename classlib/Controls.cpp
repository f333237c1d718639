/*
 * Binds a C++ control object to a window, which is created only when Handle() is first asked for,
 * using the styles CreateParams builds. Windows of the library's own classes reach ClassWndProc,
 * which attaches the object at WM_NCCREATE. System-class windows are attached and subclassed after
 * creation. Both paths go through DispatchToControl to the virtual WndProc, and a parent hands its
 * children's notifications to their Notify. Re-creation is deferred: RecreateWnd posts
 * CM_RECREATEWND to the top-level window. Controls still inside a message, tracked by a stack of
 * TMessageScope objects, wait and post again when their outermost message ends.
 */
#include "Controls.h"

#include "LibExceptions.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <set>

namespace {

// The window property under which each window stores a pointer to its control. FromHandle reads
// it.
const wchar_t ControlProperty[] = L"LumexControl";

// Posted to a top-level window: re-create the controls under it that asked for it.
const UINT CM_RECREATEWND = WM_APP + 0x3F01;

// Styles the library never changes in place: visibility and enabling have
// their own calls, and a window cannot turn from child to pop-up.
const DWORD StylesNotUpdated = WS_VISIBLE | WS_DISABLED | WS_CHILD | WS_POPUP;
const DWORD ExStylesNotUpdated = WS_EX_TOPMOST;

} // namespace

void TakeChangedStyles(HWND window)
{
    // SWP_FRAMECHANGED makes the system re-read frame styles changed through SetWindowLongPtr, and
    // the invalidation repaints the client area with them.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window, nullptr, TRUE);
}

TShiftState KeyboardShiftState()
{
    TShiftState shift = 0;
    // A negative GetKeyState value means the key was down when the current message was generated.
    if (GetKeyState(VK_SHIFT) < 0)
        shift |= ssShift;
    if (GetKeyState(VK_MENU) < 0)
        shift |= ssAlt;
    if (GetKeyState(VK_CONTROL) < 0)
        shift |= ssCtrl;
    return shift;
}

// Every message of a control's window passes here; an exception that a
// handler lets escape goes to the application's handler, never into Windows.
LRESULT DispatchToControl(TWinControl* control, HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Result starts at 0 and is returned unchanged when no handler sets it.
    TMessage m{msg, wParam, lParam, 0};
    TWinControl::TMessageScope scope(control);
    try {
        control->WndProc(m);
    } catch (...) {
        if (Application != nullptr)
            Application->HandleException(control);
    }
    // The control is touched only when it still exists, and is detached only when the destroyed
    // window is still the one it holds.
    if (!scope.ControlFreed() && msg == WM_NCDESTROY && control->FHandle == window)
        control->Detach();
    return m.Result;
}

// Scopes form a stack per control, so nested messages, such as a SendMessage from inside a
// handler, each push one.
TWinControl::TMessageScope::TMessageScope(TWinControl* control) : FControl(control), FOuter(control->FMessageScope)
{
    control->FMessageScope = this;
}

TWinControl::TMessageScope::~TMessageScope()
{
    // A scope whose control was destroyed during the message leaves it alone. Only the outermost
    // scope's end calls MessageEnded.
    if (FFreed)
        return;
    FControl->FMessageScope = FOuter;
    if (FOuter == nullptr)
        FControl->MessageEnded();
}

TWinControl::TWinControl(TComponent* owner, TWinControl* parent) : TComponent(owner), FParent(parent)
{
    if (FParent != nullptr) {
        // Children are kept in creation order, which AlignControls and CreateWnd follow. The font
        // is copied once here, so a later SetFont on the parent does not reach its children.
        FParent->FChildren.push_back(this);
        FFont = FParent->FFont;
    }
}

TWinControl::~TWinControl()
{
    // Marking every open scope freed keeps DispatchToControl and the scope destructors from using
    // this object after it is gone.
    for (TMessageScope* scope = FMessageScope; scope != nullptr; scope = scope->FOuter)
        scope->FFreed = true;
    // Children are only orphaned, not deleted. Their windows still go with this one, each detached
    // by its own WM_NCDESTROY.
    for (TWinControl* child : FChildren)
        child->FParent = nullptr;
    FChildren.clear();
    DestroyHandle();
    if (FParent != nullptr) {
        auto& siblings = FParent->FChildren;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    if (FBrush != nullptr)
        DeleteObject(FBrush);
    if (FFontHandle != nullptr)
        DeleteObject(FFontHandle);
}

TWinControl* TWinControl::FromHandle(HWND window)
{
    // Null for windows that belong to no control.
    return window != nullptr ? static_cast<TWinControl*>(GetPropW(window, ControlProperty)) : nullptr;
}

TWinControl* TWinControl::FindControl(HWND window)
{
    // GA_PARENT, not GetParent: a pop-up's owner is not its parent.
    for (HWND w = window; w != nullptr && w != GetDesktopWindow(); w = GetAncestor(w, GA_PARENT))
        if (TWinControl* control = FromHandle(w))
            return control;
    return nullptr;
}

HWND TWinControl::Handle()
{
    // The first call creates the window. CreateParams asks for the parent's Handle, so parents are
    // created before their children.
    if (FHandle == nullptr)
        CreateWnd();
    return FHandle;
}

void TWinControl::CreateParams(TCreateParams& params)
{
    params.WindowClass = L"TWinControl";
    // Visibility, enabling and tab stop come from the stored flags. For example, a hidden control
    // that is enabled and has a tab stop gets WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
    // WS_TABSTOP.
    params.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (FVisible)
        params.Style |= WS_VISIBLE;
    if (!FEnabled)
        params.Style |= WS_DISABLED;
    if (FTabStop)
        params.Style |= WS_TABSTOP;
    params.ExStyle = ReadingExStyle();
    params.Parent = FParent != nullptr ? FParent->Handle() : nullptr;
}

DWORD TWinControl::ReadingExStyle() const
{
    switch (FBiDiMode) {
    // Only bdRightToLeft also aligns text right. NoAlign keeps the reading order and the left
    // scroll bar, ReadingOnly keeps just the reading order, and any other mode adds nothing.
    case TBiDiMode::bdRightToLeft: return WS_EX_RTLREADING | WS_EX_RIGHT | WS_EX_LEFTSCROLLBAR;
    case TBiDiMode::bdRightToLeftNoAlign: return WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR;
    case TBiDiMode::bdRightToLeftReadingOnly: return WS_EX_RTLREADING;
    default: return 0;
    }
}

void TWinControl::RegisterClassFor(const TCreateParams& params)
{
    // Each class name is registered once per process. CS_DBLCLKS makes double-click messages
    // arrive, which TSpeedButton handles.
    static std::set<std::wstring> registered;
    if (registered.count(params.WindowClass) != 0)
        return;
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &TWinControl::ClassWndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = LoadIconA(wc.hInstance, "MAINICON");
    wc.lpszClassName = params.WindowClass.c_str();
    RegisterClassW(&wc);
    registered.insert(params.WindowClass);
}

void TWinControl::CreateWnd()
{
    TCreateParams params;
    CreateParams(params);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    static int nextId = 100;
    // Child windows get ids counting up from 100. A pop-up gets none, because for it this argument
    // would be a menu.
    HMENU id = (params.Style & WS_CHILD) != 0 ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId++)) : nullptr;
    // A system-class window cannot carry the object into WM_NCCREATE, so it is attached and
    // subclassed after creation, and messages sent during creation go to the class's own
    // procedure. An own-class window passes this as lpCreateParams, so ClassWndProc has already
    // attached it when CreateWindowExW returns.
    if (params.SystemClass) {
        HWND window = CreateWindowExW(params.ExStyle, params.WindowClass.c_str(), FText.c_str(), params.Style,
                                      FLeft, FTop, FWidth, WindowHeight(), params.Parent, id, instance, nullptr);
        if (window == nullptr)
            RaiseLastWin32Error("Error creating window");
        Attach(window);
        SetWindowSubclass(window, &TWinControl::SubclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
        FSubclassed = true;
    } else {
        RegisterClassFor(params);
        HWND window = CreateWindowExW(params.ExStyle, params.WindowClass.c_str(), FText.c_str(), params.Style,
                                      FLeft, FTop, FWidth, WindowHeight(), params.Parent, id, instance, this);
        if (window == nullptr)
            RaiseLastWin32Error("Error creating window");
    }
    // The recorded styles are the baseline that UpdateWindowStyle compares against.
    FCreatedStyle = FAppliedStyle = params.Style;
    FCreatedExStyle = FAppliedExStyle = params.ExStyle;
    // A new window has all that was asked for (a parent's re-creation makes
    // its children's windows anew too).
    FRecreatePending = FRecreateWaits = false;
    // A control made later lies above its earlier siblings.
    if ((params.Style & WS_CHILD) != 0)
        SetWindowPos(FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The font handle is made once and kept. WM_SETFONT with FALSE applies it without a redraw.
    if (FFontHandle == nullptr)
        FFontHandle = FFont.CreateHandle();
    SendMessageW(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(FFontHandle), FALSE);
    AfterCreateWnd();
    // Child windows are made after this one, in list order, each placed on top, and the layout
    // runs once they all exist.
    for (TWinControl* child : FChildren)
        child->Handle();
    AlignControls();
}

void TWinControl::Attach(HWND window)
{
    FHandle = window;
    // The property is what lets FromHandle and FindControl find this object from the window.
    SetPropW(window, ControlProperty, this);
}

void TWinControl::Detach()
{
    if (FHandle == nullptr)
        return;
    // After this no message of the window reaches the object.
    RemovePropW(FHandle, ControlProperty);
    if (FSubclassed)
        RemoveWindowSubclass(FHandle, &TWinControl::SubclassProc, 1);
    FSubclassed = false;
    FHandle = nullptr;
}

void TWinControl::SaveWindowState()
{
    // The window's text is copied back into FText for the whole subtree, so captions and typed
    // text survive a re-creation.
    if (FHandle != nullptr)
        FText = Text();
    for (TWinControl* child : FChildren)
        child->SaveWindowState();
}

void TWinControl::DestroyHandle()
{
    if (FHandle == nullptr)
        return;
    SaveWindowState();
    DestroyWindow(FHandle); // WM_NCDESTROY detaches this control and its children
    // Detach returns at once when WM_NCDESTROY has already detached the control.
    Detach();
}

void TWinControl::UpdateWindowStyle()
{
    if (FHandle == nullptr)
        return;
    TCreateParams params;
    CreateParams(params);
    // XOR keeps the bits that differ. For example, an applied WS_CHILD | WS_TABSTOP against a
    // newly built WS_CHILD leaves WS_TABSTOP. Visibility, enabling, child/pop-up and topmost are
    // excluded.
    const DWORD style = (FAppliedStyle ^ params.Style) & ~StylesNotUpdated;
    const DWORD exStyle = (FAppliedExStyle ^ params.ExStyle) & ~ExStylesNotUpdated;
    if (style == 0 && exStyle == 0)
        return;
    // Only a child is re-created when NeedsNewWindow rejects an in-place change. A top-level
    // window always takes the change in place.
    if (FParent != nullptr && NeedsNewWindow(params)) {
        RecreateWnd();
        return;
    }
    // The scroll bars through ShowScrollBar, which keeps the system's own
    // record of them; every other bit flipped on the window's present styles.
    const DWORD bars = style & (WS_HSCROLL | WS_VSCROLL);
    const DWORD others = style & ~bars;
    if (others != 0)
        SetWindowLongPtrW(FHandle, GWL_STYLE, GetWindowLongPtrW(FHandle, GWL_STYLE) ^ others);
    if (exStyle != 0)
        SetWindowLongPtrW(FHandle, GWL_EXSTYLE, GetWindowLongPtrW(FHandle, GWL_EXSTYLE) ^ exStyle);
    if ((bars & WS_VSCROLL) != 0)
        ShowScrollBar(FHandle, SB_VERT, (params.Style & WS_VSCROLL) != 0);
    if ((bars & WS_HSCROLL) != 0)
        ShowScrollBar(FHandle, SB_HORZ, (params.Style & WS_HSCROLL) != 0);
    // The applied record moves only by the bits just changed. ExStyleChanged then receives exactly
    // those extended bits.
    FAppliedStyle ^= style;
    FAppliedExStyle ^= exStyle;
    TakeChangedStyles(FHandle);
    if (exStyle != 0)
        ExStyleChanged(exStyle);
}

void TWinControl::RecreateWnd()
{
    // Repeated requests before the posted message is handled collapse into one.
    if (FHandle == nullptr || FRecreatePending)
        return;
    FRecreatePending = true;
    PostRecreation();
}

void TWinControl::PostRecreation()
{
    TWinControl* top = this;
    while (top->FParent != nullptr)
        top = top->FParent;
    // With no top-level window nothing is posted, and the pending flag stays set.
    if (top->FHandle != nullptr)
        PostMessageW(top->FHandle, CM_RECREATEWND, 0, 0);
}

bool TWinControl::InMessage() const
{
    // A control counts as busy when it or any descendant is inside a message, because destroying
    // its window destroys theirs.
    if (FMessageScope != nullptr)
        return true;
    return std::any_of(FChildren.begin(), FChildren.end(), [](const TWinControl* c) { return c->InMessage(); });
}

void TWinControl::RecreatePendingChildren()
{
    // The loop runs over a copy of the list. A control that is not pending is searched deeper. A
    // pending control that is busy is marked to wait; otherwise it is re-created at once, which
    // also rebuilds its descendants.
    for (TWinControl* child : std::vector<TWinControl*>(FChildren)) {
        if (!child->FRecreatePending || child->FHandle == nullptr)
            child->RecreatePendingChildren();
        else if (child->InMessage())
            child->FRecreateWaits = true;
        else
            child->RecreateNow();
    }
}

// The end of a control's outermost message: a re-creation that waited for it,
// of the control or of a parent, is asked for again.
void TWinControl::MessageEnded()
{
    // Parents are checked too, since a parent's re-creation may have been waiting on this child's
    // message.
    for (TWinControl* c = this; c != nullptr; c = c->FParent)
        if (c->FRecreateWaits) {
            c->FRecreateWaits = false;
            c->PostRecreation();
        }
}

void TWinControl::RecreateNow()
{
    const bool hadFocus = ContainsFocus();
    // GW_HWNDPREV is the sibling just above. Inserting the new window after it restores the old
    // stacking position.
    HWND above = GetWindow(FHandle, GW_HWNDPREV);
    // FRecreating keeps the focus restore below from firing OnEnter. The flag is cleared on both
    // the normal and the throwing path.
    FRecreating = true;
    try {
        DestroyHandle();
        CreateWnd();
        SetWindowPos(FHandle, above != nullptr ? above : HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (hadFocus && CanFocus())
            ::SetFocus(FocusWindow());
    } catch (...) {
        FRecreating = false;
        throw;
    }
    FRecreating = false;
}

LRESULT CALLBACK TWinControl::ClassWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TWinControl* control = FromHandle(window);
    // Messages that arrive before WM_NCCREATE have no control yet and get default handling.
    if (control == nullptr && msg == WM_NCCREATE) {
        control = static_cast<TWinControl*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        control->Attach(window);
    }
    if (control == nullptr)
        return DefWindowProcW(window, msg, wParam, lParam);
    return DispatchToControl(control, window, msg, wParam, lParam);
}

LRESULT CALLBACK TWinControl::SubclassProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR, DWORD_PTR refData)
{
    auto* control = reinterpret_cast<TWinControl*>(refData);
    // refData is the object given to SetWindowSubclass. Once the control holds another window,
    // this one's messages pass straight on.
    if (control->FHandle != window)
        return DefSubclassProc(window, msg, wParam, lParam);
    return DispatchToControl(control, window, msg, wParam, lParam);
}

void TWinControl::DefaultHandler(TMessage& m)
{
    if (FHandle == nullptr)
        return;
    // A subclassed window goes on to its system class's procedure, and an own-class window to
    // DefWindowProcW. With no window, Result is left as it was.
    m.Result = FSubclassed ? DefSubclassProc(FHandle, m.Msg, m.WParam, m.LParam)
                           : DefWindowProcW(FHandle, m.Msg, m.WParam, m.LParam);
}

void TWinControl::WndProc(TMessage& m)
{
    switch (m.Msg) {
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
        // Notifications carry the child's window in LParam (WM_DRAWITEM carries it in hwndItem),
        // and the child may take them through Notify. If it does not, the parent's default
        // handling runs.
        if (TWinControl* child = FromHandle(reinterpret_cast<HWND>(m.LParam)); child != nullptr && child->Notify(m))
            return;
        break;
    case WM_DRAWITEM:
        if (TWinControl* child = FromHandle(reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam)->hwndItem);
            child != nullptr && child->Notify(m))
            return;
        break;
    case WM_ERASEBKGND:
        // Own-class windows are erased with the control's brush. System-class windows keep their
        // own erase.
        if (!FSubclassed) {
            RECT r;
            GetClientRect(FHandle, &r);
            FillRect(reinterpret_cast<HDC>(m.WParam), &r, Brush());
            m.Result = 1;
            return;
        }
        break;
    case WM_SETCURSOR:
        if (DoSetCursor(m))
            return;
        break;
    case CM_RECREATEWND:
        // This arrives at the top-level window that PostRecreation posted to.
        RecreatePendingChildren();
        m.Result = 0;
        return;
    case WM_LBUTTONUP:
        // The default handling runs first, then OnMouseUp, with the shift state read at that
        // moment.
        DefaultHandler(m);
        DoMouseUp(m, TMouseButton::mbLeft);
        return;
    case WM_RBUTTONUP:
        DefaultHandler(m);
        DoMouseUp(m, TMouseButton::mbRight);
        return;
    case WM_MBUTTONUP:
        DefaultHandler(m);
        DoMouseUp(m, TMouseButton::mbMiddle);
        return;
    case WM_SETFOCUS:
        DefaultHandler(m);
        // The OnEnter check skips the refocus that RecreateNow does after rebuilding a window.
        if (OnEnter && !FRecreating)
            OnEnter(this);
        return;
    case WM_SIZE:
        // The resize runs first, so AlignControls reads the new client rect.
        DefaultHandler(m);
        AlignControls();
        return;
    default:
        break;
    }
    DefaultHandler(m);
}

bool TWinControl::Notify(TMessage& m)
{
    switch (m.Msg) {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN: {
        HDC dc = reinterpret_cast<HDC>(m.WParam);
        SetBkColor(dc, ColorToRGB(FColor));
        SetTextColor(dc, ColorToRGB(FFont.Color));
        // The brush returned stays owned by the control in FBrush.
        m.Result = reinterpret_cast<LRESULT>(Brush());
        return true;
    }
    default:
        return false;
    }
}

void TWinControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TWinControl::KeyDown(WORD& key, TShiftState shift)
{
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
}

void TWinControl::DoMouseUp(TMessage& m, TMouseButton button)
{
    if (OnMouseUp)
        OnMouseUp(this, button, KeyboardShiftState(), GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
}

bool TWinControl::DoSetCursor(TMessage& m)
{
    // A screen cursor other than crDefault overrides every part of every control window. The
    // control's own cursor applies only in the client area. Returning false leaves the class
    // cursor.
    if (Screen != nullptr && Screen->Cursor() != crDefault) {
        ::SetCursor(CursorHandle(Screen->Cursor()));
        m.Result = TRUE;
        return true;
    }
    if (FCursor != crDefault && LOWORD(m.LParam) == HTCLIENT) {
        ::SetCursor(CursorHandle(FCursor));
        m.Result = TRUE;
        return true;
    }
    return false;
}

HBRUSH TWinControl::Brush()
{
    // The brush is created on first use. SetColor deletes it, so it is rebuilt with the new
    // colour.
    if (FBrush == nullptr)
        FBrush = CreateSolidBrush(ColorToRGB(FColor));
    return FBrush;
}

void TWinControl::SetBounds(int left, int top, int width, int height)
{
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight)
        return;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    ApplyBounds();
    AlignControls();
    // An aligned control has its parent re-laid out, which may overwrite the values just set, for
    // example the width of a top-aligned control.
    if (FAlign != TAlign::alNone)
        RealignParent();
}

void TWinControl::ApplyBounds()
{
    // Without a window the stored values are used when CreateWnd makes one.
    if (FHandle != nullptr)
        SetWindowPos(FHandle, nullptr, FLeft, FTop, FWidth, WindowHeight(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinControl::SetAlign(TAlign value)
{
    FAlign = value;
    RealignParent();
}

void TWinControl::RealignParent()
{
    if (FParent != nullptr)
        FParent->AlignControls();
}

// Lays the aligned children out in the client area: top, bottom, left and
// right ones in that order, each kind in the order the children were made
// (the first one outermost), then the client-aligned one in what is left.
void TWinControl::AlignControls()
{
    // Before a window exists, FWidth and FHeight stand in for the client rect. For example, in a
    // 200×100 client with a top child 20 high, a left child 50 wide and a client child: the top
    // child gets (0,0,200,20), the left child (0,20,50,80) and the client child (50,20,150,80) as
    // left, top, width, height. Invisible children take no space.
    RECT r{0, 0, FWidth, FHeight};
    if (FHandle != nullptr)
        GetClientRect(FHandle, &r);
    const TAlign order[] = {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient};
    for (TAlign align : order) {
        for (TWinControl* c : FChildren) {
            if (c->FAlign != align || !c->FVisible)
                continue;
            switch (align) {
            case TAlign::alTop:
                c->FLeft = r.left, c->FTop = r.top, c->FWidth = r.right - r.left;
                r.top += c->FHeight;
                break;
            case TAlign::alBottom:
                c->FLeft = r.left, c->FTop = r.bottom - c->FHeight, c->FWidth = r.right - r.left;
                r.bottom -= c->FHeight;
                break;
            case TAlign::alLeft:
                c->FLeft = r.left, c->FTop = r.top, c->FHeight = r.bottom - r.top;
                r.left += c->FWidth;
                break;
            case TAlign::alRight:
                c->FLeft = r.right - c->FWidth, c->FTop = r.top, c->FHeight = r.bottom - r.top;
                r.right -= c->FWidth;
                break;
            default:
                c->FLeft = r.left, c->FTop = r.top, c->FWidth = r.right - r.left, c->FHeight = r.bottom - r.top;
                break;
            }
            // The fields are written directly, not through SetBounds, so no realignment recursion
            // starts. A child with a window re-lays its own children when its WM_SIZE arrives.
            c->ApplyBounds();
        }
    }
}

void TWinControl::SetVisible(bool value)
{
    if (FVisible == value)
        return;
    FVisible = value;
    // SW_SHOWNOACTIVATE shows the window without taking activation.
    if (FHandle != nullptr)
        ShowWindow(FHandle, value ? SW_SHOWNOACTIVATE : SW_HIDE);
    // An aligned control being hidden or shown changes the space left for its siblings.
    if (FAlign != TAlign::alNone)
        RealignParent();
}

void TWinControl::SetEnabled(bool value)
{
    // The stored flag changes even without a window, and CreateParams uses it at creation.
    FEnabled = value;
    if (FHandle != nullptr)
        EnableWindow(FHandle, value ? TRUE : FALSE);
}

std::wstring TWinControl::Text() const
{
    if (FHandle == nullptr)
        return FText;
    const int n = GetWindowTextLengthW(FHandle);
    // The buffer has room for the terminator. It is cut to the count actually copied, which may be
    // smaller than the reported length.
    std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
    const int got = GetWindowTextW(FHandle, text.data(), n + 1);
    text.resize(static_cast<std::size_t>(std::max(got, 0)));
    return text;
}

void TWinControl::SetText(const std::wstring& value)
{
    // The text is stored too, so it survives having no window and a re-creation.
    FText = value;
    if (FHandle != nullptr)
        SetWindowTextW(FHandle, value.c_str());
}

void TWinControl::SetColor(TColor value)
{
    FColor = value;
    if (FBrush != nullptr)
        DeleteObject(FBrush);
    FBrush = nullptr;
    if (FHandle != nullptr)
        InvalidateRect(FHandle, nullptr, TRUE);
}

void TWinControl::SetFont(const TFont& value)
{
    FFont = value;
    if (FFontHandle != nullptr)
        DeleteObject(FFontHandle);
    FFontHandle = FFont.CreateHandle();
    if (FHandle != nullptr)
        SendMessageW(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(FFontHandle), TRUE);
}

void TWinControl::SetBiDiMode(TBiDiMode value)
{
    if (FBiDiMode == value)
        return;
    FBiDiMode = value;
    // The mode reaches the window only through the extended styles from ReadingExStyle.
    UpdateWindowStyle();
}

bool TWinControl::CanFocus() const
{
    // Uses the stored flags of this control and every parent, not the windows' states.
    for (const TWinControl* c = this; c != nullptr; c = c->FParent)
        if (!c->FVisible || !c->FEnabled)
            return false;
    return true;
}

void TWinControl::SetFocus()
{
    if (!CanFocus())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    ::SetFocus(Handle());
}

bool TWinControl::Focused() const
{
    return FHandle != nullptr && GetFocus() == FHandle;
}

bool TWinControl::ContainsFocus() const
{
    HWND focus = GetFocus();
    // True also when the focus is in any descendant window.
    return FHandle != nullptr && focus != nullptr && (focus == FHandle || IsChild(FHandle, focus));
}

void TWinControl::Repaint()
{
    if (FHandle == nullptr)
        return;
    InvalidateRect(FHandle, nullptr, TRUE);
    // UpdateWindow paints at once instead of waiting for the queue.
    UpdateWindow(FHandle);
}
