#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

namespace sk {

// One record of a CSV text: the record as written (its quoted line breaks included, its own line
// feed left out) and the value of its first column.
struct CsvRecord {
    QStringView text;
    QString firstColumn;
};

// The records of a CSV text one after the other, read by RFC 4180's quoting rules, which every
// spreadsheet program writes: a field that starts with a double quote (after blanks) runs to the
// next lone double quote, holding commas, semicolons, tabs and line breaks, and a doubled quote
// inside it stands for one; a record ends at a line feed outside quotes. The columns are split at
// commas when the record has one outside quotes, else at semicolons, else at tabs. A quote that is
// never closed is taken as a character like any other, so a stray one does not swallow the rest of
// the file. The first column's value keeps at most `maxValueLength` UTF-16 code units, so a
// field of megabytes is not copied whole. Walks the text once; holds only the current record.
class CsvRecords {
public:
    CsvRecords(QStringView text, qsizetype maxValueLength) : text_(text), maxValueLength_(maxValueLength) {}

    // The next record; none after the last.
    std::optional<CsvRecord> next();

private:
    // The end of the quoted section whose opening quote is at `open`: the index of its closing
    // quote, or -1 when there is none. Once a quote was found unclosed, the text after it holds no
    // quoted section either, so that it is not searched again for every later quote.
    qsizetype closingQuote(qsizetype open);
    // The first column of the record from `start` to `end`, unquoted when `quoted` gives its
    // quotes, and cut.
    QString valueOf(qsizetype start, qsizetype end, std::optional<std::pair<qsizetype, qsizetype>> quoted) const;

    QStringView text_;
    qsizetype maxValueLength_;
    qsizetype at_ = 0;
    bool unclosed_ = false;
};

}  // namespace sk
