#pragma once
// The practitioner screen: the header (cover, photo, name, status, specialities) over the about
// section and the practitioner's locations, as outline lists in one collection view, with a
// floating round back button and, while the practitioner takes appointments, the schedule
// button at the bottom. The navigation bar is hidden. A location row opens its details; the
// schedule button starts the booking flow with the practitioner and the locations.

#include "UIKit/UICollectionViewDelegate.h"
#include "UIKit/UICollectionViewDiffableDataSource.h"
#include "VantraCore/Modules/Base/VTBaseViewController.h"
#include "VantraCore/Modules/Practitioner/ListItem.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailViewBehaviour.h"

#include <memory>

namespace UIKit {
class NSCollectionLayoutSection;
class NSCollectionLayoutBoundarySupplementaryItem;
class NSLayoutConstraint;
class UIActivityIndicatorView;
class UIButton;
class UICollectionView;
class UICollectionViewLayout;
} // namespace UIKit

namespace VantraCore {

class PrimaryButton;
class VTPractitionerDetailCoordinator;
class VTPractitionerDetailViewModel;

class VTPractitionerDetailViewController final : public VTBaseViewController,
                                                 public VTPractitionerDetailViewBehaviour,
                                                 public UIKit::UICollectionViewDelegate {
public:
    using DataSource = UIKit::UICollectionViewDiffableDataSource<VTPractitionerDetailSectionType, ListItem>;

    VTPractitionerDetailViewController(std::shared_ptr<VTPractitionerDetailViewModel> viewModel,
                                       std::shared_ptr<VTPractitionerDetailCoordinator> coordinator);

    const std::shared_ptr<VTPractitionerDetailCoordinator>& coordinator() const { return coordinator_; }
    const std::shared_ptr<VTPractitionerDetailViewModel>& viewModel() const { return viewModel_; }
    const std::shared_ptr<DataSource>& dataSource() const { return dataSource_; }
    const std::shared_ptr<UIKit::UICollectionView>& collectionView();
    const std::shared_ptr<UIKit::UIButton>& backButton();
    const std::shared_ptr<UIKit::UIActivityIndicatorView>& activityLoader();
    const std::shared_ptr<PrimaryButton>& scheduleAppointmentButton();
    const std::shared_ptr<UIKit::NSLayoutConstraint>& collectionBottomConstraint() const {
        return collectionBottomConstraint_;
    }
    const std::shared_ptr<UIKit::NSLayoutConstraint>& appointmentButtonHeightConstraint() const {
        return appointmentButtonHeightConstraint_;
    }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // May be called on any thread: the work is done on the main queue.
    void serviceStarted() override;
    void serviceEnded() override;
    void navigateToLocationDetails(const std::shared_ptr<VTLocationModel>& location) override;
    void showServiceError() override;
    void didSelectItemAt(UIKit::UICollectionView& collectionView,
                         const Foundation::IndexPath& indexPath) override;

    void didSelectBackButton(UIKit::UIButton* sender);
    void didSelectscheduleAppointmentButton();
    void updateScheduleButton();

private:
    std::shared_ptr<VTPractitionerDetailViewController> self();
    void buildScreen();
    void registerCells();
    void registerHeaderAndFooterViews();
    void buildHeirarchy();
    void buildConstraints();
    void collectionViewConstraints();
    void buildBackButtonConstraints();
    void activityLoaderConstraints();
    void scheduleAppointmentButtonConstraints();
    void setupAutomationIdentifiers();
    void setupForVoiceOver();

    std::shared_ptr<UIKit::UICollectionViewLayout> createLayout();
    static std::shared_ptr<UIKit::NSCollectionLayoutSection>
    createLocationsCollectionLayoutSection(bool isNeedSupplementaryItems = false);
    static std::shared_ptr<UIKit::NSCollectionLayoutBoundarySupplementaryItem> supplementaryHeaderItem();

    void collectionViewDataSource();
    std::shared_ptr<UIKit::UICollectionViewCell>
    createHeaderCell(const Foundation::IndexPath& indexPath, const VTPractitionerDetailSection& headerItem);
    std::shared_ptr<UIKit::UICollectionViewCell>
    createLocationCell(const Foundation::IndexPath& indexPath, const VTPractitionerDetailSectionItem& item);
    std::shared_ptr<UIKit::UICollectionViewCell>
    createAboutDescriptionCell(const Foundation::IndexPath& indexPath,
                               const VTPractitionerDetailSectionItem& item);
    std::shared_ptr<UIKit::UICollectionViewCell>
    createAboutSectionsCell(const Foundation::IndexPath& indexPath,
                            const VTPractitionerDetailSectionItem& item);
    void viewForSupplementaryElement();
    std::shared_ptr<UIKit::UICollectionReusableView>
    createImageHeaderView(const std::string& kind, const Foundation::IndexPath& indexPath);
    void sectionSnapshotHandlers();
    void updateArrow(bool isExpanded);
    // Whether the about section shows its rows; true while its outline is being laid down
    // (updateSnapshot sets the arrow once it is).
    bool isAboutExpanded() const;
    void updateSnapshot();

    const std::shared_ptr<VTPractitionerDetailCoordinator> coordinator_;
    const std::shared_ptr<VTPractitionerDetailViewModel> viewModel_;
    std::shared_ptr<DataSource> dataSource_;
    std::shared_ptr<UIKit::UICollectionView> collectionView_;
    std::shared_ptr<UIKit::UIButton> backButton_;
    std::shared_ptr<UIKit::UIActivityIndicatorView> activityLoader_;
    std::shared_ptr<PrimaryButton> scheduleAppointmentButton_;
    std::shared_ptr<UIKit::NSLayoutConstraint> collectionBottomConstraint_;
    std::shared_ptr<UIKit::NSLayoutConstraint> appointmentButtonHeightConstraint_;
};

} // namespace VantraCore
