/*
 * Keeps a tree of menu items and, on each Popup, turns it into a new system pop-up menu. An item
 * reads its caption, check mark and state from its action when it has one. BuildMenu gives each
 * visible leaf a command id equal to its 1-based place in FCommands. The hidden window made by the
 * constructor maps a WM_COMMAND back through FCommands and runs that item's Click. Parent and
 * child items unlink each other when either is destroyed.
 */
#include "Menus.h"

#include "LibExceptions.h"
#include "UtilityWindow.h"

#include <algorithm>

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem()
{
    // Children are detached first, so that destroying them later does not touch this item's
    // vector.
    for (TMenuItem* item : FItems)
        item->FParentItem = nullptr;
    if (FParentItem != nullptr) {
        auto& siblings = FParentItem->FItems;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

std::wstring TMenuItem::Caption() const
{
    return FAction != nullptr ? FAction->Caption() : FCaption;
}

bool TMenuItem::Checked() const
{
    return FAction != nullptr ? FAction->Checked() : FChecked;
}

bool TMenuItem::Enabled() const
{
    // Without an action an item is always enabled and visible.
    return FAction != nullptr ? FAction->Enabled() : true;
}

bool TMenuItem::Visible() const
{
    return FAction != nullptr ? FAction->Visible() : true;
}

void TMenuItem::Add(TMenuItem* item)
{
    item->FParentItem = this;
    FItems.push_back(item);
}

void TMenuItem::Click()
{
    if (FAction != nullptr)
        FAction->Execute();
    else if (OnClick)
        OnClick(this);
}

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), FItems(new TMenuItem(this))
{
    FWindow = AllocateHWnd([this](TMessage& m) {
        // A high word of 0 marks a menu command; ids outside 1..FCommands.size() are ignored.
        if (m.Msg == WM_COMMAND && HIWORD(m.WParam) == 0) {
            const std::size_t id = LOWORD(m.WParam);
            if (id >= 1 && id <= FCommands.size())
                FCommands[id - 1]->Click();
            m.Result = 0;
            return;
        }
        m.Result = DefWindowProcW(FWindow, m.Msg, m.WParam, m.LParam);
    });
}

TPopupMenu::~TPopupMenu()
{
    DeallocateHWnd(FWindow);
}

HMENU TPopupMenu::BuildMenu(const TMenuItem* parent)
{
    HMENU menu = CreatePopupMenu();
    if (menu == nullptr)
        RaiseLastWin32Error("Cannot create menu");
    try {
        for (int i = 0; i < parent->Count(); ++i) {
            TMenuItem* item = parent->Item(i);
            if (!item->Visible())
                continue;
            if (item->IsSeparator()) {
                AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
                continue;
            }
            UINT flags = MF_STRING | (item->Checked() ? MF_CHECKED : 0) | (item->Enabled() ? 0 : MF_GRAYED);
            const std::wstring caption = item->Caption();
            if (item->Count() > 0) {
                // The submenu handle goes in the id slot with MF_POPUP. The submenu then belongs
                // to this menu and is destroyed with it, including on the error path below.
                AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(BuildMenu(item)), caption.c_str());
            } else {
                // The id is the new size: the third leaf added during one Popup gets id 3, which
                // maps back to FCommands[2].
                FCommands.push_back(item);
                AppendMenuW(menu, flags, FCommands.size(), caption.c_str());
            }
        }
    } catch (...) {
        // A submenu that could not be made: the menu built so far goes too.
        DestroyMenu(menu);
        throw;
    }
    return menu;
}

void TPopupMenu::Popup(int x, int y)
{
    // Ids start again from 1 for each menu that is shown.
    FCommands.clear();
    HMENU menu = BuildMenu(FItems);
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, 0, FWindow, nullptr);
    // Destroying the menu also destroys its submenus. FCommands is kept, so the ids can still be
    // mapped when the WM_COMMAND reaches FWindow.
    DestroyMenu(menu);
}
