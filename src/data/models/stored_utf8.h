#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>
#include <utility>

namespace sk {

// A long text of a stored record as the store holds it, in UTF-8: either bytes of its own or bytes
// it reads in place where the store keeps them in memory (the box file's mapping), held by what
// keeps them there, so that reading a record copies none of them. Copies share the bytes.
class StoredUtf8 {
public:
    StoredUtf8() = default;
    StoredUtf8(QByteArray bytes) : bytes_(std::move(bytes)) {}                // NOLINT(google-explicit-constructor)
    StoredUtf8(const char* text) : bytes_(text) {}                            // NOLINT(google-explicit-constructor)
    // The bytes where they lie, valid for as long as `holder` lives.
    static StoredUtf8 heldBy(std::shared_ptr<const void> holder, QByteArrayView bytes) {
        StoredUtf8 text;
        text.holder_ = std::move(holder);
        text.bytes_ = QByteArray::fromRawData(bytes.data(), bytes.size());
        return text;
    }

    QByteArrayView view() const { return bytes_; }
    bool isEmpty() const { return bytes_.isEmpty(); }
    void clear() { *this = StoredUtf8(); }

    friend bool operator==(const StoredUtf8& a, const StoredUtf8& b) { return a.view() == b.view(); }

private:
    // Bytes of its own, or, with a holder, the held bytes as raw data, which cost no allocation
    // and no count of their own (and keep the text small, for RecordFields).
    QByteArray bytes_;
    std::shared_ptr<const void> holder_;
};

}  // namespace sk
