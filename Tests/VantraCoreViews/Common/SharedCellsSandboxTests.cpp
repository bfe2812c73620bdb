// End to end against the sandbox: practitioners and locations read through the app's services,
// shown in provider rows and in both card carousels, each with the photo the sandbox serves
// over HTTPS (the image loader trusting the sandbox's CA through the app's settings), and the
// practitioner header's backdrop at the address the model gives.

#include "AppTestSupport/SharedCellsTestSupport.h"

#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/Manager/VTWSServiceManager.h"
#include "VantraCore/Models/Location/VTLocationModel.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Modules/Common/Cells/TableViewCells/VTProviderTableViewCell.h"
#include "VantraCore/Modules/Common/Views/Cards/ProfileCardCollectionView.h"
#include "VantraCore/Modules/Common/Views/Cards/ProfileCardCollectionViewCell.h"
#include "VantraCore/Modules/Common/Views/Cards/ProfileCardView.h"
#include "VantraCore/Modules/Common/Views/Cards/SmallCardCollectionView.h"
#include "VantraCore/Modules/Common/Views/Cards/SmallCardCollectionViewCell.h"
#include "VantraCore/Modules/Common/Views/Cards/SmallCardView.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"
#include "VantraCore/NetworkServices/Helpers/EnvironmentSettings.h"
#include "VantraCore/NetworkServices/Helpers/VTNetworkManager.h"
#include "VantraCore/NetworkServices/Services/Location/VTLocationService.h"
#include "VantraCore/NetworkServices/Services/Practitioner/VTPractitionerService.h"
#include "VantraCore/Utilities/Extensions/UIImageViewExtensions.h"

#include "SandboxCore/SandboxServer.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UICollectionViewFlowLayout.h"

#include <future>

namespace {

using namespace UIKit;
using namespace VantraCore;

// The cards' items as the home dashboard builds them from the models.
struct DoctorCard : ProfileCardDataSource {
    // Has to be set before the card is handed to a strip, since the accessors dereference it
    // without a check.
    std::shared_ptr<VTPractitionerModel> model;
    std::string imageURLString() const override { return model->imageURL(); }
    // A model without a provider name gives an empty title.
    std::string title() const override { return model->providerName().value_or(""); }
    std::string subTitle() const override { return "Family Medicine"; }
};
// Passes the model's picture address, title and formatted address straight through. As with the
// doctor card, the model must be set before the first read.
struct ClinicCard : SmallCardCollectionViewDataSource {
    std::shared_ptr<VTLocationModel> model;
    std::string cardImageURLString() const override { return model->locationImageUrl(); }
    std::string cardTitle() const override { return model->locationTitle(); }
    std::string cardSubTitle() const override { return model->formattedAddress(); }
};

class SharedCellsSandboxTest : public ::testing::Test {
protected:
    // Declared before the sandbox so that it is destroyed after it: the server's data folder lies
    // inside this directory.
    TestSupport::TemporaryDirectory data;
    std::unique_ptr<Sandbox::SandboxServer> sandbox;

    void SetUp() override {
        Sandbox::SandboxOptions options;
        // Data goes into a folder of this test's own, so nothing carries over from one run to the
        // next, while the starting records come from the default seed folder.
        options.dataFolder = data.path() / "sandbox";
        options.seedFolder = Sandbox::SandboxOptions::defaultSeedFolder();
        sandbox = std::make_unique<Sandbox::SandboxServer>(options);
        sandbox->start();
        // The sandbox's settings name its CA for the app's connections and pictures.
        EnvironmentSettings::setShared(std::make_shared<const EnvironmentSettings>(
            EnvironmentSettings::load({sandbox->environmentFile()})));
        setCurrentEnvironment(Environment::dev);
        // Comes last because the image loader takes the sandbox's CA from the shared settings,
        // which must be in place by then.
        configureImageLoader();
    }
    // The image manager and the settings are shared by the whole process, so both are cleared
    // before the server stops. Otherwise a later test could keep using settings that point at a
    // sandbox no longer running.
    void TearDown() override {
        ImageLoader::ImageManager::setShared(nullptr);
        EnvironmentSettings::setShared(nullptr);
        sandbox->stop();
    }
    // Runs the call on another thread and blocks until it returns; an exception in the call is
    // thrown again here. The async policy matters, since a deferred task would run on the calling
    // thread inside get(). Because of the blocking, lambdas may capture the caller's locals by
    // reference.
    template <class F> static auto onWorker(F&& call) {
        return std::async(std::launch::async, std::forward<F>(call)).get();
    }
    // Every picture has come, and each is a downloaded one, not the placeholder.
    static void expectPhotos(TestDriver& driver, const std::vector<std::shared_ptr<UIImageView>>& views,
                             CGSize size) {
        // A failed ASSERT leaves only this helper, not the test that called it, so after a timeout
        // the test carries on with its next step.
        ASSERT_TRUE(driver.waitFor(
            [&] {
                // A view counts as finished once it has no pending address, so a single slow
                // picture holds up the whole list. An empty list passes at once, which is why the
                // test checks how many views it collected before calling.
                for (const auto& view : views)
                    if (ImageLoader::pendingURL(*view))
                        return false;
                return true;
            },
            20));
        // A load that failed is no longer pending either, so the size is what proves the download
        // arrived.
        for (const auto& view : views)
            EXPECT_EQ(view->image()->size(), size);
    }
};

TEST_F(SharedCellsSandboxTest, ProviderRowsBothCarouselsAndThePractitionerBackdropShowTheSandboxsPictures) {
    VTPractitionerService practitioners(VTNetworkManager::shared(),
                                        std::make_shared<FHIRServiceManager>(FHIRServiceType::HAPI));
    std::vector<std::shared_ptr<VTPractitionerModel>> doctors;
    // Fetched one after another, so doctors[0] is pr-01. A missing result is caught later, when
    // the rows are built.
    for (const char* id : {"pr-01", "pr-02", "pr-03"})
        doctors.push_back(onWorker([&] { return practitioners.fetchPractitionerData(id); }));
    VTLocationService locationService(VTNetworkManager::shared(), std::make_shared<VTWSServiceManager>());
    const auto locations = onWorker([&] { return locationService.fetchLocationList(std::nullopt); });
    // Guards the dereference of locations further down as well as the count.
    ASSERT_TRUE(locations && locations->size() >= 2);

    auto host = UIView::make();
    TestDriver driver(host);
    std::vector<std::shared_ptr<VTProviderTableViewCell>> rows;
    std::vector<std::shared_ptr<UIImageView>> rowPhotos;
    for (const auto& doctor : doctors) {
        ASSERT_TRUE(doctor);
        // The parts are joined with no separator added, so the base URL must end in a slash. For
        // the id pr-01 the path after it is assets/practitioners/pr-01.png.
        ASSERT_EQ(doctor->imageURL(), sandbox->peer("backend").baseURL + "assets/practitioners/" +
                                          doctor->id.get().value_or("") + ".png");
        auto row = make<VTProviderTableViewCell>(UITableViewCell::CellStyle::default_, "row");
        row->configData(*doctor);
        host->addSubview(row);
        rows.push_back(row);
        // The photo view is found by searching the row's content view.
        rowPhotos.push_back(SharedCellsTest::firstImageView(row->contentView()));
    }
    // The rows finish loading before the strip below asks for the same three addresses.
    expectPhotos(driver, rowPhotos, {240, 240});

    auto doctorStrip = make<ProfileCardCollectionView>(CGRect{0, 0, 390, 260},
                                                       std::make_shared<UICollectionViewFlowLayout>());
    ProfileCardCollectionView::Items doctorCards;
    for (const auto& doctor : doctors) {
        auto card = std::make_shared<DoctorCard>();
        card->model = doctor;
        doctorCards.push_back(card);
    }
    doctorStrip->setCellDataSource(doctorCards);
    // Starts at y = 300, below the doctor strip's end at 260, so the two do not overlap.
    auto clinicStrip = make<SmallCardCollectionView>(CGRect{0, 300, 390, 240},
                                                     std::make_shared<UICollectionViewFlowLayout>());
    SmallCardCollectionView::Items clinicCards;
    for (const auto& location : *locations) {
        auto card = std::make_shared<ClinicCard>();
        card->model = location;
        clinicCards.push_back(card);
    }
    clinicStrip->setCellDataSource(clinicCards);
    host->addSubview(doctorStrip);
    host->addSubview(clinicStrip);
    // Both strips need their items and their place in the host before this turn of the loop, since
    // the cells are collected right after it.
    driver.runLoop();

    std::vector<std::shared_ptr<UIImageView>> doctorPhotos, clinicPictures;
    // Only cards in view have cells. Doctor cards start at 16, 184 and 352 in a width of 390,
    // clinic tiles at 16 and 302, so later clinics are left out.
    for (const auto& cell : doctorStrip->visibleCells())
        doctorPhotos.push_back(
            std::static_pointer_cast<ProfileCardCollectionViewCell>(cell)->profileCardView()->imageView());
    for (const auto& cell : clinicStrip->visibleCells())
        clinicPictures.push_back(
            std::static_pointer_cast<SmallCardCollectionViewCell>(cell)->smallCardView()->imageView());
    // Without these minimums, a strip that showed no cells would pass the photo checks with
    // nothing examined.
    ASSERT_GE(doctorPhotos.size(), 2u);
    ASSERT_GE(clinicPictures.size(), 1u);
    expectPhotos(driver, doctorPhotos, {240, 240});
    // 540 by 224 is twice the 270 by 112 points a clinic tile gives its picture.
    expectPhotos(driver, clinicPictures, {540, 224});

    // The practitioner header's backdrop, from the address the model gives.
    auto backdrop = make<UIImageView>(nullptr);
    host->addSubview(backdrop);
    // The first doctor was already checked for null when the rows were built.
    setImage(*backdrop, doctors[0]->practitionerBackgroundImageURL(), nullptr);
    // The size differs from those of the card pictures, so a practitioner photo or clinic picture
    // in its place would fail.
    expectPhotos(driver, {backdrop}, {780, 360});
}

} // namespace
