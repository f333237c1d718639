#include "QvStreamCol.h"

#include "QvStreamRoutines.h"

#include <memory>
#include <new>

namespace {

const char* const CorruptFileMessage = "File is corrupt.";

// Reads a little-endian integer of the given width. Returns false, and reads
// nothing, when the stream holds fewer bytes than that before its end.
template <class T>
bool ReadField(TStream& stream, T& value)
{
    std::uint8_t bytes[sizeof(T)];
    if (stream.Size() - stream.Position() < std::int64_t(sizeof bytes))
        return false;
    stream.ReadBuffer(bytes, sizeof bytes);
    std::uint64_t v = 0;
    for (std::size_t i = sizeof bytes; i-- > 0;)
        v = v << 8 | bytes[i];
    value = static_cast<T>(v);
    return true;
}

} // namespace

TQvStreams::TQvStreams(TComponent* owner) : TComponent(owner) {}

TQvStreams::~TQvStreams()
{
    Clear();
}

void TQvStreams::Clear()
{
    FIndex.Clear();
}

void TQvStreams::LoadFromFile(const std::string& fileName)
{
    TFileStream file(fileName);
    LoadFromStream(file);
}

void TQvStreams::LoadFromStream(TStream& source)
{
    std::string workKey = Key;
    TMemoryStream work;
    TMemoryStream output;

    source.SetPosition(0);
    std::uint8_t compressionFlag = 0, encryptionFlag = 0;
    source.ReadBuffer(&compressionFlag, 1);
    source.ReadBuffer(&encryptionFlag, 1);
    const bool compressed = compressionFlag == CompressedFlag;
    const bool encrypted = encryptionFlag == EncryptedFlag;

    const std::int64_t storedSize = source.Size() - 2;
    if (storedSize > 0) // a count of 0 would copy the whole source
        work.CopyFrom(source, storedSize);
    work.SetPosition(0);

    if (encrypted) {
        if (OnAskForKey)
            workKey = OnAskForKey(this);
        DecryptPayload(work, workKey);
    }
    if (!compressed)
        CheckSignature(work);

    work.SetPosition(0);
    if (compressed)
        DecompressPayload(work, output);
    else
        output.CopyFrom(work, 0);

    ReadEntries(output);

    Key = workKey;
    Compressed = compressed;
    Encrypted = encrypted;
}

// The cipher's and the decompressor's own errors never reach the caller: any
// failure of either, running out of memory included, is a corrupt file.
template <class Step>
void TQvStreams::CorruptOnFailure(Step step)
{
    try {
        step();
    } catch (const Exception&) {
        DoCorrupt();
    } catch (const std::bad_alloc&) {
        DoCorrupt();
    }
}

void TQvStreams::DecryptPayload(TMemoryStream& work, const std::string& key)
{
    CorruptOnFailure([&] { DecryptStream(work, key); });
}

void TQvStreams::DecompressPayload(TMemoryStream& work, TMemoryStream& output)
{
    CorruptOnFailure([&] { DecompressStream(work, output); });
}

// The previous contents go only once the new payload has passed its signature.
// A payload that ends inside the entry count, a name length, a name or a data
// size is corrupt; entry data shorter than its size is a stream read error.
// Either way the entries read before the failure stay in the collection.
void TQvStreams::ReadEntries(TMemoryStream& payload)
{
    CheckSignature(payload);
    Clear();
    payload.SetPosition(8);
    std::int32_t count = 0;
    if (!ReadField(payload, count))
        DoCorrupt();
    for (std::int32_t i = 0; i < count; ++i)
        ReadEntry(payload);
}

void TQvStreams::ReadEntry(TMemoryStream& payload)
{
    std::uint16_t nameLength = 0;
    if (!ReadField(payload, nameLength) || payload.Size() - payload.Position() < nameLength)
        DoCorrupt();
    std::string name(nameLength, '\0');
    payload.ReadBuffer(name.data(), nameLength);

    std::int32_t dataSize = 0;
    if (!ReadField(payload, dataSize))
        DoCorrupt();
    if (dataSize < 0 || payload.Size() - payload.Position() < dataSize)
        throw EReadError();
    // Read straight into the entry's own memory: one allocation, one copy.
    // Like a copy, this leaves the stored stream positioned at its end.
    auto data = std::make_unique<TMemoryStream>();
    if (dataSize != 0) {
        data->SetSize(dataSize);
        payload.ReadBuffer(data->Memory(), dataSize);
        data->Seek(0, TSeekOrigin::End);
    }
    FIndex.Add(std::move(name), std::move(data)); // a repeated name keeps the first entry
}

void TQvStreams::GetStream(const std::string& name, TMemoryStream& dest)
{
    if (name.empty())
        return;
    if (TMemoryStream* stored = FIndex.Find(name))
        dest.WriteBuffer(stored->Memory(), stored->Size());
    dest.SetPosition(0);
}

void TQvStreams::CheckSignature(TStream& stream)
{
    stream.SetPosition(0);
    std::uint8_t signature[sizeof StreamFileSignature] = {};
    const std::int64_t read = stream.Read(signature, sizeof signature);
    for (std::size_t i = 0; i < sizeof signature; ++i) {
        if (std::int64_t(i) >= read || signature[i] != StreamFileSignature[i])
            DoCorrupt();
    }
}

void TQvStreams::DoCorrupt()
{
    if (OnCorrupt)
        OnCorrupt(this);
    throw ECorruptFile(CorruptFileMessage);
}
