#pragma once

#include "application/data_layer_fixture.h"
#include "application/transit/transit_sync_payloads.h"
#include "application/transit/transit_table_service.h"
#include "support/log_capture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace sk::test {

// The transit table service over the program's stored data in a temporary folder, the outbox of
// the data layer fixture, and one live class "class-1".
class TransitServiceFixture : public DataLayerFixture {
protected:
    static inline const QString kClassId = QStringLiteral("class-1");

    TransitServiceFixture()
        : service(layer->transitTables(), layer->transitSheets(), layer->classGroups(), *outbox, ids, clock) {
        storedPayloads.add(kTransitSheetEntityKind, service);
        ClassGroup group;
        group.id = kClassId;
        group.name = QStringLiteral("5 Bestari");
        group.createdAt = group.updatedAt = clock.now();
        EXPECT_TRUE(layer->classGroups().create(group).isSuccess());
    }

    // Students of the class as the grid lists them, named by their ids.
    static std::vector<Student> studentsWithIds(const QStringList& ids) {
        std::vector<Student> listed;
        for (const QString& id : ids) {
            Student student;
            student.id = id;
            student.displayName = id;
            listed.push_back(student);
        }
        return listed;
    }

    TransitTable created(const QString& name = QStringLiteral("Sains"),
                         TransitTableLanguage language = TransitTableLanguage::english) {
        CreateTransitTableInput input;
        input.classGroupId = kClassId;
        input.templateName = name;
        input.subjectName = QStringLiteral("Science");
        input.tableCode = QStringLiteral("SN");
        input.language = language;
        auto result = service.createTable(input);
        EXPECT_TRUE(result.isSuccess()) << toText(result.error()).toStdString();
        return result.isSuccess() ? result.value() : TransitTable{};
    }

    // The table as stored now, written straight into the store (for shapes the service never makes).
    void store(const TransitTable& table) { ASSERT_TRUE(layer->transitTables().save(table).isSuccess()); }
    void store(const TransitSheet& sheet) { ASSERT_TRUE(layer->transitSheets().save(sheet).isSuccess()); }

    TransitTable storedTable(const QString& id) { return layer->transitTables().getById(id).value(); }
    std::optional<TransitSheet> storedSheet(const QString& id) { return layer->transitSheets().getByTableId(id).value(); }

    // The queue entries `operation` adds, as "<mutation> <kind> <id>", once the queue has been
    // delivered before it.
    template <class Operation>
    QStringList queuedBy(Operation operation) {
        QSet<QString> delivered;
        for (const DeltaSyncQueuedMutation& change : queued()) delivered.insert(change.clientMutationId);
        EXPECT_TRUE(outbox->removeAcknowledged(delivered).isSuccess());
        operation();
        return queuedChanges();
    }

    static QString upsertOf(const QString& kind, const QString& id) { return "upsert " + kind + ' ' + id; }
    static QString deleteOf(const QString& kind, const QString& id) { return "delete " + kind + ' ' + id; }

    TransitTableService service;
};

}  // namespace sk::test
