// The compiler's input: UTF-8 word lists, one entry a line,
// headword<TAB>equivalent،equivalent،… with the trailing Arabic comma optional.
#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t MaxWordBytes = 20;
inline constexpr std::size_t MaxMeaningBytes = 180;

// One equivalent in code page 1256, spelling folded, and the line it came from.
struct TEquivalent {
    std::string Text;
    std::string Source; // "file:line"
};

struct TWordListEntry {
    std::string Headword;
    std::vector<TEquivalent> Equivalents;
};

enum class TLineKind { Blank, Entry, Error };

// Parses one line (without its line break). On TLineKind::Error, error holds
// the message without the file and line; source labels the equivalents.
TLineKind ParseWordListLine(std::string_view line, const std::string& source,
                            TWordListEntry& entry, std::string& error);

// Reads a whole list; every problem becomes "name:line: message" in errors.
std::vector<TWordListEntry> ReadWordList(std::istream& input, const std::string& name,
                                         std::vector<std::string>& errors);
