// lh5encode IN OUT: writes the -lh5- bit stream of file IN to file OUT (no
// size field in front), for comparing our compression with other encoders.
#include "Lh5Encoder.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: lh5encode IN OUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "lh5encode: cannot read %s\n", argv[1]);
        return 2;
    }
    const std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::vector<std::uint8_t> coded = Lh5Encode(data.data(), data.size());
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(coded.data()), static_cast<std::streamsize>(coded.size()));
    if (!out) {
        std::fprintf(stderr, "lh5encode: cannot write %s\n", argv[2]);
        return 2;
    }
    return 0;
}
