/*
 * Keeps the shared encoder in a function-local static, built on the first call and handed out by
 * reference.
 */
#include "VantraCore/Utilities/Extensions/JSON.h"

namespace VantraCore::JSON {

const Foundation::JSONEncoder& encoder() {
    static const Foundation::JSONEncoder shared;
    return shared;
}

} // namespace VantraCore::JSON
