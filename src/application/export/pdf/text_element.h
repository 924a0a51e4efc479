#pragma once

#include "application/export/pdf/element.h"
#include "application/export/pdf/layout_values.h"

#include <QColor>
#include <QString>

namespace sk::pdf {

// How a text looks. The defaults are the PDF writer's: 12 pt regular black, from the start.
struct TextStyle {
    qreal size = 12;
    bool bold = false;
    QColor colour = Qt::black;
    HAlign align = HAlign::start;  // of each line within the text's width
    int maxLines = 0;              // lines after this many are cut off; 0 keeps them all
    bool clip = false;             // nothing is drawn outside the text's box
};

// The grey of the secondary texts of a PDF: labels, descriptions, file names.
inline const QColor kSecondaryTextGrey(97, 97, 97);

// A paragraph of `content`, wrapped at word boundaries (a word longer than the line breaks where
// it must); "\n" starts a new line. Its width is that of its longest line, widened to the range's
// minimum (so alignment shows only when a parent stretches the text) and never above the maximum.
// Every line is as tall as the font's ascent plus descent, whatever glyphs it holds, so that a
// text of n lines is always n times as tall as one line. An empty text is 0 x 0. In a page flow a
// paragraph taller than the space left continues on the next page between two lines.
Element text(QString content, TextStyle style = {});

// The height of one line of text in `style` (what `text` gives each line).
qreal lineHeight(const LayoutContext& context, const TextStyle& style);

}  // namespace sk::pdf
