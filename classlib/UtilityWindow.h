// Hidden utility windows: a zero-size pop-up tool window whose messages go to
// a handler of the object that asked for it (timers, watchers, menus).
#pragma once

#include "Messages.h"

#include <functional>

using TWndMethod = std::function<void(TMessage&)>;

// The handler sets Message.Result; a message it leaves alone is best passed
// to DefWindowProcW by the handler itself.
// Raises EWin32Error ("Cannot create window") when the system refuses the window.
HWND AllocateHWnd(TWndMethod method);
void DeallocateHWnd(HWND window);
