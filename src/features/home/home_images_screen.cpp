/*
 * Builds the images page and keeps it in step with the dashboard state. `showState` is the one
 * place that turns that state into widgets: it runs when the sources or the upload flag change and
 * at the end of `retranslate`. User actions go the other way, from buttons and rows to the
 * controller, and show up once the sources report a change. `stack_` holds skeleton, page and
 * failure in that order, and `body_` holds the list and the empty state; several methods rely on
 * these indices.
 */
#include "features/home/home_images_screen.h"

#include "features/home/home_dashboard_skeleton.h"
#include "features/home/home_images_list.h"
#include "features/home/home_images_texts.h"
#include "features/home/home_texts.h"
#include "features/home/home_tiles.h"
#include "features/home/widgets/home_image_preview.h"
#include "ui/cards/content_card.h"
#include "ui/loading/app_skeletonizer.h"
#include "ui/theme/box_look.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/theme/widget_palette.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include <algorithm>

namespace sk {
namespace {

// Comes without text or icon: `retranslate` sets the one and `showUploadState` the other.
QPushButton* homeUploadButton() {
    auto* button = new QPushButton;
    applyButtonRole(*button, ButtonRole::tonal);
    return button;
}

}  // namespace

// The controller refers to `*sources_`, so `sources_` is declared before it: it is built first and
// destroyed last. The clock in the seams is held by reference and must outlive the page.
HomeImagesScreen::HomeImagesScreen(std::unique_ptr<HomeDashboardSources> sources, HomeImagesScreenSeams seams,
                                   QWidget* parent)
    : QWidget(parent), sources_(std::move(sources)), seams_(std::move(seams)),
      controller_(std::make_unique<HomeImagesController>(*sources_, seams_.actions)) {
    // The ratio is asked through a function because the page may be on another screen by the time
    // a new picture is created.
    model_ = new HomeImagesListModel(seams_.pictures.bytes, [this] { return devicePixelRatioF(); }, this);
    list_ = new HomeImagesList(*model_, seams_.animation);
    connect(list_, &HomeImagesList::activateRequested, controller_.get(), &HomeImagesController::setActive);
    connect(list_, &HomeImagesList::deleteRequested, controller_.get(), &HomeImagesController::remove);
    connect(list_, &HomeImagesList::viewRequested, this, &HomeImagesScreen::openRow);
    empty_ = new HomePanelEmptyState;
    emptyUpload_ = homeUploadButton();
    connect(emptyUpload_, &QPushButton::clicked, this, &HomeImagesScreen::startUpload);
    QWidget* emptyPage = homeEmptyStatePage(empty_, emptyUpload_);
    // The list is index 0 and the empty state index 1, as `showState` and `showsEmptyState`
    // expect.
    body_ = new QStackedWidget;
    body_->addWidget(list_);
    body_->addWidget(emptyPage);

    auto* page = new QWidget;
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(16, 16, 16, 16);
    pageColumn->setSpacing(12);
    pageColumn->addWidget(new ContentCard(buildHeader(), QMargins(16, 16, 16, 16)));
    activeCard_ = new ContentCard(buildActiveCard(), QMargins(16, 16, 16, 16));
    pageColumn->addWidget(activeCard_);
    // The stretch gives the list all the height the cards leave over.
    pageColumn->addWidget(body_, 1);

    skeleton_ = makeHomeSubPageSkeleton(2, kActivePictureHeight, LineGlyph::folderOpen, LineGlyph::deleteBin,
                                        seams_.animation);
    failure_ = new HomePanelEmptyState;
    auto* failurePage = homeEmptyStatePage(failure_);
    // The order fixes the indices used elsewhere: 0 skeleton, 1 page, 2 failure.
    stack_ = new QStackedWidget;
    stack_->addWidget(skeleton_);
    stack_->addWidget(page);
    stack_->addWidget(failurePage);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(stack_);

    connect(sources_.get(), &HomeDashboardSources::changed, this, &HomeImagesScreen::showState);
    connect(controller_.get(), &HomeImagesController::uploadingChanged, this, &HomeImagesScreen::showState);
    // These two come last, since between them they touch labels, chips and both buttons, and
    // `retranslate` ends in `showState`, which fills the model and chooses the first page to show.
    restyle();
    retranslate();
}

HomeImagesScreen::~HomeImagesScreen() = default;

// Creates the header's labels, chips and button, which stay without words until `retranslate` and
// `showState` fill them. Must run before `restyle`, which uses these members unchecked.
QWidget* HomeImagesScreen::buildHeader() {
    auto* header = new QWidget;
    title_ = new QLabel;
    title_->setFont(sizedFont(font(), 18, QFont::Bold));
    line_ = new QLabel;
    line_->setWordWrap(true);
    countChip_ = homeCountChip();
    activeChip_ = homeCountChip();
    auto* chips = new QHBoxLayout;
    chips->setSpacing(6);
    chips->addWidget(countChip_);
    chips->addWidget(activeChip_);
    chips->addStretch(1);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(8);
    texts->addWidget(title_);
    texts->addWidget(line_);
    texts->addLayout(chips);
    upload_ = homeUploadButton();
    connect(upload_, &QPushButton::clicked, this, &HomeImagesScreen::startUpload);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(texts, 1);
    row->addWidget(upload_, 0, Qt::AlignTop);
    return header;
}

// Creates the card's content only; `showState` fills it and hides the surrounding card when no
// image is active.
QWidget* HomeImagesScreen::buildActiveCard() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    activeHeading_ = new QLabel;
    activeHeading_->setFont(sizedFont(font(), 14, QFont::DemiBold));
    activePreview_ = new HomeImagePreview(seams_.pictures, {}, false, HomeImageFit::cover, 12);
    activePreview_->setFixedHeight(kActivePictureHeight);
    activeName_ = new QLabel;
    activeName_->setFont(sizedFont(font(), 14, QFont::Bold));
    activeName_->setWordWrap(true);
    activeTime_ = new QLabel;
    column->addWidget(activeHeading_);
    column->addWidget(activePreview_);
    column->addWidget(activeName_);
    column->addWidget(activeTime_);
    return content;
}

QStringList HomeImagesScreen::chipTexts() const {
    QStringList texts{countChip_->text()};
    // `isHidden` tells whether the chip itself was hidden, so the answer is right even before the
    // page is on screen, when `isVisible` would be false for every child.
    if (!activeChip_->isHidden()) texts << activeChip_->text();
    return texts;
}

bool HomeImagesScreen::showsSkeleton() const { return stack_->currentWidget() == skeleton_; }
bool HomeImagesScreen::showsFailure() const { return stack_->currentIndex() == 2; }
// Both indices count: `body_` keeps its last page while the skeleton or the failure covers it.
bool HomeImagesScreen::showsEmptyState() const { return stack_->currentIndex() == 1 && body_->currentIndex() == 1; }

// Sets both buttons whichever of them is in sight, so switching between the list and the empty
// state never reveals a stale one. `restyle` calls it too, as the icons are drawn in a scheme
// colour.
void HomeImagesScreen::showUploadState() {
    const bool uploading = controller_->uploading();
    for (QPushButton* button : {upload_, emptyUpload_}) {
        button->setEnabled(!uploading);
        // An hourglass in place of the icon while an upload runs.
        button->setIcon(materialIcon(uploading ? u"hourglass_top" : u"add_photo_alternate",
                                     installedColorScheme().onSecondaryContainer));
    }
}

void HomeImagesScreen::showState() {
    showUploadState();
    const AsyncValue<HomeDashboardState>& dashboard = sources_->dashboard();
    // Set on each pass, so the skeleton is also switched off once loading is over and it is no
    // longer the page shown.
    skeleton_->setSkeletonEnabled(dashboard.isLoading());
    if (dashboard.isLoading()) {
        stack_->setCurrentWidget(skeleton_);
        return;
    }
    // Neither loading nor holding data: the failure page. The model keeps its earlier rows
    // underneath.
    if (!dashboard.hasData()) {
        failure_->show(QStringLiteral("error"), HomeImagesTexts::title(), HomeImagesTexts::message());
        stack_->setCurrentIndex(2);
        return;
    }
    stack_->setCurrentIndex(1);
    const std::vector<HomeDashboardImage>& images = dashboard.data().images;
    // Read once, so the rows and the active card word their times from the same moment.
    const Timestamp now = seams_.clock.now();
    // Read before `setImages`, whose reset clears the list's current index.
    const QString current = list_->currentIndex().data(HomeImagesListModel::Sha256Role).toString();
    model_->setImages(images, now);
    // Finds the current image again by sha256, as its row may have moved: with B current in A, B,
    // C, a new D in front puts B at row 2.
    for (int row = 0; row < model_->rowCount(); ++row)
        if (model_->images()[std::size_t(row)].sha256 == current) list_->setCurrentIndex(model_->index(row));
    // On the first fill, or when the current image was deleted, the first row becomes current so
    // that the keyboard has a row to act on.
    if (!list_->currentIndex().isValid() && model_->rowCount() > 0) list_->setCurrentIndex(model_->index(0));
    countChip_->setText(HomeImagesTexts::imageCount(int(images.size())));
    // Takes the first active image, and stays valid below because the model was handed a copy of
    // the vector.
    const auto active = std::find_if(images.begin(), images.end(), [](const HomeDashboardImage& image) { return image.isActive; });
    activeChip_->setVisible(active != images.end());
    activeCard_->setVisible(active != images.end());
    if (active != images.end()) {
        activePreview_->setImage(*active, false);
        activeName_->setText(active->displayName);
        activeTime_->setText(HomeTexts::relativeTime(active->updatedAt, now));
    }
    if (images.empty()) {
        empty_->show(QStringLiteral("photo_library"), HomeImagesTexts::noImagesTitle(), HomeImagesTexts::message());
        body_->setCurrentIndex(1);
    } else {
        body_->setCurrentIndex(0);
    }
}

// A QCoro task starts running at the call and carries on after the returned object is dropped, so
// nothing has to keep it. The top-level window is passed as the picker's parent.
void HomeImagesScreen::startUpload() { controller_->upload(window()); }

// Does nothing for a row out of range, without a viewer function, or while the picture has no full
// bytes to give.
void HomeImagesScreen::openRow(int row) {
    if (row < 0 || row >= model_->rowCount() || !seams_.pictures.openViewer) return;
    const std::optional<QByteArray> bytes = model_->pictureAt(row).fullBytes();
    if (bytes) seams_.pictures.openViewer(window(), *bytes, model_->images()[std::size_t(row)].displayName);
}

void HomeImagesScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    // The page is kept while the teacher changes the theme, so its colours follow the new one.
    if (event->type() == QEvent::PaletteChange) restyle();
    // The base class still gets each event after the page has dealt with it.
    QWidget::changeEvent(event);
}

// Reapplies the colours that were set on single widgets; the list's delegate needs no call, as it
// reads the installed scheme at each paint.
void HomeImagesScreen::restyle() {
    const ColorScheme scheme = installedColorScheme();
    setTextColour(*line_, scheme.onSurfaceVariant);
    setTextColour(*activeTime_, scheme.onSurfaceVariant);
    styleHomeCountChip(*countChip_);
    styleHomeCountChip(*activeChip_);
    showUploadState();
}

void HomeImagesScreen::retranslate() {
    title_->setText(HomeImagesTexts::title());
    line_->setText(HomeImagesTexts::line());
    activeChip_->setText(HomeImagesTexts::active());
    upload_->setText(HomeImagesTexts::uploadImages());
    emptyUpload_->setText(HomeImagesTexts::uploadImages());
    activeHeading_->setText(HomeImagesTexts::activeHeading());
    // The image count and the active image's relative time are worded in `showState`, so it must
    // run again for them to follow the language.
    showState();
}

}  // namespace sk
