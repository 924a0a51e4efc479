/*
 * Builds the feedback and bug report forms: each constructor fills one column from top to bottom
 * with a title, captions, input fields and a foot of two buttons. Nothing is sent or stored here;
 * a dialog only ends accepted or rejected, and what was typed stays in its fields for the caller
 * to read. Both constructors share the helpers for the multi-line field and the foot, and keep
 * pointers to the widgets that callers reach through the accessors.
 */
#include "features/settings/widgets/support_mail_dialogs.h"

#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/icons/material_icon.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

namespace sk {
namespace {

const QColor kStarColour(0xFF, 0xC1, 0x07);

// A multi-line field `lines` lines high, with its hint.
QPlainTextEdit* multiLineField(int lines, const QString& hint, QWidget* parent) {
    auto* field = new QPlainTextEdit(parent);
    field->setPlaceholderText(hint);
    // Without this, Tab would type a tab character and hold keyboard users inside the field.
    field->setTabChangesFocus(true);
    // The 20 pixels come on top of the text lines: with a line spacing of 16, three lines give 16
    // * 3 + 20 = 68.
    field->setFixedHeight(field->fontMetrics().lineSpacing() * lines + 20);
    return field;
}

// The foot of both dialogs: "Cancel" rejects, "Submit" (the default) accepts.
std::pair<QPushButton*, QPushButton*> addSubmitFoot(QDialog& dialog, QVBoxLayout& column, const QString& cancel,
                                                    const QString& submit) {
    const DialogFootButtons foot = dialogFootButtons(dialog);
    column.addLayout(foot.row);
    foot.cancel->setText(cancel);
    foot.confirm->setText(submit);
    QObject::connect(foot.confirm, &QPushButton::clicked, &dialog, &QDialog::accept);
    return {foot.cancel, foot.confirm};
}

}  // namespace

FeedbackDialog::FeedbackDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FeedbackDialog"));
    setWindowTitle(tr("Send Feedback"));
    setMinimumWidth(420);
    QVBoxLayout* column = dialogColumn(*this, 12);
    column->addWidget(dialogText(tr("Send Feedback"), DialogTextStyle::title, this));
    column->addWidget(dialogText(tr("How would you rate your experience?"), DialogTextStyle::body, this));
    auto* starRow = new QHBoxLayout;
    starRow->setSpacing(4);
    for (int star = 0; star < 5; ++star) {
        auto* button = new QPushButton(this);
        button->setFlat(true);
        // Push buttons in a dialog are auto-default from the start, so Enter on a focused star
        // would press that star instead of "Submit".
        button->setAutoDefault(false);
        button->setFixedSize(40, 40);
        button->setIconSize({32, 32});
        // The picture is fixed: stars 0 to 3 are filled and star 4 is an outline, and no click is
        // connected that would change it.
        button->setIcon(materialIcon(star < 4 ? u"star" : u"star_outline", kStarColour));
        button->setAccessibleName(tr("%1 stars").arg(star + 1));
        starRow->addWidget(button);
        stars_ << button;
    }
    starRow->addStretch(1);
    column->addLayout(starRow);
    column->addWidget(dialogText(tr("Your feedback"), DialogTextStyle::entryTitle, this));
    feedback_ = multiLineField(3, tr("Tell us what you think..."), this);
    feedback_->setAccessibleName(tr("Your feedback"));
    column->addWidget(feedback_);
    // The pair holds the cancel button first. Both halves have the same type, so the compiler
    // would not notice a swapped order.
    std::tie(cancel_, submit_) = addSubmitFoot(*this, *column, tr("Cancel"), tr("Submit"));
    feedback_->setFocus();
}

BugReportDialog::BugReportDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("BugReportDialog"));
    setWindowTitle(tr("Report a Bug"));
    setMinimumWidth(420);
    QVBoxLayout* column = dialogColumn(*this, 12);
    column->addWidget(dialogText(tr("Report a Bug"), DialogTextStyle::title, this));
    column->addWidget(dialogText(tr("Bug Title"), DialogTextStyle::entryTitle, this));
    title_ = new QLineEdit(this);
    title_->setPlaceholderText(tr("Brief description of the issue"));
    title_->setAccessibleName(tr("Bug Title"));
    column->addWidget(title_);
    column->addWidget(dialogText(tr("Description"), DialogTextStyle::entryTitle, this));
    description_ = multiLineField(4, tr("Please describe the bug in detail"), this);
    description_->setAccessibleName(tr("Description"));
    column->addWidget(description_);
    std::tie(cancel_, submit_) = addSubmitFoot(*this, *column, tr("Cancel"), tr("Submit"));
    title_->setFocus();
}

}  // namespace sk
