#pragma once

#include "application/transit/export/transit_table_export_service.h"
#include "domain/common/result.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace sk {

// The formats the PDF previews of a column and of the full form export, in the order their
// picker offers them.
enum class TransitPreviewExportFormat { pdf, csv, xlsx };

// A caller's own export of its data (the CSV or the workbook of a column): Success when done or
// cancelled, else the error's text.
using TransitPreviewExportAction = std::function<QCoro::Task<Result<Unit, QString>>()>;

// What a transit PDF preview shows in place of the PDF.
enum class TransitPdfPreviewProblem {
    none,
    generation,  // "PDF preview could not be generated."
    save,        // "PDF export could not be completed."
    action,      // the export action's error, as `actionError` reads
};

// A PDF preview sheet of transit data: the PDF being made, then shown, then saved through the
// export service's dialog, or handed to a caller's CSV or workbook export. One save or export at
// a time; a failed save keeps the bytes, so the next one tries them again. Whatever finishes after
// close() changes nothing. Main thread only.
class TransitPdfPreviewController final : public QObject {
    Q_OBJECT
public:
    struct State {
        std::optional<QByteArray> bytes;
        bool generating = true;
        bool saving = false;
        TransitPdfPreviewProblem problem = TransitPdfPreviewProblem::none;
        QString actionError;

        bool operator==(const State&) const = default;
    };

    // `exports` outlives the controller; `suggestedName` names the PDF when it is saved.
    TransitPdfPreviewController(const TransitTableExportService& exports, std::function<QString()> suggestedName,
                                QObject* parent = nullptr);

    const State& state() const { return state_; }
    // Bytes are there and nothing is being made or saved.
    bool canExport() const;

    // Waits for the PDF; none, or a failure, is the generation problem.
    QCoro::Task<> open(QCoro::Task<std::optional<QByteArray>> pending);
    // Saves the bytes through the dialog; a closed dialog does nothing more.
    QCoro::Task<> savePdf();
    // Runs the caller's export; its failure is shown.
    QCoro::Task<> runAction(TransitPreviewExportAction action);
    void close();

signals:
    void changed();

private:
    // Sets the saving flag and clears the problem; false when no export may start.
    bool beginExport();
    void endExport(TransitPdfPreviewProblem problem, QString actionError = {});
    void setState(State next);

    const TransitTableExportService& exports_;
    std::function<QString()> suggestedName_;
    State state_;
    bool closed_ = false;
};

}  // namespace sk
