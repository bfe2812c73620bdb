#pragma once
// Drawing a picture in code: a bitmap context the size of the image at a scale, made current
// for the calling thread, filled with colours and rectangles, then taken out as a UIImage.
//
//     UIGraphicsBeginImageContextWithOptions({75, 49}, false, 0); // 0: the screen's scale
//     UIColor::clear()->setFill();
//     UIRectFill({0, 0, 75, 49});
//     auto image = UIGraphicsGetImageFromCurrentImageContext();
//     UIGraphicsEndImageContext();
//
// Contexts nest per thread; UIGraphicsEndImageContext closes the innermost one.

#include "UIKit/CGRect.h"

#include <memory>

typedef struct _cairo cairo_t;

namespace UIKit {

class UIImage;

// A context of `size` points; a non-positive `scale` takes the main screen's. An opaque
// context starts black, a transparent one clear. An empty size opens a context that draws
// nothing and yields no image.
void UIGraphicsBeginImageContextWithOptions(CGSize size, bool opaque, CGFloat scale);
// The innermost context in points (user space scaled), or nullptr.
cairo_t* UIGraphicsGetCurrentContext();
// What the innermost context holds, as an image of its size and scale; nullptr when there is no
// context or it has no pixels.
std::shared_ptr<UIImage> UIGraphicsGetImageFromCurrentImageContext();
void UIGraphicsEndImageContext();
// Replaces the pixels of `rect` with the fill colour (UIColor::setFill), alpha included.
void UIRectFill(CGRect rect);

} // namespace UIKit
