#pragma once

#include "core/time/timestamp.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <map>
#include <optional>

namespace sk {

// What the app bar's titles read of the entities on a page.
struct AppBarGroup {
    QString title;
    std::int64_t itemCount = 0;

    bool operator==(const AppBarGroup&) const = default;
};

struct AppBarClass {
    QString name;
    std::int64_t studentCount = 0;

    bool operator==(const AppBarClass&) const = default;
};

struct AppBarSavedRecord {
    QString templateTitle;  // the title of its template snapshot
    Timestamp savedAt;
};

struct AppBarTransitTable {
    QString templateName;
    std::optional<QString> className;  // none when its class is gone
    QString subjectName;
    bool malay = false;                          // the table's own language
    std::map<QString, QString> headerOverrides;  // "header.tp" ...
    std::map<QString, QString> subtopicLabels;   // by subtopic id
};

// Looks the entities up, each when it is asked for; none for an id that names nothing.
class AppBarEntities {
public:
    virtual ~AppBarEntities() = default;
    virtual QCoro::Task<std::optional<AppBarGroup>> group(QString groupId) = 0;
    virtual QCoro::Task<std::optional<QString>> studentDisplayName(QString classId, QString studentId) = 0;
    virtual QCoro::Task<std::optional<AppBarClass>> classGroup(QString classId) = 0;
    // The template's title with its version ("Attendance - v2").
    virtual QCoro::Task<std::optional<QString>> templateTitle(QString templateId) = 0;
    virtual QCoro::Task<std::optional<AppBarSavedRecord>> savedRecord(QString recordId) = 0;
    // Archived tables included.
    virtual QCoro::Task<std::optional<AppBarTransitTable>> transitTable(QString tableId) = 0;
};

}  // namespace sk
