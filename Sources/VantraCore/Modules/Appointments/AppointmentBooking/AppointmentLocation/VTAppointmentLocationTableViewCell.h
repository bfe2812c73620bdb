#pragma once
// A location row of the booking location step: the location card (white, rounded, light grey
// border, 20 points in at the sides, 12 points below), read by VoiceOver as one button naming the
// location's title, address and opening hours.

#include "UIKit/UITableViewCell.h"

#include <memory>
#include <string>

namespace VantraCore {

class VTLocationView;
class VTLocationViewDataSource;

class VTAppointmentLocationTableViewCell final : public UIKit::UITableViewCell {
public:
    explicit VTAppointmentLocationTableViewCell(CellStyle style = CellStyle::default_,
                                                std::string reuseIdentifier = {});
    void build() override;

    const std::shared_ptr<VTLocationView>& locationView() const { return locationView_; }
    // The row number; suffixes the card's identifiers.
    const std::string& index() const { return index_; }
    void setIndex(std::string index);

    void configureCell(const VTLocationViewDataSource& dataSource);

private:
    void buildViewHierarchy();
    void buildConstraints();
    void setupForVoiceover(const VTLocationViewDataSource& data);

    std::shared_ptr<VTLocationView> locationView_;
    std::string index_;
};

} // namespace VantraCore
