#pragma once

#include "domain/entities/transit/transit_paste_grid.h"

#include <QLabel>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class QStackedWidget;
class QTableView;

namespace sk {

class DeferredAppBarActions;
class DesktopSeam;
class ShellAppBarActionsRegistry;
class TransitEditTableController;
class TransitEditTableModel;
class TransitEditorSources;

struct TransitTableEditTablePageSeams {
    DesktopSeam& desktop;
    ShellAppBarActionsRegistry& appBar;
    // Leaves the page with the changed columns for the editor below, or with nothing.
    std::function<void(const QList<TransitTableEditTableColumnDraft>& columns)> handBack;
    std::function<void()> leave;
};

// "/forms/table/<id>/edit-table?pageId=": one topic page's cells for every student, filled by
// pasting spreadsheet cells at a cell (Paste, or Ctrl+V in the grid) or by typing, then handed
// back to the editor, which stages them. Nothing is stored here. Arrows and Tab move between the
// cells; Ctrl+Enter confirms and Escape cancels, like the app bar's "Confirm" and "Cancel".
class TransitTableEditTablePage final : public QWidget {
    Q_OBJECT
public:
    TransitTableEditTablePage(std::unique_ptr<TransitEditorSources> sources, std::optional<QString> pageId,
                              TransitTableEditTablePageSeams seams, QWidget* parent = nullptr);
    ~TransitTableEditTablePage() override;

    static QString routePath(const QString& tableId);

    TransitEditTableController* controller() const { return controller_.get(); }
    QTableView* grid() const { return grid_; }
    QPushButton* pasteButton() const { return paste_; }
    QPushButton* clearButton() const { return clear_; }
    // The message of the last paste or Confirm: informational, or in the error look.
    QLabel* statusBox() const { return status_->isVisibleTo(this) ? status_ : statusError_; }
    QLabel* invalidBanner() const { return banner_; }
    QLabel* messageLabel() const { return message_; }

    void pasteAtCurrentCell();
    void confirm();
    void cancel();

private:
    void refresh();
    void build();
    void showState();
    QWidget* body();

    std::unique_ptr<TransitEditorSources> sources_;
    std::optional<QString> pageId_;
    TransitTableEditTablePageSeams seams_;
    std::unique_ptr<TransitEditTableController> controller_;
    TransitEditTableModel* model_ = nullptr;
    DeferredAppBarActions* appBarActions_ = nullptr;
    QStackedWidget* pages_;
    QLabel* message_;
    QTableView* grid_ = nullptr;
    QPushButton* paste_ = nullptr;
    QPushButton* clear_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* statusError_ = nullptr;
    QLabel* banner_ = nullptr;
};

}  // namespace sk
