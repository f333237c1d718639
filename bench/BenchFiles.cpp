/*
 * Reads and writes whole files as byte vectors and finds the folder of prepared benchmark inputs.
 * A set, non-empty environment variable wins over a path relative to the program's folder.
 */
#include "BenchFiles.h"

#include "ProgramFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

std::optional<Bytes> ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // An unopenable file gives no value rather than an empty vector, so callers can tell it from
    // an empty file.
    if (!in)
        return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWholeFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Checked after the write, so a failed open is reported here too.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::string BenchDataFolder()
{
    if (const char* folder = std::getenv("LUMEX_BENCH_DATA"); folder && *folder)
        return folder;
    return ProgramFolder() + "/../bench-data";
}
