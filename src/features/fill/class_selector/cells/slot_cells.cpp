/*
 * Builds the cell that shows and edits one slot, chosen by the type of its field.
 * SlotCellBuilder::cellFor picks the class and hands it a copy of the field; from then on the cell
 * is read-only, as its methods are const and take the current value as an argument. A change comes
 * back as a returned value, from a toggle, a click or a text, or through the callbacks handed to
 * an editor. Painting, hit testing and editors of one cell share their geometry and conversion
 * rules, so these must be changed together.
 */
#include "features/fill/class_selector/cells/slot_cells.h"

#include "core/time/clock.h"
#include "domain/common/number_text.h"
#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "domain/schema/date_field_language.h"
#include "domain/text/field_value_format.h"
#include "features/fill/class_selector/cells/answer_cells.h"
#include "features/fill/class_selector/cells/choice_layout.h"
#include "features/fill/class_selector/cells/chooser_editors.h"
#include "features/fill/class_selector/cells/class_selector_cell_painting.h"
#include "features/fill/class_selector/cells/slot_date_time.h"
#include "features/fill/class_selector/cells/text_cell_editor.h"
#include "ui/texts/app_texts.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QPainter>

#include <algorithm>

namespace sk {
namespace {

// Every slot cell knows its field; a cell of no input shows what it is and changes nothing.
class SlotCell : public ClassSelectorCell {
public:
    explicit SlotCell(FormField field) : field_(std::move(field)) {}
    // By default the stored value is shown untouched; a cell whose field limits the possible
    // answers overrides this to hide a value that does not fit.
    Json shownValue(const Json& stored) const override { return stored; }
    QString displayText(const Json& shown) const override { return formatFormFieldDisplayValue(field_, shown); }

protected:
    FormField field_;
};

// An on/off answer, drawn as a tick box for a checkbox field and as a switch otherwise. It has no
// editor here: toggled gives the new value directly, and a shown value that isTrueBoolean does not
// accept counts as off, so toggling it gives true.
class SlotFlagCell final : public SlotCell {
public:
    using SlotCell::SlotCell;
    ClassSelectorCellInput input() const override { return ClassSelectorCellInput::toggle; }
    Json toggled(const Json& shown) const override { return !isTrueBoolean(shown); }
    // Only a checkbox brings its own labels for on and off into the reading; for a switch the
    // options are not consulted. A text that checkedFromText cannot place gives no value at all,
    // which is different from giving false.
    std::optional<Json> valueFromText(const QString& text) const override {
        const bool checkbox = field_.type == FormFieldType::checkbox;
        const QString on = checkbox ? trimmedString(field_.option("checkedLabel")).value_or(QString()) : QString();
        const QString off = checkbox ? trimmedString(field_.option("uncheckedLabel")).value_or(QString()) : QString();
        const auto checked = checkedFromText(text, on, off);
        return checked ? std::optional<Json>(*checked) : std::nullopt;
    }
    int heightFor(int, const QFont&) const override { return kCellLineHeight; }
    void paint(QPainter& painter, const QRect& rect, const Json& shown, const ClassSelectorCellLook& look) const override {
        const bool on = isTrueBoolean(shown);
        const QPointF center = QRectF(rect).center();
        if (field_.type == FormFieldType::checkbox) {
            paintCellCheckBox(painter, center, 20, on, look);
            // The ring's square reaches 16 to each side of the centre, leaving 6 around the box of
            // 20.
            if (look.focused) paintCellFocusRing(painter, QRectF(center - QPointF(16, 16), QSizeF(32, 32)), look);
            return;
        }
        // A switch at 85 % of its usual 52 by 32.
        const QRectF track(center.x() - 22, center.y() - 13.5, 44, 27);
        const ColorScheme scheme = installedColorScheme();
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(on ? QPen(Qt::NoPen) : QPen(scheme.outline, 1.5));
        painter.setBrush(on ? scheme.primary : scheme.surfaceContainerHighest);
        painter.drawRoundedRect(track, 13.5, 13.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(on ? scheme.onPrimary : scheme.outline);
        // The knob's centre sits 13.5 in from the track's end, the radius of the rounded end, so
        // it is concentric with it at either size. With the cell centred at x = 100 the track runs
        // from 78 to 122, and the knob is at 108.5 when on and 91.5 when off.
        const double knob = on ? 10 : 7;
        painter.drawEllipse(QPointF(on ? track.right() - 13.5 : track.left() + 13.5, track.center().y()), knob, knob);
        painter.restore();
        if (look.focused) paintCellFocusRing(painter, track.adjusted(-3, -3, 3, 3), look);
    }
};

// A typed answer, for number fields and for every type cellFor has no case for. A number field
// stores a number when the text reads as one and otherwise keeps the text as typed, so an
// unreadable entry is not lost.
class SlotTextCell final : public TypedAnswerCell<SlotCell> {
public:
    using TypedAnswerCell::TypedAnswerCell;
    ClassSelectorCellInput input() const override { return ClassSelectorCellInput::type; }
    // The plain text form replaces the formatted display of the base class because editorOptions
    // starts the editor from this same text: what is shown is what gets edited and read back.
    QString displayText(const Json& shown) const override { return shown.is_null() ? QString() : textForm(shown); }
    std::optional<Json> valueFromText(const QString& text) const override { return valueOf(text); }
    int heightFor(int, const QFont&) const override { return kCellLineHeight; }
    void paint(QPainter& painter, const QRect& rect, const Json& shown, const ClassSelectorCellLook& look) const override {
        const QRectF box = cellLineBox(rect);
        paintCellOutline(painter, box, look);
        // While the cell is edited its own text is left out, so that it does not show along with
        // the editor's. The editor's margins use the same kCellPadding, which keeps the text at
        // the same inset in both.
        if (!look.editing)
            paintCellText(painter, box.adjusted(kCellPadding, 0, -kCellPadding, 0), displayText(shown),
                          cellTextFont(look.font), look.colors.onSurface, 1);
    }

private:
    TypedCellOptions editorOptions(const Json& shown, const QFont&) const override {
        TypedCellOptions options;
        options.text = displayText(shown);
        options.textMargins = QMargins(kCellPadding, 0, kCellPadding, 0);
        // The same reading as the member valueOf, repeated so that the editor holds only a copied
        // flag and no pointer to the cell. Change both together, or a typed text and a text given
        // to valueFromText would be stored differently.
        options.valueOf = [number = field_.type == FormFieldType::number](const QString& text) {
            if (number) {
                if (const auto read = readNumberText(text)) return *read;
            }
            return toJson(text);
        };
        return options;
    }
    // In a number field "12" becomes a number while "abc" falls through and stays text; in other
    // fields even "12" stays text.
    Json valueOf(const QString& text) const {
        if (field_.type == FormFieldType::number) {
            if (const auto read = readNumberText(text)) return *read;
        }
        return toJson(text);
    }
};

// A rating from 1 to count_ stars in one row centred in the cell. The row's geometry is in static
// functions taking the count, so the cell and its editor draw and hit the same stars without the
// editor needing the cell.
class SlotRatingCell final : public SlotCell {
public:
    // The count is read from field_, not from the parameter, which has been moved from by then;
    // the base class is initialised before count_, so field_ is ready.
    explicit SlotRatingCell(FormField field)
        : SlotCell(std::move(field)),
          count_(slotRatingStarCount(field_)) {}

    ClassSelectorCellInput input() const override { return ClassSelectorCellInput::open; }
    // A blank text clears the rating with a null value, whereas a text out of range is refused
    // with no value. With five stars "3" gives 3, and "0", "6" and "abc" are refused.
    std::optional<Json> valueFromText(const QString& text) const override {
        if (text.trimmed().isEmpty()) return Json();
        const auto stars = readIntegerText(text);
        if (!stars || *stars < 1 || *stars > count_) return std::nullopt;
        return Json(*stars);
    }
    int heightFor(int, const QFont&) const override { return kCellLineHeight; }
    void paint(QPainter& painter, const QRect& rect, const Json& shown, const ClassSelectorCellLook& look) const override {
        paintStars(painter, rect, current(shown), look.focused, look);
    }
    // A click beside the row gives no value, so clicking can set a rating but not clear it.
    std::optional<Json> valueClickedAt(const QRect& rect, const QPoint& position, const Json&,
                                       const QFont&) const override {
        const int star = starAt(rect, position);
        return star >= 1 ? std::optional<Json>(Json(star)) : std::nullopt;
    }
    // The editor opens on at least one star, even when nothing is rated yet. Its painting function
    // reads colours and font from `parent` at each call, so `parent` has to live as long as the
    // editor does.
    ClassSelectorCellEditor* createEditor(QWidget* parent, const Json& shown, ClassSelectorEditorCallbacks callbacks,
                                          const ClassSelectorCellEnvironment&) const override {
        auto* editor = new RatingCellEditor(
            count_, std::max(1, current(shown)),
            [count = count_, parent](QPainter& painter, const QRect& rect, int rating, bool focused) {
                ClassSelectorCellLook look{SchemeColors::of(parent), parent->font(), focused, false, false};
                paintRow(painter, rect, count, rating, focused, look);
            },
            [count = count_](const QRect& rect, const QPoint& position) { return starOf(rect, count, position); },
            std::move(callbacks), parent);
        return editor;
    }

private:
    // Stars are 18 wide at most and shrink to fit with 4 to spare: five stars in a width of 54 get
    // 10 each. A width of 4 or less gives zero or a negative side, which starOf checks for.
    static double starSide(const QRect& rect, int count) { return std::min(18.0, (rect.width() - 4.0) / count); }
    // Gives the star from 1 under a position, or -1 outside the row; only x counts. With five
    // stars of 18 centred at 100 the row starts at 55: x = 100 gives 45 / 18 = 2.5, cut to 2, so
    // star 3, and x = 145 gives 6, which is past the end.
    static int starOf(const QRect& rect, int count, const QPoint& position) {
        const double side = starSide(rect, count);
        const double left = rect.center().x() - side * count / 2;
        // Positions left of the row must go before the division: the cast cuts towards zero, so a
        // point just outside, at -0.05 of a star, would otherwise count as star 1. The check on
        // the side also keeps the division from a zero divisor.
        if (position.x() < left || side <= 0) return -1;
        const int star = static_cast<int>((position.x() - left) / side) + 1;
        return star <= count ? star : -1;
    }
    // The side and left edge are worked out exactly as in starOf; if one changes alone, clicks
    // land on other stars than those drawn.
    static void paintRow(QPainter& painter, const QRect& rect, int count, int rating, bool focused,
                         const ClassSelectorCellLook& look) {
        const double side = starSide(rect, count);
        const double left = rect.center().x() - side * count / 2;
        for (int star = 1; star <= count; ++star) {
            const QRectF box(left + (star - 1) * side, rect.center().y() - side / 2, side, side);
            if (star <= rating)
                paintCachedMaterialIcon(painter, u"star", box, QColor(0xFF, 0xC1, 0x07));
            else
                paintCachedMaterialIcon(painter, u"star_outline", box, look.colors.onSurfaceVariant);
        }
        if (focused) paintCellFocusRing(painter, QRectF(left - 4, rect.center().y() - side / 2 - 4, side * count + 8, side + 8), look);
    }
    int starAt(const QRect& rect, const QPoint& position) const { return starOf(rect, count_, position); }
    // A value that is no integer counts as 0 and shows only outlines. The value is not capped
    // here, but paintRow draws no more than `count` stars, so a larger one simply fills them all.
    int current(const Json& shown) const { return static_cast<int>(asInt(shown).value_or(0)); }
    void paintStars(QPainter& painter, const QRect& rect, int rating, bool focused, const ClassSelectorCellLook& look) const {
        paintRow(painter, rect, count_, rating, focused, look);
    }

    int count_;
};

// A slot without choices, or one that cannot be answered here.
class SlotEmptyCell final : public SlotCell {
public:
    using SlotCell::SlotCell;
    ClassSelectorCellInput input() const override { return ClassSelectorCellInput::none; }
    std::optional<Json> valueFromText(const QString&) const override { return std::nullopt; }
    int heightFor(int, const QFont&) const override { return kCellLineHeight; }
    void paint(QPainter& painter, const QRect& rect, const Json&, const ClassSelectorCellLook& look) const override {
        const QRectF box = cellLineBox(rect);
        // The look is copied to switch off the error mark: a cell that takes no input gives the
        // user no way to correct an error here.
        ClassSelectorCellLook plain = look;
        plain.hasError = false;
        paintCellOutline(painter, box, plain);
        paintCellText(painter, box, QStringLiteral("\u2014"), cellTextFont(look.font), look.colors.onSurfaceVariant, 1,
                      Qt::AlignCenter);
    }
};

// One choice out of a fixed list, picked from a dropdown. The list is read from the field once, at
// construction, and the same copy serves checking, reading text and the editor.
class SlotChoiceCell final : public SlotCell {
public:
    explicit SlotChoiceCell(FormField field) : SlotCell(std::move(field)), choices_(asStringList(field_.option("choices"))) {}
    ClassSelectorCellInput input() const override { return ClassSelectorCellInput::open; }
    // A stored answer that is not among the choices is shown as null: with choices A and B, a
    // stored "C" leaves the box blank and the dropdown without a selection. The stored value
    // itself is not changed by this.
    Json shownValue(const Json& stored) const override {
        return stored.is_string() && choices_.contains(textForm(stored)) ? stored : Json();
    }
    std::optional<Json> valueFromText(const QString& text) const override { return choiceFromText(choices_, text); }
    int heightFor(int, const QFont&) const override { return kCellLineHeight; }
    void paint(QPainter& painter, const QRect& rect, const Json& shown, const ClassSelectorCellLook& look) const override {
        paintCellChoiceBox(painter, rect, shown.is_string() ? textForm(shown) : QString(), look);
    }
    ClassSelectorCellEditor* createEditor(QWidget* parent, const Json& shown, ClassSelectorEditorCallbacks callbacks,
                                          const ClassSelectorCellEnvironment&) const override {
        return new DropdownCellEditor(choices_, shown.is_string() ? std::optional<QString>(textForm(shown)) : std::nullopt,
                                      std::move(callbacks), parent);
    }

private:
    QStringList choices_;
};

// Several choices out of a fixed list, laid out inside the cell and ticked by clicking or in a
// checklist editor. Each change produces the whole new list of ticked choices, not just the one
// that changed.
class SlotCheckboxGroupCell final : public SlotCell {
public:
    explicit SlotCheckboxGroupCell(FormField field)
        : SlotCell(std::move(field)), choices_(asStringList(field_.option("choices"))) {}
    ClassSelectorCellInput input() const override { return ClassSelectorCellInput::open; }
    std::optional<Json> valueFromText(const QString& text) const override {
        const std::optional<QStringList> picked = choicesFromText(choices_, text);
        return picked ? std::optional<Json>(choiceListOf(*picked)) : std::nullopt;
    }
    // The layout is run with the real width and no height, so that its height follows from the
    // choices alone; padding is added above and below, and a short list still gets a full line.
    // The font must be the one used for painting, or the choices would not fit the height.
    int heightFor(int width, const QFont& font) const override {
        return std::max(kCellLineHeight,
                        layoutCellChoices(choices_, true, QRect(0, 0, width, 0), font).height + 2 * kCellPadding);
    }
    void paint(QPainter& painter, const QRect& rect, const Json& shown, const ClassSelectorCellLook& look) const override {
        paintCellChoices(painter, choices_, true, rect, choiceTextsOf(shown), look, -1);
        paintCellFocusRing(painter, rect, look);
    }
    // The hit test takes the same choices, flag and rectangle as the painting, so it finds the
    // choice drawn there. Whether to tick or untick comes from the shown list: with A ticked, a
    // click on A asks for it to be unticked, and a click on B for it to be ticked.
    std::optional<Json> valueClickedAt(const QRect& rect, const QPoint& position, const Json& shown,
                                       const QFont& font) const override {
        const int choice = cellChoiceAt(choices_, true, rect, position, font);
        if (choice < 0) return std::nullopt;
        const QStringList ticked = choiceTextsOf(shown);
        return choiceListOf(toggledChoices(ticked, choices_.at(choice), !ticked.contains(choices_.at(choice)), false));
    }
    ClassSelectorCellEditor* createEditor(QWidget* parent, const Json& shown, ClassSelectorEditorCallbacks callbacks,
                                          const ClassSelectorCellEnvironment&) const override {
        ChecklistCellEditor::Options options;
        options.choices = choices_;
        options.ticked = choiceTextsOf(shown);
        // Passes the same last argument to toggledChoices as valueClickedAt does, so that ticking
        // in the editor and clicking in the cell follow one rule.
        options.toggled = [](const QStringList& ticked, const QString& choice, bool tick) {
            return toggledChoices(ticked, choice, tick, false);
        };
        options.chips = true;
        return new ChecklistCellEditor(std::move(options), std::move(callbacks), parent);
    }

private:
    QStringList choices_;
};

// A date, a time or both, told apart by kind_, which steers reading text, the icon, the picker's
// start and the value stored for a pick.
class SlotDateTimeCell final : public SlotCell {
public:
    SlotDateTimeCell(FormField field, DateTimePickerKind kind) : SlotCell(std::move(field)), kind_(kind) {}
    ClassSelectorCellInput input() const override { return ClassSelectorCellInput::open; }
    // Null and an empty text both count as unanswered and skip the formatter; paint relies on the
    // empty result to show a dash in the muted colour instead.
    QString displayText(const Json& shown) const override {
        return shown.is_null() || textForm(shown).isEmpty() ? QString() : formatFormFieldDisplayValue(field_, shown);
    }
    std::optional<Json> valueFromText(const QString& text) const override { return slotDateTimeFromText(kind_, text); }
    int heightFor(int, const QFont&) const override { return kCellLineHeight; }
    void paint(QPainter& painter, const QRect& rect, const Json& shown, const ClassSelectorCellLook& look) const override {
        const QRectF box = cellLineBox(rect);
        paintCellOutline(painter, box, look);
        paintCachedMaterialIcon(painter, kind_ == DateTimePickerKind::time ? u"schedule" : u"calendar_today",
                          QRectF(box.right() - kCellPadding - 14, box.center().y() - 7, 14, 14),
                          look.colors.onSurfaceVariant);
        const QString text = displayText(shown);
        // The right inset leaves room for the icon: its 14 pixels and a gap of 4, on top of the
        // padding.
        paintCellText(painter, box.adjusted(kCellPadding, 0, -kCellPadding - 18, 0),
                      text.isEmpty() ? QStringLiteral("\u2014") : text, cellTextFont(look.font),
                      text.isEmpty() ? look.colors.onSurfaceVariant : look.colors.onSurface, 1);
    }
    ClassSelectorCellEditor* createEditor(QWidget* parent, const Json& shown, ClassSelectorEditorCallbacks callbacks,
                                          const ClassSelectorCellEnvironment& environment) const override {
        DateTimeCellEditor::Options options;
        options.kind = kind_;
        // The present moment comes from the environment's clock, not straight from the system, and
        // is turned to local time before it helps choose where the picker starts.
        const QDateTime now = environment.clock.now().toDateTime().toLocalTime();
        options.initial = slotPickerStart(kind_, shown.is_null() ? QString() : textForm(shown), now);
        options.first = kSlotFirstDate.startOfDay();
        options.last = kSlotLastDate.startOfDay();
        options.pickerLocale = pickerLocaleFor(kind_, resolveDateFieldFormatLocale(field_.options, AppTexts::localeName()));
        // Captures the kind by value, so that the editor can convert a pick without reaching back
        // to the cell.
        options.valueOf = [kind = kind_](const QDateTime& picked) { return slotPickedValue(kind, picked); };
        return new DateTimeCellEditor(std::move(options), std::move(callbacks), environment.desktop, parent);
    }

private:
    DateTimePickerKind kind_;
};

// Stands for an attachment field with a small button-like box that takes no input in this cell: it
// yields no text, accepts none and shows the same picture whatever the stored value is.
class SlotAttachmentCell final : public SlotCell {
public:
    using SlotCell::SlotCell;
    ClassSelectorCellInput input() const override { return ClassSelectorCellInput::none; }
    QString displayText(const Json&) const override { return {}; }
    std::optional<Json> valueFromText(const QString&) const override { return std::nullopt; }
    int heightFor(int, const QFont&) const override { return kCellLineHeight; }
    void paint(QPainter& painter, const QRect& rect, const Json&, const ClassSelectorCellLook& look) const override {
        const QRectF box(rect.left(), cellLineBox(rect).top(), std::min(48, rect.width()), kCellLineHeight);
        ClassSelectorCellLook plain = look;
        plain.hasError = false;
        paintCellOutline(painter, box, plain);
        // The icon starts 2 left of the middle to make room for the plus sign's 12 pixels before
        // it: together they run from 14 left of the middle to 12 right of it, roughly centred in
        // the box.
        const QRectF icon(box.center().x() - 2, box.center().y() - 7, 14, 14);
        paintCachedMaterialIcon(painter, field_.type == FormFieldType::image ? u"add_photo_alternate" : u"attach_file", icon,
                          look.colors.primary);
        paintCellText(painter, QRectF(icon.left() - 12, box.top(), 12, box.height()), QStringLiteral("+"),
                      cellTextFont(look.font), look.colors.primary, 1, Qt::AlignCenter);
    }
};

}  // namespace

int slotRatingStarCount(const FormField& field) {
    // A missing or non-integer option gives 5 stars; 1 is raised to 2 and 50 lowered to 10.
    // Clamping happens in 64 bits before the cast, so a huge number cannot wrap, and the count is
    // never zero where starSide divides by it.
    return static_cast<int>(std::clamp<std::int64_t>(asInt(field.option("maxRating")).value_or(5), 2, 10));
}

// Each call makes a new cell with its own copy of the field, so the caller's field need not
// outlive it. Choice fields are checked for an empty list first, as a dropdown or checklist
// without entries would offer nothing to pick.
SharedClassSelectorCell SlotCellBuilder::cellFor(const FormField& field) {
    switch (field.type) {
        case FormFieldType::toggle:
        case FormFieldType::checkbox: return std::make_shared<SlotFlagCell>(field);
        case FormFieldType::rating: return std::make_shared<SlotRatingCell>(field);
        case FormFieldType::dropdown:
        case FormFieldType::radioGroup:
            if (asStringList(field.option("choices")).isEmpty()) return std::make_shared<SlotEmptyCell>(field);
            return std::make_shared<SlotChoiceCell>(field);
        case FormFieldType::checkboxGroup:
            if (asStringList(field.option("choices")).isEmpty()) return std::make_shared<SlotEmptyCell>(field);
            return std::make_shared<SlotCheckboxGroupCell>(field);
        case FormFieldType::date: return std::make_shared<SlotDateTimeCell>(field, DateTimePickerKind::date);
        case FormFieldType::time: return std::make_shared<SlotDateTimeCell>(field, DateTimePickerKind::time);
        case FormFieldType::dateTime: return std::make_shared<SlotDateTimeCell>(field, DateTimePickerKind::dateAndTime);
        case FormFieldType::image:
        case FormFieldType::file:
        case FormFieldType::fileAndImages: return std::make_shared<SlotAttachmentCell>(field);
        // Number fields come here along with all types not named above, so a newly added field
        // type is a typed text until it gets a case of its own.
        default: return std::make_shared<SlotTextCell>(field);
    }
}

}  // namespace sk
