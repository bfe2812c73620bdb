#pragma once
// The notes editor's state: the record it opened with and the note as it is being written, at
// most 500 user-perceived characters (grapheme clusters).

#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsModel.h"

#include <cstddef>
#include <optional>
#include <string>

namespace VantraCore {

class VTCommentsViewModel {
public:
    explicit VTCommentsViewModel(VTCommentsModel data) : data_(std::move(data)), commentText_(data_.text) {}

    static constexpr std::size_t maximumNoOfCharAllowed = 500;

    const VTCommentsModel& data() const { return data_; }
    const std::optional<std::string>& commentText() const { return commentText_; }
    bool isEditable() const { return data_.type == VTCommentsType::editable; }
    // The placeholder shows while the note is empty.
    bool isPlaceHolderHidden() const { return commentText_ && !commentText_->empty(); }
    const std::optional<std::string>& placeHolderText() const { return data_.placeHolderText; }

    // An empty text is kept as no note.
    void updateComment(const std::string& text);
    // Whether an edit turning `current` into `result` is allowed: anything that does not make
    // the note longer (so a note above the limit can be shortened), else a result within the
    // limit. A refused edit is dropped whole, never cut to fit.
    static bool allowsChange(const std::string& current, const std::string& result);

private:
    VTCommentsModel data_;
    std::optional<std::string> commentText_;
};

} // namespace VantraCore
