#include "features/transit/transit_export_cards.h"

#include "ui/cards/content_card.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QFrame>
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
    lines.clear();
    for (const QString& iconName : iconNames) {
        auto* line = new QHBoxLayout;
        line->setSpacing(10);
        auto* icon = new QLabel(content);
        icon->setPixmap(materialIcon(iconName, iconColor).pixmap(20, 20));
        icon->setFixedSize(20, 20);
        line->addWidget(icon);
        QLabel* label = dialogText({}, DialogTextStyle::body, content);
        line->addWidget(label, 1);
        column->addLayout(line);
        lines.append(label);
    }
    return new ContentCard(content, {16, 14, 16, 14}, parent);
}

QWidget* transitExportErrorCard(QLabel*& message, QWidget* parent) {
    const auto& scheme = installedColorScheme();
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("TransitExportErrorCard"));
    card->setStyleSheet(QStringLiteral("#TransitExportErrorCard { background: %1; border-radius: 12px; }"
                                       "#TransitExportErrorCard QLabel { color: %2; }")
                            .arg(scheme.errorContainer.name(), scheme.onErrorContainer.name()));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    auto* icon = new QLabel(card);
    icon->setPixmap(materialIcon(u"error_outline", scheme.onErrorContainer).pixmap(20, 20));
    icon->setFixedSize(20, 20);
    row->addWidget(icon, 0, Qt::AlignTop);
    message = new QLabel(card);
    message->setObjectName(QStringLiteral("TransitExportErrorMessage"));
    message->setWordWrap(true);
    row->addWidget(message, 1);
    card->hide();
    return card;
}

}  // namespace sk
