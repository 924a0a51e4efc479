#pragma once

#include "domain/entities/transit/transit_table.h"
#include "domain/schema/class_selector/class_selector_config.h"

#include <QDialog>
#include <QMap>

class QLabel;
class QPushButton;

namespace sk {

class ClassSelectorStarChoicesSettings;
class DesktopSeam;
class UuidSource;

// "Settings" of a transit table's star choices: 760 wide, its content scrolling, the section of
// the subtopic columns (titled by the table's theme header) over that of the TP column (by its TP
// header). Each edits the existing options only (symbol, label, outline colour), the empty star's
// colour and the default: nothing is added, deleted or moved. "Save" closes with both sets and
// stays off while two options of one section share a symbol, which the section then says;
// "Cancel" and Escape close without them. Nothing is stored here.
class TransitStarChoiceSettingsDialog final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 760;

    // `desktop` runs the option dialogs, `ids` serves the editors; both outlive the dialog.
    TransitStarChoiceSettingsDialog(const TransitTable& table, const QMap<QString, QString>& screenHeaderOverrides,
                                    DesktopSeam& desktop, UuidSource& ids, QWidget* parent = nullptr);

    const Json& subtopicSettings() const { return subtopic_.settings; }
    const Json& tpSettings() const { return tp_.settings; }

    ClassSelectorStarChoicesSettings* subtopicEditor() const { return subtopicEditor_; }
    ClassSelectorStarChoicesSettings* tpEditor() const { return tpEditor_; }
    QLabel* subtopicTitle() const { return subtopicTitle_; }
    QLabel* tpTitle() const { return tpTitle_; }
    QLabel* subtopicClash() const { return subtopicClash_; }
    QLabel* tpClash() const { return tpClash_; }
    QPushButton* saveButton() const { return save_; }

private:
    void recheck();

    ClassSelectorFieldConfig subtopic_;
    ClassSelectorFieldConfig tp_;
    QLabel* subtopicTitle_ = nullptr;
    QLabel* tpTitle_ = nullptr;
    ClassSelectorStarChoicesSettings* subtopicEditor_ = nullptr;
    ClassSelectorStarChoicesSettings* tpEditor_ = nullptr;
    QLabel* subtopicClash_ = nullptr;
    QLabel* tpClash_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace sk
