/*
 * Holds the building blocks shared by the sync cards: pills, an error box, a loading row, the
 * account card, and helpers for labels, columns and buttons. The widgets take their colours from
 * the installed colour scheme and are filled through setters, so callers supply the texts in the
 * right language. Buttons work as a pair of calls: syncCardButton stores the role on the button,
 * and showSyncCardButton reads it back to colour the icon.
 */
#include "features/sync/widgets/sync_card_blocks.h"

#include "features/settings/settings_page_parts.h"
#include "ui/cards/content_card.h"
#include "ui/theme/box_look.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/theme/widget_palette.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

// Shared by the status chip and the info pill, so their corners match.
constexpr int kPillRadius = 12;

QLabel* syncIconLabel(QStringView name, const QColor& colour, QWidget* parent) {
    auto* icon = new QLabel(parent);
    icon->setPixmap(materialIcon(name, colour).pixmap(18, 18));
    icon->setFixedSize(18, 18);
    return icon;
}

void makePill(QLabel& label) {
    label.setFont(sizedFont(label.font(), 12, QFont::DemiBold));
    label.setContentsMargins(10, 3, 10, 3);
    // Maximum keeps the pill from growing wider than its text and margins need, so spare room in a
    // row goes to the stretch or to a neighbour instead.
    label.setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

}  // namespace

SyncStatusChip::SyncStatusChip(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("SyncStatusChip"));
    makePill(*this);
}

// The constructor sets no colours, so the chip gets its box only with the first call here. Fill
// and text colour change together, as each text colour is meant for its own container colour.
void SyncStatusChip::setChip(const QString& text, bool active) {
    active_ = active;
    setText(text);
    const ColorScheme& scheme = installedColorScheme();
    setBoxLook(*this, {.fill = active ? scheme.primaryContainer : scheme.surfaceContainerHighest,
                       .outline = Qt::transparent, .radius = kPillRadius});
    setTextColour(*this, active ? scheme.onPrimaryContainer : scheme.onSurfaceVariant);
}

SyncInfoPill::SyncInfoPill(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setObjectName(QStringLiteral("SyncInfoPill"));
    makePill(*this);
    const ColorScheme& scheme = installedColorScheme();
    setBoxLook(*this, {.fill = Qt::transparent, .outline = scheme.outlineVariant, .radius = kPillRadius});
    setTextColour(*this, scheme.onSurfaceVariant);
}

SyncInlineErrorMessage::SyncInlineErrorMessage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SyncInlineErrorMessage"));
    const ColorScheme& scheme = installedColorScheme();
    setBoxLook(*this, {.fill = mixColors(scheme.surface, scheme.error, 0.12), .outline = mixColors(scheme.surface, scheme.error, 0.4),
                       .radius = 10});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(8);
    // Aligned to the top so that the icon stays beside the first line when a long message wraps.
    layout->addWidget(syncIconLabel(u"error_outline", scheme.error, this), 0, Qt::AlignTop);
    text_ = new QLabel(this);
    text_->setWordWrap(true);
    text_->setFont(sizedFont(text_->font(), 13, QFont::Normal));
    setTextColour(*text_, scheme.error);
    layout->addWidget(text_, 1);
}

void SyncInlineErrorMessage::setText(const QString& text) { text_->setText(text); }
QString SyncInlineErrorMessage::text() const { return text_->text(); }

SyncLoadingRow::SyncLoadingRow(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(10);
    auto* busy = new QProgressBar(this);
    // Minimum and maximum both 0 make a QProgressBar show a moving busy bar instead of a share
    // done.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedSize(36, 6);
    layout->addWidget(busy, 0, Qt::AlignVCenter);
    text_ = syncCardText(true, this);
    layout->addWidget(text_, 1);
}

void SyncLoadingRow::setText(const QString& text) { text_->setText(text); }
QString SyncLoadingRow::text() const { return text_->text(); }

// The open function must not be empty, as a click calls it without a check. It is moved into the
// connection's lambda and lives as long as that connection, which ends with the card or its
// button.
SyncAccessCard::SyncAccessCard(std::function<void()> open, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SyncAccessCard"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(8);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(8);
    heading->addWidget(syncIconLabel(u"lock", installedColorScheme().primary, content));
    title_ = syncCardHeading(content);
    heading->addWidget(title_, 1);
    column->addLayout(heading);
    message_ = syncCardText(false, content);
    column->addWidget(message_);
    button_ = new QPushButton(content);
    button_->setObjectName(QStringLiteral("SyncAccessCardButton"));
    applyButtonRole(*button_, ButtonRole::filled);
    // Lets Enter or Return press the focused button; outside a dialog a QPushButton otherwise
    // answers only to Space.
    button_->setAutoDefault(true);
    column->addWidget(button_, 0, Qt::AlignLeft);
    connect(button_, &QPushButton::clicked, this, [open = std::move(open)] { open(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ContentCard(content));
}

void SyncAccessCard::setTexts(const QString& title, const QString& message, const QString& buttonLabel) {
    title_->setText(title);
    message_->setText(message);
    button_->setText(buttonLabel);
}

QString SyncAccessCard::title() const { return title_->text(); }

QLabel* syncCardHeading(QWidget* parent) {
    auto* label = settingsCardHeading(parent);
    // Changes size and weight only, on top of the font that settingsCardHeading gave the label.
    label->setFont(sizedFont(label->font(), 16, QFont::Bold));
    return label;
}

QLabel* syncCardText(bool muted, QWidget* parent) { return settingsCardText(13, muted, parent); }

QLabel* syncCardBoldText(QWidget* parent) {
    QLabel* label = syncCardText(false, parent);
    // Works on a copy, since a widget's font can only be changed by setting a whole font; the size
    // from syncCardText is kept.
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// Installs the column as the card's layout, so the card must not have one yet. Both out pointers
// are written without a check and must not be null; the labels they receive belong to the card.
QVBoxLayout* syncCardColumn(QWidget& card, QLabel** heading, SyncStatusChip** chip) {
    auto* column = new QVBoxLayout(&card);
    column->setContentsMargins(0, 6, 0, 8);
    column->setSpacing(8);
    auto* headingRow = new QHBoxLayout;
    *heading = syncCardHeading(&card);
    *chip = new SyncStatusChip(&card);
    // The stretch gives the heading the spare width, which pushes the chip to the right edge.
    headingRow->addWidget(*heading, 1);
    headingRow->addWidget(*chip);
    column->addLayout(headingRow);
    return column;
}

QWidget* syncTintedBox(QWidget* parent) {
    auto* box = new QWidget(parent);
    const ColorScheme& scheme = installedColorScheme();
    setBoxLook(*box, {.fill = scheme.primaryContainer, .outline = Qt::transparent, .radius = 12});
    return box;
}

QPushButton* syncCardButton(ButtonRole role, QWidget* parent) {
    auto* button = new QPushButton(parent);
    applyButtonRole(*button, role);
    // Remembered as a plain number, because the button itself offers no way to ask for its role
    // later.
    button->setProperty("syncButtonRole", static_cast<int>(role));
    button->setAutoDefault(true);
    return button;
}

// A busy button swaps its icon for the hourglass but is not disabled by that: the caller must also
// pass false for enabled to block clicks.
void showSyncCardButton(QPushButton& button, const QString& label, QStringView iconName, bool busy, bool enabled) {
    button.setText(label);
    button.setEnabled(enabled);
    // Meant for buttons from syncCardButton. On another button the property is missing, toInt
    // gives 0, and the icon takes the colour of whichever role has the value 0.
    const auto role = static_cast<ButtonRole>(button.property("syncButtonRole").toInt());
    button.setIcon(materialIcon(busy ? u"hourglass_top" : iconName, buttonRoleForeground(role)));
}

}  // namespace sk
