// Builds "Splash": the persistent objects first (data, services), then an overlay canvas with the
// background, the logo, the loading bar and the consent panel, and the Splash component driving them.
#include "content/splash/SplashScene.h"

#include "content/shared/PersistentObjects.h"
#include "content/shared/UiElements.h"
#include "content/splash/LaunchWatch.h"
#include "game/frontend/Splash.h"
#include "platform/store/Store.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace content::splash {

using namespace platform;
using ui::Place;

namespace {

// Opaque: the title would read over the logo behind it.
const Color kPanelTint{0.08f, 0.1f, 0.16f, 1};
// The link is a thumb high, but its long caption must fit its width.
constexpr float kLinkCaptionSize = 44;

// The panel starts hidden: the splash shows it a second after its first frame when no consent is stored.
GameObject& BuildConsentPanel(Transform& canvas, game::Splash& splash, LaunchWatch& watch) {
    GameObject& panel = ui::Panel("PrivacyPolicy", &canvas, false);
    ui::AddImage(panel, "policy_panel", kPanelTint);
    Transform* p = &panel.transform();
    ui::Label("PolicyTitle", p, ui::Pinned(ui::Pin::Middle, {0.5f, 0.7f}, {900, 100}), "Privacy policy", 64);
    ui::Label("PolicyText", p, ui::Pinned(ui::Pin::Middle, {0.5f, 0.55f}, {900, 300}),
              "We collect anonymous usage data and show adverts. Read our privacy policy to see how.", 44);
    // The button callbacks outlive this function, so they capture these Ref handles by value
    // instead of the reference parameters.
    const Ref<game::Splash> owner(splash);
    const Ref<LaunchWatch> observer(watch);
    ui::ButtonElement(
        kPolicyLinkButton, p, ui::Pinned(ui::Pin::Middle, {0.5f, 0.4f}, {700, 140}), "policy_link",
        [owner] { owner->VisitLink(); }, "Read the privacy policy", kLinkCaptionSize);
    ui::ButtonElement(
        kAcceptButton, p, ui::Pinned(ui::Pin::Middle, {0.5f, 0.25f}, {600, 140}), "accept_button",
        [owner, observer] {
            // The acceptance is timed before AcceptPolicy runs, so the stamp precedes whatever
            // accepting sets off. The observer is optional here, but the owner is used unchecked.
            if (observer) observer->Accepted();
            owner->AcceptPolicy();
        },
        "Accept");
    return panel;
}

// Builds the canvas first because the background, logo, bar and panel are all parented to it. The
// watch and the splash must both exist before the consent panel, whose buttons call them.
void BuildSplash(const std::string& privacyPolicyUrl) {
    Engine& engine = Engine::Current();
    GameObject& canvasObject = engine.CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<RectTransform>().Stretch();
    Transform& canvas = canvasObject.transform();

    ui::AddImage(ui::Panel("SplashBackground", &canvas), "splash_background");
    ui::AddDecal(ui::Element("Logo", &canvas, ui::Pinned(ui::Pin::Middle, {0.5f, 0.65f}, {700, 350})),
                 "numroll_logo");
    GameObject& frame =
        ui::Element("LoadingBarFrame", &canvas, ui::Pinned(ui::Pin::Bottom, {0.5f, 0.15f}, {800, 40}));
    ui::AddDecal(frame, "loading_bar_frame");
    Image& bar = ui::AddDecal(ui::Panel("LoadingBar", &frame.transform()), "loading_bar_fill");
    // Starts empty; the Splash component receives this image below as its loadingBar.
    bar.SetFillAmount(0);

    GameObject& watchObject = engine.CreateObject("LaunchWatch");
    auto& watch = watchObject.AddComponent<LaunchWatch>();
    // Only a stored 1 counts as consent: a missing key reads as 0 and gives true. Taken while the
    // scene is built, so accepting later in the run does not change it.
    watch.consentAsked = Store::Current().GetInt(game::Splash::kPolicyKey, 0) != 1;
    // The watch must outlive this scene, since its LateUpdate stamps the arrival in the next one
    // and Report looks the object up afterwards.
    engine.DontDestroyOnLoad(watchObject);

    auto& splash = engine.CreateObject("Splash").AddComponent<game::Splash>();
    splash.loadingBar = bar;
    splash.privacyPolicyUrl = privacyPolicyUrl;
    GameObject& panel = BuildConsentPanel(canvas, splash, watch);
    // Both components hold the same panel: the splash to show it, the watch to notice when it
    // becomes active.
    splash.PrivacyPolicy = panel;
    watch.consentPanel = panel;
}

// A milestone that was never reached becomes JSON null, so it cannot be mistaken for one at time
// 0.
nlohmann::json Time(const std::optional<double>& t) {
    return t ? nlohmann::json(*t) : nlohmann::json();
}

} // namespace

void Install(Engine& engine, const RunSettings& settings, std::string privacyPolicyUrl) {
    // The callback may run long after Install returns, so it owns copies of the settings and the
    // URL. The engine is held by reference and must outlive the registration.
    engine.RegisterScene(kSceneName, [&engine, settings, url = std::move(privacyPolicyUrl)](Scene&) {
        EnsurePersistentObjects(engine, settings);
        BuildSplash(url);
    });
}

void Report(Engine& engine, nlohmann::json& report) {
    const LaunchWatch* watch = engine.FindObjectOfType<LaunchWatch>(true);
    // Without a watch, as when the Splash scene was never built, the report gets no "launch" entry
    // at all.
    if (!watch) return;
    // storedConsent is read now, whereas consentAsked dates from the scene's start. A first launch
    // where the player accepted and the choice was stored as 1 therefore shows consentAsked true
    // with storedConsent 1.
    report["launch"] = {{"consentAsked", watch->consentAsked},
                        {"consentShownAt", Time(watch->consentShownAt)},
                        {"consentAcceptedAt", Time(watch->consentAcceptedAt)},
                        {"gamePlayLoadedAt", Time(watch->gamePlayLoadedAt)},
                        {"storedConsent", Store::Current().GetInt(game::Splash::kPolicyKey, 0)}};
}

} // namespace content::splash
