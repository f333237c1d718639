// The translator window under Wine: its real controls driven as a user would
// (text in the word box, Enter, clicks), the timers' handlers called directly.
#include "WineTestApp.h"

#include "SingleInstance.h"
#include "TranslatorWindow.h"
#include "ufmModule.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace {

// The pane text expected after "house" is translated, and the text it shows for an English word
// with no entry.
const std::wstring HouseMeaning = L"خانه،منزل،";
const std::wstring NotFound = L"پيدا نشد!";

// Each test gets a new main form with the data folder pointing at the test data; TearDown deletes
// the form and fails the test if any error was reported meanwhile.
class TranslatorWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ReportedErrors.clear();
        SetDataFolder(TestDataFolder());
        form = Application->CreateForm<TfrmMain>(); // designed visible: it shows
        PumpMessages();
    }
    void TearDown() override
    {
        delete form;
        PumpMessages();
        // gtest only builds the message when the check fails, so front() is called only on a
        // non-empty list.
        EXPECT_TRUE(ReportedErrors.empty()) << ReportedErrors.front();
    }

    // Puts the text into the word box's edit field and presses Enter there.
    void TypeAndEnter(const std::wstring& text)
    {
        // The text is set directly, so no key handler sees individual characters; only the Enter
        // below arrives as a keystroke.
        SetWindowTextW(form->cmbWord->EditHandle(), text.c_str());
        // The lParam gives repeat count 1 and scan code 0x1C in bits 16–23; posting routes the key
        // through the message loop as a real press would, and PumpMessages then delivers it.
        PostMessageW(form->cmbWord->EditHandle(), WM_KEYDOWN, VK_RETURN, 0x001C0001);
        PumpMessages();
    }
    std::wstring WindowText(HWND window)
    {
        wchar_t text[1024] = {};
        // Texts longer than 1023 characters are cut.
        GetWindowTextW(window, text, 1024);
        return text;
    }
    std::wstring WordBox() { return WindowText(form->cmbWord->Handle()); }
    std::wstring Pane() { return WindowText(form->txtMean->Handle()); }
    LONG_PTR ExStyle(TWinControl* c) { return GetWindowLongPtrW(c->Handle(), GWL_EXSTYLE); }
    LONG_PTR Style(TWinControl* c) { return GetWindowLongPtrW(c->Handle(), GWL_STYLE); }
    std::vector<std::wstring> History()
    {
        std::vector<std::wstring> items;
        for (int i = 0; i < form->cmbWord->ItemCount(); ++i)
            items.push_back(form->cmbWord->Item(i));
        return items;
    }
    RECT ParentRect(TWinControl* c)
    {
        RECT r;
        GetWindowRect(c->Handle(), &r);
        // The RECT is passed as its two corner points, turning screen coordinates into the
        // parent's client coordinates.
        MapWindowPoints(nullptr, GetParent(c->Handle()), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    void Click(HWND window)
    {
        // Sent down and up at client point (3,3); PumpMessages then handles whatever the click
        // posted.
        SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
        PumpMessages();
    }
    // Copies the text as another program would; the window's clipboard
    // watcher hears of it at once.
    void CopyToClipboard(const std::wstring& text)
    {
        // The form's window becomes the clipboard owner for this write.
        ASSERT_TRUE(OpenClipboard(form->Handle()));
        EmptyClipboard();
        // One extra wchar_t leaves room for the terminating zero that CF_UNICODETEXT needs.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        std::memcpy(GlobalLock(block), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(block);
        // Once SetClipboardData succeeds the system owns the block, so it is not freed here.
        SetClipboardData(CF_UNICODETEXT, block);
        CloseClipboard();
        PumpMessages();
    }

    TfrmMain* form = nullptr;
};

TEST_F(TranslatorWindow, StartsAsABorderlessSeeThroughStripWithTheWordBarOpen)
{
    RECT client;
    GetClientRect(form->Handle(), &client);
    EXPECT_EQ(client.right, Scale96(206));
    EXPECT_EQ(client.bottom, Scale96(165));
    EXPECT_EQ(Style(form) & (WS_CAPTION | WS_THICKFRAME), 0);
    EXPECT_NE(ExStyle(form) & WS_EX_TOPMOST, 0);
    EXPECT_NE(ExStyle(form) & WS_EX_TOOLWINDOW, 0);
    // An assertion, because the colour-key query below means nothing on a window that is not
    // layered.
    ASSERT_NE(ExStyle(form) & WS_EX_LAYERED, 0);
    COLORREF key = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(form->Handle(), &key, nullptr, &flags));
    EXPECT_EQ(key, RGB(0, 0, 255));
    EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY));

    EXPECT_EQ(form->txtMean->Height(), 0);
    const RECT bar = ParentRect(form->pnlDic);
    EXPECT_EQ(bar.top, Scale96(143));
    EXPECT_EQ(bar.bottom, Scale96(165));
    const RECT combo = ParentRect(form->cmbWord);
    EXPECT_EQ(combo.left, Scale96(24));
    EXPECT_EQ(combo.right - combo.left, Scale96(160));
    const RECT button = ParentRect(form->btnShrinkCombo);
    EXPECT_EQ(button.left, Scale96(185));
    EXPECT_EQ(button.top, Scale96(143));
    // No previous sibling in the z-order means no control is drawn above the button.
    EXPECT_EQ(GetWindow(form->btnShrinkCombo->Handle(), GW_HWNDPREV), nullptr) << "the collapse button lies on top";

    EXPECT_TRUE(form->btnEnFa->Down());
    EXPECT_EQ(form->btnEnFa->Caption(), L"En");
    EXPECT_EQ(form->btnShrinkCombo->Tag(), 1);
    EXPECT_NE(form->btnShrinkCombo->Glyph(), nullptr);
    EXPECT_FALSE(form->timShrinkMemo->Running());
    EXPECT_TRUE(form->timShrinkCombo->Running());
    // The word box folds after a minute and the pane after ten seconds.
    EXPECT_EQ(form->timShrinkCombo->Interval(), 60000u);
    EXPECT_EQ(form->timShrinkMemo->Interval(), 10000u);
    EXPECT_EQ(WindowText(form->Handle()), L"Kestrivane Dictionary");
}

TEST_F(TranslatorWindow, EnterTranslatesAndTheIdleLoopRestoresTheCursor)
{
    // Surrounding blanks and tabs are trimmed and the word lowered before lookup.
    TypeAndEnter(L"  House \t");
    EXPECT_EQ(WordBox(), L"house");
    EXPECT_EQ(Pane(), HouseMeaning);
    EXPECT_EQ(form->txtMean->Height(), 100);
    const LONG_PTR ex = ExStyle(form->txtMean);
    EXPECT_NE(ex & WS_EX_RTLREADING, 0);
    EXPECT_NE(ex & WS_EX_RIGHT, 0);
    EXPECT_EQ(Style(form->txtMean) & WS_VSCROLL, 0);
    EXPECT_TRUE(form->timShrinkMemo->Running());
    EXPECT_TRUE(form->timShrinkCombo->Running());
    EXPECT_EQ(History(), std::vector<std::wstring>{L"house"});

    // The hourglass stays until the application's idle handling resets it.
    EXPECT_EQ(Screen->Cursor(), crHourGlass);
    Application->Idle();
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(TranslatorWindow, PrefixShowsTheDictionaryWordAndHistoryKeepsOneOfEach)
{
    TypeAndEnter(L"hous");
    EXPECT_EQ(WordBox(), L"house");
    EXPECT_EQ(Pane(), HouseMeaning);
    TypeAndEnter(L"HELLO");
    TypeAndEnter(L"House");
    TypeAndEnter(L"house");
    EXPECT_EQ(History(), (std::vector<std::wstring>{L"hello", L"house"})) << "most recent first, no repeats";
    EXPECT_EQ(form->txtMean->Height(), 100) << "an open pane stays open";
}

TEST_F(TranslatorWindow, WordsNotFoundAreShownButNotKept)
{
    struct Case {
        const wchar_t* typed;
        const wchar_t* wordBox;
    } cases[] = {
        {L"zzzz", L"zzzz"}, // no entry: the word stays as typed
        {L"5abc", L""},     // no letter file for a digit: the word empties
    };
    for (const Case& c : cases) {
        TypeAndEnter(c.typed);
        EXPECT_EQ(WordBox(), c.wordBox) << c.typed;
        EXPECT_EQ(Pane(), NotFound) << c.typed;
    }
    EXPECT_TRUE(History().empty());
}

TEST_F(TranslatorWindow, BlankWordChangesNothingButTheCursor)
{
    TypeAndEnter(L"hello");
    const std::wstring meaning = Pane();
    Application->Idle();
    TypeAndEnter(L" \t \x01 ");
    EXPECT_EQ(Pane(), meaning);
    EXPECT_EQ(History().size(), 1u);
    // The hourglass is set even for a blank word, although nothing is looked up.
    EXPECT_EQ(Screen->Cursor(), crHourGlass);
}

TEST_F(TranslatorWindow, PersianDirectionListsEnglishWordsLeftToRight)
{
    Click(form->btnEnFa->Handle());
    EXPECT_FALSE(form->btnEnFa->Down());
    EXPECT_EQ(form->btnEnFa->Caption(), L"\u0641\u0640\u0627");
    LONG_PTR ex = ExStyle(form->cmbWord);
    EXPECT_NE(ex & WS_EX_RTLREADING, 0);
    // Persian input reads right to left in the word box but is not aligned to the right.
    EXPECT_EQ(ex & WS_EX_RIGHT, 0);

    TypeAndEnter(L"سيب");
    EXPECT_EQ(Pane(), L"apple\r\n");
    // An English meaning in the pane is not set to right-to-left reading.
    EXPECT_EQ(ExStyle(form->txtMean) & WS_EX_RTLREADING, 0);

    // Nine lines fit the 100-pixel pane at 11 pixels a line; ten do not.
    TypeAndEnter(L"رمز");
    EXPECT_EQ(form->txtMean->LineCount(), 9);
    EXPECT_EQ(Style(form->txtMean) & WS_VSCROLL, 0);
    TypeAndEnter(L"نشان");
    EXPECT_EQ(form->txtMean->LineCount(), 10);
    EXPECT_NE(Style(form->txtMean) & WS_VSCROLL, 0);
    EXPECT_EQ(Pane().substr(0, 7), L"alpha\r\n");

    TypeAndEnter(L"ناپيدا");
    EXPECT_EQ(Pane(), L"Not Found!\r\n");
    // The unfound word is left out; the three found ones are listed newest first.
    EXPECT_EQ(History(), (std::vector<std::wstring>{L"نشان", L"رمز", L"سيب"}));

    Click(form->btnEnFa->Handle());
    EXPECT_TRUE(form->btnEnFa->Down());
    EXPECT_EQ(form->btnEnFa->Caption(), L"En");
    EXPECT_EQ(ExStyle(form->cmbWord) & WS_EX_RTLREADING, 0);
}

// The direction button never takes the focus: the word box keeps it, in the
// same edit field, whichever way the button turns, and so it does when a
// copy elsewhere is translated while the direction is Persian.
TEST_F(TranslatorWindow, TheWordBoxKeepsTheFocusWhenTheDirectionChanges)
{
    form->actDictionaryActiveState->SetChecked(true); // it follows the clipboard
    const HWND combo = form->cmbWord->Handle(), edit = form->cmbWord->EditHandle();
    SetFocus(edit);
    for (bool persian : {true, false}) {
        Click(form->btnEnFa->Handle());
        ASSERT_EQ(form->btnEnFa->Down(), !persian);
        EXPECT_EQ(ExStyle(form->cmbWord) & WS_EX_RTLREADING, persian ? WS_EX_RTLREADING : 0);
        // The same handle shows that changing the reading direction did not recreate the word box.
        EXPECT_EQ(form->cmbWord->Handle(), combo);
        EXPECT_EQ(GetFocus(), edit) << (persian ? "to Persian" : "to English");
    }

    Click(form->btnEnFa->Handle());
    CopyToClipboard(L"house");
    EXPECT_TRUE(form->btnEnFa->Down());
    EXPECT_EQ(Pane(), HouseMeaning);
    EXPECT_EQ(GetFocus(), edit);
}

// The copy of a line of the meaning pane is translated, English to Persian,
// which aligns the pane to the right: a new window, made only once the pane
// has finished its WM_COPY.
TEST_F(TranslatorWindow, CopyFromThePaneIsTranslatedOnceThePaneHasCopiedIt)
{
    form->actDictionaryActiveState->SetChecked(true); // it follows the clipboard
    Click(form->btnEnFa->Handle());
    TypeAndEnter(L"سيب");
    ASSERT_EQ(Pane(), L"apple\r\n");
    HWND pane = form->txtMean->Handle();
    // Selects the first five characters, "apple".
    SendMessageW(pane, EM_SETSEL, 0, 5);
    SendMessageW(pane, WM_COPY, 0, 0);
    // The pane still exists when its own WM_COPY returns; the clipboard translation happens only
    // in the pump below.
    EXPECT_TRUE(IsWindow(pane)) << "the pane outlived its own message";
    PumpMessages();
    EXPECT_TRUE(form->btnEnFa->Down());
    EXPECT_EQ(WordBox(), L"apple");
    EXPECT_EQ(Pane(), L"سيب،");
    EXPECT_NE(Style(form->txtMean) & ES_RIGHT, 0);
}

// Enter in the word box with its history dropped down: one translation.
TEST_F(TranslatorWindow, EnterWithTheHistoryDroppedDownTranslatesOnce)
{
    TypeAndEnter(L"house");
    int translations = 0;
    const TNotifyEvent translate = form->actDictionaryTranslate->OnExecute;
    // Counts each run of the translate action and passes it on to the original handler, so the
    // translation itself is unchanged.
    form->actDictionaryTranslate->OnExecute = [&](TObject* sender) {
        ++translations;
        translate(sender);
    };
    SetFocus(form->cmbWord->EditHandle());
    SetWindowTextW(form->cmbWord->EditHandle(), L"hello");
    SendMessageW(form->cmbWord->Handle(), CB_SHOWDROPDOWN, TRUE, 0);
    // Makes sure the Enter arrives while the list is really dropped down.
    ASSERT_TRUE(SendMessageW(form->cmbWord->Handle(), CB_GETDROPPEDSTATE, 0, 0));
    PostMessageW(form->cmbWord->EditHandle(), WM_KEYDOWN, VK_RETURN, 0x001C0001);
    PumpMessages();
    EXPECT_EQ(translations, 1);
    EXPECT_EQ(Pane(), L"سلام،درود،");
}

TEST_F(TranslatorWindow, FoldAndUnfoldEmptyTheWordBoxAndItsHistory)
{
    TypeAndEnter(L"hello");
    Click(form->btnShrinkCombo->Handle());
    EXPECT_EQ(form->cmbWord->Width(), 0);
    EXPECT_FALSE(IsWindowVisible(form->btnEnFa->Handle()));
    EXPECT_EQ(form->btnShrinkCombo->Tag(), 0);
    EXPECT_TRUE(History().empty());
    EXPECT_EQ(WordBox(), L"");
    // Folding puts the focus back into the word box's edit field.
    EXPECT_EQ(GetFocus(), form->cmbWord->EditHandle());

    TypeAndEnter(L"house"); // a translation leaves a folded box folded
    EXPECT_EQ(form->cmbWord->Width(), 0);
    EXPECT_EQ(Pane(), HouseMeaning);

    Click(form->btnShrinkCombo->Handle());
    EXPECT_EQ(form->cmbWord->Width(), 160);
    EXPECT_EQ(ParentRect(form->cmbWord).left, 24);
    EXPECT_TRUE(IsWindowVisible(form->btnEnFa->Handle()));
    EXPECT_EQ(form->btnShrinkCombo->Tag(), 1);
    EXPECT_TRUE(History().empty());
}

TEST_F(TranslatorWindow, AutoFoldAlwaysFoldsAndEmpties)
{
    TypeAndEnter(L"hello");
    for (int round = 0; round < 2; ++round) {
        // The handler is called directly; the second round finds the box already folded and folds
        // it again rather than unfolding it.
        form->timShrinkComboTimer(form->timShrinkCombo);
        EXPECT_EQ(form->cmbWord->Width(), 0);
        EXPECT_EQ(form->btnShrinkCombo->Tag(), 0);
        EXPECT_TRUE(History().empty());
        EXPECT_TRUE(form->timShrinkCombo->Running());
    }
}

TEST_F(TranslatorWindow, PaneShutsOnItsTimerAndAMouseReleaseRestartsIt)
{
    TypeAndEnter(L"hello");
    form->timShrinkMemo->SetEnabled(false);
    // A button release in the pane restarts its timer, even after it was turned off.
    SendMessageW(form->txtMean->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(form->txtMean->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(form->timShrinkMemo->Running());

    form->timShrinkMemoTimer(form->timShrinkMemo);
    EXPECT_EQ(form->txtMean->Height(), 0);
    // The handler shuts the pane to height 0 and stops its own timer until the next translation.
    EXPECT_FALSE(form->timShrinkMemo->Running());
    EXPECT_EQ(Pane(), L"سلام،درود،") << "the text stays for the next opening";
}

TEST_F(TranslatorWindow, FoldWhileHiddenSkipsTheFocus)
{
    // Hides the window; folding must then skip giving the focus to a control of a hidden window.
    form->actWindowState->Execute();
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    form->timShrinkComboTimer(form->timShrinkCombo);
    EXPECT_EQ(form->cmbWord->Width(), 0);
    EXPECT_TRUE(ReportedErrors.empty());
    form->actWindowState->Execute();
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
}

TEST_F(TranslatorWindow, DamagedLetterFileIsReportedAndChangesNothing)
{
    TypeAndEnter(L"hello");
    const std::string folder = ScratchFolder("DamagedData");
    // The scratch folder holds only a c.dat that is no letter file, so looking up "cat" has to
    // fail while reading it.
    std::ofstream(folder + "\\c.dat", std::ios::binary) << "&*this is no letter file";
    SetDataFolder(folder);
    TypeAndEnter(L"cat");
    SetDataFolder(TestDataFolder());
    ASSERT_EQ(ReportedErrors.size(), 1u);
    // Cleared here so TearDown's empty-list check does not fail on the expected error.
    ReportedErrors.clear();
    EXPECT_EQ(Pane(), L"سلام،درود،");
    EXPECT_EQ(History(), std::vector<std::wstring>{L"hello"});
}

TEST_F(TranslatorWindow, TrayMenuItemsFollowTheirActions)
{
    const std::vector<std::pair<TMenuItem*, std::wstring>> items = {
        {form->TranslateClipboard1, L"ClipBoard ترجمه"}, {form->ActiveInactive1, L"فعال/غير فعال"},
        {form->ShowHide1, L"نمايش/مخفي"},               {form->About1, L"در باره"},
        {form->N1, L"-"},                               {form->Exit1, L"خروج"},
    };
    ASSERT_EQ(form->popTray->Items()->Count(), static_cast<int>(items.size()));
    // Both the order and the identity of each tray item are checked, not just their captions.
    for (int i = 0; i < form->popTray->Items()->Count(); ++i) {
        EXPECT_EQ(form->popTray->Items()->Item(i), items[i].first);
        EXPECT_EQ(items[i].first->Caption(), items[i].second);
    }
    EXPECT_EQ(form->ActiveInactive1->Checked(), form->actDictionaryActiveState->Checked());
    // Each click of the show/hide item flips the form's visibility.
    form->ShowHide1->Click();
    EXPECT_FALSE(form->Visible());
    form->ShowHide1->Click();
    EXPECT_TRUE(form->Visible());
}

TEST_F(TranslatorWindow, CollapseGlyphsComeFromTheProgramsBitmaps)
{
    // Both arrows are drawn on white, the colour their bottom-left pixel gives away.
    EXPECT_EQ(form->btnShrinkCombo->TransparentColor(), RGB(255, 255, 255));
    BITMAP info{};
    GetObjectW(form->btnShrinkCombo->Glyph(), sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 16);
    EXPECT_EQ(info.bmHeight, 16);
    EXPECT_EQ(info.bmBitsPixel, 32);
    // The click swaps to the other arrow, whose transparent colour is also white.
    Click(form->btnShrinkCombo->Handle());
    EXPECT_EQ(form->btnShrinkCombo->TransparentColor(), RGB(255, 255, 255));
}

} // namespace

namespace {

// A later start asks this process to come forward, the translator window hidden
// from the tray menu: the window shows again, takes the focus, and no error.
TEST_F(TranslatorWindow, SecondStartShowsAndFocusesAHiddenWindow)
{
    // The instance name is built from the fixed prefix and this test program's name.
    InitializeOneInstance();
    ASSERT_FALSE(IsSecondInstance());
    EXPECT_EQ(OneInstanceName(), "Only one instance of shell_window_test");
    form->actWindowState->Execute();
    ASSERT_FALSE(form->Visible());
    // Sending the registered message to the application's window acts as a later start of the
    // program would.
    SendMessageW(Application->Handle(), OneInstanceMessage(), 0, 0);
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    EXPECT_EQ(GetActiveWindow(), form->Handle());
    // Ended before checking the errors, so anything reported while ending is caught too.
    FinalizeOneInstance();
    EXPECT_TRUE(ReportedErrors.empty());
}

} // namespace
