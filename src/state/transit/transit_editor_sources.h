#pragma once

#include "domain/entities/class_group.h"
#include "domain/entities/transit/transit_paste_grid.h"
#include "domain/entities/transit/transit_sheet.h"
#include "domain/entities/transit/transit_table.h"
#include "state/providers/kit/async_value.h"
#include "state/providers/kit/value_notifier.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace sk {

class ProviderContainer;

// What the transit table editor shows of one table, followed for as long as this object lives:
// the table (from every table, archived ones included), its sheet, and its class's students and
// class. The sheet, the students and the class each keep their latest value while their stream
// reloads or after it failed. Made by the program's wiring over the provider container, so that
// the editor never sees the container. Main thread only; the container must outlive this object.
class TransitEditorSources final : public QObject {
    Q_OBJECT
public:
    TransitEditorSources(ProviderContainer& providers, QString tableId, QObject* parent = nullptr);
    ~TransitEditorSources() override;

    const QString& tableId() const { return tableId_; }
    // Loading until the tables first arrive, an error when they failed; then the table, or none
    // when no table has the id.
    AsyncValue<std::optional<TransitTable>> table() const;
    // The latest sheet; none (an empty sheet) when there is none.
    const std::optional<TransitSheet>& sheet() const { return sheet_; }
    // The latest students of the table's class; loading until they first came, an error when
    // they failed before that.
    const AsyncValue<std::vector<Student>>& students() const { return students_; }
    // The table's class; none until read or when it is missing.
    const std::optional<ClassGroup>& classGroup() const { return classGroup_; }
    // The page the editor shows, which the secondary panel follows.
    ValueNotifier<std::optional<QString>>& selectedTopicPage();
    // The columns the edit-table page handed back, taken once (cleared as they are taken).
    std::optional<QList<TransitTableEditTableColumnDraft>> takeEditTableColumns();

signals:
    void changed();

private:
    void takeTable();
    void takeSheet();
    void takeStudents();
    void takeClass();

    struct Followed;
    QString tableId_;
    std::unique_ptr<Followed> followed_;
    std::optional<TransitSheet> sheet_;
    AsyncValue<std::vector<Student>> students_ = AsyncValue<std::vector<Student>>::loading();
    std::optional<ClassGroup> classGroup_;
    QString classId_;
};

}  // namespace sk
