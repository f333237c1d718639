// The translator window's creation sequence and the handlers behind the tray
// menu, for a build of the program without the tray icon, the clipboard
// watcher and the About box. The build uses ufmMainTray.cpp in its place as
// soon as that file exists.
#include "ufmMain.h"

#include "Clipbrd.h"
#include "Win32Text.h"
#include "DictionaryKey.h"
#include "untWIN.h"

void TfrmMain::FormCreate(TObject*)
{
    LoadActionProperty(actDictionaryActiveState, "Checked", DictionaryKey, "");
    SetBounds(Screen->Width() - Width(), Screen->Height() - Height(), Width(), Height());
    txtMean->SetHeight(0);
    LoadShrinkGlyph(L"rightarrow");
    HWND window = Handle();
    SetWindowLongA(window, GWL_EXSTYLE, GetWindowLongA(window, GWL_EXSTYLE) | WS_EX_TOOLWINDOW | WS_EX_LAYERED);
    SetLayeredWindowAttributes(window, RGB(0, 0, 255), 255, LWA_COLORKEY);
}

void TfrmMain::TntFormShow(TObject*)
{
    ShowWindow(Application->Handle(), SW_HIDE);
}

void TfrmMain::TntFormDestroy(TObject*) {}

void TfrmMain::WMTrayIcon(TMessage& message)
{
    message.Result = 0;
}

void TfrmMain::actDictionaryActiveStateExecute(TObject*)
{
    actDictionaryActiveState->SetChecked(!actDictionaryActiveState->Checked());
    SaveActionProperty(actDictionaryActiveState, "Checked", DictionaryKey, "");
}

void TfrmMain::actWindowStateExecute(TObject*)
{
    SetVisible(!Visible());
}

void TfrmMain::actHelpAboutExecute(TObject*) {}

void TfrmMain::actFileExitExecute(TObject*)
{
    Close();
}

void TfrmMain::actDictionaryTranslateClipboardExecute(TObject* sender)
{
    if (!actDictionaryActiveState->Checked() || !Clipboard().HasFormat(CF_TEXT) || !Visible())
        return;
    cmbWord->SetText(AnsiToWide(Clipboard().AsText()));
    if (!btnEnFa->Down())
        btnEnFa->SetDown(true);
    btnEnFaClick(sender);
    actDictionaryTranslate->Execute();
}
