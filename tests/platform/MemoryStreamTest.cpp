// A memory stream reads and writes only inside its buffer, wherever Seek has
// put the position: before the start or past the end, nothing moves.
#include "Streams.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

TEST(MemoryStream, ReadsAndWritesNothingOutsideItsBuffer)
{
    struct Case {
        std::int64_t position;
        std::int64_t read;   // what Read(…, 4) returns there
        std::string got;     // the bytes it reads
    };
    const Case cases[] = {
        {-1, 0, ""},
        {-8, 0, ""},
        {INT64_MIN / 2, 0, ""},
        {0, 4, "abcd"},
        {4, 2, "ef"},
        {6, 0, ""},
        {100, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("position " + std::to_string(c.position));
        TMemoryStream stream;
        stream.WriteBuffer("abcdef", 6);
        stream.Seek(c.position, TSeekOrigin::Beginning);
        char buffer[4] = {'-', '-', '-', '-'};
        EXPECT_EQ(stream.Read(buffer, 4), c.read);
        EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(c.read)), c.got);
        EXPECT_EQ(std::string(buffer + c.read, 4 - c.read), std::string(4 - c.read, '-'));
        if (c.position < 0) {
            EXPECT_EQ(stream.Write("xy", 2), 0);
            EXPECT_EQ(stream.Size(), 6);
        }
    }
}
