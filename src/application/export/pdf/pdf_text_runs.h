#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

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
//
// `actualTexts` holds what each text object of the file reads as, in the order they were drawn
// (page by page): empty where the glyphs spell their own characters, else the run's text, which
// is then marked as the object's actual text ("/Span <</ActualText ...>> BDC ... EMC"). A shaped
// script such as Tamil draws vowel signs before their consonant and joins letters into one
// glyph, which a reader could not spell back. When the file does not hold exactly as many text
// objects as `actualTexts` has entries, no object is marked.
using ActualTexts = std::vector<QString>;
void joinGlyphsIntoTextRuns(QByteArray& pdf, const ActualTexts& actualTexts = {});

}  // namespace sk::pdf
