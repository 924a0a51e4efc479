/*
 * Resolves libzip functions by name at run time and hands them out as one shared table of typed
 * pointers. The first call to the accessor loads the library and fills the table; later calls
 * return the same constant object. Code that reads or writes ZIP files calls through its members,
 * so a function has to be listed here before it can be used that way.
 */
#include "application/archive/libzip_library.h"

#include "core/libraries/lazy_library.h"

namespace sk {

const LibZip& libZip() {
    // The lambda runs once, as the initialiser of a function-local static: if several threads
    // arrive first together, one fills the table and the others wait until it is complete.
    static const LibZip functions = [] {
        // This object is gone when the lambda returns, while the pointers taken from it stay in
        // use, so they rely on the library itself remaining loaded.
        LazyLibrary library(QStringLiteral("zip"), 4);
        LibZip found;
        // Each function is named twice, as the exported symbol and as the member that receives its
        // address. A member declared without a matching line here would stay null and crash when
        // called.
        library.require("zip_close", found.zip_close);
        library.require("zip_discard", found.zip_discard);
        library.require("zip_error_code_zip", found.zip_error_code_zip);
        library.require("zip_error_fini", found.zip_error_fini);
        library.require("zip_error_init", found.zip_error_init);
        library.require("zip_error_init_with_code", found.zip_error_init_with_code);
        library.require("zip_error_set", found.zip_error_set);
        library.require("zip_error_strerror", found.zip_error_strerror);
        library.require("zip_error_to_data", found.zip_error_to_data);
        library.require("zip_fclose", found.zip_fclose);
        library.require("zip_file_add", found.zip_file_add);
        library.require("zip_file_get_error", found.zip_file_get_error);
        library.require("zip_file_set_dostime", found.zip_file_set_dostime);
        library.require("zip_fopen_index", found.zip_fopen_index);
        library.require("zip_fread", found.zip_fread);
        library.require("zip_get_error", found.zip_get_error);
        library.require("zip_get_name", found.zip_get_name);
        library.require("zip_get_num_entries", found.zip_get_num_entries);
        library.require("zip_open", found.zip_open);
        library.require("zip_open_from_source", found.zip_open_from_source);
        library.require("zip_set_file_compression", found.zip_set_file_compression);
        library.require("zip_source_buffer", found.zip_source_buffer);
        library.require("zip_source_buffer_create", found.zip_source_buffer_create);
        library.require("zip_source_close", found.zip_source_close);
        library.require("zip_source_file_create", found.zip_source_file_create);
        library.require("zip_source_free", found.zip_source_free);
        library.require("zip_source_function", found.zip_source_function);
        library.require("zip_source_function_create", found.zip_source_function_create);
        library.require("zip_source_keep", found.zip_source_keep);
        library.require("zip_source_make_command_bitmap", found.zip_source_make_command_bitmap);
        library.require("zip_source_open", found.zip_source_open);
        library.require("zip_source_read", found.zip_source_read);
        library.require("zip_source_seek_compute_offset", found.zip_source_seek_compute_offset);
        library.require("zip_source_stat", found.zip_source_stat);
        library.require("zip_stat_index", found.zip_stat_index);
        library.require("zip_stat_init", found.zip_stat_init);
        library.require("zip_strerror", found.zip_strerror);
        return found;
    }();
    return functions;
}

}  // namespace sk
