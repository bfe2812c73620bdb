/*
 * Turns the encoder's formatting bits into writing options and leaves the text to JSONValue.
 */
#include "Foundation/JSONEncoder.h"

namespace Foundation {

std::string JSONEncoder::write(const JSONValue& value) const {
    JSONValue::WritingOptions options;
    options.prettyPrinted = outputFormatting_ & OutputFormatting::prettyPrinted;
    options.sortedKeys = outputFormatting_ & OutputFormatting::sortedKeys;
    // This bit is inverted: with none set, slashes are escaped.
    options.escapesSlashes = !(outputFormatting_ & OutputFormatting::withoutEscapingSlashes);
    return value.dump(options);
}

} // namespace Foundation
