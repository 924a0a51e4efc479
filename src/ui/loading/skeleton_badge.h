#pragma once

#include "ui/widgets/icons/line_glyph.h"

#include <QLabel>

namespace sk {

// A placeholder row's leading badge: a circle 44 across, or a 44 square with corners of 12, in the
// primary container colour with `glyph` in its middle, drawn at twice its size. A plain label
// shows such a picture on a screen of another pixel ratio by scaling it at its first paint, each
// label a copy of its own, and fades that copy again at every paint while it is disabled (as it
// is under a skeleton); a badge shows one copy scaled for its ratio that every badge of the same
// look shares, so its faded copy is made once too. It has no frame, margin or indent.
class SkeletonBadge final : public QLabel {
public:
    SkeletonBadge(LineGlyph glyph, bool circular, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString pictureKey_;
};

}  // namespace sk
