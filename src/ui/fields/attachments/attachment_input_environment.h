#pragma once

#include "state/fields/attachment_field_batch.h"
#include "ui/dialogs/app_image_viewer_dialog.h"
#include "ui/widgets/scroll/frame_ticker.h"

namespace sk {

class FilePicker;

// What the attachment inputs reach beyond the field input environment: the program's attachment
// work, the file picker, and where their spinners and the image viewer take their time from.
// Everything it refers to outlives the inputs.
struct AttachmentInputEnvironment {
    AttachmentFieldServices services;
    FilePicker& picker;
    AnimationSeams animation = AnimationSeams::system();
    ImageViewerSeams viewer = {};
};

}  // namespace sk
