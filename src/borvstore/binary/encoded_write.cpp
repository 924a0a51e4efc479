#include "borvstore/binary/encoded_write.h"

#include "borvstore/registry/type_registry.h"

namespace borv {

EncodedWrite EncodedWrite::ofText(Key key, std::string text) {
    // A text is written without any adapter: a registry of none serves every thread alike.
    static const TypeRegistryImpl kNoAdapters;
    auto frame = std::make_shared<Frame>(Frame::write(std::move(key), Value(std::move(text))));
    auto writer = std::make_unique<BinaryWriterImpl>(kNoAdapters);
    writer->writeFrame(*frame);
    return EncodedWrite(std::move(frame), std::move(writer));
}

}  // namespace borv
