#pragma once

#include "platform/services/AdService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/AttributionService.h"
#include "platform/services/HapticsService.h"
#include "platform/services/NotificationService.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/services/StoreService.h"

#include <memory>
#include <utility>

namespace zv {

class Engine;

// The outside services in use: headless recorders until something else is installed (the desktop
// app installs the desktop set). Main thread only. Uninstall (Reset) before the engine goes, so no
// service outlives the frames it posts to.
class Services {
public:
    static AdService& Ads();
    static AnalyticsService& Analytics();
    static AttributionService& Attribution();
    static RemoteConfigService& RemoteConfig();
    static NotificationService& Notifications();
    static HapticsService& Haptics();
    static StoreService& Store();

    // Each replaces the service of its kind; empty puts back a fresh headless recorder.
    static void Set(std::unique_ptr<AdService> service);
    static void Set(std::unique_ptr<AnalyticsService> service);
    static void Set(std::unique_ptr<AttributionService> service);
    static void Set(std::unique_ptr<RemoteConfigService> service);
    static void Set(std::unique_ptr<NotificationService> service);
    static void Set(std::unique_ptr<HapticsService> service);
    static void Set(std::unique_ptr<StoreService> service);

    // Builds a service, installs it and hands it back: Services::Install<HeadlessStoreService>().
    template <typename T, typename... Args>
    static T& Install(Args&&... args) {
        auto service = std::make_unique<T>(std::forward<Args>(args)...);
        T& installed = *service;
        Set(std::move(service));
        return installed;
    }

    // The real desktop implementations; the overlay advert is driven by this engine's frames.
    static void InstallDesktop(Engine& engine);
    // Fresh headless recorders for every kind.
    static void Reset();
};

}  // namespace zv
