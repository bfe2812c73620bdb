/*
 * Builds a scrolling form when the view loads: the scroll view goes into the root view, then the
 * content view into the scroll view. The tap recogniser and the keyboard handling are attached
 * between those two steps. The fit helpers add a height constraint afterwards and use the same
 * insets as the layout, so an override of `contentInsets` affects both.
 */
#include "PlinthUI/Components/FormViewController.h"

#include "PlinthUI/Extensions/DirectionalInsets.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITapGestureRecognizer.h"

using namespace UIKit;

namespace PlinthUI {

namespace {

std::shared_ptr<UIScrollView> makeScrollView() {
    auto view = make<UIScrollView>();
    view->setBackgroundColor(UIColor::systemBackground());
    return view;
}

std::shared_ptr<UIView> makeContentView() {
    auto view = UIView::make();
    view->setBackgroundColor(UIColor::clear());
    return view;
}

} // namespace

// Members are initialised in the order the class declares them, so `scrollView_` must stay
// declared before `keyboardAvoidance_`, which receives it here.
FormViewController::FormViewController()
    : scrollView_(makeScrollView()), contentView_(makeContentView()),
      keyboardAvoidance_(std::make_unique<KeyboardAvoidance>(scrollView_)) {}

FormViewController::~FormViewController() = default;

NSDirectionalEdgeInsets FormViewController::contentInsets() const {
    return DirectionalInsets::topAndBottom(defaultVerticalSpacing, 0);
}

void FormViewController::setTapOutsideGesture(std::shared_ptr<UITapGestureRecognizer> gesture) {
    tapOutsideGesture_ = std::move(gesture);
}

void FormViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    configureSubviews();
}

// The order matters: the content view is constrained to the root view, and UIKit needs both in one
// view tree before such a constraint can be active.
void FormViewController::configureSubviews() {
    configureScrollView();
    configureContentView();
}

void FormViewController::configureScrollView() {
    const auto root = view();
    root->addSubview(scrollView_);
    constrainEdges(scrollView_);
    if (useTapOutsideRecognizer()) {
        auto gesture = std::make_shared<UITapGestureRecognizer>();
        // The target is a shared pointer to this controller, so a shared pointer must already own
        // the controller when its view loads.
        gesture->addTarget(std::static_pointer_cast<FormViewController>(sharedFromThis()),
                           &FormViewController::didTapOutside);
        // Goes through the virtual setter, so a subclass that stores the gesture itself receives
        // it.
        setTapOutsideGesture(gesture);
        scrollView_->addGestureRecognizer(gesture);
    }
    keyboardAvoidance_->setUpFormFunctionality();
}

void FormViewController::configureContentView() {
    scrollView_->addSubview(contentView_);
    const auto insets = contentInsets();
    // The sides follow the root view's margins, not the scroll content, so the form's width comes
    // from the screen.
    constrainEdgesToMargins(contentView_, EdgeSets::horizontal(), view(), NSLayoutRelation::equal, insets);
    // The content guide is the scroll content's own edges, so the content view sets the scrollable height.
    constrainEdges(contentView_, EdgeSets::vertical(), scrollView_->contentLayoutGuide(),
                   NSLayoutRelation::equal, insets);
}

void FormViewController::didTapOutside(UITapGestureRecognizer*) {
    handleTapOutside();
}

void FormViewController::handleTapOutside() {
    view()->endEditing(true);
}

// With a safe area 700 high and insets of 16 at top and bottom, the constant is -32 and the
// content is at least 668 high. Taller content still grows and scrolls.
Constraint FormViewController::fitContentToScreen() {
    return constrain(contentView_, DimensionAnchor::heightAnchor,
                     view()->safeAreaLayoutGuide()->heightAnchor(), NSLayoutRelation::greaterThanOrEqual, 1,
                     -vertical(contentInsets()));
}

// Below required priority, this height gives way to required constraints inside the content, so a
// long form can still exceed the screen.
Constraint FormViewController::compressContentToScreen(UILayoutPriority priority) {
    return constrain(contentView_, DimensionAnchor::heightAnchor,
                     view()->safeAreaLayoutGuide()->heightAnchor(), NSLayoutRelation::equal, 1,
                     -vertical(contentInsets()), priority);
}

} // namespace PlinthUI
