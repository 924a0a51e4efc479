#include "ui/fields/legacy/legacy_field_input.h"

#include "domain/text/field_value_format.h"
#include "ui/fields/legacy/rating_input.h"
#include "ui/fields/legacy/slider_input.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace sk {
namespace {

enum class LegacyShape { empty, invalid, placeholder, value };

LegacyShape shapeFor(FormFieldType type) {
    switch (type) {
    case FormFieldType::image:
    case FormFieldType::file:
    case FormFieldType::fileAndImages: return LegacyShape::empty;
    case FormFieldType::classSelector:
    case FormFieldType::fieldsList: return LegacyShape::placeholder;
    case FormFieldType::sectionHeader:
    case FormFieldType::divider:
    case FormFieldType::spacer:
    case FormFieldType::statistics:
    case FormFieldType::section:
    case FormFieldType::pageBreak: return LegacyShape::invalid;
    default: return LegacyShape::value;
    }
}

// One line of plain text standing for the field.
class LegacyTextInput final : public FieldInput {
public:
    LegacyTextInput(FieldInputArgs args, QWidget* parent)
        : FieldInput(args, legacyFieldInputKey(args), parent), label_(new QLabel(this)) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(label_);
        label_->setTextFormat(Qt::PlainText);
        label_->setWordWrap(true);
        if (shapeFor(this->args().field.type) == LegacyShape::empty) {
            label_->hide();
            setFixedSize(0, 0);
        }
        refresh();
    }

protected:
    void argsUpdated(const FieldInputArgs&) override { refresh(); }

private:
    void refresh() {
        const FormField& field = args().field;
        muted_ = false;
        switch (shapeFor(field.type)) {
        case LegacyShape::empty: return;
        case LegacyShape::invalid:
            label_->setText(QCoreApplication::translate("LegacyFieldInput", "Invalid value"));
            break;
        case LegacyShape::placeholder: label_->setText(displayName(field.type)); break;
        case LegacyShape::value: {
            const QString text = formatFormFieldDisplayValue(field, startingValue(args()).value_or(Json()));
            muted_ = text.trimmed().isEmpty();
            label_->setText(muted_ ? QCoreApplication::translate("LegacyFieldInput", "Not filled") : text);
            break;
        }
        }
        label_->setForegroundRole(muted_ ? QPalette::PlaceholderText : QPalette::WindowText);
    }

    QLabel* label_;
    bool muted_ = false;
};

}  // namespace

QString legacyFieldInputKey(const FieldInputArgs& args) {
    return QStringLiteral("legacy-%1-%2-%3").arg(args.field.id, formFieldTypeName(args.field.type), modeName(args.mode));
}

FieldInput* buildLegacyFieldInput(FieldInputArgs args, const FieldInputEnvironment&, QWidget* parent) {
    const QString key = legacyFieldInputKey(args);
    switch (args.field.type) {
    case FormFieldType::rating: return new FieldRating(std::move(args), key, parent);
    case FormFieldType::slider: return new FieldSlider(std::move(args), key, parent);
    default: return new LegacyTextInput(std::move(args), parent);
    }
}

}  // namespace sk
