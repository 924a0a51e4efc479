#pragma once

#include <libdeflate.h>

namespace sk {

// The libdeflate functions the program calls, under their own names, from the library loaded when
// the first package member is inflated whole: only reading packages needs it, and every library
// the program links is mapped and relocated before its first window.
struct LibDeflate {
    decltype(&::libdeflate_alloc_decompressor) libdeflate_alloc_decompressor = nullptr;
    decltype(&::libdeflate_crc32) libdeflate_crc32 = nullptr;
    decltype(&::libdeflate_deflate_decompress) libdeflate_deflate_decompress = nullptr;
    decltype(&::libdeflate_free_decompressor) libdeflate_free_decompressor = nullptr;
};

// The functions, loaded at the first call; safe from any thread. Without the library (installed
// with the program) no package could be read, so the program stops with the reason.
const LibDeflate& libDeflate();

}  // namespace sk
