/*
 * Builds a hidden banner on a canvas of its own and shows it whenever the stored notification
 * service reports a notification. Installing creates the objects and gives the service a handler;
 * the handler calls Show, which fills in the text and sets a deadline, and Update hides the banner
 * once that has passed. Show and Update both find the banner as the first child of the component's
 * object. Hiding switches off that child and leaves the component's own object active.
 */
#include "engine/ui/NotificationToast.h"

#include "engine/core/Lifetime.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/platform/StoredNotifications.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

NAVAL_REFLECT(NotificationToast) {}

void NotificationToast::Show(const std::string& title, const std::string& text) {
  GameObject* box = transform()->childCount() > 0 ? transform()->GetChild(0)->gameObject() : nullptr;
  if (!box) return;
  // With no toast up the box is still inactive here, hence the true argument, which includes
  // inactive objects in the search.
  if (Text* t = box->GetComponentInChildren<Text>(true)) t->text = title + "\n" + text;
  box->SetActive(true);
  // A toast that replaces another restarts the time: shown at 10 s and again at 13 s, the banner
  // goes at 18 s.
  hideAt_ = Time::realtimeSinceStartup() + kShownSeconds;
}

void NotificationToast::Update() {
  // A deadline of 0 means that no toast is waiting to be hidden.
  if (hideAt_ == 0 || Time::realtimeSinceStartup() < hideAt_) return;
  hideAt_ = 0;
  if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(false);
}

void InstallNotificationToasts() {
  auto* stored = dynamic_cast<StoredNotifications*>(&Notifications::Service());
  if (!stored) return;
  GameObject* root = GameObject::Create("NotificationToasts");
  DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  // Above the 1000 of the sandbox ad screens, so a toast also shows over a full-screen test ad.
  canvas->sortingOrder = 1100;
  auto* toast = root->AddComponent<NotificationToast>();
  GameObject* box = GameObject::Create("Toast");
  box->transform()->SetParent(root->transform(), false);
  // The top edge sits 70 units below the top of the screen and the bottom edge 160.
  box->AddComponent<RectTransform>()->Place({0.5f, 1}, {0, -70}, {640, 90});
  auto* background = box->AddComponent<Image>();
  background->color = Color(0.97f, 0.97f, 0.99f, 0.97f);
  background->raycastTarget = false;
  GameObject* label = GameObject::Create("Text");
  label->transform()->SetParent(box->transform(), false);
  label->AddComponent<RectTransform>()->Stretch();
  auto* text = label->AddComponent<Text>();
  text->fontSize = 22;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = Color(0.1f, 0.1f, 0.15f, 1);
  text->raycastTarget = false;
  box->SetActive(false);
  // The service may keep the handler longer than the toast lives, so it holds a Ref and tests it
  // on each call.
  Ref<NotificationToast> ref(toast);
  stored->SetShowHandler([ref](const LocalNotification& n) {
    if (NotificationToast* t = ref.get()) t->Show(n.title, n.text);
  });
}

}  // namespace engine
