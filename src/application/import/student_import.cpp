#include "application/import/student_import.h"

#include "application/archive/xlsx_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>

namespace sk {
namespace {

bool isTrimmed(QChar c) { return c.isSpace() || c == QChar(0xFEFF); }

qsizetype minimumLength(NameListKind kind) { return kind == NameListKind::students ? 2 : 1; }

// The names once each, by their lower-cased form, the first one kept.
QStringList distinct(const QStringList& names) {
    QStringList kept;
    QSet<QString> seen;
    for (const QString& name : names) {
        const QString folded = name.toLower();
        if (seen.contains(folded)) continue;
        seen.insert(folded);
        kept.append(name);
    }
    return kept;
}

// The file's bytes, or none when it cannot be read or is larger than a name list may be.
std::optional<QByteArray> readBounded(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > StudentImportUtils::kMaxFileBytes) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.read(StudentImportUtils::kMaxFileBytes + 1);
    if (bytes.size() > StudentImportUtils::kMaxFileBytes || file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

// The bytes as UTF-8, refused when any of them is no UTF-8.
std::optional<QString> decodeUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

std::optional<QString> readText(const QString& path) {
    const auto bytes = readBounded(path);
    if (!bytes) return std::nullopt;
    return decodeUtf8(*bytes);
}

// The names of a file, once each; `unreadable` when there are more than a file may hold.
StudentImportResult fileNames(const QStringList& names, const QString& unreadable) {
    if (names.isEmpty()) return StudentImportResult::failure(StudentImportResult::kNoDataInFile);
    QStringList kept = distinct(names);
    if (kept.size() > StudentImportUtils::kMaxNamesPerFile) return StudentImportResult::failure(unreadable);
    return StudentImportResult::success(std::move(kept));
}

bool isHeading(const QString& lowerCased) {
    for (const char* word : {"name", "student", "nama", "pelajar"}) {
        if (lowerCased.contains(QLatin1String(word))) return true;
    }
    return false;
}

// The text before the first comma, else before the first semicolon, else before the first tab.
QString firstColumn(const QString& line) {
    for (const QChar separator : {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t')}) {
        const qsizetype at = line.indexOf(separator);
        if (at >= 0) return line.left(at);
    }
    return line;
}

}  // namespace

const QStringList& StudentImportUtils::fileExtensions() {
    static const QStringList extensions{QStringLiteral("txt"), QStringLiteral("csv"), QStringLiteral("xlsx"),
                                        QStringLiteral("xls")};
    return extensions;
}

QString StudentImportUtils::trimName(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isTrimmed(text[start])) ++start;
    while (end > start && isTrimmed(text[end - 1])) --end;
    return text.mid(start, end - start);
}

StudentImportResult StudentImportUtils::importFromFile(const PickStudentListFile& pick, NameListKind kind) {
    const std::optional<QString> path = pick ? pick() : std::nullopt;
    if (!path || path->isEmpty()) return StudentImportResult::success({});
    return importFromPath(*path, kind);
}

StudentImportResult StudentImportUtils::importFromPath(const QString& path, NameListKind kind) {
    const QString fileName = QFileInfo(path).fileName();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
    if (extension == QLatin1String("txt")) return readTextFile(path, kind);
    if (extension == QLatin1String("csv")) return readCsvFile(path, kind);
    if (extension == QLatin1String("xlsx")) return readWorkbookFile(path, false, kind);
    if (extension == QLatin1String("xls")) return readWorkbookFile(path, true, kind);
    return StudentImportResult::failure(StudentImportResult::kFileFormatNotSupported);
}

StudentImportResult StudentImportUtils::extractFromText(const QString& text, NameListKind kind) {
    if (trimName(text).isEmpty()) return StudentImportResult::failure(StudentImportResult::kNoStudentsExtracted);
    QString separated = text;
    separated.replace(QLatin1Char(';'), QLatin1Char('\n')).replace(QLatin1Char(','), QLatin1Char('\n'));
    QStringList names;
    for (const QString& part : separated.split(QLatin1Char('\n'))) {
        const QString name = trimName(part);
        if (name.size() >= minimumLength(kind)) names.append(name);
    }
    if (names.isEmpty()) return StudentImportResult::failure(StudentImportResult::kNoStudentsExtracted);
    return StudentImportResult::success(distinct(names));
}

std::vector<PendingStudent> StudentImportUtils::namesToPendingStudents(const QStringList& names,
                                                                       const std::optional<QString>& classScopeId,
                                                                       std::int64_t startPosition, const Clock& clock) {
    std::vector<PendingStudent> students;
    students.reserve(static_cast<std::size_t>(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i) {
        PendingStudent student;
        student.id = QStringLiteral("%1_%2").arg(clock.now().microsecondsSinceEpoch()).arg(i);
        student.displayName = names[i];
        student.classScopeId = classScopeId;
        student.rosterPosition = startPosition + i;
        students.push_back(std::move(student));
    }
    return students;
}

StudentImportResult StudentImportUtils::readTextFile(const QString& path, NameListKind kind) {
    const auto text = readText(path);
    if (!text) return StudentImportResult::failure(StudentImportResult::kFileReadError);
    StudentImportResult result = extractFromText(*text, kind);
    if (result.names.size() > kMaxNamesPerFile) return StudentImportResult::failure(StudentImportResult::kFileReadError);
    return result;
}

StudentImportResult StudentImportUtils::readCsvFile(const QString& path, NameListKind kind) {
    const auto text = readText(path);
    if (!text) return StudentImportResult::failure(StudentImportResult::kFileReadError);
    QStringList lines = text->split(QLatin1Char('\n'));
    if (!lines.isEmpty() && isHeading(trimName(lines.first().toLower()))) lines.removeFirst();
    QStringList names;
    for (const QString& raw : lines) {
        const QString line = trimName(raw);
        if (line.isEmpty()) continue;
        QString name = trimName(firstColumn(line));
        if (name.size() > 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
            name = name.mid(1, name.size() - 2);
        if (name.size() >= minimumLength(kind)) names.append(name);
    }
    return fileNames(names, StudentImportResult::kFileReadError);
}

StudentImportResult StudentImportUtils::readWorkbookFile(const QString& path, bool oldFormatExtension,
                                                         NameListKind kind) {
    // An ".xls" file that is no XLSX workbook is the old binary format, which is not read.
    const QString unreadable =
        oldFormatExtension ? StudentImportResult::kFileFormatNotSupported : StudentImportResult::kIrregularFileFormat;
    const auto bytes = readBounded(path);
    if (!bytes) return StudentImportResult::failure(unreadable);
    const ZipLimits limits{kMaxWorkbookPartBytes, 4 * kMaxWorkbookPartBytes, 20000};
    const auto workbook = readXlsxWorkbook(*bytes, limits, 1);
    if (workbook.isFailure()) return StudentImportResult::failure(unreadable);
    if (workbook.value().sheets.empty() || workbook.value().sheets.front().rows.empty())
        return StudentImportResult::failure(StudentImportResult::kNoDataInFile);

    const std::vector<XlsxRow>& rows = workbook.value().sheets.front().rows;
    std::size_t first = 0;
    if (const XlsxCell* heading = rows.front().cell(0); heading && isHeading(heading->value.value_or(QString()).toLower()))
        first = 1;
    QStringList names;
    for (std::size_t i = first; i < rows.size(); ++i) {
        const XlsxCell* cell = rows[i].cell(0);
        if (!cell || !cell->value) continue;
        const QString name = trimName(*cell->value);
        if (name.size() >= minimumLength(kind)) names.append(name);
    }
    return fileNames(names, unreadable);
}

}  // namespace sk
