/*
 * Shows the shared update check as a card and lets the user start a check, an in-app install or a
 * browser download. State flows one way: a button press asks the sources to act, their changed
 * signal leads to showState, and that redraws the card from the current status and install state
 * instead of keeping copies. Checks and installs run as coroutines that may outlast the card, so
 * each tests that the card still lives before it touches a member. Results of a press are reported
 * as notifications, apart from what the panel shows.
 */
#include "features/settings/widgets/update_section.h"

#include "application/errors/user_facing_error.h"
#include "features/settings/settings_page_parts.h"
#include "state/update/app_update_install_controller.h"
#include "state/update/app_update_sources.h"
#include "ui/root/app_update_dialog.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace sk {
namespace {

// The panel under the card's heading: the highest surface container, faded, with round corners.
class StatusPanelFrame final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The colour scheme is read on each paint, so a new theme shows with the next repaint. An
    // alpha of 140 out of 255 lets a little under half of the background through.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = installedColorScheme().surfaceContainerHighest;
        fill.setAlpha(140);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 12, 12);
        painter.fillPath(shape, fill);
    }
};

// The caller picks the mode through the range: 0 to 0 makes Qt draw a moving busy bar, any wider
// range shows a share of the work.
QProgressBar* progressBar(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setTextVisible(false);
    bar->setFixedHeight(4);
    return bar;
}

enum class InstallerPlatform { windows, linux, android };

// The comparison is exact, and every name other than the two tested, an empty one included, counts
// as android.
InstallerPlatform installerPlatform(const QString& platform) {
    if (platform == QStringLiteral("windows")) return InstallerPlatform::windows;
    if (platform == QStringLiteral("linux")) return InstallerPlatform::linux;
    return InstallerPlatform::android;
}

bool isHttpsAddress(const QUrl& address) {
    return address.isValid() && address.scheme() == QStringLiteral("https") && !address.host().isEmpty();
}

}  // namespace

// This is a free function, so it borrows UpdateSection::tr to keep its texts in the card's
// translation context. An available update has two wordings, depending on whether the app can
// install it itself.
QString manualUpdateCheckMessage(const AppUpdateStatus& status) {
    const QString& latest = status.latestVersion;
    switch (status.availability) {
        case AppUpdateAvailability::required:
            return status.canInstallInApp()
                       ? UpdateSection::tr("Update required. Version %1 is ready to download and install.").arg(latest)
                       : UpdateSection::tr("Update required. Version %1 is available.").arg(latest);
        case AppUpdateAvailability::optional:
            return status.canInstallInApp()
                       ? UpdateSection::tr("Update available. Version %1 is ready to download and install.").arg(latest)
                       : UpdateSection::tr("Update available. Version %1 is ready to download.").arg(latest);
        case AppUpdateAvailability::upToDate:
            return UpdateSection::tr("You are already on the latest published version.");
        case AppUpdateAvailability::unavailable:
            break;
    }
    // Only the unavailable case gets here; the cases above return their own text and leave the
    // status message unused.
    if (status.message) return *status.message;
    return UpdateSection::tr("Update service unavailable right now.");
}

// Builds the widgets once, without their translated texts. Later updates only change texts,
// visibility, icons and ranges, so the pointers stay the same for the life of the card.
UpdateSection::UpdateSection(QString currentVersion, AppUpdateSources& sources, AppNotificationService notifications,
                             DesktopSeam& desktop, QWidget* parent)
    : QWidget(parent),
      currentVersion_(std::move(currentVersion)),
      sources_(sources),
      notifications_(notifications),
      desktop_(desktop) {
    setObjectName(QStringLiteral("UpdateSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    auto* headings = new QVBoxLayout;
    headings->setSpacing(2);
    heading_ = settingsCardHeading(this);
    about_ = settingsCardText(13, true, this);
    headings->addWidget(heading_);
    headings->addWidget(about_);
    header->addLayout(headings, 1);
    check_ = new QPushButton(this);
    check_->setObjectName(QStringLiteral("UpdateCheckNow"));
    applyButtonRole(*check_, ButtonRole::tonal);
    check_->setAutoDefault(false);
    header->addWidget(check_, 0, Qt::AlignTop);
    column->addLayout(header);

    loading_ = progressBar(this);
    // An empty range makes this a busy bar, as the check reports no share of work done.
    loading_->setRange(0, 0);
    column->addWidget(loading_);
    error_ = settingsCardText(14, false, this);
    column->addWidget(error_);

    panel_ = new StatusPanelFrame(this);
    auto* panel = new QVBoxLayout(panel_);
    panel->setContentsMargins(12, 12, 12, 12);
    panel->setSpacing(6);
    headline_ = settingsCardText(15, false, panel_);
    headline_->setFont(sizedFont(headline_->font(), 15, QFont::DemiBold));
    detail_ = settingsCardText(14, false, panel_);
    latest_ = settingsCardText(14, false, panel_);
    size_ = settingsCardText(14, false, panel_);
    installNote_ = settingsCardText(12, true, panel_);
    notes_ = settingsCardText(12, true, panel_);
    phase_ = settingsCardText(14, false, panel_);
    // The order here is the order on screen. shownPanelLines walks the same list, so a line added
    // or moved here has to change there too.
    for (QLabel* line : {headline_, detail_, latest_, size_, installNote_, notes_, phase_}) {
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        panel->addWidget(line);
    }
    installBar_ = progressBar(panel_);
    panel->addWidget(installBar_);
    buttons_ = new QWidget(panel_);
    auto* flow = new FlowLayout(buttons_, 12, 12);
    flow->setContentsMargins(0, 6, 0, 0);
    download_ = new QPushButton(buttons_);
    download_->setObjectName(QStringLiteral("UpdateDownload"));
    applyButtonRole(*download_, ButtonRole::filled);
    link_ = new QPushButton(buttons_);
    link_->setObjectName(QStringLiteral("UpdateOpenDownloadLink"));
    applyButtonRole(*link_, ButtonRole::outlined);
    // Inside a dialog an auto-default button would react to Enter; these two should start a
    // download only when pressed themselves.
    for (QPushButton* button : {download_, link_}) {
        button->setAutoDefault(false);
        flow->addWidget(button);
    }
    panel->addWidget(buttons_);
    panel->addStretch(1);
    column->addWidget(panel_);

    current_ = settingsCardText(12, true, this);
    column->addWidget(current_);
    column->addStretch(1);

    connect(check_, &QPushButton::clicked, this, &UpdateSection::checkNow);
    connect(download_, &QPushButton::clicked, this, &UpdateSection::pressDownload);
    connect(link_, &QPushButton::clicked, this, [this] {
        // The status is read at the moment of the click, since a check may have replaced it after
        // the button was drawn. canDownload is tested before the address is dereferenced.
        const AsyncValue<AppUpdateStatus> status = sources_.status();
        if (status.hasData() && status.data().canDownload()) openDownload(*status.data().downloadUrl);
    });
    connect(&sources_, &AppUpdateSources::changed, this, &UpdateSection::showState);
    // This has to come last: it fills in the texts and then runs showState, which touches widgets
    // from all parts of the card and needs them to exist.
    retranslate();
}

// Uses isHidden and not isVisible: a line counts as shown unless it was hidden itself, so the
// result also holds while the card or its page is not on screen. A hidden panel gives an empty
// list.
QStringList UpdateSection::shownPanelLines() const {
    QStringList lines;
    if (panel_->isHidden()) return lines;
    for (const QLabel* line : {headline_, detail_, latest_, size_, installNote_, notes_, phase_})
        if (!line->isHidden()) lines << line->text();
    return lines;
}

// The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
// handle.
void UpdateSection::checkNow() { runCheck(); }

// Waits for the sources' check and turns its outcome into one notification. An empty optional, or
// a value with neither data nor error, ends without one.
QCoro::Task<> UpdateSection::runCheck() {
    const QPointer<UpdateSection> alive(this);
    QCoro::Task<std::optional<AsyncValue<AppUpdateStatus>>> checking = sources_.checkNow();
    const std::optional<AsyncValue<AppUpdateStatus>> checked = co_await std::move(checking);
    // The card may have been destroyed during the wait, so this test must stay ahead of the first
    // use of a member.
    if (!alive || !checked) co_return;
    if (checked->hasData()) {
        notifications_.showInfo(manualUpdateCheckMessage(checked->data()));
    } else if (checked->hasError()) {
        notifications_.showError(tr("Unable to check updates: %1").arg(checked->errorMessage()));
    }
}

// Chooses the path by the current status: the install controller when the app can install the
// package itself, otherwise the browser. Without data or without something to download the press
// does nothing.
void UpdateSection::pressDownload() {
    const AsyncValue<AppUpdateStatus> status = sources_.status();
    if (!status.hasData() || !status.data().canDownload()) return;
    if (status.data().canInstallInApp()) {
        downloadAndInstall(status.data());
    } else {
        openDownload(*status.data().downloadUrl);
    }
}

// The status is taken by value because the coroutine goes on after pressDownload has returned and
// its local status is gone. A reference would dangle after the first suspension.
QCoro::Task<> UpdateSection::downloadAndInstall(AppUpdateStatus status) {
    const QPointer<UpdateSection> alive(this);
    std::exception_ptr failure;
    try {
        QCoro::Task<void> installing = sources_.installs().downloadAndInstall(status);
        co_await std::move(installing);
    } catch (...) {
        // The exception is only kept here and reported below, so that one test of the card's life
        // covers both success and failure.
        failure = std::current_exception();
    }
    if (!alive) co_return;
    if (failure) {
        notifications_.showError(
            userFacingErrorMessage(failure, tr("Unable to prepare the update installer right now.")));
        co_return;
    }
    // The message follows the platform named in the status that was installed, not the system the
    // app was built for.
    switch (installerPlatform(status.platform)) {
        case InstallerPlatform::windows:
            notifications_.showInfo(tr("Windows installer opened. The app may close while the update continues."));
            break;
        case InstallerPlatform::linux:
            notifications_.showInfo(tr("The verified update package is shown in your file manager."));
            break;
        case InstallerPlatform::android:
            notifications_.showInfo(tr("Android installer opened. Follow the system prompts to finish the update."));
            break;
    }
}

void UpdateSection::openDownload(const QString& address) {
    const QUrl url(address.trimmed());
    bool opened = false;
    // Only an https address reaches the browser: nothing else may pose as the download.
    if (isHttpsAddress(url)) {
        try {
            opened = desktop_.openUrl(url);
        } catch (...) {
            opened = false;
        }
    }
    if (!opened) notifications_.showWarning(tr("Unable to open the update download link."));
}

// Redraws the whole card from the sources and may run at any time after construction. The bar, the
// error and the panel are shown or hidden independently, each by its own question to the status.
void UpdateSection::showState() {
    const bool checking = sources_.checking();
    check_->setEnabled(!checking);
    check_->setText(checking ? tr("Checking...") : tr("Check Now"));
    check_->setIcon(materialIcon(checking ? u"hourglass_top" : u"refresh", buttonRoleForeground(ButtonRole::tonal)));
    const AsyncValue<AppUpdateStatus> status = sources_.status();
    loading_->setVisible(status.isLoading());
    error_->setVisible(status.hasError());
    panel_->setVisible(status.hasData());
    if (status.hasError())
        error_->setText(sanitizeUserFacingErrorMessage(status.errorMessage(), tr("Unable to check updates right now.")));
    // data() is read only when there is data. Otherwise the panel keeps its old texts, which do
    // not show because it was hidden above.
    if (status.hasData()) showStatus(status.data());
    current_->setText(tr("Current: %1").arg(currentVersion_));
}

// Fills the panel from a status that is present. The switch only picks the headline and a fallback
// sentence; the lines below it do not depend on the availability directly.
void UpdateSection::showStatus(const AppUpdateStatus& status) {
    const QString& latest = status.latestVersion;
    const QString& platform = status.platform;
    QString headline;
    QString fallback;
    switch (status.availability) {
        case AppUpdateAvailability::unavailable:
            headline = tr("Update service unavailable");
            fallback = tr("Update information is not available right now.");
            break;
        case AppUpdateAvailability::upToDate:
            headline = tr("You are up to date");
            fallback = tr("No newer version is currently published.");
            break;
        case AppUpdateAvailability::optional:
            headline = tr("Update available");
            fallback = status.canInstallInApp()
                           ? tr("Version %1 can be downloaded, verified, and handed to the %2 installer from inside the app.")
                                 .arg(latest, platform)
                           : tr("Version %1 is available for %2.").arg(latest, platform);
            break;
        case AppUpdateAvailability::required:
            headline = tr("Update required");
            fallback = tr("This version is behind the minimum supported release for %1.").arg(platform);
            break;
    }
    headline_->setText(headline);
    // A message that came with the status wins over the fallback, whatever the availability.
    detail_->setText(status.message.value_or(fallback));
    latest_->setText(tr("Latest published: %1").arg(latest));
    // The size is optional: without it the line is hidden and its old text left alone, so the
    // value is never read when absent.
    size_->setVisible(status.sizeBytes.has_value());
    if (status.sizeBytes) size_->setText(tr("Package size: %1").arg(appUpdatePackageSizeText(*status.sizeBytes)));
    installNote_->setVisible(status.canInstallInApp());
    // The note's text is set for the platform even while the note is hidden; whether it shows
    // depends only on canInstallInApp.
    switch (installerPlatform(platform)) {
        case InstallerPlatform::windows:
            installNote_->setText(tr("Windows will download an installer EXE, verify it, then open it. The app may "
                                     "close while the installer continues."));
            break;
        case InstallerPlatform::linux:
            installNote_->setText(tr("Linux will download the update package, verify it, then show it in your file manager."));
            break;
        case InstallerPlatform::android:
            installNote_->setText(tr("Android will download an APK, verify it, then hand it to the system installer. "
                                     "Android still requires a normal install confirmation."));
            break;
    }
    const QString notes = status.releaseNotes.value_or(QString());
    // Notes made only of white space hide the line, while real notes are shown untrimmed with
    // their own line breaks.
    notes_->setVisible(!notes.trimmed().isEmpty());
    notes_->setText(notes);
    showInstallState(status);
}

// Reads the install state from the shared controller, so a card created in the middle of an
// install shows it as well. The message line stays after the install stops running, until the
// phase is idle again; the bar shows only while it runs.
void UpdateSection::showInstallState(const AppUpdateStatus& status) {
    const AppUpdateInstallState& install = sources_.installs().state();
    const bool busy = isRunningInstallPhase(install.phase);
    phase_->setVisible(install.phase != AppUpdateInstallPhase::idle);
    phase_->setText(install.message.value_or(tr("Preparing update installer...")));
    installBar_->setVisible(busy);
    // Qt's bar takes whole numbers, so the share is scaled to thousandths: 0.4567 becomes 456, and
    // 1.2 is first cut to 1.0 and becomes 1000. A progress of 0 gives the moving busy bar.
    if (install.progress > 0) {
        installBar_->setRange(0, 1000);
        installBar_->setValue(int(std::clamp(install.progress, 0.0, 1.0) * 1000));
    } else {
        installBar_->setRange(0, 0);
    }
    buttons_->setVisible(status.canDownload());
    const bool inApp = status.canInstallInApp();
    download_->setText(inApp ? tr("Download and Install") : tr("Download Update"));
    download_->setIcon(materialIcon(inApp ? u"system_update" : u"download", buttonRoleForeground(ButtonRole::filled)));
    // The separate link is offered only beside an in-app install. Otherwise the download button
    // opens the same address itself and a second button would repeat it.
    link_->setVisible(inApp);
    link_->setText(tr("Open Download Link"));
    link_->setIcon(materialIcon(u"open_in_browser", buttonRoleForeground(ButtonRole::outlined)));
    // Both buttons are locked while an install runs, so a press cannot start a second one.
    download_->setEnabled(!busy);
    link_->setEnabled(!busy);
}

// Sets the two texts that do not depend on any state, then lets showState rebuild the others in
// the current language.
void UpdateSection::retranslate() {
    heading_->setText(tr("Updates"));
    about_->setText(tr("This app checks a hosted manifest for verified Linux update packages, then keeps a browser "
                       "fallback when the in-app path is unavailable."));
    showState();
}

// Qt sends LanguageChange when a translator is installed or removed; texts already set on the
// labels do not change by themselves.
void UpdateSection::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
