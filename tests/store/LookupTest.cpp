// The English lookup and the Persian search over letter files in a folder of
// the test's own, and over the committed sample files (compressed and
// enciphered by jlha and OpenSSL).
#include "StoreFiles.h"
#include "ufmModule.h"

#include "ProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Persian text in code page 1256; 0xA1 is the Arabic comma.
const Bytes House = "\xCE\xC7\xE4\xE5";          // khaneh
const Bytes Home = "\xE3\xE4\xD2\xE1";           // manzel
const Bytes BookKaf = "\xDF\xCA\xC7\xC8";        // ketab with Arabic kaf
const Bytes ChairKafYeh = "\xDF\xD1\xD3\xED";    // korsi with kaf and Arabic yeh
const Bytes MountainKeheh = "\x98\xE6\xE5";      // kuh spelt with Persian keheh
const Bytes Comma = "\xA1";

class Lookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        LetterTable.clear();
        SetDataFolder(folder.Path().string());
    }
    void TearDown() override
    {
        SetDataFolder("");
        LetterTable.clear();
    }

    // A plain letter file whose stream, named by the letter, is the table.
    void WriteTable(char letter, const Bytes& table, const std::string& streamName = "")
    {
        const std::string name = streamName.empty() ? std::string(1, letter) : streamName;
        WriteFileBytes(LetterFilePath(letter), PlainFile(Payload({{name, table}})));
    }
    void WriteLetter(char letter, const std::vector<Bytes>& records) { WriteTable(letter, LetterTableBytes(records)); }

    std::pair<std::string, std::string> EnFa(std::string word)
    {
        std::string meaning = "unchanged";
        LookupEnFa(word, meaning);
        return {word, meaning};
    }

    TempFolder folder;
    TfrmModule module{nullptr};
};

TEST_F(Lookup, LetterFilePath)
{
    const std::string sep(1, PathSeparator());
    EXPECT_EQ(LetterFilePath('q'), folder.Path().string() + sep + "q.dat");
    SetDataFolder("");
    EXPECT_EQ(DataFolder(), ProgramFolder() + sep + "Data");
    EXPECT_EQ(LetterFilePath('a'), ProgramFolder() + sep + "Data" + sep + "a.dat");
}

TEST_F(Lookup, EnglishToPersian)
{
    WriteLetter('a', {Record("anything", "A1"), Record("any", "A2"), Record("Apple", "A3"),
                         Record("abcdefghijklmnopqrst", "A4")});
    WriteLetter('h', {Record("house", House + Comma + Home + Comma), Record("housing", "H2")});
    WriteLetter('z', std::vector<Bytes>{});
    fs::create_directory(folder.Path() / "q.dat"); // a folder is no letter file
    const std::string notFound = NotFoundMeaning;
    const struct {
        const char* typed;
        std::string word, meaning;
    } cases[] = {
        {"any", "anything", "A1"},                      // first in table order, not the exact match
        {"hous", "house", House + Comma + Home + Comma}, // a prefix gives the full word
        {"housing", "housing", "H2"},
        {"abcdefghijklmnopqrst", "abcdefghijklmnopqrst", "A4"},
        {"abcdefghijklmnopqrstu", "abcdefghijklmnopqrstu", notFound}, // longer than any word
        {"apple", "apple", notFound},                                // case-sensitive
        {"zoo", "zoo", notFound},                                    // a letter with no records
        {"1abc", "", notFound},                                      // no letter file
        {"quiet", "", notFound},                                     // a folder, not a file
        {"\xD3\xE1\xC7\xE3", "", notFound},                          // Persian first letter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto [word, meaning] = EnFa(c.typed);
        EXPECT_EQ(word, c.word);
        EXPECT_EQ(meaning, c.meaning);
    }
    EXPECT_EQ(EnFa("").second, notFound);
}

TEST_F(Lookup, LengthBytesAreCutToTheirFields)
{
    const Bytes word20 = "aaaaaaaaaaaaaaaaaaab";
    const Bytes meaning180(180, '\xE5');
    WriteLetter('a', {RawRecord(255, word20, 255, meaning180)});
    const auto [word, meaning] = EnFa("aaa");
    EXPECT_EQ(word, word20);
    EXPECT_EQ(meaning, meaning180);
}

TEST_F(Lookup, UnsafeFirstCharactersOpenNothing)
{
    WriteLetter('a', {Record("apple", "A")});
    ASSERT_TRUE(LoadLetterTable('a'));
    const Bytes trap = PlainFile(Payload({{"x", LetterTableBytes({Record("trap", "T")})}}));
    for (const char c : {'\\', '/', ':', '*', '?', '"', '<', '>', '|', '\0', '\x01', '\t', '\n', '\x1F', '\x7F'}) {
        SCOPED_TRACE(int(c));
        // Where the file system allows it, put a letter file where the
        // character would lead (for '/': "<folder>//.dat" is "<folder>/.dat").
        WriteFileBytes(folder.Path() / ".dat", trap);
        try {
            WriteFileBytes(folder.Path() / (std::string(1, c) + ".dat"), trap);
        } catch (const std::exception&) {
        }
        EXPECT_FALSE(LoadLetterTable(c));
        const auto [word, meaning] = EnFa(std::string(1, c) + "rap");
        EXPECT_EQ(word, "");
        EXPECT_EQ(meaning, NotFoundMeaning);
        ASSERT_EQ(LetterTable.size(), 1u); // still the table of 'a'
        EXPECT_EQ(std::string(LetterTable[0].Word, 5), "apple");
    }
}

// A bad letter table leaves the table of the letter loaded before.
TEST_F(Lookup, BadLetterTablesLeaveTheTableAsItWas)
{
    WriteLetter('a', {Record("apple", "A")});
    WriteTable('m', LetterTableBytes({}), "x");                                      // no stream named 'm'
    WriteTable('n', Bytes("\x01\x00", 2));                                           // ends inside the count
    WriteTable('o', LetterTableBytes(3, {Record("one", "1"), Record("two", "2")}));   // fewer records than the count
    WriteTable('p', LetterTableBytes(1, {Record("pen", "P").substr(0, 201)}));        // a record cut short
    WriteTable('r', LetterTableBytes(-1, {Record("red", "R")}));                      // negative count
    WriteFileBytes(LetterFilePath('s'), PlainFile("not a collection"));               // no signature
    const struct {
        char letter;
        const char* message;
    } cases[] = {{'m', "File is corrupt."}, {'n', "File is corrupt."}, {'o', "File is corrupt."},
        {'p', "File is corrupt."}, {'r', "Range check error"}, {'s', "File is corrupt."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        ASSERT_TRUE(LoadLetterTable('a'));
        try {
            LoadLetterTable(c.letter);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        ASSERT_EQ(LetterTable.size(), 1u);
        EXPECT_EQ(std::string(LetterTable[0].Word, 5), "apple");
        std::string word = std::string(1, c.letter) + "x", meaning = "kept";
        EXPECT_THROW(LookupEnFa(word, meaning), Exception);
        EXPECT_EQ(word, std::string(1, c.letter) + "x");
        EXPECT_EQ(meaning, "kept");
    }
    EXPECT_THROW(SearchFaEn(House), ECorruptFile); // 'm' is met on the way
}

TEST_F(Lookup, TableStreamNameIgnoresCaseAndExtraBytesAreIgnored)
{
    WriteTable('k', LetterTableBytes({Record("kite", "K")}) + "extra", "K");
    EXPECT_EQ(EnFa("ki"), std::make_pair(std::string("kite"), std::string("K")));
}

TEST_F(Lookup, PersianToEnglish)
{
    WriteLetter('b', {Record("book", BookKaf + Comma), Record("bookish", "x" + BookKaf + Comma + BookKaf + Comma),
                         Record("book", "\xDF\xCA\xC7\xC8" + Comma)});
    WriteLetter('c', {Record("chair", ChairKafYeh + Comma)});
    WriteLetter('h', {Record("house", House + Comma + Home + Comma), Record("home", Home)});
    WriteLetter('m', {Record("mountain", MountainKeheh + Comma)});
    const std::vector<std::string> notFound = {"Not Found!"};
    const struct {
        const char* what;
        Bytes text;
        std::vector<std::string> words;
    } cases[] = {
        {"kaf typed as keheh", "\x98\xCA\xC7\xC8", {"book", "bookish", "book"}},
        {"keheh and alef maksura", "\x98\xD1\xD3\xEC", {"chair"}},
        {"an equivalent's tail", "\xE4\xE5", {"house"}},
        {"the last equivalent, with its comma", Home, {"house"}},
        {"meanings are not folded", MountainKeheh, notFound},
        {"nor found in their own spelling", "\xDF\xE6\xE5", notFound},
        {"no match", "\xD2\xD2", notFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes text = c.text;
        EXPECT_EQ(SearchFaEn(text), c.words);
        EXPECT_EQ(text, c.text);
    }
    // The table of the last letter with a file stays loaded.
    ASSERT_EQ(LetterTable.size(), 1u);
    EXPECT_EQ(std::string(LetterTable[0].Word, 8), "mountain");
}

TEST_F(Lookup, NoLetterFilesAtAll)
{
    EXPECT_EQ(SearchFaEn(House), std::vector<std::string>{"Not Found!"});
    EXPECT_EQ(EnFa("house"), std::make_pair(std::string(), std::string(NotFoundMeaning)));
}

// The committed sample files: written by jlha (compression) and OpenSSL
// (encipherment) with the key below, by make-fixtures.py.
class SampleFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDataFolder((fs::path(LUMEX_TEST_SOURCE_DIR) / "data").string());
        DictionaryStreams->Key = "lockedzephyr";
    }
    void TearDown() override { SetDataFolder(""); }

    TfrmModule module{nullptr};
};

TEST_F(SampleFiles, EveryLayerCombination)
{
    const struct {
        const char* typed;
        const char* word;
        bool compressed, encrypted;
    } cases[] = {
        {"any", "anything", true, true},
        {"bo", "book", false, true},
        {"ch", "chair", true, false},
        {"dog", "dog", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string word = c.typed, meaning;
        LookupEnFa(word, meaning);
        EXPECT_EQ(word, c.word);
        EXPECT_NE(meaning, NotFoundMeaning);
        EXPECT_EQ(DictionaryStreams->Compressed, c.compressed);
        EXPECT_EQ(DictionaryStreams->Encrypted, c.encrypted);
    }
    EXPECT_EQ(SearchFaEn("\x98\xCA\xC7\xC8"), (std::vector<std::string>{"book"}));
    EXPECT_EQ(SearchFaEn("\xE4\xE5"), (std::vector<std::string>{"anything", "house"}));
}

TEST_F(SampleFiles, WrongKeyIsACorruptFile)
{
    DictionaryStreams->Key = "wrongkey";
    for (const char letter : {'a', 'b'}) {
        std::string word(1, letter), meaning;
        EXPECT_THROW(LookupEnFa(word, meaning), ECorruptFile) << letter;
    }
}

} // namespace
