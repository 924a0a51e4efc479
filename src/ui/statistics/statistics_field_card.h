#pragma once

#include "application/statistics/statistics_render_model.h"
#include "domain/entities/form_field.h"
#include "ui/statistics/statistics_field_labels.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace sk {

class FormFieldCardMetaRow;
class StatisticsFieldBody;

// A statistics field as a form shows it: a content card (7 pixels inside) with the field card's
// head row (its number, the title, the more-info button), the description when it is
// not blank (4 pixels above it, 12 below; else a 12-pixel gap) and the body of the model. It
// shows only: the more-info button is the one thing reached with Tab.
class StatisticsFieldCard final : public QWidget {
    Q_OBJECT

public:
    struct Head {
        QString title;
        std::optional<QString> description;
        int ordinal = 1;
        std::optional<QString> moreInfo;

        // A field's head: the title override when given (even blank), else the field's trimmed
        // label, else the name of its type ("Statistics"); its description and more-info text.
        static Head of(const FormField& field, int ordinal, const std::optional<QString>& titleOverride = std::nullopt);
    };

    StatisticsFieldCard(Head head, StatisticsRenderModel model, StatisticsFieldLabels labels, QWidget* parent = nullptr);

    QString title() const { return head_.title; }
    FormFieldCardMetaRow* headRow() const { return headRow_; }
    StatisticsFieldBody* body() const { return body_; }

private:
    Head head_;
    FormFieldCardMetaRow* headRow_ = nullptr;
    StatisticsFieldBody* body_ = nullptr;
};

}  // namespace sk
