/*
 * Builds the head card of a group's page and the placeholders shown while data loads. The card's
 * frame is made once; show then refills it for a group, emptying the row of chips and adding new
 * ones after the one lasting share button. setSharing and palette changes touch just that button,
 * whose icon showShareIcon picks from sharing_. The skeletons are plain widget trees of sample
 * texts handed to the shimmer wrappers.
 */
#include "features/groups/group_detail_parts.h"

#include "domain/text/title_format.h"
#include "features/groups/group_texts.h"
#include "ui/cards/content_card.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/lists/modular_content_loading.h"
#include "ui/loading/app_skeletonizer.h"
#include "ui/loading/skeleton_tiles.h"
#include "ui/tags/link_id_tag_list.h"
#include "ui/theme/sized_font.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace sk {
namespace {

QWidget* detailPlaceholderRow(LineGlyph glyph) {
    AppSkeletonListTile::Options options;
    options.leading = glyph;
    options.titleLines = {QStringLiteral("Placeholder title")};
    options.subtitleLines = {QStringLiteral("Placeholder subtitle text")};
    return new AppSkeletonListTile(options);
}

}  // namespace

GroupSummaryCard::GroupSummaryCard(QWidget* parent) : QWidget(parent) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(4, 10, 4, 10);
    column->setSpacing(12);
    auto* head = new QHBoxLayout;
    title_ = new QLabel(content);
    title_->setTextFormat(Qt::PlainText);
    title_->setWordWrap(true);
    title_->setFont(sizedFont(font(), 22, QFont::Bold));
    inactive_ = new DialogPill({}, content);
    head->addWidget(title_, 1);
    head->addWidget(inactive_, 0, Qt::AlignVCenter);
    column->addLayout(head);
    chips_ = new QWidget(content);
    new FlowLayout(chips_, 8, 8);
    column->addWidget(chips_);
    // In no layout yet: the first show moves it into the row of chips.
    share_ = new QToolButton(content);
    showShareIcon();
    share_->setIconSize({20, 20});
    share_->setAutoRaise(false);
    applyButtonRole(*share_, ButtonRole::tonal);
    description_ = dialogText({}, DialogTextStyle::small, content);
    column->addWidget(description_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ContentCard(content));
}

// Taking arguments, this hides QWidget::show() for calls made through GroupSummaryCard; the plain
// one needs a QWidget pointer or its qualified name.
void GroupSummaryCard::show(const Group& group, const QStringList& linkIds) {
    title_->setText(formatGroupTitle(group));
    inactive_->setText(GroupTexts::tr("Inactive"));
    inactive_->setVisible(!group.isActive);
    share_->setToolTip(GroupTexts::tr("Share"));

    QLayout* flow = chips_->layout();
    while (QLayoutItem* item = flow->takeAt(0)) {
        // The share button is kept, since share_ and the screen's click connection depend on it;
        // the other chips are destroyed once control returns to the event loop.
        if (item->widget() && item->widget() != share_) item->widget()->deleteLater();
        delete item;
    }
    // On the first call this moves the button out of the content widget. A change of parent hides
    // a widget, hence the show() further down.
    share_->setParent(chips_);
    flow->addWidget(share_);
    // A code that is missing, empty or only spaces gives no chip; the one shown is trimmed.
    const QString code = group.code.value_or(QString()).trimmed();
    if (!code.isEmpty()) flow->addWidget(new DialogPill(code, chips_));
    flow->addWidget(new DialogPill(GroupTexts::itemCount(group.items.size()), chips_));
    if (!linkIds.isEmpty()) flow->addWidget(new LinkIdTagList(linkIds, std::nullopt, false, chips_));
    if (group.isPinned) flow->addWidget(new DialogPill(GroupTexts::tr("Pinned"), chips_));
    share_->show();

    const QString description = group.description.value_or(QString());
    description_->setText(description);
    // Judged on the trimmed text, though the text shown keeps its spaces.
    description_->setVisible(!description.trimmed().isEmpty());
}

// sharing_ must be set before showShareIcon, which reads it and may run again on a palette change
// in the middle of a share.
void GroupSummaryCard::setSharing(bool sharing) {
    sharing_ = sharing;
    showShareIcon();
    share_->setEnabled(!sharing);
}

void GroupSummaryCard::showShareIcon() {
    share_->setIcon(materialIcon(sharing_ ? u"hourglass_top" : u"share", palette().color(QPalette::ButtonText)));
}

void GroupSummaryCard::changeEvent(QEvent* event) {
    // The icon is drawn in the theme's ink: a new theme draws it again.
    if (event->type() == QEvent::PaletteChange) showShareIcon();
    QWidget::changeEvent(event);
}

// Reads the layout and not the child widgets, because replaced chips stay children of chips_ until
// their deferred deletion. The share button matches neither cast and is skipped.
QStringList GroupSummaryCard::chipTexts() const {
    QStringList texts;
    for (int i = 0; i < chips_->layout()->count(); ++i) {
        QWidget* chip = chips_->layout()->itemAt(i)->widget();
        if (auto* pill = qobject_cast<DialogPill*>(chip)) texts << pill->text();
        if (auto* tags = qobject_cast<LinkIdTagList*>(chip))
            for (LinkIdTag* tag : tags->tags()) texts << tag->text();
    }
    return texts;
}

// Uses the side margins of 16 and the spacing of 12 that the group page has, so little shifts when
// that page takes over.
QWidget* groupDetailSkeleton(const AnimationSeams& animation, QWidget* parent) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    auto* summary = new QWidget;
    auto* summaryColumn = new QVBoxLayout(summary);
    summaryColumn->addWidget(new AppSkeletonTextBlock({QStringLiteral("Group name - v1")},
                                                      sizedFont(QFont(), 22, QFont::Bold), 0));
    summaryColumn->addWidget(new AppSkeletonChipRow(2));
    summaryColumn->addWidget(new AppSkeletonTextBlock(
        {QStringLiteral("A description of what this list holds"), QStringLiteral("and where it is used")},
        QFont(), 4));
    column->addWidget(new ContentCard(summary));
    auto* tabs = new QWidget;
    auto* tabRow = new QHBoxLayout(tabs);
    tabRow->addWidget(new AppSkeletonTextBlock({GroupTexts::tr("Items")}, QFont(), 0, Qt::AlignCenter));
    tabRow->addWidget(new AppSkeletonTextBlock({GroupTexts::tr("Usage")}, QFont(), 0, Qt::AlignCenter));
    column->addWidget(new ContentCard(tabs));
    for (int i = 0; i < 4; ++i) column->addWidget(detailPlaceholderRow(LineGlyph::folderOpen));
    column->addStretch();
    return new AppSkeletonizer(page, true, parent, animation);
}

QWidget* groupUsageSkeleton(const AnimationSeams& animation, QWidget* parent) {
    // The tile maker ignores its arguments, so the placeholder tiles are all alike.
    auto* usage = new ModularContentListSkeleton(
        [](int, bool) {
            AppSkeletonListTile::Options options;
            options.leading = LineGlyph::folderOpen;
            options.trailing = LineGlyph::chevronRight;
            options.titleLines = {QStringLiteral("Form title placeholder")};
            options.subtitleLines = {QStringLiteral("Field: Placeholder - Template v1")};
            return new AppSkeletonListTile(options);
        },
        4, {0, 0, 0, 0}, parent, animation);
    return usage;
}

}  // namespace sk
