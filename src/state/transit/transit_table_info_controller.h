#pragma once

#include "application/transit/export/transit_table_export_service.h"
#include "application/transit/transit_table_service.h"
#include "state/transit/transit_info_rules.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>

namespace sk {

class TransitTableEditorController;

// What the transit editor's info drawer does to its table: pin or unpin, duplicate (the copy's
// editor opens), archive (then the archives), restore (staying), delete (then the forms), the
// export sheets' start and end, the three export labels and the metadata dialog's save. Every
// table action first saves the pending rows and stops without a word when one cannot be saved.
//
// An export label commits once however many ways it is asked (Enter and the focus loss that
// follows): an edit begins when its field takes the focus or is typed in, and only its first
// commit runs. Outcomes go out as notices, which the drawer words, and routes to leave for.
// Main thread only; the service and the editor's controller outlive this object.
class TransitTableInfoController final : public QObject {
    Q_OBJECT
public:
    enum class Notice {
        somethingWentWrong,
        tablePinned,
        tableUnpinned,
        tableDuplicated,
        tableArchived,
        tableRestored,
        tableDeleted,
        changesSaved,
        exportSuccessful,
    };
    Q_ENUM(Notice)

    TransitTableInfoController(TransitTableService& tables, TransitTableEditorController& editor,
                               QObject* parent = nullptr);

    void togglePin(const TransitTable& table, const std::optional<TransitSheet>& sheet);
    void duplicate(const TransitTable& table, const std::optional<TransitSheet>& sheet);
    void setArchived(const TransitTable& table, const std::optional<TransitSheet>& sheet, bool archived);
    // After the teacher confirmed.
    void remove(const TransitTable& table, const std::optional<TransitSheet>& sheet);
    // Before an export sheet opens: true once the pending rows are saved.
    bool prepareExport(const TransitTable& table, const std::optional<TransitSheet>& sheet);
    // The export sheet closed: a saved file is told, a closed sheet or dialog is not.
    void exportFinished(const std::optional<TransitTableExportResult>& result);

    void beginExportLabelEdit(TransitExportLabel label);
    bool isEditingExportLabel(TransitExportLabel label) const;
    // Stores the three labels with this one as typed (normalised); only while its edit is open.
    // The other two are those of `table`, or of what the last commit stored when that is newer,
    // so that two commits before the table's stream has brought the first keep both.
    void commitExportLabel(const TransitTable& table, const QString& className, TransitExportLabel label,
                           const QString& text);

    void saveFormMetadata(const TransitFormMetadata& metadata);

signals:
    void notice(TransitTableInfoController::Notice notice);
    void leave(const QString& route);

private:
    bool flush(const TransitTable& table, const std::optional<TransitSheet>& sheet);

    TransitTableService& tables_;
    TransitTableEditorController& editor_;
    std::array<bool, 3> editingLabels_{};
    std::optional<TransitTable> committed_;  // as the last label commit stored it
};

}  // namespace sk
