#pragma once

#include "domain/entities/form_field.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

namespace sk {

// The number a field card and the outline show: two digits below 10 ("00" to "09"), the plain
// decimal number from 10 on.
QString formatFormFieldOrdinal(int ordinal);

// Each field id to its 1-based position in `fields`; an id that appears more than once keeps its
// last position.
QHash<QString, int> buildFormFieldOrdinalMap(const QList<FormField>& fields);

// A field's number in the small label style, bold, slightly spaced, in the theme's primary
// colour at alpha 150 of 255, as wide as any number of as many digits. A new number asks for no
// new layout unless it has more or fewer digits: a field added near the top of a long form
// renumbers every card below it.
class FormFieldOrdinalBadge final : public QWidget {
    Q_OBJECT
public:
    explicit FormFieldOrdinalBadge(int ordinal, QWidget* parent = nullptr);

    int ordinal() const { return ordinal_; }
    QString text() const { return text_; }
    void setOrdinal(int ordinal);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int ordinal_;
    QString text_;
    // The widest number of `measuredDigits_` digits in the badge's font.
    mutable qsizetype measuredDigits_ = -1;
    mutable QSize measuredSize_;
};

}  // namespace sk
