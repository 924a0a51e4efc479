#pragma once

#include "application/import/pending_student.h"
#include "core/time/clock.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace sk {

// The outcome of reading a list of names: the distinct names in order of first appearance, or
// one of the error codes below (and no names). Never both.
struct StudentImportResult {
    // The codes, compared for equality by the screens that choose their messages.
    static inline const QString kFileFormatNotSupported = QStringLiteral("fileFormatNotSupported");
    static inline const QString kFileReadError = QStringLiteral("fileReadError");
    static inline const QString kNoDataInFile = QStringLiteral("noDataInFile");
    static inline const QString kIrregularFileFormat = QStringLiteral("irregularFileFormat");
    static inline const QString kNoStudentsExtracted = QStringLiteral("noStudentsExtracted");

    QStringList names;
    std::optional<QString> errorCode;

    static StudentImportResult success(QStringList names) { return {std::move(names), std::nullopt}; }
    static StudentImportResult failure(const QString& code) { return {{}, code}; }
    // No error and no names: the teacher cancelled the file dialog.
    bool isEmpty() const { return !errorCode && names.isEmpty(); }
    bool operator==(const StudentImportResult&) const = default;
};

// Asks the teacher for one name-list file; none when cancelled.
using PickStudentListFile = std::function<std::optional<QString>()>;

// Whose names a list holds: a student's name has at least 2 characters, while a group's item may
// be a single one (the grades A, B, C, D).
enum class NameListKind { students, groupItems };

// The one reader of name lists, for students and group items alike: pasted text, TXT, CSV and
// XLSX files. Names are trimmed (white space and U+FEFF), at least 2 UTF-16 code units long (1 for
// group items), and a name whose lower-cased form came before is dropped, the first one winning
// with its capitals.
// Nothing throws; every outcome is a StudentImportResult. Pure apart from reading the file; any
// thread.
//
// Every name is cut to what can be stored (a student's 100, a group item's 120 UTF-16 code units)
// before it is trimmed, lower-cased or compared, so a file's longest value costs no more than that.
// Files are read only within their budgets, each checked before or while the work it bounds is
// done: at most kMaxFileBytes on disk (checked before reading); at most kMaxNamesPerFile distinct
// names (reading stops at the first one more); a workbook's parts at most kMaxWorkbookPartBytes
// each once inflated and kMaxWorkbookXmlBytes together (the XML parser's time grows with them:
// about a second for the whole budget), its members at most kMaxWorkbookMembers, no XML DTD, at most
// kMaxSharedStrings shared strings of at most 32,767 code units each, and only column A of at
// most kMaxWorkbookRows rows of the first sheet. A file past a budget counts as one that cannot be
// read, and gives no names.
class StudentImportUtils {
public:
    static constexpr std::int64_t kMaxFileBytes = 5LL * 1024 * 1024;
    static constexpr qsizetype kMaxNamesPerFile = 5000;
    // A list of 5,000 names with twenty other columns beside them fits.
    static constexpr std::int64_t kMaxWorkbookPartBytes = 4LL * 1024 * 1024;
    static constexpr std::int64_t kMaxWorkbookXmlBytes = 2 * kMaxWorkbookPartBytes;
    static constexpr std::int64_t kMaxWorkbookMembers = 10'000;
    static constexpr qsizetype kMaxSharedStrings = 200'000;
    // The names a list may hold, with room for each of them three times over as duplicates.
    static constexpr qsizetype kMaxWorkbookRows = 4 * kMaxNamesPerFile;

    // The extensions the file dialog offers, in this order.
    static const QStringList& fileExtensions();

    // Asks for a file and reads it by its extension, lower-cased: "txt" as text, "csv" by its
    // first column, "xlsx" and "xls" by column A of the first sheet; another extension is
    // "fileFormatNotSupported", and so is an ".xls" file that is no XLSX workbook (the old binary
    // format). A cancelled dialog is an empty success.
    static StudentImportResult importFromFile(const PickStudentListFile& pick,
                                              NameListKind kind = NameListKind::students);
    // The same for a file already chosen.
    static StudentImportResult importFromPath(const QString& path, NameListKind kind = NameListKind::students);

    // Pasted or typed text: new lines, commas and semicolons separate the names; a tab stays in
    // its name. "noStudentsExtracted" when no name is left.
    static StudentImportResult extractFromText(const QString& text, NameListKind kind = NameListKind::students);

    // The names as pending students of the class scope, active, without code or colour, placed
    // from `startPosition` on; each id is the clock's microseconds, "_" and the index.
    static std::vector<PendingStudent> namesToPendingStudents(const QStringList& names,
                                                              const std::optional<QString>& classScopeId,
                                                              std::int64_t startPosition, const Clock& clock);

    // Trimming as the names are trimmed: Unicode white space and U+FEFF at both ends.
    static QString trimName(const QString& text);

    static StudentImportResult readTextFile(const QString& path, NameListKind kind = NameListKind::students);
    static StudentImportResult readCsvFile(const QString& path, NameListKind kind = NameListKind::students);
    static StudentImportResult readWorkbookFile(const QString& path, bool oldFormatExtension,
                                                NameListKind kind = NameListKind::students);
};

}  // namespace sk
