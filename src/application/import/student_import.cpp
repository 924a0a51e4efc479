#include "application/import/student_import.h"

#include "application/archive/xlsx_reader.h"
#include "application/classes/student_service.h"
#include "application/groups/group_service.h"
#include "application/import/csv_records.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>

namespace sk {
namespace {

bool isTrimmed(QChar c) { return c.isSpace() || c == QChar(0xFEFF); }

qsizetype minimumLength(NameListKind kind) { return kind == NameListKind::students ? 2 : 1; }

// The longest name that can be stored: a student's display name, a group's item.
qsizetype storedLength(NameListKind kind) {
    return kind == NameListKind::students ? StudentService::kMaxNameLength : GroupService::kMaxItemLength;
}

QStringView trimmed(QStringView text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isTrimmed(text[start])) ++start;
    while (end > start && isTrimmed(text[end - 1])) --end;
    return text.sliced(start, end - start);
}

// The names of a list, once each by their lower-cased form, the first one kept. Each is cut to
// what can be stored before anything else is done with it, so that a value of megabytes (or one
// cell repeated in every row) is never lower-cased, trimmed or hashed whole. With a cap, adding
// stops as soon as there are more distinct names than that.
class NameList {
public:
    NameList(NameListKind kind, std::optional<qsizetype> cap) : kind_(kind), cap_(cap) {}

    // False once the list holds more names than its cap.
    bool add(QStringView raw) {
        QStringView cut = raw.first(std::min(raw.size(), storedLength(kind_)));
        if (!cut.isEmpty() && cut.back().isHighSurrogate()) cut.chop(1);  // no half of a character
        const QStringView name = trimmed(cut);
        if (name.size() < minimumLength(kind_)) return true;
        ++kept_;
        const QString folded = name.toString().toLower();
        if (seen_.contains(folded)) return true;
        seen_.insert(folded);
        names_.append(name.toString());
        return !cap_ || names_.size() <= *cap_;
    }
    bool overCap() const { return cap_ && names_.size() > *cap_; }
    // Names kept before duplicates were removed; none means the text held no usable name.
    qsizetype kept() const { return kept_; }
    QStringList take() { return std::move(names_); }

private:
    NameListKind kind_;
    std::optional<qsizetype> cap_;
    QStringList names_;
    QSet<QString> seen_;
    qsizetype kept_ = 0;
};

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

// Column A of the first sheet, and no more rows than the names a list may hold and the duplicates
// among them.
const XlsxReadLimits kWorkbookLimits{
    .zip = {.maxEntryBytes = StudentImportUtils::kMaxWorkbookPartBytes,
            .maxTotalBytes = StudentImportUtils::kMaxWorkbookXmlBytes,
            .maxEntries = StudentImportUtils::kMaxWorkbookMembers},
    .maxSheets = 1,
    .columnsRead = 1,
    .maxRows = StudentImportUtils::kMaxWorkbookRows,
    .maxCells = StudentImportUtils::kMaxWorkbookRows,
    .maxSharedStrings = StudentImportUtils::kMaxSharedStrings,
};

bool isHeading(const QString& lowerCased) {
    for (const char* word : {"name", "student", "nama", "pelajar"}) {
        if (lowerCased.contains(QLatin1String(word))) return true;
    }
    return false;
}

bool isNameSeparator(QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char(',') || c == QLatin1Char(';'); }

// Pasted text and TXT files: line feeds, commas and semicolons separate the names. With a cap, a
// text of more distinct names than that cannot be read.
StudentImportResult textNames(QStringView text, NameListKind kind, std::optional<qsizetype> cap) {
    if (trimmed(text).isEmpty()) return StudentImportResult::failure(StudentImportResult::kNoStudentsExtracted);
    NameList names(kind, cap);
    qsizetype from = 0;
    for (qsizetype at = 0; at <= text.size(); ++at) {
        if (at < text.size() && !isNameSeparator(text[at])) continue;
        if (!names.add(text.sliced(from, at - from))) return StudentImportResult::failure(StudentImportResult::kFileReadError);
        from = at + 1;
    }
    if (names.kept() == 0) return StudentImportResult::failure(StudentImportResult::kNoStudentsExtracted);
    return StudentImportResult::success(names.take());
}

}  // namespace

const QStringList& StudentImportUtils::fileExtensions() {
    static const QStringList extensions{QStringLiteral("txt"), QStringLiteral("csv"), QStringLiteral("xlsx"),
                                        QStringLiteral("xls")};
    return extensions;
}

QString StudentImportUtils::trimName(const QString& text) { return trimmed(text).toString(); }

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
    return textNames(text, kind, std::nullopt);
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
    return textNames(*text, kind, kMaxNamesPerFile);
}

StudentImportResult StudentImportUtils::readCsvFile(const QString& path, NameListKind kind) {
    const auto text = readText(path);
    if (!text) return StudentImportResult::failure(StudentImportResult::kFileReadError);
    CsvRecords records(*text, storedLength(kind));
    std::optional<CsvRecord> record = records.next();
    if (record && isHeading(trimName(record->text.toString().toLower()))) record = records.next();
    NameList names(kind, kMaxNamesPerFile);
    for (; record; record = records.next()) {
        if (trimmed(record->text).isEmpty()) continue;
        if (!names.add(record->firstColumn)) return StudentImportResult::failure(StudentImportResult::kFileReadError);
    }
    if (names.kept() == 0) return StudentImportResult::failure(StudentImportResult::kNoDataInFile);
    return StudentImportResult::success(names.take());
}

StudentImportResult StudentImportUtils::readWorkbookFile(const QString& path, bool oldFormatExtension,
                                                         NameListKind kind) {
    // An ".xls" file that is no XLSX workbook is the old binary format, which is not read.
    const QString unreadable =
        oldFormatExtension ? StudentImportResult::kFileFormatNotSupported : StudentImportResult::kIrregularFileFormat;
    const auto bytes = readBounded(path);
    if (!bytes) return StudentImportResult::failure(unreadable);
    const auto workbook = readXlsxWorkbook(*bytes, kWorkbookLimits);
    if (workbook.isFailure()) return StudentImportResult::failure(unreadable);
    if (workbook.value().sheets.empty() || workbook.value().sheets.front().rows.empty())
        return StudentImportResult::failure(StudentImportResult::kNoDataInFile);

    const std::vector<XlsxRow>& rows = workbook.value().sheets.front().rows;
    std::size_t first = 0;
    if (const XlsxCell* heading = rows.front().cell(0); heading && isHeading(heading->value.value_or(QString()).toLower()))
        first = 1;
    NameList names(kind, kMaxNamesPerFile);
    for (std::size_t i = first; i < rows.size(); ++i) {
        const XlsxCell* cell = rows[i].cell(0);
        if (cell && cell->value && !names.add(*cell->value)) return StudentImportResult::failure(unreadable);
    }
    if (names.kept() == 0) return StudentImportResult::failure(StudentImportResult::kNoDataInFile);
    return StudentImportResult::success(names.take());
}

}  // namespace sk
