/*
 * Drives the reordering of image tiles by drag, from the press on a grip to the stored order. A
 * press lifts a tile, pointer moves choose the gap it would drop into, and a release asks for the
 * move, which the controller then carries out. Escape ends the drag without a move, and a field
 * that cannot be reordered refuses the press. Some steps go through mouse events on the handle and
 * others call the tile area directly with global positions.
 */
#include "ui/fields/attachments/attachment_input_fixture.h"

#include "ui/fields/attachments/attachment_tile.h"
#include "ui/fields/attachments/attachment_tile_area.h"

#include <QGraphicsEffect>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace attachment_tile_drag_test {
namespace {

using enum FormFieldType;

// An image field of a fill holding a.png, b.png and c.png, whose tiles are dragged by their grips.
class AttachmentTileDragTest : public test::AttachmentInputFixture {
protected:
    // Waits until the three tiles exist, because the tile and handle helpers index into the list
    // without a fallback. The pictures come from the same call, so the names are what tells the
    // order.
    void showThree(FieldDisplayMode mode = FieldDisplayMode::fill) {
        for (const char* name : {"a.png", "b.png", "c.png"}) store(pngBytes(), name);
        show(image, R"({"maxCount": 3})", mode);
        ASSERT_TRUE(settleUntil([this] { return storedTileCount() == 3; }));
    }
    AttachmentTileArea& area() const { return *input->tileArea(); }
    StoredAttachmentTile& tile(int index) const { return *area().storedTiles().at(index); }
    AttachmentDragHandle& handle(int index) const { return *tile(index).handle(); }
    QPoint globalIn(int index, QPoint local) const { return tile(index).mapToGlobal(local); }
    // The effect may be absent or merely switched off; both count as not dimmed.
    bool dimmed(int index) const {
        const QGraphicsEffect* effect = tile(index).graphicsEffect();
        return effect && effect->isEnabled();
    }
    // The order the controller holds, to be compared with the stored order from storedNames. An
    // attachment without a filename gives an empty string.
    QStringList controllerNames() const {
        QStringList names;
        for (const AttachmentWithBlob& attachment : input->controller().state().attachments)
            names << attachment.link.originalFilename.value_or(QString());
        return names;
    }
};

TEST_F(AttachmentTileDragTest, DraggingTheFirstPastTheThirdMovesItToTheEnd) {
    showThree();
    ASSERT_TRUE(area().canReorder());
    ASSERT_TRUE(handle(0).isActive());
    // Taken before the drag, because after the move index 0 belongs to another attachment.
    const QString first = tile(0).facts().attachment.link.id;
    QSignalSpy moves(&area(), &AttachmentTileArea::moveRequested);

    QTest::mousePress(&handle(0), Qt::LeftButton, {}, handle(0).rect().center());
    EXPECT_TRUE(area().drag().isDragging()) << "the press lifts the tile";
    EXPECT_TRUE(dimmed(0));
    const QWidget& third = tile(2);
    // Three quarters across the last tile lies in its right half, so the gap is the one after it.
    // Gaps count from 0 before the first tile to 3 after the third.
    area().movePointer(globalIn(2, QPoint(third.width() * 3 / 4, third.height() / 2)));
    EXPECT_EQ(area().drag().hoverInsertion(), 3) << "the right half of the third";
    const QRect bar = area().insertionBarRect();
    // QRect::right() is the last pixel inside the rectangle, so 1 is added to reach the edge. A
    // tile with left 200 and width 100 has right() 299, its edge at 300 and the bar at 305.
    EXPECT_EQ(bar.left(), third.geometry().right() + 1 + 5) << "the bar stands 5 outside the third's right edge";
    EXPECT_EQ(bar.width(), 3);
    // Released over the first handle, yet the drop goes to gap 3: the last movePointer decides,
    // not the position of this event.
    QTest::mouseRelease(&handle(0), Qt::LeftButton, {}, handle(0).rect().center());

    ASSERT_EQ(moves.size(), 1);
    // The signal carries the final index and not the gap: with the tile taken out of place 0, gap
    // 3 becomes index 2.
    EXPECT_EQ(moves.front(), (QList<QVariant>{first, 2}));
    EXPECT_FALSE(area().drag().isDragging());
    ASSERT_TRUE(settleUntil([this] { return controllerNames() == QStringList{"b.png", "c.png", "a.png"}; }));
    EXPECT_EQ(storedNames(), (QStringList{"b.png", "c.png", "a.png"}));
    EXPECT_EQ(lastValue(), storedHashes());
    EXPECT_FALSE(dimmed(2)) << "the moved tile shows at full strength";
    EXPECT_TRUE(area().insertionBarRect().isEmpty());
}

TEST_F(AttachmentTileDragTest, EscapeDuringADragPutsTheTileBack) {
    showThree();
    QSignalSpy moves(&area(), &AttachmentTileArea::moveRequested);
    area().pressHandle(0, globalIn(0, handle(0).geometry().center()));
    // Reaches gap 3 first, so that Escape has a real move to call off.
    area().movePointer(globalIn(2, QPoint(tile(2).width() - 2, 2)));
    ASSERT_EQ(area().drag().hoverInsertion(), 3);
    QTest::keyClick(&tile(0), Qt::Key_Escape);
    EXPECT_FALSE(area().drag().isDragging());
    EXPECT_FALSE(dimmed(0));
    // The button still comes up after Escape, and this late release must not ask for the move.
    area().releasePointer();
    settle();
    EXPECT_TRUE(moves.isEmpty());
    EXPECT_EQ(storedNames(), (QStringList{"a.png", "b.png", "c.png"}));
}

TEST_F(AttachmentTileDragTest, OneImageOrAFieldOutsideAFillOffersNoDrag) {
    const struct {
        const char* name;
        int stored;
        FieldDisplayMode mode;
    } cases[] = {{"one image", 1, FieldDisplayMode::fill}, {"outside a fill", 3, FieldDisplayMode::locked}};
    // Both cases run in one fixture, so each one has to leave the field empty for the next.
    for (const auto& which : cases) {
        SCOPED_TRACE(which.name);
        for (int i = 0; i < which.stored; ++i) store(pngBytes(), QStringLiteral("%1.png").arg(i));
        show(image, R"({"maxCount": 3})", which.mode);
        ASSERT_TRUE(settleUntil([&] { return storedTileCount() == which.stored; }));
        QSignalSpy moves(&area(), &AttachmentTileArea::moveRequested);
        EXPECT_FALSE(area().canReorder());
        EXPECT_FALSE(handle(0).isActive());
        EXPECT_TRUE(handle(0).testAttribute(Qt::WA_TransparentForMouseEvents)) << "a press on it is the tile's";
        QTest::mousePress(&handle(0), Qt::LeftButton, {}, handle(0).rect().center());
        // Asks the area itself as well, so the refusal is checked apart from the inactive handle.
        area().pressHandle(0, globalIn(0, handle(0).geometry().center()));
        EXPECT_FALSE(area().drag().isDragging());
        area().movePointer(globalIn(which.stored - 1, QPoint(tile(which.stored - 1).width() - 2, 2)));
        area().releasePointer();
        EXPECT_TRUE(moves.isEmpty());
        // Without this the second case would start with one image and hold 1 + 3 = 4, and the wait
        // for 3 tiles would fail.
        for (const AttachmentWithBlob& attachment : stored()) ASSERT_TRUE(attachments.deleteLink(attachment.link.id).isSuccess());
    }
}

}  // namespace
}  // namespace attachment_tile_drag_test
}  // namespace sk
