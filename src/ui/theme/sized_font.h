#pragma once

#include <QFont>
#include <QWidget>

namespace sk {

// `font` at a size in pixels and a weight, as the screens give their texts.
inline QFont sizedFont(QFont font, int pixelSize, QFont::Weight weight) {
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

// The widget's own font at `weight`, its size kept.
inline void setFontWeight(QWidget& widget, QFont::Weight weight) {
    QFont font = widget.font();
    font.setWeight(weight);
    widget.setFont(font);
}

}  // namespace sk
