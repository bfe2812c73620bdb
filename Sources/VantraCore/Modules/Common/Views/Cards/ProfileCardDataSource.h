#pragma once
// What a practitioner card shows: the photo's address, the name and the specialization.

#include <string>

namespace VantraCore {

class ProfileCardDataSource {
public:
    virtual ~ProfileCardDataSource() = default;
    virtual std::string imageURLString() const = 0;
    virtual std::string title() const = 0;
    virtual std::string subTitle() const = 0;
};

} // namespace VantraCore
