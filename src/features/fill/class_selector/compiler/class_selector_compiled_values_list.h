#pragma once

#include "domain/entities/records_compiler_payload.h"
#include "domain/schema/class_selector/records_compiler_config.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace sk {

class ClassSelectorBlockController;
class ClassSelectorStudentTableModel;

// One student's compiled values, as an opened student row shows them: a tile of 51 by 41 per
// compiled record, in the payload's order, flowing in rows 3 apart; each tile holds the student's
// value (a dash when the record has none) and under it the record's custom label or compact date.
// Without compiled records, the empty text.
class ClassSelectorCompiledValuesList final : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kTileSize{51, 41};
    static constexpr int kSpacing = 3;

    explicit ClassSelectorCompiledValuesList(QWidget* parent = nullptr);

    void setValues(const ClassSelectorRecordsCompilerConfig& config, const ClassSelectorRecordsCompilerPayload& payload,
                   const QString& studentId, const QString& emptyText);

    struct Tile {
        QString value;
        QString metadata;
        bool operator==(const Tile&) const = default;
    };
    const QList<Tile>& tiles() const { return tiles_; }
    const QString& emptyText() const { return emptyText_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int columnsFor(int width) const;

    QList<Tile> tiles_;
    QString emptyText_;
};

// The opened rows of a block whose records compiler is on: one values list per student, made when
// the row first opens and kept as long as the block.
class ClassSelectorCompiledValueRows final : public QObject {
    Q_OBJECT
public:
    ClassSelectorCompiledValueRows(const ClassSelectorBlockController& controller,
                                   const ClassSelectorStudentTableModel& model, QObject* parent = nullptr);

    // The values list of the table's row while it is open; none for a closed row, or when the
    // records compiler is off.
    QWidget* openRow(int row);

private:
    const ClassSelectorBlockController& controller_;
    const ClassSelectorStudentTableModel& model_;
    QHash<QString, QPointer<ClassSelectorCompiledValuesList>> lists_;
};

}  // namespace sk
