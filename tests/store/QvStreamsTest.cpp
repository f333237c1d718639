// The stream collection over hand-built files: flags, entries, GetStream's
// copy rules, and what the collection holds after each kind of failure.
#include "QvStreamCol.h"
#include "StoreFiles.h"
#include "ufmModule.h"

#include "DictionaryKey.h"

#include <gtest/gtest.h>

namespace {

// Fixture over one TQvStreams with no owner, plus a count of OnCorrupt calls that only the handler
// installed by LoadPrevious increases.
class QvStreams : public ::testing::Test {
protected:
    // Loads file bytes through a memory stream, as LoadFromFile would.
    void Load(const Bytes& file)
    {
        TMemoryStream source;
        SetBytes(source, file);
        source.SetPosition(source.Size()); // the loader reads from the start whatever the position
        streams.LoadFromStream(source);
    }

    // Copies the named stream into a fresh memory stream and returns its bytes; a name with no
    // entry gives "", and every call checks that GetStream leaves the destination at position 0.
    Bytes Get(const std::string& name)
    {
        TMemoryStream dest;
        streams.GetStream(name, dest);
        EXPECT_EQ(dest.Position(), 0);
        return StreamBytes(dest);
    }

    // The collection after a first, good load: one entry "old".
    void LoadPrevious()
    {
        // A non-empty key, so that later checks show whether a load changed it.
        streams.Key = "before";
        Load(PlainFile(Payload({{"old", "previous data"}})));
        // Reset after the good load and before the handler is set, so each case counts only its
        // own OnCorrupt calls.
        corruptCalls = 0;
        // The handler also checks that the collection passes itself as the sender.
        streams.OnCorrupt = [this](TObject* sender) {
            EXPECT_EQ(sender, &streams);
            ++corruptCalls;
        };
    }

    TQvStreams streams{nullptr};
    int corruptCalls = 0;
};

TEST_F(QvStreams, Creation)
{
    // Defaults of a new collection: compressed on, enciphered off, empty key, no handlers, no
    // entries.
    EXPECT_TRUE(streams.Compressed);
    EXPECT_FALSE(streams.Encrypted);
    EXPECT_EQ(streams.Key, "");
    EXPECT_FALSE(streams.OnAskForKey);
    EXPECT_FALSE(streams.OnCorrupt);
    EXPECT_EQ(streams.Count(), 0u);
}

TEST_F(QvStreams, FlagBytesOtherThanTheMarksReadAsOff)
{
    // Spaces, zeros, the two marks in each other's place, anything else.
    const char flags[][2] = {{' ', ' '}, {'\0', '\0'}, {'*', '&'}, {'x', '\xFF'}};
    for (const auto& f : flags) {
        // Both flags are forced on before each load, so a load that left them untouched would fail
        // the checks below.
        streams.Compressed = true;
        streams.Encrypted = true;
        Load(PlainFile(Payload({}), f[0], f[1]));
        EXPECT_FALSE(streams.Compressed) << int(f[0]);
        EXPECT_FALSE(streams.Encrypted) << int(f[1]);
        EXPECT_EQ(streams.Count(), 0u);
    }
}

TEST_F(QvStreams, EntriesAndTheirCopies)
{
    // Names are matched ignoring case and the first of two such names wins, so "A" after "a" adds
    // nothing.
    Load(PlainFile(Payload({{"b", "bee"}, {"a", "first a"}, {"A", "second A"}, {"empty", ""}, {"", "nameless"}})
        + "trailing bytes are ignored"));
    EXPECT_EQ(streams.Count(), 4u); // 'A' repeats 'a' and is dropped; the empty name is kept
    EXPECT_EQ(Get("a"), "first a");
    // Lookup ignores case too: "A" finds the entry stored as "a".
    EXPECT_EQ(Get("A"), "first a");
    EXPECT_EQ(Get("B"), "bee");
    EXPECT_EQ(Get("empty"), "");
    EXPECT_EQ(Get("missing"), "");
    EXPECT_EQ(Get("b"), "bee"); // the stored stream stays and can be copied again
}

// GetStream overwrites from the destination's current position without truncating: "XY" at
// position 1 of "abcd" replaces "bc" to give "aXYd", then the destination is rewound.
TEST_F(QvStreams, GetStreamWritesAtTheDestinationsPosition)
{
    Load(PlainFile(Payload({{"w", "XY"}, {"", "nameless"}})));
    TMemoryStream dest;
    SetBytes(dest, "abcd");
    dest.SetPosition(1);
    streams.GetStream("w", dest);
    EXPECT_EQ(StreamBytes(dest), "aXYd");
    EXPECT_EQ(dest.Position(), 0);

    dest.SetPosition(3);
    streams.GetStream("nothing", dest); // not found: content kept, position 0
    EXPECT_EQ(StreamBytes(dest), "aXYd");
    EXPECT_EQ(dest.Position(), 0);

    dest.SetPosition(3);
    streams.GetStream("", dest); // an empty name touches nothing, not even the position
    EXPECT_EQ(StreamBytes(dest), "aXYd");
    EXPECT_EQ(dest.Position(), 3);
}

// Count only drops to 0 if the load also clears the earlier entry "old", so the collection is
// emptied before the count is read and the listed entry is never read.
TEST_F(QvStreams, ZeroOrNegativeCountMeansNoEntries)
{
    for (const std::int32_t count : {0, -1, INT32_MIN}) {
        LoadPrevious();
        Load(PlainFile(Payload(count, {{"x", "ignored"}})));
        EXPECT_EQ(streams.Count(), 0u) << count;
    }
}

// Each of these fails before any entry is read: ECorruptFile, one OnCorrupt call, "old" still
// there, and the flags as the previous plain load left them, even in the enciphered case.
TEST_F(QvStreams, FailuresBeforeTheEntriesKeepEverything)
{
    const Bytes good = Payload({{"new", "data"}});
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"wrong signature", PlainFile("\x01\x02\x03\x04\x05\x06\x07\x09" + good.substr(8))},
        {"payload shorter than the signature", PlainFile(good.substr(0, 7))},
        {"two-byte file: empty payload", PlainFile("")},
        {"enciphered with an empty key", PlainFile(good + Bytes(5, '\0'), ' ', '*')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoadPrevious();
        // An empty key for the enciphered case; the check further down shows the failed load
        // leaves it empty.
        streams.Key = "";
        try {
            Load(c.file);
            ADD_FAILURE() << "no error";
        } catch (const ECorruptFile& e) {
            EXPECT_STREQ(e.what(), "File is corrupt.");
        }
        EXPECT_EQ(corruptCalls, 1);
        EXPECT_EQ(Get("old"), "previous data");
        EXPECT_EQ(streams.Count(), 1u);
        EXPECT_EQ(streams.Key, "");
        EXPECT_FALSE(streams.Compressed);
        EXPECT_FALSE(streams.Encrypted);
    }
}

// Zero or one byte cannot hold the two flag bytes: a stream error, OnCorrupt is not called and
// "old" is kept.
TEST_F(QvStreams, FileShorterThanTheFlagsIsAStreamError)
{
    for (const Bytes& file : {Bytes(), Bytes(" ")}) {
        LoadPrevious();
        EXPECT_THROW(Load(file), EStreamError);
        EXPECT_EQ(corruptCalls, 0);
        EXPECT_EQ(Get("old"), "previous data");
    }
}

TEST_F(QvStreams, MissingFileIsAnOpenError)
{
    LoadPrevious();
    TempFolder folder;
    // A missing file fails on opening and leaves the collection as it was; a real file then loads
    // normally.
    EXPECT_THROW(streams.LoadFromFile((folder.Path() / "none.dat").string()), EFOpenError);
    EXPECT_EQ(Get("old"), "previous data");

    WriteFileBytes(folder.Path() / "f.dat", PlainFile(Payload({{"f", "from a file"}})));
    streams.LoadFromFile((folder.Path() / "f.dat").string());
    EXPECT_EQ(Get("f"), "from a file");
}

// A payload cut inside an entry: inside the count, a name length, a name or a
// data size is a corrupt file; data shorter than its size is a read error. The
// collection was emptied and holds the entries read before.
TEST_F(QvStreams, PayloadEndingInsideTheEntries)
{
    const Bytes first = EntryBytes({"one", "1"});
    const Bytes second = EntryBytes({"two", "2222"});
    const Bytes payload = Payload({{"one", "1"}, {"two", "2222"}});
    // Entries start at byte 12 (8 signature bytes plus a 4-byte count); the first entry is 2+3+4+1
    // = 10 bytes, so the second starts at 22.
    const std::size_t entries = 12, secondAt = entries + first.size();
    const struct {
        const char* what;
        std::size_t cut;
        bool corrupt; // else a stream read error
        std::size_t kept;
    } cases[] = {
        {"inside the entry count", 10, true, 0},
        {"inside the first name length", entries + 1, true, 0},
        {"inside the second name length", secondAt + 1, true, 1},
        {"inside the second name", secondAt + 3, true, 1},
        {"inside the second data size", secondAt + 2 + 3 + 2, true, 1},
        {"inside the second data", secondAt + second.size() - 1, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoadPrevious();
        const Bytes file = PlainFile(payload.substr(0, c.cut));
        if (c.corrupt)
            EXPECT_THROW(Load(file), ECorruptFile);
        else
            EXPECT_THROW(Load(file), EReadError);
        EXPECT_EQ(corruptCalls, c.corrupt ? 1 : 0);
        EXPECT_EQ(streams.Count(), c.kept);
        // "old" is gone, so a failure inside the entries leaves the emptied collection with only
        // what was read before it, while the key stays "before".
        EXPECT_EQ(Get("old"), "");
        EXPECT_EQ(Get("one"), c.kept ? "1" : "");
        EXPECT_EQ(streams.Key, "before");
    }
}

TEST_F(QvStreams, NegativeOrOversizedDataSizeIsAReadError)
{
    // The last entry's declared size is negative, or larger than its 4 remaining bytes (5,
    // INT32_MAX).
    for (const std::int32_t size : {-1, INT32_MIN, 5, INT32_MAX}) {
        SCOPED_TRACE(size);
        LoadPrevious();
        const Bytes bad = Le16(1) + "b" + Le32(size) + "abcd";
        // A count of 2 makes the appended bytes the second entry; the first, "a", stays loaded and
        // OnCorrupt is not called.
        EXPECT_THROW(Load(PlainFile(Payload(2, {{"a", "A"}}) + bad)), EReadError);
        EXPECT_EQ(corruptCalls, 0);
        EXPECT_EQ(Get("a"), "A");
        EXPECT_EQ(streams.Count(), 1u);
    }
}

TEST_F(QvStreams, OnCorruptThatRaisesReplacesTheError)
{
    LoadPrevious();
    // A handler that throws replaces ECorruptFile with its own error; "not a payload" fails the
    // signature check.
    streams.OnCorrupt = [](TObject*) { throw std::runtime_error("handler"); };
    EXPECT_THROW(Load(PlainFile("not a payload")), std::runtime_error);
}

TEST_F(QvStreams, AskForKeyOnlyForEncipheredFiles)
{
    int asked = 0;
    streams.OnAskForKey = [&](TQvStreams* sender) {
        EXPECT_EQ(sender, &streams);
        ++asked;
        return std::string("answer");
    };
    Load(PlainFile(Payload({})));
    EXPECT_EQ(asked, 0);

    // A handler that raises: its error propagates, nothing else happens.
    LoadPrevious();
    streams.OnAskForKey = [&](TQvStreams*) -> std::string { throw std::runtime_error("no key"); };
    // Key is already "before", yet only the handler throws std::runtime_error here, so an
    // enciphered file consults it even when a key is set.
    EXPECT_THROW(Load(PlainFile(Payload({}), ' ', '*')), std::runtime_error);
    EXPECT_EQ(corruptCalls, 0);
    EXPECT_EQ(Get("old"), "previous data");
    EXPECT_EQ(streams.Key, "before");
}

// Creating the module sets the global DictionaryStreams, owned by the module with both flags on
// and DictionaryKey set; deleting the module frees it, resets the global to nullptr and leaves the
// application with no components.
TEST(DataModule, CreatesAndFreesTheDictionaryStreams)
{
    TComponent application(nullptr);
    auto* module = new TfrmModule(&application);
    ASSERT_NE(DictionaryStreams, nullptr);
    EXPECT_EQ(DictionaryStreams->Owner(), module);
    EXPECT_EQ(DictionaryStreams->Key, DictionaryKey);
    EXPECT_TRUE(DictionaryStreams->Compressed);
    EXPECT_TRUE(DictionaryStreams->Encrypted);
    EXPECT_EQ(module->ComponentCount(), 1);
    delete module;
    EXPECT_EQ(DictionaryStreams, nullptr);
    EXPECT_EQ(application.ComponentCount(), 0);
}

} // namespace
