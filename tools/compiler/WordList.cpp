/*
 * Parses UTF-8 word lists line by line into headwords and code-page-1256 equivalents. ReadWordList
 * strips a leading byte order mark, labels each line "name:number" and hands it to
 * ParseWordListLine. ParseWordListLine splits the line at its one TAB, checks the left part with
 * CheckHeadword and the right part with ParseMeaning. Errors are collected per line and reading
 * goes on, so one pass finds every bad line.
 */
#include "WordList.h"

#include "Cp1256.h"

namespace {

constexpr std::string_view ArabicComma = "\xD8\x8C"; // U+060C in UTF-8
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Only lower-case ASCII counts; headwords are never case-folded.
bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }

// Bytes that count as blank around a field: ASCII controls, space, and
// the no-break space (0xA0 in code page 1256 and U+00A0 in UTF-8 alike).
bool IsBlankByte(unsigned char c) { return c <= 32 || c == 0xA0; }

// Trims only bytes 0 to 32; unlike TrimCp1256 it keeps a no-break space.
std::string_view TrimAscii(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32)
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32)
        text.remove_suffix(1);
    return text;
}

std::string TrimCp1256(std::string text)
{
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlankByte(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && IsBlankByte(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A headword is what the window can look up: lower-case ASCII that begins and
// ends with a letter, with spaces, hyphens and apostrophes inside.
bool CheckHeadword(std::string_view word, std::string& error)
{
    // The checks run in this order, so "Ab" fails on its characters before its ends or its length
    // are looked at.
    if (word.empty()) {
        error = "headword is empty";
        return false;
    }
    for (char c : word) {
        if (!IsLetter(c) && c != ' ' && c != '-' && c != '\'') {
            error = "headword " + Quoted(word) +
                    " may hold only a-z, and spaces, hyphens and apostrophes inside";
            return false;
        }
    }
    if (!IsLetter(word.front()) || !IsLetter(word.back())) {
        error = "headword " + Quoted(word) + " must begin and end with a letter a-z";
        return false;
    }
    if (word.size() > MaxWordBytes) {
        error = "headword " + Quoted(word) + " is " + std::to_string(word.size()) +
                " bytes, at most " + std::to_string(MaxWordBytes);
        return false;
    }
    return true;
}

// Splits the meaning at Arabic commas and converts each equivalent; a last
// empty piece is the optional trailing comma.
bool ParseMeaning(std::string_view meaning, const std::string& source,
                  std::vector<TEquivalent>& equivalents, std::string& error)
{
    std::vector<std::string_view> pieces;
    // When no comma is found, comma - from is huge and substr takes the rest, so "a،b،" gives the
    // pieces "a", "b" and "".
    for (std::size_t from = 0;;) {
        const std::size_t comma = meaning.find(ArabicComma, from);
        pieces.push_back(meaning.substr(from, comma - from));
        if (comma == std::string_view::npos)
            break;
        from = comma + ArabicComma.size();
    }
    // Only a last piece that trims to nothing and follows a comma is dropped; a wholly empty
    // meaning stays as one empty piece and is reported below.
    if (pieces.size() > 1 && TrimAscii(pieces.back()).empty())
        pieces.pop_back();

    std::size_t bytes = 0;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const TCp1256Conversion converted = Utf8ToCp1256(pieces[k]);
        if (!converted.Ok) {
            error = "equivalent " + std::to_string(k + 1) + ": " + converted.Error;
            return false;
        }
        // Trimming after conversion also removes no-break spaces; an equivalent that trims to
        // nothing, as between two adjacent commas, is an error.
        std::string text = TrimCp1256(converted.Text);
        if (text.empty()) {
            error = pieces.size() == 1 ? "meaning is empty"
                                       : "equivalent " + std::to_string(k + 1) + " is empty";
            return false;
        }
        // Bytes below 32 can remain here only inside the text, since trimming removed them from
        // both ends.
        for (char c : text) {
            if (static_cast<unsigned char>(c) < 32) {
                error = "equivalent " + std::to_string(k + 1) + " holds a control character";
                return false;
            }
        }
        bytes += text.size() + 1; // each equivalent is followed by 0xA1
        equivalents.push_back({std::move(text), source});
    }
    // The limit counts every separator: three equivalents of 59 bytes make 180 and pass, while
    // three of 60 make 183 and fail.
    if (bytes > MaxMeaningBytes) {
        error = "meaning is " + std::to_string(bytes) + " bytes in code page 1256, at most " +
                std::to_string(MaxMeaningBytes);
        return false;
    }
    return true;
}

} // namespace

TLineKind ParseWordListLine(std::string_view line, const std::string& source,
                            TWordListEntry& entry, std::string& error)
{
    // Drops the CR of a CRLF line so that files with Windows line ends parse like LF files.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // A '#' comment must start in the first column; a line of only ASCII blanks is skipped as
    // well.
    if (TrimAscii(line).empty() || line.front() == '#')
        return TLineKind::Blank;

    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
        error = "no TAB between the headword and its meaning";
        return TLineKind::Error;
    }
    if (line.find('\t', tab + 1) != std::string_view::npos) {
        error = "more than one TAB";
        return TLineKind::Error;
    }
    // The headword is not trimmed, so a blank before the TAB fails the begin-and-end check.
    entry.Headword = std::string(line.substr(0, tab));
    // Cleared so that a reused entry does not keep equivalents from an earlier line.
    entry.Equivalents.clear();
    if (!CheckHeadword(entry.Headword, error) ||
        !ParseMeaning(line.substr(tab + 1), source, entry.Equivalents, error))
        return TLineKind::Error;
    return TLineKind::Entry;
}

std::vector<TWordListEntry> ReadWordList(std::istream& input, const std::string& name,
                                         std::vector<std::string>& errors)
{
    std::vector<TWordListEntry> entries;
    std::string line;
    // Every line is numbered, blank and comment lines included, so each source matches the file's
    // own line numbers.
    for (int number = 1; std::getline(input, line); ++number) {
        std::string_view text = line;
        if (number == 1 && text.substr(0, ByteOrderMark.size()) == ByteOrderMark)
            text.remove_prefix(ByteOrderMark.size());
        const std::string source = name + ":" + std::to_string(number);
        TWordListEntry entry;
        std::string error;
        switch (ParseWordListLine(text, source, entry, error)) {
        case TLineKind::Blank: break;
        case TLineKind::Entry: entries.push_back(std::move(entry)); break;
        case TLineKind::Error: errors.push_back(source + ": " + error); break;
        }
    }
    return entries;
}
