#pragma once

#include "features/archive/archived_items_page.h"

#include <functional>

namespace sk {

// The four archived items pages: "/forms/archives" (archived templates, then archived table
// forms), "/classes/archives", "/groups/archives" and "/records/archives". `retry` loads the
// page's source again.
ArchivedPageKind formArchivesPage(std::function<void()> retry);
ArchivedPageKind classArchivesPage(std::function<void()> retry);
ArchivedPageKind groupArchivesPage(std::function<void()> retry);
ArchivedPageKind recordArchivesPage(std::function<void()> retry);

}  // namespace sk
