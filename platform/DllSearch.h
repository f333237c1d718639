// Where the program's DLLs may come from.
#pragma once

// Restricts the process's DLL search to the system folder, so that a DLL
// dropped beside the program (a portable copy often lands in Downloads) is
// never loaded in place of a system one. The first act of each program;
// does nothing where there are no DLLs.
void RestrictDllSearchToSystemFolder();
