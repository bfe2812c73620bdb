// A label showing a 5 MB text, as a hostile or broken server could send one: the label pinned
// to a phone window's edges, given the text, laid out and drawn at 2×, with nothing cached from
// the round before. Unbroken text (one 5 MB word) is Pango's worst case; the spaced text wraps
// at words. The label has no line limit (bounded by the window's height) or one line.

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/Rendering/ViewRenderer.h"
#include "UIKit/Text/TextLayout.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"

#include <benchmark/benchmark.h>

using namespace UIKit;

namespace {

constexpr std::size_t textBytes = 5 * 1024 * 1024;

std::string longText(bool spaced) {
    std::string text;
    text.reserve(textBytes);
    const std::string word = spaced ? "Appleseed " : "Appleseed";
    while (text.size() + word.size() <= textBytes)
        text += word;
    return text;
}

void ShowLongTextInLabel(benchmark::State& state) {
    const bool spaced = state.range(0) != 0;
    const int lines = static_cast<int>(state.range(1));
    UIScreen::main().setScale(2);
    const std::string text = longText(spaced);
    auto window = make<UIWindow>();
    auto label = make<UILabel>();
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    label->setNumberOfLines(lines);
    label->setLineBreakMode(NSLineBreakMode::byWordWrapping);
    window->addSubview(label);
    NSLayoutConstraint::activate(
        {label->leadingAnchor().constraintEqualTo(window->leadingAnchor(), 16),
         label->trailingAnchor().constraintEqualTo(window->trailingAnchor(), -16),
         label->topAnchor().constraintEqualTo(window->safeAreaLayoutGuide()->topAnchor())});
    for (auto _ : state) {
        TextLayout::clearCache();
        label->setText(std::nullopt);
        window->layoutIfNeeded();
        label->setText(text);
        window->layoutIfNeeded();
        benchmark::DoNotOptimize(ViewRenderer::render(*window, 2));
    }
    state.counters["height"] = label->frame().size.height;
    state.counters["truncated"] = label->isTruncated();
}
BENCHMARK(ShowLongTextInLabel)
    ->ArgNames({"spaced", "lines"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
