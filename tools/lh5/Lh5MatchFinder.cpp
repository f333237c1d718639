/*
 * Turns the input into literal and match tokens. Lh5Parse walks the positions in order and asks a
 * MatchFinder for the longest earlier match at each position, and also at the next one when
 * weighing a lazy match. The finder keeps hash chains: FHead holds the newest position for each
 * 15-bit hash of three bytes, and FPrevious links each position to the previous one with the same
 * hash. Positions are chained only when Longest reaches past them, and Lh5Parse only asks about
 * positions at or beyond the furthest one already asked.
 */
#include "Lh5MatchFinder.h"

#include <algorithm>

namespace {

// 15 bits give 32768 chain heads.
constexpr unsigned HashBits = 15;
constexpr unsigned MaxChain = 1024;       // candidates tried per position
constexpr unsigned LazyEnough = 128;      // a match this long is taken without looking ahead
constexpr unsigned FarForShortMatch = 4096; // a 3-byte match further back costs more than 3 literals

// A Length of 0 means no usable match.
struct Match {
    unsigned Length = 0;
    unsigned Distance = 0;
};

class MatchFinder {
public:
    // -1 marks an empty head or the end of a chain; FPrevious has one link per input byte.
    MatchFinder(const std::uint8_t* data, std::size_t size)
        : FData(data), FSize(size), FHead(std::size_t{1} << HashBits, -1), FPrevious(size, -1)
    {
    }

    // The longest match for the bytes at position, among earlier positions.
    Match Longest(std::size_t position)
    {
        InsertUpTo(position);
        Match best;
        // Near the end of the input the match is clipped to the bytes left, and with fewer than
        // three bytes left there is no match.
        const std::size_t limit = std::min<std::size_t>(Lh5MaxMatch, FSize - position);
        if (limit < Lh5MinMatch)
            return best;
        const std::uint8_t* here = FData + position;
        std::ptrdiff_t candidate = FHead[Hash(position)];
        for (unsigned tries = 0; candidate >= 0 && tries < MaxChain; ++tries) {
            const std::size_t distance = position - static_cast<std::size_t>(candidate);
            // Chains run from newest to oldest, so distances only grow; once one is past the
            // window, all later ones are too.
            if (distance > Lh5WindowSize)
                break;
            const std::uint8_t* there = FData + candidate;
            // A candidate can only beat the best when it agrees at index best.Length; this index
            // stays below limit because reaching limit stops the search.
            if (there[best.Length] == here[best.Length]) {
                unsigned length = 0;
                while (length < limit && there[length] == here[length])
                    ++length;
                if (length > best.Length) {
                    best = {length, static_cast<unsigned>(distance)};
                    if (length == limit)
                        break;
                }
            }
            candidate = FPrevious[static_cast<std::size_t>(candidate)];
        }
        // A 3-byte match at distance 5000, for example, is dropped and its bytes go out as
        // literals.
        if (best.Length < Lh5MinMatch || (best.Length == Lh5MinMatch && best.Distance > FarForShortMatch))
            return {};
        return best;
    }

private:
    unsigned Hash(std::size_t position) const
    {
        const std::uint8_t* p = FData + position;
        return ((p[0] << 10) ^ (p[1] << 5) ^ p[2]) & ((1u << HashBits) - 1);
    }

    // Chains every position before `position` that has three bytes to hash.
    void InsertUpTo(std::size_t position)
    {
        // Stops three bytes before the end because Hash reads three bytes.
        for (; FInserted < position && FInserted + Lh5MinMatch <= FSize; ++FInserted) {
            const unsigned hash = Hash(FInserted);
            FPrevious[FInserted] = FHead[hash];
            FHead[hash] = static_cast<std::ptrdiff_t>(FInserted);
        }
    }

    const std::uint8_t* FData;
    std::size_t FSize;
    // The first position not yet chained.
    std::size_t FInserted = 0;
    std::vector<std::ptrdiff_t> FHead;
    std::vector<std::ptrdiff_t> FPrevious;
};

} // namespace

std::vector<Lh5Token> Lh5Parse(const std::uint8_t* data, std::size_t size)
{
    std::vector<Lh5Token> tokens;
    MatchFinder finder(data, size);
    std::size_t position = 0;
    while (position < size) {
        Match match = finder.Longest(position);
        // Lazy matching: while the next position has a longer match, send a literal.
        while (match.Length != 0 && match.Length < LazyEnough && position + 1 < size) {
            const Match next = finder.Longest(position + 1);
            if (next.Length <= match.Length)
                break;
            // With a 4-byte match at p and a 6-byte one at p+1, data[p] goes out as a literal and
            // the 6-byte match starts at p+1.
            tokens.push_back({0, data[position]});
            ++position;
            match = next;
        }
        if (match.Length == 0) {
            tokens.push_back({0, data[position]});
            ++position;
        } else {
            tokens.push_back({static_cast<std::uint16_t>(match.Length), static_cast<std::uint16_t>(match.Distance)});
            position += match.Length;
        }
    }
    return tokens;
}
