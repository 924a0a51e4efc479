/*
 * Turns the buttons and shortcuts of edit mode into calls to the ListEditController, which holds
 * the state. The controller's `changed` signal leads back to showState, which sets what is
 * enabled. Button and shortcut share one method, so save() and cancel() check for themselves
 * whether they may run: a shortcut does not care that a button is disabled.
 */
#include "ui/lists/list_edit_toolbar.h"

#include "core/logging/log.h"
#include "state/lists/list_edit_controller.h"
#include "ui/dialogs/discard_changes_dialog.h"
#include "ui/theme/sized_font.h"
#include "ui/widgets/buttons/button_role.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include <exception>

namespace sk {
namespace {

// Runs a save; what fails is logged, and edit mode stays open for another try.
QCoro::Task<> runSave(ListEditController& controller) {
    try {
        // The caller drops the task, so an exception that left this coroutine would reach nobody.
        // The controller must live until the save has ended.
        co_await controller.save();
    } catch (const std::exception& error) {
        log(QStringLiteral("List save failed"), QStringLiteral("ListEditToolbar"), LogLevel::severe,
            QString::fromUtf8(error.what()));
    }
}

}  // namespace

ListEditToolbar::ListEditToolbar(ListEditController& controller, DesktopSeam& desktop, QWidget* parent)
    : QWidget(parent), controller_(controller), desktop_(desktop) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    cancel_ = new QPushButton(this);
    applyButtonRole(*cancel_, ButtonRole::dangerOutlined);
    row->addWidget(cancel_);
    title_ = new QLabel(this);
    title_->setAlignment(Qt::AlignCenter);
    title_->setFont(sizedFont(title_->font(), 14, QFont::DemiBold));
    // Lets the title shrink below the width of its text, so a narrow window keeps both buttons
    // whole.
    title_->setMinimumWidth(1);
    row->addWidget(title_, 1);
    save_ = new QPushButton(this);
    applyButtonRole(*save_, ButtonRole::filled);
    row->addWidget(save_);

    connect(cancel_, &QPushButton::clicked, this, &ListEditToolbar::cancel);
    connect(save_, &QPushButton::clicked, this, &ListEditToolbar::save);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &ListEditToolbar::cancel);
    auto* saveKey = new QShortcut(QKeySequence::Save, this);
    saveKey->setContext(Qt::WindowShortcut);
    connect(saveKey, &QShortcut::activated, this, &ListEditToolbar::save);
    connect(&controller_, &ListEditController::changed, this, &ListEditToolbar::showState);
    showState();
    retranslate();
}

void ListEditToolbar::save() {
    if (controller_.canSave()) runSave(controller_);
}

void ListEditToolbar::cancel() {
    // The button's state doubles as the guard for Escape: showState disables it while a save runs.
    if (!cancel_->isEnabled()) return;
    // The question is passed as a function, which leaves it to the controller whether and when to
    // ask.
    controller_.cancel([this] { return askDiscardChanges(desktop_, this); });
}

void ListEditToolbar::showState() {
    cancel_->setEnabled(!controller_.isSaving());
    save_->setEnabled(controller_.canSave());
}

void ListEditToolbar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void ListEditToolbar::retranslate() {
    cancel_->setText(tr("Cancel"));
    title_->setText(tr("Edit Mode"));
    save_->setText(tr("Save"));
}

}  // namespace sk
