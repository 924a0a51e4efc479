#pragma once

namespace sk {

// The window toolkit's pictures kept in memory, which clearing the cache empties. Its real form
// lives with the widgets (src/ui/); tests hand one of their own. Main thread only.
class ToolkitImageCaches {
public:
    virtual ~ToolkitImageCaches() = default;

    // Drops the cache of decoded pictures; false when it could not.
    virtual bool clearDecodedImages() = 0;
    // Lets the pictures the open windows show go, so that they are drawn again from their
    // sources; false when it could not.
    virtual bool releaseLiveImages() = 0;
};

}  // namespace sk
