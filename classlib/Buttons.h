// Buttons: the speed button that stays down, and the button with a picture.
#pragma once

#include "Controls.h"

// A flat button that never takes the focus. With a group index it stays down
// when clicked; with AllUp allowed a second click lets it up again.
class TSpeedButton : public TWinControl {
public:
    TSpeedButton(TComponent* owner, TWinControl* parent);

    std::wstring Caption() const { return Text(); }
    void SetCaption(const std::wstring& value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int value) { FGroupIndex = value; }
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool value) { FAllowAllUp = value; }
    bool Down() const { return FDown; }
    // Changes the state only; OnClick does not run.
    void SetDown(bool value);

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;

private:
    void Paint(HDC dc);
    void MouseReleased(int x, int y);

    int FGroupIndex = 0;
    bool FAllowAllUp = false;
    bool FDown = false;
    bool FPressing = false;
};

// A push button that draws a 16-colour-or-more bitmap as its glyph, the colour
// of the bitmap's bottom-left pixel drawn transparent, beside its caption.
class TBitBtn : public TWinControl {
public:
    TBitBtn(TComponent* owner, TWinControl* parent);
    ~TBitBtn() override;

    std::wstring Caption() const { return Text(); }
    void SetCaption(const std::wstring& value) { SetText(value); }
    // Loads the glyph from a bitmap resource of the module, by name.
    void LoadGlyph(HINSTANCE module, const wchar_t* name);
    // Takes the bitmap over as the glyph.
    void SetGlyph(HBITMAP bitmap);
    HBITMAP Glyph() const { return FGlyph; }
    COLORREF TransparentColor() const { return FTransparent; }
    bool IsDefault() const { return FDefault; }
    void SetDefault(bool value) { FDefault = value; }
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int value) { FModalResult = value; }

    void Click() override;

protected:
    void CreateParams(TCreateParams& params) override;
    bool Notify(TMessage& message) override;

private:
    void Draw(const DRAWITEMSTRUCT& item);

    HBITMAP FGlyph = nullptr;       // as loaded
    HBITMAP FGlyphAlpha = nullptr;  // 32-bit, the transparent colour with alpha 0
    COLORREF FTransparent = 0;
    bool FDefault = false;
    int FModalResult = 0;
};
