#include "ClipboardWatcher.h"

#include "Application.h"
#include "UtilityWindow.h"

TLxCBViewer::TLxCBViewer(TComponent* owner) : TComponent(owner)
{
    FWndHandle = AllocateHWnd([this](TMessage& message) { WndMethod(message); });
    // Joining sends WM_DRAWCLIPBOARD at once, while Enabled is still false and
    // FNextViewer still null: what is on the clipboard now is not translated.
    FNextViewer = SetClipboardViewer(FWndHandle);
    TriggerOnCreation = true;
    Enabled = true;
}

TLxCBViewer::~TLxCBViewer()
{
    ChangeClipboardChain(FWndHandle, FNextViewer);
    DeallocateHWnd(FWndHandle);
}

void TLxCBViewer::Loaded()
{
    if (TriggerOnCreation)
        ClipboardChanged();
}

void TLxCBViewer::ClipboardChanged()
{
    if (!OnClipboardChanged || !Enabled)
        return;
    try {
        OnClipboardChanged(this);
    } catch (...) {
        // The chain must be served whatever the handler did.
        Application->HandleException(this);
    }
}

void TLxCBViewer::WndMethod(TMessage& message)
{
    switch (message.Msg) {
    case WM_DRAWCLIPBOARD:
        ClipboardChanged();
        if (FNextViewer != nullptr)
            SendMessageA(FNextViewer, message.Msg, message.WParam, message.LParam);
        message.Result = 0;
        break;
    case WM_CHANGECBCHAIN:
        // WParam leaves the chain; LParam is the window that followed it.
        if (reinterpret_cast<HWND>(message.WParam) == FNextViewer)
            FNextViewer = reinterpret_cast<HWND>(message.LParam);
        else if (FNextViewer != nullptr)
            SendMessageA(FNextViewer, message.Msg, message.WParam, message.LParam);
        message.Result = 0;
        break;
    default:
        // The utility window is a Unicode window, so its default handling is too.
        message.Result = DefWindowProcW(FWndHandle, message.Msg, message.WParam, message.LParam);
    }
}
