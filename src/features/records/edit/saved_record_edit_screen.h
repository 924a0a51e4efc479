#pragma once

#include "features/records/edit/saved_record_edit_controller.h"
#include "features/records/saved_record_form_body.h"
#include "ui/router/page_leave_guard.h"

#include <QWidget>

#include <functional>
#include <memory>

class QStackedWidget;

namespace sk {

class DesktopSeam;
class EmptyState;
class SavedRecordDetailSources;
class SavedRecordEditContent;

// What the edit page works through; everything outlives it. `edit.choiceSources` is filled in by
// the page from its sources.
struct SavedRecordEditScreenSeams {
    SavedRecordEditServices edit;
    SavedRecordFormBodySeams form;
    DesktopSeam& desktop;  // the "Discard changes?" question
};

// "/records/<id>/edit": a saved record's values edited in place. A progress indicator while the
// record loads; "Error loading record" (with "Go Back" to the record) or "Record not found" (with
// "Go Back" to "/records"); else the edit of the record as the stream first delivered it (later
// deliveries do not replace its values). When the record goes away the edit and its draft are
// dropped and "Record not found" shows.
//
// Leaving, by Cancel, Escape, the app bar's back, Alt+Left or anything else the router does, asks
// "Discard changes?" once something changed, and is refused while image or file work of the edit
// runs ("Please wait until image and file processing finishes."). The attachment draft is prepared
// once the first frame is done.
class SavedRecordEditScreen final : public QWidget, public PageLeaveGuard {
    Q_OBJECT
public:
    SavedRecordEditScreen(std::unique_ptr<SavedRecordDetailSources> sources, SavedRecordEditScreenSeams seams,
                          QWidget* parent = nullptr);
    ~SavedRecordEditScreen() override;

    QCoro::Task<LeaveAnswer> canLeave() override;

    // The edit once the record has shown, else null.
    SavedRecordEditController* controller() const { return controller_.get(); }
    SavedRecordEditContent* content() const { return content_; }
    EmptyState* emptyState() const { return empty_; }
    QWidget* currentView() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void showRecord();
    void showEmptyState(bool failed);
    void dropEdit();

    std::unique_ptr<SavedRecordDetailSources> sources_;
    SavedRecordEditScreenSeams seams_;
    std::unique_ptr<SavedRecordEditController> controller_;
    QStackedWidget* stack_;
    QWidget* loading_;
    EmptyState* empty_ = nullptr;
    bool emptyFailed_ = false;
    SavedRecordEditContent* content_ = nullptr;
};

}  // namespace sk
