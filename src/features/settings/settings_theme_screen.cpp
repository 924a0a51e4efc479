/*
 * Shows the theme settings as four cards: mode, decoration intensity, preview and presets. The
 * constructor builds the cards, then `retranslate` sets the translated texts and ends in
 * `showState`, which copies the notifier's state into the controls. A click or a picked preset
 * calls a setter on the notifier and passes its result to `report`, which warns on failure and
 * runs `showState` either way. The preview colours come from the installed scheme instead of the
 * settings, so a palette change refreshes them too.
 */
#include "features/settings/settings_theme_screen.h"

#include "features/settings/settings_page_parts.h"
#include "features/settings/theme_preset_tiles.h"
#include "features/settings/theme_screen_parts.h"
#include "ui/cards/content_card.h"
#include "ui/router/app_router.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/tutorials/guided_tutorial_target.h"
#include "ui/widgets/buttons/button_role.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

// Sets the order of the buttons from left to right; their places in `modes_` come from the enum
// values instead.
constexpr AppThemeMode kModes[] = {AppThemeMode::system, AppThemeMode::light, AppThemeMode::dark};

QVBoxLayout* cardColumn(QWidget* content) {
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 6, 0, 8);
    layout->setSpacing(10);
    return layout;
}

// The box of the reserved artwork slots, on the high surface container, outlined.
class ArtworkSlotsBox final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Reads the colours at each paint, so the box follows a newly installed theme without keeping
    // a copy.
    void paintEvent(QPaintEvent*) override {
        const ColorScheme scheme = installedColorScheme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(scheme.outlineVariant, 1));
        painter.setBrush(scheme.surfaceContainerHigh);
        // A 1-pixel pen is centred on its path, so half a pixel is taken off each side to keep the
        // outline inside the widget. A box 200 wide is drawn from 0.5 to 199.5, and its line
        // covers 0 to 200.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

// An absent asset and an empty name read the same.
QString slotText(const std::optional<QString>& asset) {
    return asset && !asset->isEmpty() ? *asset : QStringLiteral("Not assigned yet");
}

}  // namespace

SettingsThemeScreen::SettingsThemeScreen(AppThemeSettingsNotifier& theme, AppNotificationService notifications,
                                         AppRouter& router, QWidget* parent)
    : QWidget(parent), theme_(theme), notifications_(notifications), router_(router) {
    setObjectName(QStringLiteral("SettingsThemeScreen"));
    QVBoxLayout* column = nullptr;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(settingsPageColumn(this, 5, &column));
    // The title stays empty until `retranslate` copies the card's heading into it.
    tourTarget_ = new GuidedTutorialTarget(modeCard(), QString());
    column->addWidget(tourTarget_);
    column->addWidget(decorationCard());
    column->addWidget(previewCard());
    column->addWidget(presetsCard());
    column->addStretch(1);
    connect(&theme_, &AppThemeSettingsNotifier::changed, this, &SettingsThemeScreen::showState);
    // `showState`, reached from here, uses widgets of all four cards, so this must follow their
    // creation.
    retranslate();
}

QWidget* SettingsThemeScreen::modeCard() {
    auto* content = new QWidget;
    QVBoxLayout* layout = cardColumn(content);
    modeHeading_ = settingsCardHeading(content);
    layout->addWidget(modeHeading_);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    for (AppThemeMode mode : kModes) {
        auto* button = new ThemeModeButton(mode, content);
        button->setObjectName(QStringLiteral("ThemeMode_") + appThemeModeName(mode));
        // Indexed by the enum value, not by the position in `kModes`. `showState` calls through
        // each entry, so a mode added to the array needs its button made here as well.
        modes_[static_cast<std::size_t>(mode)] = button;
        row->addWidget(button, 1);
        // Also when already selected: the teacher's tap stores the mode again.
        connect(button, &QAbstractButton::clicked, this, [this, mode] { report(theme_.setThemeMode(mode)); });
    }
    layout->addLayout(row);
    return new ContentCard(content);
}

QWidget* SettingsThemeScreen::decorationCard() {
    auto* content = new QWidget;
    QVBoxLayout* layout = cardColumn(content);
    QLabel* heading = settingsCardHeading(content);
    heading->setText(QStringLiteral("Decoration Intensity"));
    QLabel* line = settingsCardText(13, true, content);
    line->setText(QStringLiteral("Choose a restrained or expressive decoration level."));
    subtle_ = new QPushButton(QStringLiteral("Subtle"), content);
    subtle_->setObjectName(QStringLiteral("ThemeIntensitySubtle"));
    expressive_ = new QPushButton(QStringLiteral("Expressive"), content);
    expressive_->setObjectName(QStringLiteral("ThemeIntensityExpressive"));
    // A button group is exclusive by default: with the checkable segments below, it keeps one of
    // the two checked and unchecks the other.
    auto* group = new QButtonGroup(content);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    for (QPushButton* segment : {subtle_, expressive_}) {
        segment->setCheckable(true);
        // Inside a dialog a push button is an auto-default one, which Enter could press; these
        // segments only choose a value.
        segment->setAutoDefault(false);
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        group->addButton(segment);
        row->addWidget(segment, 1);
    }
    // `clicked` is not emitted by `setChecked`, so `showState` can set the segments without
    // storing the intensity again.
    connect(subtle_, &QPushButton::clicked, this,
            [this] { report(theme_.setDecorationIntensity(AppThemeDecorationIntensity::subtle)); });
    connect(expressive_, &QPushButton::clicked, this,
            [this] { report(theme_.setDecorationIntensity(AppThemeDecorationIntensity::expressive)); });
    layout->addWidget(heading);
    layout->addWidget(line);
    layout->addLayout(row);
    return new ContentCard(content);
}

QWidget* SettingsThemeScreen::previewCard() {
    auto* content = new QWidget;
    QVBoxLayout* layout = cardColumn(content);
    previewHeading_ = settingsCardHeading(content);
    layout->addWidget(previewHeading_);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // The reference to the pointer stores each new swatch in the member array, where `showState`
    // finds it by index; the artwork lines below are filled the same way.
    for (ThemeSwatch*& swatch : swatches_) {
        swatch = new ThemeSwatch(content);
        row->addWidget(swatch, 1);
    }
    layout->addLayout(row);
    auto* slotBox = new ArtworkSlotsBox(content);
    slotBox->setObjectName(QStringLiteral("ThemeArtworkSlots"));
    auto* lines = new QVBoxLayout(slotBox);
    lines->setContentsMargins(12, 12, 12, 12);
    lines->setSpacing(4);
    QLabel* title = settingsCardText(14, false, slotBox);
    title->setText(QStringLiteral("Reserved Artwork Slots"));
    // `settingsCardText` gives a normal weight, so the title's font is set again to stand out from
    // the lines under it.
    title->setFont(sizedFont(title->font(), 14, QFont::DemiBold));
    lines->addWidget(title);
    for (QLabel*& slot : artwork_) {
        slot = settingsCardText(13, true, slotBox);
        lines->addWidget(slot);
    }
    layout->addWidget(slotBox);
    return new ContentCard(content);
}

QWidget* SettingsThemeScreen::presetsCard() {
    auto* content = new QWidget;
    QVBoxLayout* layout = cardColumn(content);
    QLabel* heading = settingsCardHeading(content);
    heading->setText(QStringLiteral("Theme Presets"));
    QLabel* line = settingsCardText(13, true, content);
    line->setText(QStringLiteral("Every built-in color scheme preset can be chosen; each includes matching light and dark variants."));
    // Kept as a member because `showState` marks the stored scheme in it; the grid only displays
    // it.
    presets_ = new ThemePresetListModel(this);
    grid_ = new ThemePresetGrid(content);
    grid_->setModel(presets_);
    grid_->setItemDelegate(new ThemePresetTileDelegate(grid_));
    // The picked index is turned into its preset and stored at once. The mark in the grid then
    // comes from the stored scheme, not from the pick itself.
    connect(grid_, &ColumnCardGrid::picked, this,
            [this](const QModelIndex& index) { report(theme_.setThemeScheme(ThemePresetListModel::presetAt(index))); });
    layout->addWidget(heading);
    layout->addWidget(line);
    layout->addWidget(grid_);
    return new ContentCard(content);
}

// A click has already checked its segment before the store answers. Running `showState` after a
// failure too puts the controls back to what is really stored.
void SettingsThemeScreen::report(const Result<Unit, RepositoryError>& stored) {
    if (stored.isFailure()) reportRefusedSetting(notifications_, QStringLiteral("the theme"), stored.error());
    showState();
}

void SettingsThemeScreen::showState() {
    const AppThemeSettings& settings = theme_.state();
    for (ThemeModeButton* button : modes_) button->setSelected(button->mode() == settings.mode);
    // The checked button of an exclusive group ignores `setChecked(false)`. Going from subtle to
    // expressive, this call changes nothing and the next one, checking expressive, unchecks
    // subtle; so both calls are needed to cover either direction.
    subtle_->setChecked(settings.decorationIntensity == AppThemeDecorationIntensity::subtle);
    expressive_->setChecked(settings.decorationIntensity == AppThemeDecorationIntensity::expressive);
    presets_->setSelected(settings.scheme);
    // The installed scheme can lag behind or differ from the settings just stored; `changeEvent`
    // calls this again when the new palette arrives.
    const ColorScheme scheme = installedColorScheme();
    swatches_[0]->setSwatch(scheme.primary, tr("Primary"));
    swatches_[1]->setSwatch(scheme.secondary, tr("Secondary"));
    // A scheme without a valid tertiary colour shows its secondary one, so the third swatch is
    // never given an invalid colour from that field alone.
    swatches_[2]->setSwatch(scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary, tr("Tertiary"));
    artwork_[0]->setText(QStringLiteral("Shell banner: ") + slotText(settings.artworkSlots.shellBannerAsset));
    artwork_[1]->setText(QStringLiteral("Card motif: ") + slotText(settings.artworkSlots.cardMotifAsset));
    artwork_[2]->setText(QStringLiteral("Home accent: ") + slotText(settings.artworkSlots.homeAccentAsset));
}

void SettingsThemeScreen::retranslate() {
    modeHeading_->setText(tr("App Theme"));
    tourTarget_->setTitle(modeHeading_->text());
    modeButton(AppThemeMode::system)->setText(tr("System"));
    modeButton(AppThemeMode::light)->setText(tr("Light"));
    modeButton(AppThemeMode::dark)->setText(tr("Dark"));
    previewHeading_->setText(tr("Preview"));
    // The swatch labels are translated in `showState`, so a language change has to go through it
    // as well.
    showState();
}

void SettingsThemeScreen::handleBackRequest() { goBackFromSettingsPage(router_, QStringLiteral("/settings/general")); }

void SettingsThemeScreen::changeEvent(QEvent* event) {
    // This path already includes `showState`; the palette case below needs only that part, as no
    // heading or button text depends on colours.
    if (event->type() == QEvent::LanguageChange) retranslate();
    // A new theme: the swatches show its colours.
    if (event->type() == QEvent::PaletteChange) showState();
    QWidget::changeEvent(event);
}

}  // namespace sk
