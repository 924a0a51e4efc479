/*
 * Builds the app information page as one column of cards and turns its rows into page changes,
 * links and mails. The constructor creates all the widgets without their texts, and retranslate
 * fills them in, once at the end of construction and again at each language change. Rows and facts
 * are matched to their texts by position, so creation order and the lists in retranslate must stay
 * in step. Web links and composed mails both end in openUri, which holds the handling of a failed
 * open.
 */
#include "features/settings/settings_app_info_screen.h"

#include "application/config/support_contacts.h"
#include "features/settings/settings_page_parts.h"
#include "features/settings/settings_tiles.h"
#include "features/settings/widgets/app_info_header_card.h"
#include "features/settings/widgets/support_mail_dialogs.h"
#include "features/settings/widgets/update_section.h"
#include "state/update/app_update_sources.h"
#include "ui/cards/content_card.h"
#include "ui/router/app_router.h"
#include "ui/theme/sized_font.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSysInfo>
#include <QVBoxLayout>

namespace sk {
namespace {

const QString kFallbackVersion = QStringLiteral("2.1.0");
const QString kFallbackBuildNumber = QStringLiteral("212");

// A card holding `rows` one under the other, headed by `heading` when there is one.
ContentCard* rowsCard(QLabel* heading, const QList<QWidget*>& rows) {
    // Heading and rows arrive without a parent. Parenting them to the content widget gives them an
    // owner, so they are deleted together with it.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(0);
    if (heading) {
        heading->setParent(content);
        column->addWidget(heading);
        column->addSpacing(4);
    }
    for (QWidget* row : rows) {
        row->setParent(content);
        column->addWidget(row);
    }
    return new ContentCard(content);
}

// One build fact: the label at the start, muted, and the value at the end, each up to two lines.
QWidget* factRow(QLabel*& label, QLabel*& value) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(12);
    label = settingsCardText(14, true, row);
    value = settingsCardText(14, false, row);
    value->setAlignment(Qt::AlignRight | Qt::AlignTop);
    for (QLabel* text : {label, value}) {
        // The limit is two lines plus 2 px: with a line spacing of 18 the label can grow to 38.
        text->setMaximumHeight(text->fontMetrics().lineSpacing() * 2 + 2);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    // Equal stretch gives label and value the same share of the width, so the values line up from
    // row to row.
    layout->addWidget(label, 1);
    layout->addWidget(value, 1);
    return row;
}

}  // namespace

// Without package information the result is "2.1.0", "2.1.0+212" and "212". With version "3.0.0"
// and build "45" it is "3.0.0", "3.0.0+45" and "45". With an empty build number the current
// version stays "3.0.0" without a suffix, while the separate build number still falls back to
// "212".
AppInfoVersionTexts appInfoVersionTexts(const std::optional<PackageInfo>& info) {
    if (!info) return {kFallbackVersion, kFallbackVersion + u'+' + kFallbackBuildNumber, kFallbackBuildNumber};
    const QString version = info->version.isEmpty() ? kFallbackVersion : info->version;
    const QString current = info->buildNumber.isEmpty() ? version : version + u'+' + info->buildNumber;
    return {version, current, info->buildNumber.isEmpty() ? kFallbackBuildNumber : info->buildNumber};
}

// The update sources are moved out of the seams into this page, and they are dereferenced below
// for the update section, so seams.updates must not be null.
SettingsAppInfoScreen::SettingsAppInfoScreen(SettingsAppInfoSeams seams, QWidget* parent)
    : QWidget(parent),
      versions_(appInfoVersionTexts(seams.packageInfo)),
      sources_(std::move(seams.updates)),
      desktop_(seams.desktop),
      notifications_(seams.notifications),
      router_(seams.router) {
    setObjectName(QStringLiteral("SettingsAppInfoScreen"));
    QVBoxLayout* column = nullptr;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The call also sets column, through its last argument; everything below is added to that
    // column.
    layout->addWidget(settingsPageColumn(this, 5, &column));

    header_ = new AppInfoHeaderCard(versions_.versionLabel, kSupportContacts.ideaContributorName);
    column->addWidget(header_);
    updates_ = new UpdateSection(versions_.currentVersion, *sources_, notifications_, desktop_);
    column->addWidget(new ContentCard(updates_));

    // Makes a tile without text or parent and appends it to rows_. The order of these calls fixes
    // each tile's index, which retranslate relies on for titles and subtitles; rowsCard gives the
    // tile its parent later.
    const auto row = [this](const char* name, const QString& leading, const QString& trailing) {
        auto* tile = new SettingsTileButton;
        tile->setObjectName(QString::fromLatin1(name));
        tile->setIcons(leading, trailing);
        rows_ << tile;
        return tile;
    };
    const QString openInNew = QStringLiteral("open_in_new");
    const QString chevron = QStringLiteral("chevron_right");
    auto* privacy = row("AppInfoPrivacyPolicy", QStringLiteral("privacy_tip"), openInNew);
    auto* terms = row("AppInfoTermsOfService", QStringLiteral("description"), openInNew);
    auto* licenses = row("AppInfoLicenses", QStringLiteral("article"), chevron);
    column->addWidget(rowsCard(nullptr, {privacy, terms, licenses}));

    auto* help = row("AppInfoHelpCenter", QStringLiteral("help_outline"), openInNew);
    auto* telegram = row("AppInfoTelegramSupport", QStringLiteral("send"), openInNew);
    auto* group = row("AppInfoTelegramGroup", QStringLiteral("forum"), openInNew);
    auto* bug = row("AppInfoReportBug", QStringLiteral("bug_report"), chevron);
    auto* feedback = row("AppInfoSendFeedback", QStringLiteral("feedback"), chevron);
    auto* contact = row("AppInfoContactUs", QStringLiteral("email"), openInNew);
    supportHeading_ = settingsCardHeading(nullptr);
    column->addWidget(rowsCard(supportHeading_, {help, telegram, group, bug, feedback, contact}));

    developerHeading_ = settingsCardHeading(nullptr);
    QList<QWidget*> factRows;
    // Creates five empty label and value pairs. The count must match the facts listed in
    // retranslate, which are read by the same index.
    for (int fact = 0; fact < 5; ++fact) {
        QLabel* label = nullptr;
        QLabel* value = nullptr;
        factRows << factRow(label, value);
        facts_ << qMakePair(label, value);
    }
    column->addWidget(rowsCard(developerHeading_, factRows));

    column->addSpacing(24);
    footer_ = settingsCardText(12, true, nullptr);
    footer_->setAlignment(Qt::AlignHCenter);
    footer_->setContentsMargins(24, 0, 24, 24);
    column->addWidget(footer_);
    column->addStretch(1);

    connect(privacy, &QAbstractButton::clicked, this, [this] { router_.push(QStringLiteral("/settings/app-info/privacy")); });
    connect(terms, &QAbstractButton::clicked, this, [this] { router_.push(QStringLiteral("/settings/app-info/terms")); });
    connect(licenses, &QAbstractButton::clicked, this,
            [this] { router_.push(QStringLiteral("/settings/app-info/licenses")); });
    connect(help, &QAbstractButton::clicked, this, [this] { openUri(QUrl(kSupportContacts.helpCenterUrl)); });
    connect(telegram, &QAbstractButton::clicked, this, [this] { openUri(QUrl(kSupportContacts.telegramUrl)); });
    connect(group, &QAbstractButton::clicked, this,
            [this] { openUri(QUrl(kSupportContacts.communityTelegramGroupUrl)); });
    connect(bug, &QAbstractButton::clicked, this, &SettingsAppInfoScreen::showBugReportDialog);
    connect(feedback, &QAbstractButton::clicked, this, &SettingsAppInfoScreen::showFeedbackDialog);
    connect(contact, &QAbstractButton::clicked, this,
            [this] { composeSupportEmail(QStringLiteral("Quennet support")); });
    // Must come after all rows, headings, facts and the footer exist, because it writes to each of
    // them.
    retranslate();
}

// Defined here because the header only declares AppUpdateSources, and the unique_ptr needs the
// complete type to delete it.
SettingsAppInfoScreen::~SettingsAppInfoScreen() = default;

// Reads the texts back from the labels, so the answer is what the page shows in its current
// language.
QList<QPair<QString, QString>> SettingsAppInfoScreen::developerFacts() const {
    QList<QPair<QString, QString>> facts;
    for (const auto& [label, value] : facts_) facts << qMakePair(label->text(), value->text());
    return facts;
}

// An exception counts as a failed open and goes no further, since this runs from button clicks and
// Qt does not support exceptions passing through its event handling. Visibility is checked after
// the attempt, so a page hidden by then shows no warning.
void SettingsAppInfoScreen::openUri(const QUrl& address) {
    bool opened = false;
    // Whatever the desktop does with an address it cannot open, the teacher is told the same.
    try {
        opened = desktop_.openUrl(address);
    } catch (...) {
        opened = false;
    }
    if (!opened && isVisible()) notifications_.showWarning(tr("Unable to open this link right now."));
}

// A mail goes out as an address like any link, so when the desktop cannot open it the same warning
// appears.
void SettingsAppInfoScreen::composeSupportEmail(const QString& subject, const QString& body) {
    openUri(supportMailLink(kSupportContacts.emailAddress, subject, body));
}

// Anything but an accepted dialog ends here without a mail. The dialog lives on the stack, so its
// field can still be read after runModal returns. The subject is the same in every language, while
// the label in the body is translated in the dialog's own context.
void SettingsAppInfoScreen::showFeedbackDialog() {
    FeedbackDialog dialog(window());
    if (desktop_.runModal(dialog) != QDialog::Accepted) return;
    composeSupportEmail(QStringLiteral("Quennet feedback"),
                        FeedbackDialog::tr("Your feedback") + QStringLiteral(":\n") +
                            dialog.feedbackField()->toPlainText().trimmed());
}

// Works as the feedback mail does, with two fields. A title of only blanks is trimmed to nothing
// and gives the subject "Quennet bug report: Untitled"; the title line in the body then stays
// empty.
void SettingsAppInfoScreen::showBugReportDialog() {
    BugReportDialog dialog(window());
    if (desktop_.runModal(dialog) != QDialog::Accepted) return;
    const QString title = dialog.titleField()->text().trimmed();
    const QString description = dialog.descriptionField()->toPlainText().trimmed();
    composeSupportEmail(QStringLiteral("Quennet bug report: ") + (title.isEmpty() ? QStringLiteral("Untitled") : title),
                        BugReportDialog::tr("Bug Title") + QStringLiteral(": ") + title + QStringLiteral("\n\n") +
                            BugReportDialog::tr("Description") + QStringLiteral(":\n") + description);
}

// Sets every text from scratch and creates no widgets, so it can run any number of times.
void SettingsAppInfoScreen::retranslate() {
    const QStringList titles{tr("Privacy Policy"),
                             tr("Terms of Service"),
                             tr("Open Source Licenses"),
                             tr("Help Center"),
                             tr("Telegram support"),
                             tr("Join Quennet Telegram group!"),
                             tr("Report a Bug"),
                             tr("Send Feedback"),
                             tr("Contact Us")};
    // The titles stand in the order in which the constructor made the rows. A new row needs its
    // title at the same place here, or the titles after it shift and the last index runs past the
    // list.
    for (int index = 0; index < rows_.size(); ++index) rows_[index]->setTitle(titles[index]);
    // Index 4 is the Telegram support row and index 8 the contact row, counted from 0 over both
    // cards. Inserting a row before either one means changing these numbers too.
    rows_[4]->setSubtitle(kSupportContacts.telegramHandle);
    rows_[8]->setSubtitle(kSupportContacts.emailAddress);
    supportHeading_->setText(tr("Support"));
    developerHeading_->setText(tr("Developer"));
    // Labels without tr read the same in every language. The build number comes from versions_, so
    // it includes the fallback.
    const QList<QPair<QString, QString>> facts{
        {tr("Build"), QStringLiteral("Release")},
        {tr("Build Number"), versions_.buildNumber},
        {QStringLiteral("Platform"), QSysInfo::kernelType()},
        {QStringLiteral("Qt"), QStringLiteral("6.4")},
        {QStringLiteral("Major idea contributor"), kSupportContacts.ideaContributorName},
    };
    for (int index = 0; index < facts_.size(); ++index) {
        facts_[index].first->setText(facts[index].first);
        facts_[index].second->setText(facts[index].second);
    }
    footer_->setText(tr("© 2026 Halvo N Rix. All rights reserved."));
}

void SettingsAppInfoScreen::handleBackRequest() { goBackFromSettingsPage(router_, QStringLiteral("/settings/general")); }

// Qt sends LanguageChange when a translator is installed or removed. The event still goes on to
// QWidget, which does its own handling.
void SettingsAppInfoScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
