#pragma once
// The error every CoreData operation throws or hands to a completion: a code of the platform's
// Cocoa error domain and a message that says what went wrong and where.

#include "Foundation/Error.h"

#include <string>

namespace CoreData {

class Error : public Foundation::Error {
public:
    enum class Code : int {
        fileReadNoSuchFile = 260,
        fileReadCorruptFile = 259,
        managedObjectValidation = 1550,
        persistentStoreInvalidType = 134000,
        persistentStoreIncompatibleSchema = 134020,
        persistentStoreSave = 134030,
        coreData = 134060,
        persistentStoreOperation = 134070,
        persistentStoreOpen = 134080,
        persistentStoreIncompatibleVersionHash = 134100,
        unknownKey = 134200,
        invalidValueType = 134210,
    };

    Error(Code code, const std::string& message) : Foundation::Error(message), code_(code) {}

    Code code() const { return code_; }
    int errorCode() const { return static_cast<int>(code_); }
    std::string domain() const { return "NSCocoaErrorDomain"; }
    std::string localizedDescription() const { return what(); }
    // `Error Domain=NSCocoaErrorDomain Code=134080 "message"`, as an error prints itself.
    std::string description() const;

private:
    Code code_;
};

} // namespace CoreData
