#pragma once

#include "domain/entities/attachment.h"
#include "state/attachments/pending_field_attachments.h"

#include <QFont>
#include <QWidget>

class QToolButton;

namespace sk {

class AttachmentDragHandle;

// What a stored attachment's tile shows besides the attachment itself.
struct StoredTileFacts {
    AttachmentWithBlob attachment;
    bool editable = false;     // the input is being filled
    bool removable = false;    // not a locked default
    bool pinned = false;       // one of the field's defaults
    bool reorderable = false;  // the list can be reordered now

    bool operator==(const StoredTileFacts&) const = default;
};

// The tile of a stored attachment. A click or Enter or Space taps it; Delete removes it where it
// shows a remove button; Alt with an arrow moves it one place back (Left, Up) or on (Right, Down).
// The focus shows as a ring, a hover as a faint tint.
class StoredAttachmentTile : public QWidget {
    Q_OBJECT
public:
    // Shown again with new facts; the tile keeps what it has read while the blob stays the same.
    virtual void showFacts(const StoredTileFacts& facts);
    const StoredTileFacts& facts() const { return facts_; }
    // The grip the pointer drags the tile by; none on a tile that shows none.
    virtual AttachmentDragHandle* handle() const { return nullptr; }

signals:
    void tapped();
    void removeRequested();
    void moveRequested(int step);

protected:
    explicit StoredAttachmentTile(QWidget* parent);

    // Where the ring and the tint show, and their corners.
    virtual QRect highlightArea() const { return rect(); }
    virtual qreal highlightCorner() const = 0;
    // Puts the ring above every child; called once the tile's children are made.
    void raiseHighlight();
    // The compact remove button: the icon in the error colour, "Remove" as its tooltip; not in
    // the focus chain, since Delete removes the focused tile.
    QToolButton* makeRemoveButton(QStringView icon);

    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Highlight;

    StoredTileFacts facts_;
    Highlight* highlight_;
    QToolButton* remove_ = nullptr;
    QString removeIcon_;
    bool hovered_ = false;
};

// The tile of an attachment still being prepared; it takes no input.
class PendingAttachmentTile : public QWidget {
    Q_OBJECT
public:
    virtual void showPlaceholder(const PendingFieldAttachment& placeholder) = 0;

protected:
    using QWidget::QWidget;
};

// The grip of a tile: a drag-indicator glyph of 16 px in the on-surface colour on a pill of the
// surface colour at 82 %; where `dimsWhenOff`, the glyph at 45 % while the list cannot be reordered.
// Only an active grip takes the pointer (the open-hand cursor); otherwise a press on it is the tile's.
class AttachmentDragHandle final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 20;

    explicit AttachmentDragHandle(bool dimsWhenOff, QWidget* parent = nullptr);

    void setActive(bool active);
    bool isActive() const { return active_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool dimsWhenOff_;
    bool active_ = false;
};

// A tooltip that shows `text` as it is: a file name that looks like markup is not read as markup.
QString plainTextToolTip(const QString& text);

// Small text in the on-surface-variant colour, as the tiles' sizes and the inputs' counters show.
void useMutedText(QWidget& widget, int pixelSize, QFont::Weight weight = QFont::Normal);

}  // namespace sk
