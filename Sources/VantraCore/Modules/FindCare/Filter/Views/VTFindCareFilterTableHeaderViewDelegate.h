#pragma once
// The owner of the filter header: hears taps on the distance box (always asking to open the
// distance list) and on the area row.

namespace VantraCore {

class VTFindCareFilterTableHeaderViewDelegate {
public:
    virtual ~VTFindCareFilterTableHeaderViewDelegate() = default;
    // `isHidden` is the state asked for: false, open.
    virtual void didTapDistance(bool isHidden) = 0;
    virtual void didTapArea() = 0;
};

} // namespace VantraCore
