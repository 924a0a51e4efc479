/*
 * Resolves a few libdeflate functions by name at run time and keeps them in one table that later
 * calls return unchanged. Callers reach the library through that table, not through directly
 * linked symbols.
 */
#include "application/archive/libdeflate_library.h"

#include "core/libraries/lazy_library.h"

namespace sk {

const LibDeflate& libDeflate() {
    static const LibDeflate functions = [] {
        LazyLibrary library(QStringLiteral("deflate"), 0);
        LibDeflate found;
        library.require("libdeflate_alloc_decompressor", found.libdeflate_alloc_decompressor);
        library.require("libdeflate_crc32", found.libdeflate_crc32);
        library.require("libdeflate_deflate_decompress", found.libdeflate_deflate_decompress);
        library.require("libdeflate_free_decompressor", found.libdeflate_free_decompressor);
        return found;
    }();
    return functions;
}

}  // namespace sk
