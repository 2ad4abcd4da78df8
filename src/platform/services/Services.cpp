/*
 * Holds one slot per kind of outside service and hands out references to whatever fills it. A
 * getter that finds its slot empty builds the headless version on the spot, so callers need no
 * set-up. Set swaps the content of one slot, InstallDesktop goes through it for all seven, and
 * Reset empties them so that the next getter starts afresh. A swap or reset destroys the old
 * service, so a reference from a getter must not be kept across either.
 */
#include "platform/services/Services.h"

#include "platform/services/DesktopAnalyticsService.h"
#include "platform/services/DesktopAttributionService.h"
#include "platform/services/DesktopHapticsService.h"
#include "platform/services/DesktopNotificationService.h"
#include "platform/services/DesktopRemoteConfigService.h"
#include "platform/services/DesktopStoreService.h"
#include "platform/services/HeadlessAdService.h"
#include "platform/services/HeadlessAnalyticsService.h"
#include "platform/services/HeadlessAttributionService.h"
#include "platform/services/HeadlessHapticsService.h"
#include "platform/services/HeadlessNotificationService.h"
#include "platform/services/HeadlessRemoteConfigService.h"
#include "platform/services/HeadlessStoreService.h"
#include "platform/services/RewardedAdOverlay.h"

namespace zv {
namespace {

// A null slot means that nothing has been installed or asked for since the start or the last
// Reset.
struct Installed {
    std::unique_ptr<AdService> ads;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<AttributionService> attribution;
    std::unique_ptr<RemoteConfigService> remoteConfig;
    std::unique_ptr<NotificationService> notifications;
    std::unique_ptr<HapticsService> haptics;
    std::unique_ptr<StoreService> store;
};

// Constructed on the first call, so code running during static initialisation finds it ready too.
Installed& Current() {
    static Installed installed;
    return installed;
}

// The caller names only Headless; Interface is deduced from the slot, so
// Get<HeadlessAdService>(Current().ads) returns an AdService&.
template <typename Headless, typename Interface>
Interface& Get(std::unique_ptr<Interface>& slot) {
    if (!slot) slot = std::make_unique<Headless>();
    return *slot;
}

template <typename Headless, typename Interface>
void Replace(std::unique_ptr<Interface>& slot, std::unique_ptr<Interface> service) {
    // The old one goes first: it may still be waiting on work of its own.
    slot.reset();
    // A null argument is filled at once here, whereas after Reset the headless service waits for
    // the first getter.
    slot = service ? std::move(service) : std::make_unique<Headless>();
}

}  // namespace

AdService& Services::Ads() { return Get<HeadlessAdService>(Current().ads); }
AnalyticsService& Services::Analytics() { return Get<HeadlessAnalyticsService>(Current().analytics); }
AttributionService& Services::Attribution() { return Get<HeadlessAttributionService>(Current().attribution); }
RemoteConfigService& Services::RemoteConfig() { return Get<HeadlessRemoteConfigService>(Current().remoteConfig); }
NotificationService& Services::Notifications() { return Get<HeadlessNotificationService>(Current().notifications); }
HapticsService& Services::Haptics() { return Get<HeadlessHapticsService>(Current().haptics); }
StoreService& Services::Store() { return Get<HeadlessStoreService>(Current().store); }

// The pointer's interface type picks the overload. Install passes a pointer to the concrete type,
// which converts without ambiguity only while that type derives from a single service interface.
void Services::Set(std::unique_ptr<AdService> s) { Replace<HeadlessAdService>(Current().ads, std::move(s)); }
void Services::Set(std::unique_ptr<AnalyticsService> s) {
    Replace<HeadlessAnalyticsService>(Current().analytics, std::move(s));
}
void Services::Set(std::unique_ptr<AttributionService> s) {
    Replace<HeadlessAttributionService>(Current().attribution, std::move(s));
}
void Services::Set(std::unique_ptr<RemoteConfigService> s) {
    Replace<HeadlessRemoteConfigService>(Current().remoteConfig, std::move(s));
}
void Services::Set(std::unique_ptr<NotificationService> s) {
    Replace<HeadlessNotificationService>(Current().notifications, std::move(s));
}
void Services::Set(std::unique_ptr<HapticsService> s) {
    Replace<HeadlessHapticsService>(Current().haptics, std::move(s));
}
void Services::Set(std::unique_ptr<StoreService> s) { Replace<HeadlessStoreService>(Current().store, std::move(s)); }

// Calling this again rebuilds each service, which ends the references handed out before.
void Services::InstallDesktop(Engine& engine) {
    Install<RewardedAdOverlay>(engine);
    Install<DesktopAnalyticsService>();
    Install<DesktopAttributionService>();
    Install<DesktopRemoteConfigService>();
    Install<DesktopNotificationService>();
    Install<DesktopHapticsService>();
    Install<DesktopStoreService>();
}

// The slots empty in this order. A service whose destructor calls the getter of a slot already
// emptied would leave a new headless service there.
void Services::Reset() {
    Installed& s = Current();
    s.ads.reset();
    s.analytics.reset();
    s.attribution.reset();
    s.remoteConfig.reset();
    s.notifications.reset();
    s.haptics.reset();
    s.store.reset();
}

}  // namespace zv
