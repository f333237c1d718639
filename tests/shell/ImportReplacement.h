// Puts a test's own function in the place of a system function that this
// test program imports, by rewriting the program's import slot, so that a
// test can see what the code under test asks of the system or hand it what
// the system would rarely give. The original comes back at destruction.
#pragma once

class TImportReplacement {
public:
    TImportReplacement(const char* dll, const char* function, void* standIn);
    ~TImportReplacement();
    TImportReplacement(const TImportReplacement&) = delete;
    TImportReplacement& operator=(const TImportReplacement&) = delete;

    // The system's function, for the stand-in to pass calls on to.
    template <class Function>
    Function Original() const
    {
        return reinterpret_cast<Function>(FOriginal);
    }

private:
    void** FSlot = nullptr;
    void* FOriginal = nullptr;
};
