// The payload decompressor: a 4-byte little-endian decoded size, then an
// -lh5- bit stream (LZSS over an 8 KB window, blocks with static Huffman codes).
#pragma once

#include "Streams.h"

// Decodes source, from its position to its end, into dest at dest's position.
// Raises ECorruptFile "Compressed file is corrupt" on a refused set of code lengths.
void DecompressStream(TMemoryStream& source, TMemoryStream& dest);
