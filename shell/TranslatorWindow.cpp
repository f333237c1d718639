/*
 * Builds the translator window in code and runs its word box, direction button, fold button and
 * meaning pane. The constructor creates the controls, the actions and the tray menu, then wires
 * the form's events. A lookup goes from the word box's text through the Arabic code page, is
 * normalised, and is sent to the English-to-Persian or Persian-to-English dictionary by the
 * direction button's Down state. Its result fills the pane, which slides open. Two timers then
 * fold things away: the pane after ten seconds without a click on it, and the word box after a
 * minute without use.
 */
#include "TranslatorWindow.h"

#include "Win32Text.h"
#include "ufmModule.h"

#include <cstdlib>

namespace {

// The direction button's captions.
const wchar_t EnglishCaption[] = L"En";
const wchar_t PersianCaption[] = L"\u0641\u0640\u0627"; // فـا

const char EnglishLayout[] = "00000409";
const char PersianLayout[] = "00000429";

// The pane's open height and the animation steps, in pixels at any resolution.
constexpr int PaneOpenHeight = 100;
constexpr int SlideStep = 4;
constexpr int FoldStep = 4;

TFont WindowFont()
{
    TFont font;
    font.Name = L"Tahoma";
    font.Height = Scale96(-11);
    font.Charset = DEFAULT_CHARSET;
    return font;
}

TPanel* MakeSpacerPanel(TfrmMain* form, TWinControl* parent, const char* name)
{
    // The panels are painted blue, the colour FormCreate makes see-through, so only their children
    // show.
    auto* panel = new TPanel(form, parent);
    panel->SetName(name);
    panel->SetBevelInner(TBevelCut::bvNone);
    panel->SetBevelOuter(TBevelCut::bvNone);
    panel->SetColor(clBlue);
    return panel;
}

// The word as the dictionary spells it: A to Z lower-cased, and every byte
// of 32 or less cut from both ends.
std::string NormalizeWord(std::string word)
{
    for (char& c : word)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    // The cast keeps bytes of 128 and above, such as code-page letters, from reading as negative
    // and being cut as blanks; e.g. "  Hello\t" becomes "hello".
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    std::size_t b = 0, e = word.size();
    while (b < e && blank(word[b]))
        ++b;
    while (e > b && blank(word[e - 1]))
        --e;
    return word.substr(b, e - b);
}

void RestartTimer(TTimer* timer)
{
    // Turning the timer off and on again starts its interval anew, so it fires a full interval
    // after the last activity.
    timer->SetEnabled(false);
    timer->SetEnabled(true);
}

} // namespace

TfrmMain::TfrmMain(TComponent* owner) : TForm(owner)
{
    SetName("frmMain");
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetCaption(L"Kestrivane Dictionary");
    SetColor(clBlue);
    SetFormStyle(TFormStyle::fsStayOnTop);
    SetFont(WindowFont());
    // 206 x 165 at 96 DPI is the word bar's 22 pixels under the pane's 143.
    SetClientSize(Scale96(206), Scale96(165));
    SetDesignedVisible(true);
    CreateComponents();
    CreateActions();
    CreateTrayMenu();
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { TntFormShow(s); };
    OnDestroy = [this](TObject* s) { TntFormDestroy(s); };
}

void TfrmMain::CreateComponents()
{
    // The word bar first: of the two bottom-aligned children it lies lowest.
    pnlDic = MakeSpacerPanel(this, this, "pnlDic");
    pnlDic->SetBounds(0, Scale96(143), Scale96(206), Scale96(22));
    pnlDic->SetAlign(TAlign::alBottom);

    txtMean = new TMemo(this, this);
    txtMean->SetName("txtMean");
    txtMean->SetBounds(0, 0, Scale96(206), Scale96(143));
    txtMean->SetAlign(TAlign::alBottom);
    txtMean->SetReadOnly(true);
    txtMean->SetColor(clInfoBk);
    txtMean->SetBiDiMode(TBiDiMode::bdRightToLeft);
    txtMean->SetCursor(crArrow);
    txtMean->SetTabStop(false);
    txtMean->SetWordWrap(true);
    txtMean->SetScrollBars(TScrollStyle::ssNone);
    txtMean->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        txtMeanMouseUp(s, b, sh, x, y);
    };

    btnEnFa = new TSpeedButton(this, pnlDic);
    btnEnFa->SetName("btnEnFa");
    btnEnFa->SetBounds(0, 0, Scale96(23), Scale96(21));
    // In group 1 with AllowAllUp the lone button toggles: Down means English to Persian.
    btnEnFa->SetGroupIndex(1);
    btnEnFa->SetAllowAllUp(true);
    btnEnFa->SetDown(true);
    btnEnFa->SetCaption(EnglishCaption);
    btnEnFa->OnClick = [this](TObject* s) { btnEnFaClick(s); };

    // The spacer before the word box: of the two right-aligned it lies outermost.
    pnlButton = MakeSpacerPanel(this, pnlDic, "pnlButton");
    // With the button at 0 (23 wide) and the word box from 24 (160 wide), this spacer fills 184 to
    // 206.
    pnlButton->SetBounds(Scale96(184), 0, Scale96(22), Scale96(22));
    pnlButton->SetAlign(TAlign::alRight);

    cmbWord = new TComboBox(this, pnlDic);
    cmbWord->SetName("cmbWord");
    cmbWord->SetBounds(Scale96(24), 0, Scale96(160), Scale96(21));
    cmbWord->SetAlign(TAlign::alRight);
    TFont wordFont = WindowFont();
    wordFont.Charset = ARABIC_CHARSET;
    cmbWord->SetFont(wordFont);
    cmbWord->SetBiDiMode(TBiDiMode::bdLeftToRight);
    cmbWord->SetItemHeight(Scale96(13));
    cmbWord->OnEnter = [this](TObject* s) { cmbWordEnter(s); };
    cmbWord->OnKeyDown = [this](TObject* s, WORD& key, TShiftState shift) { cmbWordKeyDown(s, key, shift); };

    btnShrinkCombo = new TBitBtn(this, this);
    btnShrinkCombo->SetName("btnShrinkCombo");
    // The fold button is the form's child, not the bar's, and sits over the spacer's place at the
    // bar's right end; Tag 1 means the word box is open, 0 folded.
    btnShrinkCombo->SetBounds(Scale96(185), Scale96(143), Scale96(21), Scale96(22));
    btnShrinkCombo->SetTag(1);
    btnShrinkCombo->OnClick = [this](TObject* s) { btnShrinkComboClick(s); };

    timShrinkMemo = new TTimer(this);
    timShrinkMemo->SetName("timShrinkMemo");
    // The pane's timer waits for the first lookup or click on the pane.
    timShrinkMemo->SetEnabled(false);
    timShrinkMemo->SetInterval(10000);
    timShrinkMemo->SetOnTimer([this](TObject* s) { timShrinkMemoTimer(s); });

    timShrinkCombo = new TTimer(this);
    timShrinkCombo->SetName("timShrinkCombo");
    // This one runs from the start, so the word box folds a minute after launch unless used.
    timShrinkCombo->SetInterval(60000);
    timShrinkCombo->SetOnTimer([this](TObject* s) { timShrinkComboTimer(s); });
}

void TfrmMain::CreateActions()
{
    actMain = new TActionList(this);
    actMain->SetName("actMain");
    // Each action calls its member handler through the pointer captured with this.
    const auto make = [this](const char* name, const char* category, const wchar_t* caption, const wchar_t* hint,
                             bool checked, void (TfrmMain::*handler)(TObject*)) {
        auto* action = new TAction(this);
        action->SetName(name);
        action->SetActionList(actMain);
        action->SetCategory(category);
        action->SetCaption(caption);
        action->SetHint(hint);
        action->SetChecked(checked);
        action->OnExecute = [this, handler](TObject* s) { (this->*handler)(s); };
        return action;
    };
    actFileExit = make("actFileExit", "File", L"خروج", L"خروج از برنامه", false, &TfrmMain::actFileExitExecute);
    actDictionaryTranslateClipboard =
        make("actDictionaryTranslateClipboard", "Dictionary", L"ClipBoard ترجمه", L"ClipBoard ترجمه", false,
             &TfrmMain::actDictionaryTranslateClipboardExecute);
    actDictionaryTranslate = make("actDictionaryTranslate", "Dictionary", L"ترجمه", L"ترجمه", false,
                                  &TfrmMain::actDictionaryTranslateExecute);
    actHelpAbout = make("actHelpAbout", "Help", L"در باره", L"Kestrivane Dictionary, English and Persian, by Kestrivane",
                        false, &TfrmMain::actHelpAboutExecute);
    actWindowState = make("actWindowState", "Window", L"نمايش/مخفي", L"نمايش/مخفي", false,
                          &TfrmMain::actWindowStateExecute);
    // Checked here is only the default; FormCreate then loads the stored state over it.
    actDictionaryActiveState = make("actDictionaryActiveState", "Dictionary", L"فعال/غير فعال", L"فعال/غير فعال",
                                    true, &TfrmMain::actDictionaryActiveStateExecute);
}

void TfrmMain::CreateTrayMenu()
{
    popTray = new TPopupMenu(this);
    popTray->SetName("popTray");
    const auto item = [this](const char* name, TAction* action) {
        auto* menuItem = new TMenuItem(this);
        menuItem->SetName(name);
        menuItem->SetAction(action);
        popTray->Items()->Add(menuItem);
        return menuItem;
    };
    TranslateClipboard1 = item("TranslateClipboard1", actDictionaryTranslateClipboard);
    ActiveInactive1 = item("ActiveInactive1", actDictionaryActiveState);
    ShowHide1 = item("ShowHide1", actWindowState);
    About1 = item("About1", actHelpAbout);
    // An item without an action whose caption is "-" is drawn as a separator.
    N1 = item("N1", nullptr);
    N1->SetCaption(L"-");
    Exit1 = item("Exit1", actFileExit);
}

void TfrmMain::WndProc(TMessage& m)
{
    if (m.Msg == WM_TRAYICON) {
        WMTrayIcon(m);
        return;
    }
    // A failed registration yields 0, which must not be taken for message 0.
    if (m.Msg == TaskbarCreatedMessage() && m.Msg != 0) {
        WMTaskbarCreated(m);
        return;
    }
    TForm::WndProc(m);
}

void TfrmMain::LoadShrinkGlyph(const wchar_t* name)
{
    // The glyph is a resource of the program's own module, looked up by name.
    btnShrinkCombo->LoadGlyph(GetModuleHandleW(nullptr), name);
}

// Enter, whatever Shift, Ctrl and Alt, translates; the key goes on unchanged.
void TfrmMain::cmbWordKeyDown(TObject*, WORD& key, TShiftState)
{
    if (key == VK_RETURN)
        actDictionaryTranslate->Execute();
}

void TfrmMain::cmbWordEnter(TObject*)
{
    cmbWord->SelectAll();
}

void TfrmMain::btnEnFaClick(TObject*)
{
    // Down selects the English layout and left-to-right entry, up the Persian layout and
    // right-to-left entry without realignment.
    if (btnEnFa->Down()) {
        btnEnFa->SetCaption(EnglishCaption);
        LoadKeyboardLayoutA(EnglishLayout, KLF_ACTIVATE);
        cmbWord->SetBiDiMode(TBiDiMode::bdLeftToRight);
    } else {
        btnEnFa->SetCaption(PersianCaption);
        LoadKeyboardLayoutA(PersianLayout, KLF_ACTIVATE);
        cmbWord->SetBiDiMode(TBiDiMode::bdRightToLeftNoAlign);
    }
}

void TfrmMain::btnShrinkComboClick(TObject*)
{
    // Any half-typed text is dropped whichever way the box moves.
    cmbWord->Clear();
    if (btnShrinkCombo->Tag() == 0) {
        btnEnFa->Show();
        // At 96 DPI: 206 - 23 - 22 - 2 = 159, reached from 0 in 40 steps of 4 as 160.
        const int target = pnlDic->Width() - btnEnFa->Width() - pnlButton->Width() - 2;
        while (cmbWord->Width() < target) {
            cmbWord->SetWidth(cmbWord->Width() + FoldStep);
            Sleep(5);
        }
        LoadShrinkGlyph(L"rightarrow");
        btnShrinkCombo->SetTag(1);
    } else if (btnShrinkCombo->Tag() == 1) {
        btnEnFa->Hide();
        // Folding shrinks the box to nothing in steps of 4 pixels, 5 ms apart, before the arrow
        // glyph flips.
        while (cmbWord->Width() > 0) {
            cmbWord->SetWidth(cmbWord->Width() - FoldStep);
            Sleep(5);
        }
        LoadShrinkGlyph(L"leftarrow");
        btnShrinkCombo->SetTag(0);
    }
    // A window hidden from the tray menu cannot take the focus: then none is given.
    if (cmbWord->CanFocus())
        cmbWord->SetFocus();
    // Any fold or unfold counts as use and starts the minute anew.
    RestartTimer(timShrinkCombo);
}

void TfrmMain::timShrinkComboTimer(TObject* sender)
{
    // Forcing Tag 1 makes the click always fold, whatever state the box is in.
    btnShrinkCombo->SetTag(1);
    btnShrinkComboClick(sender);
}

void TfrmMain::timShrinkMemoTimer(TObject*)
{
    while (txtMean->Height() > 0) {
        // Clamped at 0 so the loop ends even from a height that is not a multiple of 4.
        txtMean->SetHeight(std::max(txtMean->Height() - SlideStep, 0));
        txtMean->Repaint();
        Sleep(10);
    }
    // Stopped so the shut pane stays shut until the next lookup or click restarts it.
    timShrinkMemo->SetEnabled(false);
}

void TfrmMain::txtMeanMouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    RestartTimer(timShrinkMemo);
}

void TfrmMain::SlideOpen()
{
    // From a shut pane this takes 25 steps of 4 pixels, 10 ms apart, and ends at exactly 100.
    while (txtMean->Height() < PaneOpenHeight) {
        txtMean->SetHeight(txtMean->Height() + SlideStep);
        txtMean->Repaint();
        Sleep(10);
    }
}

// A vertical scroll bar when the lines need more than the pane's height.
void TfrmMain::UpdateMeaningScrollBar()
{
    // Font heights are negative here, hence abs: at 96 DPI, 8 lines need 88 pixels and fit in 100,
    // while 10 need 110 and get a scroll bar.
    const int needed = std::abs(txtMean->LineCount() * txtMean->Font().Height);
    txtMean->SetScrollBars(needed > txtMean->Height() ? TScrollStyle::ssVertical : TScrollStyle::ssNone);
}

void TfrmMain::actDictionaryTranslateExecute(TObject*)
{
    Screen->SetCursor(crHourGlass); // the idle handler puts it back
    // The box's text goes to the Arabic code page, so the lookup works on its bytes; a word of
    // blanks only ends the lookup with nothing shown.
    std::string word = NormalizeWord(WideToCodePage(cmbWord->Text(), ArabicCodePage));
    if (word.empty())
        return;
    std::string meaning;
    bool found;
    if (btnEnFa->Down()) {
        LookupEnFa(word, meaning);
        found = !word.empty() && meaning != NotFoundMeaning;
        txtMean->SetBiDiMode(TBiDiMode::bdRightToLeft);
    } else {
        // The Persian-to-English search gives lines, which are joined with CRLF line ends for the
        // memo.
        const std::vector<std::string> lines = SearchFaEn(word);
        for (const std::string& line : lines)
            meaning += line + "\r\n";
        // Not found only when the sole line is the not-found text.
        found = !(lines.size() == 1 && lines[0] == NotFoundText);
        txtMean->SetBiDiMode(TBiDiMode::bdLeftToRight);
    }
    const std::wstring shownWord = CodePageToWide(word, ArabicCodePage);
    // The box shows the word as normalised, so "  Hello" reads back as "hello".
    cmbWord->SetText(shownWord);
    txtMean->SetText(CodePageToWide(meaning, ArabicCodePage));
    SlideOpen();
    UpdateMeaningScrollBar();
    RestartTimer(timShrinkMemo);
    RestartTimer(timShrinkCombo);
    // Selected so that the next keystroke replaces the word.
    cmbWord->SelectAll();
    // Only words the dictionary knows are worth offering again.
    if (found && cmbWord->FindExact(shownWord) < 0)
        cmbWord->InsertItem(0, shownWord);
}
