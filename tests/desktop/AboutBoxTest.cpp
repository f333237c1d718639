// The About box as a real window under Wine: its texts, how it closes, and
// that it frees itself; and that it reads whole with the font that stands
// in for Tahoma: every glyph there, every text inside its control, every
// control inside the box and clear of the others.
#include "AboutBox.h"

#include "Win32Text.h"
#include "ufmModule.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

class AboutBox : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (Application == nullptr)
            Application = new TApplication();
        if (Screen == nullptr)
            Screen = new TScreen();
        Application->SetTitle("LUMEX");
    }

    // Runs the box modally; the action runs from inside its modal loop.
    template <class Action>
    void ShowModalWhile(TfrmAbout* box, Action action)
    {
        TTimer kick(nullptr);
        kick.SetInterval(50);
        kick.SetOnTimer([&](TObject*) {
            kick.SetEnabled(false);
            action();
        });
        box->ShowModal();
    }
};

// Watches whether the box has been freed.
struct FreeWatch {
    bool freed = false;
    void Attach(TfrmAbout* box)
    {
        box->OnDestroy = [this](TObject*) { freed = true; };
    }
    // Freeing happens once the queued messages are handled.
    void Settle()
    {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    }
};

TEST_F(AboutBox, ShowsTitleDescriptionAndTheProjectsAddresses)
{
    auto* box = MakeForm<TfrmAbout>(Application);
    // The test program has no version resource: the title ends in the space.
    EXPECT_EQ(box->lblTitle->Caption(), L"LUMEX ");
    EXPECT_EQ(box->lblDescription->Caption(), std::wstring(DescriptionText.begin(), DescriptionText.end()));
    EXPECT_EQ(box->lblSite->Caption(), L"https://lumex.example.org");
    EXPECT_EQ(box->lblEmail->Caption(), L"lumex@example.org");
    EXPECT_EQ(box->btnOk->Caption(), L"\x062A\x0627\x0626\x064A\x0640\x062F");
    EXPECT_NE(box->btnOk->Glyph(), nullptr);
    EXPECT_EQ(box->btnOk->ModalResult(), mrOk);
    EXPECT_TRUE(box->btnOk->IsDefault());
    EXPECT_TRUE(box->timMain->Enabled());
    EXPECT_EQ(box->timMain->Interval(), 10000u);
    delete box;
}

TEST_F(AboutBox, RightJustifiedLabelsKeepTheirRightEdge)
{
    auto* box = MakeForm<TfrmAbout>(Application);
    struct {
        TLabel* label;
        int designRight;
    } labels[] = {{box->lblSite, 127 + 165},   {box->lblEmail, 116 + 127},     {box->lblTitle, 147 + 60},
                  {box->TntLabel1, 88 + 240}, {box->lblDescription, 255 + 74}, {box->TntLabel4, 296 + 31}};
    for (const auto& l : labels)
        EXPECT_EQ(l.label->Left() + l.label->Width(), Scale96(l.designRight)) << std::string(
            l.label->Caption().begin(), l.label->Caption().end());
    delete box;
}

TEST_F(AboutBox, TheTimerClosesTheSplashAndTheBoxFreesItself)
{
    auto* box = MakeForm<TfrmAbout>(Application);
    FreeWatch watch;
    watch.Attach(box);
    TTimer* timer = box->timMain;
    // The ten seconds are not waited for: the timer's own handler runs.
    ShowModalWhile(box, [&] { timer->Timer(); });
    EXPECT_FALSE(timer->Enabled());
    watch.Settle();
    EXPECT_TRUE(watch.freed);
}

TEST_F(AboutBox, EnterClosesIt)
{
    auto* box = MakeForm<TfrmAbout>(Application);
    FreeWatch watch;
    watch.Attach(box);
    box->timMain->SetEnabled(false); // as the tray menu opens it
    HWND window = box->Handle();
    ShowModalWhile(box, [&] {
        HWND focus = GetFocus();
        HWND target = focus != nullptr && (focus == window || IsChild(window, focus)) ? focus : window;
        PostMessageW(target, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    });
    watch.Settle();
    EXPECT_TRUE(watch.freed);
}

// A device context of the control with the control's own font selected.
class ControlFontDC {
public:
    explicit ControlFontDC(HWND control)
        : FControl(control), FDC(GetDC(control)),
          FOld(SelectObject(FDC, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0))))
    {
    }
    ~ControlFontDC()
    {
        SelectObject(FDC, FOld);
        ReleaseDC(FControl, FDC);
    }
    ControlFontDC(const ControlFontDC&) = delete;
    ControlFontDC& operator=(const ControlFontDC&) = delete;

    // The text's extent drawn on one line.
    SIZE Extent(const std::wstring& text) const
    {
        RECT r{0, 0, 0, 0};
        DrawTextW(FDC, text.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        return {r.right - r.left, r.bottom - r.top};
    }

    // The characters the font has no glyph for, the joiners and marks of
    // direction left aside: they are never drawn.
    std::wstring MissingGlyphs(const std::wstring& text) const
    {
        std::vector<WORD> glyphs(text.size());
        GetGlyphIndicesW(FDC, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS);
        std::wstring missing;
        for (size_t i = 0; i < text.size(); ++i)
            if (glyphs[i] == 0xFFFF && (text[i] < 0x200B || text[i] > 0x200F))
                missing += text[i];
        return missing;
    }

private:
    HWND FControl;
    HDC FDC;
    HGDIOBJ FOld;
};

std::string Utf8(const std::wstring& text)
{
    return WideToCodePage(text, CP_UTF8);
}

std::string Describe(const RECT& r)
{
    std::ostringstream out;
    out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
    return out.str();
}

// The control's window in its parent's client coordinates.
RECT RectInParent(HWND control)
{
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

struct NamedControl {
    const char* name;
    TWinControl* control;
};

// Everything on the box's panel, by name.
std::vector<NamedControl> BoxControls(TfrmAbout* box)
{
    return {{"lblTitle", box->lblTitle},   {"Image1", box->Image1},
            {"TntLabel1", box->TntLabel1}, {"lblDescription", box->lblDescription},
            {"TntLabel3", box->TntLabel3}, {"TntLabel4", box->TntLabel4},
            {"lblSite", box->lblSite},     {"TntLabel5", box->TntLabel5},
            {"lblEmail", box->lblEmail},   {"btnOk", box->btnOk}};
}

TEST_F(AboutBox, EveryTextHasItsGlyphsAndFitsItsControl)
{
    auto* box = MakeForm<TfrmAbout>(Application);
    for (const auto& [name, control] : BoxControls(box)) {
        const std::wstring text = control->Text();
        if (text.empty())
            continue; // the picture
        HWND window = control->Handle();
        const ControlFontDC dc(window);
        const SIZE extent = dc.Extent(text);
        RECT client;
        GetClientRect(window, &client);
        int room = client.right;
        if (control == box->btnOk) {
            // The button draws its glyph, a 4-pixel gap and the caption,
            // centred inside its raised frame.
            BITMAP glyph{};
            GetObjectW(box->btnOk->Glyph(), sizeof glyph, &glyph);
            room -= 2 * GetSystemMetrics(SM_CXEDGE) + glyph.bmWidth + 4;
        }
        const std::string what = std::string(name) + " \"" + Utf8(text) + "\"";
        EXPECT_EQ(Utf8(dc.MissingGlyphs(text)), "") << what << ": characters without a glyph";
        EXPECT_LE(extent.cx, room) << what << ": text width against the room for it";
        EXPECT_LE(extent.cy, client.bottom) << what << ": text height against the control's";
    }
    delete box;
}

TEST_F(AboutBox, EveryControlLiesInsideTheBoxClearOfTheOthers)
{
    auto* box = MakeForm<TfrmAbout>(Application);
    // The panel is the box; its bevel, raised inside lowered, takes an edge's width on each side.
    RECT inside;
    GetClientRect(box->pnlAbout->Handle(), &inside);
    InflateRect(&inside, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
    const std::vector<NamedControl> controls = BoxControls(box);
    std::vector<RECT> rects;
    for (const auto& [name, control] : controls) {
        const RECT r = RectInParent(control->Handle());
        rects.push_back(r);
        EXPECT_TRUE(r.left >= inside.left && r.top >= inside.top && r.right <= inside.right &&
                    r.bottom <= inside.bottom)
            << name << " " << Describe(r) << " outside the box's inside " << Describe(inside);
    }
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) {
            RECT common;
            EXPECT_FALSE(IntersectRect(&common, &rects[i], &rects[j]))
                << controls[i].name << " " << Describe(rects[i]) << " covers " << controls[j].name << " "
                << Describe(rects[j]);
        }
    delete box;
}

TEST_F(AboutBox, TwoBoxesOneAfterTheOther)
{
    for (int i = 0; i < 2; ++i) {
        auto* box = MakeForm<TfrmAbout>(Application);
        FreeWatch watch;
        watch.Attach(box);
        box->timMain->SetEnabled(false);
        ShowModalWhile(box, [&] { box->btnOkClick(box->btnOk); });
        watch.Settle();
        EXPECT_TRUE(watch.freed) << "box " << i + 1;
    }
}

} // namespace
