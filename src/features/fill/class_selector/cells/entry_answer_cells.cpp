/*
 * Implements the cells for a number, a text and a slider. Each reads its field's settings when it
 * is built, then maps a stored answer to a shown value, paints that value and reads text back into
 * JSON, where no result means the text is refused. The number and text cells describe their typing
 * editor through editorOptions, while the slider creates its own editor with whole-number
 * positions. Slider painting, reading and editing share one range, whose maximum is never below
 * its minimum. The cells hold no answer themselves; it is passed in with each call.
 */
#include "domain/common/json_reader.h"
#include "domain/common/number_text.h"
#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "domain/schema/class_selector/class_selector_values.h"
#include "domain/text/class_selector_value_text.h"
#include "features/fill/class_selector/cells/answer_cells.h"
#include "features/fill/class_selector/cells/chooser_editors.h"
#include "features/fill/class_selector/cells/class_selector_cell_painting.h"
#include "features/fill/class_selector/cells/numeric_input_filter.h"
#include "features/fill/class_selector/cells/text_cell_editor.h"
#include "ui/fields/character_filter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace sk {
namespace {

QString settingText(const Json& settings, const char* key) {
    return trimmedString(jsonMember(settings, key)).value_or(QString());
}

class NumericCell final : public TypedAnswerCell<ClassSelectorCell> {
public:
    // Decimals are allowed unless the setting is an explicit false; a missing or non-boolean
    // setting allows them. The settings are read from config_, not from the moved-from parameter,
    // so config_ must stay the first member.
    explicit NumericCell(ClassSelectorFieldConfig config)
        : config_(std::move(config)),
          allowDecimal_(!jsonMember(config_.settings, "allowDecimal").is_boolean() ||
                        jsonMember(config_.settings, "allowDecimal").get<bool>()),
          prefix_(settingText(config_.settings, "prefix")),
          suffix_(settingText(config_.settings, "suffix")) {}

    ClassSelectorCellInput input() const override { return ClassSelectorCellInput::type; }
    Json shownValue(const Json& stored) const override {
        return normalizeClassSelectorInputValue(config_.type, stored, config_.defaultValue(), config_.settings);
    }
    QString displayText(const Json& shown) const override { return formatClassSelectorStudentValue(config_, shown); }
    // Takes the number with or without its prefix and suffix. With prefix "$" and suffix "kg", "$
    // 12 kg" loses the prefix to give "12 kg", then the suffix to give "12".
    std::optional<Json> valueFromText(const QString& text) const override {
        QString number = text.trimmed();
        if (!prefix_.isEmpty() && number.startsWith(prefix_)) number = number.mid(prefix_.size()).trimmed();
        if (!suffix_.isEmpty() && number.endsWith(suffix_)) number = number.chopped(suffix_.size()).trimmed();
        if (!NumericInputFilter::accepts(number, allowDecimal_)) return std::nullopt;
        return numericCellValue(number);
    }
    int heightFor(int, const QFont&) const override { return kCellLineHeight; }
    void paint(QPainter& painter, const QRect& rect, const Json& shown, const ClassSelectorCellLook& look) const override {
        const QRectF box = cellLineBox(rect);
        paintCellOutline(painter, box, look);
        const QFont font = cellTextFont(look.font);
        const QFontMetrics metrics(font);
        QRectF inside = box.adjusted(kCellPadding, 0, -kCellPadding, 0);
        if (!prefix_.isEmpty()) {
            paintCellText(painter, inside, prefix_, font, look.colors.onSurfaceVariant, 1);
            // The 4 px gap is repeated in editorOptions; if the two differ, the number jumps when
            // the editor opens.
            inside.setLeft(inside.left() + metrics.horizontalAdvance(prefix_) + 4);
        }
        if (!suffix_.isEmpty()) {
            paintCellText(painter, inside, suffix_, font, look.colors.onSurfaceVariant, 1,
                          Qt::AlignVCenter | Qt::AlignRight);
            inside.setRight(inside.right() - metrics.horizontalAdvance(suffix_) - 4);
        }
        if (!look.editing) paintCellText(painter, inside, displayValue(shown), font, look.colors.onSurface, 1);
    }

    // The number as plain text; empty for none.
    static QString displayValue(const Json& shown) { return shown.is_number() ? textForm(shown) : QString(); }

private:
    TypedCellOptions editorOptions(const Json& shown, const QFont& font) const override {
        TypedCellOptions options;
        options.text = displayValue(shown);
        const QFontMetrics metrics(cellTextFont(font));
        // Matches paint: with a prefix 10 px wide the left margin is 8 + 10 + 4 = 22 px, where the
        // painted number starts.
        options.textMargins = QMargins(kCellPadding + (prefix_.isEmpty() ? 0 : metrics.horizontalAdvance(prefix_) + 4), 0,
                                       kCellPadding + (suffix_.isEmpty() ? 0 : metrics.horizontalAdvance(suffix_) + 4), 0);
        options.inputFilter = std::make_unique<NumericInputFilter>(allowDecimal_, nullptr);
        options.valueOf = numericCellValue;
        return options;
    }

    ClassSelectorFieldConfig config_;
    bool allowDecimal_;
    QString prefix_;
    QString suffix_;
};

class TextCell final : public TypedAnswerCell<ClassSelectorCell> {
public:
    explicit TextCell(ClassSelectorFieldConfig config)
        : config_(std::move(config)),
          placeholder_(jsonString(jsonMember(config_.settings, "placeholder")).value_or(QString())),
          hint_(settingText(config_.settings, "hintText")),
          label_(settingText(config_.settings, "textboxName")),
          multiline_(isTrueBoolean(jsonMember(config_.settings, "multiline"))),
          characters_(textCellCharacterClass(isTrueBoolean(jsonMember(config_.settings, "alphabetsOnly")),
                                             isTrueBoolean(jsonMember(config_.settings, "numbersOnly")))) {
        // A missing, zero or negative length leaves maxLength_ empty, which means no limit. The
        // cap comes before the narrowing cast, so 5,000,000,000 becomes 1,000,000 rather than
        // overflowing an int.
        if (const auto length = asInt(jsonMember(config_.settings, "maxLength")); length && *length > 0)
            maxLength_ = static_cast<int>(std::min<std::int64_t>(*length, 1'000'000));
    }

    ClassSelectorCellInput input() const override { return ClassSelectorCellInput::type; }
    // The stored text as it is (never normalised), else the default, else the placeholder.
    Json shownValue(const Json& stored) const override {
        // An empty string is an answer too, so a text that was cleared doesn't fall back to the
        // default.
        if (stored.is_string()) return stored;
        if (const Json fallback = config_.defaultValue(); fallback.is_string()) return fallback;
        return toJson(placeholder_);
    }
    QString displayText(const Json& shown) const override { return textForm(shown); }
    std::optional<Json> valueFromText(const QString& text) const override {
        // size() counts UTF-16 units, so a character outside the basic plane, such as most emoji,
        // counts as two.
        if (maxLength_ && text.size() > *maxLength_) return std::nullopt;
        if (!characters_.isEmpty()) {
            // The star lets empty text through. If characters_ were [0-9], "12" would match and
            // "12a" would be refused.
            const QRegularExpression allowed(QStringLiteral("^(%1)*$").arg(characters_));
            if (!allowed.match(text).hasMatch()) return std::nullopt;
        }
        return toJson(text);
    }
    int heightFor(int, const QFont& font) const override {
        if (!multiline_) return kCellLineHeight;
        return 3 * QFontMetrics(cellTextFont(font)).height() + 2 * kCellPadding;
    }
    void paint(QPainter& painter, const QRect& rect, const Json& shown, const ClassSelectorCellLook& look) const override {
        const int height = multiline_ ? rect.height() : kCellLineHeight;
        // A one-line box is centred in a taller cell: in a height of 60, (60 - 36) / 2 = 12 px
        // come off the top and the bottom. A multi-line box fills the cell.
        const QRectF box = QRectF(rect).adjusted(0, (rect.height() - height) / 2.0, 0, -(rect.height() - height) / 2.0);
        paintCellOutline(painter, box, look);
        const QFont font = cellTextFont(look.font);
        const QRectF inside = box.adjusted(kCellPadding, multiline_ ? kCellPadding : 0, -kCellPadding,
                                           multiline_ ? -kCellPadding : 0);
        const Qt::Alignment alignment = multiline_ ? Qt::AlignTop | Qt::AlignLeft : Qt::AlignVCenter | Qt::AlignLeft;
        const QString text = textForm(shown);
        if (look.editing)
            ;  // the editor shows the text and the hint
        else if (text.isEmpty())
            paintCellText(painter, inside, hint_, font, look.colors.onSurfaceVariant, multiline_ ? 3 : 1, alignment);
        else
            paintCellText(painter, inside, text, font, look.colors.onSurface, multiline_ ? 3 : 1, alignment);
        // Painted last, because the label's background has to cover the outline already drawn.
        if (!label_.isEmpty()) paintLabel(painter, box, look);
    }

private:
    TypedCellOptions editorOptions(const Json& shown, const QFont&) const override {
        TypedCellOptions options;
        options.text = textForm(shown);
        options.hintText = hint_;
        options.maxLength = maxLength_;
        options.multiline = multiline_;
        options.textMargins = QMargins(kCellPadding, kCellPadding, kCellPadding, kCellPadding);
        if (!characters_.isEmpty()) options.inputFilter = std::make_unique<CharacterFilter>(characters_, nullptr);
        options.valueOf = [](const QString& text) { return toJson(text); };
        return options;
    }

    // The box's name on its top edge, on the card's colour so the outline breaks around it.
    void paintLabel(QPainter& painter, const QRectF& box, const ClassSelectorCellLook& look) const {
        QFont font = cellTextFont(look.font);
        font.setPixelSize(10);
        const QFontMetrics metrics(font);
        // Leaves 4 px on either side of the text and 2 spare, so a text 30 px wide gets a 40 px
        // label. A long name is capped at the box's content width and cut by paintCellText.
        const double width = std::min<double>(metrics.horizontalAdvance(label_) + 10, box.width() - 2 * kCellPadding);
        const QRectF label(box.left() + kCellPadding - 4, box.top() - metrics.height() / 2.0, width, metrics.height());
        painter.fillRect(label, look.colors.surface);
        paintCellText(painter, label.adjusted(4, 0, -4, 0), label_, font, look.colors.onSurfaceVariant, 1);
    }

    ClassSelectorFieldConfig config_;
    QString placeholder_;
    QString hint_;
    QString label_;
    bool multiline_;
    QString characters_;
    std::optional<int> maxLength_;
};

// How far a slider's focus ring (11 px around the handle, 2 px wide) reaches from the handle's
// centre, and the widest value label it shows.
constexpr double kSliderRingReach = 12;
constexpr double kSliderLabelWidth = 60;

// `x` moved, where it must be, to stand `inset` inside both ends of `cell` (at its start in a cell
// too narrow for both).
double keptInside(double x, const QRect& cell, double inset) {
    // right() of a QRect is left + width - 1, hence the + 1 below. A cell from 0 with width 100
    // and inset 9 allows 9 to 91. At width 10 the upper end would be 1; the max raises it to 9, as
    // std::clamp needs ordered bounds.
    const double first = cell.left() + inset;
    return std::clamp(x, first, std::max(first, cell.right() + 1 - inset));
}

// Without a number the slider stands at its minimum. An answer outside the range is drawn at the
// nearer end, but the stored value isn't changed.
double sliderValue(const SliderRange& range, const Json& shown) {
    return shown.is_number() ? std::clamp(shown.get<double>(), range.min, range.max) : range.min;
}

class SliderCell final : public ClassSelectorCell {
public:
    explicit SliderCell(ClassSelectorFieldConfig config)
        : config_(std::move(config)), range_(sliderRangeOf(config_.settings)) {}

    ClassSelectorCellInput input() const override { return ClassSelectorCellInput::open; }
    Json shownValue(const Json& stored) const override {
        return normalizeClassSelectorInputValue(config_.type, stored, config_.defaultValue(), config_.settings);
    }
    QString displayText(const Json& shown) const override { return formatClassSelectorStudentValue(config_, shown); }
    std::optional<Json> valueFromText(const QString& text) const override {
        // Blank text clears the answer with a null value, which differs from no result, a refusal.
        if (text.trimmed().isEmpty()) return Json();
        const auto number = readRealText(text);
        if (!number || *number < range_.min || *number > range_.max) return std::nullopt;
        return Json(snapped(*number));
    }
    // Holds the rows that paint lays out: the value at 2 to 18, the track at 24 to 28 and the
    // range's ends at 34 to 50.
    int heightFor(int, const QFont&) const override { return 52; }
    void paint(QPainter& painter, const QRect& rect, const Json& shown, const ClassSelectorCellLook& look) const override {
        const double value = sliderValue(range_, shown);
        const SliderCellLabels labels = sliderCellLabels(range_, shown);
        const QFont font = cellTextFont(look.font);
        const QRectF track(rect.left() + kCellPadding, rect.top() + 24, std::max(1, rect.width() - 2 * kCellPadding), 4);
        // A range with min equal to max would divide by zero, so its handle stands at the start.
        // In 1 to 5, the value 3 gives 2 / 4 = 0.5.
        const double share = range_.max > range_.min ? (value - range_.min) / (range_.max - range_.min) : 0;
        const double at = track.left() + share * track.width();
        // The cell's repaint reaches the ring's room around its content and no farther (beyond it
        // is the next cell): the handle stops where its focus ring fits, a pixel inside the
        // track's ends.
        const QPointF handle(keptInside(at, rect, kSliderRingReach - kCellFocusRingRoom), track.center().y());
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        paintCellBar(painter, track, 2, look.colors.outlineVariant);
        painter.setBrush(look.colors.primary);
        // At the track's start (no answer yet) the filled part has no width and covers nothing.
        if (at > track.left())
            painter.drawRoundedRect(QRectF(track.left(), track.top(), at - track.left(), track.height()), 2, 2);
        paintCellDisc(painter, handle, 7, look.colors.primary);
        if (look.focused) {
            painter.setPen(QPen(look.colors.primary, 2));
            painter.setBrush(Qt::NoBrush);
            // A 2 px pen on a radius of 11 reaches 12 px out, which is kSliderRingReach.
            painter.drawEllipse(handle, kSliderRingReach - 1, kSliderRingReach - 1);
        }
        painter.restore();
        // The value stands over the handle, kept inside the content (with a pixel for its glyphs'
        // edges): a neighbour's repaint paints the gap beside it without this cell.
        const double halfLabel = std::min(kSliderLabelWidth, QFontMetricsF(font).horizontalAdvance(labels.value) + 2) / 2;
        const double labelCentre = keptInside(handle.x(), rect, halfLabel);
        paintCellText(painter, QRectF(labelCentre - kSliderLabelWidth / 2, rect.top() + 2, kSliderLabelWidth, 16),
                      labels.value, font, look.colors.onSurface, 1, Qt::AlignCenter);
        const QRectF ends(rect.left() + kCellPadding, rect.top() + 34, rect.width() - 2.0 * kCellPadding, 16);
        paintCellText(painter, ends, labels.min, font, look.colors.onSurfaceVariant, 1);
        paintCellText(painter, ends, labels.max, font, look.colors.onSurfaceVariant, 1, Qt::AlignVCenter | Qt::AlignRight);
    }
    ClassSelectorCellEditor* createEditor(QWidget* parent, const Json& shown, ClassSelectorEditorCallbacks callbacks,
                                          const ClassSelectorCellEnvironment&) const override {
        // The editor works in whole positions. Without divisions the range is cut into 1000 steps,
        // so 1 to 5 moves by 0.004.
        const int steps = range_.divisions >= 1 ? range_.divisions : 1000;
        const double share =
            range_.max > range_.min ? (sliderValue(range_, shown) - range_.min) / (range_.max - range_.min) : 0;
        // Captures copies, so it doesn't depend on the cell living on. The product is a double, so
        // the division keeps its fraction: in 1 to 5 with 4 steps, position 2 gives 1 + 4 * 2 / 4
        // = 3.
        const auto valueAt = [range = range_, steps](int position) {
            return Json(range.min + (range.max - range.min) * position / steps);
        };
        return new SliderCellEditor(steps, static_cast<int>(std::lround(share * steps)), valueAt, std::move(callbacks),
                                    parent);
    }

private:
    // Rounds to the nearest division counted from the minimum: 2.6 in 1 to 5 with 4 divisions has
    // a step of 1 and gives 1 + round(1.6) = 3. Without divisions the value passes unchanged, and
    // an empty range returns before its step of 0 could divide.
    double snapped(double value) const {
        if (range_.divisions < 1 || range_.max <= range_.min) return value;
        const double step = (range_.max - range_.min) / range_.divisions;
        return range_.min + std::round((value - range_.min) / step) * step;
    }

    ClassSelectorFieldConfig config_;
    SliderRange range_;
};

}  // namespace

SliderRange sliderRangeOf(const Json& settings) {
    SliderRange range;
    range.min = asDouble(jsonMember(settings, "min")).value_or(1.0);
    // Raised to the minimum when set below it, since the std::clamp in sliderValue needs ordered
    // bounds.
    range.max = std::max(range.min, asDouble(jsonMember(settings, "max")).value_or(5.0));
    const auto divisions = asDouble(jsonMember(settings, "divisions"));
    // Clamped before the cast so that a huge setting can't overflow an int. 2.9 becomes 2 and -7
    // becomes -1; a result below 1 means no divisions, so values aren't snapped.
    range.divisions = divisions ? static_cast<int>(std::clamp(std::trunc(*divisions), -1.0, 10'000.0)) : 4;
    return range;
}

// A slider with divisions shows its value without decimals, one without divisions shows one
// decimal: 2.46 reads 2.5. With no answer the label is the minimum, as sliderValue gives it.
SliderCellLabels sliderCellLabels(const SliderRange& range, const Json& shown) {
    return {QString::number(sliderValue(range, shown), 'f', range.divisions >= 1 ? 0 : 1),
            QString::number(range.min, 'f', 0), QString::number(range.max, 'f', 0)};
}

// The cell takes its own copy of the config, so the caller's may go away.
SharedClassSelectorCell makeNumericCell(const ClassSelectorFieldConfig& config) {
    return std::make_shared<NumericCell>(config);
}
SharedClassSelectorCell makeTextCell(const ClassSelectorFieldConfig& config) { return std::make_shared<TextCell>(config); }
SharedClassSelectorCell makeSliderCell(const ClassSelectorFieldConfig& config) {
    return std::make_shared<SliderCell>(config);
}

}  // namespace sk
