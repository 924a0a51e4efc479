/*
 * Builds a modal dialog around a DependencyImpactContent and turns the way it closes into an
 * optional bool. The constructor settles how many entries show, fills a scrolling body with the
 * message, rows and more text, then adds buttons that each end the dialog with their own result
 * code. answer() reads that code back, so it is meant to be asked after the dialog has closed. A
 * second, plainer dialog with a single OK button reports that the link IDs have run out.
 */
#include "ui/dialogs/dependency_impact_dialog.h"

#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

// The texts take the spare width, which pushes the pill to the end of the row. The bottom margin
// of 8 is what separates the rows, as the column they go into has no spacing of its own.
QWidget* entryRow(const DependencyImpactEntry& entry, const QString& archivedLabel, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(dialogText(entry.title, DialogTextStyle::entryTitle, row));
    texts->addWidget(dialogText(entry.subtitle, DialogTextStyle::small, row));
    layout->addLayout(texts, 1);
    if (entry.archived) {
        layout->addSpacing(8);
        layout->addWidget(new DialogPill(archivedLabel, row), 0, Qt::AlignVCenter);
    }
    return row;
}

}  // namespace

// listing_ is computed from content_, not from the parameter, which has been moved from by then.
// This relies on content_ being declared before listing_ in the class, since members are
// initialised in declaration order.
DependencyImpactDialog::DependencyImpactDialog(DependencyImpactContent content, QWidget* parent)
    : QDialog(parent), content_(std::move(content)),
      listing_(listDependencyImpact(content_.entries.size(), content_.maxShownEntries)) {
    setModal(true);
    setWindowTitle(content_.title);
    auto* layout = dialogColumn(*this, 16);
    layout->addWidget(dialogText(content_.title, DialogTextStyle::title, this));

    auto* body = new QWidget;
    body->setFixedWidth(440);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(dialogText(content_.message, DialogTextStyle::body, body));
    if (listing_.shownCount > 0) column->addSpacing(12);
    for (int i = 0; i < listing_.shownCount; ++i)
        column->addWidget(entryRow(content_.entries[std::size_t(i)], content_.archivedLabel, body));
    // moreLabel may be an empty function, and calling one throws; the line is then left out and
    // moreText() returns an empty string.
    if (listing_.hiddenCount > 0 && content_.moreLabel) {
        more_ = dialogText(content_.moreLabel(listing_.hiddenCount), DialogTextStyle::small, body);
        column->addWidget(more_);
    }
    auto* scroll = new AppSilkySingleChildScrollView(body, {}, this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumWidth(440 + 2);
    // Measured after the body is filled, so the hint counts its rows. A hint of 200 asks for 202,
    // while one of 900 asks for 360 and leaves the rest to scrolling.
    scroll->setMinimumHeight(std::min(body->sizeHint().height() + 2, 360));
    layout->addWidget(scroll, 1);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto addButton = [&](const QString& label, ButtonRole role, int result) {
        auto* button = new QPushButton(label, this);
        button->setAutoDefault(false);
        applyButtonRole(*button, role);
        // The slot copies result, because the parameters of addButton are gone by the time the
        // button is clicked.
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        row->addWidget(button);
        return button;
    };
    if (!content_.confirmLabel) {
        addButton(content_.closeLabel, ButtonRole::filled, kAnsweredNo)->setDefault(true);
    } else {
        addButton(content_.cancelLabel, ButtonRole::text, kAnsweredNo);
        row->addSpacing(8);
        addButton(*content_.confirmLabel, content_.destructive ? ButtonRole::danger : ButtonRole::filled, Accepted)
            ->setDefault(true);
    }
    layout->addLayout(row);
}

QString DependencyImpactDialog::moreText() const { return more_ ? more_->text() : QString(); }

QList<QPushButton*> DependencyImpactDialog::buttons() const { return findChildren<QPushButton*>(); }

// Escape leaves QDialog's Rejected, 0, which matches neither test and so gives no answer.
// kAnsweredNo is 2 to stay apart from both Rejected and Accepted, 1.
std::optional<bool> DependencyImpactDialog::answer() const {
    if (result() == Accepted) return true;
    if (result() == kAnsweredNo) return false;
    return std::nullopt;
}

// Callers have to look at the value and not only at its presence: an optional that holds false
// still counts as true in a condition.
std::optional<bool> showDependencyImpactDialog(QWidget* parent, DependencyImpactContent content) {
    DependencyImpactDialog dialog(std::move(content), parent);
    dialog.exec();
    return dialog.answer();
}

// The caller owns the dialog even when it has a parent. Destroying it through the pointer also
// takes it off the parent's list of children, so it has to go before the parent does, or it would
// be deleted twice.
std::unique_ptr<QDialog> makeConnectionLinkLimitDialog(QWidget* parent) {
    auto dialog = std::make_unique<QDialog>(parent);
    dialog->setModal(true);
    const QString title = QCoreApplication::translate("ConnectionLinkLimitDialog", "No Link IDs Available");
    dialog->setWindowTitle(title);
    auto* layout = dialogColumn(*dialog, 16);
    layout->addWidget(dialogText(title, DialogTextStyle::title, dialog.get()));
    auto* message = dialogText(QCoreApplication::translate("ConnectionLinkLimitDialog", "Delete or disconnect at least one connected form bundle before adding "
                                                                 "another one. Link IDs are limited from #A-0 to #Z-9."),
                               DialogTextStyle::body, dialog.get());
    message->setMinimumWidth(360);
    layout->addWidget(message);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, dialog.get());
    applyButtonRole(*buttons->button(QDialogButtonBox::Ok), ButtonRole::text);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.get(), &QDialog::accept);
    layout->addWidget(buttons);
    return dialog;
}

// The temporary pointer lives to the end of the statement, so the dialog outlasts exec() and is
// destroyed right after it.
void showConnectionLinkLimitDialog(QWidget* parent) { makeConnectionLinkLimitDialog(parent)->exec(); }

}  // namespace sk
