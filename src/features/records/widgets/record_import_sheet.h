#pragma once

#include "ui/dialogs/bottom_sheet_dialog.h"

#include <optional>

class QLabel;

namespace sk {

class DesktopSeam;

// "Import Records": the sheet that will bring records in from a record package. Importing
// packages is not built yet, so for now it says so; its close button answers false and any
// other way of closing it none.
class RecordImportSheet final : public BottomSheetDialog {
    Q_OBJECT
public:
    explicit RecordImportSheet(QWidget* parent);

    using BottomSheetDialog::show;
    // Opens the sheet over `parent`'s window through the desktop and answers once it closed: false
    // when its close button closed it, none otherwise (nothing is imported yet, so never true).
    static std::optional<bool> show(DesktopSeam& desktop, QWidget* parent);

    QLabel* notice() const { return notice_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* notice_;
};

}  // namespace sk
