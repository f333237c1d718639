// The stream collection: named in-memory streams filled, all at once, from one
// stream collection file (two flag bytes, then a payload that may be enciphered
// and compressed, holding a signature, an entry count and the named entries).
#pragma once

#include "Component.h"
#include "Exceptions.h"
#include "NameIndex.h"
#include "Streams.h"

#include <cstdint>
#include <functional>
#include <string>

class ECorruptFile : public Exception {
public:
    using Exception::Exception;
};

inline constexpr std::uint8_t CompressedFlag = 0x26; // '&'
inline constexpr std::uint8_t EncryptedFlag = 0x2A;  // '*'
inline constexpr std::uint8_t StreamFileSignature[8] = {1, 2, 3, 4, 5, 6, 7, 8};

class TQvStreams;
using TOnAskForKey = std::function<std::string(TQvStreams* sender)>;

class TQvStreams : public TComponent {
public:
    explicit TQvStreams(TComponent* owner);
    ~TQvStreams() override;

    bool Compressed = true;
    bool Encrypted = false;
    std::string Key;
    TOnAskForKey OnAskForKey;
    TNotifyEvent OnCorrupt;

    void Clear();
    void LoadFromFile(const std::string& fileName);
    void LoadFromStream(TStream& source);
    // Copies the named stream into dest at dest's position, then sets dest's
    // position to 0; an empty name returns at once and touches nothing.
    void GetStream(const std::string& name, TMemoryStream& dest);
    std::size_t Count() const { return FIndex.Count(); }

protected:
    void CheckSignature(TStream& stream);
    [[noreturn]] void DoCorrupt();

private:
    template <class Step>
    void CorruptOnFailure(Step step);
    void DecryptPayload(TMemoryStream& work, const std::string& key);
    void DecompressPayload(TMemoryStream& work, TMemoryStream& output);
    void ReadEntries(TMemoryStream& payload);
    void ReadEntry(TMemoryStream& payload);

    TNameIndex<TMemoryStream> FIndex;
};
