// Reading word lists: what a line may hold, and the messages for what it may not.
#include "WordList.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Collects the converted texts of an entry, without their sources, for comparison.
std::vector<std::string> Texts(const TWordListEntry& entry)
{
    std::vector<std::string> texts;
    for (const TEquivalent& e : entry.Equivalents)
        texts.push_back(e.Text);
    return texts;
}

// "کتاب" and "دفتر" in UTF-8 and in code page 1256.
const std::string Book = "\xDA\xA9\xD8\xAA\xD8\xA7\xD8\xA8";
const std::string BookCp = "\xDF\xCA\xC7\xC8";
const std::string Notebook = "\xD8\xAF\xD9\x81\xD8\xAA\xD8\xB1";
const std::string NotebookCp = "\xCF\xDD\xCA\xD1";
const std::string Comma = "\xD8\x8C";

TEST(WordList, AcceptedLines)
{
    struct Case { std::string line; std::string word; std::vector<std::string> equivalents; };
    // The meaning is split at the separator and the spaces around each equivalent are trimmed. A
    // trailing separator and a trailing CR are ignored, and each piece is converted to code page
    // 1256. A headword may hold an apostrophe, hyphen or space between letters, up to 20 bytes.
    const Case cases[] = {
        {"book\t" + Book + Comma, "book", {BookCp}},
        {"book\t" + Book, "book", {BookCp}},                                   // no trailing comma
        {"book\t " + Book + " " + Comma + " " + Notebook + Comma + "  ", "book", {BookCp, NotebookCp}},
        {"book\t" + Book + Comma + Notebook + "\r", "book", {BookCp, NotebookCp}}, // CR LF
        {"o'clock\t(" + Book + ")", "o'clock", {"(" + BookCp + ")"}},
        {"ice-cream cone\t" + Book, "ice-cream cone", {BookCp}},
        {"abcdefghijklmnopqrst\t" + Book, "abcdefghijklmnopqrst", {BookCp}},  // 20 bytes
    };
    for (const Case& c : cases) {
        TWordListEntry entry;
        std::string error;
        // The expected kind is Entry; if a case is rejected, its error text is printed.
        ASSERT_EQ(ParseWordListLine(c.line, "x:1", entry, error), TLineKind::Entry) << error;
        EXPECT_EQ(entry.Headword, c.word);
        EXPECT_EQ(Texts(entry), c.equivalents) << c.line;
    }
}

// One list with a fault on most lines: each is reported with its file and
// line, blank and comment lines are skipped, good lines still come through.
TEST(WordList, ReportsEachBadLineWithFileAndLine)
{
    const std::string tooLong(45, 'x'); // 45 + 1 bytes, four of them: 184 bytes
    std::ostringstream list;
    list << "\xEF\xBB\xBF" << "book\t" << Book << Comma << "\n"   // 1 (after a BOM)
         << "\n"                                                   // 2
         << "# a comment\n"                                        // 3
         << "Book\t" << Book << "\n"                               // 4
         << "book" << Book << "\n"                                 // 5
         << "book\t" << Book << "\t" << Book << "\n"               // 6
         << "1st\t" << Book << "\n"                                // 7
         << "books \t" << Book << "\n"                             // 8
         << "abcdefghijklmnopqrstu\t" << Book << "\n"              // 9
         << "book\t\n"                                             // 10
         << "book\t" << Book << Comma << Comma << Book << "\n"     // 11
         << "book\t" << Book << "\xDB\xB1" << "\n"                 // 12
         << "book\t" << Book << "\xC3" << "\n"                     // 13
         << "book\t" << tooLong << Comma << tooLong << Comma << tooLong << Comma << tooLong << "\n" // 14
         << "\t" << Book << "\n"                                   // 15
         << "pen\t" << Notebook << "\n";                           // 16
    std::istringstream input(list.str());
    std::vector<std::string> errors;
    // ReadWordList keeps going after a bad line. It collects one message per faulty line, in line
    // order, and returns only the good entries: here the first and last lines.
    const std::vector<TWordListEntry> entries = ReadWordList(input, "list.tsv", errors);

    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Headword, "book");
    EXPECT_EQ(entries[0].Equivalents[0].Source, "list.tsv:1");
    EXPECT_EQ(entries[1].Headword, "pen");

    // In UTF-8 the long meaning is 45 × 4 + 2 × 3 = 186 bytes. The limit instead counts each
    // converted equivalent plus one separator byte after it, the last one included: 4 × 46 = 184.
    const std::vector<std::pair<int, std::string>> expected = {
        {4, "may hold only a-z"},
        {5, "no TAB"},
        {6, "more than one TAB"},
        {7, "may hold only a-z"},
        {8, "must begin and end with a letter"},
        {9, "is 21 bytes, at most 20"},
        {10, "meaning is empty"},
        {11, "equivalent 2 is empty"},
        {12, "U+06F1"},
        {13, "invalid UTF-8"},
        {14, "meaning is 184 bytes in code page 1256, at most 180"},
        {15, "headword is empty"},
    };
    ASSERT_EQ(errors.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const std::string prefix = "list.tsv:" + std::to_string(expected[k].first) + ": ";
        // rfind(prefix, 0) == 0 tests that the message starts with file:line:.
        EXPECT_EQ(errors[k].rfind(prefix, 0), 0u) << errors[k];
        EXPECT_NE(errors[k].find(expected[k].second), std::string::npos) << errors[k];
    }
}

} // namespace
