/*
 * Shows one page of a stack at a time, with a search row and a count above it while the class has
 * students. It does no searching itself: typing, the clear button and Escape all come out as
 * searchEdited, and the outcome comes back through setSearchText and showState. The last state and
 * count are kept, so that retranslate can write every text again when the language, the palette or
 * the count changes.
 */
#include "features/fill/class_selector/class_selector_student_list.h"

#include "features/classes/class_texts.h"
#include "features/fill/class_selector/class_selector_notice.h"
#include "features/fill/class_selector/class_selector_table_header.h"
#include "features/fill/class_selector/class_selector_texts.h"
#include "ui/colour/scheme_colors.h"
#include "ui/loading/media_processing_loading_indicator.h"
#include "ui/theme/box_look.h"
#include "ui/theme/widget_palette.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/text/app_text_field.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace sk {

// The stack's pages are made without a parent and belong to the stack once it adds them below. The
// search field and its clear action are made in the body, and both must exist before retranslate
// runs at the end.
ClassSelectorStudentList::ClassSelectorStudentList(ClassSelectorStudentTableModel& model,
                                                   ClassSelectorTableViewSeams seams, QWidget* parent)
    : QWidget(parent),
      searchRow_(new QWidget(this)),
      countLabel_(new QLabel(this)),
      badge_(new QLabel(this)),
      stack_(new QStackedWidget(this)),
      table_(new ClassSelectorStudentTableView(model, std::move(seams))),
      noMatch_(new ClassSelectorNotice(QStringLiteral("search_off"))),
      noStudents_(new ClassSelectorNotice(QStringLiteral("person"))),
      error_(new QLabel),
      loading_(new QWidget) {
    AppTextField::Options options;
    options.decoration.outlined = true;
    options.decoration.dense = true;
    search_ = new AppTextField(std::move(options), searchRow_);
    search_->setObjectName(QStringLiteral("class-selector-search"));
    QLineEdit* line = search_->lineEdit();
    line->addAction(materialIcon(u"search", SchemeColors::of(this).onSurfaceVariant), QLineEdit::LeadingPosition);
    clearAction_ = line->addAction(materialIcon(u"close", SchemeColors::of(this).onSurfaceVariant), QLineEdit::TrailingPosition);
    clearAction_->setVisible(false);
    // This only reports an empty search. The field itself empties when the text comes back through
    // setSearchText, so the text has one path whoever clears it.
    connect(clearAction_, &QAction::triggered, this, [this] { Q_EMIT searchEdited(QString()); });
    // The filter lets eventFilter see Escape before the line edit handles it.
    line->installEventFilter(this);
    connect(search_, &AppTextField::textChanged, this, [this](const QString& text) {
        // A search of blanks alone shows no clear button, yet the text goes out below as typed,
        // untrimmed.
        clearAction_->setVisible(!text.trimmed().isEmpty());
        Q_EMIT searchEdited(text);
    });
    auto* searchLayout = new QHBoxLayout(searchRow_);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->addWidget(search_);

    QFont countFont = font();
    countFont.setPixelSize(12);
    countFont.setWeight(QFont::DemiBold);
    countLabel_->setFont(countFont);
    // A palette role follows a change of scheme by itself, unlike the badge's colours, which
    // retranslate has to set again.
    countLabel_->setForegroundRole(QPalette::PlaceholderText);
    badge_->setFont(countFont);
    badge_->setAlignment(Qt::AlignCenter);
    badge_->setMinimumWidth(24);
    badge_->setContentsMargins(8, 2, 8, 2);
    badge_->setObjectName(QStringLiteral("class-selector-count-badge"));
    auto* countRow = new QHBoxLayout;
    countRow->setContentsMargins(2, 0, 2, 0);
    // The stretch gives the label the spare width and so holds the badge at the row's far end.
    countRow->addWidget(countLabel_, 1);
    countRow->addWidget(badge_);

    error_->setAlignment(Qt::AlignCenter);
    error_->setForegroundRole(QPalette::BrightText);
    auto* loadingLayout = new QVBoxLayout(loading_);
    auto* spinner = new MediaProcessingLoadingIndicator(28, {}, ClassSelectorTexts::processing(), loading_);
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);

    stack_->addWidget(table_);
    stack_->addWidget(noMatch_);
    stack_->addWidget(noStudents_);
    stack_->addWidget(error_);
    stack_->addWidget(loading_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(searchRow_);
    layout->addLayout(countRow);
    layout->addWidget(stack_);
    // Tab goes from the search to the sort headings, then into the rows, as they are shown.
    setTabOrder(search_->input(), &table_->tableHeader());
    // The calls form a chain and their order matters: the header must already follow the search
    // field when the table is placed after it.
    setTabOrder(&table_->tableHeader(), table_);
    retranslate();
}

// Sets the page, the rows above it and the count together, so they cannot disagree. Outside the
// table and the no-match notice, the count is kept but not seen.
void ClassSelectorStudentList::showState(Shown shown, int count) {
    shown_ = shown;
    count_ = count;
    // The search row stays with the no-match notice, or there would be no field left in which to
    // change the search that found nobody.
    const bool withStudents = shown == Shown::table || shown == Shown::noMatch;
    searchRow_->setVisible(withStudents);
    countLabel_->setVisible(withStudents);
    badge_->setVisible(withStudents);
    switch (shown) {
        case Shown::table: stack_->setCurrentWidget(table_); break;
        case Shown::noMatch: stack_->setCurrentWidget(noMatch_); break;
        case Shown::noStudents: stack_->setCurrentWidget(noStudents_); break;
        case Shown::error: stack_->setCurrentWidget(error_); break;
        case Shown::loading: stack_->setCurrentWidget(loading_); break;
    }
    // The stack is as tall as what it shows.
    for (int page = 0; page < stack_->count(); ++page)
        stack_->widget(page)->setSizePolicy(QSizePolicy::Preferred,
                                            page == stack_->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    // A stacked widget's size hint is the largest of its pages', but a page whose vertical policy
    // is Ignored adds no height. The policies must therefore be set before this call: with a tall
    // table hidden behind a short notice, only the notice counts. The widths of all pages still
    // count, as their horizontal policy stays Preferred.
    stack_->adjustSize();
    retranslate();
}

void ClassSelectorStudentList::setSearchText(const QString& text) {
    // Text that was just typed and is handed back stops here, so the caret and the selection stay
    // where the user has them.
    if (search_->text() != text) search_->setText(text);
}

QString ClassSelectorStudentList::countText() const { return ClassTexts::studentCount(count_); }

// Besides the texts this sets the count and the badge's colours, so it serves the constructor,
// showState and changeEvent alike. Running it again does no harm, as it only sets values.
void ClassSelectorStudentList::retranslate() {
    search_->setLabelAndHint({}, ClassSelectorTexts::searchStudents());
    clearAction_->setToolTip(ClassSelectorTexts::clear());
    clearAction_->setText(ClassSelectorTexts::clear());
    countLabel_->setText(countText());
    badge_->setText(QString::number(count_));
    // These are fixed colours taken from the scheme of the moment, which is why a palette change
    // has to come through here as well.
    const SchemeColors colors = SchemeColors::of(this);
    setBoxLook(*badge_, {colors.surfaceContainerHighest, Qt::transparent, 10});
    setTextColour(*badge_, colors.onSurface);
    noMatch_->setTexts(ClassSelectorTexts::noStudentsFound(), ClassSelectorTexts::tryDifferentSearch());
    noStudents_->setTexts({}, ClassSelectorTexts::addStudentsFirst());
    error_->setText(ClassSelectorTexts::errorLoadingStudents());
}

void ClassSelectorStudentList::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
}

bool ClassSelectorStudentList::eventFilter(QObject* watched, QEvent* event) {
    // Escape is taken only while the field holds text, blanks included. In an empty field it goes
    // on as usual, so that whatever encloses the list can still react to it.
    if (watched == search_->lineEdit() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !search_->text().isEmpty()) {
        Q_EMIT searchEdited(QString());
        // Stops the key here, so that one press clears the search and does nothing more.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace sk
