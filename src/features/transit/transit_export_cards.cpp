/*
 * Builds two cards for the export sheets and hands their empty labels back through reference
 * parameters, so each sheet can fill in its own texts later.
 */
#include "features/transit/transit_export_cards.h"

#include "ui/cards/content_card.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace sk {

QWidget* transitExportSummaryCard(QLabel*& title, QList<QLabel*>& lines, const QStringList& iconNames,
                                  QWidget* parent) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    title = dialogText({}, DialogTextStyle::entryTitle, content);
    column->addWidget(title);
    const QColor iconColor = installedColorScheme().primary;
    // Drops labels left from an earlier call, so that lines[i] matches iconNames[i].
    lines.clear();
    for (const QString& iconName : iconNames) {
        auto* line = new QHBoxLayout;
        line->setSpacing(10);
        auto* icon = new QLabel(content);
        icon->setPixmap(materialIcon(iconName, iconColor).pixmap(20, 20));
        icon->setFixedSize(20, 20);
        line->addWidget(icon);
        QLabel* label = dialogText({}, DialogTextStyle::body, content);
        // The stretch gives the label all the width beside the fixed 20-pixel icon.
        line->addWidget(label, 1);
        column->addLayout(line);
        lines.append(label);
    }
    return new ContentCard(content, {16, 14, 16, 14}, parent);
}

QWidget* transitExportErrorCard(QLabel*& message, QWidget* parent) {
    auto* card = new DialogNoticeBox(parent);
    message = card->text();
    message->setObjectName(QStringLiteral("TransitExportErrorMessage"));
    // An explicitly hidden widget stays hidden when its parent is shown, so the sheet must show
    // the card itself once there is an error.
    card->hide();
    return card;
}

}  // namespace sk
