// Top-level forms: borderless or framed, optionally on top of other windows,
// shown and hidden, modal, with their create, show, close and destroy events.
#pragma once

#include "Controls.h"

enum class TFormBorderStyle { bsNone, bsSingle, bsDialog };
enum class TFormStyle { fsNormal, fsStayOnTop };
enum class TPosition { poDesigned, poScreenCenter };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;

using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;

template <class T>
class TCreatedForm;

// A form is made only by Application->CreateForm<T>() or MakeForm<T>(owner):
// a form class is abstract, and what they make is a TCreatedForm<T>, which
// runs the OnCreate step once T's constructor has finished and the OnDestroy
// step before T's destructor starts, whoever frees the form.
class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value) { FBorderStyle = value; }
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition value) { FPosition = value; }
    std::wstring Caption() const { return Text(); }
    void SetCaption(const std::wstring& value) { SetText(value); }
    void SetClientSize(int width, int height);
    int ClientWidth();
    int ClientHeight();

    // Whether the form shows itself once created: its stored Visible.
    bool DesignedVisible() const { return FDesignedVisible; }
    void SetDesignedVisible(bool value) { FDesignedVisible = value; }
    void SetVisible(bool value) override;
    void SetFocus() override;

    // Closes through OnClose: the main form ends the application, a modal
    // form ends its loop, any other is hidden or freed as OnClose says.
    void Close();
    TModalResult ShowModal();
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }
    // Frees the form once the messages now queued have been handled.
    void Release();
    // Enter presses the form's default button; true when a button took it.
    bool DialogKey(WORD key);

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnDestroy;
    TCloseEvent OnClose;

protected:
    // The window class of the form, by default the form's class name.
    virtual const wchar_t* FormClassName() const { return L"TForm"; }
    void CreateParams(TCreateParams& params) override;
    void AfterCreateWnd() override;
    void WndProc(TMessage& message) override;

private:
    template <class T>
    friend class TCreatedForm;
    // Only the library can name this, so only TCreatedForm can be made.
    struct TMadeByFactory {};
    virtual void MadeByFactory(TMadeByFactory) = 0;
    // OnCreate, once; an exception from it is reported and the form kept.
    void RunCreateStep();
    // OnDestroy, once, for a form whose OnCreate step ran.
    void RunDestroyStep();
    void ShowForm();
    void CenterOnScreen();

    TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSingle;
    TFormStyle FFormStyle = TFormStyle::fsNormal;
    TPosition FPosition = TPosition::poDesigned;
    bool FDesignedVisible = false;
    bool FModal = false;
    bool FCreated = false;
    bool FDestroyed = false;
    TModalResult FModalResult = mrNone;
    HWND FFocusedChild = nullptr;
};

// The most-derived class of every form.
template <class T>
class TCreatedForm final : public T {
private:
    template <class U>
    friend U* MakeForm(TComponent* owner);
    explicit TCreatedForm(TComponent* owner) : T(owner) { TForm::RunCreateStep(); }

public:
    ~TCreatedForm() override { TForm::RunDestroyStep(); }

private:
    void MadeByFactory(TForm::TMadeByFactory) override {}
};

// Makes a form owned by the owner, its OnCreate run; unlike the application's
// CreateForm it does not show a form designed visible.
template <class T>
T* MakeForm(TComponent* owner)
{
    return new TCreatedForm<T>(owner);
}
