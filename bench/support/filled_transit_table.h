#pragma once

// A transit table at a class's scale for the transit benchmarks: 40 students and 60 subtopic
// columns on 7 topic pages (9 on each but the last, which has 6), every cell holding a value and
// every page a TP, over the transit table service of a store in a temporary folder.

#include "application/transit/transit_table_service.h"
#include "borvstore/borv.h"
#include "data/common/qt_event_dispatcher.h"
#include "data/data_layer.h"
#include "support/bench_seams.h"
#include "support/fake_platform_directories.h"

#include <QTemporaryDir>

#include <cstdlib>
#include <memory>
#include <vector>

namespace sk::bench::filled_transit {

inline constexpr int kStudents = 40;
inline constexpr int kPages = 7;
inline constexpr int kSubtopics = 60;
inline constexpr int kPerPage = 9;

inline QString studentId(int n) { return QStringLiteral("student-%1").arg(n, 2, 10, QChar('0')); }
inline QString subtopicId(int n) { return QStringLiteral("subtopic-%1").arg(n, 2, 10, QChar('0')); }
inline QString pageId(int n) { return QStringLiteral("page-%1").arg(n); }
// Cell (student n, subtopic s) holds kStoredValues[(n + s) % 3]; its TP on page p is 1 + (n + p) % 6.
inline const QString kStoredValues[] = {QStringLiteral("/"), QString(), QStringLiteral("TH")};

// The store, the service, the table, its sheet as stored and the class's students in order.
struct FilledTransitTable {
    QTemporaryDir home;
    test::FakePlatformDirectories platform = test::FakePlatformDirectories::under(home.path().toStdString());
    AppDirectories directories{platform};
    SteppingClock clock;
    CountingIds ids;
    SignedIn session;
    borv::BorvImpl store;
    std::unique_ptr<DataLayer> layer;
    std::unique_ptr<OnlineSyncOutboxService> outbox;
    std::unique_ptr<TransitTableService> service;
    TransitTable table;
    TransitSheet sheet;
    std::vector<Student> students;

    FilledTransitTable() {
        layer = DataLayer::initialize(store, directories, clock, qtEventDispatcher());
        outbox = std::make_unique<OnlineSyncOutboxService>(layer->appSettings(), session, ids, clock);
        service = std::make_unique<TransitTableService>(layer->transitTables(), layer->transitSheets(),
                                                        layer->classGroups(), *outbox, ids, clock);
        ClassGroup group{.id = QStringLiteral("class-5a"), .name = QStringLiteral("5 Amanah")};
        check(layer->classGroups().create(group).isSuccess());
        CreateTransitTableInput input{.classGroupId = group.id, .subjectName = QStringLiteral("Sains"),
                                      .templateName = QStringLiteral("Transit Sains")};
        auto created = service->createTable(input);
        check(created.isSuccess());
        table = created.value();
        table.topicPages.clear();
        table.subtopics.clear();
        for (int p = 0; p < kPages; ++p) table.topicPages.append({pageId(p), QStringLiteral("Topik %1").arg(p + 1), p});
        for (int s = 0; s < kSubtopics; ++s)
            table.subtopics.append({subtopicId(s), QStringLiteral("%1.%2").arg(s / kPerPage + 1).arg(s % kPerPage + 1),
                                    s % kPerPage, QStringLiteral("2026-03-04T00:00:00.000Z"), pageId(s / kPerPage)});
        check(layer->transitTables().save(table).isSuccess());
        sheet = service->getOrCreateSheet(table.id).value();
        for (int n = 0; n < kStudents; ++n) {
            TransitStudentRow row;
            for (int s = 0; s < kSubtopics; ++s) row.subtopicValues.insert(subtopicId(s), kStoredValues[(n + s) % 3]);
            for (int p = 0; p < kPages; ++p) row.tpValuesByPageId.insert(pageId(p), QString::number(1 + (n + p) % 6));
            sheet.rows.insert(studentId(n), row);
            Student student;
            student.id = studentId(n);
            student.displayName = QStringLiteral("Murid %1 binti Abdullah").arg(n + 1);
            student.sortOrder = n;
            students.push_back(student);
        }
        check(layer->transitSheets().save(sheet).isSuccess());
    }

private:
    static void check(bool success) {
        if (!success) std::abort();
    }
};

}  // namespace sk::bench::filled_transit
