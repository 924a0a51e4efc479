#pragma once

#include "application/archive/section_archive_service.h"
#include "state/providers/kit/provider.h"

namespace sk {

// Building, saving, sharing and importing packages, over the group repository, the save dialog
// and share sheet of the exports, the usage statistics and the Link IDs, and for classes packages
// the class and student repositories and the attachment store. Logs
// "sectionArchiveServiceProvider created" under "DataProviders".
extern const Provider<SectionArchiveService> sectionArchiveServiceProvider;

}  // namespace sk
