#pragma once

#include "application/transit/export/transit_table_export_input.h"
#include "application/transit/transit_topic_pages.h"

#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

namespace sk::test {

// Transit tables to export: the zone every export test reads local time in, students, subtopics
// and a table with every member set.

inline QTimeZone exportTestZone() { return QTimeZone(QByteArrayLiteral("Asia/Kuala_Lumpur")); }

inline Student exportStudent(const QString& id, const QString& name, std::int64_t sortOrder,
                             std::optional<QString> code = std::nullopt) {
    Student student;
    student.id = id;
    student.classGroupId = QStringLiteral("class-1");
    student.displayName = name;
    student.studentCode = std::move(code);
    student.sortOrder = sortOrder;
    return student;
}

inline TransitSubtopic exportSubtopic(const QString& id, const QString& label, std::int64_t order,
                                      std::optional<QString> date = std::nullopt,
                                      std::optional<QString> pageId = std::nullopt) {
    return TransitSubtopic{id, label, order, std::move(date), std::move(pageId)};
}

// `count` subtopics "s1".."sN" labelled "1.1", "1.2", ... on the default page.
inline QList<TransitSubtopic> exportSubtopics(int count) {
    QList<TransitSubtopic> subtopics;
    for (int index = 0; index < count; ++index)
        subtopics.append(exportSubtopic(QStringLiteral("s%1").arg(index + 1), QStringLiteral("1.%1").arg(index + 1), index));
    return subtopics;
}

// `count` students "st1".."stN" named "Student 01", ... with sort orders 0, 1, ...
inline QList<Student> exportStudents(int count) {
    QList<Student> students;
    for (int index = 0; index < count; ++index)
        students.append(exportStudent(QStringLiteral("st%1").arg(index + 1),
                                      QStringLiteral("Student %1").arg(index + 1, 2, 10, QLatin1Char('0')), index));
    return students;
}

inline TransitTable exportTable() {
    TransitTable table;
    table.id = QStringLiteral("table-1");
    table.classGroupId = QStringLiteral("class-1");
    table.templateName = QStringLiteral("Sains Tahun 5");
    table.tableCode = QStringLiteral("SN");
    table.subjectName = QStringLiteral("Sains");
    table.topicName = QStringLiteral("Topik 1");
    table.tableLanguage = TransitTableLanguage::bahasaMelayu;
    table.createdAt = Timestamp::fromMicrosecondsSinceEpoch(1'772'000'000'000'000);
    table.updatedAt = Timestamp::fromMicrosecondsSinceEpoch(1'773'000'000'123'456);
    return table;
}

inline TransitStudentRow exportRow(QMap<QString, QString> values, QString tp) {
    TransitStudentRow row;
    row.subtopicValues = std::move(values);
    row.tpValue = std::move(tp);
    return row;
}

inline TransitSheet exportSheet(QMap<QString, TransitStudentRow> rows) {
    TransitSheet sheet;
    sheet.id = QStringLiteral("sheet-1");
    sheet.tableId = QStringLiteral("table-1");
    sheet.rows = std::move(rows);
    return sheet;
}

// The students, the subtopics on the default page and the sample table, with no sheet.
inline TransitTableExportInput exportInput(int students, int subtopics) {
    TransitTableExportInput input;
    input.className = QStringLiteral("5 Bestari");
    input.table = exportTable();
    input.table.subtopics = exportSubtopics(subtopics);
    input.students = exportStudents(students);
    return input;
}

// The folder exports are saved to, "out" in a temporary folder, made when first written to.
class ExportFolder {
public:
    QString path(const QString& name = {}) const {
        const QString folder = QString::fromStdString((temp_ / "out").string());
        return name.isEmpty() ? folder : folder + '/' + name;
    }
    QStringList files() const { return QDir(path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot); }
    // A file "blocker" where a save may ask for a folder of that name, which cannot then be made.
    void block() const { put(path(QStringLiteral("blocker")), {}); }
    static void put(const QString& file, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile written(file);
        if (written.open(QIODevice::WriteOnly)) written.write(bytes);
    }
    static QByteArray read(const QString& file) {
        QFile readFrom(file);
        return readFrom.open(QIODevice::ReadOnly) ? readFrom.readAll() : QByteArray();
    }

private:
    TempDir temp_;
};

}  // namespace sk::test
