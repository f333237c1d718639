// Package-merge: at each of maxLength levels the symbols (leaves) are merged,
// by weight, with the pairs packaged from the level below; the first 2n − 2
// items of the top level name, by how often each leaf occurs below them, the
// lengths of the cheapest code of n symbols whose codes are at most maxLength.
#include "HuffmanLengths.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <stdexcept>

namespace {

struct Item {
    std::uint64_t Weight;
    int Leaf; // the symbol, or -1 for a package of two items of the level below
};

// The level above `below`: the leaves merged with the pairs of `below`.
std::vector<Item> NextLevel(const std::vector<Item>& leaves, const std::vector<Item>& below)
{
    std::vector<Item> packages;
    for (std::size_t i = 0; i + 1 < below.size(); i += 2)
        packages.push_back({below[i].Weight + below[i + 1].Weight, -1});
    std::vector<Item> level;
    std::merge(leaves.begin(), leaves.end(), packages.begin(), packages.end(), std::back_inserter(level),
               [](const Item& a, const Item& b) { return a.Weight < b.Weight; });
    return level;
}

} // namespace

std::vector<std::uint8_t> LimitedHuffmanLengths(const std::vector<std::uint32_t>& frequencies, int maxLength)
{
    std::vector<Item> leaves;
    for (std::size_t symbol = 0; symbol < frequencies.size(); ++symbol)
        if (frequencies[symbol] != 0)
            leaves.push_back({frequencies[symbol], static_cast<int>(symbol)});
    std::stable_sort(leaves.begin(), leaves.end(), [](const Item& a, const Item& b) { return a.Weight < b.Weight; });
    if (leaves.size() < 2 || leaves.size() > (std::size_t{1} << maxLength))
        throw std::invalid_argument("LimitedHuffmanLengths: unsuitable symbol count");

    std::vector<std::vector<Item>> levels{leaves};
    for (int level = 1; level < maxLength; ++level)
        levels.push_back(NextLevel(leaves, levels.back()));

    // Packages in a level's chosen prefix choose twice as many items below.
    std::vector<std::uint8_t> lengths(frequencies.size(), 0);
    std::size_t chosen = 2 * leaves.size() - 2;
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
        std::size_t packages = 0;
        for (std::size_t i = 0; i < chosen; ++i) {
            if ((*level)[i].Leaf >= 0)
                ++lengths[(*level)[i].Leaf];
            else
                ++packages;
        }
        chosen = 2 * packages;
    }
    return lengths;
}
