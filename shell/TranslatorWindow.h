// The translator window: a borderless, always-on-top strip in the screen
// corner with the direction button, the word box and its history, the
// collapse button, and the meaning pane that slides open above them.
#pragma once

#include "ActnList.h"
#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Menus.h"
#include "StdCtrls.h"

#include <shellapi.h>

class TLxCBViewer;

// The tray icon's callback message.
inline constexpr UINT WM_TRAYICON = WM_USER + 1;
// The message the shell sends every top-level window when its taskbar is made
// anew, after Explorer crashed or was restarted: the icons it held are gone.
UINT TaskbarCreatedMessage();

class TfrmMain : public TForm {
public:
    explicit TfrmMain(TComponent* owner);

    TMemo* txtMean;
    TActionList* actMain;
    TPopupMenu* popTray;
    TPanel* pnlDic;
    TComboBox* cmbWord;
    TSpeedButton* btnEnFa;
    TTimer* timShrinkMemo;
    TAction* actFileExit;
    TAction* actDictionaryTranslateClipboard;
    TAction* actDictionaryTranslate;
    TAction* actHelpAbout;
    TAction* actWindowState;
    TAction* actDictionaryActiveState;
    TMenuItem* Exit1;
    TMenuItem* N1;
    TMenuItem* About1;
    TMenuItem* ShowHide1;
    TMenuItem* ActiveInactive1;
    TMenuItem* TranslateClipboard1;
    TBitBtn* btnShrinkCombo;
    TPanel* pnlButton;
    TTimer* timShrinkCombo;

    // The word box, the direction, the fold and the pane.
    void cmbWordKeyDown(TObject* sender, WORD& key, TShiftState shift);
    void cmbWordEnter(TObject* sender);
    void btnEnFaClick(TObject* sender);
    void btnShrinkComboClick(TObject* sender);
    void timShrinkComboTimer(TObject* sender);
    void timShrinkMemoTimer(TObject* sender);
    void txtMeanMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void actDictionaryTranslateExecute(TObject* sender);

    // The creation sequence, the tray icon and the actions of the tray menu.
    void FormCreate(TObject* sender);
    void TntFormShow(TObject* sender);
    void TntFormDestroy(TObject* sender);
    void actDictionaryActiveStateExecute(TObject* sender);
    void actWindowStateExecute(TObject* sender);
    void actHelpAboutExecute(TObject* sender);
    void actFileExitExecute(TObject* sender);
    void actDictionaryTranslateClipboardExecute(TObject* sender);

protected:
    const wchar_t* FormClassName() const override { return L"TfrmMain"; }
    void WndProc(TMessage& message) override;
    void WMTrayIcon(TMessage& message);
    void WMTaskbarCreated(TMessage& message);

private:
    void CreateComponents();
    void CreateActions();
    void CreateTrayMenu();
    void LoadShrinkGlyph(const wchar_t* name);
    void SlideOpen();
    void UpdateMeaningScrollBar();

    NOTIFYICONDATAA FNotifyIconData{};
    TLxCBViewer* FClipboardViewer = nullptr;
};
