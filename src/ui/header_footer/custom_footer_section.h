#pragma once

#include "ui/header_footer/custom_footer_section_args.h"

#include <QMap>
#include <QWidget>

class QVBoxLayout;

namespace sk {

class CustomFooterBlockCard;
struct FieldInputEnvironment;

// A template's custom page footer on screen, for the builder's preview, the fill and saved
// records: the visible blocks of the settings one under the other at full width, 12 px apart,
// in one outlined box on the lowest surface colour (never side by side). A block's card stays
// with its block id while the count changes. A host whose value of one runtime field changed
// calls refreshField(): only that slot is shown again.
class CustomFooterSection final : public QWidget {
    Q_OBJECT
public:
    // Outlives the section.
    explicit CustomFooterSection(const FieldInputEnvironment& environment, QWidget* parent = nullptr);

    void showFooter(CustomFooterSectionArgs args);
    void refreshField(const QString& fieldId);

    QList<CustomFooterBlockCard*> visibleCards() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const FieldInputEnvironment& environment_;
    CustomFooterSectionArgs args_;
    QList<FooterContentBlock> visible_;
    QVBoxLayout* cardsLayout_;
    QMap<QString, CustomFooterBlockCard*> cards_;  // by block id
};

}  // namespace sk
