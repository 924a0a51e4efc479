/*
 * Builds the two modal questions of the reuse flow, which answer through their result code. In the
 * chooser the radio buttons share one button group whose ids are the row indices, so an accepted
 * dialog's selectedRow() can index the caller's candidates directly. The group's toggle signal
 * also keeps the confirm button enabled only while a row is selected. Both dialogs use the same
 * helper for the way out without a class, but place its button differently.
 */
#include "features/records/reuse/saved_record_reuse_dialogs.h"

#include "features/records/reuse/saved_record_reuse_texts.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/buttons/button_role.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace sk {
namespace {

// "Continue Without Class", a text button that finishes the dialog with its own result code.
QPushButton* makeContinueWithoutClassButton(QDialog& dialog) {
    auto* button = new QPushButton(SavedRecordReuseTexts::tr("Continue Without Class"), &dialog);
    button->setObjectName(QStringLiteral("ContinueWithoutClassButton"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // this one instead of the confirm button.
    button->setAutoDefault(false);
    applyButtonRole(*button, ButtonRole::text);
    // The code is 2, apart from QDialog's Rejected (0) and Accepted (1), so the caller can tell
    // the three answers from each other.
    QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(kContinueWithoutClassResult); });
    return button;
}

// Puts the button before the confirm button of the foot.
void insertBeforeConfirm(QPushButton* button, const DialogFootButtons& foot) {
    // With the confirm button at index 3, the new button takes 3, the gap 4, and the confirm
    // button moves to 5.
    const int confirmAt = foot.row->indexOf(foot.confirm);
    foot.row->insertWidget(confirmAt, button);
    foot.row->insertSpacing(confirmAt + 1, 8);
}

QWidget* reuseChoiceRowWidget(const ReuseChoiceRow& row, QButtonGroup& group, int index, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(0);
    auto* radio = new QRadioButton(row.title, box);
    radio->setObjectName(QStringLiteral("ReuseChoiceRow%1").arg(index));
    // Each radio button has a box of its own as parent, so Qt's exclusion among siblings does not
    // link the rows; the shared group does. The index becomes the id that selectedRow() returns.
    group.addButton(radio, index);
    layout->addWidget(radio);
    if (!row.subtitle.isEmpty()) {
        QLabel* subtitle = dialogText(row.subtitle, DialogTextStyle::small, box);
        // Indents the subtitle by the radio button's height plus 4: a button 20 pixels high gives
        // 24.
        subtitle->setContentsMargins(radio->sizeHint().height() + 4, 0, 0, 0);
        layout->addWidget(subtitle);
    }
    return box;
}

}  // namespace

ReuseChooserDialog::ReuseChooserDialog(const ReuseChooserTexts& texts, QWidget* parent)
    : QDialog(parent), rows_(new QButtonGroup(this)) {
    setModal(true);
    setWindowTitle(texts.title);
    setFixedWidth(420);
    QVBoxLayout* layout = dialogColumn(*this, 16);
    layout->addWidget(dialogText(texts.title, DialogTextStyle::title, this));

    // Made without a parent, as the scroll area takes ownership in setWidget().
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(dialogText(texts.message, DialogTextStyle::body, content));
    for (std::size_t i = 0; i < texts.rows.size(); ++i) {
        column->addWidget(reuseChoiceRowWidget(texts.rows[i], *rows_, static_cast<int>(i), content));
    }
    column->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ReuseChooserRows"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    // Measured after the rows are in. A content hint of 200 gives a minimum of 200, while 900 is
    // cut to 360 and the rest scrolls.
    scroll->setMinimumHeight(qMin(content->sizeHint().height(), 360));
    layout->addWidget(scroll, 1);

    const DialogFootButtons foot = dialogFootButtons(*this);
    foot.cancel->setText(SavedRecordReuseTexts::tr("Cancel"));
    confirm_ = foot.confirm;
    confirm_->setText(texts.confirmLabel);
    connect(confirm_, &QPushButton::clicked, this, &QDialog::accept);
    if (texts.continueWithoutClass) {
        // Three buttons do not fit the width in every language: the way out without a class gets
        // a row of its own above the others.
        continueWithoutClass_ = makeContinueWithoutClassButton(*this);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(continueWithoutClass_);
        layout->addLayout(row);
    }
    layout->addLayout(foot.row);

    connect(rows_, &QButtonGroup::idToggled, this, [this] { confirm_->setEnabled(selectedRow() >= 0); });
    // Without rows this finds no button and no toggle signal comes, so the next line is what
    // disables the confirm button.
    selectRow(0);
    confirm_->setEnabled(selectedRow() >= 0);
}

int ReuseChooserDialog::selectedRow() const { return rows_->checkedId(); }

// A row that does not exist is ignored and the selection stays as it was.
void ReuseChooserDialog::selectRow(int row) {
    if (QAbstractButton* button = rows_->button(row)) button->setChecked(true);
}

MissingClassDialog::MissingClassDialog(QWidget* parent) : QDialog(parent) {
    setModal(true);
    const QString title = SavedRecordReuseTexts::tr("Class Not Found");
    setWindowTitle(title);
    QVBoxLayout* layout = dialogColumn(*this, 16);
    layout->addWidget(dialogText(title, DialogTextStyle::title, this));
    QLabel* message = dialogText(SavedRecordReuseTexts::tr("The class used by this record is not available in the "
                                                           "app. Create it first, or continue without selecting a "
                                                           "class."),
                                 DialogTextStyle::body, this);
    // This dialog has no fixed width, so the message's minimum keeps it from getting narrower than
    // the text needs to read well.
    message->setMinimumWidth(320);
    layout->addWidget(message);
    const DialogFootButtons foot = dialogFootButtons(*this);
    foot.cancel->setText(SavedRecordReuseTexts::tr("Cancel"));
    foot.confirm->setText(SavedRecordReuseTexts::tr("Create Class"));
    insertBeforeConfirm(makeContinueWithoutClassButton(*this), foot);
    connect(foot.confirm, &QPushButton::clicked, this, &QDialog::accept);
    layout->addLayout(foot.row);
}

}  // namespace sk
