#pragma once
// The find-care home: the search field (which opens the find-care search with the field
// transition), the area line (which presents the place search; the chosen place becomes the
// preferred location) and the top-search tiles (each opens its speciality page).

#include "VantraCore/Modules/Base/VTBaseViewController.h"
#include "VantraCore/Modules/FindCare/Home/TransitionAnimaters/VTFindCareTransitionProtocol.h"
#include "VantraCore/Modules/FindCare/Home/VTTopSearchCollectionViewDelegate.h"
#include "VantraCore/Modules/Location/Search/VTLocationSearchViewControllerDelegate.h"

#include <memory>

namespace Foundation {
struct Notification;
}
namespace UIKit {
class UIActivityIndicatorView;
}

namespace VantraCore {

class VTFindCareHomeCoordinator;
class VTFindCareHomeViewModel;
class VTTopSearchCollectionView;

class VTFindCareHomeViewController : public VTBaseViewController,
                                     public VTTopSearchCollectionViewDelegate,
                                     public VTLocationSearchViewControllerDelegate,
                                     public VTFindCareTransitionProtocol {
public:
    VTFindCareHomeViewController(std::shared_ptr<VTFindCareHomeViewModel> viewModel,
                                 std::shared_ptr<VTFindCareHomeCoordinator> coordinator);
    ~VTFindCareHomeViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void backButtonAction(UIKit::UIBarButtonItem& sender) override;

    void collectionView(const Foundation::IndexPath& didSelect) override;
    void didSelectSearchTextField(UIKit::UITextField& textField) override;
    void didSelectLocation() override;
    void didUpdateData(const std::shared_ptr<VTGMPlaceDetailModel>& data) override;

    // The field of the header on screen now, so the transition starts where the patient sees it.
    std::shared_ptr<UIKit::UITextField> searchField() const override;
    UIKit::CGFloat searchFieldWidth() const override;

    void updateLocationHeaderView();
    const std::shared_ptr<VTTopSearchCollectionView>& topSearchCollectionView();
    const std::shared_ptr<UIKit::UIActivityIndicatorView>& activityLoader();

private:
    void sizeCategoryDidChange(const Foundation::Notification&);

    std::shared_ptr<VTTopSearchCollectionView> topSearchCollectionView_;
    std::shared_ptr<UIKit::UIActivityIndicatorView> activityLoader_;
    std::shared_ptr<UIKit::UITextField> collectionHeaderSearchField_;
    std::shared_ptr<VTFindCareHomeViewModel> viewModel_;
    std::shared_ptr<VTFindCareHomeCoordinator> coordinator_;
};

} // namespace VantraCore
