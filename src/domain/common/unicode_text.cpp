#include "domain/common/unicode_text.h"

#include <QTextBoundaryFinder>

#include <unicode/uchar.h>

namespace sk {

bool isUnicodeWhiteSpace(char32_t codePoint) {
    // The ASCII white space answered without ICU: most texts are ASCII, and pasted grids trim
    // every cell.
    if (codePoint < 0x80) return codePoint == 0x20 || (codePoint >= 0x09 && codePoint <= 0x0D);
    return codePoint == 0xFEFF || u_isUWhiteSpace(static_cast<UChar32>(codePoint));
}

QStringView trimUnicodeView(QStringView text) {
    // Every white space code point lies in the Basic Multilingual Plane, so code units suffice.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isUnicodeWhiteSpace(text[begin].unicode())) ++begin;
    while (end > begin && isUnicodeWhiteSpace(text[end - 1].unicode())) --end;
    return text.sliced(begin, end - begin);
}

QString trimUnicode(QStringView text) { return trimUnicodeView(text).toString(); }

bool isBlank(QStringView text) {
    for (const QChar c : text) {
        if (!isUnicodeWhiteSpace(c.unicode())) return false;
    }
    return true;
}

QStringList graphemeClusters(const QString& text) {
    QStringList clusters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        if (end > start) clusters.append(text.sliced(start, end - start));
        start = end;
    }
    return clusters;
}

qsizetype graphemeCount(const QString& text) { return graphemeClusters(text).size(); }

std::optional<QString> trimUnicodeOptional(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    return trimUnicode(*text);
}

}  // namespace sk
