#pragma once

#include "application/import/import_service.h"
#include "state/providers/kit/provider.h"

namespace sk {

// The record package import, over the saved-record service, the attachment service and the
// attachment link repository; built once, logging "importServiceProvider created" under
// "DataProviders".
extern const Provider<ImportService> importServiceProvider;

}  // namespace sk
