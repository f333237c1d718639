// The About box as a real window under Wine: its texts, how it closes, and
// that it frees itself.
#include "ufmAbout.h"

#include "ufmModule.h"

#include <gtest/gtest.h>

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
    auto* box = new TfrmAbout(Application);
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
    auto* box = new TfrmAbout(Application);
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
    auto* box = new TfrmAbout(Application);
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
    auto* box = new TfrmAbout(Application);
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

TEST_F(AboutBox, TwoBoxesOneAfterTheOther)
{
    for (int i = 0; i < 2; ++i) {
        auto* box = new TfrmAbout(Application);
        FreeWatch watch;
        watch.Attach(box);
        box->timMain->SetEnabled(false);
        ShowModalWhile(box, [&] { box->btnOkClick(box->btnOk); });
        watch.Settle();
        EXPECT_TRUE(watch.freed) << "box " << i + 1;
    }
}

} // namespace
