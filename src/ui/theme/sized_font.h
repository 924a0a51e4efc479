#pragma once

#include <QFont>

namespace sk {

// `font` at a size in pixels and a weight, as the screens give their texts.
inline QFont sizedFont(QFont font, int pixelSize, QFont::Weight weight) {
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

}  // namespace sk
