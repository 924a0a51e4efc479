/*
 * Builds the prompt that offers a newer program version and keeps it up to date. The constructor
 * chooses the lines from the given status and adds the labels whose text can change while still
 * empty. retranslate() fills the translated ones, at the start and after each language change,
 * while showInstallState() sets the install line, the progress bar and whether the buttons are
 * enabled, each time the install controller reports a change.
 */
#include "ui/root/app_update_dialog.h"

#include "ui/dialogs/dialog_parts.h"

#include <QEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace sk {
namespace {

constexpr int kUpdatePromptColumnWidth = 420;

bool isRequiredUpdate(const AppUpdateStatus& status) { return status.availability == AppUpdateAvailability::required; }

// The install note, in English in every language.
QString updateInstallNote(const AppUpdateStatus& status) {
    if (status.platform == u"windows")
        return QStringLiteral("Windows will download an installer EXE, verify it, then open it. The app may close "
                              "while the installer continues.");
    if (status.platform == u"linux")
        return QStringLiteral("Linux will download the update package, verify it, then show it in your file manager.");
    // Any platform name other than the two above gets the Android text.
    return QStringLiteral("Android will download an APK, verify it, then hand it to the system installer. Android "
                          "may also ask you to allow installs from this app.");
}

}  // namespace

QString appUpdatePackageSizeText(std::int64_t bytes) {
    if (bytes >= 1048576) return QString::number(double(bytes) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
    if (bytes < 1024) return QString::number(bytes) + QStringLiteral(" B");
    return QString::number(double(bytes) / 1024.0, 'f', 1) + QStringLiteral(" KB");
}

// The controller is held by reference and must outlive the dialog.
AppUpdateDialog::AppUpdateDialog(AppUpdateStatus status, AppUpdateInstallController& controller, QWidget* parent)
    : QDialog(parent), status_(std::move(status)), controller_(controller) {
    setObjectName(QStringLiteral("AppUpdateDialog"));
    setModal(true);
    auto* outer = dialogColumn(*this, 16);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto* column = new QWidget(scroll);
    column->setFixedWidth(kUpdatePromptColumnWidth);
    auto* lines = new QVBoxLayout(column);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(12);
    // Each line is laid out and recorded in the same order, so shownLines() lists them from top to
    // bottom.
    const auto addLine = [&](const QString& text, DialogTextStyle style) {
        QLabel* line = dialogText(text, style, column);
        lines->addWidget(line);
        lines_.append(line);
        return line;
    };
    title_ = addLine({}, DialogTextStyle::title);
    summary_ = addLine({}, DialogTextStyle::body);
    // Whether this line and the other conditional ones exist is settled here, once. Their text
    // does not depend on the language, so no pointer to them is kept for retranslate().
    if (isRequiredUpdate(status_))
        addLine(QStringLiteral("You can continue anyway for now, but newer hosted services may stop working until "
                               "this device reaches at least ") +
                    status_.minimumSupportedVersion + u'.',
                DialogTextStyle::error);
    if (status_.canInstallInApp()) addLine(updateInstallNote(status_), DialogTextStyle::small);
    current_ = addLine({}, DialogTextStyle::body);
    latest_ = addLine({}, DialogTextStyle::body);
    if (status_.sizeBytes)
        addLine(QStringLiteral("Package size: ") + appUpdatePackageSizeText(*status_.sizeBytes), DialogTextStyle::body);
    if (status_.releaseNotes && !status_.releaseNotes->trimmed().isEmpty())
        addLine(*status_.releaseNotes, DialogTextStyle::small);
    installStatus_ = addLine({}, DialogTextStyle::body);
    progress_ = new QProgressBar(column);
    progress_->setTextVisible(false);
    progress_->setFixedHeight(6);
    lines->addWidget(progress_);
    lines->addStretch(1);
    scroll->setWidget(column);
    scroll->setMinimumWidth(kUpdatePromptColumnWidth);
    // The minimum height follows the column's size hint up to 480; a hint of 700 still gives 480,
    // and the area scrolls.
    scroll->setMinimumHeight(std::min(column->sizeHint().height(), 480));
    outer->addWidget(scroll, 1);

    const DialogFootButtons foot = dialogFootButtons(*this);
    dismiss_ = foot.cancel;
    primary_ = foot.confirm;
    dismiss_->setObjectName(QStringLiteral("AppUpdateDismissButton"));
    primary_->setObjectName(QStringLiteral("AppUpdatePrimaryButton"));
    // The dismiss button closes a required prompt too, which Escape does not.
    disconnect(dismiss_, &QPushButton::clicked, this, &QDialog::reject);
    // done() goes around the reject() override, which ignores the call for a required update; the
    // dialog still ends with the result Rejected.
    connect(dismiss_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(primary_, &QPushButton::clicked, this, &AppUpdateDialog::primaryPressed);
    outer->addLayout(foot.row);

    // Both run once by hand, so that the labels added empty have their text before the dialog is
    // first shown.
    retranslate();
    showInstallState();
    connect(&controller_, &AppUpdateInstallController::changed, this, &AppUpdateDialog::showInstallState);
}

// Hidden lines are left out, such as the install status while the controller is idle.
QStringList AppUpdateDialog::shownLines() const {
    QStringList shown;
    for (const QLabel* line : lines_)
        if (!line->isHidden()) shown.append(line->text());
    return shown;
}

// Escape and the window's close request both arrive here, so neither closes a required update.
void AppUpdateDialog::reject() {
    if (isRequiredUpdate(status_)) return;
    QDialog::reject();
}

void AppUpdateDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

void AppUpdateDialog::retranslate() {
    const bool required = isRequiredUpdate(status_);
    title_->setText(required ? tr("Update Required") : tr("Update Available"));
    setWindowTitle(title_->text());
    summary_->setText(required ? tr("This version is behind the minimum supported release for %1.").arg(status_.platform)
                               : tr("A newer %1 release is available for %2.").arg(status_.channel, status_.platform));
    current_->setText(tr("Current: %1").arg(status_.currentVersion));
    latest_->setText(tr("Latest: %1").arg(status_.latestVersion));
    dismiss_->setText(required ? tr("Continue Anyway") : tr("Later"));
    // Installing in the app takes precedence over a plain download; a status that allows neither
    // leaves a button that says Close.
    if (status_.canInstallInApp()) {
        primary_->setText(QStringLiteral("Download and Install"));
    } else if (status_.canDownload()) {
        primary_->setText(tr("Download Update"));
    } else {
        primary_->setText(tr("Close"));
    }
}

void AppUpdateDialog::showInstallState() {
    const AppUpdateInstallState& state = controller_.state();
    const bool running = isRunningInstallPhase(state.phase);
    installStatus_->setVisible(state.phase != AppUpdateInstallPhase::idle);
    // A state without a message of its own falls back to this fixed text.
    installStatus_->setText(state.message.value_or(QStringLiteral("Preparing update installer...")));
    progress_->setVisible(running);
    const double share = std::clamp(state.progress, 0.0, 1.0);
    // Progress of 0.25 becomes 250 of 1000. At 0 the range is set to 0 to 0, which QProgressBar
    // shows as a busy indicator without a position. The clamp above keeps a value such as 1.2 at
    // the full 1000.
    if (share > 0.0) {
        progress_->setRange(0, 1000);
        progress_->setValue(int(share * 1000.0));
    } else {
        progress_->setRange(0, 0);
    }
    // Both buttons are off during a running phase and come back with the change that ends it.
    dismiss_->setEnabled(!running);
    primary_->setEnabled(!running);
}

}  // namespace sk
