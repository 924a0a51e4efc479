#pragma once

#include <QWidget>

class QLabel;

namespace sk {

class GuidedTutorialTarget;

// The top card of the app information page, centred: the product logo (88 px, a sparkle on the
// primary container when the picture cannot be read), the maker's logo and name, the title, the
// tagline, the description, the credit line and the version pill.
class AppInfoHeaderCard final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kProductLogo = QStringLiteral("assets/images/Quennet Sheets Keeper v4.svg");
    static inline const QString kMakerLogo = QStringLiteral("assets/images/Halvo n Rix logo.svg");

    // `versionLabel` is shown in the pill after "Version "; `ideaContributor` in the credit line.
    AppInfoHeaderCard(QString versionLabel, QString ideaContributor, QWidget* parent = nullptr);

    QLabel* versionPill() const { return pill_; }
    QLabel* creditLine() const { return credit_; }
    // Whether each logo shows its picture (else its fallback box).
    bool showsProductPicture() const;
    bool showsMakerPicture() const;
    // The card as the guided tour's target "App Info".
    GuidedTutorialTarget* tourTarget() const { return target_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QString versionLabel_;
    QString ideaContributor_;
    QWidget* productLogo_;
    QWidget* makerLogo_;
    QLabel* tagline_;
    QLabel* credit_;
    QLabel* pill_;
    GuidedTutorialTarget* target_;
};

}  // namespace sk
