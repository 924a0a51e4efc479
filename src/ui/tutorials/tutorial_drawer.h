#pragma once

#include "state/tutorials/tutorial_drawer_language.h"
#include "ui/tutorials/tutorial_guide_catalog.h"

#include <QList>
#include <QWidget>

class QLabel;
class QToolButton;

namespace sk {

class TutorialGuideCard;
class TutorialLanguageSwitch;

// The tutorial drawer's panel, 440 wide: the header ("Tutorial", the EN/BM switch and a close
// button), a divider, and one folded card per guide of the route, 12 apart, in a scrolling list.
// The first drawer of a run makes the guides' language that of the current locale (Malay for
// "ms"); later drawers keep whatever the switch chose. The close button's tooltip follows the
// program's language, the guides the drawer's. Escape closes it too.
class TutorialDrawer final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 440;

    // `language` must outlive the drawer.
    TutorialDrawer(TutorialDrawerConfig config, TutorialDrawerLanguageNotifier& language, QWidget* parent = nullptr);

    QList<TutorialGuideCard*> cards() const { return cards_; }
    TutorialLanguageSwitch* languageSwitch() const { return switch_; }
    QToolButton* closeButton() const { return close_; }

signals:
    // The close button or Escape: whoever shows the drawer closes it.
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void applyColours();

    QLabel* title_;
    TutorialLanguageSwitch* switch_;
    QToolButton* close_;
    QWidget* divider_;
    QList<TutorialGuideCard*> cards_;
};

}  // namespace sk
