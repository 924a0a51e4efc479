/*
 * Gives frames equality and a text form without touching the box file, so an unread frame compares
 * with no value, prints "unread" in its place, and differs from the same frame with its value in
 * memory.
 */
#include "borvstore/binary/frame.h"

namespace borv {

bool Frame::operator==(const Frame& other) const {
    return key == other.key && value == other.value && length == other.length && deleted == other.deleted &&
           unread == other.unread;
}

std::string Frame::toString() const {
    const std::string lengthText = length ? std::to_string(*length) : "null";
    if (deleted) return "Frame.deleted(key: " + key.toString() + ", length: " + lengthText + ")";
    const std::string valueText = unread ? "unread" : (value ? value->toString() : "null");
    return "Frame(key: " + key.toString() + ", value: " + valueText + ", length: " + lengthText +
           ", offset: " + std::to_string(offset) + ")";
}

}  // namespace borv
