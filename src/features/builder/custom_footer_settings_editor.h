#pragma once

#include "domain/entities/custom_footer_settings.h"

#include <QMap>
#include <QWidget>

class QBoxLayout;
class QLabel;
class QSlider;

namespace sk {

class FooterBlockEditorCard;

// The builder's editor of a custom page footer: "Custom Footer", the block count ("1 footer
// block", "3 footer blocks") with its slider from 1 to 3, and a card per visible block, side by
// side in equal widths from 900 px of width and stacked below that. A card stays with its block
// id, so its boxes outlive a change of the count around it; a hidden block keeps everything set
// on it. Every change made here goes out as the whole sanitised settings through
// settingsChanged(); settings handed in with showSettings() are taken without a report, and only
// when they differ by value.
class CustomFooterSettingsEditor final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowWidth = 900;

    explicit CustomFooterSettingsEditor(const CustomFooterSettings& settings, QWidget* parent = nullptr);

    void showSettings(const CustomFooterSettings& settings);
    const CustomFooterSettings& settings() const { return settings_; }

    QLabel* countText() const { return count_; }
    QSlider* countSlider() const { return slider_; }
    // The cards of the visible blocks, in order.
    QList<FooterBlockEditorCard*> visibleCards() const;
    bool cardsInRow() const;

signals:
    void settingsChanged(const CustomFooterSettings& settings);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Sanitised, made current, shown, then reported.
    void update(const CustomFooterSettings& next);
    void adopt(const CustomFooterSettings& next);
    void showCards();
    void arrange();
    void retranslate();

    CustomFooterSettings settings_;
    QLabel* title_;
    QLabel* count_;
    QSlider* slider_;
    QBoxLayout* cardsLayout_;
    QMap<QString, FooterBlockEditorCard*> cards_;  // by block id, hidden blocks' cards kept
};

}  // namespace sk
