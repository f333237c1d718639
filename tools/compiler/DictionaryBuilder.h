// Merges word-list entries into the 26 letter tables: one record per
// headword, equivalents in their first order without repeats, each table in
// byte order of its headwords.
#pragma once

#include "WordList.h"

#include <array>
#include <map>
#include <string>
#include <vector>

struct TCompiledRecord {
    std::string Word;
    std::string Meaning; // code page 1256, every equivalent followed by 0xA1
};

using TLetterRecords = std::array<std::vector<TCompiledRecord>, 26>;

class TDictionaryBuilder {
public:
    // Entries added earlier keep their equivalents first.
    void Add(const TWordListEntry& entry);
    std::size_t HeadwordCount() const { return FEntries.size(); }

    // The letter tables. A merged meaning longer than the record holds loses
    // its trailing equivalents; each such headword adds one line to warnings.
    TLetterRecords Build(std::vector<std::string>& warnings) const;

private:
    // std::map orders std::string by its bytes: 'any' before 'anything'.
    std::map<std::string, std::vector<TEquivalent>> FEntries;
};
