#include "Lh5Encoder.h"

#include "Lh5BitWriter.h"
#include "Lh5BlockWriter.h"
#include "Lh5MatchFinder.h"

#include <algorithm>

namespace {

// Symbols per block: long enough that the codes' own cost is small, short
// enough that each block's codes follow the data.
constexpr std::size_t BlockSymbols = 16384;

} // namespace

std::vector<std::uint8_t> Lh5Encode(const std::uint8_t* data, std::size_t size)
{
    const std::vector<Lh5Token> tokens = Lh5Parse(data, size);
    Lh5BitWriter out;
    for (std::size_t first = 0; first < tokens.size(); first += BlockSymbols)
        WriteLh5Block(out, tokens.data() + first, std::min(BlockSymbols, tokens.size() - first));
    return out.Finish();
}
