#pragma once

#include "core/GameFlowFixture.h"

#include "core/SaveStore.h"
#include "platform/render/Outline.h"
#include "platform/ui/RectTransform.h"
#include "tutorials/TutorialTypes.h"
#include "ui/SkinManager.h"
#include "ui/UITalkText.h"

namespace zv::test {

// The flow fixture's main scene and level, with the tool switcher's arrow prompt and the tutorial types.
class TutorialFixture : public GameFlowFixture {
protected:
    void SetUp() override {
        GameFlowFixture::SetUp();
        RegisterTutorialTypes();
    }

    // The tool switcher on its own object, kept from running, with its arrow prompt hidden.
    void AddToolSwitcher() {
        SceneObject* o = Make("Change Tool", levelObject);
        o->SetActive(false);
        tools = o->AddComponent<ChangeTool>();
        arrow = Make("Arrow", levelObject);
        arrow->SetActive(false);
        tools->bouncyArrowPrompt = arrow;
        level->changeTool = tools;
    }

    // A catalogue and skins, so the game saves (it never saves without them).
    void UseSaving() {
        SceneObject* skinsObject = Make("Skins");
        skinsObject->SetActive(false);
        GameControl::skinManager = skinsObject->AddComponent<SkinManager>();
        UseCatalogue(0);
    }
    // Empty while nothing has been saved.
    std::vector<std::int32_t> SavedProgress() const {
        const SaveStore store;
        if (!std::filesystem::exists(store.Path())) return {};
        const SaveFile saved = store.Load().saveFile;
        return saved.tutorialProgress.value_or(std::vector<std::int32_t>{});
    }
    // The tutorial events sent, each once (they go to two providers).
    std::vector<std::string> TutorialEventsSent() const {
        std::vector<std::string> out;
        for (const auto& e : analytics->CustomEvents())
            if (e.provider == AnalyticsService::Provider::AppAnalytics && e.name.rfind("Tutorial_", 0) == 0)
                out.push_back(e.name);
        return out;
    }

    // The speech panel, with instant transitions, and its name plate.
    void AddSpeechPanel() {
        SceneObject* canvas = ui->Owner();
        ui->alienKingUI = Element("Speech", canvas);
        ui->talkNameText = Make("Name", canvas)->AddComponent<Text>();
        SceneObject* typed = Make("Typed", canvas);
        typed->AddComponent<RectTransform>();
        typed->AddComponent<Text>();
        ui->alienKingTalkText = typed->AddComponent<UITalkText>();
    }
    std::string Spoken() const { return ui->alienKingTalkText->talkText->GetText(); }
    // Lines that end on their own after a fifth of a second.
    static std::vector<Dialogue> Lines(std::initializer_list<const char*> texts) {
        std::vector<Dialogue> out;
        for (const char* t : texts) {
            Dialogue d;
            d.speech = t;
            d.maxWaitTime = 0.2f;
            out.push_back(d);
        }
        return out;
    }

    static bool Up(const Ref<UITransition>& e) { return e && e->Owner()->ActiveSelf() && e->show; }

    ChangeTool* tools = nullptr;
    SceneObject* arrow = nullptr;
};

}  // namespace zv::test
