#pragma once
// Why a request builder refused to make a request that must not reach a server: one scoped to
// a patient without a patient id (it would ask for everyone's records), or a booking without a
// chosen slot. Nothing is sent.

#include <stdexcept>

namespace VantraCore {

class VTRequestError : public std::runtime_error {
public:
    enum class Kind { missingPatientID, missingSlot };

    static VTRequestError missingPatientID();
    static VTRequestError missingSlot();

    Kind kind() const { return kind_; }

private:
    VTRequestError(Kind kind, const char* message) : std::runtime_error(message), kind_(kind) {}
    Kind kind_;
};

} // namespace VantraCore
