// How the -lh5- decoder refuses data that no valid stream holds.
#pragma once

#include "QvStreamCol.h"

[[noreturn]] inline void RefuseCompressedData()
{
    throw ECorruptFile("Compressed file is corrupt");
}
