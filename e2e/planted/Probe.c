/* A program that does not defend itself: it imports version.dll the plain
   way. Started beside the planted DLLs it must load the plant, which shows
   that the plant and the load order of the check really work. */
#include <windows.h>

int main(void)
{
    DWORD handle = 0;
    return GetFileVersionInfoSizeW(L"probe", &handle) == 0 ? 0 : 1;
}
