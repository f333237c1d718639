// Writes one -lh5- block: its size, the code-length code, the literal-length
// code, the position code, then its symbols coded with them.
#pragma once

#include "Lh5BitWriter.h"
#include "Lh5MatchFinder.h"

#include <cstddef>

// tokens holds 1 to 65535 tokens: the block size field is 16 bits.
void WriteLh5Block(Lh5BitWriter& out, const Lh5Token* tokens, std::size_t count);
