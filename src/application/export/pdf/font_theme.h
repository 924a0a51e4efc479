#pragma once

#include "application/export/pdf/pdf_error.h"
#include "domain/common/result.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace sk::pdf {

// A face for the scripts the text font lacks (Chinese, Tamil, Jawi...): its family and the files
// that hold it, regular and bold (a collection file may hold other families as well).
struct ScriptFace {
    QString family;
    QStringList files;
    bool operator==(const ScriptFace&) const = default;
};

// The font files of every PDF the program writes: regular and bold text, the faces of other
// scripts in the order they are tried, and a symbols font for the glyphs that all of them lack.
// Italic text uses the regular file.
struct FontFiles {
    QString regular;
    QString bold;
    QString symbols;
    std::vector<ScriptFace> scripts;

    // Debian's Noto Sans, Noto Sans CJK (package fonts-noto-cjk), the Noto Sans faces of the
    // scripts a Malaysian class writes its names in (Tamil, Jawi, and the other scripts of India
    // and of Thailand; fonts-noto-core) and Noto Sans Symbols2 (fonts-noto-core).
    static FontFiles debianNoto();
    bool operator==(const FontFiles&) const = default;
};

// The fonts of PDF documents, loaded from their files so that the PDF writer embeds exactly those
// files (as subsets, only the glyphs used). Text drawn with `font()` takes each character from the
// first face of `families()` that has it: the text face, then the script faces, then the symbols
// font; characters none of them has come from the system's fallback fonts.
//
// Load on the thread that owns the QGuiApplication; the loaded theme may then be read from any
// thread. Loading registers the files with the application's font database for the rest of the
// run; loading the same files again is harmless.
class FontTheme {
public:
    // Fails with `fontUnavailable`, naming the file, when a text or symbols file is missing or
    // holds no font. A script face whose files are missing is left out (its script then comes
    // from the system's fallback fonts).
    [[nodiscard]] static Result<std::shared_ptr<const FontTheme>, PdfError> load(const FontFiles& files);

    // A font of `size` points, bold or regular, for laying out and drawing PDF text.
    QFont font(qreal size, bool bold) const;

    const QString& textFamily() const { return families_.front(); }
    const QString& symbolsFamily() const { return families_.back(); }
    // In the order each character is looked for.
    const QStringList& families() const { return families_; }

private:
    explicit FontTheme(QStringList families);

    QStringList families_;
};

}  // namespace sk::pdf
