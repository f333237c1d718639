// The fuzz targets' bodies, apart from libFuzzer's entry point, so that the
// regression test can replay the fuzzers' findings through the same code.
// Each returns 0, or -1 for an input it declines (see FuzzLimits.h).
#pragma once

#include <cstddef>
#include <cstdint>

int FuzzLoadFromStream(const std::uint8_t* data, std::size_t size);
int FuzzDecompressStream(const std::uint8_t* data, std::size_t size);
int FuzzLookups(const std::uint8_t* data, std::size_t size);
int FuzzDifferentialLh5(const std::uint8_t* data, std::size_t size);

// Stops the run with a message when a target's expectation fails.
[[noreturn]] void FuzzExpectationFailed(const char* what);
#define FUZZ_EXPECT(condition) \
    do { \
        if (!(condition)) \
            FuzzExpectationFailed(#condition); \
    } while (0)

// libFuzzer's entry point, defined in each target's own executable only.
#ifdef LUMEX_FUZZ_ENTRY
#define LUMEX_FUZZ_TARGET(body) \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) \
    { \
        return body(data, size); \
    }
#else
#define LUMEX_FUZZ_TARGET(body)
#endif
