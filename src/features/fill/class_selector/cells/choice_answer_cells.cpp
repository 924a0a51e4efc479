/*
 * Gives attendance, dropdown, star choice and multi-checkbox answers their cells, and holds the
 * helpers that match pasted text with choices. A cell keeps its configuration but no answer:
 * shownValue normalises what is stored, and painting, toggling, clicking and editing take the
 * shown value as an argument. New values are returned or go through the editor's callbacks. In
 * valueFromText and valueClickedAt nullopt means that there is no new value, which differs from a
 * JSON null, the answer for an emptied choice. Between paints only the last font's key and the
 * star pictures are kept.
 */
#include "domain/common/json_reader.h"
#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "domain/schema/class_selector/class_selector_values.h"
#include "domain/schema/class_selector/star_choices.h"
#include "domain/text/class_selector_value_text.h"
#include "features/fill/class_selector/cells/answer_cells.h"
#include "features/fill/class_selector/cells/choice_layout.h"
#include "features/fill/class_selector/cells/chooser_editors.h"
#include "features/fill/class_selector/cells/class_selector_cell_painting.h"
#include "ui/class_selector/star_choice_square.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStringBuilder>

#include <algorithm>
#include <optional>

namespace sk {
namespace {

// Any value that is not a string, null among them, counts as no choice: the dropdown then paints
// an empty text, and the editors get nullopt.
std::optional<QString> shownText(const Json& shown) {
    return shown.is_string() ? std::optional<QString>(textForm(shown)) : std::nullopt;
}

// A font's key names all its settings and costs a text built anew at each ask: asked once for
// each font the cells are painted in (the painting thread's own).
const QString& fontKey(const QFont& font) {
    // Only the last font is remembered, so two fonts asked for in turn rebuild the key each time.
    // The returned reference is to this static text, which the next call with another font
    // overwrites; use it at once or copy it.
    static std::optional<QFont> last;
    static QString key;
    if (!last || *last != font) {
        last = font;
        key = font.key();
    }
    return key;
}

// What every answer cell of the current layout keeps: its configuration, and the stored value
// read through the normaliser.
class AnswerCell : public ClassSelectorCell {
public:
    explicit AnswerCell(ClassSelectorFieldConfig config) : config_(std::move(config)) {}

    Json shownValue(const Json& stored) const override {
        return normalizeClassSelectorInputValue(config_.type, stored, config_.defaultValue(), config_.settings);
    }
    QString displayText(const Json& shown) const override { return formatClassSelectorStudentValue(config_, shown); }

protected:
    // The derived cells call this in their member initialisers, which works because the base and
    // its config_ are built first. They must not read their constructor's own `config` there, as
    // it has been moved from by then.
    const Json& settings() const { return config_.settings; }
    ClassSelectorFieldConfig config_;
};

class AttendanceCell final : public AnswerCell {
public:
    using AnswerCell::AnswerCell;

    ClassSelectorCellInput input() const override { return ClassSelectorCellInput::toggle; }
    // Asks the same isTrueBoolean as paint, so a toggle always gives the opposite of the box on
    // show.
    Json toggled(const Json& shown) const override { return !isTrueBoolean(shown); }
    std::optional<Json> valueFromText(const QString& text) const override {
        const auto checked = checkedFromText(text, resolveClassSelectorCheckedLabel(settings()),
                                             resolveClassSelectorUncheckedLabel(settings()));
        return checked ? std::optional<Json>(*checked) : std::nullopt;
    }
    int heightFor(int, const QFont&) const override { return kCellLineHeight; }
    void paint(QPainter& painter, const QRect& rect, const Json& shown, const ClassSelectorCellLook& look) const override {
        paintCellCheckBox(painter, QRectF(rect).center(), 22, isTrueBoolean(shown), look);
        // The ring is a 34 pixel square around the 22 pixel box, which leaves (34 - 22) / 2 = 6
        // pixels on each side.
        if (look.focused) {
            const QRectF ring(QRectF(rect).center() - QPointF(17, 17), QSizeF(34, 34));
            paintCellFocusRing(painter, ring, look);
        }
    }
};

class DropdownCell final : public AnswerCell {
public:
    explicit DropdownCell(ClassSelectorFieldConfig config)
        : AnswerCell(std::move(config)), choices_(asStringList(jsonMember(settings(), "choices"))) {}

    ClassSelectorCellInput input() const override { return ClassSelectorCellInput::open; }
    std::optional<Json> valueFromText(const QString& text) const override { return choiceFromText(choices_, text); }
    int heightFor(int, const QFont&) const override { return kCellLineHeight; }
    void paint(QPainter& painter, const QRect& rect, const Json& shown, const ClassSelectorCellLook& look) const override {
        paintCellChoiceBox(painter, rect, shownText(shown).value_or(QString()), look);
    }
    ClassSelectorCellEditor* createEditor(QWidget* parent, const Json& shown, ClassSelectorEditorCallbacks callbacks,
                                          const ClassSelectorCellEnvironment&) const override {
        return new DropdownCellEditor(choices_, shownText(shown), std::move(callbacks), parent);
    }

private:
    QStringList choices_;
};

class StarChoicesAnswerCell final : public AnswerCell {
public:
    // openOnSelectedPage_ is the setting turned round: only a true "startOnFirstPage" makes the
    // chooser start on its first page, and any other value opens it on the page of the selected
    // choice.
    explicit StarChoicesAnswerCell(ClassSelectorFieldConfig config)
        : AnswerCell(std::move(config)),
          options_(classSelectorStarChoiceOptionsFromSettings(settings())),
          emptyOutline_(normalizeClassSelectorColorValue(jsonMember(settings(), "emptyOutlineColorValue"))),
          openOnSelectedPage_(!isTrueBoolean(jsonMember(settings(), "startOnFirstPage"))) {}

    ClassSelectorCellInput input() const override {
        return options_.isEmpty() ? ClassSelectorCellInput::none : ClassSelectorCellInput::open;
    }
    std::optional<Json> valueFromText(const QString& text) const override {
        // A blank paste gives a JSON null, which empties the answer; an unknown text gives nullopt
        // below, which is no value at all.
        if (text.trimmed().isEmpty()) return Json();
        const auto option = resolveClassSelectorStarChoiceOption(settings(), toJson(text));
        // The option's id is stored, whatever text the option was found by.
        return option ? std::optional<Json>(toJson(option->id)) : std::nullopt;
    }
    int heightFor(int, const QFont&) const override { return kStarChoiceSquareSize; }
    void paint(QPainter& painter, const QRect& rect, const Json& shown, const ClassSelectorCellLook& look) const override {
        // The face is worked out from the value alone; focus and hover belong to this paint and
        // are added before the key is built, so that each state has a picture of its own.
        StarChoicesCellFace face = starChoicesCellFace(options_, shownText(shown), emptyOutline_, installedColorScheme());
        face.look.focused = look.focused;
        face.look.hovered = look.hovered;
        const QRectF square(QRectF(rect).center() - QPointF(kStarChoiceSquareSize / 2.0, kStarChoiceSquareSize / 2.0),
                            QSizeF(kStarChoiceSquareSize, kStarChoiceSquareSize));
        // A scale has a few faces, shown in every row: each is drawn once and kept as a picture.
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const StarChoiceSquareLook& shownLook = face.look;
        // Made in one piece: the faces are looked up at every paint of every row.
        const auto flag = [](bool on) { return on ? u'1' : u'0'; };
        // Looks that differ in any part named here get separate pictures. The four flags stand in
        // a fixed order, so a square that is outlined and focused but neither selected nor hovered
        // reads 1001. A new property that changes the drawing has to join the key, or a picture
        // made for another look would be found.
        const QString key = QStringLiteral("sk-star-square:") % shownLook.symbol % u':' %
                            QString::number(shownLook.borderColor.rgba(), 16) % u':' %
                            QString::number(look.colors.onSurface.rgba(), 16) % u':' % flag(shownLook.starOutline) %
                            flag(shownLook.selected) % flag(shownLook.hovered) % flag(shownLook.focused) % u':' %
                            QString::number(ratio) % u':' % fontKey(look.font);
        QPixmap picture;
        if (!QPixmapCache::find(key, &picture)) {
            // The picture is made in device pixels, so that it stays sharp on a scaled screen: a
            // side of 40 at a ratio of 1.5 would need 60. With the ratio set on it before the
            // painter starts, the drawing below still uses unscaled coordinates.
            const int side = qRound(kStarChoiceSquareSize * ratio);
            picture = QPixmap(side, side);
            // A new QPixmap holds undefined pixels, so it is cleared before anything is drawn; the
            // corners outside the square then let the cell show through.
            picture.fill(Qt::transparent);
            picture.setDevicePixelRatio(ratio);
            QPainter onPicture(&picture);
            onPicture.setFont(look.font);
            paintStarChoiceSquare(onPicture, QRectF(0, 0, kStarChoiceSquareSize, kStarChoiceSquareSize), shownLook,
                                  installedColorScheme());
            // The painter lets go of the picture before the cache and the cell use it.
            onPicture.end();
            // The cache may refuse or later drop the picture. Nothing depends on it being kept, as
            // this paint draws its own `picture` and a later miss makes it again.
            QPixmapCache::insert(key, picture);
        }
        painter.drawPixmap(square.topLeft(), picture);
    }
    ClassSelectorCellEditor* createEditor(QWidget* parent, const Json& shown, ClassSelectorEditorCallbacks callbacks,
                                          const ClassSelectorCellEnvironment& environment) const override {
        return new StarChoiceCellEditor(options_, shownText(shown), emptyOutline_, openOnSelectedPage_,
                                        std::move(callbacks), environment.seams, parent);
    }

private:
    QList<ClassSelectorStarChoiceOption> options_;
    std::optional<std::uint32_t> emptyOutline_;
    bool openOnSelectedPage_;
};

class MultiCheckboxCell final : public AnswerCell {
public:
    explicit MultiCheckboxCell(ClassSelectorFieldConfig config)
        : AnswerCell(std::move(config)),
          choices_(asStringList(jsonMember(settings(), "choices"))),
          allowOnlyOne_(isTrueBoolean(jsonMember(settings(), "allowOnlyOne"))),
          chips_(isTrueBoolean(jsonMember(settings(), "tagStyle"))) {}

    ClassSelectorCellInput input() const override {
        return choices_.isEmpty() ? ClassSelectorCellInput::none : ClassSelectorCellInput::open;
    }
    std::optional<Json> valueFromText(const QString& text) const override {
        const std::optional<QStringList> picked = choicesFromText(choices_, text);
        // The count is taken after choicesFromText has dropped repeats, so with a choice "A" the
        // text "A; a" is one choice and passes even when only one is allowed.
        if (!picked || (allowOnlyOne_ && picked->size() > 1)) return std::nullopt;
        return choiceListOf(*picked);
    }
    int heightFor(int width, const QFont& font) const override {
        // Only the width matters for the layout, so the area has no height. At least 1 is asked
        // for, which keeps a column without a width measurable. The layout's height leaves out the
        // padding, hence the two added below.
        const QRect area(0, 0, std::max(1, width), 0);
        return std::max(kCellLineHeight, layoutCellChoices(choices_, chips_, area, font).height + 2 * kCellPadding);
    }
    void paint(QPainter& painter, const QRect& rect, const Json& shown, const ClassSelectorCellLook& look) const override {
        // The -1 means that no choice is the current one: a painted cell marks its focus with the
        // ring around the whole cell.
        paintCellChoices(painter, choices_, chips_, rect, choiceTextsOf(shown), look, -1);
        paintCellFocusRing(painter, rect, look);
    }
    std::optional<Json> valueClickedAt(const QRect& rect, const QPoint& position, const Json& shown,
                                       const QFont& font) const override {
        // Uses the layout that paint used, so rect and font must be those the cell was painted
        // with. A click between choices gives -1 and changes nothing.
        const int choice = cellChoiceAt(choices_, chips_, rect, position, font);
        if (choice < 0) return std::nullopt;
        const QStringList ticked = choiceTextsOf(shown);
        const QString& text = choices_.at(choice);
        return choiceListOf(toggledChoices(ticked, text, !ticked.contains(text), allowOnlyOne_));
    }
    ClassSelectorCellEditor* createEditor(QWidget* parent, const Json& shown, ClassSelectorEditorCallbacks callbacks,
                                          const ClassSelectorCellEnvironment&) const override {
        ChecklistCellEditor::Options options;
        options.choices = choices_;
        options.ticked = choiceTextsOf(shown);
        // The flag is copied into the function, so the editor does not depend on this cell staying
        // alive.
        options.toggled = [only = allowOnlyOne_](const QStringList& ticked, const QString& choice, bool tick) {
            return toggledChoices(ticked, choice, tick, only);
        };
        options.chips = chips_;
        auto* editor = new ChecklistCellEditor(options, std::move(callbacks), parent);
        return editor;
    }

private:
    QStringList choices_;
    bool allowOnlyOne_;
    bool chips_;
};

}  // namespace

// With A and B ticked, ticking C gives A, B, C, or C alone when only one is allowed; the order is
// that of ticking, not of the choices. Ticking does not look whether the choice is there already,
// so pass one that is not yet ticked, as valueClickedAt does. Unticking one that is absent leaves
// the list as it was.
QStringList toggledChoices(const QStringList& ticked, const QString& choice, bool tick, bool allowOnlyOne) {
    if (allowOnlyOne) return tick ? QStringList{choice} : QStringList{};
    QStringList next = ticked;
    if (tick)
        next.append(choice);
    else
        next.removeOne(choice);
    return next;
}

std::optional<Json> choiceFromText(const QStringList& choices, const QString& text) {
    const QString wanted = text.trimmed();
    if (wanted.isEmpty()) return Json();
    // The exact match is tried on the whole list before letter case is ignored: with choices "a"
    // and "A", the text "A" must give "A", not the "a" listed first.
    if (choices.contains(wanted)) return toJson(wanted);
    for (const QString& choice : choices) {
        if (choice.compare(wanted, Qt::CaseInsensitive) == 0) return toJson(choice);
    }
    return std::nullopt;
}

std::optional<QStringList> choicesFromText(const QStringList& choices, const QString& text) {
    QStringList picked;
    // With choices A and B, the text "B; a;;A" gives B, A: the blank part is skipped and the
    // second A is dropped. One unknown part, as in "A; x", refuses the whole paste instead of
    // storing half of it.
    for (const QString& part : text.split(QLatin1Char(';'))) {
        const std::optional<Json> choice = choiceFromText(choices, part);
        if (!choice) return std::nullopt;
        if (!choice->is_null() && !picked.contains(textForm(*choice))) picked.append(textForm(*choice));
    }
    return picked;
}

QStringList choiceTextsOf(const Json& list) {
    QStringList texts;
    // An answer that is not a list, such as null, has nothing ticked.
    if (list.is_array()) {
        for (const Json& item : list) texts.append(textForm(item));
    }
    return texts;
}

Json choiceListOf(const QStringList& texts) {
    // Starts as an array, so that no texts give an empty list and not a JSON null.
    Json list = Json::array();
    for (const QString& text : texts) list.push_back(toJson(text));
    return list;
}

std::optional<bool> checkedFromText(const QString& text, const QString& checkedLabel, const QString& uncheckedLabel) {
    const QString wanted = text.trimmed();
    if (wanted.isEmpty()) return false;
    const auto is = [&wanted](const QString& word) {
        return !word.isEmpty() && wanted.compare(word, Qt::CaseInsensitive) == 0;
    };
    // The checked words are asked first, so a text that fits both sides counts as checked. With
    // the labels "Present" and "Absent", " present " gives true, "0" gives false and "late" gives
    // nullopt.
    if (is(checkedLabel) || is(QStringLiteral("true")) || is(QStringLiteral("yes")) || is(QStringLiteral("1"))) return true;
    if (is(uncheckedLabel) || is(QStringLiteral("false")) || is(QStringLiteral("no")) || is(QStringLiteral("0")))
        return false;
    return std::nullopt;
}

// The cell classes are local to this source, so other code gets them through these functions. Each
// cell copies the configuration, and the caller's may change or go away afterwards.
SharedClassSelectorCell makeAttendanceCell(const ClassSelectorFieldConfig& config) {
    return std::make_shared<AttendanceCell>(config);
}
SharedClassSelectorCell makeDropdownCell(const ClassSelectorFieldConfig& config) {
    return std::make_shared<DropdownCell>(config);
}
SharedClassSelectorCell makeStarChoicesAnswerCell(const ClassSelectorFieldConfig& config) {
    return std::make_shared<StarChoicesAnswerCell>(config);
}
SharedClassSelectorCell makeMultiCheckboxCell(const ClassSelectorFieldConfig& config) {
    return std::make_shared<MultiCheckboxCell>(config);
}

}  // namespace sk
