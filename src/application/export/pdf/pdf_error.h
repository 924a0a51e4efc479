#pragma once

#include <QString>

namespace sk::pdf {

// Why a PDF could not be made. `message` is an English sentence for the log and for the export
// error that wraps it.
struct PdfError {
    enum class Kind {
        fontUnavailable,  // a font file is missing or is not a font
        layout,           // an element does not fit on an empty page
        writing,          // the PDF writer could not start
    };
    Kind kind;
    QString message;

    bool operator==(const PdfError&) const = default;
};

inline QString toText(const PdfError& error) { return error.message; }

}  // namespace sk::pdf
