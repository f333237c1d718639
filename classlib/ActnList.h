// Actions: named commands with a caption, a hint and a check mark, shared by
// the controls and menu items that run them.
#pragma once

#include "Component.h"
#include "TypInfo.h"

#include <string>
#include <vector>

class TActionList;

// A command that belongs to at most one TActionList at a time and exposes its properties by name
// through PublishedProperties.
class TAction : public TComponent, public TPublished {
public:
    explicit TAction(TComponent* owner);
    ~TAction() override;

    const std::wstring& Caption() const { return FCaption; }
    void SetCaption(const std::wstring& value) { FCaption = value; }
    const std::wstring& Hint() const { return FHint; }
    void SetHint(const std::wstring& value) { FHint = value; }
    const std::string& Category() const { return FCategory; }
    void SetCategory(const std::string& value) { FCategory = value; }
    bool Checked() const { return FChecked; }
    void SetChecked(bool value) { FChecked = value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    int Tag() const { return FTag; }
    void SetTag(int value) { FTag = value; }

    TActionList* ActionList() const { return FActionList; }
    void SetActionList(TActionList* list);

    // Called by Execute with the action as sender; while empty, Execute does nothing and returns
    // false.
    TNotifyEvent OnExecute;

    // Runs OnExecute with the action as sender; false when the action is
    // disabled or has no handler.
    bool Execute();

    const TPropList& PublishedProperties() const override;

private:
    // The property list binds these by-value getters and setters, not the public ones that return
    // references.
    std::wstring Caption_() const { return FCaption; }
    void SetCaption_(const std::wstring& v) { FCaption = v; }
    std::wstring Hint_() const { return FHint; }
    void SetHint_(const std::wstring& v) { FHint = v; }
    std::string Category_() const { return FCategory; }
    void SetCategory_(const std::string& v) { FCategory = v; }

    std::wstring FCaption;
    std::wstring FHint;
    std::string FCategory;
    bool FChecked = false;
    // A new action starts enabled, visible and unchecked.
    bool FEnabled = true;
    bool FVisible = true;
    int FTag = 0;
    // Changed only through SetActionList, which keeps it in step with that list's FActions.
    TActionList* FActionList = nullptr;
};

// Holds non-owning pointers to its actions; destroying the list unlinks every action still in it
// without destroying them.
class TActionList : public TComponent {
public:
    explicit TActionList(TComponent* owner) : TComponent(owner) {}
    ~TActionList() override;

    int ActionCount() const { return static_cast<int>(FActions.size()); }
    // No bounds check: index must be from 0 to ActionCount() - 1.
    TAction* Action(int index) const { return FActions[index]; }

private:
    // Friend so that TAction::SetActionList can add itself to FActions and remove itself.
    friend class TAction;
    std::vector<TAction*> FActions;
};
