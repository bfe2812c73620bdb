// Any bytes given to the property-list reader give a value tree or a PropertyListError, never a
// crash.

#include "Foundation/PropertyListSerialization.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t count) {
    try {
        Foundation::PropertyListSerialization::propertyList(Foundation::Data(bytes, count));
    } catch (const Foundation::PropertyListError&) {
    }
    return 0;
}
