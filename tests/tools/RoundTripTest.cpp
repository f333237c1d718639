// Word lists compiled by lumexc and read back by the dictionary store, and the
// terminal lookup over the result.
#include "Compiler.h"
#include "TempFolder.h"
#include "TerminalLookup.h"
#include "WordList.h"
#include "ufmModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The separator written between equivalents in these lists, in UTF-8.
const std::string Comma = "\xD8\x8C";
// UTF-8 words: "کتاب" (with keheh), "هر چیزی" (with Farsi yeh), "دفتر", "رفتن", "دویدن".
const std::string BookFa = "\xDA\xA9\xD8\xAA\xD8\xA7\xD8\xA8";
const std::string AnythingFa = "\xD9\x87\xD8\xB1 \xDA\x86\xDB\x8C\xD8\xB2\xDB\x8C";
const std::string NotebookFa = "\xD8\xAF\xD9\x81\xD8\xAA\xD8\xB1";
const std::string GoFa = "\xD8\xB1\xD9\x81\xD8\xAA\xD9\x86";
const std::string RunFa = "\xD8\xAF\xD9\x88\xDB\x8C\xD8\xAF\xD9\x86";

// "run" appears in both lists. Ours gives RunFa, and the extra list adds GoFa and repeats RunFa.
// The merged meaning holds RunFa once, first, then GoFa.
const std::string OurList =
    "anything\t" + AnythingFa + Comma + "\n" +
    "any\t" + "\xD9\x87\xD8\xB1" + Comma + "\n" +
    "book\t" + BookFa + Comma + NotebookFa + Comma + "\n" +
    "run\t" + RunFa + Comma + "\n";
const std::string ExtraList =
    "run\t" + GoFa + Comma + RunFa + Comma + "\n" +
    "zebra\t" + "\xDA\xAF\xD9\x88\xD8\xB1\xD8\xAE\xD8\xB1" + Comma + "\n";

// Exit status and captured output of one compiler or lookup run, so a test can check the status
// and both streams.
struct TRun {
    int Status;
    std::string Out, Err;
};

TRun Compile(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    const int status = RunCompiler(args, out, err);
    return {status, out.str(), err.str()};
}

TRun Lumex(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    const int status = RunLumex(args, out, err);
    return {status, out.str(), err.str()};
}

// Each test gets its own temporary folder with both lists compiled into Data before the test runs.
// The folder and everything compiled into it are removed when the fixture is destroyed.
class CompiledDictionary : public ::testing::Test {
protected:
    void SetUp() override
    {
        const TRun run = Compile({"-o", Data(), Folder.Write("ours.tsv", OurList),
                                  Folder.Write("extra.tsv", ExtraList)});
        // A fatal failure in SetUp stops gtest from running the test body, so no test runs against
        // a folder that failed to compile.
        ASSERT_EQ(run.Status, CompileOk) << run.Err;
    }
    std::string Data() const { return Folder.Path("Data"); }

    TTempFolder Folder;
};

TEST_F(CompiledDictionary, TheStoreFindsEveryWordBothWays)
{
    // Every letter gets a file, even a letter with no words. The folder holds nothing but .dat
    // files, so no temporary file is left behind.
    for (char letter = 'a'; letter <= 'z'; ++letter)
        EXPECT_TRUE(fs::is_regular_file(Data() + "/" + letter + ".dat")) << letter;
    for (const auto& file : fs::directory_iterator(Data()))
        EXPECT_EQ(file.path().extension(), ".dat") << file.path();

    // The store's folder is set through a free function rather than passed to the module, so each
    // test that sets it resets it to empty at the end.
    SetDataFolder(Data());
    TfrmModule module(nullptr);
    struct Case { std::string typed, word, meaning; };
    const Case english[] = {
        {"any", "any", "\xE5\xD1\xA1"},
        {"anyt", "anything", "\xE5\xD1 \x8D\xED\xD2\xED\xA1"},   // Farsi yeh folded to 0xED
        {"book", "book", "\xDF\xCA\xC7\xC8\xA1\xCF\xDD\xCA\xD1\xA1"}, // keheh folded to kaf
        {"run", "run", "\xCF\xE6\xED\xCF\xE4\xA1\xD1\xDD\xCA\xE4\xA1"}, // ours first, then the extra
    };
    for (const Case& c : english) {
        std::string word = c.typed, meaning;
        LookupEnFa(word, meaning);
        EXPECT_EQ(word, c.word);
        EXPECT_EQ(meaning, c.meaning) << c.typed;
    }
    std::string word = "cat", meaning;
    LookupEnFa(word, meaning);
    EXPECT_EQ(meaning, NotFoundMeaning); // a letter with no words is a valid empty table
    // An empty letter loads as a success: LoadLetterTable returns true for 'c' and leaves
    // LetterTable empty.
    EXPECT_TRUE(LoadLetterTable('c'));
    EXPECT_TRUE(LetterTable.empty());

    // Typed with keheh, the search still finds the meaning stored with kaf.
    EXPECT_EQ(SearchFaEn("\x98\xCA\xC7\xC8"), std::vector<std::string>{"book"});
    // These bytes are the first equivalent of run's meaning above, so searching by a meaning finds
    // its headword.
    EXPECT_EQ(SearchFaEn("\xCF\xE6\xED\xCF\xE4"), std::vector<std::string>{"run"});
    SetDataFolder("");
}

TEST_F(CompiledDictionary, ADifferentKeyMakesFilesTheStoreRefuses)
{
    const std::string other = Folder.Path("Other");
    // The same list is compiled again into another folder with a different key. Loading a table
    // from that folder must throw ECorruptFile rather than return records.
    ASSERT_EQ(Compile({"-o", other, "--key", "anotherkey", Folder.Path("ours.tsv")}).Status, CompileOk);
    SetDataFolder(other);
    TfrmModule module(nullptr);
    EXPECT_THROW(LoadLetterTable('a'), ECorruptFile);
    SetDataFolder("");
}

TEST_F(CompiledDictionary, AListWithErrorsWritesNothing)
{
    const std::string before = "a.dat as it was";
    // Data/a.dat is written first so the test can show that a failed compile leaves it exactly as
    // it was.
    Folder.Write("Data/a.dat", before);
    // The second line of bad.tsv has an upper-case headword. That one bad line must stop all
    // output, even for letters that only the good list fills.
    const std::string bad = Folder.Write("bad.tsv", "fine\t" + BookFa + "\nBad\t" + BookFa + "\n");
    const TRun run = Compile({"-o", Data(), Folder.Path("ours.tsv"), bad});

    EXPECT_EQ(run.Status, CompileInputErrors);
    EXPECT_NE(run.Err.find(bad + ":2: headword \"Bad\""), std::string::npos) << run.Err;
    std::ifstream file(Data() + "/a.dat", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), before);
    // Nor may a b.dat.tmp file be left in the folder.
    EXPECT_FALSE(fs::exists(Data() + "/b.dat.tmp"));
}

TEST(Compiler, UsageErrors)
{
    TTempFolder folder;
    const std::string list = folder.Write("l.tsv", "a\tb\n");
    // Each of these ends in CompileFailed: no arguments, -o without a folder, an empty key, an
    // unknown option, and a list that does not exist. CompileFailed is a different status from the
    // CompileInputErrors returned for faults inside a list.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"-o"},
        {"--key", "", list},
        {"--bogus", list},
        {"-o", folder.Path("Data"), folder.Path("missing.tsv")},
    };
    for (const auto& args : cases)
        EXPECT_EQ(Compile(args).Status, CompileFailed) << (args.empty() ? "" : args.back());
}

TEST_F(CompiledDictionary, LumexAnswersWithItsExitStatus)
{
    struct Case { std::vector<std::string> args; int status; std::string out; };
    const std::string data = Data();
    // The lookup trims spaces and ignores case, so "  ANYT " finds anything. The output is the
    // headword, then one equivalent per line in UTF-8, with folded letters left folded. A word
    // that is absent, even one that cannot be a headword, is LumexNotFound. Bad arguments are
    // LumexError, and so is a character outside the code page.
    const Case cases[] = {
        {{"--data", data, "en", "  ANYT "}, LumexFound, "anything\n" + std::string("\xD9\x87\xD8\xB1 \xDA\x86\xD9\x8A\xD8\xB2\xD9\x8A") + "\n"},
        {{"--data", data, "en", "run"}, LumexFound, "run\n" + RunFa.substr(0, 4) + "\xD9\x8A" + RunFa.substr(6) + "\n" + GoFa + "\n"},
        {{"en", "book", "--data", data}, LumexFound, "book\n\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8\n" + NotebookFa + "\n"},
        {{"--data", data, "en", "cat"}, LumexNotFound, ""},
        {{"--data", data, "en", "7up"}, LumexNotFound, ""},
        {{"--data", data, "fa", BookFa}, LumexFound, "book\n"},
        {{"--data", data, "fa", "  " + NotebookFa}, LumexFound, "book\n"},
        {{"--data", data, "fa", GoFa + GoFa}, LumexNotFound, ""},
        {{"--data", data, "en", " "}, LumexError, ""},
        {{"--data", data, "fa", "\xDB\xB1"}, LumexError, ""}, // a Persian digit: not in the code page
        {{"--data", data}, LumexError, ""},
        {{"--data", data, "look", "up"}, LumexError, ""},
        {{"check", data, "more"}, LumexError, ""},
    };
    // c.args.back() in the messages names the case that failed.
    for (const Case& c : cases) {
        const TRun run = Lumex(c.args);
        EXPECT_EQ(run.Status, c.status) << c.args.back() << "\n" << run.Err;
        EXPECT_EQ(run.Out, c.out) << c.args.back();
    }
}

TEST_F(CompiledDictionary, LumexCheckCountsRecordsAndNamesABrokenFile)
{
    TRun run = Lumex({"check", Data()});
    EXPECT_EQ(run.Status, LumexFound) << run.Err;
    EXPECT_NE(run.Out.find("a.dat 2\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("c.dat 0\n"), std::string::npos);
    // The total of 5 is the distinct headwords of both lists: any, anything, book, run and zebra.
    // The "a.dat 2" line counts any and anything.
    EXPECT_NE(run.Out.find("total 5\n"), std::string::npos);

    // r.dat is replaced with bytes that begin with the two marker bytes but are not a letter file,
    // and z.dat is removed. check reports both files on the error stream and keeps counting the
    // rest, 5 − run − zebra = 3, but still fails.
    Folder.Write("Data/r.dat", "&*not a letter file");
    fs::remove(Data() + "/z.dat");
    run = Lumex({"--data", Data(), "check"});
    EXPECT_EQ(run.Status, LumexError);
    EXPECT_NE(run.Err.find("r.dat: File is corrupt."), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("z.dat: no such file"), std::string::npos) << run.Err;
    EXPECT_NE(run.Out.find("total 3\n"), std::string::npos) << run.Out;

    // A lookup in the broken r.dat is an error, not a not-found answer. check on a folder that
    // does not exist fails as well.
    EXPECT_EQ(Lumex({"--data", Data(), "en", "run"}).Status, LumexError);
    EXPECT_EQ(Lumex({"check", Folder.Path("nowhere")}).Status, LumexError);
}

// The Wiktionary list is reference data beside the repository, never part of
// it: the test runs only where it is present.
TEST(ShippedLists, MergeWithTheWiktionaryListOurEquivalentsFirst)
{
    // The repository root is two levels above LUMEX_TEST_SOURCE_DIR. The Wiktionary list sits
    // beside the repository, under a shared folder.
    const fs::path repository = fs::path(LUMEX_TEST_SOURCE_DIR) / ".." / "..";
    const fs::path wiktionary = repository / ".." / "shared" / "data" / "wiktionary-enfa" / "enfa.tsv";
    if (!fs::is_regular_file(wiktionary))
        GTEST_SKIP() << "no Wiktionary list at " << wiktionary.string();

    TTempFolder folder;
    std::vector<std::string> ours;
    for (const auto& file : fs::directory_iterator(repository / "words"))
        if (file.path().extension() == ".tsv")
            ours.push_back(file.path().string());
    // The build's order: by name, lists of additions (*.add.tsv) last.
    const auto isAddition = [](const std::string& path) { return path.ends_with(".add.tsv"); };
    // Comparing pairs puts every non-addition list before every addition list, each group in path
    // order. The Wiktionary list is appended after all of them.
    std::sort(ours.begin(), ours.end(), [&](const std::string& a, const std::string& b) {
        return std::pair(isAddition(a), a) < std::pair(isAddition(b), b);
    });
    std::vector<std::string> args{"-o", folder.Path("Data")};
    args.insert(args.end(), ours.begin(), ours.end());
    args.push_back(wiktionary.string());
    const TRun run = Compile(args);
    ASSERT_EQ(run.Status, CompileOk) << run.Err;

    // Every headword of both lists has its record, and where ours has the
    // word, its meaning starts with our first equivalent.
    std::map<std::string, std::string> firstEquivalent;
    // args[0] and args[1] are -o and its folder, and every later argument is a list. emplace does
    // not overwrite, so the map keeps the first equivalent from a headword's first appearance.
    for (std::size_t k = 2; k < args.size(); ++k) {
        std::ifstream input(args[k], std::ios::binary);
        std::vector<std::string> errors;
        for (const TWordListEntry& entry : ReadWordList(input, args[k], errors))
            firstEquivalent.emplace(entry.Headword, entry.Equivalents.front().Text + "\xA1");
        // Every list must parse without errors; errors.front() is evaluated only when the
        // assertion fails.
        ASSERT_TRUE(errors.empty()) << errors.front();
    }
    SetDataFolder(folder.Path("Data"));
    TfrmModule module(nullptr);
    std::size_t records = 0;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        ASSERT_TRUE(LoadLetterTable(letter));
        for (const DictionaryRecord& record : LetterTable) {
            const std::string word(record.Word, record.WordLength);
            const std::string meaning(record.Meaning, record.MeaningLength);
            // rfind at position 0 tests for a prefix. at() throws for a record whose word is in no
            // list.
            ASSERT_EQ(meaning.rfind(firstEquivalent.at(word), 0), 0u) << word;
        }
        records += LetterTable.size();
    }
    // The number of records read back must equal the number of distinct headwords across all
    // lists.
    EXPECT_EQ(records, firstEquivalent.size());
    SetDataFolder("");
}

} // namespace
