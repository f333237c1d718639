// The two payload transforms that the stream collection's loader applies.
#pragma once

#include "PayloadCipher.h"
#include "PayloadDecompressor.h"
