/*
 * Builds the About form in code: a borderless, centred panel with right-justified labels, two link
 * labels, an OK button and a logo, every coordinate passed through Scale96. The OnCreate handler
 * fills in the title and description. A ten-second timer closes the form through the same handler
 * as the OK button, and closing frees the form. TImage is a small window control that paints one
 * bitmap resource, with the colour key taken from the bitmap's bottom-left pixel.
 */
#include "AboutBox.h"

#include "SettingsFile.h"
#include "Win32Text.h"
#include "ufmModule.h"

#include <shellapi.h>

// ---- TImage ----

TImage::TImage(TComponent* owner, TWinControl* parent) : TWinControl(owner, parent) {}

TImage::~TImage()
{
    // The control owns FPicture, so the GDI bitmap is released with it.
    if (FPicture != nullptr)
        DeleteObject(FPicture);
}

void TImage::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.WindowClass = L"TImage";
}

void TImage::LoadPicture(HINSTANCE module, const wchar_t* name)
{
    // A failed load returns before anything changes, so an earlier picture stays shown.
    auto* picture = static_cast<HBITMAP>(LoadImageW(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (picture == nullptr)
        return;
    BITMAP info{};
    GetObjectW(picture, sizeof info, &info);
    HDC dc = CreateCompatibleDC(nullptr);
    // GetPixel needs the bitmap selected into a memory DC. Column 0 of row bmHeight - 1 is the
    // bottom-left pixel.
    HGDIOBJ old = SelectObject(dc, picture);
    FTransparent = GetPixel(dc, 0, info.bmHeight - 1);
    // The DC's original object is restored before the DC is deleted, so the bitmap is no longer
    // selected anywhere and can be deleted later.
    SelectObject(dc, old);
    DeleteDC(dc);
    if (FPicture != nullptr)
        DeleteObject(FPicture);
    FPicture = picture;
    // Keeps the current left and top and replaces only the width and height with the bitmap's own
    // size.
    SetBounds(Left(), Top(), Scale96(info.bmWidth), Scale96(info.bmHeight));
}

void TImage::WndProc(TMessage& message)
{
    // Only WM_PAINT with a picture loaded is drawn here; all other messages, and painting with no
    // picture, take the base handling.
    if (message.Msg != WM_PAINT || FPicture == nullptr) {
        TWinControl::WndProc(message);
        return;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Handle(), &ps);
    BITMAP info{};
    GetObjectW(FPicture, sizeof info, &info);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, FPicture);
    // Stretches the whole bitmap over the control's width and height, skipping pixels of the key
    // colour so the panel shows through.
    GdiTransparentBlt(dc, 0, 0, Width(), Height(), source, 0, 0, info.bmWidth, info.bmHeight, FTransparent);
    SelectObject(source, old);
    DeleteDC(source);
    EndPaint(Handle(), &ps);
    // A zero result marks the paint as handled; BeginPaint and EndPaint have validated the update
    // region.
    message.Result = 0;
}

// ---- TfrmAbout ----

namespace {

TFont BoxFont(int height, bool bold)
{
    TFont font;
    font.Name = L"Tahoma";
    font.Height = Scale96(height);
    font.Bold = bold;
    return font;
}

// A right-justified label that keeps its right edge as its text grows.
TLabel* MakeLabel(TComponent* owner, TWinControl* parent, int left, int top, int width, int height,
                  const std::wstring& caption, TBiDiMode reading = TBiDiMode::bdRightToLeft)
{
    auto* label = new TLabel(owner, parent);
    label->SetAlignment(TAlignment::taRightJustify);
    label->SetBounds(Scale96(left), Scale96(top), Scale96(width), Scale96(height));
    label->SetFont(BoxFont(-11, true));
    label->SetBiDiMode(reading);
    label->SetCaption(caption);
    return label;
}

// A link: hand cursor, highlight colour, bold and underlined. Like the title
// it stands on the plain panel, so it is drawn in the panel's own colour: the
// same picture a transparent label gives, without repainting what lies below.
void MakeLink(TLabel* label)
{
    // Starts from the label's current font so the name, size and bold set by MakeLabel are kept.
    TFont font = label->Font();
    font.Color = clHighlight;
    font.Underline = true;
    label->SetFont(font);
    label->SetCursor(crHandPoint);
    // Called after the font change, so the bounds are adjusted for the link's font.
    label->AdjustBounds();
}

// Hands a file or address to the shell's open operation; its result is not examined.
void ShellOpen(const std::wstring& target)
{
    ShellExecuteA(Application->Handle(), "open", WideToAnsi(target).c_str(), nullptr, nullptr, SW_SHOW);
}

} // namespace

TfrmAbout::TfrmAbout(TComponent* owner) : TForm(owner)
{
    // With no border, the panel's raised and lowered bevels are the form's only frame.
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetColor(clBtnFace);
    SetFont(BoxFont(-11, true));
    SetPosition(TPosition::poScreenCenter);
    SetClientSize(Scale96(355), Scale96(189));
    OnCreate = [this](TObject* sender) { TntFormCreate(sender); };
    OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };

    timMain = new TTimer(this);
    // At 10000 ms, the box closes itself after ten seconds unless it is closed first.
    timMain->SetInterval(10000);
    timMain->SetOnTimer([this](TObject* sender) { btnOkClick(sender); });

    pnlAbout = new TPanel(this, this);
    pnlAbout->SetBounds(0, 0, Scale96(355), Scale96(189));
    pnlAbout->SetBevelInner(TBevelCut::bvRaised);
    pnlAbout->SetBevelOuter(TBevelCut::bvLowered);

    lblSite = MakeLabel(this, pnlAbout, 127, 138, 165, 13, ProjectSite, TBiDiMode::bdLeftToRight);
    MakeLink(lblSite);
    lblSite->OnClick = [this](TObject* sender) { lblSiteClick(sender); };
    lblEmail = MakeLabel(this, pnlAbout, 116, 162, 127, 13, ProjectEmail, TBiDiMode::bdLeftToRight);
    MakeLink(lblEmail);
    lblEmail->OnClick = [this](TObject* sender) { lblEmailClick(sender); };

    // The caption is a placeholder; TntFormCreate replaces it with the title and version.
    lblTitle = MakeLabel(this, pnlAbout, 147, 18, 60, 33, L"Title", TBiDiMode::bdLeftToRight);
    lblTitle->SetFont(BoxFont(-27, true));

    btnOk = new TBitBtn(this, pnlAbout);
    btnOk->SetBounds(Scale96(14), Scale96(151), Scale96(55), Scale96(25));
    btnOk->SetFont(BoxFont(-11, true));
    btnOk->SetCaption(L"\x062A\x0627\x0626\x064A\x0640\x062F"); // "تائيـد"
    btnOk->LoadGlyph(GetModuleHandleW(nullptr), L"OKGLYPH");
    // Default makes Enter press the button; the modal result and the click handler both lead to
    // closing the form.
    btnOk->SetDefault(true);
    btnOk->SetModalResult(mrOk);
    btnOk->OnClick = [this](TObject* sender) { btnOkClick(sender); };

    // "توسعه‌دهندگان Lumex — فرهنگ لغت آزاد": the Lumex developers, a free dictionary.
    TntLabel1 = MakeLabel(this, pnlAbout, 88, 70, 240, 13,
                          L"\x062A\x0648\x0633\x0639\x0647\x200C\x062F\x0647\x0646\x062F\x06AF\x0627\x0646 Lumex"
                          L" \x2014 \x0641\x0631\x0647\x0646\x06AF \x0644\x063A\x062A \x0622\x0632\x0627\x062F");
    lblDescription = MakeLabel(this, pnlAbout, 255, 91, 74, 13,
                               L"\x0634\x0631\x062D \x0646\x0631\x0645 \x0627\x0641\x0632\x0627\x0631");
    // "برنامه نويسي: توسعه‌دهندگان Lumex": programmed by the Lumex developers.
    TntLabel3 = MakeLabel(this, pnlAbout, 100, 115, 228, 13,
                          L"\x0628\x0631\x0646\x0627\x0645\x0647 \x0646\x0648\x064A\x0633\x064A: "
                          L"\x062A\x0648\x0633\x0639\x0647\x200C\x062F\x0647\x0646\x062F\x06AF\x0627\x0646 Lumex");
    TntLabel4 = MakeLabel(this, pnlAbout, 296, 139, 31, 13, L"\x062A\x0627\x0631 \x0646\x0645\x0627");
    TntLabel5 = MakeLabel(this, pnlAbout, 249, 163, 80, 13,
                          L"\x067E\x0633\x062A \x0627\x0644\x0643\x062A\x0631\x0648\x0646\x064A\x0643");

    Image1 = new TImage(this, pnlAbout);
    Image1->SetBounds(Scale96(221), Scale96(3), Scale96(131), Scale96(63));
    // The picture is loaded after SetBounds, so the bitmap's size replaces the 131 by 63 given
    // here, while 221, 3 stays.
    Image1->LoadPicture(GetModuleHandleW(nullptr), L"LOGO");
}

void TfrmAbout::TntFormCreate(TObject*)
{
    // With the title LUMEX and a version resource of 2.5 this reads "LUMEX 2.5". With no version
    // resource it is the title followed by a space.
    lblTitle->SetCaption(AnsiToWide(AppTitle() + " " + FileVersionText("")));
    // DescriptionText is copied element by element into a wide string, with no code-page
    // conversion.
    lblDescription->SetCaption(std::wstring(DescriptionText.begin(), DescriptionText.end()));
}

void TfrmAbout::lblSiteClick(TObject*)
{
    ShellOpen(lblSite->Caption());
}

void TfrmAbout::lblEmailClick(TObject*)
{
    // The mailto: prefix makes the shell pass the address to the mail handler rather than open it
    // as a file or page.
    ShellOpen(L"mailto:" + lblEmail->Caption());
}

void TfrmAbout::btnOkClick(TObject*)
{
    Close();
}

void TfrmAbout::FormClose(TObject*, TCloseAction& action)
{
    // caFree makes the closed form free itself; stopping the timer keeps it from firing once the
    // form is closing.
    action = TCloseAction::caFree;
    timMain->SetEnabled(false);
}

