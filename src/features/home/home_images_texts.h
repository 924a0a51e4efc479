#pragma once

#include <QCoreApplication>
#include <QString>

namespace sk {

// The home images page's texts, in the installed language.
class HomeImagesTexts {
    Q_DECLARE_TR_FUNCTIONS(HomeImagesTexts)
public:
    static QString title();
    static QString line();
    // "No images", "1 image", "5 images"; Malay "Tiada imej", "1 imej", "5 imej".
    static QString imageCount(int count);
    static QString active();
    static QString uploadImages();
    static QString activeHeading();
    static QString noImagesTitle();
    static QString message();
    static QString setActive();
    static QString deleteImage();
    static QString openPicture();
    // "Uploaded 1 image.", "Uploaded 3 images."; Malay "1 imej dimuat naik.", "3 imej dimuat naik.".
    static QString uploaded(int count);
    static QString uploadFailed();
    static QString activeFailed();
    static QString deleteFailed();
    static QString pickTitle();
    static QString pickFilter();
};

}  // namespace sk
