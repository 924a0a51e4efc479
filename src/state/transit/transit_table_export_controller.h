#pragma once

#include "application/transit/export/transit_table_export_service.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>

namespace sk {

// The four lines of the export sheet's summary: the subject (the class name when the table's
// subject is blank), the class, the students that take part and the columns every format has
// (the subtopics, the number, the name and the TP).
struct TransitTableExportSummary {
    QString title;
    QString className;
    qsizetype studentCount = 0;
    qsizetype columnCount = 3;

    bool operator==(const TransitTableExportSummary&) const = default;
};

// The export sheet of a whole transit table: the chosen format, and one export at a time through
// the export service. A finished export (saved, or the dialog closed) ends the sheet with its
// result; a failure keeps it open with the error's text, which choosing a format clears. Once the
// sheet is closed, an export still running changes nothing. Main thread only.
class TransitTableExportController final : public QObject {
    Q_OBJECT
public:
    struct State {
        TransitTableExportFormat selected = TransitTableExportFormat::pdf;
        bool exporting = false;
        // What the export failed with, as its error reads; the sheet makes the sentence of it.
        std::optional<QString> error;

        bool operator==(const State&) const = default;
    };

    // `exports` outlives the controller.
    TransitTableExportController(const TransitTableExportService& exports, TransitTableExportInput input,
                                 QObject* parent = nullptr);

    const State& state() const { return state_; }
    TransitTableExportSummary summary() const;

    void select(TransitTableExportFormat format);
    // Exports in the chosen format; ignored while an export runs or after close().
    QCoro::Task<> exportSelected();
    void close();

signals:
    void changed();
    // The export ended with a file, or with the dialog closed (an empty path).
    void finished(const TransitTableExportResult& result);

private:
    void setState(State next);

    const TransitTableExportService& exports_;
    TransitTableExportInput input_;
    State state_;
    bool closed_ = false;
};

}  // namespace sk
