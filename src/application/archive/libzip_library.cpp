#include "application/archive/libzip_library.h"

#include <QLibrary>
#include <QtGlobal>

#include <type_traits>

namespace sk {

const LibZip& libZip() {
    static const LibZip functions = [] {
        // A QLibrary that goes out of scope leaves the library loaded.
        QLibrary library(QStringLiteral("zip"), 4);
        LibZip found;
        const auto resolve = [&library](const char* name, auto& function) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
            if (function == nullptr) qFatal("libzip: %s", qPrintable(library.errorString()));
        };
        resolve("zip_close", found.zip_close);
        resolve("zip_discard", found.zip_discard);
        resolve("zip_error_code_zip", found.zip_error_code_zip);
        resolve("zip_error_fini", found.zip_error_fini);
        resolve("zip_error_init", found.zip_error_init);
        resolve("zip_error_init_with_code", found.zip_error_init_with_code);
        resolve("zip_error_set", found.zip_error_set);
        resolve("zip_error_strerror", found.zip_error_strerror);
        resolve("zip_error_to_data", found.zip_error_to_data);
        resolve("zip_fclose", found.zip_fclose);
        resolve("zip_file_add", found.zip_file_add);
        resolve("zip_file_get_error", found.zip_file_get_error);
        resolve("zip_file_set_dostime", found.zip_file_set_dostime);
        resolve("zip_fopen_index", found.zip_fopen_index);
        resolve("zip_fread", found.zip_fread);
        resolve("zip_get_error", found.zip_get_error);
        resolve("zip_get_name", found.zip_get_name);
        resolve("zip_get_num_entries", found.zip_get_num_entries);
        resolve("zip_open", found.zip_open);
        resolve("zip_open_from_source", found.zip_open_from_source);
        resolve("zip_set_file_compression", found.zip_set_file_compression);
        resolve("zip_source_buffer", found.zip_source_buffer);
        resolve("zip_source_buffer_create", found.zip_source_buffer_create);
        resolve("zip_source_close", found.zip_source_close);
        resolve("zip_source_file_create", found.zip_source_file_create);
        resolve("zip_source_free", found.zip_source_free);
        resolve("zip_source_function", found.zip_source_function);
        resolve("zip_source_function_create", found.zip_source_function_create);
        resolve("zip_source_keep", found.zip_source_keep);
        resolve("zip_source_make_command_bitmap", found.zip_source_make_command_bitmap);
        resolve("zip_source_open", found.zip_source_open);
        resolve("zip_source_read", found.zip_source_read);
        resolve("zip_source_seek_compute_offset", found.zip_source_seek_compute_offset);
        resolve("zip_source_stat", found.zip_source_stat);
        resolve("zip_stat_index", found.zip_stat_index);
        resolve("zip_stat_init", found.zip_stat_init);
        resolve("zip_strerror", found.zip_strerror);
        return found;
    }();
    return functions;
}

}  // namespace sk
