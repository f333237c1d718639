// Our class library under Wine: the application object, the controls the
// translator window builds on, and the settings file through the system's
// INI routines.
#include "WineTestApp.h"

#include "ActnList.h"
#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "IniFiles.h"
#include "LibExceptions.h"
#include "PropertySettings.h"
#include "SettingsFile.h"
#include "StdCtrls.h"
#include "Win32Text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <type_traits>

namespace {

// A borderless form with a 300 by 200 client area, the parent of every ClassLib test's controls.
class TTestForm : public TForm {
public:
    explicit TTestForm(TComponent* owner) : TForm(owner)
    {
        SetBorderStyle(TFormBorderStyle::bsNone);
        SetClientSize(300, 200);
    }
};

class ClassLib : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ReportedErrors is cleared so each test sees only the errors its own handlers raised.
        ReportedErrors.clear();
        form = MakeForm<TTestForm>(Application);
        form->Show();
    }
    // Deleting the form is the only cleanup of the controls the tests make with it as owner and
    // parent; only the speed-button test deletes its own.
    void TearDown() override { delete form; }
    TTestForm* form = nullptr;
};

TEST(ApplicationObject, DefaultTitleComesFromTheExecutableName)
{
    // This program is shell_classlib_test.exe: the first letter keeps its case.
    char title[64] = {};
    // The title is read from the application's window itself as well as through AppTitle.
    GetWindowTextA(Application->Handle(), title, sizeof title);
    EXPECT_STREQ(title, "shell_classlib_test");
    EXPECT_EQ(AppTitle(), "shell_classlib_test");
    Application->SetTitle("LUMEX");
    EXPECT_EQ(AppTitle(), "LUMEX");
    // The settings path follows the title: with LUMEX it is LUMEX.ini in the program's folder.
    EXPECT_EQ(DefaultIniPath(), AppDir() + "\\LUMEX.ini");
    // The default title is put back for the tests that follow.
    Application->SetTitle("shell_classlib_test");
}

TEST(ApplicationObject, IdleRunsOnlyWhenTheQueueIsEmpty)
{
    int idles = 0;
    auto* events = new TApplicationEvents(Application);
    events->OnIdle = [&](TObject*, bool& done) {
        ++idles;
        done = false; // no wait: the test goes on
    };
    // The queued WM_NULL makes the first HandleMessage handle a message and skip OnIdle; the
    // second finds the queue empty and runs OnIdle once.
    PostMessageW(Application->Handle(), WM_NULL, 0, 0);
    Application->HandleMessage();
    EXPECT_EQ(idles, 0) << "a message was waiting";
    Application->HandleMessage();
    EXPECT_EQ(idles, 1);
    delete events;
}

TEST_F(ClassLib, ExceptionInAHandlerIsReportedAndTheLoopGoesOn)
{
    auto* button = new TBitBtn(form, form);
    button->SetBounds(0, 0, 50, 20);
    int clicks = 0;
    button->OnClick = [&](TObject*) {
        if (++clicks == 1)
            throw EInvalidOperation("first click fails");
    };
    // Sent, so each click runs its handler before SendMessageW returns; the throw in the first
    // must not stop the second from arriving.
    SendMessageW(button->Handle(), BM_CLICK, 0, 0);
    SendMessageW(button->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(ReportedErrors, std::vector<std::string>{"first click fails"});
}

TEST_F(ClassLib, ComboBoxFindsWholeItemsIgnoringCaseAndCompletesTyping)
{
    auto* combo = new TComboBox(form, form);
    combo->SetBounds(0, 0, 150, 21);
    combo->AddItem(L"house");
    combo->AddItem(L"Hello");
    // Case is ignored but only whole items match, so the prefix hous gives -1.
    EXPECT_EQ(combo->FindExact(L"HELLO"), 1);
    EXPECT_EQ(combo->FindExact(L"hous"), -1);
    combo->InsertItem(0, L"apple");
    // After the insertion the items are apple, house and Hello, the 3 counted below.
    EXPECT_EQ(combo->Item(0), L"apple");

    SetFocus(combo->EditHandle());
    // Each WM_CHAR goes to the edit field with a repeat count of 1 in lParam; after ho the field
    // is completed to house.
    for (wchar_t c : std::wstring(L"ho"))
        SendMessageW(combo->EditHandle(), WM_CHAR, c, 1);
    EXPECT_EQ(combo->Text(), L"house");
    DWORD start = 0, end = 0;
    SendMessageW(combo->EditHandle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // The completed letters, 2 to 5, are selected, so the next key typed replaces them.
    EXPECT_EQ(start, 2u);
    EXPECT_EQ(end, 5u);

    // A new reading order changes the living window: the same window and edit
    // field, its text, items and focus; the field reads right to left too.
    HWND window = combo->Handle(), edit = combo->EditHandle();
    combo->SetBiDiMode(TBiDiMode::bdRightToLeftNoAlign);
    EXPECT_EQ(combo->Handle(), window);
    EXPECT_EQ(combo->EditHandle(), edit);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_NE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_RTLREADING, 0);
    EXPECT_NE(GetWindowLongPtrW(edit, GWL_EXSTYLE) & WS_EX_RTLREADING, 0);
    EXPECT_EQ(combo->Text(), L"house");
    EXPECT_EQ(combo->ItemCount(), 3);
    combo->Clear();
    EXPECT_EQ(combo->ItemCount(), 0);
    EXPECT_EQ(combo->Text(), L"");
}

// Each change in turn on one memo that has the focus. An edit control takes
// the reading order and the scroll bars it was made with in place; a new
// wrapping, scroll bar or alignment needs a new window, made once the
// messages now queued have been handled, with the text and the focus.
TEST_F(ClassLib, MemoChangesInPlaceWhatTheEditControlTakes)
{
    auto* memo = new TMemo(form, form);
    memo->SetBounds(0, 0, 150, 100);
    // The vertical bar is the starting state that the first case takes away.
    memo->SetScrollBars(TScrollStyle::ssVertical);
    // It fits the height, wrapped or not; unwrapped it needs a horizontal bar.
    const std::wstring text = L"one\r\ntwo\r\nand a last line far too long for a hundred and fifty pixels";
    memo->SetText(text);
    SetFocus(memo->Handle());
    // Both read through memo->Handle() on each call, so they see the window a change has made, not
    // the first one.
    const auto style = [&] { return GetWindowLongPtrW(memo->Handle(), GWL_STYLE); };
    const auto exStyle = [&] { return GetWindowLongPtrW(memo->Handle(), GWL_EXSTYLE); };
    struct Case {
        const char* change;
        std::function<void()> make;
        bool newWindow;
        std::function<bool()> shows;
    } cases[] = {
        {"no scroll bar", [&] { memo->SetScrollBars(TScrollStyle::ssNone); }, false,
         [&] { return (style() & WS_VSCROLL) == 0; }},
        {"the vertical one again", [&] { memo->SetScrollBars(TScrollStyle::ssVertical); }, false,
         [&] { return (style() & WS_VSCROLL) != 0; }},
        {"no word wrap", [&] { memo->SetWordWrap(false); }, true, [&] { return (style() & ES_AUTOHSCROLL) != 0; }},
        {"a horizontal scroll bar too", [&] { memo->SetScrollBars(TScrollStyle::ssBoth); }, true,
         [&] { return (style() & (WS_VSCROLL | WS_HSCROLL)) == (WS_VSCROLL | WS_HSCROLL); }},
        {"right-to-left reading only", [&] { memo->SetBiDiMode(TBiDiMode::bdRightToLeftReadingOnly); }, false,
         [&] { return (exStyle() & WS_EX_RTLREADING) != 0 && (style() & ES_RIGHT) == 0; }},
        {"right-to-left, aligned right", [&] { memo->SetBiDiMode(TBiDiMode::bdRightToLeft); }, true,
         [&] { return (exStyle() & WS_EX_RTLREADING) != 0 && (style() & ES_RIGHT) != 0; }},
    };
    // The cases run in order on the same memo, each from the state the one before left: the
    // horizontal bar is added once word wrap is off, and the aligned case follows reading-only.
    for (const Case& c : cases) {
        HWND before = memo->Handle();
        c.make();
        // Right after the change the old handle still stands; a new one can appear only after
        // PumpMessages.
        EXPECT_EQ(memo->Handle(), before) << c.change << ": nothing is destroyed at once";
        PumpMessages();
        EXPECT_EQ(memo->Handle() != before, c.newWindow) << c.change;
        EXPECT_TRUE(c.shows()) << c.change;
        EXPECT_EQ(memo->Text(), text) << c.change;
        EXPECT_EQ(GetFocus(), memo->Handle()) << c.change;
    }
}

// As when the pane's own copy starts a translation that changes it: even a
// message loop run inside the message (an error box) leaves the window be.
TEST_F(ClassLib, NewWindowAskedForInsideTheControlsMessageWaitsForItsEnd)
{
    auto* memo = new TMemo(form, form);
    memo->SetBounds(0, 0, 150, 100);
    HWND old = memo->Handle();
    bool keptInside = false;
    memo->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) {
        // The handler runs inside the WM_LBUTTONUP that SendMessageW delivers, so the request and
        // the nested PumpMessages both happen while the old window is still handling a message.
        memo->SetBiDiMode(TBiDiMode::bdRightToLeft);
        PumpMessages();
        keptInside = IsWindow(old) && memo->Handle() == old;
    };
    SendMessageW(old, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(keptInside);
    EXPECT_TRUE(IsWindow(old));
    // Only once the mouse message has returned does pumping the queue destroy the old window and
    // give the memo a right-aligned one.
    PumpMessages();
    EXPECT_FALSE(IsWindow(old));
    EXPECT_NE(GetWindowLongPtrW(memo->Handle(), GWL_STYLE) & ES_RIGHT, 0);
}

// Enter in a combo box's edit field, its list closed or dropped down: the
// combo box's OnKeyDown runs once, then the form's default button is pressed
// once, unless OnKeyDown took the key.
TEST_F(ClassLib, EnterGoesOnceToTheControlThenToTheDefaultButton)
{
    auto* combo = new TComboBox(form, form);
    combo->SetBounds(0, 0, 150, 21);
    combo->AddItem(L"house");
    auto* button = new TBitBtn(form, form);
    button->SetBounds(0, 50, 50, 20);
    button->SetDefault(true);
    int keyDowns = 0, clicks = 0;
    bool take = false;
    combo->OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
        ++keyDowns;
        // Setting key to 0 is how OnKeyDown takes the key; then no click follows.
        if (take)
            key = 0;
    };
    button->OnClick = [&](TObject*) { ++clicks; };
    struct Case {
        bool droppedDown, taken;
        int clicks;
    } cases[] = {{false, false, 1}, {true, false, 1}, {false, true, 0}, {true, true, 0}};
    for (const Case& c : cases) {
        keyDowns = clicks = 0;
        take = c.taken;
        SetFocus(combo->EditHandle());
        SendMessageW(combo->Handle(), CB_SHOWDROPDOWN, c.droppedDown, 0);
        // Posted rather than sent, so the key passes through the message loop that PumpMessages
        // runs, as a typed key would.
        PostMessageW(combo->EditHandle(), WM_KEYDOWN, VK_RETURN, 0x001C0001);
        PumpMessages();
        // The list is closed again so the next case starts from a known state.
        SendMessageW(combo->Handle(), CB_SHOWDROPDOWN, FALSE, 0);
        EXPECT_EQ(keyDowns, 1) << c.droppedDown << c.taken;
        EXPECT_EQ(clicks, c.clicks) << c.droppedDown << c.taken;
    }
}

TEST_F(ClassLib, MemoCountsShownLinesWithoutAFinalEmptyOne)
{
    auto* memo = new TMemo(form, form);
    memo->SetBounds(0, 0, 120, 100);
    struct Case {
        const wchar_t* text;
        int lines;
    } cases[] = {{L"", 0}, {L"one", 1}, {L"one\r\ntwo", 2}, {L"one\r\ntwo\r\n", 2}, {L"one\r\n\r\nthree", 3}};
    for (const Case& c : cases) {
        memo->SetText(c.text);
        EXPECT_EQ(memo->LineCount(), c.lines) << "'" << WideToAnsi(c.text) << "'";
    }
    memo->SetText(L"a line far too long to fit in a hundred and twenty pixels of width");
    EXPECT_GT(memo->LineCount(), 1) << "wrapped lines count";
}

TEST_F(ClassLib, SpeedButtonInAGroupTogglesWhenAllUpIsAllowed)
{
    struct Case {
        int group;
        bool allowAllUp, downBefore, downAfter;
    } cases[] = {
        {1, true, true, false}, {1, true, false, true}, {1, false, true, true}, {0, false, false, false},
    };
    // Group 1 with AllowAllUp toggles either way; without AllowAllUp a down button stays down;
    // group 0 stays up after a click.
    for (const Case& c : cases) {
        // A new button for each case, deleted at its end, so no case sees another's group.
        auto* button = new TSpeedButton(form, form);
        button->SetBounds(0, 0, 23, 21);
        button->SetGroupIndex(c.group);
        button->SetAllowAllUp(c.allowAllUp);
        button->SetDown(c.downBefore);
        // Starts opposite to the expected state, so the check below fails if OnClick never runs.
        bool downInClick = !c.downAfter;
        button->OnClick = [&](TObject*) { downInClick = button->Down(); };
        // A press and a release at the same point inside the button make the click.
        SendMessageW(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
        SendMessageW(button->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
        EXPECT_EQ(button->Down(), c.downAfter) << c.group << c.allowAllUp << c.downBefore;
        EXPECT_EQ(downInClick, c.downAfter) << "the state has changed before OnClick";
        EXPECT_NE(GetFocus(), button->Handle()) << "a speed button takes no focus";
        delete button;
    }
}

// A glyph drawn on magenta: none of the magenta reaches the screen.
TEST_F(ClassLib, BitButtonDrawsItsGlyphWithoutTheBottomLeftColour)
{
    const COLORREF magenta = RGB(255, 0, 255), green = RGB(0, 160, 0);
    HDC screen = GetDC(nullptr);
    HBITMAP glyph = CreateCompatibleBitmap(screen, 16, 16);
    HDC dc = CreateCompatibleDC(screen);
    // The glyph is deselected after filling, as a bitmap can be selected into one DC at a time and
    // the button draws it later.
    HGDIOBJ old = SelectObject(dc, glyph);
    RECT all{0, 0, 16, 16}, square{4, 4, 12, 12};
    HBRUSH back = CreateSolidBrush(magenta), fore = CreateSolidBrush(green);
    FillRect(dc, &all, back);
    FillRect(dc, &square, fore);
    SelectObject(dc, old);
    DeleteObject(back);
    DeleteObject(fore);

    auto* button = new TBitBtn(form, form);
    button->SetBounds(10, 10, 40, 30);
    button->SetGlyph(glyph);
    // The glyph's bottom-left pixel is magenta, so magenta becomes the transparent colour.
    EXPECT_EQ(button->TransparentColor(), magenta);
    HBITMAP canvas = CreateCompatibleBitmap(screen, 40, 30);
    ReleaseDC(nullptr, screen);
    // The same DC now holds a canvas of the button's size, 40 by 30, for WM_PRINTCLIENT to draw
    // into.
    old = SelectObject(dc, canvas);
    SendMessageW(button->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    int magentas = 0, greens = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            magentas += GetPixel(dc, x, y) == magenta;
            greens += GetPixel(dc, x, y) == green;
        }
    SelectObject(dc, old);
    DeleteObject(canvas);
    DeleteDC(dc);
    EXPECT_EQ(magentas, 0);
    EXPECT_EQ(greens, 64) << "the 8 x 8 square";
}

// ---- Making and freeing forms ----

std::vector<std::string> Steps;

// A form whose handlers see whether its constructor has finished and its
// destructor has begun.
class TStepForm : public TForm {
public:
    explicit TStepForm(TComponent* owner) : TForm(owner)
    {
        // The handlers record FStage as it is when they run: the default initializer, the end of
        // the constructor body and the destructor body each change it.
        OnCreate = [this](TObject*) { Steps.push_back("OnCreate " + FStage); };
        OnDestroy = [this](TObject*) { Steps.push_back("OnDestroy " + FStage); };
        FStage = "after the constructor";
    }
    ~TStepForm() override { FStage = "in the destructor"; }

private:
    std::string FStage = "in the constructor";
};

// Only the application's CreateForm and MakeForm make a form: `new` of a form
// class does not compile.
static_assert(std::is_abstract_v<TStepForm>);

TEST(Forms, OnCreateFollowsTheConstructorAndOnDestroyPrecedesTheDestructor)
{
    struct Case {
        const char* freedBy;
        std::function<void(TStepForm*, TComponent*)> free;
    } cases[] = {
        {"delete", [](TStepForm* form, TComponent*) { delete form; }},
        {"Release", [](TStepForm* form, TComponent*) { form->Release(); PumpMessages(); }},
        {"its owner", [](TStepForm*, TComponent* owner) { delete owner; }},
    };
    for (const Case& c : cases) {
        Steps.clear();
        auto* owner = new TComponent(Application);
        // MakeForm has run OnCreate before it returns, and after the constructor body.
        TStepForm* form = MakeForm<TStepForm>(owner);
        EXPECT_EQ(Steps, std::vector<std::string>{"OnCreate after the constructor"}) << c.freedBy;
        // In every case OnDestroy must have run, and before the destructor body, by the time free
        // returns; Release needs PumpMessages for that.
        c.free(form, owner);
        EXPECT_EQ(Steps, (std::vector<std::string>{"OnCreate after the constructor", "OnDestroy after the constructor"}))
            << c.freedBy;
        // The owner case has already deleted the owner, and the form with it.
        if (std::string(c.freedBy) != "its owner")
            delete owner;
    }
}

TEST(Timer, RunsOnlyWhenEnabledWithIntervalAndHandler)
{
    TTimer timer(nullptr);
    // Running needs a handler, a non-zero interval and Enabled together.
    EXPECT_FALSE(timer.Running()) << "no handler yet";
    int fired = 0;
    timer.SetOnTimer([&](TObject*) { ++fired; });
    EXPECT_TRUE(timer.Running());
    timer.SetInterval(0);
    EXPECT_FALSE(timer.Running());
    timer.SetInterval(500);
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Running());
    // Timer() is called directly, so the test waits for no real interval.
    timer.Timer();
    EXPECT_EQ(fired, 0) << "a disabled timer does not fire";
    timer.SetEnabled(true);
    timer.Timer();
    EXPECT_EQ(fired, 1);
}

TEST(Text, ArabicCodePageWhateverTheSystemCodePage)
{
    // The code page is passed to each conversion, so the expected bytes hold under any system code
    // page.
    EXPECT_EQ(WideToCodePage(L"پيدا نشد!", ArabicCodePage), "\x81\xED\xCF\xC7\x20\xE4\xD4\xCF\x21");
    EXPECT_EQ(CodePageToWide("\xD3\xED\xC8", ArabicCodePage), L"سيب");
    EXPECT_EQ(WideToCodePage(L"\u4E2D", ArabicCodePage), "?") << "no such character: the default";
}

// ---- The settings file, through the system's INI routines ----

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = ScratchFolder("Settings") + "\\LUMEX.ini";
        // The read-only attribute is cleared before deleting, so a file left read-only by an
        // earlier test is removed too.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
        action.SetName("actDictionaryActiveState");
        // Checked true is the designed value that loading must keep when nothing is stored.
        action.SetChecked(true);
    }
    // Nor is the file left read-only for the next test.
    void TearDown() override { SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL); }
    std::string path;
    TAction action{nullptr};
    // The key scrambles the section and entry names through ScrambleText.
    const std::string key = "lockedzephyr";
};

TEST_F(SettingsFile, FirstRunKeepsTheDesignedValueAndTogglesWriteOneEntry)
{
    LoadActionProperty(&action, "Checked", key, path);
    EXPECT_TRUE(action.Checked());
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << "loading creates no file";

    action.SetChecked(false);
    SaveActionProperty(&action, "Checked", key, path);
    // The section is the scrambled action name and the entry the scrambled property name.
    const std::string section = ScrambleText(key, "actDictionaryActiveState");
    const std::string entry = ScrambleText(key, "Checked");
    EXPECT_EQ(ReadWholeFile(path), "[" + section + "]\r\n" + entry + "=False\r\n");

    action.SetChecked(true);
    SaveActionProperty(&action, "Checked", key, path);
    // Saving again rewrites the same entry, so the section still holds one line.
    EXPECT_EQ(ReadWholeFile(path), "[" + section + "]\r\n" + entry + "=True\r\n");
    action.SetChecked(false);
    // Loading takes True from the file over the current false.
    LoadActionProperty(&action, "Checked", key, path);
    EXPECT_TRUE(action.Checked());
}

TEST_F(SettingsFile, EmptyKeyStoresPlainNames)
{
    action.SetChecked(false);
    SaveActionProperty(&action, "Checked", "", path);
    // With an empty key the names are written as they stand.
    EXPECT_EQ(ReadWholeFile(path), "[actDictionaryActiveState]\r\nChecked=False\r\n");
}

TEST_F(SettingsFile, ReadOnlyFileIsSilentlyLeftAlone)
{
    // An empty file, then made read-only: saving throws nothing and writes nothing.
    std::ofstream(path) << "";
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    action.SetChecked(false);
    SaveActionProperty(&action, "Checked", key, path);
    EXPECT_EQ(ReadWholeFile(path), "");
}

TEST_F(SettingsFile, BadStoredValueAndRefusedWriteAreReported)
{
    {
        // The block ends ini's life before the load reads the file.
        TIniFile ini(path);
        // 1 is neither of the boolean texts that saving writes, False or True.
        ini.WriteString(ScrambleText(key, "actDictionaryActiveState"), ScrambleText(key, "Checked"), "1");
    }
    try {
        LoadActionProperty(&action, "Checked", key, path);
        ADD_FAILURE() << "no error";
    } catch (const EPropertyConvertError& e) {
        EXPECT_EQ(e.Message(), "Invalid property element: 1");
    }
    // The failed load leaves the designed value in place.
    EXPECT_TRUE(action.Checked());

    // A folder that does not exist makes the write fail, with the full path in the message.
    const std::string unwritable = ScratchFolder("Settings") + "\\no such folder\\LUMEX.ini";
    try {
        SaveActionProperty(&action, "Checked", key, unwritable);
        ADD_FAILURE() << "no error";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message(), "Unable to write to " + unwritable);
    }
}

TEST(VersionText, ProgramVersionAndFilesWithout)
{
    // The tests carry the program's resources: file version 4.8.0.0.
    EXPECT_EQ(FileVersionText(""), "4.8");
    // A file without version information gives an empty text.
    EXPECT_EQ(FileVersionText(TestDataFolder() + "\\a.dat"), "");
}

} // namespace
