#pragma once
// Where the app's screen goes in the desktop window: the scale the window opens at on a display,
// and the letterboxed picture inside a window of any size, with the mapping of window positions
// (pointer, wheel) back to points through the same rectangle the picture is drawn in.

#include "UIKit/CGRect.h"

namespace UIKitDesktop::WindowGeometry {

// The largest scale in half steps from 1 up (1, 1.5, 2...) at which `points` fit `usable`; on a
// display too small for scale 1, the largest fraction that fits.
double fittingScale(UIKit::CGSize usable, UIKit::CGSize points);
// The picture's rectangle in a window of size `window`: as large as fits, aspect kept, centred.
UIKit::CGRect letterbox(UIKit::CGSize window, UIKit::CGSize points);
// A window position to points of the app's screen (outside the picture: clamped to its edge).
UIKit::CGPoint toPoints(const UIKit::CGRect& picture, UIKit::CGSize points, double x, double y);

} // namespace UIKitDesktop::WindowGeometry
