/*
 * Creates hidden windows whose messages go to a handler that is stored on the heap in the window's
 * user data; DeallocateHWnd clears that slot, destroys the window and deletes the handler.
 */
#include "UtilityWindow.h"

#include "Application.h"
#include "LibExceptions.h"

#include <memory>

namespace {

const wchar_t UtilityClassName[] = L"TPUtilWindow";

LRESULT CALLBACK UtilityWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Messages sent before the handler is stored, or after it is cleared, go to DefWindowProcW.
    auto* method = reinterpret_cast<TWndMethod*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (method == nullptr || !*method)
        return DefWindowProcW(window, msg, wParam, lParam);
    TMessage m{msg, wParam, lParam, 0};
    try {
        (*method)(m);
    } catch (...) {
        if (Application != nullptr)
            Application->HandleException(nullptr);
    }
    return m.Result;
}

void RegisterUtilityClass()
{
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSW wc{};
    wc.lpfnWndProc = UtilityWndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = UtilityClassName;
    // A class that fails to register shows as AllocateHWnd's failure to create the window.
    registered = RegisterClassW(&wc) != 0;
}

} // namespace

HWND AllocateHWnd(TWndMethod method)
{
    auto handler = std::make_unique<TWndMethod>(std::move(method));
    RegisterUtilityClass();
    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, UtilityClassName, L"", WS_POPUP, 0, 0, 0, 0,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr)
        RaiseLastWin32Error("Cannot create window");
    // The handler is released only after the window exists; when creation raises, the unique_ptr
    // frees it.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(handler.release()));
    return window;
}

void DeallocateHWnd(HWND window)
{
    if (window == nullptr)
        return;
    auto* method = reinterpret_cast<TWndMethod*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Cleared first, so the destroy messages never reach the handler being deleted.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
    delete method;
}
