// Any bytes given to the .strings reader give a table or a StringsTableError, never a crash.

#include "Foundation/StringsTable.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t count) {
    try {
        Foundation::StringsTable::parse(Foundation::Data(bytes, count));
    } catch (const Foundation::StringsTableError&) {
    }
    return 0;
}
