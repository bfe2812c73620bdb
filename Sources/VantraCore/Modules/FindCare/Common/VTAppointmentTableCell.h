#pragma once
// The appointment card: a white rounded card with an optional 200-point header picture, a title
// line with a chevron, and the practitioner, date and visit rows; rows without data are hidden.
// An upcoming appointment shows its date above its practitioner. The whole card is one VoiceOver
// button; today's and upcoming cards carry a hint, other cards none (also when reused).

#include "VantraCore/Modules/Appointments/AppointmentList/AppointmentCategory.h"

#include "UIKit/UITableViewCell.h"

#include <memory>
#include <optional>
#include <string>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class UIImage;
class UIImageView;
class UIStackView;
} // namespace UIKit

namespace VantraCore {

class VTAppointmentCellDatasource;
class VTIconTitleView;

class VTAppointmentTableCell final : public UIKit::UITableViewCell {
public:
    explicit VTAppointmentTableCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {});
    void build() override;

    void configure(const VTAppointmentCellDatasource& data, std::shared_ptr<UIKit::UIImage> headerImage,
                   bool isUpcomingAppointment = false);

    const std::string& index() const { return index_; }
    // Re-tags the card ("titleLabel-<index>", "navigationIcon-<index>") and its three rows.
    void setIndex(std::string index);

    std::optional<AppointmentCategory> sectionType;

    const std::shared_ptr<UIKit::UIImageView>& navigationIcon() const { return navigationIcon_; }
    const std::shared_ptr<UIKit::UIImageView>& headerImageView() const { return headerImageView_; }

private:
    void buildHeirarchy();
    void buildConstraints();
    void additionalSetup();
    void setupAutomationIdentifiers();
    void setupForVoiceover(const VTAppointmentCellDatasource& data);

    std::shared_ptr<UIKit::UIView> containerView_;
    std::shared_ptr<UIKit::UIView> headerContentView_;
    std::shared_ptr<Typorum::TypographyLabel> titleLabel_;
    std::shared_ptr<UIKit::UIImageView> navigationIcon_;
    std::shared_ptr<UIKit::UIImageView> headerImageView_;
    std::shared_ptr<UIKit::UIStackView> mainstackView_;
    std::shared_ptr<UIKit::UIStackView> stackView_;
    std::shared_ptr<VTIconTitleView> providerView_;
    std::shared_ptr<VTIconTitleView> calenderView_;
    std::shared_ptr<VTIconTitleView> visitView_;
    std::string index_;
};

} // namespace VantraCore
