#pragma once
// The owner of a TagsView: hears taps on chips and the height the chips need.

#include "UIKit/CGFloat.h"

#include <memory>

namespace VantraCore {

class TagsView;
class TagsViewDataSource;

class TagsViewDelegate {
public:
    virtual ~TagsViewDelegate() = default;
    // tagsView(_:didSelectTag:)
    virtual void didSelectTag(TagsView& view, const std::shared_ptr<TagsViewDataSource>& tag) = 0;
    // tagsView(_:didUpdateContentHeight:): the collection view's content height in points.
    virtual void didUpdateContentHeight(TagsView& view, UIKit::CGFloat height) = 0;
};

} // namespace VantraCore
