/*
 * Turns pasted text or a picked file into pending students and lets the user strike out rows
 * before accepting them. Both ways run names through StudentImportUtils::namesToPendingStudents
 * into a vector that a list view shows. The view only reports the row to remove; the dialog erases
 * it from the vector and hands the list over again. The paste dialog keeps its own vector, while
 * the import preview edits the one its caller passed by reference. For a file,
 * showImportStudentsDialog goes through picking, reading, reporting an error and the modal
 * preview, and gives nothing if its parent widget is gone by then.
 */
#include "features/classes/student_list_dialogs.h"

#include "features/classes/class_texts.h"
#include "features/classes/pending_student_list_view.h"
#include "state/notifications/app_notification_service.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr QSize kContentSize{400, 350};

// The rows are not editable, so both dialogs connect removeRequested alone.
PendingStudentListView* previewListView(QWidget* parent) {
    return new PendingStudentListView(PendingStudentRowLook{16, false}, parent);
}

}  // namespace

// The returned function keeps the desktop by reference, so the desktop must outlive it. The parent
// is held by a QPointer, which turns null if the widget is destroyed before the function runs.
PickStudentListFile studentListFilePicker(DesktopSeam& desktop, QWidget* parent) {
    QPointer<QWidget> owner(parent);
    return [&desktop, owner]() -> std::optional<QString> {
        QStringList patterns;
        for (const QString& extension : StudentImportUtils::fileExtensions()) patterns << QStringLiteral("*.") + extension;
        const QStringList picked = desktop.openFiles(
            owner, {ClassTexts::tr("Import File"), {}, {ClassTexts::tr("Student lists (%1)").arg(patterns.join(' '))}},
            false);
        if (picked.isEmpty()) return std::nullopt;
        return picked.first();
    };
}

PasteStudentListDialog::PasteStudentListDialog(std::optional<QString> classScopeId, std::int64_t startPosition,
                                               DesktopSeam& desktop, const Clock& clock, QWidget* parent)
    : ListPasteDialog(tr("Paste Student List"),
                      tr("Paste a list of student names here.") + QLatin1Char('\n') +
                          tr("Separate names with new lines, commas, or semicolons."),
                      kContentSize, desktop, parent),
      classScopeId_(std::move(classScopeId)),
      startPosition_(startPosition),
      clock_(clock),
      list_(previewListView(this)) {
    setPreviewList(list_);
    // The row is an index into preview_, because the view was last given that same vector in the
    // same order. Removing the last student goes back to the text instead of showing an empty
    // preview.
    connect(list_, &PendingStudentListView::removeRequested, this, [this](int row) {
        preview_.erase(preview_.begin() + row);
        if (preview_.empty()) showText();
        else showStudents();
    });
}

// Each failure returns before preview_ is touched. A success replaces it whole, so rows removed
// from an earlier extraction come back if the text still names them.
void PasteStudentListDialog::extract(const QString& text) {
    if (text.trimmed().isEmpty()) {
        setError(ClassTexts::importError(StudentImportResult::kNoStudentsExtracted));
        return;
    }
    const StudentImportResult result = StudentImportUtils::extractFromText(text);
    // An error code brings its own message; a result with neither code nor names falls back to
    // kNoStudentsExtracted.
    if (result.errorCode || result.names.isEmpty()) {
        setError(ClassTexts::importError(result.errorCode.value_or(StudentImportResult::kNoStudentsExtracted)));
        return;
    }
    preview_ = StudentImportUtils::namesToPendingStudents(result.names, classScopeId_, startPosition_, clock_);
    showStudents();
}

void PasteStudentListDialog::showStudents() {
    // setStudents takes its vector by value, so the view holds a copy: after each change of
    // preview_ this must run again, or the rows reported would no longer match.
    list_->setStudents(preview_);
    showPreview(ClassTexts::studentsExtracted(static_cast<std::int64_t>(preview_.size())), !preview_.empty());
}

// Removals change the caller's vector at once, not at accept, so a caller must ignore the vector
// after a cancel. It must also outlive the dialog.
ImportStudentsPreviewDialog::ImportStudentsPreviewDialog(std::vector<PendingStudent>& students, QWidget* parent)
    : QDialog(parent), students_(students) {
    setWindowTitle(tr("Import Students"));
    auto* column = dialogColumn(*this, 16);
    column->addWidget(dialogText(windowTitle(), DialogTextStyle::title, this));
    auto* content = new QWidget(this);
    content->setFixedSize(kContentSize);
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    heading_ = dialogText({}, DialogTextStyle::entryTitle, content);
    contentColumn->addWidget(heading_);
    list_ = previewListView(content);
    contentColumn->addWidget(list_, 1);
    column->addWidget(content);
    const DialogFootButtons foot = dialogFootButtons(*this);
    foot.cancel->setText(tr("Cancel"));
    foot.confirm->setText(tr("Confirm Import"));
    confirm_ = foot.confirm;
    column->addLayout(foot.row);
    connect(confirm_, &QPushButton::clicked, this, &QDialog::accept);
    connect(list_, &PendingStudentListView::removeRequested, this, [this](int row) {
        students_.erase(students_.begin() + row);
        showStudents();
    });
    // Comes after heading_, list_ and confirm_ are set, as showStudents uses all three.
    showStudents();
    list_->setFocus();
}

void ImportStudentsPreviewDialog::showStudents() {
    heading_->setText(ClassTexts::studentsExtracted(static_cast<std::int64_t>(students_.size())));
    list_->setStudents(students_);
    confirm_->setEnabled(!students_.empty());
}

std::optional<std::vector<PendingStudent>> showImportStudentsDialog(QWidget* parent, DesktopSeam& desktop,
                                                                    AppNotificationHostController& notifications,
                                                                    const std::optional<QString>& classScopeId,
                                                                    std::int64_t startPosition, const Clock& clock) {
    QPointer<QWidget> owner(parent);
    const StudentImportResult read = StudentImportUtils::importFromFile(studentListFilePicker(desktop, parent));
    // The parent may have been destroyed while the file dialog was open, so this is asked before
    // the parent is used again.
    if (!owner) return std::nullopt;
    if (read.errorCode) {
        AppNotificationService(notifications).showError(ClassTexts::importError(*read.errorCode));
        return std::nullopt;
    }
    if (read.isEmpty()) return std::nullopt;
    std::vector<PendingStudent> students =
        StudentImportUtils::namesToPendingStudents(read.names, classScopeId, startPosition, clock);
    ImportStudentsPreviewDialog preview(students, parent);
    // The preview has already erased the removed rows from `students` itself, so an accepted
    // dialog needs no result read from it.
    if (desktop.runModal(preview) != QDialog::Accepted || !owner) return std::nullopt;
    return students;
}

}  // namespace sk
