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
    std::string command = std::string("\"") + LUMEX_PYTHON + "\" \"" + LUMEX_LETTER_FILE_WRITER + "\"";
    if (options.compress)
        command += " --compress";
    if (!options.key.empty())
        command += " --key '" + options.key + "'";
    if (options.filler >= 0)
        command += " --filler " + std::to_string(options.filler);
    command += " \"" + in.string() + "\" \"" + out.string() + "\"";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("writer failed: " + command);
    return ReadFileBytes(out);
}

class LetterFiles : public ::testing::Test {
protected:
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
    int corruptCalls = 0;
};

TEST_F(LetterFiles, EncipheredWithEveryFillerLength)
{
    const Bytes payload = Payload({{"a", "alpha"}, {"b", Bytes(300, '\xE5')}});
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
        streams.OnCorrupt = nullptr;
        streams.Key = "";
        Load(PlainFile(Payload({{"old", "kept"}})));
        streams.OnCorrupt = [&](TObject*) { ++corruptCalls; };
        corruptCalls = 0;
        streams.Key = c.readWith;
        EXPECT_THROW(Load(WriterFile(folder, payload, {false, c.writtenWith})), ECorruptFile);
        EXPECT_EQ(corruptCalls, 1);
        EXPECT_EQ(Get("old"), "kept");
        EXPECT_FALSE(streams.Encrypted);
    }
}

} // namespace
