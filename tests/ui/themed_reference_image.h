#pragma once

#include "support/image_comparison.h"

#include <QImage>
#include <QString>

namespace sk::test {

// Whether a shot of a view matches its reference "tests/fixtures/ui/<name>_light.png" (or
// "_dark.png"), with room for the few edge pixels that font rasterising moves.
inline ::testing::AssertionResult matchesThemedReference(const QImage& shot, const QString& name, bool dark) {
    return matchesReferenceImage(
        shot, QStringLiteral(SK_FIXTURES_DIR "/ui/%1_%2.png").arg(name, dark ? QStringLiteral("dark") : QStringLiteral("light")),
        {48, 0.02});
}

// The same for a view that differs by language: "tests/fixtures/ui/<name>_<light|dark>_<en|ms>.png".
inline ::testing::AssertionResult matchesThemedReference(const QImage& shot, const QString& name, bool dark,
                                                         bool malay) {
    return matchesReferenceImage(shot,
                                 QStringLiteral(SK_FIXTURES_DIR "/ui/%1_%2_%3.png")
                                     .arg(name, dark ? QStringLiteral("dark") : QStringLiteral("light"),
                                          malay ? QStringLiteral("ms") : QStringLiteral("en")),
                                 {48, 0.02});
}

}  // namespace sk::test
