/*
 * Orders names byte by byte with only A to Z folded to lower case, so bytes above ASCII compare as
 * they are.
 */
#include "NameIndex.h"

namespace {
unsigned char FoldAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}
}

int CompareTextAscii(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = FoldAscii(static_cast<unsigned char>(a[i]));
        const unsigned char y = FoldAscii(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // On a common prefix the shorter name sorts first: "ab" before "abc".
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}
