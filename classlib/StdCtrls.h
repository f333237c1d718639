// Standard controls: the multi-line memo, the editable combo box and the label.
#pragma once

#include "Controls.h"

#include <string>
#include <vector>

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// An EDIT control, multi-line.
class TMemo : public TWinControl {
public:
    TMemo(TComponent* owner, TWinControl* parent);

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);
    // The lines as the control shows them, wrapped lines included; a last,
    // empty line after a final line break is not counted.
    int LineCount();

protected:
    void CreateParams(TCreateParams& params) override;
    bool NeedsNewWindow(const TCreateParams& params) const override;

private:
    bool FReadOnly = false;
    bool FWordWrap = true;
    TScrollStyle FScrollBars = TScrollStyle::ssNone;
};

// A COMBOBOX with an edit field and a drop-down list (CBS_DROPDOWN).
class TComboBox : public TWinControl {
public:
    TComboBox(TComponent* owner, TWinControl* parent);

    int ItemCount();
    std::wstring Item(int index);
    void AddItem(const std::wstring& text);
    void InsertItem(int index, const std::wstring& text);
    void ClearItems();
    // The whole text, letter case ignored; -1 when no item matches.
    int FindExact(const std::wstring& text);
    // Empties the edit field and the list.
    void Clear();
    void SelectAll();
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int value);
    // Completes typed text from the first item that begins with it.
    bool AutoComplete() const { return FAutoComplete; }
    void SetAutoComplete(bool value) { FAutoComplete = value; }
    int DropDownCount() const { return FDropDownCount; }
    HWND EditHandle();

protected:
    void CreateParams(TCreateParams& params) override;
    void AfterCreateWnd() override;
    void SaveWindowState() override;
    int WindowHeight() const override;
    void WndProc(TMessage& message) override;
    void ExStyleChanged(DWORD changed) override;
    HWND FocusWindow() override { return EditHandle(); }

private:
    static LRESULT CALLBACK EditProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR refData);
    LRESULT EditMessage(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam);
    void CompleteFromItems();

    std::vector<std::wstring> FItems;
    int FItemHeight = 13;
    int FDropDownCount = 8;
    bool FAutoComplete = true;
    HWND FEdit = nullptr;
};

// A STATIC text that can size itself to its text and be clicked.
class TLabel : public TWinControl {
public:
    TLabel(TComponent* owner, TWinControl* parent);

    std::wstring Caption() const { return Text(); }
    void SetCaption(const std::wstring& value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value) { FAlignment = value; }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value) { FAutoSize = value; }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value) { FTransparent = value; }
    // Sizes the label to its text; a right-justified label keeps its right edge.
    void AdjustBounds();

protected:
    void CreateParams(TCreateParams& params) override;
    bool Notify(TMessage& message) override;

private:
    TAlignment FAlignment = TAlignment::taLeftJustify;
    bool FAutoSize = true;
    bool FTransparent = false;
};
