/*
 * Wraps the system EDIT, COMBOBOX and STATIC classes as library controls. Each sets its class and
 * styles in CreateParams. Setters whose style the system cannot change in place call
 * UpdateWindowStyle, and TMemo's NeedsNewWindow decides whether that needs a new window. The combo
 * box keeps its items and text in fields so a new window can be refilled in AfterCreateWnd, and it
 * subclasses its edit field to report focus, complete typed text and handle the cursor. The label
 * sizes itself to its text and turns clicks and transparent painting into library behaviour.
 */
#include "StdCtrls.h"

#include <commctrl.h>

// ---- TMemo ----

TMemo::TMemo(TComponent* owner, TWinControl* parent) : TWinControl(owner, parent)
{
    SetColor(clWindow);
    SetTabStop(true);
}

void TMemo::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.WindowClass = L"EDIT";
    params.SystemClass = true;
    params.Style |= ES_MULTILINE | ES_AUTOVSCROLL | WS_BORDER;
    if (FReadOnly)
        params.Style |= ES_READONLY;
    // A multi-line edit without ES_AUTOHSCROLL wraps at its right edge, so word wrap is the
    // absence of this style.
    if (!FWordWrap)
        params.Style |= ES_AUTOHSCROLL;
    if (FScrollBars == TScrollStyle::ssVertical || FScrollBars == TScrollStyle::ssBoth)
        params.Style |= WS_VSCROLL;
    if (FScrollBars == TScrollStyle::ssHorizontal || FScrollBars == TScrollStyle::ssBoth)
        params.Style |= WS_HSCROLL;
    // Right-to-left text is aligned to the right as well.
    if (BiDiMode() == TBiDiMode::bdRightToLeft)
        params.Style |= ES_RIGHT;
}

void TMemo::SetReadOnly(bool value)
{
    FReadOnly = value;
    // EM_SETREADONLY changes a live window in place. Without a window, CreateParams applies the
    // field when one is made.
    if (HandleAllocated())
        SendMessageW(Handle(), EM_SETREADONLY, value ? TRUE : FALSE, 0);
}

void TMemo::SetWordWrap(bool value)
{
    // An unchanged value returns early and so avoids restyling or recreating the window.
    if (FWordWrap == value)
        return;
    FWordWrap = value;
    UpdateWindowStyle();
}

void TMemo::SetScrollBars(TScrollStyle value)
{
    if (FScrollBars == value)
        return;
    FScrollBars = value;
    UpdateWindowStyle();
}

// An edit control keeps the alignment and the wrapping it was created with
// (the Edit Control Styles allow no later change; WS_EX_RIGHT becomes ES_RIGHT
// at creation). Of the scroll bars it keeps up to date only those it was
// created with: one shown later stays empty. Those it has are shown and
// hidden in place.
bool TMemo::NeedsNewWindow(const TCreateParams& params) const
{
    const DWORD fixed = ES_LEFT | ES_CENTER | ES_RIGHT | ES_AUTOHSCROLL | ES_MULTILINE;
    if (((CreatedStyle() ^ params.Style) & fixed) != 0 || ((CreatedExStyle() ^ params.ExStyle) & WS_EX_RIGHT) != 0)
        return true;
    // Only newly added bars force a new window. A memo created with WS_VSCROLL and then set to
    // ssBoth is recreated; set back to ssNone, it is kept.
    return (params.Style & ~CreatedStyle() & (WS_HSCROLL | WS_VSCROLL)) != 0;
}

int TMemo::LineCount()
{
    HWND edit = Handle();
    int count = static_cast<int>(SendMessageW(edit, EM_GETLINECOUNT, 0, 0));
    // EM_LINELENGTH takes a character index and measures the line holding it. "a\r\nb\r\n" reports
    // 3 lines with an empty last one, so 2 is returned; empty text gives 0.
    const LRESULT lastStart = SendMessageW(edit, EM_LINEINDEX, count - 1, 0);
    if (count > 0 && SendMessageW(edit, EM_LINELENGTH, lastStart, 0) == 0)
        --count;
    return count;
}

// ---- TComboBox ----

TComboBox::TComboBox(TComponent* owner, TWinControl* parent) : TWinControl(owner, parent)
{
    SetColor(clWindow);
    SetTabStop(true);
}

void TComboBox::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.WindowClass = L"COMBOBOX";
    params.SystemClass = true;
    params.Style |= CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL;
}

int TComboBox::WindowHeight() const
{
    // For a drop-down combo, the window height sets how far the list opens. Height 21 with 8 items
    // of 13 gives 21 + 104 + 2 = 127.
    return Height() + FDropDownCount * FItemHeight + 2;
}

void TComboBox::AfterCreateWnd()
{
    HWND combo = Handle();
    // A new window starts empty, so the item height, the list and the text are restored from the
    // fields.
    SendMessageW(combo, CB_SETITEMHEIGHT, 0, FItemHeight);
    for (const std::wstring& item : FItems)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    SetWindowTextW(combo, FText.c_str());
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    // GetComboBoxInfo names the edit field; if it fails, the first EDIT child is searched for.
    FEdit = GetComboBoxInfo(combo, &info) ? info.hwndItem : FindWindowExW(combo, nullptr, L"EDIT", nullptr);
    if (FEdit != nullptr)
        SetWindowSubclass(FEdit, &TComboBox::EditProc, 2, reinterpret_cast<DWORD_PTR>(this));
}

void TComboBox::SaveWindowState()
{
    // The text is saved before the window goes, and the subclass is removed so no handler keeps
    // pointing at a window about to close.
    if (HandleAllocated())
        FText = Text();
    if (FEdit != nullptr)
        RemoveWindowSubclass(FEdit, &TComboBox::EditProc, 2);
    FEdit = nullptr;
}

HWND TComboBox::EditHandle()
{
    // Handle() makes the window if there is none, and AfterCreateWnd then sets FEdit. The result
    // is null when no edit field was found.
    Handle();
    return FEdit;
}

void TComboBox::SetItemHeight(int value)
{
    FItemHeight = value;
    if (HandleAllocated())
        SendMessageW(Handle(), CB_SETITEMHEIGHT, 0, value);
}

int TComboBox::ItemCount()
{
    return static_cast<int>(SendMessageW(Handle(), CB_GETCOUNT, 0, 0));
}

std::wstring TComboBox::Item(int index)
{
    const LRESULT n = SendMessageW(Handle(), CB_GETLBTEXTLEN, index, 0);
    // CB_ERR, e.g. for an index past the end, gives an empty string.
    if (n == CB_ERR)
        return std::wstring();
    // One more character for the null that CB_GETLBTEXT writes; the resize then drops it.
    std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
    SendMessageW(Handle(), CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(n));
    return text;
}

void TComboBox::AddItem(const std::wstring& text)
{
    InsertItem(static_cast<int>(FItems.size()), text);
}

void TComboBox::InsertItem(int index, const std::wstring& text)
{
    // The window first: a window made now fills its list from FItems.
    HWND combo = Handle();
    // If FItems took the item first, a window made by Handle() would list it and CB_INSERTSTRING
    // would list it again.
    FItems.insert(FItems.begin() + index, text);
    SendMessageW(combo, CB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text.c_str()));
}

void TComboBox::ClearItems()
{
    FItems.clear();
    SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
}

int TComboBox::FindExact(const std::wstring& text)
{
    const LRESULT index = SendMessageW(Handle(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(text.c_str()));
    return index == CB_ERR ? -1 : static_cast<int>(index);
}

void TComboBox::Clear()
{
    SetText(L"");
    ClearItems();
}

void TComboBox::SelectAll()
{
    // Start 0 and end -1 select the whole text of the edit field.
    SendMessageW(Handle(), CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

void TComboBox::WndProc(TMessage& m)
{
    // The combo box gets the focus only to hand it to its edit field, which
    // reports the entry itself.
    if (m.Msg == WM_SETFOCUS) {
        DefaultHandler(m);
        return;
    }
    TWinControl::WndProc(m);
}

// The combo box hands its reading order to its edit field only when it
// creates it; a change in place reaches the field from here.
void TComboBox::ExStyleChanged(DWORD changed)
{
    // Only a change in reading order is passed on to the edit field.
    if (FEdit == nullptr || (changed & WS_EX_RTLREADING) == 0)
        return;
    const LONG_PTR ex = GetWindowLongPtrW(FEdit, GWL_EXSTYLE);
    const bool rightToLeft = (GetWindowLongPtrW(Handle(), GWL_EXSTYLE) & WS_EX_RTLREADING) != 0;
    SetWindowLongPtrW(FEdit, GWL_EXSTYLE, rightToLeft ? ex | WS_EX_RTLREADING : ex & ~WS_EX_RTLREADING);
    TakeChangedStyles(FEdit);
}

LRESULT CALLBACK TComboBox::EditProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                     DWORD_PTR refData)
{
    auto* combo = reinterpret_cast<TComboBox*>(refData);
    TMessageScope scope(combo);
    try {
        return combo->EditMessage(window, msg, wParam, lParam);
    } catch (...) {
        if (Application != nullptr)
            Application->HandleException(combo);
        return 0;
    }
}

LRESULT TComboBox::EditMessage(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SETFOCUS: {
        // The default handler runs first, so the field already has the focus when OnEnter runs.
        const LRESULT result = DefSubclassProc(edit, msg, wParam, lParam);
        const HWND previous = reinterpret_cast<HWND>(wParam);
        // Focus handed on by the combo box itself is the same entry, and focus during recreation
        // is not a new one, so neither fires OnEnter.
        if (OnEnter && previous != Handle() && !Recreating())
            OnEnter(this);
        return result;
    }
    case WM_CHAR: {
        const LRESULT result = DefSubclassProc(edit, msg, wParam, lParam);
        // Only printable characters start completion. Backspace (8) and other control codes do
        // not, so deleting is not undone by a new completion.
        if (FAutoComplete && wParam >= 32 && wParam != 127)
            CompleteFromItems();
        return result;
    }
    case WM_SETCURSOR: {
        TMessage m{msg, wParam, lParam, 0};
        // When DoSetCursor handles the message, its result goes back to the system and the default
        // handler is skipped.
        if (DoSetCursor(m))
            return m.Result;
        break;
    }
    case WM_NCDESTROY:
        // The subclass is removed and FEdit cleared when the field is destroyed, so no stale
        // handle is used later.
        RemoveWindowSubclass(edit, &TComboBox::EditProc, 2);
        if (FEdit == edit)
            FEdit = nullptr;
        break;
    default:
        break;
    }
    return DefSubclassProc(edit, msg, wParam, lParam);
}

// With the caret at the end of what was typed, the first item that begins
// with it fills the field, and the completed part stays selected.
void TComboBox::CompleteFromItems()
{
    const std::wstring typed = Text();
    DWORD selStart = 0, selEnd = 0;
    SendMessageW(FEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart), reinterpret_cast<LPARAM>(&selEnd));
    // Completion runs only with the caret or selection ending at the end of the text: typed "ab"
    // with the caret at 2 goes on.
    if (typed.empty() || selEnd != typed.size())
        return;
    // CB_FINDSTRING finds the first item that begins with the text, letter case ignored; -1
    // searches from the top.
    const LRESULT index = SendMessageW(Handle(), CB_FINDSTRING, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(typed.c_str()));
    if (index == CB_ERR)
        return;
    const std::wstring item = Item(static_cast<int>(index));
    if (item.size() <= typed.size())
        return;
    SetWindowTextW(FEdit, item.c_str());
    // Typed "ab" completed to "abcde" selects "cde", so the next key typed replaces the guess.
    SendMessageW(FEdit, EM_SETSEL, typed.size(), -1);
}

// ---- TLabel ----

TLabel::TLabel(TComponent* owner, TWinControl* parent) : TWinControl(owner, parent) {}

void TLabel::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.WindowClass = L"STATIC";
    params.SystemClass = true;
    // SS_NOTIFY makes the static send STN_CLICKED, which Notify turns into Click. SS_NOPREFIX
    // shows '&' as written.
    params.Style |= SS_NOTIFY | SS_NOPREFIX;
    if (FAlignment == TAlignment::taRightJustify)
        params.Style |= SS_RIGHT;
    else if (FAlignment == TAlignment::taCenter)
        params.Style |= SS_CENTER;
}

void TLabel::SetCaption(const std::wstring& value)
{
    SetText(value);
    // Only a caption change resizes; a later font or alignment change waits for an explicit
    // AdjustBounds.
    if (FAutoSize)
        AdjustBounds();
}

void TLabel::AdjustBounds()
{
    // Measured on a screen DC with a font made from Font(); the old font is put back before the
    // new one is deleted.
    HDC dc = GetDC(nullptr);
    HFONT font = Font().CreateHandle();
    HGDIOBJ old = SelectObject(dc, font);
    const std::wstring text = Text();
    RECT r{0, 0, 0, 0};
    // An empty text is measured as one space, so the label keeps the height of one line.
    DrawTextW(dc, text.empty() ? L" " : text.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    const int width = r.right - r.left;
    // Left 100, Width 50 and a new width of 30 give left 120, so the right edge stays at 150.
    const int left = FAlignment == TAlignment::taRightJustify ? Left() + Width() - width : Left();
    SetBounds(left, Top(), width, r.bottom - r.top);
}

bool TLabel::Notify(TMessage& m)
{
    if (m.Msg == WM_COMMAND && HIWORD(m.WParam) == STN_CLICKED) {
        Click();
        return true;
    }
    if (m.Msg == WM_CTLCOLORSTATIC && FTransparent) {
        HDC dc = reinterpret_cast<HDC>(m.WParam);
        // With a null brush and a transparent text background, the parent's background shows
        // through; the text takes the font's colour.
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ColorToRGB(Font().Color));
        m.Result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        return true;
    }
    return TWinControl::Notify(m);
}
