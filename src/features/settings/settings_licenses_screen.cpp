/*
 * Shows the licences of the bundled packages through a stack of three pages: a progress ring, a
 * sentence and the list. The constructor builds them all and queues `load`, which gathers the
 * packages and picks the sentence on failure or an empty result, and the list otherwise. The
 * list's first row carries the introduction card, so packages start at row 1. Clicks and keys both
 * end in `toggle`, which creates or drops a package's text view.
 */
#include "features/settings/settings_licenses_screen.h"

#include "core/logging/log.h"
#include "features/settings/license_list_model.h"
#include "features/settings/license_package_delegate.h"
#include "features/settings/settings_page_parts.h"
#include "state/startup/license_registry.h"
#include "ui/cards/content_card.h"
#include "ui/loading/media_processing_loading_indicator.h"
#include "ui/theme/sized_font.h"
#include "ui/widgets/scroll/app_silky_scroll.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <optional>

namespace sk {
namespace {

// The introduction on top of the list: the heading and what the cards below are.
QWidget* introductionCard(QLabel*& heading) {
    // Hands the heading back through the reference, because the screen keeps it to set its text
    // again when the language changes.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(6);
    heading = new QLabel(content);
    heading->setFont(sizedFont(heading->font(), 20, QFont::DemiBold));
    heading->setWordWrap(true);
    column->addWidget(heading);
    QLabel* intro = settingsCardText(14, true, content);
    intro->setText(QStringLiteral("These notices are generated from the licence information of the packages this build "
                                  "uses. Expand a package below to read its licence text."));
    column->addWidget(intro);
    return new ContentCard(content);
}

QLabel* centredSentence(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFont(sizedFont(label->font(), 16, QFont::Normal));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setMargin(24);
    return label;
}

}  // namespace

SettingsLicensesScreen::SettingsLicensesScreen(const LicenseRegistry& registry, AppRouter& router, QWidget* parent)
    : QWidget(parent), registry_(registry), router_(router) {
    setObjectName(QStringLiteral("SettingsLicensesScreen"));
    pages_ = new QStackedLayout(this);
    loading_ = new QWidget(this);
    auto* centre = new QVBoxLayout(loading_);
    centre->addWidget(new MediaProcessingLoadingIndicator(32, {}, {}, loading_), 0, Qt::AlignCenter);
    message_ = centredSentence(this);
    message_->setObjectName(QStringLiteral("SettingsLicensesMessage"));

    model_ = new LicenseListModel(this);
    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("SettingsLicensesList"));
    list_->setModel(model_);
    list_->setItemDelegate(new LicensePackageDelegate(*list_, list_));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setResizeMode(QListView::Adjust);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setMouseTracking(true);
    list_->viewport()->setAutoFillBackground(false);
    // Lets `eventFilter` see key presses before the list handles them itself.
    list_->installEventFilter(this);
    new AppSilkyScroll(list_);
    connect(list_, &QListView::clicked, this, &SettingsLicensesScreen::toggle);

    // The order fixes the stack's indexes: 0 is the ring, 1 the sentence, 2 the framed list.
    // `showList` relies on the last one.
    pages_->addWidget(loading_);
    pages_->addWidget(message_);
    // The list keeps 9 px from the sides and 24 px from the top and bottom of the page.
    auto* framed = new QWidget(this);
    auto* frame = new QVBoxLayout(framed);
    frame->setContentsMargins(9, 24, 9, 24);
    frame->addWidget(list_);
    pages_->addWidget(framed);
    // Sets nothing yet, as `heading_` is null until `load` has made the introduction card; `load`
    // calls it again for that reason.
    retranslate();
    // The registry is read once the page has shown its progress ring.
    QTimer::singleShot(0, this, &SettingsLicensesScreen::load);
}

bool SettingsLicensesScreen::isLoading() const { return pages_->currentWidget() == loading_; }

// The frame around the list is not kept as a member, so its page is chosen by index instead of by
// widget.
void SettingsLicensesScreen::showList() { pages_->setCurrentIndex(2); }

// Ends on exactly one of two pages: the sentence, for a failure or no packages, or the list.
// Exceptions are caught here because the function runs from a timer, and Qt does not support
// exceptions passing through its event loop.
void SettingsLicensesScreen::load() {
    std::vector<LicensePackageBundle> bundles;
    std::optional<QString> failure;
    try {
        bundles = licensePackageBundles(registry_.gather());
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    if (failure) {
        log(QStringLiteral("Reading the licences failed"), QStringLiteral("SettingsLicenses"), LogLevel::warning, *failure);
        message_->setText(QStringLiteral("Unable to load the open source licenses right now."));
        pages_->setCurrentWidget(message_);
        return;
    }
    if (bundles.empty()) {
        message_->setText(QStringLiteral("No bundled licenses were found for this build."));
        pages_->setCurrentWidget(message_);
        return;
    }
    // The model has to hold its rows before `index(0)` can name one for the introduction card.
    model_->setBundles(std::move(bundles));
    list_->setIndexWidget(model_->index(0), introductionCard(heading_));
    retranslate();
    showList();
    // Makes the first package current, so that Enter or Space opens it without a click or arrow
    // key first.
    list_->setCurrentIndex(model_->index(1));
}

// A row without a package, such as the introduction, yields no bundle and is ignored. This lets
// the callers pass whatever index they have.
void SettingsLicensesScreen::toggle(const QModelIndex& index) {
    const LicensePackageBundle* bundle = model_->bundleAt(index);
    if (!bundle) return;
    const bool open = !model_->isExpanded(index);
    // Only an open package has its text laid out: closing drops the view. It is measured at its
    // place's width before it shows, so that nothing lays it out at a guessed width first.
    LicenseTextView* text = nullptr;
    if (open) {
        text = new LicenseTextView(*bundle);
        // Takes the inset off both sides: a viewport of 600 with an inset of 20, say, would leave
        // 560. The lower bound of 0 covers a viewport narrower than the two insets.
        const int width = std::max(0, list_->viewport()->width() - 2 * LicensePackageDelegate::kTextInset);
        text->resize(width, text->heightForWidth(width));
    }
    // The list takes ownership of the view it is given; a null pointer, when closing, removes the
    // one in place.
    list_->setIndexWidget(index, text);
    model_->setExpanded(index, open);
    // Opening or closing changes the row's height, so the rows are placed anew once both the
    // widget and the expanded flag are set.
    list_->doItemsLayout();
}

bool SettingsLicensesScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            toggle(list_->currentIndex());
            // Reports the key as handled, so the list does not also act on it; other keys, such as
            // the arrows, still reach it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SettingsLicensesScreen::retranslate() {
    // The heading exists only once the list has been filled; a language change during loading, or
    // with the sentence shown, has nothing to set here.
    if (heading_) heading_->setText(tr("Open Source Licenses"));
}

void SettingsLicensesScreen::handleBackRequest() { goBackFromSettingsPage(router_, QStringLiteral("/settings/app-info")); }

void SettingsLicensesScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
