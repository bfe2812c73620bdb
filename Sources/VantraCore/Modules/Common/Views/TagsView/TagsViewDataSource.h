#pragma once
// One tag of a TagsView: an identity for its owner and the text its chip shows.

#include <string>

namespace VantraCore {

class TagsViewDataSource {
public:
    virtual ~TagsViewDataSource() = default;
    // The owner's identity of the tag; the view does not read it.
    virtual std::string tagId() const = 0;
    virtual std::string tagTitle() const = 0;
};

} // namespace VantraCore
