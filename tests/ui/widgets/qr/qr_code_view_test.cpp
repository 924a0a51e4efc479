/*
 * Checks the QR code from payload to pixels. A payload built from a sample share session goes
 * through the widget, is painted into an image and read back by the external zbarimg program, so
 * an independent reader judges encoder and painter together. The other tests look at the matrix
 * and the rendered image directly, for scale, quiet zone and a payload too large to encode.
 */
#include "ui/widgets/qr/qr_code_view.h"

#include "application/localsync/local_sync_sessions.h"
#include "support/manual_clock.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace sk {
namespace {

// What zbarimg reads from the picture; empty when it finds no code.
QString decoded(const QImage& picture) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("code.png"));
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value, which a
    // function returning QString cannot do.
    EXPECT_TRUE(picture.save(path));
    QProcess zbar;
    // --raw leaves out the symbology prefix before the data; the line end that zbarimg still
    // prints is removed by trimmed() below.
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), path});
    EXPECT_TRUE(zbar.waitForFinished(30'000));
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

QString shareTicketPayload() {
    test::ManualClock clock;
    LocalSyncHostSession session;
    session.sessionId = QStringLiteral("1700000000000000-00c0ffee");
    session.nonce = QStringLiteral("n-4f2a");
    session.pairingCode = QStringLiteral("QNT-1A2B-3C4D-5E6F-7081");
    session.addresses = {QStringLiteral("192.168.1.20"), QStringLiteral("10.0.0.7")};
    session.port = 45877;
    session.filename = QStringLiteral("Sekolah Kebangsaan Taman Melati backup.kall");
    session.sizeBytes = 52'428'800;
    session.deviceId = Json("device-a");
    session.deviceLabel = QStringLiteral("Linux device");
    session.ownerUserId = QStringLiteral("teacher-1");
    return session.buildQrTicket(clock).value().toQrPayload();
}

TEST(QrCodeView, ThePaintedCodeReadsBackAsTheTicket) {
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    const QString payload = shareTicketPayload();
    QrCodeView view;
    view.setPayload(payload);
    view.resize(view.sizeHint());
    ASSERT_FALSE(view.matrix().isEmpty());
    // The widget's own painting, on a dark page as in the dark theme.
    QImage painted(view.size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it needs a fill before the widget paints over it.
    painted.fill(QColor(30, 30, 36));
    view.render(&painted);
    EXPECT_EQ(decoded(painted), payload);
}

TEST(QrCodeView, EachModuleIsWholePixelsInsideAFourModuleQuietZone) {
    const QrCodeMatrix matrix = QrCodeMatrix::encode(QByteArrayLiteral("qnet-sync://share?payload=abc"));
    ASSERT_FALSE(matrix.isEmpty());
    const QImage image = renderQrCode(matrix, 3);
    EXPECT_EQ(image.width(), (matrix.size + 8) * 3);
    for (int i = 0; i < 4 * 3; ++i) EXPECT_EQ(image.pixelColor(i, i), QColor(Qt::white)) << i;
    // The finder pattern's corner module starts dark right after the quiet zone.
    EXPECT_EQ(image.pixelColor(12, 12), QColor(Qt::black));
    // At 3 pixels a module the corner module covers 12 to 14 both ways, so this is its far corner.
    EXPECT_EQ(image.pixelColor(14, 14), QColor(Qt::black));
}

TEST(QrCodeView, DataThatFitsNoCodeShowsNothing) {
    // A QR code holds at most 2953 bytes in byte mode, so 4000 must give an empty matrix, not a
    // shortened code.
    EXPECT_TRUE(QrCodeMatrix::encode(QByteArray(4000, 'x')).isEmpty());
}

}  // namespace
}  // namespace sk
