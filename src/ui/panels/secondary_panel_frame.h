#pragma once

#include "state/panels/wallpaper_backdrop.h"
#include "ui/panels/panel_wallpaper.h"
#include "ui/panels/secondary_panel_content.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QFrame;

namespace sk {

class FormOutlineListView;
class PanelArtworkRotation;
class PanelTileListView;

// The frame every secondary panel is drawn in: the tinted background, the wallpaper backdrop at
// the bottom, the large artwork icon whole in the room the list leaves free above the quick
// links and the footer (none when that room is too small or a wallpaper shows), and the content
// column. It shows what it is given and decides nothing; taps run the tiles' own actions. The
// artwork turns on the animation clock while the frame shows, unless the desktop turned its
// interface effects off or assistive technology is on.
class SecondaryPanelFrame final : public QWidget {
    Q_OBJECT
public:
    explicit SecondaryPanelFrame(QWidget* parent = nullptr, const AnimationSeams& seams = AnimationSeams::system());

    void setContent(SecondaryPanelContent content);
    void setWallpaper(WallpaperBackdrop wallpaper);

    const SecondaryPanelContent& content() const { return content_; }
    QLabel* heading() const { return heading_; }
    PanelTileListView* entriesView() const { return entries_; }
    PanelTileListView* listView() const { return list_; }
    FormOutlineListView* outlineView() const { return outline_; }
    PanelTileListView* quickLinksView() const { return quickLinks_; }
    QPushButton* primaryButton() const { return primaryButton_; }
    QPushButton* actionButton() const { return actionButton_; }
    QPushButton* importButton() const { return importButton_; }
    QPushButton* exportButton() const { return exportButton_; }
    QLabel* note() const { return note_; }
    PanelArtworkRotation* artworkRotation() const { return rotation_; }

    QSize sizeHint() const override { return {320, 640}; }
    // Where the artwork stands now; empty when it has no room or a wallpaper shows.
    QRect artworkRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void restyle();
    // Whether the installed theme gives the panel an opaque backdrop of its own.
    static bool hasOpaqueBackdrop();
    void followBackdropOpacity();
    // Screen readers name each list by the heading a teacher reads over it.
    void nameLists();
    void updateRotation();

    SecondaryPanelContent content_;
    WallpaperBackdrop wallpaper_;
    PanelWallpaper wallpaperPicture_;
    QLabel* heading_;
    PanelTileListView* entries_;
    QPushButton* primaryButton_;
    QPushButton* actionButton_;
    QFrame* topDivider_;
    QWidget* listHeader_;
    QLabel* listHeaderTitle_;
    QLabel* listHeaderTrailing_;
    PanelTileListView* list_;
    FormOutlineListView* outline_;
    QLabel* note_;
    QFrame* quickLinksDivider_;
    PanelTileListView* quickLinks_;
    QWidget* footer_;
    QPushButton* importButton_;
    QPushButton* exportButton_;
    PanelArtworkRotation* rotation_;
};

}  // namespace sk
