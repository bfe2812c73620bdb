#pragma once
// How a container adds one store: its type, where its file lives, and whether it is added
// on a background queue. Shared by reference, like the platform's, so a caller can change the
// container's descriptions in place before loading.

#include "Foundation/URL.h"

#include <optional>
#include <string>

namespace CoreData {

inline constexpr const char* NSSQLiteStoreType = "SQLite";
inline constexpr const char* NSInMemoryStoreType = "InMemory";

class NSPersistentStoreDescription {
public:
    NSPersistentStoreDescription() = default;
    explicit NSPersistentStoreDescription(Foundation::URL url) : url_(std::move(url)) {}

    const std::string& type() const { return type_; }
    void setType(std::string type) { type_ = std::move(type); }
    const std::optional<Foundation::URL>& url() const { return url_; }
    void setURL(std::optional<Foundation::URL> url) { url_ = std::move(url); }
    bool shouldAddStoreAsynchronously() const { return shouldAddStoreAsynchronously_; }
    void setShouldAddStoreAsynchronously(bool value) { shouldAddStoreAsynchronously_ = value; }

private:
    std::string type_ = NSSQLiteStoreType;
    std::optional<Foundation::URL> url_;
    bool shouldAddStoreAsynchronously_ = false;
};

} // namespace CoreData
