#pragma once

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

namespace sk::test {

// How far a rendered image may stray from its reference: a pixel counts as different when one of
// its channels differs by more than `channel` (of 255); up to `differingShare` of all pixels may
// differ (anti-aliasing and font rasterising move a few edge pixels between machines).
struct ImageTolerance {
    int channel = 48;
    double differingShare = 0.001;
};

// Whether `actual` matches the PNG at `referencePath`: the same size, and pixels within
// `tolerance`. On a mismatch the actual image and a difference image (differing pixels in red)
// are written to "sheetkeeper-image-diffs" in the temporary folder, and the message names them.
//
// With SK_UPDATE_REFERENCE_IMAGES=1 in the environment the actual image is written as the new
// reference and the check passes: look at it before committing it.
::testing::AssertionResult matchesReferenceImage(const QImage& actual, const QString& referencePath,
                                                 ImageTolerance tolerance = {});

// The largest difference of any one channel (of 255) between two images of one size, over every
// pixel; -1 when their sizes differ.
int largestChannelDifference(const QImage& a, const QImage& b);

}  // namespace sk::test
