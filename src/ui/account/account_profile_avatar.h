#pragma once

#include <QAbstractButton>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>

namespace sk {

class RemoteImageSource;
class StoredPictureSource;

// What one account avatar shows; every use gives the fallback icon (a Material name).
struct AccountProfileAvatarLook {
    std::optional<QString> imageSha256;    // a stored picture, shown when nothing else is given
    std::optional<QByteArray> imageBytes;  // a picture just picked, shown as it is
    std::optional<QString> onlineImageUrl;
    QString fallbackIcon = QStringLiteral("person");
    bool isLoading = false;  // the spinner instead of the icon when only empty bytes were given
    QString tooltip;         // empty: none
    std::optional<QColor> backgroundColor;  // default: the highest surface container colour
    std::optional<QColor> foregroundColor;  // default: on-surface-variant

    bool operator==(const AccountProfileAvatarLook&) const = default;
};

// The account's picture: a square of side 2 × radius with corners of 15, the picture covering it,
// else a fallback in the background colour holding the icon (size radius) or a spinner (stroke 2,
// in a square of 0.72 × radius). What it shows is the first that applies: picked bytes; the
// online picture (the spinner while it loads, the icon when it fails); empty picked bytes (the
// spinner when loading, else the icon); the stored picture by its hash, read only when neither
// bytes nor an address were given (the spinner while it loads, the icon when it is missing or
// fails). A tappable avatar is a button: it takes the keyboard focus and clicks on Space or a
// press. The sources must outlive the avatar.
class AccountProfileAvatar final : public QAbstractButton {
    Q_OBJECT
public:
    enum class Content { picture, icon, spinner };

    AccountProfileAvatar(double radius, StoredPictureSource& stored, RemoteImageSource& remote,
                         QWidget* parent = nullptr);
    ~AccountProfileAvatar() override;

    void setLook(AccountProfileAvatarLook look);
    // Without a tap the avatar is only a picture: no focus, no clicks.
    void setTappable(bool tappable);

    const AccountProfileAvatarLook& look() const { return look_; }
    Content content() const;
    const QImage& picture() const { return shownPicture_; }
    double radius() const { return radius_; }
    static constexpr int kCornerRadius = 15;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void resolve();
    void showStored();
    void loadOnline(const QString& address);

    double radius_;
    StoredPictureSource& stored_;
    RemoteImageSource& remote_;
    AccountProfileAvatarLook look_;
    bool tappable_ = false;
    // What the sources gave for the current look.
    Content content_ = Content::icon;
    QImage shownPicture_;
    QString loadingAddress_;
    QString watchedSha_;
    std::shared_ptr<void> storedWatch_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sk
