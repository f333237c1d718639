#include "Lh5BlockWriter.h"

#include "HuffmanLengths.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

constexpr int LongestCode = 16;
constexpr unsigned LiteralLengthSymbols = 510;
constexpr unsigned PositionSymbols = 14;
constexpr unsigned CodeLengthSymbols = 19;
constexpr unsigned MatchSymbolBase = 253; // a match of n bytes is symbol n + 253

// A static Huffman code: its lengths and its canonical codes, shortest first
// and within one length in increasing symbol order. A code that has one
// symbol (or none used) is sent in the single-symbol form and takes no bits.
struct HuffmanCode {
    std::vector<std::uint8_t> Lengths;
    std::vector<std::uint32_t> Codes;
    int SingleSymbol = -1;

    explicit HuffmanCode(const std::vector<std::uint32_t>& frequencies)
    {
        const auto used = std::count_if(frequencies.begin(), frequencies.end(), [](auto f) { return f != 0; });
        if (used <= 1) {
            const auto first = std::find_if(frequencies.begin(), frequencies.end(), [](auto f) { return f != 0; });
            SingleSymbol = first == frequencies.end() ? 0 : static_cast<int>(first - frequencies.begin());
            Lengths.assign(frequencies.size(), 0);
            Codes.assign(frequencies.size(), 0);
            return;
        }
        Lengths = LimitedHuffmanLengths(frequencies, LongestCode);
        AssignCanonicalCodes();
    }

    void Put(Lh5BitWriter& out, unsigned symbol) const { out.Put(Codes[symbol], Lengths[symbol]); }

    // How many lengths must be sent: up to the last symbol that has one.
    unsigned SentCount() const
    {
        unsigned n = static_cast<unsigned>(Lengths.size());
        while (n > 0 && Lengths[n - 1] == 0)
            --n;
        return n;
    }

private:
    void AssignCanonicalCodes()
    {
        std::array<std::uint32_t, LongestCode + 2> next{};
        std::array<std::uint32_t, LongestCode + 1> count{};
        for (const std::uint8_t length : Lengths)
            ++count[length];
        count[0] = 0;
        for (int l = 1; l <= LongestCode; ++l)
            next[l + 1] = (next[l] + count[l]) << 1;
        Codes.assign(Lengths.size(), 0);
        for (std::size_t symbol = 0; symbol < Lengths.size(); ++symbol)
            if (Lengths[symbol] != 0)
                Codes[symbol] = next[Lengths[symbol]]++;
    }
};

unsigned PositionSymbol(unsigned distance)
{
    unsigned d = distance - 1;
    unsigned p = 0;
    while (d != 0) {
        ++p;
        d >>= 1;
    }
    return p;
}

// The literal-length lengths as code-length symbols t: 0 is one length 0,
// 1 and 2 are runs of 3–18 and 20–531 lengths 0 (with 4 and 9 extra bits),
// t = length + 2 otherwise.
struct CodeLengthSymbol {
    std::uint8_t T;
    std::uint16_t Extra;
};

std::vector<CodeLengthSymbol> LiteralLengthsAsSymbols(const std::vector<std::uint8_t>& lengths, unsigned count)
{
    std::vector<CodeLengthSymbol> symbols;
    for (unsigned i = 0; i < count;) {
        if (lengths[i] != 0) {
            symbols.push_back({static_cast<std::uint8_t>(lengths[i] + 2), 0});
            ++i;
            continue;
        }
        unsigned run = 0;
        while (i + run < count && lengths[i + run] == 0)
            ++run;
        i += run;
        if (run == 19) { // between the two run forms: one single zero, then 18
            symbols.push_back({0, 0});
            run = 18;
        }
        if (run <= 2)
            symbols.insert(symbols.end(), run, CodeLengthSymbol{0, 0});
        else if (run <= 18)
            symbols.push_back({1, static_cast<std::uint16_t>(run - 3)});
        else
            symbols.push_back({2, static_cast<std::uint16_t>(run - 20)});
    }
    return symbols;
}

// 0 to 6 in three bits; 7 and up as 111, a 1 bit for each step above 7, and a 0.
void PutLengthField(Lh5BitWriter& out, unsigned length)
{
    if (length < 7) {
        out.Put(length, 3);
        return;
    }
    out.Put(7, 3);
    for (unsigned i = 7; i < length; ++i)
        out.Put(1, 1);
    out.Put(0, 1);
}

// The lengths of the code-length code (count field 5 bits, a 2-bit run of
// zeros after the third length) or of the position code (4 bits, no run).
void PutSmallCodeLengths(Lh5BitWriter& out, const HuffmanCode& code, int countBits, bool zeroRunAfterThird)
{
    if (code.SingleSymbol >= 0) {
        out.Put(0, countBits);
        out.Put(static_cast<unsigned>(code.SingleSymbol), countBits);
        return;
    }
    const unsigned n = code.SentCount();
    out.Put(n, countBits);
    for (unsigned i = 0; i < n;) {
        PutLengthField(out, code.Lengths[i++]);
        if (zeroRunAfterThird && i == 3) {
            unsigned run = 0;
            while (run < 3 && i + run < n && code.Lengths[i + run] == 0)
                ++run;
            out.Put(run, 2);
            i += run;
        }
    }
}

void PutLiteralLengthLengths(Lh5BitWriter& out, const HuffmanCode& literalLength)
{
    if (literalLength.SingleSymbol >= 0) {
        out.Put(0, 5); // the code-length code is still sent: any single symbol
        out.Put(0, 5);
        out.Put(0, 9);
        out.Put(static_cast<unsigned>(literalLength.SingleSymbol), 9);
        return;
    }
    const unsigned n = literalLength.SentCount();
    const std::vector<CodeLengthSymbol> symbols = LiteralLengthsAsSymbols(literalLength.Lengths, n);
    std::vector<std::uint32_t> frequencies(CodeLengthSymbols, 0);
    for (const CodeLengthSymbol& s : symbols)
        ++frequencies[s.T];
    const HuffmanCode codeLength(frequencies);

    PutSmallCodeLengths(out, codeLength, 5, true);
    out.Put(n, 9);
    for (const CodeLengthSymbol& s : symbols) {
        codeLength.Put(out, s.T);
        if (s.T == 1)
            out.Put(s.Extra, 4);
        else if (s.T == 2)
            out.Put(s.Extra, 9);
    }
}

} // namespace

void WriteLh5Block(Lh5BitWriter& out, const Lh5Token* tokens, std::size_t count)
{
    std::vector<std::uint32_t> literalLengthFrequencies(LiteralLengthSymbols, 0);
    std::vector<std::uint32_t> positionFrequencies(PositionSymbols, 0);
    for (std::size_t i = 0; i < count; ++i) {
        if (tokens[i].Length == 0) {
            ++literalLengthFrequencies[tokens[i].Value];
        } else {
            ++literalLengthFrequencies[tokens[i].Length + MatchSymbolBase];
            ++positionFrequencies[PositionSymbol(tokens[i].Value)];
        }
    }
    const HuffmanCode literalLength(literalLengthFrequencies);
    const HuffmanCode position(positionFrequencies);

    out.Put(static_cast<std::uint32_t>(count), 16);
    PutLiteralLengthLengths(out, literalLength);
    PutSmallCodeLengths(out, position, 4, false);

    for (std::size_t i = 0; i < count; ++i) {
        const Lh5Token& token = tokens[i];
        if (token.Length == 0) {
            literalLength.Put(out, token.Value);
            continue;
        }
        literalLength.Put(out, token.Length + MatchSymbolBase);
        const unsigned p = PositionSymbol(token.Value);
        position.Put(out, p);
        if (p > 1)
            out.Put((token.Value - 1) - (1u << (p - 1)), static_cast<int>(p) - 1);
    }
}
