#pragma once

#include "domain/entities/form_template.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

namespace sk::test {

// A template of the given fields, id and version.
inline FormTemplate templateOf(const QString& id, QList<FormField> fields, std::int64_t version = 1) {
    FormTemplate formTemplate;
    formTemplate.id = id;
    formTemplate.title = QStringLiteral("Form ") + id;
    formTemplate.version = version;
    formTemplate.fields = std::move(fields);
    return formTemplate;
}

inline FormField fieldOf(const QString& id, FormFieldType type, const char* optionsJson = "{}") {
    FormField field;
    field.id = id;
    field.type = type;
    field.label = QStringLiteral("Field ") + id;
    field.options = Json::parse(optionsJson);
    return field;
}

// The bytes of a small picture in the format ("PNG", "JPG").
inline QByteArray pictureBytes(const char* format, QColor colour, int side = 8) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

}  // namespace sk::test
