/*
 * Shows a modal choice between letting the deletion go on and opening the website's login page to
 * restore the account. Both buttons end in done(Accepted), since reject() is emptied, while a
 * failed opening leaves the dialog open for another try. setRestoring() and retranslate() share
 * `restoring_`, so that a language change cannot write text over the busy ring.
 */
#include "ui/account/account_pending_deletion_dialog.h"

#include "core/logging/log.h"
#include "domain/text/date_pattern_format.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/icons/progress_ring_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace sk {
namespace {

// 30 days × 86,400 s = 2,592,000 s, times 1,000,000 gives 2,592,000,000,000 µs, which needs 64
// bits. A request on 1 March at 10:00 UTC is thus due on 31 March at 10:00 UTC.
constexpr std::int64_t kPendingDeletionPurgeDelayMicros = 2'592'000LL * 1'000'000LL;
const QString kAccountRecoveryReturnPath = QStringLiteral("/apps/quennet/profile.html");

}  // namespace

Timestamp accountScheduledPurgeTime(const Timestamp& requestedAt) {
    return Timestamp::fromMicrosecondsSinceEpoch(requestedAt.microsecondsSinceEpoch() + kPendingDeletionPurgeDelayMicros,
                                                 requestedAt.isUtc());
}

AccountPendingDeletionDialog::AccountPendingDeletionDialog(const Timestamp& requestedAt,
                                                           QuennetAccountWebsiteOpener openWebsite, QWidget* parent)
    : QDialog(parent), requestedAt_(requestedAt), openWebsite_(std::move(openWebsite)) {
    setModal(true);
    // A close request that still comes, as from a shortcut, ends in QDialog's call of the emptied
    // reject() and is ignored.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    QVBoxLayout* column = dialogColumn(*this, 16);
    const QColor error = installedColorScheme().error;

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    auto* warning = new QLabel(this);
    warning->setPixmap(materialIcon(u"warning_amber", error).pixmap(24, 24));
    titleRow->addWidget(warning);
    // Made empty: retranslate() at the end of the constructor writes the texts, as it does on a
    // language change.
    title_ = dialogText({}, DialogTextStyle::title, this);
    QPalette titlePalette = title_->palette();
    titlePalette.setColor(QPalette::WindowText, error);
    title_->setPalette(titlePalette);
    titleRow->addWidget(title_, 1);
    column->addLayout(titleRow);

    message_ = dialogText({}, DialogTextStyle::body, this);
    message_->setMaximumWidth(480);
    message_->setMinimumWidth(360);
    column->addWidget(message_);

    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    proceed_ = new QPushButton(this);
    applyButtonRole(*proceed_, ButtonRole::dangerText);
    // A button in a QDialog is auto-default unless told otherwise and would take Enter when
    // focused; switched off, Enter goes to the restore button.
    proceed_->setAutoDefault(false);
    foot->addWidget(proceed_);
    foot->addSpacing(8);
    restore_ = new QPushButton(this);
    applyButtonRole(*restore_, ButtonRole::filled);
    restore_->setDefault(true);
    foot->addWidget(restore_);
    column->addLayout(foot);

    connect(proceed_, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(restore_, &QPushButton::clicked, this, &AccountPendingDeletionDialog::restore);
    retranslate();
}

void AccountPendingDeletionDialog::restore() {
    if (restoring_) return;
    setRestoring(true);
    // The opener is outside code and the dialog may be gone when it returns, so both endings check
    // before touching a member.
    QPointer<AccountPendingDeletionDialog> self(this);
    try {
        // An unset opener and a false answer are thrown, so they share the log and the re-enabling
        // with an opener that throws.
        if (!openWebsite_ || !openWebsite_(QuennetAccountWebsitePage::login, kAccountRecoveryReturnPath))
            throw std::runtime_error("Unable to open the Quennet website right now.");
        if (self) done(QDialog::Accepted);
    } catch (const std::exception& failure) {
        log(QStringLiteral("Opening website account recovery failed."), QStringLiteral("_AccountPendingDeletionDialog"),
            LogLevel::warning, QString::fromUtf8(failure.what()));
        if (self) setRestoring(false);
    }
}

void AccountPendingDeletionDialog::setRestoring(bool restoring) {
    // Set first, because retranslate() below writes the restore button's text only when this is
    // false.
    restoring_ = restoring;
    proceed_->setEnabled(!restoring);
    restore_->setEnabled(!restoring);
    if (restoring) {
        restore_->setText({});
        restore_->setIcon(progressRingIcon(installedColorScheme().onPrimary));
        restore_->setIconSize(QSize(18, 18));
    } else {
        restore_->setIcon({});
        retranslate();
    }
}

void AccountPendingDeletionDialog::retranslate() {
    setWindowTitle(tr("Account Pending Deletion"));
    title_->setText(tr("Account Pending Deletion"));
    const QString date = formatLocalLongDate(accountScheduledPurgeTime(requestedAt_));
    message_->setText(tr("Your account is scheduled for permanent deletion on %1. Would you like to restore it and "
                         "continue using the app?")
                          .arg(date));
    proceed_->setText(tr("Proceed with Deletion"));
    // While the ring shows, the text stays empty; setRestoring(false) later writes it in the
    // language then in use.
    if (!restoring_) restore_->setText(tr("Restore Account"));
}

void AccountPendingDeletionDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

bool showAccountPendingDeletionDialog(QWidget* parent, const Timestamp& requestedAt, DesktopSeam& desktop,
                                      const QuennetAccountWebsiteOpener& openWebsite) {
    // The dialog holds its own copy of the opener and lives on the stack for the modal run.
    AccountPendingDeletionDialog dialog(requestedAt, openWebsite, parent);
    desktop.runModal(dialog);
    return dialog.answer();
}

}  // namespace sk
