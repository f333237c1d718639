// Panels and timers.
#pragma once

#include "Controls.h"

enum class TBevelCut { bvNone, bvLowered, bvRaised };

// A plain window in its colour, with optional inner and outer bevels.
class TPanel : public TWinControl {
public:
    TPanel(TComponent* owner, TWinControl* parent);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut value) { FBevelInner = value; }
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value) { FBevelOuter = value; }

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;

private:
    TBevelCut FBevelInner = TBevelCut::bvNone;
    TBevelCut FBevelOuter = TBevelCut::bvRaised;
};

// A window-message timer on a hidden utility window. It runs while it is
// enabled, has an interval and has a handler.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    void SetOnTimer(TNotifyEvent handler);
    // Whether the system timer is set now.
    bool Running() const { return FRunning; }

    // What the system timer does when it fires.
    void Timer();

private:
    void UpdateTimer();

    HWND FWindow = nullptr;
    unsigned FInterval = 1000;
    bool FEnabled = true;
    bool FRunning = false;
    TNotifyEvent FOnTimer;
};
