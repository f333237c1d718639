// Merging entries into letter tables: order, merge, repeats, and the meaning
// that outgrows its record.
#include "DictionaryBuilder.h"

#include <gtest/gtest.h>

namespace {

// Builds an entry whose equivalents all share one source tag, the file and line that any warning
// names.
TWordListEntry Entry(const std::string& word, const std::vector<std::string>& equivalents,
                     const std::string& source = "list.tsv:1")
{
    TWordListEntry entry{word, {}};
    for (const std::string& text : equivalents)
        entry.Equivalents.push_back({text, source});
    return entry;
}

std::vector<std::string> Words(const std::vector<TCompiledRecord>& records)
{
    std::vector<std::string> words;
    for (const TCompiledRecord& record : records)
        words.push_back(record.Word);
    return words;
}

TEST(DictionaryBuilder, EachLetterInByteOrderWithTheExactWordFirst)
{
    TDictionaryBuilder builder;
    for (const char* word : {"anything", "b", "anyone", "any", "an", "any one", "any-how", "zoo", "any's"})
        builder.Add(Entry(word, {"x"}));
    std::vector<std::string> warnings;
    const TLetterRecords letters = builder.Build(warnings);

    // Records within a letter are in byte order. The space (0x20), apostrophe (0x27) and hyphen
    // (0x2D) after "any" therefore sort before the letters of "anyone". A word such as "an" comes
    // before every longer word that starts with it.
    EXPECT_EQ(Words(letters[0]),
              (std::vector<std::string>{"an", "any", "any one", "any's", "any-how", "anyone", "anything"}));
    EXPECT_EQ(Words(letters[1]), std::vector<std::string>{"b"});
    // A letter with no words still gets its slot, holding an empty table; index 2 is 'c'.
    EXPECT_TRUE(letters[2].empty());
    EXPECT_EQ(Words(letters[25]), std::vector<std::string>{"zoo"});
    EXPECT_TRUE(warnings.empty());
}

TEST(DictionaryBuilder, MergesRepeatedHeadwordsKeepingFirstOrder)
{
    TDictionaryBuilder builder;
    builder.Add(Entry("run", {"A", "B"}));
    builder.Add(Entry("walk", {"W"}));
    builder.Add(Entry("run", {"B", "C", "A", "D"}));
    std::vector<std::string> warnings;
    const TLetterRecords letters = builder.Build(warnings);

    EXPECT_EQ(builder.HeadwordCount(), 2u);
    ASSERT_EQ(letters['r' - 'a'].size(), 1u);
    // The second "run" adds only C and D; its repeats of A and B are dropped, and first-appearance
    // order is kept. Every equivalent in Meaning is followed by the 0xA1 byte.
    EXPECT_EQ(letters['r' - 'a'][0].Meaning, "A\xA1" "B\xA1" "C\xA1" "D\xA1");
    EXPECT_EQ(letters['w' - 'a'][0].Meaning, "W\xA1");
}

TEST(DictionaryBuilder, DropsTrailingEquivalentsThatDoNotFitAndWarns)
{
    const std::string sixty(58, 'x'); // with a digit and a comma, 60 bytes: three fill 180
    TDictionaryBuilder builder;
    builder.Add(Entry("go", {sixty + "1", sixty + "2"}, "ours.tsv:3"));
    // Here sixty+3 fills the meaning to exactly 180 bytes, so y and z are dropped. The warning
    // names this entry's source, extra.tsv:9, not the first entry's.
    builder.Add(Entry("go", {sixty + "3", "y", "z"}, "extra.tsv:9"));
    // "fit" reaches the same 180 bytes from a single entry, showing that a meaning of exactly 180
    // bytes is kept without a warning.
    builder.Add(Entry("fit", {sixty + "1", sixty + "2", sixty + "3"}));
    std::vector<std::string> warnings;
    const TLetterRecords letters = builder.Build(warnings);

    const std::string full = sixty + "1\xA1" + sixty + "2\xA1" + sixty + "3\xA1";
    EXPECT_EQ(letters['g' - 'a'][0].Meaning, full);
    EXPECT_EQ(letters['f' - 'a'][0].Meaning, full);
    // Only the dropped equivalents of "go" cause a warning; the full but fitting "fit" causes
    // none.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind("extra.tsv:9: \"go\": 2 equivalents dropped", 0), 0u) << warnings[0];
}

} // namespace
