#pragma once

#include "application/archive/archive_package_kind.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace sk {

class AppAnchorDropdownField;
class ArchiveBulkExportController;
class DialogPill;

// The bulk export's "Selection Tools": the kind's description, the "Selected" count, "Select All"
// (or "Deselect All" once every visible item is ticked), "Clear selection" while something is
// ticked, the records' "Export format" and "Export Selected" ("Exporting..." while it runs). It
// shows the controller's state and hands the teacher's presses to it.
class BulkExportCommandCard final : public QWidget {
    Q_OBJECT
public:
    BulkExportCommandCard(ArchiveBulkExportController& controller, bool manualHistory, QWidget* parent = nullptr);

    // The state after a change of the controller or of what the list shows.
    void refresh(const QStringList& visibleIds);

    QPushButton* selectAllButton() const { return selectAll_; }
    QPushButton* clearButton() const { return clear_; }
    QPushButton* exportButton() const { return export_; }
    AppAnchorDropdownField* formatField() const { return format_; }
    QString selectedText() const;

signals:
    void exportRequested();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void retranslate();

    ArchiveBulkExportController& controller_;
    bool manualHistory_;
    QStringList visibleIds_;
    QLabel* title_;
    QLabel* description_;
    DialogPill* selected_;
    QPushButton* selectAll_;
    QPushButton* clear_;
    AppAnchorDropdownField* format_ = nullptr;
    QPushButton* export_;
};

}  // namespace sk
