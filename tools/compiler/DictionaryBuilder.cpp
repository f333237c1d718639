/*
 * Merges entries by headword into a map, then turns that map into the 26 letter tables; Build only
 * reads the map.
 */
#include "DictionaryBuilder.h"

#include <algorithm>

namespace {

constexpr char ArabicComma = '\xA1';

// The longest run of leading equivalents whose meaning fits the record.
std::size_t FittingCount(const std::vector<TEquivalent>& equivalents)
{
    std::size_t bytes = 0, count = 0;
    for (const TEquivalent& equivalent : equivalents) {
        // The extra byte is the 0xA1 separator: equivalents of 100 and 90 bytes give 101, then 192
        // > 180, so the count is 1.
        bytes += equivalent.Text.size() + 1;
        if (bytes > MaxMeaningBytes)
            break;
        ++count;
    }
    return count;
}

} // namespace

void TDictionaryBuilder::Add(const TWordListEntry& entry)
{
    // A new headword gets an empty list here; a repeat is dropped by exact converted text, and the
    // first copy keeps its Source.
    std::vector<TEquivalent>& merged = FEntries[entry.Headword];
    for (const TEquivalent& equivalent : entry.Equivalents) {
        const bool known = std::any_of(merged.begin(), merged.end(), [&](const TEquivalent& e) {
            return e.Text == equivalent.Text;
        });
        if (!known)
            merged.push_back(equivalent);
    }
}

TLetterRecords TDictionaryBuilder::Build(std::vector<std::string>& warnings) const
{
    TLetterRecords letters;
    for (const auto& [word, equivalents] : FEntries) {
        const std::size_t kept = FittingCount(equivalents);
        // Only merging entries can overflow, because each line is already held to the limit; the
        // warning cites the line of the first dropped equivalent.
        if (kept < equivalents.size()) {
            const std::size_t dropped = equivalents.size() - kept;
            warnings.push_back(equivalents[kept].Source + ": \"" + word + "\": " +
                               std::to_string(dropped) + " equivalent" +
                               (dropped == 1 ? "" : "s") + " dropped; the merged meaning exceeds " +
                               std::to_string(MaxMeaningBytes) + " bytes");
        }
        TCompiledRecord record{word, {}};
        for (std::size_t k = 0; k < kept; ++k)
            record.Meaning += equivalents[k].Text + ArabicComma;
        // CheckHeadword makes the first byte a-z, and map order keeps each table sorted by bytes.
        letters[word[0] - 'a'].push_back(std::move(record));
    }
    return letters;
}
