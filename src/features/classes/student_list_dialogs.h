#pragma once

#include "application/import/pending_student.h"
#include "application/import/student_import.h"
#include "ui/dialogs/list_paste_dialog.h"

#include <QDialog>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace sk {

class AppNotificationHostController;
class Clock;
class DesktopSeam;
class PendingStudentListView;

// The teacher picks one name-list file (TXT, CSV, XLSX or XLS) through the desktop.
PickStudentListFile studentListFilePicker(DesktopSeam& desktop, QWidget* parent);

// "Paste Student List": a text view (Paste from the clipboard, Clear, the list field) and, after
// Extract, a preview of the students it gave, each removable. In the preview Cancel goes back to
// the text, unchanged; "Confirm Import" accepts. Blank text or text without usable names shows
// "No student names found in the text" under the field.
class PasteStudentListDialog final : public ListPasteDialog {
    Q_OBJECT
public:
    PasteStudentListDialog(std::optional<QString> classScopeId, std::int64_t startPosition, DesktopSeam& desktop,
                           const Clock& clock, QWidget* parent = nullptr);

    // The previewed students once Confirm Import accepted the dialog.
    const std::vector<PendingStudent>& result() const { return preview_; }
    PendingStudentListView* previewList() const { return list_; }

private:
    void extract(const QString& text) override;
    void dropPreview() override { preview_.clear(); }
    void showStudents();

    std::optional<QString> classScopeId_;
    std::int64_t startPosition_;
    const Clock& clock_;
    std::vector<PendingStudent> preview_;
    PendingStudentListView* list_;
};

// "Import Students": the students read from a file, each removable from the very list given, so
// that after "Confirm Import" (accepted) the caller's list holds the ones still shown. Cancel
// rejects; Confirm Import is off while the list is empty.
class ImportStudentsPreviewDialog final : public QDialog {
    Q_OBJECT
public:
    explicit ImportStudentsPreviewDialog(std::vector<PendingStudent>& students, QWidget* parent = nullptr);

    PendingStudentListView* previewList() const { return list_; }
    QPushButton* confirmButton() const { return confirm_; }
    QLabel* heading() const { return heading_; }

private:
    void showStudents();

    std::vector<PendingStudent>& students_;
    QLabel* heading_;
    PendingStudentListView* list_;
    QPushButton* confirm_;
};

// The students tab's import: the file dialog, an error notification with the import message of
// its code, then the preview. The students still shown after Confirm Import; none when cancelled
// at any step or when the file could not be read.
std::optional<std::vector<PendingStudent>> showImportStudentsDialog(QWidget* parent, DesktopSeam& desktop,
                                                                    AppNotificationHostController& notifications,
                                                                    const std::optional<QString>& classScopeId,
                                                                    std::int64_t startPosition, const Clock& clock);

}  // namespace sk
