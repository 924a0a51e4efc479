/*
 * Presents the introduction to problem reports and rebuilds it whenever the sign-in flag or the
 * open count changes. The constructor makes only an empty layout and calls showState, which
 * compares the controller's two values with the pair last shown and passes a new pair to build.
 * build replaces the whole content and renews the chip pointers and the bullet count. The support
 * contacts are read during a build but are not compared, so a change in them alone does not redraw
 * the card.
 */
#include "features/account/problem_report_overview_card.h"

#include "features/account/problem_report_parts.h"
#include "features/settings/settings_page_parts.h"
#include "state/account/problem_report_controller.h"
#include "ui/cards/content_card.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

// Pairs a fixed 18 px check glyph with the rule's text, which takes the rest of the width.
QWidget* ruleBullet(const QString& text, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("ProblemReportBullet"));
    auto* line = new QHBoxLayout(row);
    // The column that holds the bullets has no spacing, so the gap between them comes from this 8
    // px bottom margin. After the last bullet it adds to the 16 px spacer, leaving 24 px before
    // the chips.
    line->setContentsMargins(0, 0, 0, 8);
    line->setSpacing(8);
    auto* glyph = new QLabel(row);
    glyph->setPixmap(materialIcon(u"check_circle_outline", installedColorScheme().primary).pixmap(18, 18));
    glyph->setFixedSize(18, 18);
    // Aligned to the top, the glyph stays beside the first line when the text takes several.
    line->addWidget(glyph, 0, Qt::AlignTop);
    QLabel* label = settingsCardText(14, false, row);
    label->setText(text);
    line->addWidget(label, 1);
    return row;
}

// The support handle as it follows "Telegram: @".
QString bareHandle(QString handle) {
    while (handle.startsWith(QLatin1Char('@'))) handle.remove(0, 1);
    // Each leading "@" is gone by now: "@@help" has become "help". An "@" further in is kept, and
    // an empty handle stays empty.
    return handle;
}

}  // namespace

// The layout has to be in place before showState, because build adds the finished card to it.
ProblemReportOverviewCard::ProblemReportOverviewCard(ProblemReportController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("ProblemReportOverviewCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    showState();
}

void ProblemReportOverviewCard::showState() {
    const Shown next{controller_.state().signedIn, controller_.state().openCount};
    // Before the first build shown_ is empty and equals no pair, so the constructor's call always
    // gets through to build.
    if (shown_ == next) return;
    build(next);
}

void ProblemReportOverviewCard::build(Shown shown) {
    shown_ = shown;
    // On the first build this is null and the delete does nothing. Later it destroys the old card,
    // and Qt takes a deleted widget out of its layout by itself. Callers should fetch openChip()
    // and accountChip() again after a change, since both pointers are set anew below.
    delete content_;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(0);
    QLabel* title = problemReportTitle(22, content);
    title->setText(ProblemReportTexts::tr("Problem Reports"));
    column->addWidget(title);
    column->addSpacing(8);
    QLabel* explanation = settingsCardText(14, true, content);
    explanation->setText(
        ProblemReportTexts::tr("Report real app problems here so support can review them in a dedicated "
                               "issue queue without mixing them "
                               "into general support requests."));
    column->addWidget(explanation);
    column->addSpacing(16);

    QStringList rules{
        ProblemReportTexts::tr("Each signed-in account can keep up to 2 open problem reports at one time."),
        ProblemReportTexts::tr(
            "Attach up to 5 PNG or JPEG screenshots when they help support understand the issue faster."),
        ProblemReportTexts::tr("Problem reports stay open until support closes them from the admin queue.")};
    // Three rules are shown to everyone and the account rule is a fourth, so bulletCount() is 3
    // when signed out and 4 when signed in.
    if (shown.signedIn) {
        rules << ProblemReportTexts::tr(
            "Problem reports are tied to a signed-in account so support can review the "
            "right user and close the issue later.");
    }
    for (const QString& rule : rules) column->addWidget(ruleBullet(rule, content));
    bullets_ = static_cast<int>(rules.size());
    column->addSpacing(16);

    auto* chips = new QWidget(content);
    auto* flow = new FlowLayout(chips, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    // With one open report and a limit of 2 this reads "Open now: 1 / 2". The chip takes the limit
    // from kProblemReportOpenLimit while the first rule above spells out its number, so the two
    // have to be changed together.
    openChip_ = problemReportChip(ProblemReportTexts::tr("Open now:") + QLatin1Char(' ') +
                                      QString::number(shown.openCount) + QStringLiteral(" / ") +
                                      QString::number(kProblemReportOpenLimit),
                                  chips);
    openChip_->setObjectName(QStringLiteral("ProblemReportOpenChip"));
    flow->addWidget(openChip_);
    // Cleared first so that accountChip() returns null when signed out, not a pointer left from an
    // earlier build.
    accountChip_ = nullptr;
    if (shown.signedIn) {
        accountChip_ = problemReportChip(ProblemReportTexts::tr("Account-linked"), chips);
        accountChip_->setObjectName(QStringLiteral("ProblemReportAccountChip"));
        flow->addWidget(accountChip_);
    }
    column->addWidget(chips);
    column->addSpacing(16);

    QLabel* contact = problemReportTitle(16, content);
    contact->setText(ProblemReportTexts::tr("Contact Support"));
    column->addWidget(contact);
    column->addSpacing(4);
    const SupportContacts& contacts = controller_.contacts();
    QLabel* line = settingsCardText(14, false, content);
    line->setObjectName(QStringLiteral("ProblemReportContactLine"));
    // The text already ends in "@" before the handle, which is why bareHandle strips any the
    // handle brings along.
    line->setText(ProblemReportTexts::tr("Email: ") + contacts.emailAddress +
                  QStringLiteral("   Telegram: @") + bareHandle(contacts.telegramHandle));
    // A QLabel is not selectable by default; this lets the address and handle be copied with the
    // mouse or the keyboard.
    line->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    column->addWidget(line);
    column->addSpacing(8);
    QPushButton* group = problemReportButton(QStringLiteral("send"), ButtonRole::text, content);
    group->setObjectName(QStringLiteral("ProblemReportGroupButton"));
    group->setText(ProblemReportTexts::tr("Join Quennet Telegram group!"));
    connect(group, &QPushButton::clicked, this, [this] { controller_.openCommunityGroup(); });
    column->addWidget(group, 0, Qt::AlignLeft);

    content_ = new ContentCard(content);
    layout()->addWidget(content_);
}

}  // namespace sk
