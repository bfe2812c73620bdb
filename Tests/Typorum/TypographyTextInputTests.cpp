/*
 * Checks how the text field and text view turn caller text, a typography and insets into what
 * UIKit shows. Field geometry is tested against the plain UITextField result for the same bounds,
 * so only the effect of the insets is measured. The styling tests set text first and then change
 * the typography, the alignment or the screen's content size category, and read the restyled text
 * straight back. The caller's own text must survive these restyles, even when a case style shows
 * it differently. The default insets and the size category are shared state that outlives a single
 * field.
 */
#include "Fixtures.h"
#include "Typorum/Elements/TypographyTextField.h"
#include "Typorum/Elements/TypographyTextView.h"
#include "UIKit/NSMutableAttributedString.h"
#include "UIKit/NSParagraphStyle.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UIFont.h"

using namespace Typorum;
using namespace TyporumTestFixtures;
using Key = UIKit::NSAttributedString::Key;
using UIKit::CGRect;
using UIKit::NSAttributedString;
using UIKit::UIEdgeInsets;

namespace {

// Counts the two setter paths that should make the field measure itself again. Both overrides
// forward to the base, so the field behaves as usual while being counted.
class CountingField : public TypographyTextField {
public:
    using TypographyTextField::TypographyTextField;
    int invalidations = 0;
    void setLayout(std::optional<TypographyLayout> layout) override {
        ++invalidations;
        TypographyTextField::setLayout(std::move(layout));
    }
    void setTextInsets(const UIEdgeInsets& insets) override {
        // The old insets are read before the base call overwrites them; the count then rises only
        // if the value really changed.
        const auto before = textInsets();
        TypographyTextField::setTextInsets(insets);
        invalidations += before == insets ? 0 : 1;
    }
};

// The location must lie inside the string and carry a font: an absent attribute would be
// dereferenced as an empty optional, and another type would make std::get throw.
double pointSizeAt(const NSAttributedString& s, UIKit::NSUInteger location) {
    return std::get<std::shared_ptr<UIKit::UIFont>>(*s.attribute(Key::font, location))->pointSize();
}

} // namespace

TEST_F(TypographyTest, TextFieldInsetsShapeItsGeometry) {
    auto before = UIKit::make<TypographyTextField>(style());
    // The default is picked up when a field is built. The field made before this line keeps zero
    // insets, and the default is cleared again right after the second field so that no later one
    // inherits it.
    TypographyTextField::setDefaultTextInsets({8, 12, 8, 12});
    auto field = UIKit::make<CountingField>(style().lineHeight(22));
    TypographyTextField::setDefaultTextInsets({});
    EXPECT_EQ(before->textInsets(), UIEdgeInsets{});
    EXPECT_EQ(field->textInsets(), (UIEdgeInsets{8, 12, 8, 12}));

    const CGRect bounds(0, 0, 200, 44);
    // The qualified call skips the override and gives the rectangle without insets. The inset one
    // starts 12 further right and 8 lower, and loses 12 + 12 in width and 8 + 8 in height.
    const CGRect text = field->UITextField::textRect(bounds);
    EXPECT_EQ(field->textRect(bounds),
              CGRect(text.origin.x + 12, text.origin.y + 8, text.size.width - 24, text.size.height - 16));
    EXPECT_EQ(field->editingRect(bounds).origin.x, field->UITextField::editingRect(bounds).origin.x + 12);
    // Views on the trailing side move inward, hence minus 12, while the left view moves by plus
    // 12.
    EXPECT_EQ(field->clearButtonRect(bounds).origin.x,
              field->UITextField::clearButtonRect(bounds).origin.x - 12);
    EXPECT_EQ(field->rightViewRect(bounds).origin.x, field->UITextField::rightViewRect(bounds).origin.x - 12);
    EXPECT_EQ(field->leftViewRect(bounds).origin.x, field->UITextField::leftViewRect(bounds).origin.x + 12);
    // 38 is the line height of 22 plus the top and bottom insets of 8 each.
    EXPECT_GE(field->intrinsicContentSize().height, 38);
    EXPECT_GE(field->intrinsicContentSize().height, field->UITextField::intrinsicContentSize().height);

    // A baseline, so that counts from building the field do not matter.
    const int invalidations = field->invalidations;
    field->setTextInsets({8, 12, 8, 12});
    EXPECT_EQ(field->invalidations, invalidations);
    field->setTextInsets({8, 12, 8, 13});
    EXPECT_EQ(field->invalidations, invalidations + 1);
}

TEST_F(TypographyTest, TextFieldStylesPlainTextOnlyWhenTheLayoutNeedsIt) {
    auto plain = UIKit::make<TypographyTextField>(style());
    plain->setText("Anna");
    EXPECT_EQ(plain->text(), "Anna");
    // Without letter spacing or a case style the string stays free of a kern attribute; the font
    // alone, set on the field, carries the style.
    EXPECT_EQ(plain->attributedText()->attribute(Key::kern, 0), std::nullopt);
    EXPECT_EQ(*plain->font(), *plain->layout()->font());

    auto spaced = UIKit::make<TypographyTextField>(
        style().letterSpacing(1.5).textCase(Typography::TextCase::uppercase));
    spaced->setText("anna");
    EXPECT_EQ(spaced->text(), "ANNA");
    EXPECT_EQ(std::get<double>(*spaced->attributedText()->attribute(Key::kern, 0)), 1.5);
    EXPECT_EQ(spaced->attributedText()->attribute(Key::paragraphStyle, 0), std::nullopt); // single line

    // Attributed text is always styled.
    plain->setAttributedText(NSAttributedString::make("Berg"));
    EXPECT_EQ(pointSizeAt(*plain->attributedText(), 0), 16);
}

TEST_F(TypographyTest, TextInputsRestyleAfterACategoryChange) {
    auto field = UIKit::make<TypographyTextField>(style().textCase(Typography::TextCase::uppercase));
    auto view = UIKit::make<TypographyTextView>(style());
    auto root = UIKit::make<UIKit::UIView>(CGRect(0, 0, 390, 300));
    root->addSubview(field);
    root->addSubview(view);
    UIKit::TestDriver driver(root);
    field->setText("anna");
    auto runs = UIKit::NSMutableAttributedString::make("Notes ");
    // "Notes " fills locations 0 to 5, so location 0 tests the first run and location 7 falls
    // inside "today".
    runs->append(NSAttributedString("today", {{Key::foregroundColor, UIKit::UIColor::red()}}));
    view->setAttributedText(runs);
    EXPECT_EQ(view->textContainerInset(), UIEdgeInsets{});
    EXPECT_EQ(*view->font(), *view->layout()->font());

    UIKit::UIScreen::main().setPreferredContentSizeCategory(
        UIKit::UIContentSizeCategory::accessibilityMedium);
    // No layout or clock step comes between the category change and these reads, so the restyle
    // has to happen within the setter call.
    const double scaled = view->layout()->font()->pointSize();
    EXPECT_GT(scaled, 16);
    EXPECT_EQ(pointSizeAt(*view->attributedText(), 0), scaled);
    EXPECT_EQ(pointSizeAt(*view->attributedText(), 7), scaled);
    EXPECT_EQ(field->layout()->font()->pointSize(), scaled);

    // The field's caller text comes back when the case style goes; what the user typed counts too.
    field->setTypography(style());
    // Had the uppercased "ANNA" been stored as the source, the lower case could not be recovered
    // here.
    EXPECT_EQ(field->text(), "anna");
    ASSERT_TRUE(field->becomeFirstResponder());
    field->insertText(" b");
    UIKit::UIScreen::main().setPreferredContentSizeCategory(UIKit::UIContentSizeCategory::large);
    // The category change styles the text anew from the stored source, which must by now include
    // the typed " b" or the typing would be lost.
    EXPECT_EQ(field->text(), "anna b");

    // The text view's alignment goes into the paragraph style, with word wrapping kept.
    view->setTextAlignment(UIKit::NSTextAlignment::center);
    const auto paragraph = std::get<std::shared_ptr<const UIKit::NSParagraphStyle>>(
        *view->attributedText()->attribute(Key::paragraphStyle, 0));
    EXPECT_EQ(paragraph->alignment(), UIKit::NSTextAlignment::center);
    EXPECT_EQ(paragraph->lineBreakMode(), UIKit::NSLineBreakMode::byWordWrapping);
    EXPECT_EQ(paragraph->minimumLineHeight(), view->layout()->lineHeight());
}
