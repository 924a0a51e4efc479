/*
 * Edits two working copies of star choice settings, one for the subtopic columns and one for the
 * TP column. The constructor derives both from the table and builds the same section for each
 * through one lambda. An editor's report replaces the matching copy, then recheck() decides on the
 * clash messages and on Save. The caller reads the copies through the getters after the dialog was
 * accepted; the table itself comes in as const and is not changed.
 */
#include "features/transit/transit_star_choice_settings_dialog.h"

#include "features/transit/transit_info_texts.h"
#include "state/transit/transit_info_rules.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/field_settings/class_selector/class_selector_star_choices_settings.h"
#include "ui/texts/app_texts.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"

#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace sk {
namespace {

// Caps the minimum height asked for the scroll area, not its height: the area has the layout's
// stretch and can grow beyond this.
constexpr int kMaximumScrollHeight = 560;

}  // namespace

TransitStarChoiceSettingsDialog::TransitStarChoiceSettingsDialog(const TransitTable& table,
                                                                 const QMap<QString, QString>& screenHeaderOverrides,
                                                                 DesktopSeam& desktop, UuidSource& ids, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TransitStarChoiceSettingsDialog"));
    setModal(true);
    setWindowTitle(TransitInfoTexts::settings());
    setFixedWidth(kWidth);
    const TransitChoiceSectionLabels labels = transitChoiceSectionLabels(table, screenHeaderOverrides);
    const bool malay = AppTexts::isMalay();
    subtopic_ = transitSubtopicChoiceConfig(table, transitChoiceSectionTitle(labels.theme, malay));
    tp_ = transitTpChoiceConfig(table, transitChoiceSectionTitle(labels.tp, malay));

    QVBoxLayout* layout = dialogColumn(*this, 16);
    layout->addWidget(dialogText(TransitInfoTexts::settings(), DialogTextStyle::title, this));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 8, 0);
    column->setSpacing(12);
    // Builds one section and writes the new widgets into the members passed by reference.
    // onChanged outlives this call, yet its captured references stay valid, because they refer to
    // members of the dialog and not to locals of the lambda.
    const auto section = [&](ClassSelectorFieldConfig& config, QLabel*& title, ClassSelectorStarChoicesSettings*& editor,
                             QLabel*& clash) {
        title = dialogText(config.label, DialogTextStyle::emphasis, body);
        column->addWidget(title);
        ClassSelectorStarChoicesSettings::Args args;
        args.config = config;
        args.onChanged = [this, &config, &editor](const ClassSelectorFieldConfig& changed) {
            config = changed;
            // Runs after the copy is replaced, as it reads the settings from the copy and not from
            // `changed`.
            recheck();
            // The editor shows what it reported once the card that reported it is done.
            QTimer::singleShot(0, editor, [shown = editor, &config] { shown->setConfig(config); });
        };
        args.allowAdd = false;
        args.allowDelete = false;
        args.allowReorder = false;
        editor = new ClassSelectorStarChoicesSettings(std::move(args), desktop, ids, body);
        column->addWidget(editor);
        clash = dialogText(TransitInfoTexts::symbolsClash(), DialogTextStyle::error, body);
        column->addWidget(clash);
    };
    section(subtopic_, subtopicTitle_, subtopicEditor_, subtopicClash_);
    column->addSpacing(12);
    section(tp_, tpTitle_, tpEditor_, tpClash_);
    auto* scroll = new AppSilkySingleChildScrollView(body, {}, this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Read once both sections are in the column, so the hint covers them. A body hint of 300 gives
    // a minimum of 302; a hint of 900 is held at 560 and the rest scrolls.
    scroll->setMinimumHeight(std::min(body->sizeHint().height() + 2, kMaximumScrollHeight));
    layout->addWidget(scroll, 1);

    const DialogFootButtons foot = dialogFootButtons(*this);
    foot.cancel->setText(TransitInfoTexts::cancel());
    save_ = foot.confirm;
    save_->setText(TransitInfoTexts::save());
    connect(save_, &QPushButton::clicked, this, [this] {
        if (save_->isEnabled()) accept();
    });
    layout->addLayout(foot.row);
    // The first real check: only now is save_ set, and a table whose options already clash opens
    // with Save off.
    recheck();
}

// Tests each section on its own. Two subtopic options with the same symbol show the subtopic
// message and turn Save off even when the TP section is fine; one symbol used once in each section
// is not compared across them.
void TransitStarChoiceSettingsDialog::recheck() {
    if (!save_) return;  // an editor reporting while the dialog is being built
    const bool subtopicClash = transitStarChoiceSymbolsClash(subtopic_.settings);
    const bool tpClash = transitStarChoiceSymbolsClash(tp_.settings);
    subtopicClash_->setVisible(subtopicClash);
    tpClash_->setVisible(tpClash);
    save_->setEnabled(!subtopicClash && !tpClash);
}

}  // namespace sk
