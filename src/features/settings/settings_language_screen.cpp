/*
 * Offers two languages as radio buttons and stores the clicked one through the locale notifier.
 * The radios only mirror the stored locale: `showState` checks the matching one after a click,
 * after a refused write and whenever the notifier reports a change. `retranslate` renews the
 * heading and the tour title and builds a fresh note, so it needs the column to be laid out first.
 */
#include "features/settings/settings_language_screen.h"

#include "features/settings/settings_page_parts.h"
#include "ui/cards/content_card.h"
#include "ui/router/app_router.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/tutorials/guided_tutorial_target.h"
#include "ui/views/adaptive_info_panel.h"
#include "ui/widgets/icons/material_icon.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sk {
namespace {

// One language's row: its radio, and its flag at the far side.
QWidget* languageRow(QRadioButton* radio, const QString& flag, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 6, 4, 6);
    radio->setFont(sizedFont(radio->font(), 15, QFont::Medium));
    // The stretch gives the radio all the spare width, which pushes the flag to the far side.
    layout->addWidget(radio, 1);
    auto* mark = new QLabel(flag, row);
    mark->setFont(sizedFont(mark->font(), 24, QFont::Normal));
    layout->addWidget(mark);
    return row;
}

}  // namespace

SettingsLanguageScreen::SettingsLanguageScreen(LocaleNotifier& locale, AppNotificationService notifications,
                                               AppRouter& router, QWidget* parent)
    : QWidget(parent), locale_(locale), notifications_(notifications), router_(router) {
    setObjectName(QStringLiteral("SettingsLanguageScreen"));
    auto* content = new QWidget;
    heading_ = settingsCardHeading(content);
    english_ = new QRadioButton(QStringLiteral("English"), content);
    english_->setObjectName(QStringLiteral("SettingsLanguageEnglish"));
    malay_ = new QRadioButton(QStringLiteral("Bahasa Melayu"), content);
    malay_->setObjectName(QStringLiteral("SettingsLanguageMalay"));
    // Radio buttons exclude each other by themselves only among siblings, and each of these ends
    // up in a row widget of its own. The group is what makes checking one uncheck the other.
    auto* group = new QButtonGroup(this);
    group->addButton(english_);
    group->addButton(malay_);
    auto* card = new QVBoxLayout(content);
    card->setContentsMargins(0, 4, 0, 4);
    card->setSpacing(4);
    card->addWidget(heading_);
    card->addWidget(languageRow(english_, QStringLiteral("🇬🇧"), content));
    card->addWidget(languageRow(malay_, QStringLiteral("🇲🇾"), content));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(settingsPageColumn(this, 12, &column_));
    tourTarget_ = new GuidedTutorialTarget(new ContentCard(content), QString());
    column_->addWidget(tourTarget_);
    column_->addStretch(1);

    // `clicked` comes from the user only, while `setChecked` emits `toggled`; so `showState` can
    // check a radio without starting another write.
    connect(english_, &QRadioButton::clicked, this, [this] { choose(AppLocale::english); });
    connect(malay_, &QRadioButton::clicked, this, [this] { choose(AppLocale::bahasaMelayu); });
    connect(&locale_, &ProviderState::changed, this, &SettingsLanguageScreen::showState);
    retranslate();
    showState();
}

// The click has already checked the new radio by the time this runs. After a refused write the
// final `showState` therefore moves the mark back to the stored language.
void SettingsLanguageScreen::choose(AppLocale locale) {
    if (locale == locale_.state()) return;
    const auto stored = locale_.setLocale(locale);
    if (stored.isFailure()) reportRefusedSetting(notifications_, QStringLiteral("the language"), stored.error());
    showState();
}

void SettingsLanguageScreen::showState() {
    choice(locale_.state())->setChecked(true);
}

void SettingsLanguageScreen::retranslate() {
    heading_->setText(tr("Language"));
    tourTarget_->setTitle(heading_->text());
    // The note has its message for good: a new language makes a new note in its place.
    auto* note = new AdaptiveInfoPanel(
        {.glyph = materialIcon(u"info_outline", installedColorScheme().onSurfaceVariant),
         .title = std::nullopt,
         .message = tr("The language will change immediately when selected.")},
        this);
    note->setObjectName(QStringLiteral("SettingsLanguageNote"));
    // The first call comes from the constructor, when the column holds the card at 0 and the
    // stretch at 1; inserting at 1 puts the note between them. Later calls swap the new note into
    // that same place.
    if (note_) {
        column_->replaceWidget(note_, note);
        delete note_;
    } else {
        column_->insertWidget(1, note);
    }
    note_ = note;
}

void SettingsLanguageScreen::handleBackRequest() { goBackFromSettingsPage(router_, QStringLiteral("/settings/general")); }

void SettingsLanguageScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
