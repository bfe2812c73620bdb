#pragma once
// What a VTTitleSubtitleHeaderView shows: a title and a subtitle, either of which may be missing.

#include <optional>
#include <string>

namespace VantraCore {

class VTTitleSubtitleDataSource {
public:
    virtual ~VTTitleSubtitleDataSource() = default;
    virtual std::optional<std::string> title() const = 0;
    virtual std::optional<std::string> subtitle() const = 0;
};

} // namespace VantraCore
