/*
 * Keeps actions and action lists linked both ways. SetActionList changes an action's list pointer
 * and the list's vector together, and the destructors on both sides call it to unlink.
 * PublishedProperties describes an action's properties by name for the property system.
 */
#include "ActnList.h"

#include <algorithm>

TAction::TAction(TComponent* owner) : TComponent(owner) {}

TAction::~TAction()
{
    SetActionList(nullptr);
}

void TAction::SetActionList(TActionList* list)
{
    // Leaves the old list first, so re-adding to the same list still leaves a single entry.
    if (FActionList != nullptr) {
        auto& actions = FActionList->FActions;
        actions.erase(std::remove(actions.begin(), actions.end(), this), actions.end());
    }
    FActionList = list;
    if (FActionList != nullptr)
        FActionList->FActions.push_back(this);
}

bool TAction::Execute()
{
    // Returns false without running anything when the action is disabled or has no handler.
    if (!FEnabled || !OnExecute)
        return false;
    OnExecute(this);
    return true;
}

const TPropList& TAction::PublishedProperties() const
{
    // Built on the first call and shared by every action after that.
    static const TPropList list = [] {
        TPropList l;
        l.WideString<TAction>("Caption", &TAction::Caption_, &TAction::SetCaption_);
        l.String<TAction>("Category", TTypeKind::LString, 0, &TAction::Category_, &TAction::SetCategory_);
        l.Boolean<TAction>("Checked", &TAction::Checked, &TAction::SetChecked);
        l.Boolean<TAction>("Enabled", &TAction::Enabled, &TAction::SetEnabled);
        l.WideString<TAction>("Hint", &TAction::Hint_, &TAction::SetHint_);
        l.Other("Name", TTypeKind::LString);
        l.Other("OnExecute", TTypeKind::Method);
        l.Integer<TAction, int>("Tag", INT32_MIN, INT32_MAX, &TAction::Tag, &TAction::SetTag);
        l.Boolean<TAction>("Visible", &TAction::Visible, &TAction::SetVisible);
        return l;
    }();
    return list;
}

// Each SetActionList(nullptr) removes the back entry, so the loop ends when the vector is empty.
TActionList::~TActionList()
{
    // Actions outlive their list only when owned elsewhere; unlink them.
    while (!FActions.empty())
        FActions.back()->SetActionList(nullptr);
}
