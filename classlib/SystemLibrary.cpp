/*
 * Loads the named DLL from the system folder only and frees it when destroyed.
 */
#include "SystemLibrary.h"

TSystemLibrary::TSystemLibrary(const wchar_t* fileName)
    : FHandle(LoadLibraryExW(fileName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32))
{
}

TSystemLibrary::~TSystemLibrary()
{
    if (FHandle != nullptr)
        FreeLibrary(FHandle);
}
