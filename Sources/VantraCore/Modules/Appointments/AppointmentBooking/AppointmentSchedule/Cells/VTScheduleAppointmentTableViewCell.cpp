/*
 * Shows one day as two labels beside a grid of time slots and reports the slot that was tapped.
 * build creates the views, the grid layout and the data source; then setIndex sets the labels'
 * identifiers and configData sets the texts and passes the slots to updateSnapshot. That method
 * stores the list and gives the grid a snapshot of the same items in the same order, and
 * didSelectItemAt relies on this match to turn a tapped row back into a slot. Both setIndex and
 * configData use the labels, so build must come first.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/Cells/VTScheduleAppointmentTableViewCell.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/NSCollectionLayoutSection.h"
#include "UIKit/UICollectionViewCompositionalLayout.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/Cells/VTTimeSlotCollectionCell.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/SlotItem.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTScheduleSlotSelectionDelegate.h"
#include "VantraCore/Modules/Common/CompositionalLayout.h"
#include "VantraCore/Modules/Common/DynamicHeightCollectionView.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Utilities/Extensions/UICollectionViewExtensions.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

namespace VantraCore {

using UIKit::NSCollectionLayoutDimension;

namespace {
enum class AutomationControl { titleLabel, descriptionLabel };
} // namespace

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::titleLabel, "titleLabel"},
        {AutomationControl::descriptionLabel, "descriptionLabel"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

VTScheduleAppointmentTableViewCell::VTScheduleAppointmentTableViewCell(CellStyle style,
                                                                       std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {}

std::shared_ptr<UIKit::UICollectionViewLayout> VTScheduleAppointmentTableViewCell::createLayout() {
    // The provider ignores the section index and the environment, so the same layout applies
    // throughout: each full-width group holds up to three items. Seven slots give groups of 3, 3
    // and 1.
    return std::make_shared<UIKit::UICollectionViewCompositionalLayout>(
        [](std::int64_t, const UIKit::NSCollectionLayoutEnvironment&) {
            auto item = CompositionalLayout::createItem(
                NSCollectionLayoutDimension::estimated(Spacing::Vertical::extraLarge),
                NSCollectionLayoutDimension::fractionalHeight(1.0));
            // The inset is on the leading side of each item, so it separates neighbouring chips
            // and also shifts the first one of a line.
            item->setContentInsets({0, Spacing::Horizontal::mediumSmall, 0, 0});
            auto group = CompositionalLayout::createGroup(
                CompositionalGroupAlignment::horizontal, NSCollectionLayoutDimension::fractionalWidth(1.0),
                NSCollectionLayoutDimension::estimated(Spacing::Vertical::extraLarge), item, 3);
            auto section = UIKit::NSCollectionLayoutSection::make(group);
            section->setInterGroupSpacing(Spacing::Vertical::mediumSmall);
            return section;
        });
}

void VTScheduleAppointmentTableViewCell::build() {
    UITableViewCell::build();
    setSelectionStyle(SelectionStyle::none);
    titleLabel_ = IOComponent::createLabel(VantraTypography::buttonText().fixed(), std::nullopt,
                                           VantraColor::dark(), UIKit::NSLineBreakMode::byWordWrapping, 1);
    descriptionLabel_ =
        IOComponent::createLabel(VantraTypography::header3().fixed(), std::nullopt, VantraColor::dark(),
                                 UIKit::NSLineBreakMode::byWordWrapping, 1);
    collectionView_ = UIKit::make<DynamicHeightCollectionView>(UIKit::CGRect{}, createLayout());
    collectionView_->setAutoresizingMask(UIKit::UIViewAutoresizing::flexibleHeight |
                                         UIKit::UIViewAutoresizing::flexibleWidth);
    collectionView_->setBackgroundColor(VantraColor::white());
    dividerView_ = IOComponent::createView(VantraColor::lightCoolGrey());
    // The explicit element type converts the differing pointer types to UIView; a bare braced list
    // of them would not compile.
    for (const auto& view : std::vector<std::shared_ptr<UIKit::UIView>>{titleLabel_, descriptionLabel_,
                                                                        collectionView_, dividerView_})
        contentView()->addSubview(view);

    const auto leading = Spacing::Horizontal::medium + Spacing::Horizontal::extraSmall;
    PlinthUI::constrain(titleLabel_, PlinthUI::YAxisAnchor::topAnchor, contentView()->topAnchor(),
                        UIKit::NSLayoutRelation::equal, Spacing::Vertical::mediumSmall);
    PlinthUI::constrain(titleLabel_, PlinthUI::XAxisAnchor::leadingAnchor, contentView()->leadingAnchor(),
                        UIKit::NSLayoutRelation::equal, leading);
    PlinthUI::constrainBelow(descriptionLabel_, titleLabel_, UIKit::NSLayoutRelation::equal,
                             Spacing::Vertical::extraExtraSmall);
    PlinthUI::constrain(descriptionLabel_, PlinthUI::XAxisAnchor::leadingAnchor,
                        contentView()->leadingAnchor(), UIKit::NSLayoutRelation::equal, leading);
    // Insets run top, leading, bottom, trailing. The wide leading inset leaves the left column to
    // the labels, and the margin named leading serves here as the trailing one. The labels have no
    // bottom constraint, so it is the grid, tied to both top and bottom, that sets the row's
    // height.
    PlinthUI::constrainEdges(collectionView_, UIKit::NSDirectionalRectEdge::all(), contentView(),
                             UIKit::NSLayoutRelation::equal,
                             {Spacing::Vertical::mediumSmall, Spacing::Horizontal::extraExtraLarge,
                              Spacing::Vertical::large, leading});
    PlinthUI::constrain(dividerView_, PlinthUI::DimensionAnchor::heightAnchor, 1);
    PlinthUI::constrainEdges(dividerView_, PlinthUI::EdgeSets::notTop(), contentView(),
                             UIKit::NSLayoutRelation::equal, {0, leading, 0, leading});

    // Registration has to precede the first dequeue in the data source below, which asks for this
    // cell class.
    registerCell<VTTimeSlotCollectionCell>(*collectionView_);
    collectionView_->setDelegate(
        std::static_pointer_cast<VTScheduleAppointmentTableViewCell>(shared_from_this()));
    // Gives VoiceOver its reading order, title, description, then slots, and leaves the divider
    // out.
    setAccessibilityElements(
        std::vector<std::shared_ptr<UIKit::UIView>>{titleLabel_, descriptionLabel_, collectionView_});
    // The slot cell is filled from the item handed in, not from slotList_, so the closure captures
    // nothing and cannot keep this table cell alive.
    dataSource_ = UIKit::UICollectionViewDiffableDataSource<Section, SlotTime>::make(
        collectionView_,
        [](UIKit::UICollectionView& collectionView, const Foundation::IndexPath& indexPath,
           const SlotTime& item) -> std::shared_ptr<UIKit::UICollectionViewCell> {
            auto cell = dequeueReusableCell<VTTimeSlotCollectionCell>(collectionView, indexPath);
            cell->setIndex(std::to_string(indexPath.row()));
            cell->config(item);
            return cell;
        });
    setupAutomationIdentifiers();
}

// Recomputes the identifiers because a reused cell may move to another row, for instance from "2"
// to "7".
void VTScheduleAppointmentTableViewCell::setIndex(std::string index) {
    index_ = std::move(index);
    setupAutomationIdentifiers();
}

void VTScheduleAppointmentTableViewCell::setupAutomationIdentifiers() {
    titleLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::titleLabel, index_));
    descriptionLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::descriptionLabel, index_));
}

void VTScheduleAppointmentTableViewCell::configData(const SlotItem& data) {
    titleLabel_->setText(data.title);
    descriptionLabel_->setText(data.description);
    updateSnapshot(data.slotTime);
}

// Replaces the slots as a whole; an empty list leaves the section with no items. A diffable
// snapshot tells items apart by value, so a list must not hold two equal SlotTime values.
void VTScheduleAppointmentTableViewCell::updateSnapshot(std::vector<SlotTime> list) {
    slotList_ = std::move(list);
    UIKit::NSDiffableDataSourceSnapshot<Section, SlotTime> snapshot;
    snapshot.appendSections({Section::main});
    snapshot.appendItems(slotList_);
    // The null test covers a call made before build. Animation is off, since a reused cell would
    // otherwise animate from the slots of another day.
    if (dataSource_)
        dataSource_->apply(snapshot, false);
    // Lays out at once, so that pending layout is done before the caller goes on with the row.
    layoutIfNeeded();
}

void VTScheduleAppointmentTableViewCell::didSelectItemAt(UIKit::UICollectionView& /*collectionView*/,
                                                         const Foundation::IndexPath& indexPath) {
    // With five slots, rows 0 to 4 pass and row 5 is dropped. The sign is tested before the cast
    // to the unsigned size type.
    const auto row = indexPath.row();
    if (row < 0 || static_cast<std::size_t>(row) >= slotList_.size())
        return;
    if (auto delegate = this->delegate())
        delegate->selectedSlot(slotList_[static_cast<std::size_t>(row)].model);
}

} // namespace VantraCore
