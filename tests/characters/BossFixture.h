/*
 * Adds to the character fixture what a speech by the king needs. MakeStage builds the world and
 * then wires the speech widgets and the camera into it by hand; PlaceKing puts the speaker into
 * the level that this has made, so MakeStage comes first. The inherited Play starts both. The
 * small helpers read back the typed text and the animation, and turn seconds into frames to step.
 */
#pragma once

#include "characters/CharacterFixture.h"

#include "characters/AlienKing.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/CameraControl.h"
#include "player/PlayerCharacter.h"
#include "ui/UIControl.h"
#include "ui/UITalkText.h"

#include <string>
#include <vector>

namespace zv::test {

// A world with a speech panel (instant transitions), the level's camera on the rig at eye height, and a
// Zozez Evur standing in a section: a character whose own body carries the king.
class BossFixture : public CharacterFixture {
protected:
    void MakeStage(std::vector<int> waypointsPerSection = {1}) {
        MakeWorld(std::move(waypointsPerSection));
        SceneObject* canvas = ui->Owner();
        ui->alienKingUI = Element("Speech", canvas);
        ui->talkNameText = Make("Name", canvas)->AddComponent<Text>();
        SceneObject* typed = Make("Typed", canvas);
        typed->AddComponent<RectTransform>();
        typed->AddComponent<Text>();
        ui->alienKingTalkText = typed->AddComponent<UITalkText>();
        // The eye is a child of the rig, so it rides along with it, and its local position is the
        // height above the rig.
        SceneObject* eye = Make("Eye", rig->Owner());
        eye->SetLocalPosition(Constants::playerCamHeight);
        auto* control = eye->AddComponent<CameraControl>();
        control->cam = eye->AddComponent<Camera>();
        level->levelCamera = control;
        camera = eye;
    }

    Character* PlaceKing(int section, Vec3 position = Vec3(0, 0, 10)) {
        SceneObject* o = Make("Zozez Evur", levelObject);
        o->SetPosition(position);
        // Half a turn about y swings the forward direction from +z to -z, so at the default
        // position (0, 0, 10) the king looks back at the origin.
        o->SetEulerAngles(Vec3(0, 180, 0));
        auto* c = o->AddComponent<Character>();
        c->characterSection = section;
        c->hitpoints = 1;
        SceneObject* body = SceneLoader::Instantiate(*Template("Alien_Skin_0").Get(), o);
        body->SetName("Body");
        // The king component sits on the body while the Character sits on its parent, so the two
        // are linked by hand in the next lines.
        king = body->AddComponent<AlienKing>();
        c->alienKingScript = king;
        c->myOutside = body->GetComponent<CharacterBody>();
        return c;
    }

    NoteAction* Note(const std::string& name, int frames, Character::Status status = Character::Status::Dead) {
        auto* a = Make(name, levelObject)->AddComponent<NoteAction>();
        a->frames = frames;
        a->statusForAction = status;
        a->journal = &journal;
        return a;
    }

    static Dialogue Line(std::string speech, float maxWait = 10, Character::Anim anim = Character::Anim::StandAngry,
                         Character::FacialExpressions face = Character::FacialExpressions::Smug) {
        Dialogue d;
        d.speech = std::move(speech);
        d.maxWaitTime = maxWait;
        d.animation = anim;
        d.face = face;
        return d;
    }

    std::string Typed() const { return ui->alienKingTalkText->talkText->GetText(); }
    // PlaceKing fills in myOutside but not myInside, so call this once the character has its
    // inside.
    Character::Anim KingAnim(Character* c) const {
        return static_cast<Character::Anim>(c->myInside->anim->GetInteger(Constants::animInt));
    }
    // Adding a half before the cast rounds to the nearest frame at 60 a second: 0.1 s gives 6.5,
    // cut to 6.
    static int Frames(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

    SceneObject* camera = nullptr;
    AlienKing* king = nullptr;
    std::vector<std::string> journal;
};

}  // namespace zv::test
