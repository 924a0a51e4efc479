#pragma once

#include <zip.h>

namespace sk {

// Opens `source` with libzip's consistency checks. Those also refuse two members of one name; such
// an archive is opened again without them, so that the later member can replace the earlier one
// (every member read is still checked against its CRC-32 and its declared size). An opened
// archive owns the source; on failure the source is freed here and `error` says why.
zip_t* openZipSourceChecked(zip_source_t* source, zip_error_t& error);

}  // namespace sk
