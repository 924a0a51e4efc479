/*
 * Stores transit tables in an EntityBox and keeps the last table saved or read in `kept_`, so that
 * saving it again with a new time, or reading it again, can skip the mapping. A kept entry counts
 * only while the box still has the revision noted with it, which is why it is noted after the box
 * access and checked in keptFor before use. Deleting only sets `deletedAt`; at start-up,
 * reviveSoftDeletedTablesWithExistingSheets can bring back such tables if their sheet is still
 * there.
 */
#include "data/repositories/borv_transit_table_repository.h"

#include "core/logging/log.h"
#include "data/common/box_change_source.h"
#include "data/mappers/transit_table_mapper.h"
#include "data/repositories/transit_log.h"

#include <algorithm>
#include <utility>

namespace sk {

namespace {

EntityMapping<TransitTableModel, TransitTable> tableMapping() {
    return {
        &TransitTableEntityMapper::toModel,
        &TransitTableModelMapper::toEntity,
        {},  // archived tables stay in the one list there is
        {},  // box order, which is id order
    };
}

// The table of a soft-deleted record, live again, or none when it has no readable sheet.
std::optional<TransitTable> revivedTable(const TransitTableModel& stored, TransitSheetRepository& sheets) {
    const auto sheet = sheets.getByTableId(stored.id);
    // A sheet that fails to read is treated like a missing one, so its table stays deleted.
    if (sheet.isFailure() || !sheet.value()) return std::nullopt;
    TransitTable table = TransitTableModelMapper::toEntity(stored);
    table.deletedAt.reset();
    // The later time wins: a table from 10:00 with a sheet from 12:00 comes back as 12:00, and the
    // other way round it stays at 12:00. The revived table is thus never older than its sheet.
    table.updatedAt = std::max(table.updatedAt, sheet.value()->sheetUpdatedAt);
    return table;
}

}  // namespace

std::unique_ptr<BorvTransitTableRepository> BorvTransitTableRepository::open(borv::BorvImpl& store,
                                                                             const Clock& clock) {
    auto box = requireOk(store.openBox<TransitTableModel>(kBoxName));
    return std::unique_ptr<BorvTransitTableRepository>(new BorvTransitTableRepository(std::move(box), clock));
}

BorvTransitTableRepository::BorvTransitTableRepository(std::shared_ptr<borv::Box<TransitTableModel>> box,
                                                       const Clock& clock)
    : tables_(std::move(box), QStringLiteral("BorvTransitTableRepository"), tableMapping(), clock,
              /*logsCaughtErrors=*/true, kTransitLogComponent) {}

Result<TransitTable, RepositoryError> BorvTransitTableRepository::create(const TransitTable& table) {
    return tables_.create(table);
}

// Gives the kept entry only for the same id, an open box and an unchanged revision; isOpen is
// tested before the revision is asked for. The pointer leads into `kept_`, so it must not be used
// after `kept_` is reset or assigned.
BorvTransitTableRepository::Kept* BorvTransitTableRepository::keptFor(const QString& id) {
    const auto& box = tables_.box();
    if (!kept_ || kept_->id != id || !box->isOpen() || box->revision() != kept_->revision) return nullptr;
    return &*kept_;
}

// Answers with a record only when `table` differs from the last saved one in `updatedAt` at most.
// Saved at 10:00 and again at 10:05 with the same content, the kept table is set to 10:05,
// compares equal, and its record is copied with the new time. Any other difference gives null, and
// so does an entry kept by getById, which has no `saved`.
std::shared_ptr<TransitTableModel> BorvTransitTableRepository::retimedRecord(const TransitTable& table) {
    const Kept* kept = keptFor(table.id);
    if (!kept || !kept->saved) return nullptr;
    TransitTable retimed = *kept->saved;
    retimed.updatedAt = table.updatedAt;
    if (!(retimed == table)) return nullptr;
    // A copy, because the kept record is the same object that was handed to the box or came from
    // it.
    auto record = std::make_shared<TransitTableModel>(*kept->record);
    record->updatedAt = table.updatedAt;
    return record;
}

Result<TransitTable, RepositoryError> BorvTransitTableRepository::save(const TransitTable& table) {
    return guardRepository<TransitTable>(tables_.operation("save"), [&] {
        // The record maps `updatedAt` alone from the table's time, so a retimed record is the one
        // the table would make, and what it reads as is the kept reading retimed.
        std::shared_ptr<TransitTableModel> record = retimedRecord(table);
        std::optional<TransitTable> read;
        // A non-null record means keptFor has just accepted `kept_`, so it can be dereferenced
        // here.
        if (record && kept_->read) {
            read = std::move(kept_->read);
            read->updatedAt = table.updatedAt;
        }
        if (!record) record = TransitTableEntityMapper::toModel(table);
        // Dropped before the put: its reading may have been moved out above, and if the put throws
        // nothing half-used stays behind.
        kept_.reset();
        tables_.put(table.id, record);
        // The revision is taken after the put so that it includes this write; an earlier one would
        // not match at the next keptFor.
        kept_ = Kept{table.id, tables_.box()->revision(), std::move(record), table, std::move(read)};
        return table;
    });
}

Result<TransitTable, RepositoryError> BorvTransitTableRepository::getById(const QString& id) {
    return guardRepository<TransitTable>(tables_.operation("getById"), [&]() -> Result<TransitTable, RepositoryError> {
        Kept* kept = keptFor(id);
        if (!kept) {
            kept_.reset();
            auto stored = tables_.record(id);
            if (!stored) return Failure(keyedError(RepositoryError::notFound, id));
            // Deleted records are kept as well, so asking for one again is answered with
            // `notFound` from the liveness test below without another look in the box.
            kept_ = Kept{id, tables_.box()->revision(), std::move(stored), std::nullopt, std::nullopt};
            kept = &*kept_;
        }
        if (!isLive(kept->record)) return Failure(keyedError(RepositoryError::notFound, id));
        // Mapped at the first need and then kept. After a save `read` may be empty, and the answer
        // is then mapped from the record, not taken from `saved`, so it is what the stored form
        // reads as.
        if (!kept->read) kept->read = tables_.toEntity(*kept->record);
        return Success(*kept->read);
    });
}

Result<std::vector<TransitTable>, RepositoryError> BorvTransitTableRepository::getAll() {
    return tables_.list(RecordFilter::live, "getAll");
}

// `first` sits behind a shared pointer so that the reader can change it without being mutable and
// all copies of the reader share it. Each call of watchAll makes its own, so every stream logs its
// first list without the suffix.
WatchStream<std::vector<TransitTable>> BorvTransitTableRepository::watchAll() {
    return WatchStream<std::vector<TransitTable>>(
        boxChanges(tables_.box()), [tables = tables_, first = std::make_shared<bool>(true)] {
            auto list = tables.readList(RecordFilter::live, QStringLiteral("watchAll"));
            log(QStringLiteral("watchAll: emitting %1 transit tables%2")
                    .arg(list.size())
                    .arg(*first ? QString() : QStringLiteral(" after box change")),
                kTransitLogComponent);
            *first = false;
            return list;
        });
}

Result<Unit, RepositoryError> BorvTransitTableRepository::deleteById(const QString& id) {
    return guardRepository<Unit>(tables_.operation("delete"), [&] {
        // An unknown id is a success without a write. A table already deleted gets a new deletion
        // time.
        if (const auto stored = tables_.record(id)) {
            // Changes a copy, never the stored object, which `kept_` may share. `kept_` itself
            // needs no reset here, as keptFor checks the revision before using it.
            auto deleted = std::make_shared<TransitTableModel>(*stored);
            deleted->deletedAt = tables_.clock().now().toUtc();
            tables_.put(id, std::move(deleted));
        }
        return Unit{};
    });
}

Result<Unit, RepositoryError> BorvTransitTableRepository::clearAll() { return tables_.clearAll(); }

// Collects first and writes once at the end, so the box does not change while its frames are
// walked. Returns how many tables were revived, and 0 also when the walk or the write fails.
int BorvTransitTableRepository::reviveSoftDeletedTablesWithExistingSheets(TransitSheetRepository& sheets) {
    const QString operation = QStringLiteral("reviveSoftDeletedTablesWithExistingSheets");
    std::vector<std::pair<borv::Key, std::shared_ptr<TransitTableModel>>> revived;
    try {
        for (const borv::FramePtr& frame : tables_.box()->frames()) {
            // The inner try limits an unreadable record to itself: it is logged and the walk goes
            // on. Only errors outside it end the whole run.
            try {
                const auto stored = tables_.box()->read(frame);
                if (!stored || !stored->deletedAt) continue;
                if (const auto table = revivedTable(*stored, sheets))
                    revived.emplace_back(boxKey(stored->id), TransitTableEntityMapper::toModel(*table));
            } catch (...) {
                const QString text = currentExceptionText();
                log(operation + " skipped the unreadable table " +
                        QString::fromStdString(frame->key.toString()) + ": " + text,
                    kTransitLogComponent, LogLevel::warning, text);
            }
        }
        if (revived.empty()) return 0;
        // Passed as a copy, not moved, because the count below still needs its size.
        requireOk(tables_.box()->putAll(revived));
    } catch (...) {
        // The tables stay deleted and are tried again at the next start.
        const QString text = currentExceptionText();
        log(operation + " error: " + text, kTransitLogComponent, LogLevel::severe, text);
        return 0;
    }
    const int count = static_cast<int>(revived.size());
    log(operation + ": revived " + QString::number(count) + " transit tables", kTransitLogComponent);
    return count;
}

}  // namespace sk
