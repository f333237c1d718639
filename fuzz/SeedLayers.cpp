// Peels a letter file into the layers the fuzz seeds start from:
//   lumex_fuzz_seed_layers <letter file> <compressed payload out> <decoded payload out>
// The first output is the stored payload deciphered (a compressed payload as
// DecompressStream reads it), the second the payload decoded (signature,
// entry count and entries).
#include "DictionaryKey.h"
#include "QvStreamRoutines.h"

#include <cstdio>
#include <fstream>

namespace {

void Write(const char* path, TMemoryStream& stream)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(stream.Memory()), static_cast<std::streamsize>(stream.Size()));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <letter file> <compressed payload out> <decoded payload out>\n", argv[0]);
        return 2;
    }
    TFileStream file(argv[1]);
    TMemoryStream payload, decoded;
    file.SetPosition(2);
    payload.CopyFrom(file, file.Size() - 2);
    DecryptStream(payload, DictionaryKey);
    payload.SetPosition(0);
    DecompressStream(payload, decoded);
    Write(argv[2], payload);
    Write(argv[3], decoded);
    return 0;
}
