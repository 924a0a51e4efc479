#pragma once

#include "ui/dialogs/artwork_crop_dialog.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk::test {

// Turns the event loop until the crop dialog's picture has been read in its worker.
inline bool waitUntilDecoded(ArtworkCropDialog& dialog) {
    return QTest::qWaitFor([&dialog] { return !dialog.isDecoding(); }, 10'000);
}

// Turns the event loop until the crop the dialog is cutting in its worker has answered.
inline bool waitUntilCropped(ArtworkCropDialog& dialog) {
    return QTest::qWaitFor([&dialog] { return !dialog.isProcessing(); }, 10'000);
}

// What a teacher does with a crop dialog they accept as it is: waits for the picture, presses
// "Use Cropped Image" and waits for the crop. The dialog's result code, for a modal answer.
inline int useCroppedImage(QDialog& dialog) {
    auto& crop = dynamic_cast<ArtworkCropDialog&>(dialog);
    EXPECT_TRUE(waitUntilDecoded(crop));
    crop.confirmButton()->click();
    EXPECT_TRUE(waitUntilCropped(crop));
    return crop.result();
}

}  // namespace sk::test
