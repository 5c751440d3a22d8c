/*
 * Builds the sandbox network's ad page, consent form and banner boxes from ordinary UI objects and
 * switches them on and off. The network drives it through the presenter methods, and the buttons
 * answer by calling whichever sandbox network is installed at the click. Both panels are made
 * once, hidden, on the first call that needs them and then only toggled, whereas banner boxes are
 * thrown away and remade on every ShowBanners. Root() fills the object references, so it has to
 * run before a panel is shown.
 */
#include "engine/ui/SandboxAdScreens.h"

#include "engine/core/Lifetime.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
// The new object has RectTransform's defaults, a 100 x 100 box at the parent's centre, until the
// caller stretches or places it.
GameObject* Child(GameObject* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  go->AddComponent<RectTransform>();
  return go;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, int size, Color color) {
  GameObject* go = Child(parent, name);
  go->GetComponent<RectTransform>()->Stretch();
  auto* t = go->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->alignment = TextAnchor::MiddleCenter;
  t->color = color;
  // Text takes no presses, so a hit lands on the graphic behind it, such as a button's Image.
  t->raycastTarget = false;
  return t;
}

// A button that calls `press` on the installed sandbox at the moment of the click (the network
// may have been replaced since the button was made).
GameObject* SandboxButton(GameObject* parent, const std::string& name, const std::string& text, Color color,
                          void (*press)(SandboxAdNetwork&)) {
  GameObject* go = Child(parent, name);
  // This Image is what catches the press for the Button, because the label above it does not.
  go->AddComponent<Image>()->color = color;
  go->AddComponent<Button>()->onClick.AddListener([press] {
    if (SandboxAdNetwork* sandbox = InstalledSandboxAdNetwork()) press(*sandbox);
  });
  Label(go, "Label", text, 26, Color::white());
  return go;
}

const char* FormatTitle(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::Rewarded: return "Rewarded: keep it open to earn the reward";
    case AdFormat::RewardedInterstitial: return "Rewarded interstitial: keep it open to earn the reward";
    case AdFormat::AppOpen: return "App open";
    case AdFormat::Banner: return "Banner";
  }
  // Reached only by a value outside the listed formats; ShowAd then shows just the unit id in
  // brackets.
  return "";
}

// Both the application and the current world are told, with true when the ad covers the game and
// false when it goes away.
void TellBackground(bool background) {
  Application::NotifyPause(background);
  World::Current().NotifyApplicationPause(background);
}
}  // namespace

SandboxAdScreens::SandboxAdScreens() = default;

// Builds the whole tree on the first call and returns the stored root afterwards, so callers may
// call it freely.
GameObject* SandboxAdScreens::Root() {
  if (GameObject* root = root_.get()) return root;
  GameObject* root = GameObject::Create("SandboxAdScreens");
  DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->referenceResolution = {1280, 720};
  // Halfway between following width and height: a 2560 x 720 screen has ratios 2 and 1, giving a
  // scale of about 1.41.
  canvas->matchWidthOrHeight = 0.5f;
  canvas->sortingOrder = 1000;
  canvas->keepClearOfBanners = false;  // a full-screen ad covers the banners too
  root_ = root;

  // Banners: a canvas of its own, where one unit is one density-independent pixel; below the
  // full-screen pages.
  GameObject* banners = GameObject::Create("SandboxAdBanners");
  DontDestroyOnLoad(banners);
  auto* bannerCanvas = banners->AddComponent<Canvas>();
  // The scale factor is not set here; ShowBanners sets it from the screen density before placing
  // any box.
  bannerCanvas->uiScaleMode = CanvasScaleMode::ConstantPixelSize;
  bannerCanvas->sortingOrder = 999;
  bannerCanvas->keepClearOfBanners = false;  // the banners themselves
  bannerCanvas_ = banners;

  GameObject* page = Child(root, "TestAdPage");
  page->GetComponent<RectTransform>()->Stretch();
  // Opaque and stretched, it hides the game and also catches presses that miss the label and the
  // close button.
  page->AddComponent<Image>()->color = Color(0.06f, 0.07f, 0.1f, 1);
  GameObject* label = Child(page, "TestAdLabel");
  label->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 40}, {900, 140});
  // Clicking the advert itself is the ad's "clicked" event.
  label->AddComponent<Image>()->color = Color(0, 0, 0, 0);
  label->AddComponent<Button>()->onClick.AddListener([] {
    if (SandboxAdNetwork* sandbox = InstalledSandboxAdNetwork()) sandbox->Click();
  });
  auto* big = Label(label, "Text", "Test Ad", 96, Color(1, 0.85f, 0.2f, 1));
  big->fontStyle = FontStyle::Bold;
  GameObject* details = Child(page, "Details");
  // Covers y -100 to -40 about the page's centre, below the label's -30 to 110, so pressing the
  // details does not count as clicking the ad.
  details->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, -70}, {1100, 60});
  Label(details, "Text", "", 24, Color(1, 1, 1, 0.85f));
  adDetails_ = details;
  GameObject* close = SandboxButton(page, "CloseButton", "X", Color(0.55f, 0.12f, 0.12f, 1),
                                    [](SandboxAdNetwork& n) { n.Close(); });
  auto* closeRect = close->GetComponent<RectTransform>();
  // Anchors and pivot share the parent's top right corner, so the negative offset moves the button
  // inwards, 24 units from both edges.
  closeRect->anchorMin = closeRect->anchorMax = closeRect->pivot = {1, 1};
  closeRect->anchoredPosition = {-24, -24};
  closeRect->sizeDelta = {64, 64};
  page->SetActive(false);
  adPage_ = page;

  GameObject* consent = Child(root, "ConsentForm");
  consent->GetComponent<RectTransform>()->Stretch();
  consent->AddComponent<Image>()->color = Color(0, 0, 0, 0.6f);
  GameObject* box = Child(consent, "Box");
  box->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {760, 380});
  box->AddComponent<Image>()->color = Color(0.95f, 0.96f, 0.98f, 1);
  GameObject* title = Child(box, "Title");
  title->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -60}, {700, 60});
  Label(title, "Text", "Your privacy", 38, Color(0.1f, 0.1f, 0.15f, 1))->fontStyle = FontStyle::Bold;
  GameObject* body = Child(box, "Body");
  body->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 20}, {680, 140});
  Label(body, "Text",
        "This game shows ads. May our ad partners use data from this device to choose the ads you see? "
        "You can change your answer in the settings.",
        22, Color(0.15f, 0.15f, 0.2f, 1));
  GameObject* yes = SandboxButton(box, "ConsentButton", "Consent", Color(0.1f, 0.4f, 0.75f, 1),
                                  [](SandboxAdNetwork& n) { n.AnswerConsent(true); });
  // Place also puts the pivot at the bottom centre, so this button spans x 10 to 290 and the
  // decline button -290 to -10, leaving a gap of 20 units.
  yes->GetComponent<RectTransform>()->Place({0.5f, 0}, {150, 70}, {280, 64});
  GameObject* no = SandboxButton(box, "DeclineButton", "Do not consent", Color(0.4f, 0.42f, 0.48f, 1),
                                 [](SandboxAdNetwork& n) { n.AnswerConsent(false); });
  no->GetComponent<RectTransform>()->Place({0.5f, 0}, {-150, 70}, {280, 64});
  consent->SetActive(false);
  consentPanel_ = consent;
  return root;
}

void SandboxAdScreens::ShowAd(AdFormat format, const std::string& unitId) {
  // Called for its side effect: adPage_ and adDetails_ are empty until the tree exists.
  Root();
  if (GameObject* details = adDetails_.get())
    if (Text* t = details->GetComponentInChildren<Text>(true)) t->text = std::string(FormatTitle(format)) + "   (" + unitId + ")";
  adPage_->SetActive(true);
  TellBackground(true);
}

void SandboxAdScreens::HideAd() {
  // The active check keeps the return notice paired with a shown page: a repeated HideAd, or one
  // before any ad, sends nothing.
  if (GameObject* page = adPage_.get(); page && page->activeSelf()) {
    page->SetActive(false);
    TellBackground(false);
  }
}

// Overwrites the format and unit line in place; without a built page it does nothing. The next
// ShowAd writes that line anew.
void SandboxAdScreens::RewardEarned() {
  if (GameObject* details = adDetails_.get())
    if (Text* t = details->GetComponentInChildren<Text>(true)) t->text = "Reward earned: close the ad to collect it";
}

// Unlike ShowAd, this sends no background notice, so the game is not told of a pause while the
// form is up.
void SandboxAdScreens::ShowConsentForm() {
  Root();
  consentPanel_->SetActive(true);
}

void SandboxAdScreens::HideConsentForm() {
  if (GameObject* panel = consentPanel_.get()) panel->SetActive(false);
}

// The list is the complete set to show, not a change to it: earlier boxes are destroyed first, and
// an empty list just clears them.
void SandboxAdScreens::ShowBanners(const std::vector<SandboxBanner>& visible) {
  for (Ref<GameObject>& old : banners_)
    if (GameObject* go = old.get()) Destroy(go);
  banners_.clear();
  // With nothing to show and nothing built yet, the UI tree is not created.
  if (visible.empty() && !root_) return;
  // The comma runs Root() first, so bannerCanvas_ is already filled when it is read.
  GameObject* canvasObject = (Root(), bannerCanvas_.get());
  if (!canvasObject) return;
  // A density-independent pixel is one pixel at 160 dpi, so at 320 dpi the factor is 2 and a 320 x
  // 50 banner covers 640 x 100 pixels.
  canvasObject->GetComponent<Canvas>()->scaleFactor = Screen::Dpi() / 160.0f;
  for (const SandboxBanner& b : visible) {
    GameObject* go = Child(canvasObject, "Banner");
    auto* rect = go->GetComponent<RectTransform>();
    using Anchor = AdPlacement::Anchor;
    Vector2 corner{0.5f, 1};
    Vector2 position{0, 0};
    switch (b.placement.anchor) {
      case Anchor::Top: corner = {0.5f, 1}; break;
      case Anchor::Bottom: corner = {0.5f, 0}; break;
      case Anchor::BottomLeft: corner = {0, 0}; break;
      case Anchor::BottomRight: corner = {1, 0}; break;
      case Anchor::Custom:
        corner = {0, 1};
        // Custom offsets count right and down from the top left corner, while canvas y points up:
        // x 10, y 20 becomes {10, -20}.
        position = {static_cast<float>(b.placement.x), -static_cast<float>(b.placement.y)};
        break;
    }
    // Using one corner for anchors and pivot sets the box flush against that edge, inside the
    // screen, whatever its size.
    rect->anchorMin = rect->anchorMax = rect->pivot = corner;
    rect->anchoredPosition = position;
    rect->sizeDelta = {static_cast<float>(b.size.width), static_cast<float>(b.size.height)};
    go->AddComponent<Image>()->color = Color(0.92f, 0.92f, 0.86f, 0.95f);
    // A third of the box height, held to 10..28: height 50 gives 16, 24 gives 10 and 90 gives 28.
    Label(go, "Label", "Test Ad", std::max(10, std::min(28, b.size.height / 3)), Color(0.2f, 0.2f, 0.2f, 1));
    banners_.push_back(go);
  }
}

void InstallSandboxAdScreens() {
  // The network takes ownership of the presenter. Constructing it creates no UI objects, and
  // without an installed sandbox nothing happens.
  if (SandboxAdNetwork* sandbox = InstalledSandboxAdNetwork()) sandbox->SetPresenter(std::make_unique<SandboxAdScreens>());
}

}  // namespace engine
