#include "application/export/export_file_names.h"

#include "domain/common/unicode_text.h"

#include <QChar>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QStringView>
#include <QTextBoundaryFinder>

#include <limits>

namespace sk {
namespace {

bool isForbiddenInFilename(char32_t codePoint) {
    switch (codePoint) {
        case U'<':
        case U'>':
        case U':':
        case U'"':
        case U'/':
        case U'\\':
        case U'|':
        case U'?':
        case U'*':
            return true;
        default:
            return QChar::category(codePoint) == QChar::Other_Control;
    }
}

// Forbidden and control characters out, white space runs as one space. Tabs and line breaks
// are white space first, so "a\tb" keeps its gap.
QString cleanedCodePoints(const QString& text) {
    QString cleaned;
    bool inWhiteSpace = false;
    for (const char32_t codePoint : text.toUcs4()) {
        if (isUnicodeWhiteSpace(codePoint)) {
            inWhiteSpace = true;
            continue;
        }
        if (isForbiddenInFilename(codePoint)) continue;
        if (inWhiteSpace) cleaned += QLatin1Char(' ');
        inWhiteSpace = false;
        cleaned += QChar::fromUcs4(codePoint);
    }
    return cleaned;
}

// Leading dots would hide the file on Linux and macOS; spaces between them go too.
QString withoutLeadingDots(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && (text[start] == QLatin1Char('.') || text[start] == QLatin1Char(' '))) ++start;
    return text.mid(start);
}

QString firstCodePoints(const QString& text, int count) {
    qsizetype end = 0;
    for (int taken = 0; taken < count && end < text.size(); ++taken) {
        const bool pair =
            text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return text.left(end);
}

qsizetype utf8Size(QStringView text) { return text.toUtf8().size(); }

// The longest start of the text that takes at most `maxBytes` in UTF-8 and ends between two
// characters as a reader sees them (grapheme clusters), so a letter never loses its marks.
QString firstUtf8Bytes(const QString& text, qsizetype maxBytes) {
    if (utf8Size(text) <= maxBytes) return text;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype kept = 0;
    qsizetype bytes = 0;
    for (qsizetype next = characters.toNextBoundary(); next > 0; next = characters.toNextBoundary()) {
        bytes += utf8Size(QStringView(text).mid(kept, next - kept));
        if (bytes > maxBytes) break;
        kept = next;
    }
    return text.left(kept);
}

QString wallClockText(const Timestamp& time, const QTimeZone& zone, const QString& pattern) {
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(time.millisecondsSinceEpoch(), zone);
    return QLocale::c().toString(local, pattern);
}

}  // namespace

QString sanitizeFilenameComponent(const QString& text) {
    return sanitizeFilenameComponent(text, kMaxFilenameBytes);
}

QString sanitizeFilenameComponent(const QString& text, qsizetype maxBytes) {
    // Leading white space was never appended, so only a cut can leave a blank at the end.
    const QString kept = firstCodePoints(withoutLeadingDots(cleanedCodePoints(text)), kMaxFilenameComponentLength);
    const QString cut = trimUnicode(firstUtf8Bytes(kept, maxBytes));
    return cut.isEmpty() ? QStringLiteral("Export") : cut;
}

QString buildDefaultExportFilenameBase(const Timestamp& time, const QString& title, const QTimeZone& localZone,
                                       qsizetype extensionBytes) {
    const QString stamp = QLatin1Char('-') + wallClockText(time, localZone, QStringLiteral("yyyy-MM-dd")) +
                          QLatin1Char('-') + wallClockText(time, localZone, QStringLiteral("hh-mm-AP"));
    // The cleaning trims and falls back to "Export" itself.
    return sanitizeFilenameComponent(title, kMaxFilenameBytes - extensionBytes - utf8Size(stamp)) + stamp;
}

QString buildDefaultExportFilename(const Timestamp& time, const QString& extension, const QString& title,
                                   const QTimeZone& localZone) {
    return buildDefaultExportFilenameBase(time, title, localZone, utf8Size(extension)) + extension;
}

QString generatePdfFilename(const Timestamp& time, const QString& title, const QTimeZone& localZone) {
    return buildDefaultExportFilename(time, QStringLiteral(".pdf"), title, localZone);
}

QString generateXlsxFilename(const Timestamp& time, const QString& title, const QTimeZone& localZone) {
    return buildDefaultExportFilename(time, QStringLiteral(".xlsx"), title, localZone);
}

QString generateCsvFilename(const Timestamp& time, const QString& title, const QTimeZone& localZone) {
    return buildDefaultExportFilename(time, QStringLiteral(".csv"), title, localZone);
}

QString generateVasoRecFilename(const Timestamp& time, const QString& title, const QTimeZone& localZone) {
    return buildDefaultExportFilename(time, QStringLiteral(".krcd"), title, localZone);
}

QString resolveNonConflictingSavePath(const QString& path,
                                      const std::function<bool(const QString&)>& exists) {
    if (!exists(path)) return path;
    const qsizetype nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    const QString folder = path.left(nameStart);
    const QString fileName = path.mid(nameStart);
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    QString base = dot < 0 ? fileName : fileName.left(dot);
    const QString extension = dot < 0 ? QString() : fileName.mid(dot);

    static const QRegularExpression numbered(QStringLiteral(" \\((\\d+)\\)$"));
    qint64 next = 1;
    if (const QRegularExpressionMatch match = numbered.match(base); match.hasMatch()) {
        bool read = false;
        const qint64 number = match.captured(1).toLongLong(&read);
        // A number too long to count on starts the count again rather than wrapping around.
        if (read && number < std::numeric_limits<qint64>::max()) next = number + 1;
        base.truncate(match.capturedStart());
        while (base.endsWith(QLatin1Char(' '))) base.chop(1);
    }
    for (;; ++next) {
        const QString number = QStringLiteral(" (") + QString::number(next) + QLatin1Char(')');
        // The number must not push the name past the longest one the file system takes.
        const QString fitted = trimUnicode(firstUtf8Bytes(base, kMaxFilenameBytes - utf8Size(number + extension)));
        const QString candidate = folder + fitted + number + extension;
        if (!exists(candidate)) return candidate;
    }
}

}  // namespace sk
