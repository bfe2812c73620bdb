// The home dashboard frame by frame while its two carousels scroll: the greeting over eight
// clinics and eight doctors, each card with its photo (the sandbox's seed pictures, already in
// the image cache, as after the first visit). Each frame moves both carousels on by a step,
// lays the window out and renders it at 2×; the counters give the median and the 95th
// percentile. The still frame renders the same screen without moving anything. Run with
// VANTRA_RESOURCES naming the Resources folder.

#include "ImageLoader/ImageManager.h"
#include "Network/NWPathOverride.h"
#include "UIKit/Rendering/ViewRenderer.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"
#include "VantraCore/Models/Location/VTLocationModel.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Modules/Home/VTHomeCoordinator.h"
#include "VantraCore/Modules/Home/VTHomeViewController.h"
#include "VantraCore/Modules/Home/VTHomeViewModel.h"
#include "VantraCore/NetworkServices/Services/CareTeam/VTCareTeamServiceProtocol.h"
#include "VantraCore/NetworkServices/Services/Location/VTLocationServiceProtocol.h"
#include "VantraCore/NetworkServices/Services/Patient/PatientServiceProtocol.h"

#include "Foundation/RunLoop.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>

using namespace VantraCore;
using namespace UIKit;

namespace {

const std::filesystem::path seedAssets = VANTRA_SEED_ASSETS;
constexpr int cardsPerCarousel = 8;

std::string photoURL(const std::string& file) {
    return "https://photos.invalid/" + file;
}

// Answers the dashboard's three reads at once.
class Services final : public PatientServiceProtocol,
                       public VTCareTeamServiceProtocol,
                       public VTLocationServiceProtocol {
public:
    std::optional<std::vector<VTPatientModel>> fetchPatientList() override { return std::nullopt; }
    std::optional<VTPatientModel> fetchPatientDetails(const std::string&) override {
        return VTPatientModel("pat-1", "Ann Lee", "", "Ann Lee", "", "(617) 555-0101", "a@example.org",
                              "female", "1990-04-12", "Married", "English", "1 Main St, Boston, MA", "Boston",
                              "MA", "42.36", "-71.06");
    }
    std::optional<std::vector<std::shared_ptr<VTPractitionerModel>>>
    fetchCareTeamList(const std::string&) override {
        std::vector<std::shared_ptr<VTPractitionerModel>> doctors;
        for (int i = 1; i <= cardsPerCarousel; ++i) {
            auto doctor = VTPractitionerModel::make();
            doctor->id = fmt::format("pr-{:02}", i);
            doctor->name = fmt::format("Dr. Jane Appleseed {}", i);
            doctor->qualification = std::string("Family Medicine");
            doctor->profileImageURL = photoURL(fmt::format("practitioners/pr-{:02}.png", i));
            doctors.push_back(doctor);
        }
        return doctors;
    }
    std::shared_ptr<VTLocationModel> fetchLocationDetails(const std::string&) override { return nullptr; }
    std::optional<std::vector<std::shared_ptr<VTLocationModel>>>
    fetchLocationList(const std::optional<VTLocationListPayload>&) override {
        std::vector<std::shared_ptr<VTLocationModel>> clinics;
        for (int i = 1; i <= cardsPerCarousel; ++i) {
            auto clinic = VTLocationModel::make();
            clinic->id = fmt::format("loc-{:02}", i);
            clinic->name = fmt::format("Back Bay Health Center {}", i);
            clinic->imageURL = photoURL(fmt::format("locations/loc-{:02}.png", i));
            clinics.push_back(clinic);
        }
        return clinics;
    }
};

void collectCarousels(const std::shared_ptr<UIView>& view,
                      std::vector<std::shared_ptr<UICollectionView>>& out) {
    if (auto carousel = std::dynamic_pointer_cast<UICollectionView>(view))
        out.push_back(carousel);
    for (const auto& subview : view->subviews())
        collectCarousels(subview, out);
}

// One services hub for the process, as the app has: making a hub registers the app's fonts,
// which a second one in the same process would find already registered.
struct Hub {
    Hub() {
        hub->setFhirServiceManager(std::make_shared<FHIRServiceManager>(FHIRServiceType::HAPI));
        Network::NWPathOverride::install(path);
        hub->monitorNetworkChange();
        Foundation::RunLoop::main().runUntil([&] { return hub->isNetworkAvailable(); }, 10);
        Network::NWPathOverride::install(nullptr);
    }
    static std::shared_ptr<VantraCoreServices> shared() {
        static Hub* instance = new Hub(); // lives until the process ends
        return instance->hub;
    }
    std::shared_ptr<VantraCoreServices> hub = VantraCoreServices::make();
    std::shared_ptr<Network::NWPathOverride> path = std::make_shared<Network::NWPathOverride>(
        Network::NWPathOverride::pathWithStatus(Network::NWPath::Status::satisfied));
};

// The dashboard on a window of its own with its data and photos loaded, in a data folder of
// its own.
struct Dashboard {
    Dashboard() {
        ::setenv("VANTRA_HOME", home.c_str(), 1);
        UIScreen::main().setScale(2);
        VTKeychainWrapper::current()->setPatientID("pat-1");
        ImageLoader::ImageManager::Configuration configuration;
        configuration.cacheDirectory = home / "ImageCache";
        ImageLoader::ImageManager::setShared(std::make_shared<ImageLoader::ImageManager>(configuration));
        for (int i = 1; i <= cardsPerCarousel; ++i)
            for (const auto& file :
                 {fmt::format("practitioners/pr-{:02}.png", i), fmt::format("locations/loc-{:02}.png", i)})
                ImageLoader::ImageManager::shared().cache().storeInMemory(
                    photoURL(file), UIImage::contentsOfFile(seedAssets / file));

        auto viewModel = UIKit::make<VTHomeViewModel>(services, nullptr, VTKeychainWrapper::current(),
                                                      nullptr, nullptr, nullptr, services, services);
        auto navigation = UIKit::make<UINavigationController>();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        navigation->pushViewController(
            UIKit::make<VTHomeViewController>(viewModel, std::make_shared<VTHomeCoordinator>(navigation)),
            false);
        // The load, the reload and the photos' fade-in.
        Foundation::RunLoop::main().runUntil(
            [&] {
                carousels.clear();
                collectCarousels(window, carousels);
                return carousels.size() == 2;
            },
            10);
        Foundation::RunLoop::main().runUntil([] { return false; }, 1);
        window->layoutIfNeeded();
    }
    ~Dashboard() {
        window->setRootViewController(nullptr);
        Foundation::RunLoop::main().drain();
        ImageLoader::ImageManager::setShared(nullptr);
        std::filesystem::remove_all(home);
    }

    double frame() {
        const auto start = std::chrono::steady_clock::now();
        window->layoutIfNeeded();
        benchmark::DoNotOptimize(ViewRenderer::render(*window, 2));
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    std::filesystem::path home = [] {
        std::string folder = (std::filesystem::temp_directory_path() / "vantra-home-bench-XXXXXX").string();
        return std::filesystem::path(::mkdtemp(folder.data()));
    }();
    VantraCoreServices::ScopedOverride override_{Hub::shared()};
    std::shared_ptr<Services> services = std::make_shared<Services>();
    std::shared_ptr<UIWindow> window = UIKit::make<UIWindow>();
    std::vector<std::shared_ptr<UICollectionView>> carousels;
};

void report(benchmark::State& state, std::vector<double> frames) {
    std::sort(frames.begin(), frames.end());
    if (frames.empty())
        return;
    state.counters["frames"] = double(frames.size());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p95_ms"] = frames[frames.size() * 95 / 100];
}

// Both carousels move on by `step` points a frame, from the start to the end and back.
void HomeCarouselsScrolled(benchmark::State& state) {
    Dashboard dashboard;
    if (dashboard.carousels.size() != 2) {
        state.SkipWithError("the dashboard shows no carousels");
        return;
    }
    const CGFloat step = CGFloat(state.range(0));
    std::vector<double> frames;
    for (auto _ : state) {
        for (int direction : {1, -1}) {
            bool moved = true;
            while (moved) {
                moved = false;
                for (const auto& carousel : dashboard.carousels) {
                    const CGFloat end =
                        std::max<CGFloat>(0, carousel->contentSize().width - carousel->bounds().width());
                    const CGFloat x =
                        std::clamp(carousel->contentOffset().x + direction * step, CGFloat(0), end);
                    if (x != carousel->contentOffset().x) {
                        carousel->setContentOffset({x, carousel->contentOffset().y});
                        moved = true;
                    }
                }
                if (moved)
                    frames.push_back(dashboard.frame());
            }
        }
    }
    report(state, std::move(frames));
}
BENCHMARK(HomeCarouselsScrolled)->Arg(8)->Iterations(3)->Unit(benchmark::kMillisecond);

// $VANTRA_BENCH_FRAME names a PNG file that gets the still frame, to look at.
void HomeStillFrame(benchmark::State& state) {
    Dashboard dashboard;
    if (const char* file = std::getenv("VANTRA_BENCH_FRAME"))
        ViewRenderer::writePNG(ViewRenderer::render(*dashboard.window, 2).get(), file);
    std::vector<double> frames;
    for (auto _ : state)
        frames.push_back(dashboard.frame());
    report(state, std::move(frames));
}
BENCHMARK(HomeStillFrame)->Unit(benchmark::kMillisecond);

} // namespace
