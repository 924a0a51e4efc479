/*
 * Tries a strict read-only open first and falls back to a plain one only on ZIP_ER_EXISTS,
 * resetting `error` in between; a failed open leaves the source usable.
 */
#include "application/archive/zip_checked_open.h"

namespace sk {

zip_t* openZipSourceChecked(zip_source_t* source, zip_error_t& error) {
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!zip && zip_error_code_zip(&error) == ZIP_ER_EXISTS) {
        zip_error_fini(&error);
        zip_error_init(&error);
        zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    }
    if (!zip) zip_source_free(source);
    return zip;
}

}  // namespace sk
