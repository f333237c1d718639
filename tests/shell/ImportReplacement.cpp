/*
 * Finds where the running executable stores the address of one imported function, by walking its
 * PE headers to the import descriptors and their thunk arrays, and swaps that stored pointer for a
 * test's own function. The constructor looks the slot up once and keeps the old pointer beside it.
 * The destructor writes the old pointer back, but only if a slot was found. Each write makes the
 * slot's page writable for one store and then puts back the page's previous protection.
 */
#include "ImportReplacement.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>

namespace {

// The program's import slot of dll!function, or null.
void** FindImportSlot(const char* dll, const char* function)
{
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    auto* headers = reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports); library->Name != 0; ++library) {
        // DLL names are compared without regard to case, function names exactly.
        if (_stricmp(reinterpret_cast<char*>(base + library->Name), dll) != 0)
            continue;
        auto* name = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
        auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
        // OriginalFirstThunk holds the import names and FirstThunk the addresses the loader filled
        // in; both arrays run in step, so a name's index is also its slot's index.
        for (; name->u1.AddressOfData != 0; ++name, ++slot) {
            // Imports by ordinal carry no name to compare and are passed over.
            if (!IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal) &&
                std::strcmp(reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + name->u1.AddressOfData)->Name, function) == 0)
                return reinterpret_cast<void**>(&slot->u1.Function);
        }
    }
    return nullptr;
}

void WriteSlot(void** slot, void* function)
{
    DWORD protection;
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
    *slot = function;
    VirtualProtect(slot, sizeof *slot, protection, &protection);
}

} // namespace

TImportReplacement::TImportReplacement(const char* dll, const char* function, void* standIn)
    : FSlot(FindImportSlot(dll, function))
{
    if (FSlot == nullptr) {
        ADD_FAILURE() << "the program does not import " << dll << "!" << function;
        return;
    }
    FOriginal = *FSlot;
    WriteSlot(FSlot, standIn);
}

TImportReplacement::~TImportReplacement()
{
    if (FSlot != nullptr)
        WriteSlot(FSlot, FOriginal);
}
