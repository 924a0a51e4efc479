/*
 * Builds the sample data from nothing but constants and the configuration passed in, with fresh
 * values on each call. The student ids tie it together: classSelectorPreviewStudents makes them,
 * ensureClassSelectorPreviewValues keys the answers by them, and
 * classSelectorPreviewCompilerPayload picks each record's value from an id's last character. A
 * change to the id pattern therefore reaches all three.
 */
#include "features/fill/class_selector/class_selector_preview_rules.h"

#include "domain/schema/class_selector/class_selector_values.h"

#include <QDateTime>

#include <algorithm>
#include <array>

namespace sk {
namespace {

// Midnight on the machine's own clock, then held in UTC, so the instant depends on the time zone:
// at UTC+2, 1 January 2024 becomes 22:00 UTC on 31 December 2023.
Timestamp localMidnight(int year, int month, int day) {
    return Timestamp::fromDateTime(QDateTime(QDate(year, month, day), QTime(0, 0), Qt::LocalTime)).toUtc();
}

}  // namespace

QString classSelectorPreviewClassId() { return QStringLiteral("preview-class"); }

QString classSelectorPreviewClassName() { return QStringLiteral("Sample Class"); }

QColor classSelectorPreviewStudentColor(int position) {
    // The standard red, green, orange, purple and teal.
    static const std::array<QRgb, 5> colors{0xFFF44336, 0xFF4CAF50, 0xFFFF9800, 0xFF9C27B0, 0xFF009688};
    // Positions past the fifth wrap round, so 7 gives 7 % 5 = 2, orange. A position must not be
    // negative: its remainder would stay negative, turn into a huge index, and at() would throw.
    return QColor::fromRgba(colors.at(static_cast<std::size_t>(position % 5)));
}

QList<Student> classSelectorPreviewStudents() {
    static const std::array<const char*, 5> names{"First Student Name", "Second Student Name", "Third Student Name",
                                                  "Fourth Student Name", "Fifth And The Last Student Name"};
    static const std::array<const char*, 5> codes{"5", "2", "3", "1", "4"};
    const Timestamp made = localMidnight(2024, 1, 1);
    QList<Student> students;
    for (int position = 0; position < 5; ++position) {
        Student student;
        // The compiled records tell students apart by this last digit, which stays unique only
        // while there are at most ten of them.
        student.id = QStringLiteral("preview-student-") + QString::number(position);
        student.classGroupId = classSelectorPreviewClassId();
        student.displayName = QString::fromLatin1(names.at(static_cast<std::size_t>(position)));
        student.studentCode = QString::fromLatin1(codes.at(static_cast<std::size_t>(position)));
        // rgba() is an unsigned 32-bit value, so widening it keeps it positive: 0xFFF44336 is
        // stored as 4294198070.
        student.color = static_cast<std::int64_t>(classSelectorPreviewStudentColor(position).rgba());
        student.createdAt = made;
        student.updatedAt = made;
        students.append(std::move(student));
    }
    return students;
}

Json ensureClassSelectorPreviewValues(const ClassSelectorFieldConfig& config, Json values) {
    // Null, an array or any other form starts again as an empty object, since the lookups below go
    // by key.
    if (!values.is_object()) values = Json::object();
    const Json& settings = config.settings;
    // A missing default goes in as null. The normalised result serves all the students, so it is
    // worked out once, before the loop.
    const Json fallback = normalizeClassSelectorDefaultValue(
        config.type, settings.is_object() && settings.contains("defaultValue") ? settings.at("defaultValue") : Json(),
        settings);
    // Only the sample students' keys are touched; other keys in the values stay as they came.
    for (const Student& student : classSelectorPreviewStudents()) {
        const std::string id = student.id.toStdString();
        const Json current = values.contains(id) ? values.at(id) : Json();
        if (config.type == ClassSelectorFieldType::text) {
            // An empty string is an answer too, so a text the user has cleared does not spring
            // back to the default.
            if (current.is_string()) continue;
            if (fallback.is_string())
                values[id] = fallback;
            else
                values.erase(id);
            continue;
        }
        // An absent answer goes in as null, and the result is stored either way, so each sample
        // student has an entry afterwards.
        values[id] = normalizeClassSelectorInputValue(config.type, current, fallback, settings);
    }
    return values;
}

int classSelectorPreviewStarCount(const Json& maxRating) {
    // The fraction is cut off before the limits apply: 3.9 shows 3 stars, 1 is raised to 2, and 7
    // passes the clamp but is then cut to 5.
    const auto count = maxRating.is_number() ? static_cast<std::int64_t>(maxRating.get<double>()) : std::int64_t{5};
    return static_cast<int>(std::min<std::int64_t>(5, std::clamp<std::int64_t>(count, 2, 10)));
}

ClassSelectorRecordsCompilerPayload classSelectorPreviewCompilerPayload(const ClassSelectorRecordsCompilerConfig& config) {
    const QString title = config.sourceTemplateTitle.value_or(QString()).trimmed();
    const QString type = title.isEmpty() ? QStringLiteral("Quiz") : title;
    ClassSelectorCompiledRecordSnapshot first{QStringLiteral("preview-record-1"), type, std::nullopt, std::nullopt,
                                              localMidnight(2024, 10, 2), {}, {}};
    ClassSelectorCompiledRecordSnapshot second{QStringLiteral("preview-record-2"), type, std::nullopt, std::nullopt,
                                               localMidnight(2024, 11, 14), {}, {}};
    // Without custom labels both stay nullopt, which is distinct from an empty label.
    if (config.useCustomLabel) {
        first.customLabel = QStringLiteral("Unit 1");
        second.customLabel = QStringLiteral("Final");
    }
    for (const Student& student : classSelectorPreviewStudents()) {
        const QChar last = student.id.back();
        first.valuesByStudentId.insert(student.id, last == u'0'   ? QStringLiteral("A")
                                                   : last == u'1' ? QStringLiteral("B+")
                                                                  : QStringLiteral("OK"));
        second.valuesByStudentId.insert(student.id, last == u'2' ? QStringLiteral("NS") : QStringLiteral("A-"));
    }
    ClassSelectorRecordsCompilerPayload payload;
    payload.records.append(std::move(first));
    // The first record goes in whatever maxRecords says; only the second depends on it.
    if (config.maxRecords >= 2) payload.records.append(std::move(second));
    return payload;
}

}  // namespace sk
