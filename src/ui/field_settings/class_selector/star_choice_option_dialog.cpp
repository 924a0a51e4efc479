/*
 * Shows a modal dialog that adds or edits one star choice and hands the result back as an answer.
 * The constructor builds the widgets without labels, then setIconMode() and retranslate() bring
 * them to their first state. Typing, picking a tile or colour and switching the mode lead to
 * showPreview(), which packs the fields into a StarChoiceSymbolDraft. save() packs the same draft,
 * so the preview and the stored symbol follow one set of rules. answer_ is filled by Save or
 * Delete just before accept() and stays empty when the dialog is cancelled.
 */
#include "ui/field_settings/class_selector/star_choice_option_dialog.h"

#include "core/ids/uuid_source.h"
#include "domain/common/unicode_text.h"
#include "ui/class_selector/star_choice_icons.h"
#include "ui/class_selector/star_choice_texts.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/field_settings/class_selector/star_choice_color_picker.h"
#include "ui/field_settings/class_selector/star_choice_preview_box.h"
#include "ui/field_settings/class_selector/star_choice_symbol_rules.h"
#include "ui/field_settings/settings_text_field.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"
#include "ui/widgets/text/app_text_field.h"
#include "ui/widgets/text/elided_text_label.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QValidator>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kTileSize = 60;
constexpr int kTileIconSize = 24;

// Lets at most three user-perceived characters be typed, so that an emoji counts as one.
class SymbolLengthFilter final : public QValidator {
public:
    using QValidator::QValidator;
    // Invalid makes the line edit refuse the edit, where Intermediate would let it through. The
    // raw input is counted, so spaces take up places too: " a b" is four clusters and is refused,
    // although it would be three once trimmed.
    State validate(QString& input, int&) const override {
        return graphemeCount(input) <= kMaxStarChoiceSymbolClusters ? Acceptable : Invalid;
    }
};

// One icon to choose: its glyph over its label in a 60 px tile, primary while chosen.
class StarChoiceIconTile final : public QAbstractButton {
public:
    StarChoiceIconTile(const StarChoiceIcon& icon, QWidget* parent) : QAbstractButton(parent), id_(icon.id) {
        setCheckable(true);
        setFixedSize(kTileSize, kTileSize);
        setFocusPolicy(Qt::StrongFocus);
        setText(icon.label);
        setAccessibleName(icon.label);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const ColorScheme scheme = installedColorScheme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool chosen = isChecked();
        const QColor ink = chosen ? scheme.primary : scheme.onSurface;
        // Focus borrows the chosen tile's border, primary and 2 px wide, so the fill and the ink
        // are what tell a chosen tile from a focused one.
        painter.setPen(QPen(chosen ? scheme.primary : (hasFocus() ? scheme.primary : scheme.outlineVariant),
                            chosen || hasFocus() ? 2 : 1));
        painter.setBrush(chosen ? scheme.primaryContainer : scheme.surfaceContainerLow);
        // Inset by 1 px because the 2 px pen is centred on the outline: the outline runs from 1 to
        // 59 and the stroke from 0 to 60, just inside the tile.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
        // The icon starts at x = (60 - 24) / 2 = 18 and covers y 8 to 32; after a gap of 4 the
        // label below takes y 36 to 50.
        paintStarChoiceIcon(painter, id_, QRectF((width() - kTileIconSize) / 2.0, 8, kTileIconSize, kTileIconSize), ink);
        QFont small = font();
        small.setPixelSize(10);
        painter.setFont(small);
        painter.setPen(ink);
        painter.drawText(QRectF(2, 8 + kTileIconSize + 4, width() - 4, 14), Qt::AlignCenter, text());
    }

private:
    QString id_;
};

// Makes one half of the mode switch. Auto-default is turned off because push buttons in a QDialog
// have it on, and Enter in a field could then press this one.
QPushButton* segment(QStringView icon, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setCheckable(true);
    button->setAutoDefault(false);
    button->setIcon(materialIcon(icon, parent->palette().color(QPalette::WindowText)));
    applyButtonRole(*button, ButtonRole::outlined);
    return button;
}

}  // namespace

StarChoiceOptionDialog::StarChoiceOptionDialog(std::optional<ClassSelectorStarChoiceOption> initial, bool allowDelete,
                                               DesktopSeam& desktop, UuidSource& ids, QWidget* parent)
    : QDialog(parent), initial_(std::move(initial)), ids_(ids) {
    setModal(true);
    setFixedWidth(kWidth);
    const QString startSymbol = initial_ ? initial_->symbol : QString();
    // A symbol is either an icon reference or plain text, which decides the mode the dialog opens
    // in. An icon symbol goes to iconId_ and leaves the text field empty.
    iconModeOn_ = isStarChoiceIconSymbol(startSymbol);
    if (iconModeOn_) iconId_ = starChoiceIconId(startSymbol);

    auto* outer = dialogColumn(*this, 16);
    title_ = dialogText({}, DialogTextStyle::title, this);
    outer->addWidget(title_);

    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* previewRow = new QHBoxLayout;
    previewRow->setSpacing(12);
    preview_ = new StarChoicePreviewBox(44, 22, 1.0, content);
    previewValue_ = new ElidedTextLabel({}, 2, QPalette::WindowText, content);
    previewRow->addWidget(preview_, 0, Qt::AlignVCenter);
    previewRow->addWidget(previewValue_, 1, Qt::AlignVCenter);
    column->addLayout(previewRow);

    auto* segments = new QHBoxLayout;
    segments->setSpacing(0);
    textMode_ = segment(u"text_fields", content);
    iconMode_ = segment(u"emoji_symbols", content);
    // The group is exclusive by default, so checking one button unchecks the other and a second
    // click on the checked one cannot leave both off.
    auto* group = new QButtonGroup(this);
    group->addButton(textMode_);
    group->addButton(iconMode_);
    segments->addWidget(textMode_, 1);
    segments->addWidget(iconMode_, 1);
    column->addLayout(segments);
    // Connected to clicked, which setChecked() does not emit, so setIconMode() can set both
    // buttons without being called again.
    connect(textMode_, &QPushButton::clicked, this, [this] { setIconMode(false); });
    connect(iconMode_, &QPushButton::clicked, this, [this] { setIconMode(true); });

    textPart_ = new QWidget(content);
    auto* textColumn = new QVBoxLayout(textPart_);
    textColumn->setContentsMargins(0, 0, 0, 0);
    textColumn->setSpacing(4);
    // The callback only returns errorText_, so each change of errorText_ is followed by
    // symbol_->validate() to make the field ask again.
    symbol_ = outlinedTextField(1, 1, [this](const QString&) -> std::optional<QString> {
        if (errorText_.isEmpty()) return std::nullopt;
        return errorText_;
    }, new SymbolLengthFilter(this), textPart_);
    // Set before textChanged is connected, because showPreview() reads value_ and color_, which
    // are not created yet at this point.
    symbol_->setText(iconModeOn_ ? QString() : startSymbol);
    symbolHint_ = dialogText({}, DialogTextStyle::small, textPart_);
    textColumn->addWidget(symbol_);
    textColumn->addWidget(symbolHint_);
    column->addWidget(textPart_);
    connect(symbol_, &AppTextField::textChanged, this, [this] {
        // An error from save() lasts until the next edit. It is cleared before validate(), so that
        // the callback then reports none.
        if (!errorText_.isEmpty()) {
            errorText_.clear();
            symbol_->validate();
        }
        showPreview();
    });

    iconPart_ = new QWidget(content);
    auto* iconColumn = new QVBoxLayout(iconPart_);
    iconColumn->setContentsMargins(0, 0, 0, 0);
    iconColumn->setSpacing(8);
    iconHeading_ = dialogText({}, DialogTextStyle::small, iconPart_);
    iconColumn->addWidget(iconHeading_);
    auto* tileHolder = new QWidget(iconPart_);
    auto* tiles = new FlowLayout(tileHolder, 8, 8);
    tiles->setContentsMargins(0, 0, 0, 0);
    // tiles_ keeps the order of starChoiceIcons(), because setIconMode() and chooseIcon() match
    // tile i with icon i. Adding, skipping or sorting tiles here alone would check the wrong one.
    for (const StarChoiceIcon& icon : starChoiceIcons()) {
        auto* tile = new StarChoiceIconTile(icon, tileHolder);
        tiles->addWidget(tile);
        tiles_.append(tile);
        connect(tile, &QAbstractButton::clicked, this, [this, id = icon.id] { chooseIcon(id); });
    }
    iconColumn->addWidget(tileHolder);
    column->addWidget(iconPart_);

    value_ = makeSettingsTextField(nullptr, true, content);
    value_->setText(initial_ ? initial_->value : QString());
    column->addWidget(value_);
    connect(value_, &AppTextField::textChanged, this, &StarChoiceOptionDialog::showPreview);

    colorHeading_ = dialogText({}, DialogTextStyle::entryTitle, content);
    colorHint_ = dialogText({}, DialogTextStyle::small, content);
    color_ = new StarChoiceColorPicker(initial_ ? initial_->outlineColorValue : std::nullopt, desktop,
                                       [this](std::optional<std::uint32_t>) { showPreview(); }, content);
    column->addWidget(colorHeading_);
    column->addWidget(colorHint_);
    column->addWidget(color_);
    column->addStretch(1);
    scroll_->setWidget(content);
    outer->addWidget(scroll_, 1);

    const DialogFootButtons foot = dialogFootButtons(*this);
    cancel_ = foot.cancel;
    save_ = foot.confirm;
    // Without an option to edit or without allowDelete, delete_ stays null, which retranslate()
    // checks for. The answer of a deletion carries no option, only the flag.
    if (initial_ && allowDelete) {
        delete_ = new QPushButton(this);
        delete_->setAutoDefault(false);
        delete_->setIcon(materialIcon(u"delete", installedColorScheme().error));
        applyButtonRole(*delete_, ButtonRole::dangerText);
        foot.row->insertWidget(0, delete_);
        connect(delete_, &QPushButton::clicked, this, [this] {
            answer_ = StarChoiceDialogResult{std::nullopt, true};
            accept();
        });
    }
    // The value takes Enter as a line break; Save is pressed, not triggered by Enter elsewhere.
    save_->setDefault(false);
    save_->setAutoDefault(false);
    connect(save_, &QPushButton::clicked, this, &StarChoiceOptionDialog::save);
    outer->addLayout(foot.row);

    // Both calls end in showPreview(), so they wait until the widgets it reads exist.
    setIconMode(iconModeOn_);
    retranslate();
    // Measured after the labels and the visible part are settled. A hint of 500 gives a dialog 500
    // px high; a hint of 900 is held at 640 and the content scrolls.
    resize(kWidth, std::min(sizeHint().height(), 640));
}

std::optional<StarChoiceDialogResult> StarChoiceOptionDialog::ask(QWidget* parent,
                                                                   std::optional<ClassSelectorStarChoiceOption> initial,
                                                                   bool allowDelete, DesktopSeam& desktop,
                                                                   UuidSource& ids) {
    StarChoiceOptionDialog dialog(std::move(initial), allowDelete, desktop, ids, parent);
    if (desktop.runModal(dialog) != QDialog::Accepted) return std::nullopt;
    // Copies the answer out before the dialog, which lives on this stack frame and owns it, is
    // destroyed.
    return dialog.answer();
}

// Switches the kind of symbol without discarding the other: the typed text stays in symbol_ and
// the icon in iconId_, so switching back restores it. A pending error concerns typed text and is
// dropped.
void StarChoiceOptionDialog::setIconMode(bool on) {
    iconModeOn_ = on;
    if (!errorText_.isEmpty()) {
        errorText_.clear();
        symbol_->validate();
    }
    // Icon mode needs an icon to show and save, so the first one of the table is taken when none
    // was picked. The table must not be empty.
    if (on && iconId_.isEmpty()) iconId_ = starChoiceIcons().front().id;
    // After a click the group has already set both buttons; these two calls matter when the
    // constructor calls, while neither is checked.
    textMode_->setChecked(!on);
    iconMode_->setChecked(on);
    textPart_->setVisible(!on);
    iconPart_->setVisible(on);
    for (qsizetype i = 0; i < tiles_.size(); ++i) tiles_.at(i)->setChecked(starChoiceIcons().at(i).id == iconId_);
    showPreview();
}

void StarChoiceOptionDialog::chooseIcon(const QString& id) {
    iconId_ = id;
    // The tiles are in no button group, so each is set here. This also checks the chosen tile
    // again after a second click has toggled it off.
    for (qsizetype i = 0; i < tiles_.size(); ++i) tiles_.at(i)->setChecked(starChoiceIcons().at(i).id == iconId_);
    showPreview();
}

// Redraws the preview from the fields as they stand. The draft carries the edited option's
// original symbol because an option stored without one keeps it empty when nothing is typed.
void StarChoiceOptionDialog::showPreview() {
    const StarChoiceSymbolDraft draft{iconModeOn_, iconId_, symbol_->text(), value_->text(),
                                      initial_ ? std::optional<QString>(initial_->symbol) : std::nullopt};
    const std::optional<std::uint32_t> color = color_->color();
    // The colour is an ARGB number and its alpha counts: fromRgba() reads 0x8000FF00 as
    // half-transparent green, where QColor's plain QRgb constructor would ignore the alpha.
    preview_->setOption(previewStarChoiceSymbol(draft), color ? std::optional<QColor>(QColor::fromRgba(*color)) : std::nullopt);
    previewValue_->setText(StarChoiceTexts::displayValue(value_->text()));
}

void StarChoiceOptionDialog::save() {
    const StarChoiceSymbolDraft draft{iconModeOn_, iconId_, symbol_->text(), value_->text(),
                                      initial_ ? std::optional<QString>(initial_->symbol) : std::nullopt};
    const std::optional<QString> symbol = savedStarChoiceSymbol(draft);
    // No symbol comes back only for typed text of more than three clusters. The dialog then stays
    // open, and the hint below the field, which states the limit, doubles as the error.
    if (!symbol) {
        errorText_ = symbolHint_->text();
        symbol_->validate();
        return;
    }
    ClassSelectorStarChoiceOption option;
    // An edited option keeps its id, so it remains the same option to whatever refers to it; only
    // a new one draws from ids_.
    option.id = initial_ ? initial_->id : QStringLiteral("star-") + ids_.next();
    option.symbol = *symbol;
    option.value = value_->text();
    option.outlineColorValue = color_->color();
    answer_ = StarChoiceDialogResult{option, false};
    accept();
}

void StarChoiceOptionDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

// Sets the labels in the active language, for the first time from the constructor and again on
// each LanguageChange event. What the user has entered is left alone.
void StarChoiceOptionDialog::retranslate() {
    const QString title = initial_ ? tr("Edit A Star Choice") : tr("Add Option");
    setWindowTitle(title);
    title_->setText(title);
    textMode_->setText(tr("Text Input"));
    iconMode_->setText(tr("Icon"));
    symbol_->setLabelAndHint(tr("Choice Symbol"), {});
    symbolHint_->setText(tr("Optional. Up to 3 grapheme clusters. If left blank, the first 3 grapheme clusters of the "
                            "value are used."));
    iconHeading_->setText(tr("Choose an icon"));
    value_->setLabelAndHint(tr("Choice Value"), {});
    colorHeading_->setText(tr("Choice Color"));
    colorHint_->setText(tr("Optional. Leave clear to use the theme outline color."));
    if (delete_) delete_->setText(tr("Delete"));
    cancel_->setText(tr("Cancel"));
    save_->setText(tr("Save"));
    showPreview();
}

}  // namespace sk
