// Pop-up menus whose items take caption, check mark and handler from actions.
#pragma once

#include "ActnList.h"
#include "Component.h"

#include <windows.h>

#include <string>
#include <vector>

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    // "-" makes a separator.
    std::wstring Caption() const;
    void SetCaption(const std::wstring& value) { FCaption = value; }
    bool Checked() const;
    void SetChecked(bool value) { FChecked = value; }
    bool Enabled() const;
    bool Visible() const;
    TAction* Action() const { return FAction; }
    void SetAction(TAction* action) { FAction = action; }
    bool IsSeparator() const { return Caption() == L"-"; }

    void Add(TMenuItem* item);
    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Item(int index) const { return FItems[index]; }

    TNotifyEvent OnClick;
    // The item's action runs, else its OnClick.
    void Click();

private:
    std::wstring FCaption;
    bool FChecked = false;
    TAction* FAction = nullptr;
    TMenuItem* FParentItem = nullptr;
    std::vector<TMenuItem*> FItems;
};

class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* owner);
    ~TPopupMenu() override;

    TMenuItem* Items() const { return FItems; }
    // Opens the menu at a screen position, left-aligned, and returns when it
    // has closed; the chosen item runs when its command message arrives.
    // Raises EWin32Error ("Cannot create menu") when the system has no menu to give.
    void Popup(int x, int y);
    // The window that receives the menu's commands.
    HWND Window() const { return FWindow; }

private:
    HMENU BuildMenu(const TMenuItem* parent);

    TMenuItem* FItems;
    HWND FWindow = nullptr;
    std::vector<TMenuItem*> FCommands;
};
