#pragma once

#include <QByteArray>

namespace sk::pdf {

// QPdfWriter places every glyph with a text operator of its own ("x y Td <glyph> Tj"). PDF
// readers put words back together from such glyphs by guessing, and PDFium guesses wrong on a
// page of narrow columns (a table): it reads "No." as three lines and drops the blank of
// "List Label". This rewrites the page contents of a PDF that QPdfWriter has just written so that
// the glyphs Qt drew in one go on one baseline are shown by one operator ("[<g1> n <g2> ...] TJ"),
// each glyph exactly where it was: readers then find, select and copy the text as words.
//
// Only what QPdfWriter writes is touched: a text object, font or file layout it does not
// recognise is copied as it is, and a file it cannot read at all comes back unchanged.
void joinGlyphsIntoTextRuns(QByteArray& pdf);

}  // namespace sk::pdf
