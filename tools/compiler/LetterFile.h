// The layers of a letter file, innermost first: the letter table, the stream
// collection payload that holds it, the -lh5- compression with its 4-byte
// size, the enciphered payload with filler and count byte, and the two flags.
#pragma once

#include "DictionaryBuilder.h"

#include <cstdint>
#include <string>
#include <vector>

using TBytes = std::vector<std::uint8_t>;

// int32 record count, then one 202-byte record per entry, unused bytes zero.
TBytes EncodeLetterTable(const std::vector<TCompiledRecord>& records);

// Signature, an entry count of 1, and the one entry with its name and data.
TBytes EncodeStreamCollection(const std::string& name, const TBytes& data);

// The decoded size as 4 little-endian bytes, then the -lh5- bit stream.
TBytes CompressPayload(const TBytes& payload);

// Appends filler and its count byte so that every byte is enciphered, then
// enciphers each 8-byte block as two little-endian halves. Raises Exception
// when the cipher refuses the key.
TBytes EncipherPayload(const TBytes& payload, const std::string& key);

// The whole letter file of one letter: flags "&*" and the stored payload.
TBytes MakeLetterFile(char letter, const std::vector<TCompiledRecord>& records,
                      const std::string& key);

// Writes to a temporary name beside the file and renames it into place, so
// that an interrupted run never leaves a half-written file. Raises Exception.
void WriteFileReplacing(const std::string& path, const TBytes& bytes);
