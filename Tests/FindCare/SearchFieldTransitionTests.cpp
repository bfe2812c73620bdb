// The search field's push and pop animators over a hand-made transition context (the geometry
// of the travelling field and the state the screens end in), and the transition coordinator on
// a real navigation controller with screens that do not take part.

#include "FindCareTestSupport.h"

#include "Foundation/Testing/VirtualClock.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITextField.h"
#include "UIKit/UIViewControllerContextTransitioning.h"
#include "VantraCore/Modules/FindCare/Home/TransitionAnimaters/VTFindCareTransitionCoordinator.h"
#include "VantraCore/Modules/FindCare/Home/TransitionAnimaters/VTFindCareTransitionProtocol.h"
#include "VantraCore/Modules/FindCare/Home/TransitionAnimaters/VTSearchFieldPopAnimator.h"
#include "VantraCore/Modules/FindCare/Home/TransitionAnimaters/VTSearchFieldPushAnimator.h"
#include "VantraCore/Modules/FindCare/Search/VTFindCareSearchTransition.h"

#include <gtest/gtest.h>

using namespace UIKit;
using namespace VantraCore;

namespace {

// A home-like screen with its field at y 150 (or none).
class SourceScreen final : public UIViewController, public VTFindCareTransitionProtocol {
public:
    std::shared_ptr<UITextField> field = make<UITextField>();
    // When false the field stays in the view but searchField() gives null, which makes a screen
    // that has the protocol and still cannot take part.
    bool offersField = true;
    void viewDidLoad() override {
        UIViewController::viewDidLoad();
        // Leaves equal margins in the 390-point container: 16 on the left and 390 - 16 - 358 = 16
        // on the right.
        field->setFrame({{16, 150}, {358, 48}});
        field->setBorderStyle(UITextField::BorderStyle::roundedRect);
        field->setPlaceholder(std::string("Search"));
        view()->addSubview(field);
    }
    std::shared_ptr<UITextField> searchField() const override { return offersField ? field : nullptr; }
    CGFloat searchFieldWidth() const override { return 358; }
};

// A search-like screen with its field at y 54 below a safe-area top of 47.
class SearchScreen final : public UIViewController, public VTFindCareSearchTransition {
public:
    std::shared_ptr<UITextField> field = make<UITextField>();
    void viewDidLoad() override {
        UIViewController::viewDidLoad();
        // The width is 72 less than the home field's 358, so a push that narrows by 72 and a pop
        // that widens by 72 each end at the other field's width.
        field->setFrame({{16, 54}, {286, 44}});
        field->setPlaceholder(std::string("Find care"));
        view()->addSubview(field);
    }
    std::shared_ptr<UITextField> searchField() const override { return field; }
};

class Context final : public UIViewControllerContextTransitioning {
public:
    // Adds the source view to the container but only sizes the destination, because putting that
    // one in is the animator's job. Asking for both views also loads them, so viewDidLoad has
    // placed the fields before an animator reads their frames.
    Context(std::shared_ptr<UIViewController> from, std::shared_ptr<UIViewController> to)
        : from_(std::move(from)), to_(std::move(to)) {
        container_->setFrame({{0, 0}, {390, 844}});
        from_->view()->setFrame(container_->bounds());
        container_->addSubview(from_->view());
        to_->view()->setFrame(container_->bounds());
    }
    std::shared_ptr<UIView> containerView() const override { return container_; }
    std::shared_ptr<UIViewController>
    viewController(UITransitionContextViewControllerKey key) const override {
        return key == UITransitionContextViewControllerKey::from ? from_ : to_;
    }
    std::shared_ptr<UIView> view(UITransitionContextViewKey key) const override {
        return key == UITransitionContextViewKey::from ? from_->view() : to_->view();
    }
    CGRect initialFrame(const UIViewController&) const override { return container_->bounds(); }
    CGRect finalFrame(const UIViewController& controller) const override {
        // The destination ends up filling the container; any other controller gets an empty final
        // frame.
        return &controller == to_.get() ? container_->bounds() : CGRect{};
    }
    bool isAnimated() const override { return true; }
    bool transitionWasCancelled() const override { return false; }
    // Kept as a list, not a flag, so completing twice leaves two entries and fails the comparison
    // with a single true.
    void completeTransition(bool didComplete) override { completions.push_back(didComplete); }

    std::vector<bool> completions;
    // Looks only at the container's direct subviews. The screens' own fields sit inside their
    // views and are not found, so a result means the animator's copy, and null means it is not
    // there.
    std::shared_ptr<UITextField> travellingField() const {
        for (const auto& subview : container_->subviews())
            if (auto field = std::dynamic_pointer_cast<UITextField>(subview))
                return field;
        return nullptr;
    }

private:
    std::shared_ptr<UIView> container_ = make<UIView>();
    std::shared_ptr<UIViewController> from_, to_;
};

struct SearchFieldTransitionTest : ::testing::Test {
    // Declared first, so it is in place before the screens are made and goes away after them.
    TestDriver driver;
    std::shared_ptr<SourceScreen> home = std::make_shared<SourceScreen>();
    std::shared_ptr<SearchScreen> search = std::make_shared<SearchScreen>();
    SearchFieldTransitionTest() {
        // The search screen's view sits below a 47-point top inset once it fills the container.
        search->view()->setAdditionalSafeAreaInsets({47, 0, 0, 0});
    }
};

TEST_F(SearchFieldTransitionTest, PushMovesACopyOfTheFieldUpToTheSearchFieldAndNarrowsIt) {
    Context context(home, search);
    VTSearchFieldPushAnimator animator;
    animator.animateTransition(context);

    auto container = context.containerView();
    ASSERT_EQ(container->subviews().size(), 4u); // the home, the cover, the search view, the field
    // The real search view stays hidden while the copy travels; otherwise its own field would show
    // at the destination too.
    EXPECT_TRUE(search->view()->isHidden());
    auto field = context.travellingField();
    ASSERT_TRUE(field);
    // The end values can be read before any time passes, since an animated property takes its
    // final value at once and only the drawing lags behind.
    EXPECT_DOUBLE_EQ(field->transform().ty, -49); // 150 − 54 − 47
    // 150 - 49 = 101, which is the search field's 54 plus the inset of 47.
    EXPECT_DOUBLE_EQ(field->frame().origin.y, 101);
    // 358 - 72 = 286, the width of the search screen's field.
    EXPECT_DOUBLE_EQ(field->bounds().size.width, 358 - 72);
    EXPECT_DOUBLE_EQ(field->bounds().size.height, 44); // the search field's height
    EXPECT_EQ(field->placeholder(), std::optional<std::string>("Search"));
    EXPECT_EQ(field->borderStyle(), UITextField::BorderStyle::roundedRect);
    EXPECT_TRUE(field->leftView());
    // Completion must wait for the animation; reporting it here would end the transition before
    // the field has moved.
    EXPECT_TRUE(context.completions.empty());

    driver.advance(0.35);
    EXPECT_EQ(context.completions, std::vector<bool>{true});
    EXPECT_FALSE(search->view()->isHidden());
    EXPECT_FALSE(context.travellingField());
    ASSERT_EQ(container->subviews().size(), 2u); // the white cover is gone too
    // The last subview is drawn on top, so the search view covers the home view once the copy is
    // gone.
    EXPECT_EQ(container->subviews().back(), search->view());
}

TEST_F(SearchFieldTransitionTest, PopMovesACopyOfTheSearchFieldDownToTheHomeFieldAndWidensIt) {
    home->view()->setFrame({{0, 0}, {390, 844}});
    Context context(search, home);
    VTSearchFieldPopAnimator animator;
    animator.animateTransition(context);

    auto field = context.travellingField();
    ASSERT_TRUE(field);
    // The 47-point inset takes no part in this distance, unlike in the push, where it shortens the
    // move to 49.
    EXPECT_DOUBLE_EQ(field->transform().ty, 96); // 150 − 54
    // 286 + 72 = 358, the width of the home screen's field.
    EXPECT_DOUBLE_EQ(field->bounds().size.width, 286 + 72);
    // The copy is taken from the screen being left, so it carries the search field's placeholder
    // and not the home field's.
    EXPECT_EQ(field->placeholder(), std::optional<std::string>("Find care"));
    EXPECT_TRUE(home->view()->isHidden());

    driver.advance(0.35);
    EXPECT_EQ(context.completions, std::vector<bool>{true});
    EXPECT_FALSE(home->view()->isHidden());
    // What remains is the source view and the destination; the travelling copy has been removed.
    EXPECT_EQ(context.containerView()->subviews().size(), 2u);
}

TEST_F(SearchFieldTransitionTest, DurationIsReportedAndUsed) {
    VTSearchFieldPushAnimator push;
    VTSearchFieldPopAnimator pop;
    // The context is null here, so the duration must be answered without reading it.
    EXPECT_DOUBLE_EQ(push.transitionDuration(nullptr), 0.35);
    EXPECT_DOUBLE_EQ(pop.transitionDuration(nullptr), 0.35);
    push.duration = 1;
    EXPECT_DOUBLE_EQ(push.transitionDuration(nullptr), 1);

    Context context(home, search);
    push.animateTransition(context);
    // Half a second is longer than the default 0.35 but shorter than the new duration of 1, so an
    // animator that ignored the changed value would already have completed.
    driver.advance(0.5);
    EXPECT_TRUE(context.completions.empty());
    driver.advance(0.5);
    EXPECT_EQ(context.completions, std::vector<bool>{true});
}

TEST_F(SearchFieldTransitionTest, ScreensThatDoNotTakePartCompleteAtOnceWithTheDestinationShown) {
    auto plain = std::make_shared<UIViewController>();
    // Applies to every case that uses the home screen, so in the cases pairing it with the plain
    // screen neither side offers a field.
    home->offersField = false;
    struct Case {
        const char* name;
        std::shared_ptr<UIViewController> from, to;
        bool push;
    };
    const Case cases[] = {
        {"push from a screen without a field", home, search, true},
        {"push of another screen", home, plain, true},
        {"push from another screen", plain, search, true},
        {"pop from another screen", plain, home, false},
        {"pop to a screen without a field", search, home, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The screens are reused, so each case gets a new container. Adding the source view to it
        // takes that view out of the previous one.
        Context context(c.from, c.to);
        // Undoes the size the context has just given the destination, so the frame check below
        // passes only if the animator sets the final frame itself.
        c.to->view()->setFrame({{0, 0}, {1, 1}});
        if (c.push)
            VTSearchFieldPushAnimator().animateTransition(context);
        else
            VTSearchFieldPopAnimator().animateTransition(context);
        // No time has been advanced and the temporary animator is already gone, so completion has
        // to happen inside animateTransition. Without it the navigation would be left in the
        // middle of a transition.
        EXPECT_EQ(context.completions, std::vector<bool>{true});
        EXPECT_FALSE(context.travellingField());
        // The context never adds the destination, so the animator has to do it even when there is
        // nothing to animate.
        EXPECT_EQ(c.to->view()->superview(), context.containerView());
        EXPECT_EQ(c.to->view()->frame(), context.containerView()->bounds());
        EXPECT_FALSE(c.to->view()->isHidden());
    }
}

TEST(SearchFieldTransitionCoordinatorTest, AnimatesPushAndPopOnlyAndLetsOthersShowThroughTheNavigation) {
    auto root = std::make_shared<UIViewController>();
    auto navigation = make<UINavigationController>(root);
    TestSupport::CheckedScreenDriver driver(navigation);
    auto transition = std::make_shared<VTFindCareTransitionCoordinator>();
    navigation->setDelegate(transition);
    // One controller serves as both ends, because the choice checked here depends on the operation
    // alone.
    UIViewController& any = *root;
    EXPECT_TRUE(std::dynamic_pointer_cast<VTSearchFieldPushAnimator>(
        transition->animationControllerFor(*navigation, UINavigationControllerOperation::push, any, any)));
    EXPECT_TRUE(std::dynamic_pointer_cast<VTSearchFieldPopAnimator>(
        transition->animationControllerFor(*navigation, UINavigationControllerOperation::pop, any, any)));
    // Null tells the navigation controller to use its standard transition.
    EXPECT_FALSE(
        transition->animationControllerFor(*navigation, UINavigationControllerOperation::none, any, any));

    // Neither screen takes part: the pushed screen still shows, and so does the root after the pop.
    auto next = std::make_shared<UIViewController>();
    next->view()->setAccessibilityIdentifier("next");
    // Pushed with animation, so that the delegate is asked for an animator; a push without
    // animation would not try out the fallback.
    navigation->pushViewController(next, true);
    driver.runLoop();
    ASSERT_EQ(navigation->topViewController(), next);
    EXPECT_TRUE(driver.isVisible(*next->view()));
    navigation->popViewController(true);
    driver.runLoop();
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_TRUE(driver.isVisible(*root->view()));
}

} // namespace
