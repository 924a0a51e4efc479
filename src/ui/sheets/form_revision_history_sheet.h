#pragma once

#include "domain/entities/form_template_revision.h"
#include "ui/dialogs/bottom_sheet_dialog.h"

#include <QList>
#include <QListView>

class QLabel;

namespace sk {

class DesktopSeam;
class FormRevisionListModel;

// A list of revision tiles as tall as its rows, so that the sheet's own scrolling moves it.
class FormRevisionTimelineView final : public QListView {
    Q_OBJECT
public:
    explicit FormRevisionTimelineView(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitRows();
};

// "Revision History": a form template's revisions as a timeline, newest first, under the form's
// title, or "No revisions have been recorded yet." when there are none. It only shows. It opens at
// 0.72 of the window's height and its handle drags it between 0.45 and 0.94; its close button,
// Escape and a press beside it close it. The texts are the same in English and Malay.
class FormRevisionHistorySheet final : public BottomSheetDialog {
    Q_OBJECT
public:
    static constexpr BottomSheetStops kStops{0.72, 0.45, 0.94};

    FormRevisionHistorySheet(const QList<FormTemplateRevision>& revisions, const QString& formTitle,
                             QWidget* parent);

    QLabel* formTitleText() const { return formTitle_; }
    // Null while there are revisions.
    QLabel* emptyText() const { return empty_; }
    // Null without revisions.
    FormRevisionTimelineView* timeline() const { return timeline_; }
    FormRevisionListModel* model() const { return model_; }

private:
    QLabel* formTitle_;
    QLabel* empty_ = nullptr;
    FormRevisionTimelineView* timeline_ = nullptr;
    FormRevisionListModel* model_;
};

// Shows the sheet through the desktop over `parent`'s window and returns once it is closed.
void showFormRevisionHistorySheet(DesktopSeam& desktop, QWidget* parent, const QList<FormTemplateRevision>& revisions,
                                  const QString& formTitle);

}  // namespace sk
