// Windowed controls: position and alignment inside a parent, text, colour,
// font, reading order, focus, and the events that the program handles.
#pragma once

#include "Application.h"
#include "Component.h"
#include "Graphics.h"
#include "Messages.h"

#include <functional>
#include <string>
#include <vector>

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum class TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
enum class TMouseButton { mbLeft, mbRight, mbMiddle };

using TShiftState = unsigned;
inline constexpr TShiftState ssShift = 1;
inline constexpr TShiftState ssAlt = 2;
inline constexpr TShiftState ssCtrl = 4;
TShiftState KeyboardShiftState();

// Makes a living window take style bits just set on it (the system caches
// some of them until the frame is redone) and repaints it.
void TakeChangedStyles(HWND window);

using TKeyEvent = std::function<void(TObject* sender, WORD& key, TShiftState shift)>;
using TMouseEvent = std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;

struct TCreateParams {
    std::wstring WindowClass;   // the window class to create
    bool SystemClass = false;   // a class of the system's, subclassed
    DWORD Style = 0;
    DWORD ExStyle = 0;
    HWND Parent = nullptr;
};

class TWinControl : public TComponent {
public:
    TWinControl(TComponent* owner, TWinControl* parent);
    ~TWinControl() override;

    TWinControl* Parent() const { return FParent; }
    int ControlCount() const { return static_cast<int>(FChildren.size()); }
    TWinControl* Control(int index) const { return FChildren[index]; }
    HWND Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int value) { SetBounds(value, FTop, FWidth, FHeight); }
    void SetTop(int value) { SetBounds(FLeft, value, FWidth, FHeight); }
    void SetWidth(int value) { SetBounds(FLeft, FTop, value, FHeight); }
    void SetHeight(int value) { SetBounds(FLeft, FTop, FWidth, value); }
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign value);

    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);

    std::wstring Text() const;
    void SetText(const std::wstring& value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& value);
    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode value);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value) { FCursor = value; }
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value) { FTabStop = value; }
    int Tag() const { return FTag; }
    void SetTag(int value) { FTag = value; }

    // Whether the control and every parent up to its form are visible and enabled.
    bool CanFocus() const;
    // Raises EInvalidOperation when the control cannot take the focus.
    virtual void SetFocus();
    bool Focused() const;
    // Whether the focus is in the control's window or in one of its children
    // (a combo box's edit field).
    bool ContainsFocus() const;
    // Repaints at once (the slide animations need the new height on screen).
    void Repaint();

    TNotifyEvent OnClick;
    TNotifyEvent OnEnter;
    TKeyEvent OnKeyDown;
    TMouseEvent OnMouseUp;

    // A key pressed in the control: OnKeyDown, which may change the key or
    // take it (key 0). The application's message loop calls it once for each
    // key press, before the window the key was typed in sees it.
    void KeyDown(WORD& key, TShiftState shift);

    static TWinControl* FromHandle(HWND window);
    // The control a window belongs to: its own, or that of the nearest
    // parent window that has one (a combo box for its edit field).
    static TWinControl* FindControl(HWND window);

protected:
    virtual void CreateParams(TCreateParams& params);
    // The window's own state is read back before it is destroyed and given to
    // the new window once created, so that a control can recreate its window.
    virtual void SaveWindowState();
    virtual void CreateWnd();
    virtual void AfterCreateWnd() {}
    void DestroyHandle();
    // Gives the living window what CreateParams now says, after a property
    // changed: the extended and normal styles with SetWindowLongPtr and the
    // scroll bars with ShowScrollBar, then a frame update; the window stays
    // the same. Only when the window cannot take the change (NeedsNewWindow)
    // is it re-created, and that later (RecreateWnd).
    void UpdateWindowStyle();
    // Whether a child control's window must be made anew to take these
    // parameters; by default never. A top-level window always changes in place.
    virtual bool NeedsNewWindow(const TCreateParams&) const { return false; }
    // The styles the window was created with.
    DWORD CreatedStyle() const { return FCreatedStyle; }
    DWORD CreatedExStyle() const { return FCreatedExStyle; }
    // Extended styles just changed in place, for a control to pass on to the
    // windows that it made itself.
    virtual void ExStyleChanged(DWORD) {}
    // Asks for the window to be made anew. It never happens inside a message
    // of the control (or of a child): a message posted to the top-level
    // parent does it once no message of theirs is being handled. The new
    // window keeps its place among its siblings, and the focus when the old
    // one or a child of it had it, without OnEnter.
    void RecreateWnd();
    // The window that takes the focus for the control: a combo box's edit field.
    virtual HWND FocusWindow() { return Handle(); }
    // The size the window is given; a combo box adds its drop-down list.
    virtual int WindowHeight() const { return FHeight; }

    virtual void WndProc(TMessage& message);
    void DefaultHandler(TMessage& message);
    // A message that the parent passes on to the control it is about
    // (WM_COMMAND, WM_CTLCOLOR..., WM_DRAWITEM); true when handled.
    virtual bool Notify(TMessage& message);

public:
    virtual void Click();

protected:
    void DoMouseUp(TMessage& message, TMouseButton button);
    bool DoSetCursor(TMessage& message);
    HBRUSH Brush();
    void AlignControls();
    void SetVisibleFlag(bool value) { FVisible = value; }
    DWORD ReadingExStyle() const;
    // Whether the window is being made anew (RecreateWnd) just now.
    bool Recreating() const { return FRecreating; }

    std::wstring FText;
    HFONT FFontHandle = nullptr;

    // Marks a message of the control's windows as being handled, so that a
    // re-creation waits for its end; it notices a control freed meanwhile.
    class TMessageScope {
    public:
        explicit TMessageScope(TWinControl* control);
        ~TMessageScope();
        TMessageScope(const TMessageScope&) = delete;
        TMessageScope& operator=(const TMessageScope&) = delete;
        bool ControlFreed() const { return FFreed; }

    private:
        friend class TWinControl;
        TWinControl* FControl;
        TMessageScope* FOuter;
        bool FFreed = false;
    };

private:
    static LRESULT CALLBACK ClassWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK SubclassProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR refData);
    friend LRESULT DispatchToControl(TWinControl* control, HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    void Attach(HWND window);
    void Detach();
    void ApplyBounds();
    void RealignParent();
    void RegisterClassFor(const TCreateParams& params);
    bool InMessage() const;
    void PostRecreation();
    void RecreatePendingChildren();
    void RecreateNow();
    void MessageEnded();

    TWinControl* FParent;
    std::vector<TWinControl*> FChildren;
    HWND FHandle = nullptr;
    bool FSubclassed = false;
    bool FRecreating = false;
    bool FRecreatePending = false;
    // A re-creation found the control busy: it is asked for again when the
    // control's message ends.
    bool FRecreateWaits = false;
    TMessageScope* FMessageScope = nullptr;
    DWORD FCreatedStyle = 0, FCreatedExStyle = 0;
    // The styles as the library last set them.
    DWORD FAppliedStyle = 0, FAppliedExStyle = 0;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TAlign FAlign = TAlign::alNone;
    bool FVisible = true;
    bool FEnabled = true;
    TColor FColor = clBtnFace;
    TFont FFont;
    TBiDiMode FBiDiMode = TBiDiMode::bdLeftToRight;
    TCursor FCursor = crDefault;
    bool FTabStop = false;
    int FTag = 0;
    HBRUSH FBrush = nullptr;
};
