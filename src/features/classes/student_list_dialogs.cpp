#include "features/classes/student_list_dialogs.h"

#include "features/classes/class_texts.h"
#include "features/classes/outlined_icon_button.h"
#include "features/classes/pending_student_list_view.h"
#include "state/notifications/app_notification_service.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr QSize kContentSize{400, 350};

PendingStudentListView* previewListView(QWidget* parent) {
    return new PendingStudentListView(PendingStudentRowLook{16, false}, parent);
}

}  // namespace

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
    : QDialog(parent),
      classScopeId_(std::move(classScopeId)),
      startPosition_(startPosition),
      desktop_(desktop),
      clock_(clock) {
    setWindowTitle(tr("Paste Student List"));
    auto* column = dialogColumn(*this, 16);
    column->addWidget(dialogText(windowTitle(), DialogTextStyle::title, this));
    pages_ = new QStackedWidget(this);
    pages_->setFixedSize(kContentSize);

    auto* textPage = new QWidget(pages_);
    auto* textColumn = new QVBoxLayout(textPage);
    textColumn->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    paste_ = outlinedIconButton(u"content_paste", tr("Paste"), textPage);
    clear_ = outlinedIconButton(u"clear", tr("Clear"), textPage);
    buttons->addWidget(paste_);
    buttons->addWidget(clear_);
    buttons->addStretch();
    textColumn->addLayout(buttons);
    text_ = new QPlainTextEdit(textPage);
    text_->setPlaceholderText(tr("Paste a list of student names here.") + QLatin1Char('\n') +
                              tr("Separate names with new lines, commas, or semicolons."));
    text_->setTabChangesFocus(true);
    textColumn->addWidget(text_, 1);
    error_ = dialogText({}, DialogTextStyle::error, textPage);
    error_->hide();
    textColumn->addWidget(error_);
    pages_->addWidget(textPage);

    auto* previewPage = new QWidget(pages_);
    auto* previewColumn = new QVBoxLayout(previewPage);
    previewColumn->setContentsMargins(0, 0, 0, 0);
    heading_ = dialogText({}, DialogTextStyle::entryTitle, previewPage);
    previewColumn->addWidget(heading_);
    list_ = previewListView(previewPage);
    previewColumn->addWidget(list_, 1);
    pages_->addWidget(previewPage);
    column->addWidget(pages_);

    const DialogFootButtons foot = dialogFootButtons(*this);
    cancel_ = foot.cancel;
    confirm_ = foot.confirm;
    column->addLayout(foot.row);
    // The foot's cancel button rejects; in the preview it goes back to the text instead.
    cancel_->disconnect(this);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (showsPreview()) showText();
        else reject();
    });
    connect(confirm_, &QPushButton::clicked, this, [this] {
        if (showsPreview()) accept();
        else extract();
    });
    connect(paste_, &QPushButton::clicked, this, [this] {
        const QString pasted = desktop_.clipboardText();
        if (pasted.isEmpty()) return;
        text_->setPlainText(pasted);
        setError({});
    });
    connect(clear_, &QPushButton::clicked, this, [this] {
        text_->clear();
        setError({});
    });
    connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        if (!error_->isHidden()) setError({});
    });
    connect(list_, &PendingStudentListView::removeRequested, this, [this](int row) {
        preview_.erase(preview_.begin() + row);
        if (preview_.empty()) showText();
        else showPreview();
    });
    showText();
}

bool PasteStudentListDialog::showsPreview() const { return pages_->currentIndex() == 1; }

void PasteStudentListDialog::extract() {
    const QString text = text_->toPlainText();
    if (text.trimmed().isEmpty()) {
        setError(ClassTexts::importError(StudentImportResult::kNoStudentsExtracted));
        return;
    }
    const StudentImportResult result = StudentImportUtils::extractFromText(text);
    if (result.errorCode || result.names.isEmpty()) {
        setError(ClassTexts::importError(result.errorCode.value_or(StudentImportResult::kNoStudentsExtracted)));
        return;
    }
    preview_ = StudentImportUtils::namesToPendingStudents(result.names, classScopeId_, startPosition_, clock_);
    setError({});
    showPreview();
}

void PasteStudentListDialog::showText() {
    preview_.clear();
    pages_->setCurrentIndex(0);
    cancel_->setText(tr("Cancel"));
    confirm_->setText(tr("Extract"));
    confirm_->setEnabled(true);
    text_->setFocus();
}

void PasteStudentListDialog::showPreview() {
    pages_->setCurrentIndex(1);
    heading_->setText(ClassTexts::studentsExtracted(static_cast<std::int64_t>(preview_.size())));
    list_->setStudents(preview_);
    cancel_->setText(tr("Cancel"));
    confirm_->setText(tr("Confirm Import"));
    confirm_->setEnabled(!preview_.empty());
    list_->setFocus();
}

void PasteStudentListDialog::setError(const QString& error) {
    error_->setText(error);
    error_->setVisible(!error.isEmpty());
}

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
    if (!owner) return std::nullopt;
    if (read.errorCode) {
        AppNotificationService(notifications).showError(ClassTexts::importError(*read.errorCode));
        return std::nullopt;
    }
    if (read.isEmpty()) return std::nullopt;
    std::vector<PendingStudent> students =
        StudentImportUtils::namesToPendingStudents(read.names, classScopeId, startPosition, clock);
    ImportStudentsPreviewDialog preview(students, parent);
    if (desktop.runModal(preview) != QDialog::Accepted || !owner) return std::nullopt;
    return students;
}

}  // namespace sk
