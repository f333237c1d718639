// A DLL of the system that is not among the ones Windows always takes from
// its own folder, loaded at run time from the system folder only.
#pragma once

#include <windows.h>

class TSystemLibrary {
public:
    // Loads the DLL of that file name from the system folder; a copy of the
    // same name beside the program is never looked at.
    explicit TSystemLibrary(const wchar_t* fileName);
    ~TSystemLibrary();
    TSystemLibrary(const TSystemLibrary&) = delete;
    TSystemLibrary& operator=(const TSystemLibrary&) = delete;

    // The named export as a pointer of the function's own type; null when the
    // DLL or the export is missing, and the caller takes its plain path then.
    template <typename Function>
    Function* Find(const char* name) const
    {
        if (FHandle == nullptr)
            return nullptr;
        return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(FHandle, name)));
    }

private:
    HMODULE FHandle;
};
