#pragma once

#include "features/records/edit/saved_record_edit_controller.h"
#include "features/records/saved_record_form_body.h"
#include "features/fill/class_selector/class_selector_block.h"
#include "features/fill/statistics/statistics_field_block.h"
#include "ui/fields/body/shared_form_field_card_args.h"
#include "ui/header_footer/custom_header_section.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace sk {

class SharedFormBody;

// The edit of a record on screen: the form's title, a progress ring until the attachment draft
// is prepared, then the custom header, the form body in fill mode (the class and students locked,
// the class selector over the edit's values), and "Cancel" and "Save Record". It shows the
// controller's state and forwards what the teacher does; `cancel` leaves the page (the page asks
// before its edits go). Keys: the standard save shortcut saves, Escape cancels.
class SavedRecordEditContent final : public QWidget {
    Q_OBJECT
public:
    SavedRecordEditContent(SavedRecordEditController& controller, SavedRecordFormBodySeams seams,
                           std::function<void()> cancel, QWidget* parent = nullptr);
    ~SavedRecordEditContent() override;

    SharedFormBody* body() const { return body_; }
    ClassSelectorBlock* classSelector() const { return classSelector_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* saveButton() const { return save_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void showState();
    void buildForm();
    void showForm();
    SharedFormFieldHostViews hostViews();
    QWidget* buttonRow();
    void retranslate();

    SavedRecordEditController& controller_;
    SavedRecordFormBodySeams seams_;
    std::function<void()> cancelEditing_;
    QVBoxLayout* column_;
    QStackedWidget* stack_;
    QWidget* preparing_;
    QWidget* form_ = nullptr;
    QPointer<CustomHeaderSection> header_;
    SharedFormBody* body_ = nullptr;
    QPointer<ClassSelectorBlock> classSelector_;
    QList<QPointer<StatisticsFieldBlock>> statistics_;
    QPushButton* cancel_ = nullptr;
    QPushButton* save_ = nullptr;
    SavedRecordEditController::State shown_;
};

}  // namespace sk
