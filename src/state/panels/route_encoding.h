#pragma once

// The encoders of locations' path segments and query values live with the domain's source
// references, which use them too.
#include "domain/common/uri_components.h"
