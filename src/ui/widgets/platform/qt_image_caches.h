#pragma once

#include "application/maintenance/toolkit_image_caches.h"

namespace sk {

// The widgets' pictures in memory: the shared pixmap cache that icons and painted cells keep their
// drawn pictures in, and the pictures the open windows show, which are drawn again from their
// sources once the cache is gone. Main thread only.
class QtImageCaches final : public ToolkitImageCaches {
public:
    bool clearDecodedImages() override;
    bool releaseLiveImages() override;
};

}  // namespace sk
