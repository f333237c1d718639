/*
 * Runs liblhasa's -lh5- decoder over a span of coded bits held in memory. A LhasaSource cursor
 * walks the span, and ReadLhasaSource hands it to the decoder a piece at a time. The decoding loop
 * keeps reading until the asked-for size is reached or the decoder yields nothing. The vector form
 * sizes its buffer to decodedSize, then shrinks it to what was produced.
 */
#include "LhasaPeer.h"

#include <lha_decoder.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

// The coded bits still to hand to the decoder.
struct LhasaSource {
    const std::uint8_t* Next;
    std::size_t Left;
};

std::size_t ReadLhasaSource(void* buffer, std::size_t length, void* data)
{
    auto* source = static_cast<LhasaSource*>(data);
    // Hands over at most what is left of the span, so once the span is used up every call returns
    // 0.
    const std::size_t n = std::min(length, source->Left);
    std::memcpy(buffer, source->Next, n);
    source->Next += n;
    source->Left -= n;
    return n;
}

} // namespace

std::size_t DecodeWithLhasa(const std::uint8_t* coded, std::size_t codedSize,
                            std::uint8_t* output, std::size_t decodedSize)
{
    // liblhasa takes the method name as a mutable string.
    static char method[] = "-lh5-";
    LhasaSource source{coded, codedSize};
    LHADecoder* decoder = lha_decoder_new(lha_decoder_for_name(method), ReadLhasaSource, &source, decodedSize);
    if (decoder == nullptr)
        throw std::runtime_error("liblhasa could not make an -lh5- decoder");
    std::size_t produced = 0;
    while (produced < decodedSize) {
        const std::size_t n = lha_decoder_read(decoder, output + produced, decodedSize - produced);
        // A read of 0 means the decoder gives nothing more, so the loop stops short of decodedSize
        // instead of spinning.
        if (n == 0)
            break;
        produced += n;
    }
    lha_decoder_free(decoder);
    return produced;
}

std::vector<std::uint8_t> DecodeWithLhasa(const std::uint8_t* coded, std::size_t codedSize,
                                          std::size_t decodedSize)
{
    std::vector<std::uint8_t> output(decodedSize);
    output.resize(DecodeWithLhasa(coded, codedSize, output.data(), decodedSize));
    return output;
}
