#pragma once

#include "state/tutorials/tutorial_drawer_language.h"
#include "ui/tutorials/tutorial_guide_catalog.h"

#include <QList>
#include <QWidget>

class QLabel;

namespace sk {

// One guide of the drawer: a rounded card in the low surface-container colour whose header (the
// question, bold, and an arrow) folds out the numbered steps under "Full guide". It starts folded;
// a click on the header, or Space or Enter while it has focus, folds it in or out. Its texts are
// in the guides' language and follow the notifier.
class TutorialGuideCard final : public QWidget {
    Q_OBJECT
public:
    // `language` must outlive the card.
    TutorialGuideCard(TutorialDrawerItem guide, TutorialDrawerLanguageNotifier& language, QWidget* parent = nullptr);

    bool isExpanded() const { return expanded_; }
    void setExpanded(bool expanded);
    QWidget* header() const { return header_; }
    QString titleText() const;
    // The steps' texts and numbers as shown, in order.
    QStringList pointTexts() const;
    QStringList pointNumbers() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildPointRow(int number);
    void showLanguage();
    void applyColours();

    TutorialDrawerItem guide_;
    TutorialDrawerLanguageNotifier& language_;
    bool expanded_ = false;
    QWidget* header_;
    QLabel* title_;
    QWidget* arrow_;
    QWidget* body_;
    QLabel* fullGuide_;
    QList<QLabel*> badges_;
    QList<QLabel*> points_;
};

}  // namespace sk
