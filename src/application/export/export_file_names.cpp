#include "application/export/export_file_names.h"

#include "domain/common/unicode_text.h"

#include <QChar>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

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

QString firstCodePoints(const QString& text, int count) {
    qsizetype end = 0;
    for (int taken = 0; taken < count && end < text.size(); ++taken) {
        const bool pair =
            text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return text.left(end);
}

QString wallClockText(const Timestamp& time, const QTimeZone& zone, const QString& pattern) {
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(time.millisecondsSinceEpoch(), zone);
    return QLocale::c().toString(local, pattern);
}

}  // namespace

QString sanitizeFilenameComponent(const QString& text) {
    // Leading white space was never appended, so only a cut can leave a blank at the end.
    const QString cut = trimUnicode(firstCodePoints(cleanedCodePoints(text), kMaxFilenameComponentLength));
    return cut.isEmpty() ? QStringLiteral("Export") : cut;
}

QString buildDefaultExportFilenameBase(const Timestamp& time, const QString& title,
                                       const QTimeZone& localZone) {
    // The cleaning trims and falls back to "Export" itself.
    return sanitizeFilenameComponent(title) + QLatin1Char('-') +
           wallClockText(time, localZone, QStringLiteral("yyyy-MM-dd")) + QLatin1Char('-') +
           wallClockText(time, localZone, QStringLiteral("hh-mm-AP"));
}

QString buildDefaultExportFilename(const Timestamp& time, const QString& extension, const QString& title,
                                   const QTimeZone& localZone) {
    return buildDefaultExportFilenameBase(time, title, localZone) + extension;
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
        const QString candidate =
            folder + base + QStringLiteral(" (") + QString::number(next) + QLatin1Char(')') + extension;
        if (!exists(candidate)) return candidate;
    }
}

}  // namespace sk
