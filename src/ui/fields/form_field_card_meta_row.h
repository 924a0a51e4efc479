#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QHBoxLayout;

namespace sk {

class FormFieldMoreInfoButton;
class FormFieldOrdinalBadge;

// The head row of a field card, from the start: the field's number and 8 px (only with an
// ordinal), the title taking the rest of the width, and, only when the more-info text is not
// blank or a trailing mark is given, 8 px, the read-only more-info button on that text and the
// description (only for a text that is not blank), 6 px when both the button and the mark show,
// and the mark. It only displays; it owns `title` and `trailingMark`.
class FormFieldCardMetaRow final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::optional<int> ordinal;
        std::optional<QString> moreInfo;
        std::optional<QString> description;
    };

    FormFieldCardMetaRow(QWidget* title, QWidget* trailingMark, Options options, QWidget* parent = nullptr);

    QWidget* title() const { return title_; }
    QWidget* trailingMark() const { return trailingMark_; }
    FormFieldOrdinalBadge* ordinalBadge() const { return ordinalBadge_; }        // null without an ordinal
    FormFieldMoreInfoButton* moreInfoButton() const { return moreInfoButton_; }  // null for a blank text

private:
    QWidget* title_;
    QWidget* trailingMark_;
    FormFieldOrdinalBadge* ordinalBadge_ = nullptr;
    FormFieldMoreInfoButton* moreInfoButton_ = nullptr;
};

}  // namespace sk
