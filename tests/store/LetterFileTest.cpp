// Whole letter files written by the test-side writer letter_file.py, whose
// compression comes from jlha and whose encipherment comes from OpenSSL, read
// back through the stream collection and the lookups.
#include "QvStreamCol.h"
#include "StoreFiles.h"
#include "ufmModule.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace {

// Each option becomes one of the writer's flags, --compress, --key or --filler; the defaults leave
// all three off.
struct WriterOptions {
    bool compress = false;
    std::string key; // empty: not enciphered
    int filler = -1; // -1: up to a whole block
};

// Writes a letter file holding payload with the independent writer.
Bytes WriterFile(const TempFolder& folder, const Bytes& payload, const WriterOptions& options)
{
    const auto in = folder.Path() / "payload.bin";
    const auto out = folder.Path() / "written.dat";
    WriteFileBytes(in, payload);
    // The interpreter and writer paths come from the build as string literals; paths go in double
    // quotes, the key in single quotes.
    std::string command = std::string("\"") + LUMEX_PYTHON + "\" \"" + LUMEX_LETTER_FILE_WRITER + "\"";
    if (options.compress)
        command += " --compress";
    if (!options.key.empty())
        command += " --key '" + options.key + "'";
    if (options.filler >= 0)
        command += " --filler " + std::to_string(options.filler);
    command += " \"" + in.string() + "\" \"" + out.string() + "\"";
    // A non-zero exit throws, so the test that asked for the file fails.
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("writer failed: " + command);
    return ReadFileBytes(out);
}

class LetterFiles : public ::testing::Test {
protected:
    // Every load goes into the fixture's one TQvStreams, so Key and the handlers set for one load
    // stay for the next unless a test resets them.
    void Load(const Bytes& file)
    {
        TMemoryStream source;
        SetBytes(source, file);
        streams.LoadFromStream(source);
    }
    Bytes Get(const std::string& name)
    {
        TMemoryStream dest;
        streams.GetStream(name, dest);
        return StreamBytes(dest);
    }

    TempFolder folder;
    TQvStreams streams{nullptr};
    // Counted by the OnCorrupt handlers that the corrupt-file tests install.
    int corruptCalls = 0;
};

TEST_F(LetterFiles, EncipheredWithEveryFillerLength)
{
    const Bytes payload = Payload({{"a", "alpha"}, {"b", Bytes(300, '\xE5')}});
    // -1 lets the writer fill up to a whole block; the rest run from no filler to 255, shorter and
    // longer than a block.
    for (const int filler : {-1, 0, 1, 7, 8, 100, 255}) {
        SCOPED_TRACE(filler);
        streams.Key = "lockedzephyr";
        Load(WriterFile(folder, payload, {false, "lockedzephyr", filler}));
        EXPECT_EQ(Get("a"), "alpha");
        EXPECT_EQ(Get("b"), Bytes(300, '\xE5'));
        EXPECT_TRUE(streams.Encrypted);
        EXPECT_FALSE(streams.Compressed);
    }
}

TEST_F(LetterFiles, AskForKeyIsCalledOncePerEncipheredLoad)
{
    const Bytes file = WriterFile(folder, Payload({{"x", "secret"}}), {false, "a key of its own"});
    int asked = 0;
    streams.Key = "not this one";
    // Called once per load even though Key already held a value; its answer replaces Key.
    streams.OnAskForKey = [&](TQvStreams*) {
        ++asked;
        return std::string("a key of its own");
    };
    Load(file);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(streams.Key, "a key of its own");
    EXPECT_EQ(Get("x"), "secret");
}

// A wrong key, or a key that the cipher refuses, leaves bytes that fail the
// signature: a corrupt file, with the previous contents kept.
TEST_F(LetterFiles, WrongOrWeakKeyIsACorruptFile)
{
    const Bytes payload = Payload({{"x", "secret"}});
    const struct {
        const char* what;
        std::string writtenWith, readWith;
    } cases[] = {
        {"wrong key", "lockedzephyr", "lockedzephyR"},
        {"weak key", "key2031", "key2031"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The handler is taken off and the key emptied so the plain "old" file loads uncounted;
        // the handler goes back on only for the load that must fail.
        streams.OnCorrupt = nullptr;
        streams.Key = "";
        Load(PlainFile(Payload({{"old", "kept"}})));
        streams.OnCorrupt = [&](TObject*) { ++corruptCalls; };
        corruptCalls = 0;
        streams.Key = c.readWith;
        // The failed load throws ECorruptFile, calls OnCorrupt once and keeps the contents and
        // not-enciphered state of the load before.
        EXPECT_THROW(Load(WriterFile(folder, payload, {false, c.writtenWith})), ECorruptFile);
        EXPECT_EQ(corruptCalls, 1);
        EXPECT_EQ(Get("old"), "kept");
        EXPECT_FALSE(streams.Encrypted);
    }
}

TEST_F(LetterFiles, CompressedPayloads)
{
    std::mt19937 random(99);
    Bytes noise(70000, '\0'); // more than 64 KB and hardly compressible: several blocks
    for (char& c : noise)
        c = char(random());
    Bytes text;
    // Numbered lines keep the text compressible without its being one repeated run.
    while (text.size() < 100000)
        text += "the quick brown fox jumps over the lazy dog " + std::to_string(text.size()) + "\n";
    const Bytes payload = Payload({{"noise", noise}, {"text", text}, {"run", Bytes(5000, 'z')}, {"none", ""}});
    // With the empty key the writer gets no --key, so the file is only compressed.
    for (const std::string key : {"", "lockedzephyr"}) {
        SCOPED_TRACE(key);
        streams.Key = key;
        Load(WriterFile(folder, payload, {true, key}));
        EXPECT_TRUE(streams.Compressed);
        EXPECT_EQ(streams.Encrypted, !key.empty());
        EXPECT_EQ(streams.Count(), 4u);
        // EXPECT_TRUE on == keeps a failure from printing 70000 or 100000 bytes.
        EXPECT_TRUE(Get("noise") == noise);
        EXPECT_TRUE(Get("text") == text);
        EXPECT_EQ(Get("run"), Bytes(5000, 'z'));
        EXPECT_EQ(Get("none"), "");
    }
}

// Whatever the decompressor objects to, the caller sees "File is corrupt.";
// a compressed payload's signature is checked once, after decoding.
TEST_F(LetterFiles, BadCompressedPayloadsAreCorruptFiles)
{
    // The first three cases come from one good compressed file: halved, filled with 0xFF after its
    // first 6 bytes, and cut to those 6 bytes.
    const Bytes good = WriterFile(folder, Payload({{"x", Bytes(2000, 'q')}}), {true, ""});
    Bytes noSignature = Payload({{"x", Bytes(500, 'd')}});
    // Only the first byte changes, so the payload decodes but fails the signature.
    noSignature[0] = 'X';
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"coded data cut short", good.substr(0, good.size() / 2)},
        {"coded data all ones", good.substr(0, 6) + Bytes(good.size() - 6, '\xFF')},
        {"size field only", good.substr(0, 6)},
        {"decodes without the signature", WriterFile(folder, noSignature, {true, ""})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        streams.OnCorrupt = nullptr;
        Load(PlainFile(Payload({{"old", "kept"}})));
        corruptCalls = 0;
        streams.OnCorrupt = [&](TObject*) { ++corruptCalls; };
        // A try block rather than EXPECT_THROW, so the message can be compared too.
        try {
            Load(c.file);
            ADD_FAILURE() << "no error";
        } catch (const ECorruptFile& e) {
            EXPECT_STREQ(e.what(), "File is corrupt.");
        }
        EXPECT_EQ(corruptCalls, 1);
        EXPECT_EQ(Get("old"), "kept");
        EXPECT_FALSE(streams.Compressed);
    }
}

// A letter folder as shipped: every file compressed, then enciphered with the
// data module's key, looked up through DictionaryStreams.
TEST_F(LetterFiles, ShippedLayersThroughTheLookups)
{
    // The module exists before DictionaryStreams->Key is read below.
    TfrmModule module(nullptr);
    // The lookups read letter files from the data folder, here the temp folder; it is set back to
    // empty at the end.
    SetDataFolder(folder.Path().string());
    std::vector<Bytes> records;
    // 400 numbered records plus "wonder", all under w, give the 401 entries checked below.
    for (int i = 0; i < 400; ++i)
        records.push_back(Record("word" + std::to_string(i), "\xE3\xDA\xE4\xED" + std::to_string(i) + "\xA1"));
    records.push_back(Record("wonder", "\xDA\xCC\xC7\xA1"));
    const Bytes table = LetterTableBytes(records);
    // One stream named W holding the table, compressed and then enciphered with the module's key,
    // written where LetterFilePath('w') points.
    WriteFileBytes(LetterFilePath('w'), WriterFile(folder, Payload({{"W", table}}), {true, DictionaryStreams->Key}));

    // The prefix "wond" comes back as the full word "wonder", and its meaning fills the second
    // argument.
    std::string word = "wond", meaning;
    LookupEnFa(word, meaning);
    EXPECT_EQ(word, "wonder");
    EXPECT_EQ(meaning, "\xDA\xCC\xC7\xA1");
    EXPECT_EQ(LetterTable.size(), 401u);
    // The reverse search goes by meaning: "399" after the shared four bytes matches word399 alone.
    EXPECT_EQ(SearchFaEn("\xE3\xDA\xE4\xED" "399"), std::vector<std::string>{"word399"});
    EXPECT_EQ(SearchFaEn("\xDA\xCC\xC7"), std::vector<std::string>{"wonder"});
    SetDataFolder("");
}

} // namespace
