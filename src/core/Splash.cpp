#include "core/Splash.h"

#include "platform/data/Fields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace zv {

void Splash::Start() { StartSequence(Run()); }

Sequence Splash::Run() {
    mainLoad = Engine::Current().Scenes().LoadSceneAsync(mainSceneBuildIndex, false);
    mainLoad->allowSceneActivation = false;
    co_await Fade(1, 0);
    co_await Wait::Seconds(holdSeconds);
    // The member keeps the operation alive; the condition holds a plain pointer.
    AsyncOperation* load = mainLoad.get();
    co_await Wait::Until([load] { return load->isDone || load->progress >= readyProgress; });
    if (load->isDone && !load->succeeded) {
        // The splash stays up rather than handing over to nothing; the loader has logged why.
        Log::Error("Main scene failed to load");
        co_return;
    }
    co_await Fade(0, 1);
    load->allowSceneActivation = true;
}

Sequence Splash::Fade(float fromAlpha, float toAlpha) {
    SetCoverAlpha(fromAlpha);
    float elapsed = 0;
    while (elapsed < fadeTime) {
        co_await Wait::NextFrame();
        elapsed += Time::DeltaTime();
        SetCoverAlpha(math::Lerp(fromAlpha, toAlpha, elapsed / fadeTime));
    }
    SetCoverAlpha(toAlpha);
}

void Splash::SetCoverAlpha(float alpha) {
    if (Image* cover = foreGround.Get()) cover->color.a = alpha;
}

void Splash::DescribeFields(FieldTable<Splash>& t) {
    t.Add("foreGround", &Splash::foreGround).Add("fadeTime", &Splash::fadeTime);
}

}  // namespace zv
