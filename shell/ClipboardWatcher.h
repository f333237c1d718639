// The clipboard watcher: a non-visual component whose hidden window sits in
// the system's clipboard viewer chain, raises OnClipboardChanged whenever the
// clipboard's content changes and passes every notice on to the next viewer.
#pragma once

#include "Component.h"
#include "Messages.h"

class TLxCBViewer : public TComponent {
public:
    // Joins the viewer chain at once; the notice that joining brings is
    // neither raised nor passed on.
    explicit TLxCBViewer(TComponent* owner);
    // Leaves the chain, so that the remaining viewers link past this one.
    ~TLxCBViewer() override;

    // Called with the component as sender each time the clipboard changes.
    TNotifyEvent OnClipboardChanged;
    // Whether the event fires once when a stored component finishes loading.
    bool TriggerOnCreation = false;
    // False suppresses the event; the chain is served all the same.
    bool Enabled = false;

    // The after-loading step of a component read from a stored description.
    virtual void Loaded();
    // Raises OnClipboardChanged; an exception from the handler goes to the
    // application's exception handler and goes no further.
    virtual void ClipboardChanged();
    // The window procedure of the hidden window.
    virtual void WndMethod(TMessage& message);

    HWND Handle() const { return FWndHandle; }
    HWND NextViewer() const { return FNextViewer; }

private:
    HWND FWndHandle = nullptr;
    HWND FNextViewer = nullptr;
};
