#pragma once
// A section of the cancellation form: the reasons (listed while open) or the saved comment.

#include "VantraCore/Models/CodedList/VTReasonForCancelModel.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace VantraCore {

class VTCancelAppointmentSection {
public:
    struct Reasons {
        std::vector<VTReasonForCancelModel> reasons;
    };
    struct Comments {
        std::optional<std::string> comment;
    };

    static VTCancelAppointmentSection reasons(std::vector<VTReasonForCancelModel> list) { return {Reasons{std::move(list)}}; }
    static VTCancelAppointmentSection comments(std::optional<std::string> comment) { return {Comments{std::move(comment)}}; }

    bool isReasons() const { return std::holds_alternative<Reasons>(value_); }
    const Reasons* asReasons() const { return std::get_if<Reasons>(&value_); }
    const Comments* asComments() const { return std::get_if<Comments>(&value_); }
    // The rows: one per listed reason; comments have none.
    std::int64_t count() const { return isReasons() ? static_cast<std::int64_t>(asReasons()->reasons.size()) : 0; }

private:
    VTCancelAppointmentSection(std::variant<Reasons, Comments> value) : value_(std::move(value)) {}
    std::variant<Reasons, Comments> value_;
};

} // namespace VantraCore
