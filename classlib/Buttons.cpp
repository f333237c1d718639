/*
 * Draws two kinds of button by hand, both using a shared frame painter that uses the visual-style
 * functions when they can be found and the classic frame otherwise. The speed button has its own
 * window class and handles painting and the mouse itself: a press captures the mouse, and a
 * release inside the client area counts as a click. The bitmap button is a system BUTTON with the
 * owner-draw style, so its parent's window procedure forwards WM_DRAWITEM and WM_COMMAND to its
 * Notify. It draws its glyph from a 32-bit alpha copy made whenever a glyph is set.
 */
#include "Buttons.h"

#include "Forms.h"
#include "LibExceptions.h"
#include "SystemLibrary.h"

#include <uxtheme.h>
#include <vssym32.h>
#include <windowsx.h>

#include <cstdlib>

namespace {

// The visual-style functions, taken from the system's theme DLL at first use.
struct ThemeFunctions {
    decltype(&OpenThemeData) Open;
    decltype(&DrawThemeBackground) DrawBackground;
    decltype(&CloseThemeData) Close;
    // False when any lookup came back null, for instance when the DLL did not load. Callers then
    // fall back to the classic frame.
    bool Present() const { return Open != nullptr && DrawBackground != nullptr && Close != nullptr; }
};

const ThemeFunctions& Theme()
{
    // Both are function-local statics, so the library is loaded and the three functions are looked
    // up on the first call only. Every later call returns the same table.
    static const TSystemLibrary library(L"uxtheme.dll");
    static const ThemeFunctions functions{library.Find<decltype(OpenThemeData)>("OpenThemeData"),
                                          library.Find<decltype(DrawThemeBackground)>("DrawThemeBackground"),
                                          library.Find<decltype(CloseThemeData)>("CloseThemeData")};
    return functions;
}

// The frame of a push button in the system's visual style when there is one.
void DrawButtonFrame(HWND window, HDC dc, RECT r, bool pressed, bool flat)
{
    const ThemeFunctions& theme = Theme();
    // OpenThemeData returns null when no visual style is active for the window, which also leads
    // to the classic frame. The themed path ignores flat.
    if (HTHEME data = theme.Present() ? theme.Open(window, L"BUTTON") : nullptr) {
        theme.DrawBackground(data, dc, BP_PUSHBUTTON, pressed ? PBS_PRESSED : PBS_NORMAL, &r, nullptr);
        theme.Close(data);
        return;
    }
    // On the classic path flat removes the 3-D edge, and pushed draws the sunken frame.
    UINT state = DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0) | (flat ? DFCS_FLAT : 0);
    DrawFrameControl(dc, &r, DFC_BUTTON, state);
}

} // namespace

// ---- TSpeedButton ----

TSpeedButton::TSpeedButton(TComponent* owner, TWinControl* parent) : TWinControl(owner, parent) {}

void TSpeedButton::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    // This is not a system class, so the base CreateWnd registers it with ClassWndProc, and
    // WndProc below receives the painting and mouse messages.
    params.WindowClass = L"TSpeedButton";
}

// The caption is painted by Paint rather than by the system, so the window must be invalidated for
// a new caption to show.
void TSpeedButton::SetCaption(const std::wstring& value)
{
    SetText(value);
    if (HandleAllocated())
        InvalidateRect(Handle(), nullptr, TRUE);
}

void TSpeedButton::SetDown(bool value)
{
    // An unchanged state returns at once, so no repaint is queued.
    if (FDown == value)
        return;
    FDown = value;
    if (HandleAllocated())
        InvalidateRect(Handle(), nullptr, TRUE);
}

// The button looks pressed while it is down or while the mouse is held on it, and its caption then
// moves one pixel right and down. The font selected here is the one CreateWnd made for the
// control.
void TSpeedButton::Paint(HDC dc)
{
    RECT r;
    GetClientRect(Handle(), &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    DrawButtonFrame(Handle(), dc, r, FDown || FPressing, true);
    const std::wstring caption = Caption();
    HGDIOBJ old = SelectObject(dc, FFontHandle);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(Font().Color));
    if (FDown || FPressing)
        OffsetRect(&r, 1, 1);
    DrawTextW(dc, caption.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
}

// A release over the button is a click: a grouped button goes down, or up
// again when all may be up; then OnClick runs with the new state.
void TSpeedButton::MouseReleased(int x, int y)
{
    RECT r;
    GetClientRect(Handle(), &r);
    const POINT p{x, y};
    // A release outside the client area, after the mouse was dragged off, is not a click.
    if (!PtInRect(&r, p))
        return;
    // With a group index: an up button goes down; a down button goes up only when FAllowAllUp is
    // true, otherwise SetDown(true) changes nothing. With index 0 the state never changes.
    if (FGroupIndex != 0)
        SetDown(FDown ? !FAllowAllUp : true);
    Click();
}

void TSpeedButton::WndProc(TMessage& m)
{
    switch (m.Msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Handle(), &ps);
        Paint(dc);
        EndPaint(Handle(), &ps);
        return;
    }
    // Paint fills the whole client area itself, so erasing is skipped to avoid flicker.
    case WM_ERASEBKGND:
        m.Result = 1;
        return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The capture makes the release arrive here even when it happens outside the button.
        // Neither case calls the base handler.
        FPressing = true;
        SetCapture(Handle());
        InvalidateRect(Handle(), nullptr, TRUE);
        return;
    case WM_LBUTTONUP: {
        // The press flag is saved before it is cleared, so a click needs a press that began on
        // this button. OnMouseUp still runs for every left release.
        const bool wasPressing = FPressing;
        FPressing = false;
        if (GetCapture() == Handle())
            ReleaseCapture();
        InvalidateRect(Handle(), nullptr, TRUE);
        if (wasPressing)
            MouseReleased(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
        DoMouseUp(m, TMouseButton::mbLeft);
        return;
    }
    case WM_CAPTURECHANGED:
        // When another window takes the capture, the press is cancelled, so no later release can
        // click.
        FPressing = false;
        InvalidateRect(Handle(), nullptr, TRUE);
        return;
    default:
        TWinControl::WndProc(m);
    }
}

// ---- TBitBtn ----

TBitBtn::TBitBtn(TComponent* owner, TWinControl* parent) : TWinControl(owner, parent)
{
    // The flag is turned into WS_TABSTOP by the base CreateParams.
    SetTabStop(true);
}

TBitBtn::~TBitBtn()
{
    // Both bitmaps belong to the button, since SetGlyph takes over the one it is given.
    if (FGlyph != nullptr)
        DeleteObject(FGlyph);
    if (FGlyphAlpha != nullptr)
        DeleteObject(FGlyphAlpha);
}

void TBitBtn::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    // The system class makes CreateWnd subclass the window. BS_OWNERDRAW makes the parent receive
    // WM_DRAWITEM, which it routes to Notify and then Draw.
    params.WindowClass = L"BUTTON";
    params.SystemClass = true;
    params.Style |= BS_OWNERDRAW;
}

namespace {

// A top-down 32-bit copy of the glyph whose pixels of the transparent colour
// have alpha 0 and all others alpha 255, ready for AlphaBlend.
HBITMAP MakeAlphaGlyph(HBITMAP glyph, int width, int height, COLORREF transparent)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows top-down, so index i is row i / width and column i % width,
    // counted from the top-left.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    // On failure the button has no alpha copy, and Draw then skips the glyph.
    HBITMAP result = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (result == nullptr)
        return nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    // GetDIBits converts the glyph, whatever its depth, into the 32-bit layout described by info.
    GetDIBits(dc, glyph, 0, static_cast<UINT>(height), bits, &info, DIB_RGB_COLORS);
    DeleteDC(dc);
    auto* pixels = static_cast<DWORD*>(bits);
    // DIB pixels hold red in bits 16–23 and blue in bits 0–7, the reverse of a COLORREF. For
    // example RGB(0,128,255), stored as 0x00FF8000, becomes the key 0x000080FF.
    const DWORD key = (GetRValue(transparent) << 16) | (GetGValue(transparent) << 8) | GetBValue(transparent);
    for (int i = 0; i < width * height; ++i)
        pixels[i] = (pixels[i] & 0xFFFFFF) == key ? 0 : (pixels[i] | 0xFF000000u);
    return result;
}

} // namespace

void TBitBtn::LoadGlyph(HINSTANCE module, const wchar_t* name)
{
    auto* bitmap = static_cast<HBITMAP>(LoadImageW(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    // Throwing before SetGlyph keeps the current glyph when the resource is missing.
    if (bitmap == nullptr)
        throw EInvalidOperation("Bitmap resource not found");
    SetGlyph(bitmap);
}

void TBitBtn::SetGlyph(HBITMAP bitmap)
{
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    // Bitmaps stored top-down report a negative height.
    const int height = std::abs(info.bmHeight);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // The bitmap is selected into a memory DC only to read the pixel, and is deselected before the
    // DC is deleted.
    FTransparent = GetPixel(dc, 0, height - 1); // the bottom-left pixel
    SelectObject(dc, old);
    DeleteDC(dc);
    if (FGlyph != nullptr)
        DeleteObject(FGlyph);
    if (FGlyphAlpha != nullptr)
        DeleteObject(FGlyphAlpha);
    FGlyph = bitmap;
    // FGlyph keeps the bitmap as given for Glyph(), while drawing uses only the alpha copy.
    FGlyphAlpha = MakeAlphaGlyph(bitmap, info.bmWidth, height, FTransparent);
    if (HandleAllocated())
        InvalidateRect(Handle(), nullptr, TRUE);
}

bool TBitBtn::Notify(TMessage& m)
{
    // The parent forwards WM_COMMAND here when its LParam is this button's window. An owner-drawn
    // button reports a quick second press as BN_DOUBLECLICKED, which is counted as a click too.
    if (m.Msg == WM_COMMAND && (HIWORD(m.WParam) == BN_CLICKED || HIWORD(m.WParam) == BN_DOUBLECLICKED)) {
        Click();
        return true;
    }
    if (m.Msg == WM_DRAWITEM) {
        Draw(*reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam));
        // TRUE tells the system the item has been drawn.
        m.Result = TRUE;
        return true;
    }
    return TWinControl::Notify(m);
}

void TBitBtn::Click()
{
    // A button with a modal result closes its modal form with that result.
    if (FModalResult != 0) {
        // The modal result goes to the nearest form among the parents, and is set before OnClick
        // runs in the base Click.
        for (TWinControl* c = Parent(); c != nullptr; c = c->Parent())
            if (auto* form = dynamic_cast<TForm*>(c)) {
                form->SetModalResult(FModalResult);
                break;
            }
    }
    TWinControl::Click();
}

void TBitBtn::Draw(const DRAWITEMSTRUCT& item)
{
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    DrawButtonFrame(item.hwndItem, dc, r, pressed, false);
    const std::wstring caption = Caption();
    int glyphWidth = 0, glyphHeight = 0;
    if (FGlyph != nullptr) {
        BITMAP info{};
        GetObjectW(FGlyph, sizeof info, &info);
        glyphWidth = info.bmWidth;
        glyphHeight = std::abs(info.bmHeight);
    }
    // The font is selected before measuring, so the text extent uses the control's own font.
    HGDIOBJ oldFont = SelectObject(dc, FFontHandle);
    SIZE text{0, 0};
    if (!caption.empty())
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
    // The glyph and caption are centred together, with 4 pixels between them only when both are
    // present. In a 100-pixel-wide rect with a 16-pixel glyph and 40-pixel text, total is 60 and x
    // is 20: the glyph is drawn at 20 and the text at 40, each one pixel further when pressed.
    const int gap = (glyphWidth > 0 && text.cx > 0) ? 4 : 0;
    const int total = glyphWidth + gap + text.cx;
    int x = (r.left + r.right - total) / 2 + (pressed ? 1 : 0);
    const int offset = pressed ? 1 : 0;
    if (FGlyphAlpha != nullptr) {
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(source, FGlyphAlpha);
        const int y = (r.top + r.bottom - glyphHeight) / 2 + offset;
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        GdiAlphaBlend(dc, x, y, glyphWidth, glyphHeight, source, 0, 0, glyphWidth, glyphHeight, blend);
        SelectObject(source, old);
        DeleteDC(source);
        x += glyphWidth + gap;
    }
    if (!caption.empty()) {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ColorToRGB(Font().Color));
        RECT tr{x, r.top + offset, x + text.cx, r.bottom + offset};
        DrawTextW(dc, caption.c_str(), -1, &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc, oldFont);
    // The focus rectangle sits 3 pixels inside the frame.
    if ((item.itemState & ODS_FOCUS) != 0) {
        RECT fr = r;
        InflateRect(&fr, -3, -3);
        DrawFocusRect(dc, &fr);
    }
}
