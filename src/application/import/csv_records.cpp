/*
 * Splits CSV text into records and extracts each one's first column, advancing a single position
 * through the text. next() scans to a line feed outside quotes, using closingQuote to jump over
 * quoted sections, and then lets valueOf build the unquoted, shortened value. The record's text is
 * a view into the input, so the input must outlive the records.
 */
#include "application/import/csv_records.h"

namespace sk {
namespace {

constexpr QChar kQuote = QLatin1Char('"');
constexpr QChar kLineFeed = QLatin1Char('\n');

// Blanks before a field's opening quote: white space other than the line feed, and U+FEFF.
bool isCsvBlank(QChar c) { return c != kLineFeed && (c.isSpace() || c == QChar(0xFEFF)); }

bool isSeparator(QChar c) { return c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('\t'); }

}  // namespace

qsizetype CsvRecords::closingQuote(qsizetype open) {
    if (unclosed_) return -1;
    // A quote followed by another is a doubled one, and both are skipped. In "a""b" the pair at 2
    // and 3 is passed over and the quote at 5 closes the field.
    for (qsizetype at = text_.indexOf(kQuote, open + 1); at >= 0; at = text_.indexOf(kQuote, at + 2)) {
        if (at + 1 >= text_.size() || text_[at + 1] != kQuote) return at;
    }
    unclosed_ = true;
    return -1;
}

std::optional<CsvRecord> CsvRecords::next() {
    if (at_ >= text_.size()) return std::nullopt;
    const qsizetype start = at_;
    // Which separator splits the columns is known only once the whole record is scanned: in a;b,c
    // the later comma wins and the first column is a;b.
    qsizetype firstOf[3] = {-1, -1, -1};  // the first comma, semicolon and tab outside quotes
    bool fieldStart = true;
    bool firstField = true;
    std::optional<std::pair<qsizetype, qsizetype>> firstQuoted;  // the first column's quotes
    qsizetype at = start;
    while (at < text_.size() && text_[at] != kLineFeed) {
        const QChar c = text_[at];
        if (fieldStart && c == kQuote) {
            if (const qsizetype close = closingQuote(at); close >= 0) {
                if (firstField) firstQuoted = std::pair(at, close);
                at = close + 1;
                fieldStart = false;
                continue;
            }
        }
        if (isSeparator(c)) {
            const int kind = c == QLatin1Char(',') ? 0 : c == QLatin1Char(';') ? 1 : 2;
            if (firstOf[kind] < 0) firstOf[kind] = at;
            fieldStart = true;
            firstField = false;
        } else if (!isCsvBlank(c)) {
            // From here on a quote inside this field is an ordinary character.
            fieldStart = false;
        }
        ++at;
    }
    // Steps over the line feed. At the end of the text this lands past its size, which the check
    // at the top of next() accepts, so a final line feed adds no empty record.
    at_ = at + 1;
    qsizetype firstEnd = at;
    for (const qsizetype separator : firstOf) {
        if (separator >= 0) {
            firstEnd = separator;
            break;
        }
    }
    return CsvRecord{text_.sliced(start, at - start), valueOf(start, firstEnd, firstQuoted)};
}

QString CsvRecords::valueOf(qsizetype start, qsizetype end, std::optional<std::pair<qsizetype, qsizetype>> quoted) const {
    if (!quoted || quoted->second >= end) return text_.sliced(start, std::min(end - start, maxValueLength_)).toString();
    const auto [open, close] = *quoted;
    QString value;
    // The limit counts characters of the unquoted value, so a doubled quote uses up one.
    for (qsizetype i = open + 1; i < close && value.size() < maxValueLength_; ++i) {
        value.append(text_[i]);
        if (text_[i] == kQuote) ++i;  // the second quote of a doubled one
    }
    // Text between the closing quote and the separator, which RFC 4180 leaves undefined, is kept.
    const qsizetype rest = std::min(end - close - 1, maxValueLength_ - value.size());
    if (rest > 0) value.append(text_.sliced(close + 1, rest));
    return value;
}

}  // namespace sk
