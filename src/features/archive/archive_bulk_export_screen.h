#pragma once

#include "application/archive/archive_package_kind.h"
#include "state/archive/archive_bulk_export_rows.h"
#include "ui/lists/modular_content_list.h"
#include "ui/lists/modular_content_view.h"

#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QStackedWidget;

namespace sk {

class ArchiveBulkExportController;
class BulkExportCommandCard;
class EmptyState;
class PanelSources;

// Which records the records bulk export lists.
enum class RecordBulkSelectionScope { allRecords, manualHistory };

// "/forms/bulk-export", "/classes/bulk-export", "/groups/bulk-export" and "/records/bulk-export":
// the kind's items with the archived ones, searched and sorted in the shared list frame (kept per
// kind), each row ticked or not by a click, Space or Enter; above them the command card, which
// exports every ticked item into one file. While the items load six placeholder rows show; on a
// failure the error's text. It follows the kind's items through `sources`; the controller holds
// the selection and runs the export.
class ArchiveBulkExportScreen final : public QWidget {
    Q_OBJECT
public:
    enum class Shown { loading, error, list, empty, nothing };

    ArchiveBulkExportScreen(ArchivePackageKind kind, RecordBulkSelectionScope scope,
                            std::unique_ptr<ArchiveBulkExportController> controller,
                            std::unique_ptr<PanelSources> sources, ModularViewSeams viewSeams,
                            ModularListSeams listSeams, QWidget* parent = nullptr);
    ~ArchiveBulkExportScreen() override;

    Shown shown() const { return shown_; }
    ArchiveBulkExportController& controller() const { return *controller_; }
    BulkExportCommandCard* commandCard() const { return card_; }
    ModularContentView* contentView() const { return view_; }
    ModularContentList* list() const { return list_; }
    EmptyState* emptyState() const { return empty_; }
    // The ids listed now, in their order (Select All ticks these).
    const QStringList& visibleIds() const { return visibleIds_; }
    // The items the kind's source held at the last build.
    const BulkExportItems& items() const { return items_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void showRows();
    // The ticks and the command card after a change of the selection; the rows stay as they are.
    void showTicks();
    void showEmpty(bool searching);
    // The page's context: the kind's own.
    PageViewContext context() const;

    ArchivePackageKind kind_;
    RecordBulkSelectionScope scope_;
    std::unique_ptr<ArchiveBulkExportController> controller_;
    std::unique_ptr<PanelSources> sources_;
    BulkExportItems items_;
    BulkExportRowIndex rowIndex_;
    QStringList visibleIds_;
    Shown shown_ = Shown::loading;
    BulkExportCommandCard* card_;
    ModularContentView* view_;
    QStackedWidget* body_;
    QWidget* loading_;
    QLabel* error_;
    ModularContentList* list_;
    EmptyState* empty_ = nullptr;
};

}  // namespace sk
