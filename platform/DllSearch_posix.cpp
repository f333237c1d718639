/*
 * Nothing to restrict on this platform, so the call does nothing.
 */
#include "DllSearch.h"

void RestrictDllSearchToSystemFolder() {}
