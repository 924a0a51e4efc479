/*
 * Builds the two cards of the record import: what the validation found, and the choice of what to
 * do with duplicates. The results card creates all its rows once and then only hides, shows and
 * refills them from the stored counts and errors. The duplicate card ties each mode to a radio
 * button through a shared index and reports the choice with modeChosen. In both, retranslate
 * writes the texts, at construction and on each language change.
 */
#include "features/records/widgets/record_import_cards.h"

#include "features/records/widgets/record_import_texts.h"
#include "ui/cards/content_card.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/decor/thin_divider.h"
#include "ui/widgets/icons/material_icon.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sk {
namespace {

// A position here is also the button's id and its index in options_ and descriptions_. The
// header's option() indexes by the enum's value instead, so this order has to match the values of
// DuplicateMode.
constexpr std::array kDuplicateModes{DuplicateMode::skip, DuplicateMode::replace, DuplicateMode::duplicate};

QLabel* iconLabel(QWidget* parent) {
    auto* icon = new QLabel(parent);
    icon->setFixedSize(20, 20);
    return icon;
}

void setIcon(QLabel& label, QStringView name, const QColor& color) { label.setPixmap(materialIcon(name, color).pixmap(20, 20)); }

// A row of an icon and a text; answers the text.
QLabel* addRow(QVBoxLayout& column, QWidget*& line, QLabel*& icon, QWidget* parent,
               DialogTextStyle style = DialogTextStyle::body) {
    // The row is a widget and not a bare layout, so that a caller can hide icon and text together
    // through `line`.
    line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    icon = iconLabel(line);
    row->addWidget(icon);
    auto* text = dialogText({}, style, line);
    row->addWidget(text, 1);
    column.addWidget(line);
    return text;
}

// The card around the widget's content; answers the content.
QWidget* cardContent(QWidget& owner) {
    // A widget accepts only one layout, so this may be called once per owner, before any other
    // layout is set on it.
    auto* outer = new QVBoxLayout(&owner);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget;
    outer->addWidget(new ContentCard(body, {16, 14, 16, 14}, &owner));
    return body;
}

}  // namespace

RecordImportResultsCard::RecordImportResultsCard(QWidget* parent) : QWidget(parent) {
    QWidget* body = cardContent(*this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    headIcon_ = iconLabel(body);
    head->addWidget(headIcon_);
    title_ = dialogText({}, DialogTextStyle::entryTitle, body);
    head->addWidget(title_, 1);
    column->addLayout(head);

    // The records row is never hidden, so its line and icon are not kept; the duplicates and
    // errors lines are members because retranslate hides them.
    QWidget* recordsLine = nullptr;
    QLabel* recordsIcon = nullptr;
    records_ = addRow(*column, recordsLine, recordsIcon, body);
    setIcon(*recordsIcon, u"description", installedColorScheme().primary);
    QLabel* duplicatesIcon = nullptr;
    duplicates_ = addRow(*column, duplicatesLine_, duplicatesIcon, body);
    setIcon(*duplicatesIcon, u"content_copy", installedColorScheme().onSurfaceVariant);
    QLabel* errorsIcon = nullptr;
    errorCount_ = addRow(*column, errorsLine_, errorsIcon, body, DialogTextStyle::error);
    setIcon(*errorsIcon, u"error", installedColorScheme().error);

    errorList_ = new QWidget(body);
    auto* list = new QVBoxLayout(errorList_);
    list->setContentsMargins(0, 4, 0, 0);
    list->setSpacing(4);
    list->addWidget(new ThinDivider(errorList_));
    errorHeading_ = dialogText({}, DialogTextStyle::entryTitle, errorList_);
    list->addWidget(errorHeading_);
    // All kListedErrors labels are made up front and reused for each finding.
    for (QLabel*& line : listed_) {
        line = dialogText({}, DialogTextStyle::small, errorList_);
        line->setWordWrap(true);
        list->addWidget(line);
    }
    more_ = dialogText({}, DialogTextStyle::small, errorList_);
    list->addWidget(more_);
    column->addWidget(errorList_);
    retranslate();
}

// Keeps its own copies, from which a language change can write the card again.
void RecordImportResultsCard::setFound(int recordCount, int duplicateCount, const QStringList& errors) {
    recordCount_ = recordCount;
    duplicateCount_ = duplicateCount;
    errors_ = errors;
    retranslate();
}

QStringList RecordImportResultsCard::listedErrors() const {
    QStringList lines;
    for (const QLabel* line : listed_) {
        // isHidden tells whether the line itself was hidden. isVisible would also be false while
        // the card or a parent is not on screen, and the list would come out empty.
        if (!line->isHidden()) lines << line->text();
    }
    if (!more_->isHidden()) lines << more_->text();
    return lines;
}

void RecordImportResultsCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void RecordImportResultsCard::retranslate() {
    const bool anyErrors = !errors_.isEmpty();
    // The head icon depends on the errors alone; duplicates leave the check mark in place.
    setIcon(*headIcon_, anyErrors ? u"warning" : u"check_circle",
            anyErrors ? installedColorScheme().error : installedColorScheme().primary);
    title_->setText(RecordImportTexts::validationResults());
    records_->setText(RecordImportTexts::recordsFound(recordCount_));
    duplicatesLine_->setHidden(duplicateCount_ <= 0);
    duplicates_->setText(RecordImportTexts::duplicatesFound(duplicateCount_));
    errorsLine_->setHidden(!anyErrors);
    errorCount_->setText(RecordImportTexts::errorsFound(static_cast<int>(errors_.size())));
    errorList_->setHidden(!anyErrors);
    errorHeading_->setText(RecordImportTexts::validationErrors());
    // With 3 errors the first three labels are filled and the last two hidden. A hidden label may
    // keep the text of an earlier finding, which is why listedErrors skips it.
    for (int index = 0; index < kListedErrors; ++index) {
        QLabel* line = listed_[static_cast<std::size_t>(index)];
        line->setHidden(index >= errors_.size());
        if (index < errors_.size()) line->setText(QStringLiteral("• ") + errors_[index]);
    }
    // 7 errors leave 2 for the closing line; 3 errors give -2, and the line is hidden.
    const auto further = static_cast<int>(errors_.size()) - kListedErrors;
    more_->setHidden(further <= 0);
    more_->setText(RecordImportTexts::moreErrors(further));
}

RecordImportDuplicateCard::RecordImportDuplicateCard(QWidget* parent) : QWidget(parent) {
    QWidget* body = cardContent(*this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    title_ = dialogText({}, DialogTextStyle::entryTitle, body);
    column->addWidget(title_);
    question_ = dialogText({}, DialogTextStyle::body, body);
    question_->setWordWrap(true);
    column->addWidget(question_);
    group_ = new QButtonGroup(this);
    for (std::size_t index = 0; index < kDuplicateModes.size(); ++index) {
        auto* option = new QRadioButton(body);
        option->setObjectName(QStringLiteral("duplicate-mode-") + duplicateModeName(kDuplicateModes[index]));
        // The id is set explicitly because QButtonGroup would otherwise hand out negative ids,
        // which can't serve as an index into kDuplicateModes.
        group_->addButton(option, static_cast<int>(index));
        options_[index] = option;
        column->addWidget(option);
        descriptions_[index] = dialogText({}, DialogTextStyle::small, body);
        descriptions_[index]->setWordWrap(true);
        descriptions_[index]->setContentsMargins(28, 0, 0, 4);
        column->addWidget(descriptions_[index]);
    }
    // A click that moves the check raises idToggled as well, so modeChosen can arrive twice with
    // the same mode. A click on the option already checked raises just this one.
    connect(group_, &QButtonGroup::idClicked, this,
            [this](int id) { Q_EMIT modeChosen(kDuplicateModes[static_cast<std::size_t>(id)]); });
    // The arrow keys move the check, not only the focus.
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // Moving the check from skip to replace toggles both buttons; only the one that gained it
        // is reported.
        if (checked) Q_EMIT modeChosen(kDuplicateModes[static_cast<std::size_t>(id)]);
    });
    retranslate();
}

// No option is checked until this is called or the user picks one. Moving the check raises
// idToggled, so modeChosen is emitted here too; setting the mode already shown emits nothing,
// which ends the loop when a listener passes the mode back.
void RecordImportDuplicateCard::setMode(DuplicateMode mode) {
    QRadioButton* chosen = option(mode);
    if (!chosen->isChecked()) chosen->setChecked(true);
}

void RecordImportDuplicateCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void RecordImportDuplicateCard::retranslate() {
    title_->setText(RecordImportTexts::duplicateHandling());
    question_->setText(RecordImportTexts::duplicateQuestion());
    // Buttons and descriptions are filled by the same index that gave the buttons their ids, so
    // text and reported mode stay together.
    for (std::size_t index = 0; index < kDuplicateModes.size(); ++index) {
        options_[index]->setText(RecordImportTexts::modeTitle(kDuplicateModes[index]));
        descriptions_[index]->setText(RecordImportTexts::modeDescription(kDuplicateModes[index]));
    }
}

}  // namespace sk
