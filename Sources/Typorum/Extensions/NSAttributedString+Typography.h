#pragma once
// Attributed-text operations the typography layout styles with: base attributes laid under a
// string's own, and text case applied run by run.

#include "Typorum/Typography/Typography.h"
#include "UIKit/NSAttributedString.h"

#include <memory>

namespace Typorum {

// The text with `base` over its whole length and every run's own attributes on top. A run that
// covers the whole string with exactly the base's keys (text styled earlier the same way) is
// restyled completely with the new values.
std::shared_ptr<UIKit::NSAttributedString>
attributedString(const UIKit::NSAttributedString& text, const UIKit::NSAttributedString::Attributes& base);

// `text` itself for `none`; otherwise a copy whose runs' characters are converted, each keeping
// its run's attributes (a run may change length, as "ß" does in upper case).
std::shared_ptr<UIKit::NSAttributedString> textCase(const std::shared_ptr<UIKit::NSAttributedString>& text,
                                                    Typography::TextCase textCase);
// Always a converted copy.
std::shared_ptr<UIKit::NSAttributedString> caseConverted(const UIKit::NSAttributedString& text,
                                                         Typography::TextCase textCase);

} // namespace Typorum
