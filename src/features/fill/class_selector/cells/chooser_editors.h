#pragma once

#include "domain/schema/class_selector/star_choices.h"
#include "features/fill/class_selector/cells/class_selector_cell.h"
#include "ui/fields/date_time_input_values.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

class QSlider;

namespace sk {

class AppAnchorDropdownField;
class StarChoicesCell;

// The editors of the answers chosen rather than typed. Each opens its chooser in start(); a pick
// is reported and ends the editor (moving down when it was picked from the keyboard); a chooser
// closed without a pick cancels it. The table's arrow keys stay the table's until F4, Space or a
// click opens one.

// Notes whether the teacher's last press was a key or a pointer, while it lives.
class LastInputWatch final : public QObject {
public:
    explicit LastInputWatch(QObject* parent);
    bool lastWasKey() const { return lastWasKey_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool lastWasKey_ = true;
};

// One choice of a list of texts (a dropdown answer, a legacy dropdown or radio group).
class DropdownCellEditor final : public ClassSelectorCellEditor {
    Q_OBJECT
public:
    DropdownCellEditor(const QStringList& choices, const std::optional<QString>& chosen,
                       ClassSelectorEditorCallbacks callbacks, QWidget* parent);
    AppAnchorDropdownField* field() const { return field_; }
    void start() override;

private:
    AppAnchorDropdownField* field_;
    LastInputWatch* input_;
};

// A star choice, through the radial menu of the star choices cell.
class StarChoiceCellEditor final : public ClassSelectorCellEditor {
    Q_OBJECT
public:
    StarChoiceCellEditor(QList<ClassSelectorStarChoiceOption> options, const std::optional<QString>& chosen,
                         std::optional<std::uint32_t> emptyOutlineColorValue, bool openOnSelectedPage,
                         ClassSelectorEditorCallbacks callbacks, const AnimationSeams& seams, QWidget* parent);
    StarChoicesCell* cell() const { return cell_; }
    void start() override;

private:
    StarChoicesCell* cell_;
    LastInputWatch* input_;
    std::optional<bool> pickedByKey_;  // none until a pick
};

// Several choices ticked in a list (a multi-checkbox answer, a legacy checkbox group), worked on
// the cell itself: Up and Down (Left and Right for chips) move, Space or a click ticks, Enter
// ends moving down, Escape cancels. `toggled` gives the new list for a choice ticked or not.
class ChecklistCellEditor final : public ClassSelectorCellEditor {
    Q_OBJECT
public:
    struct Options {
        QStringList choices;
        QStringList ticked;
        std::function<QStringList(const QStringList& ticked, const QString& choice, bool tick)> toggled;
        bool chips = false;  // laid out as chips, as the cell shows them
    };
    ChecklistCellEditor(Options options, ClassSelectorEditorCallbacks callbacks, QWidget* parent);
    int currentChoice() const { return current_; }
    const QStringList& ticked() const { return options_.ticked; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void tick(int choice);

    Options options_;
    int current_ = 0;
};

// A value along a slider: the arrows move it (each step reported), Enter ends moving down, Escape
// cancels. Positions are whole steps; `valueAt` turns one into the value.
class SliderCellEditor final : public ClassSelectorCellEditor {
    Q_OBJECT
public:
    SliderCellEditor(int steps, int position, std::function<Json(int)> valueAt, ClassSelectorEditorCallbacks callbacks,
                     QWidget* parent);
    QSlider* slider() const { return slider_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSlider* slider_;
};

// A rating of 1 to `count` stars: Left and Right (or a digit) choose, Enter ends moving down,
// Escape cancels, a click on a star chooses it and ends.
class RatingCellEditor final : public ClassSelectorCellEditor {
    Q_OBJECT
public:
    RatingCellEditor(int count, int rating, std::function<void(QPainter&, const QRect&, int rating, bool focused)> paint,
                     std::function<int(const QRect&, const QPoint&)> starAt, ClassSelectorEditorCallbacks callbacks,
                     QWidget* parent);
    int rating() const { return rating_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void rate(int rating);

    int count_;
    int rating_;
    std::function<void(QPainter&, const QRect&, int, bool)> paint_;
    std::function<int(const QRect&, const QPoint&)> starAt_;
};

// A date, a time or both, through the date and time picker dialog (a modal of the desktop seam).
class DateTimeCellEditor final : public ClassSelectorCellEditor {
    Q_OBJECT
public:
    struct Options {
        DateTimePickerKind kind = DateTimePickerKind::date;
        QDateTime initial;
        QDateTime first;
        QDateTime last;
        QString pickerLocale;
        std::function<Json(const QDateTime&)> valueOf;
    };
    DateTimeCellEditor(Options options, ClassSelectorEditorCallbacks callbacks, DesktopSeam& desktop, QWidget* parent);
    void start() override;

private:
    void pick();

    Options options_;
    DesktopSeam& desktop_;
};

}  // namespace sk
