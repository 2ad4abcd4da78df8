/*
 * Checks that people dressed from a wardrobe wear the look they should, and that aliens and
 * infected citizens cannot be told from citizens by their clothes. The fixture builds looks from
 * named materials and gathers people under an inactive crowd, so a test can set or query looks
 * first and dress everybody at once by activating it. Results are read from the materials and
 * active flags of the body parts, and from the warnings of Disguise::Check. The last test runs the
 * same checks on the zone's own scene files.
 */
#include "CharacterFixture.h"

#include "characters/Disguise.h"
#include "characters/Wardrobe.h"
#include "platform/data/Validator.h"
#include "platform/render/Material.h"

#include <set>

namespace zv::test {
namespace {

using Hat = WardrobeLook::Hat;

// Citizens and aliens placed from the character templates into one scene beside a wardrobe, the way a level
// holds them.
class DisguiseTest : public CharacterFixture {
protected:
    static AssetRef<Material> Mat(const std::string& name) {
        // Materials come from the shared database by name, so tests can compare them by address; a
        // body part wearing a copy of the material would fail.
        return AssetRef<Material>(AssetDatabase::Instance().Find<Material>(name));
    }
    static WardrobeLook Look(const std::string& name, const std::string& shirt, Hat hat, bool hair, float height) {
        WardrobeLook l;
        l.name = name;
        l.skin = Mat("Char_Skin_Dark");
        l.shirt = Mat(shirt);
        l.trousers = Mat("Char_Trousers_Grey");
        // Hair and hat colour stay unset unless asked for; a look without a hair material is one
        // whose wearer shows no hair.
        if (hair) l.hair = Mat("Char_Hair_Blond");
        l.hat = hat;
        if (hat != Hat::None) l.hatColour = Mat("Char_Hat_Green");
        l.height = height;
        return l;
    }
    Wardrobe* MakeWardrobe(std::vector<WardrobeLook> looks) {
        auto* w = Make("Wardrobe")->AddComponent<Wardrobe>();
        w->looks = std::move(looks);
        return w;
    }
    // A person of the template in the crowd, which stays inactive (so nobody is dressed yet) until Dress.
    SceneObject* Place(const std::string& templateName, const std::string& name, int look = -1) {
        // The crowd is made by the first Place, so Dress may only be called once somebody has been
        // placed.
        if (!crowd) {
            crowd = Make("Crowd");
            crowd->SetActive(false);
        }
        SceneObject* o = SceneLoader::Instantiate(*Template(templateName).Get(), crowd);
        o->SetName(name);
        // With the default of -1 the template's own setting stays, which leaves the choice of look
        // to the wardrobe. Any other value is an index into the wardrobe's looks.
        if (look >= 0) OutsideOf(o)->look = look;
        return o;
    }
    // The true makes the search include inactive objects, which is needed because the crowd is
    // still inactive when looks are set and queried.
    static Disguise* OutsideOf(SceneObject* person) { return person->GetComponentInChildren<Disguise>(true); }
    static const Material* Worn(SceneObject* person, const std::string& part) {
        SceneObject* o = person->Find("Outside/" + part);
        MeshRenderer* r = o ? o->GetComponent<MeshRenderer>() : nullptr;
        // A missing part or renderer gives nullptr, so a wrong path fails the comparison instead
        // of crashing the test. Only the first material slot is looked at.
        return r ? &r->SharedMaterial(0) : nullptr;
    }
    void Dress() {
        crowd->SetActive(true);
        // Dressing happens once the people become active, so one frame is run before anything is
        // read.
        Step();
    }
    SceneObject* crowd = nullptr;
    static bool Shows(SceneObject* person, const std::string& part) {
        SceneObject* o = person->Find("Outside/" + part);
        // Only the part's own flag counts, whatever its parents are. A part the template does not
        // have reads as not shown, so the same checks work for templates with different headgear.
        return o && o->ActiveSelf();
    }
};

struct WearCase {
    const char* name;
    const char* templateName;
    Hat hat;
    bool hair;
    float height;
};

class DisguiseWearTest : public DisguiseTest, public ::testing::WithParamInterface<WearCase> {};

// Whatever template the person comes from, it wears the look's colours and only the look's headgear, and grows
// to the look's height, inside body and hit collider with it.
TEST_P(DisguiseWearTest, APersonWearsTheLookItIsGiven) {
    const WearCase& c = GetParam();
    MakeWardrobe({Look("the look", "Char_Shirt_Purple", c.hat, c.hair, c.height)});
    SceneObject* person = Place(c.templateName, "Person", 0);
    // The height multiplies the scale the template came with, so that scale is kept before
    // dressing: a person of scale 1 with height 0.95 ends at 0.95, and one of scale 1.2 at 1.14.
    const Vec3 scaleBefore = person->LocalScale();
    Dress();
    EXPECT_EQ(Worn(person, "Torso"), Mat("Char_Shirt_Purple").Get());
    EXPECT_EQ(Worn(person, "Shoulder L/Arm L"), Mat("Char_Shirt_Purple").Get());
    EXPECT_EQ(Worn(person, "Hip R/Leg R"), Mat("Char_Trousers_Grey").Get());
    EXPECT_EQ(Worn(person, "Head"), Mat("Char_Skin_Dark").Get());
    EXPECT_EQ(Worn(person, "Shoulder R/Hand R"), Mat("Char_Skin_Dark").Get());
    EXPECT_EQ(Shows(person, "Hair"), c.hair);
    // A hat consists of two parts, and both must follow the choice; a band left visible without
    // its crown would show here.
    EXPECT_EQ(Shows(person, "Hat Crown"), c.hat == Hat::Hat);
    EXPECT_EQ(Shows(person, "Hat Band"), c.hat == Hat::Hat);
    EXPECT_EQ(Shows(person, "Cap Peak"), c.hat == Hat::Cap);
    EXPECT_EQ(Shows(person, "Beanie"), c.hat == Hat::Beanie);
    if (c.hat == Hat::Cap) {
        EXPECT_EQ(Worn(person, "Cap"), Mat("Char_Hat_Green").Get());
    }
    if (c.hair) {
        EXPECT_EQ(Worn(person, "Hair"), Mat("Char_Hair_Blond").Get());
    }
    EXPECT_FLOAT_EQ(person->LocalScale().y, scaleBefore.y * c.height);
}

// The cases cover a citizen, an alien and an infected template, bare heads and each kind of
// headgear, and heights below, at and above 1. The last argument turns each name into the test's
// suffix, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Looks, DisguiseWearTest,
                         ::testing::Values(WearCase{"CitizenInACap", "Citizen_1", Hat::Cap, true, 1.05f},
                                           WearCase{"AlienInAHat", "Alien_Disguised", Hat::Hat, false, 0.95f},
                                           WearCase{"InfectedBareHeaded", "Citizen_Infected", Hat::None, true, 1.0f},
                                           WearCase{"CitizenInABeanie", "Citizen_3", Hat::Beanie, false, 0.9f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Nobody's clothes give them away: an alien or an infected citizen left to the wardrobe wears a look one of
// the citizens wears, and the pick is the same on every load of the same data.
TEST_F(DisguiseTest, AliensAndTheInfectedWearOnlyWhatCitizensWear) {
    std::vector<WardrobeLook> looks;
    for (const char* shirt : {"Char_Shirt_Red", "Char_Shirt_Blue", "Char_Shirt_White", "Char_Shirt_Teal",
                              "Char_Shirt_Yellow", "Char_Shirt_Green", "Char_Shirt_Orange", "Char_Shirt_Purple"})
        looks.push_back(Look(shirt, shirt, Hat::None, true, 1));
    Wardrobe* wardrobe = MakeWardrobe(looks);
    // Looks are numbered in the order of the list above, so 1 is the blue shirt and 6 the orange
    // one. The other six are worn by no citizen and must never be picked.
    std::vector<SceneObject*> citizens = {Place("Citizen_1", "Citizen A", 1), Place("Citizen_2", "Citizen B", 6)};
    std::vector<SceneObject*> hiding;
    for (int i = 0; i < 12; ++i)
        hiding.push_back(Place(i % 3 ? "Alien_Disguised" : "Citizen_Infected", "Hider " + std::to_string(i)));
    Scene* scene = citizens[0]->GetScene();
    // The set of allowed looks can be read before anyone is dressed, since it comes from the
    // citizens' settings and not from what they visibly wear.
    EXPECT_EQ(Disguise::CitizenLooks(scene, *wardrobe), (std::vector<int>{1, 6}));
    std::set<int> picked;
    for (SceneObject* h : hiding) {
        const int look = OutsideOf(h)->ChosenLook(*wardrobe);
        EXPECT_TRUE(look == 1 || look == 6) << h->Name() << " wears " << look;
        EXPECT_TRUE(OutsideOf(h)->Hides());
        // Asking again must give the same look: a pick that drew a new random number each time
        // would let the check and the actual dressing disagree.
        EXPECT_EQ(OutsideOf(h)->ChosenLook(*wardrobe), look);
        picked.insert(look);
    }
    // Twelve picks between two looks that never vary would say the pick ignores who is dressed.
    EXPECT_EQ(picked.size(), 2u);
    // Up to here only the choice was tested; now the shirts are read from the bodies, to show that
    // dressing uses that same choice.
    Dress();
    for (SceneObject* h : hiding) {
        const Material* shirt = Worn(h, "Torso");
        EXPECT_TRUE(shirt == Mat("Char_Shirt_Blue").Get() || shirt == Mat("Char_Shirt_Orange").Get()) << h->Name();
    }
    EXPECT_TRUE(Disguise::Check(*scene, "level.json").empty());
}

TEST_F(DisguiseTest, TheValidatorWarnsOfAnAlienDressedUnlikeEveryCitizenAndOfPeopleWithNoWardrobe) {
    Place("Citizen_1", "Citizen", 0);
    SceneObject* alien = Place("Alien_Disguised", "Odd One", 2);
    Scene* scene = alien->GetScene();
    std::vector<std::string> warnings = Disguise::Check(*scene, "level.json");
    // Two people without a wardrobe still give a single warning, one for the scene and not one for
    // each person.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], ::testing::HasSubstr("no wardrobe"));

    // The citizen wears look 0, plain, and the alien look 2, teal. No citizen wears teal, so
    // exactly the alien is reported, by its path in the scene and the name of its look.
    MakeWardrobe({Look("plain", "Char_Shirt_Red", Hat::None, false, 1),
                  Look("cap", "Char_Shirt_Blue", Hat::Cap, true, 1),
                  Look("teal", "Char_Shirt_Teal", Hat::None, true, 1)});
    warnings = Disguise::Check(*scene, "level.json");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], ::testing::HasSubstr("level.json: Crowd/Odd One wears the look \"teal\""));
    // Sharing the citizen's look is enough to clear the warning, with nothing else changed.
    OutsideOf(alien)->look = 0;
    EXPECT_TRUE(Disguise::Check(*scene, "level.json").empty());
}

// The shipped zone: every level dresses from a wardrobe, no alien stands out, and the zone shows at least a
// dozen different looks.
TEST_F(DisguiseTest, TheZonesLevelsDressTheirCrowdsFromOneVariedWardrobe) {
    std::set<std::string> zoneLooks;
    for (int n = 1; n <= 6; ++n) {
        const std::string file =
            std::string(ZV_SOURCE_DIR) + "/content/scenes/present_day_" + std::to_string(n) + ".json";
        SCOPED_TRACE(file);
        // Each level gets a staging scene of its own that ends with the loop round, so no people
        // or wardrobe carry over to the next level.
        Scene staging("staging", -1);
        std::vector<std::string> errors;
        // A level that cannot be built ends the whole test here, as the checks below would only
        // read a half-filled scene.
        ASSERT_TRUE(SceneLoader::BuildSceneFromFile(staging, file, errors)) << (errors.empty() ? "" : errors[0]);
        EXPECT_TRUE(Disguise::Check(staging, file).empty());
        const Wardrobe* wardrobe = Wardrobe::Of(&staging);
        ASSERT_NE(wardrobe, nullptr);
        for (const Disguise* d : Disguise::InScene(&staging))
            if (d->Wearer()) zoneLooks.insert(wardrobe->LookAt(d->ChosenLook(*wardrobe))->name);
    }
    // The dozen is counted over all six levels together, so a single level may show fewer.
    EXPECT_GE(zoneLooks.size(), 12u);
}

}  // namespace
}  // namespace zv::test
