/*
 * Paints panel bevels and drives a timer from a hidden utility window. A panel whose two bevels
 * are both bvNone leaves all painting to the base control; otherwise it draws the frame itself on
 * WM_PAINT. Each timer setter stores its value and calls UpdateTimer, which kills any running
 * system timer and sets it again only when enabled, with an interval, a handler and a window.
 */
#include "ExtCtrls.h"

#include "UtilityWindow.h"

// ---- TPanel ----

TPanel::TPanel(TComponent* owner, TWinControl* parent) : TWinControl(owner, parent) {}

void TPanel::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.WindowClass = L"TPanel";
}

void TPanel::WndProc(TMessage& m)
{
    if (m.Msg != WM_PAINT || (FBevelInner == TBevelCut::bvNone && FBevelOuter == TBevelCut::bvNone)) {
        TWinControl::WndProc(m);
        return;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Handle(), &ps);
    RECT r;
    GetClientRect(Handle(), &r);
    // Maps a bevel cut to its raised or sunken edge bits; bvNone adds none, so a single bevel
    // draws one ring only.
    const auto edge = [](TBevelCut cut, UINT raised, UINT sunken) {
        return cut == TBevelCut::bvRaised ? raised : cut == TBevelCut::bvLowered ? sunken : 0u;
    };
    const UINT flags = edge(FBevelOuter, BDR_RAISEDOUTER, BDR_SUNKENOUTER) |
                       edge(FBevelInner, BDR_RAISEDINNER, BDR_SUNKENINNER);
    DrawEdge(dc, &r, flags, BF_RECT);
    EndPaint(Handle(), &ps);
    m.Result = 0;
}

// ---- TTimer ----

TTimer::TTimer(TComponent* owner) : TComponent(owner)
{
    FWindow = AllocateHWnd([this](TMessage& m) {
        if (m.Msg == WM_TIMER) {
            Timer();
            m.Result = 0;
        } else {
            m.Result = DefWindowProcW(FWindow, m.Msg, m.WParam, m.LParam);
        }
    });
}

TTimer::~TTimer()
{
    // Disabling first makes UpdateTimer kill the system timer before the window it was set on is
    // freed.
    FEnabled = false;
    UpdateTimer();
    DeallocateHWnd(FWindow);
}

void TTimer::SetInterval(unsigned value)
{
    if (value == FInterval)
        return;
    FInterval = value;
    UpdateTimer();
}

void TTimer::SetEnabled(bool value)
{
    if (value == FEnabled)
        return;
    FEnabled = value;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler)
{
    FOnTimer = std::move(handler);
    UpdateTimer();
}

// Setting the timer again starts its interval afresh.
void TTimer::UpdateTimer()
{
    if (FRunning)
        KillTimer(FWindow, 1);
    FRunning = false;
    if (FEnabled && FInterval != 0 && FOnTimer && FWindow != nullptr)
        FRunning = SetTimer(FWindow, 1, FInterval, nullptr) != 0;
}

void TTimer::Timer()
{
    if (FEnabled && FOnTimer)
        FOnTimer(this);
}
