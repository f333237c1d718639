/*
 * Limits every later DLL load in the process to the system folder, and throws if the system
 * refuses.
 */
#include "DllSearch.h"

#include "Exceptions.h"

#include <windows.h>

void RestrictDllSearchToSystemFolder()
{
    if (!SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32))
        throw Exception("DLL search cannot be restricted to the system folder.");
}
