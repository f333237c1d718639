// One static Huffman code of an -lh5- block: the code lengths of its symbols,
// a direct lookup of the first TableBits bits of a code, and tree nodes below
// the table for the codes that are longer than that.
#pragma once

#include "Lh5BitReader.h"
#include "Lh5Refusal.h"

#include <algorithm>
#include <cstdint>

inline constexpr int Lh5LongestCode = 16;

inline constexpr int EntryValueBits = 10;
inline constexpr unsigned EntryValueMask = (1u << EntryValueBits) - 1;

template <int SymbolCount, int TableBits>
struct Lh5CodeTable {
    static constexpr unsigned Symbols = SymbolCount;
    static constexpr unsigned NodeLimit = 2 * SymbolCount - 1; // a full tree has N - 1 inner nodes

    static_assert(2 * SymbolCount - 1 <= (1 << EntryValueBits), "a node number fits an entry");

    std::uint8_t Lengths[SymbolCount] = {};
    // Each entry holds a symbol and its code length (length << EntryValueBits |
    // symbol), so that one load gives both; or, for a code longer than the
    // table, the number of the tree node below it, with a length of 0.
    std::uint16_t Table[1 << TableBits] = {};
    std::uint16_t Left[NodeLimit] = {};  // child slots of node numbers SymbolCount and up
    std::uint16_t Right[NodeLimit] = {};

    // A code of one symbol that takes no bits: every lookup yields it.
    void SetSingleSymbol(std::uint32_t symbol)
    {
        if (symbol >= SymbolCount)
            RefuseCompressedData();
        std::fill(std::begin(Lengths), std::end(Lengths), 0);
        std::fill(std::begin(Table), std::end(Table), static_cast<std::uint16_t>(symbol));
    }

    // Decodes one symbol; the caller has refilled the reader.
    unsigned Decode(Lh5BitReader& in) const
    {
        const unsigned entry = Table[in.Peek(TableBits)];
        unsigned symbol = entry & EntryValueMask;
        if (symbol < SymbolCount) {
            in.Skip(static_cast<int>(entry >> EntryValueBits));
            return symbol;
        }
        std::uint64_t bit = std::uint64_t{1} << (63 - TableBits);
        do {
            symbol = (in.Window() & bit) ? Right[symbol] : Left[symbol];
            bit >>= 1;
        } while (symbol >= SymbolCount);
        in.Skip(Lengths[symbol]);
        return symbol;
    }

    void Build() { BuildCodeTable(); }

private:
    // Canonical codes from Lengths: shortest first, within one length in
    // increasing symbol order, matched most significant bit first.
    void BuildCodeTable()
    {
        std::uint32_t count[Lh5LongestCode + 1] = {};
        for (const std::uint8_t length : Lengths) {
            if (length > Lh5LongestCode)
                RefuseCompressedData();
            ++count[length];
        }

        // start[l] is the first code of length l, left-aligned in 16 bits.
        std::uint32_t start[Lh5LongestCode + 2] = {};
        for (int l = 1; l <= Lh5LongestCode; ++l)
            start[l + 1] = start[l] + (count[l] << (Lh5LongestCode - l));
        // Only a complete set leaves no bit pattern without a symbol.
        if (start[Lh5LongestCode + 1] != (1u << Lh5LongestCode))
            RefuseCompressedData();

        const unsigned treeStart = start[TableBits + 1] >> (Lh5LongestCode - TableBits);
        std::fill(std::begin(Table) + treeStart, std::end(Table), std::uint16_t{0});

        unsigned nextNode = SymbolCount;
        for (unsigned symbol = 0; symbol < SymbolCount; ++symbol) {
            const int length = Lengths[symbol];
            if (length == 0)
                continue;
            const std::uint32_t code = start[length];
            start[length] += 1u << (Lh5LongestCode - length);
            const unsigned index = code >> (Lh5LongestCode - TableBits);
            if (length <= TableBits)
                std::fill_n(Table + index, 1u << (TableBits - length),
                            static_cast<std::uint16_t>(length << EntryValueBits | symbol));
            else
                HangBelowTable(symbol, code, length, Table[index], nextNode);
        }
    }

    // Walks the code's bits after the first TableBits, making nodes where
    // a slot is still empty, and puts the symbol into the last slot.
    void HangBelowTable(unsigned symbol, std::uint32_t code, int length, std::uint16_t& entry,
                        unsigned& nextNode)
    {
        std::uint16_t* slot = &entry;
        for (int bit = Lh5LongestCode - 1 - TableBits; bit >= Lh5LongestCode - length; --bit) {
            if (*slot == 0) {
                if (nextNode >= NodeLimit)
                    RefuseCompressedData();
                Left[nextNode] = Right[nextNode] = 0;
                *slot = static_cast<std::uint16_t>(nextNode++);
            }
            slot = ((code >> bit) & 1) ? &Right[*slot] : &Left[*slot];
        }
        *slot = static_cast<std::uint16_t>(symbol);
    }
};
