// The About box: title and version, the dictionary's description, credits,
// and the project's web and e-mail addresses as links. Serves as the
// ten-second start-up splash and as the tray menu's About box; each box is
// shown modally and frees itself when it closes.
#pragma once

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

// A picture from a bitmap resource, its bottom-left pixel's colour drawn
// transparent over the control's colour.
class TImage : public TWinControl {
public:
    TImage(TComponent* owner, TWinControl* parent);
    ~TImage() override;
    // Loads the picture by resource name and sizes the control to it.
    void LoadPicture(HINSTANCE module, const wchar_t* name);

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;

private:
    HBITMAP FPicture = nullptr;
    COLORREF FTransparent = 0;
};

class TfrmAbout : public TForm {
public:
    explicit TfrmAbout(TComponent* owner);

    TTimer* timMain;
    TPanel* pnlAbout;
    TLabel* lblSite;
    TLabel* lblEmail;
    TLabel* lblTitle;
    TBitBtn* btnOk;
    TLabel* TntLabel1;
    TLabel* lblDescription;
    TLabel* TntLabel3;
    TLabel* TntLabel4;
    TLabel* TntLabel5;
    TImage* Image1;

    void lblSiteClick(TObject* sender);
    void lblEmailClick(TObject* sender);
    void btnOkClick(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);
    void TntFormCreate(TObject* sender);

protected:
    const wchar_t* FormClassName() const override { return L"TfrmAbout"; }
};

// The address texts of the links, and what the shell is asked to open for them.
inline constexpr wchar_t ProjectSite[] = L"https://lumex.example.org";
inline constexpr wchar_t ProjectEmail[] = L"lumex@example.org";
