#pragma once

#include "state/settings/form_title_splash_sequence.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace sk {

class FormTitleSplashText;

// Fills a form page while it gets ready: a large title (such as "Loading..." or the form's name),
// an animated loading indicator and an encouraging quote, centred, kept 24 from the sides and at
// most 560 wide, over the background colour (the form pages give the theme's surface). The pick
// says which quote and indicator show; it stays for the splash's life, through theme changes and
// resizes. The title is the splash's accessible name. Main thread only.
//
// A page takes the pick of each new splash from the program's one sequence:
//     new FormTitleSplash(FormTitleSplash::loadingTitle(), scheme.surface,
//                         FormTitleSplash::nextPick(sequence));
class FormTitleSplash final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTitleMaxLines = 4;

    FormTitleSplash(const QString& title, const QColor& background, FormTitleSplashPick pick,
                    QWidget* parent = nullptr, const AnimationSeams& seams = AnimationSeams::system());
    ~FormTitleSplash() override;

    // The pick of a new splash from the sequence, over this catalog's quotes and indicators.
    static FormTitleSplashPick nextPick(FormTitleSplashSequence& sequence);

    // The titles the form pages show while they get ready: "Loading..." and "Preparing to edit!".
    static QString loadingTitle();
    static QString preparingToEditTitle();

    const QString& title() const { return title_; }
    FormTitleSplashPick pick() const { return pick_; }
    QString quote() const;
    // The title as it is laid out at the current width: at most four lines, the last cut with an
    // ellipsis when the title is longer.
    QStringList titleLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    QColor background_;
    FormTitleSplashPick pick_;
    FormTitleSplashText* titleText_;
};

}  // namespace sk
