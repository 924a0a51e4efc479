#pragma once

#include "state/tutorials/tutorial_drawer_language.h"

#include <QWidget>

namespace sk {

// The drawer's EN/BM switch: a fully rounded outlined pill of two segments 4 apart, the one of
// the current guides' language filled in the primary colour. A click on a segment, or Left and
// Right while focused, selects its language in the notifier; every switch follows the notifier.
class TutorialLanguageSwitch final : public QWidget {
    Q_OBJECT
public:
    // `language` must outlive the switch.
    explicit TutorialLanguageSwitch(TutorialDrawerLanguageNotifier& language, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // Where the segment of the language is drawn.
    QRect segmentRect(TutorialDrawerLanguage language) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QSize segmentSize() const;

    TutorialDrawerLanguageNotifier& language_;
};

}  // namespace sk
