/*
 * Provides the widgets that edit a picked answer over its table cell, each passing values on
 * through report() and ending through finish() or cancel(). The dropdown, star and date editors
 * open a chooser in start() and turn its outcome into those calls; the checklist, slider and
 * rating work in place and share endsEditor() for the keys that end them. The base class ignores
 * everything after the first finish() or cancel(), so a value has to be reported before finishing,
 * and a later cancel or loss of focus changes nothing.
 */
#include "features/fill/class_selector/cells/chooser_editors.h"

#include "features/fill/class_selector/cells/choice_layout.h"
#include "features/fill/class_selector/cells/class_selector_cell_painting.h"
#include "ui/class_selector/star_choices_cell.h"
#include "ui/class_selector/star_choices_menu.h"
#include "ui/fields/date_time_picker_dialog.h"
#include "ui/popover/anchor_choice_list.h"
#include "ui/popover/app_anchor_dropdown_field.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSlider>

#include <algorithm>

namespace sk {
namespace {

// A chooser that closed: cancel once the pick it may have reported first has been handled.
void cancelAfterPick(ClassSelectorCellEditor* editor, std::function<void()> cancel) {
    // Queued, so it runs from the event loop after the current handlers return: if a pick has
    // finished the editor by then, cancel() does nothing. The editor is the context object, so Qt
    // drops the call when it is destroyed first.
    QMetaObject::invokeMethod(editor, std::move(cancel), Qt::QueuedConnection);
}

// The keys that end an editor which works on the cell itself; true when the key was one of them.
bool endsEditor(QKeyEvent* key, const std::function<void(ClassSelectorEditorExit)>& finish,
                const std::function<void()>& cancel) {
    // Qt delivers Shift+Tab as Key_Backtab, hence its own case. After true the caller must not
    // handle the key again, as the editor is already done.
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: finish(ClassSelectorEditorExit::down); return true;
        case Qt::Key_Escape: cancel(); return true;
        case Qt::Key_Tab: finish(ClassSelectorEditorExit::next); return true;
        case Qt::Key_Backtab: finish(ClassSelectorEditorExit::previous); return true;
        default: return false;
    }
}

}  // namespace

// Installed on the application, the filter also sees presses sent to other widgets, such as an
// open list or menu. Qt removes it when this object is destroyed.
LastInputWatch::LastInputWatch(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

// Runs before the receiver gets the event, so the kind of press is known by the time the pick it
// causes is handled. The base filter returns false and lets the press go on.
bool LastInputWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) lastWasKey_ = true;
    if (event->type() == QEvent::MouseButtonPress) lastWasKey_ = false;
    return QObject::eventFilter(watched, event);
}

// --- Dropdown

DropdownCellEditor::DropdownCellEditor(const QStringList& choices, const std::optional<QString>& chosen,
                                       ClassSelectorEditorCallbacks callbacks, QWidget* parent)
    : ClassSelectorCellEditor(std::move(callbacks), parent), input_(new LastInputWatch(this)) {
    std::vector<AppAnchorDropdownOption> options;
    for (const QString& choice : choices) options.push_back({choice, choice});
    AppAnchorDropdownField::Options look;
    look.overlayWidth = 220;
    look.textStyle = cellTextFont(font());
    // An invalid QVariant stands for no answer, which keeps it apart from a chosen empty text.
    field_ = new AppAnchorDropdownField(std::move(options), chosen ? QVariant(*chosen) : QVariant(), look, this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field_);
    setFocusProxy(field_);
    field_->setOnChanged([this](const QVariant& value) {
        // The report must come first, since finish() silences later ones. Enter on an option moves
        // the table down; a mouse press on it leaves the table where it is.
        report(Json(value.toString().toStdString()));
        finish(input_->lastWasKey() ? ClassSelectorEditorExit::down : ClassSelectorEditorExit::stay);
    });
    connect(&field_->popover(), &AnchoredPopover::popoverHidden, this,
            [this] { cancelAfterPick(this, [this] { cancel(); }); });
}

void DropdownCellEditor::start() {
    field_->setFocus(Qt::OtherFocusReason);
    field_->togglePopover();
}

// --- Star choices

StarChoiceCellEditor::StarChoiceCellEditor(QList<ClassSelectorStarChoiceOption> options,
                                           const std::optional<QString>& chosen,
                                           std::optional<std::uint32_t> emptyOutlineColorValue, bool openOnSelectedPage,
                                           ClassSelectorEditorCallbacks callbacks, const AnimationSeams& seams,
                                           QWidget* parent)
    : ClassSelectorCellEditor(std::move(callbacks), parent), input_(new LastInputWatch(this)) {
    StarChoicesCell::Options look;
    look.options = std::move(options);
    look.value = chosen;
    look.emptyOutlineColorValue = emptyOutlineColorValue;
    look.openOnSelectedPage = openOnSelectedPage;
    cell_ = new StarChoicesCell(std::move(look), this, seams);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cell_, 0, Qt::AlignCenter);
    setFocusProxy(cell_);
    // A pick only reports its id and notes how it was made; finish() waits for the menu's closed
    // signal, connected in start(). The input is read here because another press before the menu
    // has closed would change it.
    connect(cell_, &StarChoicesCell::picked, this, [this](const QString& id) {
        report(Json(id.toStdString()));
        pickedByKey_ = input_->lastWasKey();
    });
}

void StarChoiceCellEditor::start() {
    cell_->setFocus(Qt::OtherFocusReason);
    cell_->openMenu();
    // Ends once the menu has closed and given the focus back to the cell.
    if (auto* menu = cell_->menu())
        connect(menu, &StarChoicesMenu::closed, this, [this] {
            // No value means the menu closed without a pick, so the starting answer goes back;
            // true or false says whether a key or the pointer made the pick.
            if (!pickedByKey_) return cancel();
            finish(*pickedByKey_ ? ClassSelectorEditorExit::down : ClassSelectorEditorExit::stay);
        });
    else
        cancel();
}

// --- Checklist

ChecklistCellEditor::ChecklistCellEditor(Options options, ClassSelectorEditorCallbacks callbacks, QWidget* parent)
    : ClassSelectorCellEditor(std::move(callbacks), parent), options_(std::move(options)) {
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    // The marker starts on the first ticked choice. indexOf() gives -1 for a ticked text that is
    // not among the choices, and max() turns that into 0.
    if (!options_.ticked.isEmpty()) current_ = std::max(0, static_cast<int>(options_.choices.indexOf(options_.ticked.first())));
}

// Flips one choice and reports the whole new list, an empty array when nothing is left ticked.
// With choices A, B, C and A ticked, tick(2) calls toggled([A], C, true); if that gives [A, C],
// both are reported. The range check also takes the -1 of a click beside the choices and an empty
// list.
void ChecklistCellEditor::tick(int choice) {
    if (choice < 0 || choice >= options_.choices.size()) return;
    const QString& text = options_.choices.at(choice);
    options_.ticked = options_.toggled(options_.ticked, text, !options_.ticked.contains(text));
    current_ = choice;
    update();
    Json list = Json::array();
    for (const QString& item : options_.ticked) list.push_back(item.toStdString());
    report(list);
}

void ChecklistCellEditor::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const ClassSelectorCellLook look{SchemeColors::of(this), font(), false, false, false};
    paintCellChoices(painter, options_.choices, options_.chips, rect(), options_.ticked, look, current_);
}

void ChecklistCellEditor::keyPressEvent(QKeyEvent* event) {
    if (endsEditor(event, [this](ClassSelectorEditorExit exit) { finish(exit); }, [this] { cancel(); })) return;
    // The marker stops at the ends rather than wrapping: with 3 choices, Down on index 2 stays
    // there. Without choices Down and End give -1, which paints no ring and which tick() ignores.
    const int count = static_cast<int>(options_.choices.size());
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left: current_ = std::max(0, current_ - 1); break;
        case Qt::Key_Down:
        case Qt::Key_Right: current_ = std::min(count - 1, current_ + 1); break;
        case Qt::Key_Home: current_ = 0; break;
        case Qt::Key_End: current_ = count - 1; break;
        case Qt::Key_Space: tick(current_); return;
        default: ClassSelectorCellEditor::keyPressEvent(event); return;
    }
    update();
}

void ChecklistCellEditor::mousePressEvent(QMouseEvent* event) {
    // Uses the same rectangle, font and chip setting as paintEvent(), so a click hits what is
    // drawn. The editor stays open for further ticks.
    tick(cellChoiceAt(options_.choices, options_.chips, rect(), event->position().toPoint(), font()));
}

void ChecklistCellEditor::focusOutEvent(QFocusEvent* event) {
    ClassSelectorCellEditor::focusOutEvent(event);
    // Opening a popup or switching to another window takes the focus only for a while, so the
    // editor stays open then; other losses of focus end it.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        finish(ClassSelectorEditorExit::stay);
}

// --- Slider

SliderCellEditor::SliderCellEditor(int steps, int position, std::function<Json(int)> valueAt,
                                   ClassSelectorEditorCallbacks callbacks, QWidget* parent)
    : ClassSelectorCellEditor(std::move(callbacks), parent), slider_(new QSlider(Qt::Horizontal, this)) {
    // The range is set before the value, which QSlider clamps to it, and both before valueChanged
    // is connected, so opening the editor reports nothing.
    slider_->setRange(0, steps);
    slider_->setValue(position);
    // A page moves a tenth of the range: 200 steps give 20, while 4 steps give 0, raised to 1 so
    // that the page keys still move.
    slider_->setPageStep(std::max(1, steps / 10));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kCellPadding, 0, kCellPadding, 0);
    layout->addWidget(slider_);
    setFocusProxy(slider_);
    setAutoFillBackground(true);
    slider_->installEventFilter(this);
    connect(slider_, &QSlider::valueChanged, this, [this, valueAt = std::move(valueAt)](int at) { report(valueAt(at)); });
}

// The slider holds the focus as the editor's proxy, so its keys and focus loss are caught here
// before it handles them. Returning true keeps an ending key from the slider; a focus loss is
// passed on.
bool SliderCellEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == slider_ && event->type() == QEvent::KeyPress &&
        endsEditor(static_cast<QKeyEvent*>(event), [this](ClassSelectorEditorExit exit) { finish(exit); },
                   [this] { cancel(); }))
        return true;
    if (watched == slider_ && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) finish(ClassSelectorEditorExit::stay);
    }
    return ClassSelectorCellEditor::eventFilter(watched, event);
}

// --- Rating

RatingCellEditor::RatingCellEditor(int count, int rating,
                                   std::function<void(QPainter&, const QRect&, int, bool)> paint,
                                   std::function<int(const QRect&, const QPoint&)> starAt,
                                   ClassSelectorEditorCallbacks callbacks, QWidget* parent)
    : ClassSelectorCellEditor(std::move(callbacks), parent),
      count_(count),
      rating_(rating),
      paint_(std::move(paint)),
      starAt_(std::move(starAt)) {
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
}

void RatingCellEditor::rate(int rating) {
    // With 5 stars, Left on 1 stays at 1 and the digit 7 gives 5. std::clamp needs count_ to be at
    // least 1.
    rating_ = std::clamp(rating, 1, count_);
    update();
    report(Json(rating_));
}

void RatingCellEditor::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint_(painter, rect(), rating_, true);
}

void RatingCellEditor::keyPressEvent(QKeyEvent* event) {
    if (endsEditor(event, [this](ClassSelectorEditorExit exit) { finish(exit); }, [this] { cancel(); })) return;
    const int key = event->key();
    if (key == Qt::Key_Left || key == Qt::Key_Down) return rate(rating_ - 1);
    if (key == Qt::Key_Right || key == Qt::Key_Up) return rate(rating_ + 1);
    if (key == Qt::Key_Home) return rate(1);
    if (key == Qt::Key_End) return rate(count_);
    // The digit key codes are consecutive, so the difference is the digit itself. The key 0 stands
    // for 10 only when there are exactly 10 stars.
    if (key >= Qt::Key_1 && key <= Qt::Key_9) return rate(key - Qt::Key_0);
    if (key == Qt::Key_0 && count_ == 10) return rate(10);
    ClassSelectorCellEditor::keyPressEvent(event);
}

void RatingCellEditor::mousePressEvent(QMouseEvent* event) {
    const int star = starAt_(rect(), event->position().toPoint());
    // A click beside the stars changes nothing and keeps the editor open.
    if (star < 1) return;
    rate(star);
    finish(ClassSelectorEditorExit::stay);
}

void RatingCellEditor::focusOutEvent(QFocusEvent* event) {
    ClassSelectorCellEditor::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        finish(ClassSelectorEditorExit::stay);
}

// --- Date and time

DateTimeCellEditor::DateTimeCellEditor(Options options, ClassSelectorEditorCallbacks callbacks, DesktopSeam& desktop,
                                       QWidget* parent)
    : ClassSelectorCellEditor(std::move(callbacks), parent), options_(std::move(options)), desktop_(desktop) {
    setFocusPolicy(Qt::StrongFocus);
}

void DateTimeCellEditor::start() {
    // The dialog runs its own event loop: open it once the table has placed the editor.
    QMetaObject::invokeMethod(this, &DateTimeCellEditor::pick, Qt::QueuedConnection);
}

void DateTimeCellEditor::pick() {
    // The modal dialog runs an event loop in which this editor may be deleted, so the pointer is
    // checked before any member is used again.
    const QPointer<DateTimeCellEditor> alive(this);
    DateTimePickerDialog dialog(options_.kind, options_.initial, options_.first, options_.last, options_.pickerLocale,
                                window());
    const int answer = desktop_.runModal(dialog);
    if (!alive) return;
    if (answer != QDialog::Accepted) return cancel();
    report(options_.valueOf(dialog.picked()));
    finish(ClassSelectorEditorExit::stay);
}

}  // namespace sk
