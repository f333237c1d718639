// The application object (hidden application window, title, message loop,
// idle event, exception handler) and the screen object (cursor, active form).
#pragma once

#include "Component.h"
#include "Messages.h"

#include <exception>
#include <functional>
#include <string>
#include <vector>

class TForm;
class TApplicationEvents;
// Forms.h: makes a form with its OnCreate and OnDestroy steps.
template <class T>
T* MakeForm(TComponent* owner);

// Cursors by the library's numbers; crDefault leaves each window its own.
using TCursor = int;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crHandPoint = -21;
HCURSOR CursorHandle(TCursor cursor);

using TIdleEvent = std::function<void(TObject* sender, bool& done)>;
using TExceptionEvent = std::function<void(TObject* sender, const std::exception& error)>;

class TApplication : public TComponent {
public:
    // Creates the hidden application window, titled with the default title
    // derived from the executable's name.
    TApplication();
    ~TApplication() override;

    HWND Handle() const { return FHandle; }
    std::string Title() const;
    void SetTitle(const std::string& title);

    // The deferred start-up step: COM for this thread.
    void Initialize();
    // Its counterpart at the end of the process.
    void UninitializeCom();

    TForm* MainForm() const { return FMainForm; }
    // Whether the message loop (and the main form's creation) shows the main form.
    bool ShowMainForm() const { return FShowMainForm; }
    void SetShowMainForm(bool value) { FShowMainForm = value; }

    // Makes a form owned by the application (its OnCreate has run); the first
    // one becomes the main form. A form designed visible shows.
    template <class T>
    T* CreateForm()
    {
        T* form = MakeForm<T>(this);
        FormCreated(form);
        return form;
    }

    void Run();
    // One message, or when the queue is empty the idle event and a wait.
    void HandleMessage();
    // Every message waiting, without the idle event.
    void ProcessMessages();
    // Posts the quit message; the loop that takes it ends the application.
    void Terminate();
    bool Terminated() const { return FTerminated; }

    // Inside a catch block: reports the exception being handled (OnException
    // when assigned, else the standard error box) and carries on.
    void HandleException(TObject* sender);
    void ShowException(const std::exception& error);
    TExceptionEvent OnException;
    TIdleEvent OnIdle;

    void Restore();
    void BringToFront();

    // Runs the idle event once; true when the handlers let the loop wait.
    bool Idle();

private:
    friend class TForm;
    friend class TApplicationEvents;
    void FormCreated(TForm* form);
    void SetMainForm(TForm* form) { FMainForm = form; }
    void FormDestroyed(TForm* form);
    bool ProcessMessage(MSG& msg);
    bool KeyTaken(MSG& msg);
    static LRESULT CALLBACK WndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

    HWND FHandle = nullptr;
    TForm* FMainForm = nullptr;
    bool FShowMainForm = true;
    bool FTerminated = false;
    bool FComInitialized = false;
    std::vector<TApplicationEvents*> FEvents;
};

// The application's events as a component (owned by a data module).
class TApplicationEvents : public TComponent {
public:
    explicit TApplicationEvents(TComponent* owner);
    ~TApplicationEvents() override;
    TIdleEvent OnIdle;
};

class TScreen {
public:
    TScreen();
    ~TScreen();
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor cursor);
    TForm* ActiveForm() const { return FActiveForm; }
    int PixelsPerInch() const { return FPixelsPerInch; }
    int Width() const;
    int Height() const;

private:
    friend class TForm;
    friend class TApplication;
    void SetActiveForm(TForm* form) { FActiveForm = form; }
    TCursor FCursor = crDefault;
    TForm* FActiveForm = nullptr;
    int FPixelsPerInch = 96;
};

extern TApplication* Application;
extern TScreen* Screen;

// A size or position of the 96-dpi design at the screen's real resolution.
int Scale96(int designValue);
