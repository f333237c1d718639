/* A program with LUMEX.EXE's static imports and manifest that does nothing of
   its own. Whatever plant runs in it was pulled in by the platform's own DLLs
   before any program code ran: under Wine some of its system DLLs import
   names that Windows' known DLLs never import. */
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

int main(int argc, char** argv)
{
    (void)argv;
    /* Referenced, never called: they only make the imports. */
    if (argc < 0) {
        SetWindowSubclass(NULL, NULL, 0, 0);
        CoInitialize(NULL);
        Shell_NotifyIconW(0, NULL);
        GetStockObject(0);
        GetDesktopWindow();
    }
    return 0;
}
