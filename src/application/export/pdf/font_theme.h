#pragma once

#include "application/export/pdf/pdf_error.h"
#include "domain/common/result.h"

#include <QFont>
#include <QString>

#include <memory>

namespace sk::pdf {

// The font files of every PDF the program writes: regular and bold text, and a symbols font for
// the glyphs that the other two lack. Italic text uses the regular file.
struct FontFiles {
    QString regular;
    QString bold;
    QString symbols;

    // Debian's Noto Sans and Noto Sans Symbols2 (package fonts-noto-core).
    static FontFiles debianNoto();
    bool operator==(const FontFiles&) const = default;
};

// The fonts of PDF documents, loaded from their files so that the PDF writer embeds exactly those
// files (as subsets). Text drawn with `font()` takes each glyph from the regular or bold face
// and, when the face lacks it, from the symbols font; glyphs none of them has come from the
// system's fallback fonts.
//
// Load on the thread that owns the QGuiApplication; the loaded theme may then be read from any
// thread. Loading registers the files with the application's font database for the rest of the
// run; loading the same files again is harmless.
class FontTheme {
public:
    // Fails with `fontUnavailable`, naming the file, when a file is missing or holds no font.
    [[nodiscard]] static Result<std::shared_ptr<const FontTheme>, PdfError> load(const FontFiles& files);

    // A font of `size` points, bold or regular, for laying out and drawing PDF text.
    QFont font(qreal size, bool bold) const;

    const QString& textFamily() const { return textFamily_; }
    const QString& symbolsFamily() const { return symbolsFamily_; }

private:
    FontTheme(QString textFamily, QString symbolsFamily);

    QString textFamily_;
    QString symbolsFamily_;
};

}  // namespace sk::pdf
