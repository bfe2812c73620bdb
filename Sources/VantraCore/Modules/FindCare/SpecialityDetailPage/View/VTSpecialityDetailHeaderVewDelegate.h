#pragma once
// Told when the speciality page's section header asks for the filter screen.

namespace VantraCore {

class VTSpecialityDetailHeaderVewDelegate {
public:
    virtual ~VTSpecialityDetailHeaderVewDelegate() = default;
    virtual void didSelectFilter() = 0;
};

} // namespace VantraCore
