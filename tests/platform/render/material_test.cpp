/*
 * Covers materials and the content files they come from. Some tests work on materials in memory,
 * to show how a renderer's own values lie over a shared asset. The others write small files into a
 * temporary folder, load it into the asset database and look at the assets or the reported
 * problems. Two go on to load scene text, so the materials and shapes named there pass through the
 * scene loader as well. Files have to be written before the folder is loaded, and assets have to
 * be loaded before a scene names them.
 */
#include "RenderFixture.h"

#include "platform/render/RenderList.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

using namespace zv;
using namespace zv::test;
namespace fs = std::filesystem;

namespace {

class MaterialTest : public RenderFixture {
protected:
    // The error_code overload keeps a failed delete from throwing out of the destructor. A test
    // that wrote no files has no folder, which remove_all accepts. The base destructor runs
    // afterwards and clears the asset database.
    ~MaterialTest() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Write(const std::string& relative, const std::string& text) {
        fs::path p = root / relative;
        // An ofstream does not create folders, so the parent has to exist first. The temporary
        // stream closes at the end of its statement, so the text is on disk before LoadContent can
        // run.
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    bool LoadContent(std::vector<std::string>& problems) {
        return AssetDatabase::Instance().LoadFolder(root.string(), problems);
    }

    // The test's name is part of the path, so that a folder load in one test doesn't pick up files
    // another one wrote. The value is computed while the fixture is built, when the current test
    // is already known to the framework.
    fs::path root =
        fs::temp_directory_path() / ("zv_render_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                     "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(MaterialTest, InstanceOverridesStayOnTheirRenderer) {
    auto shared = MakeMaterial("Skin");
    MeshRenderer* a = MakeBox("A");
    MeshRenderer* b = MakeBox("B", 0, {2, 0, 5});
    a->materials = {shared};
    b->materials = {shared};
    const int show = Material::PropertyId("_Show");

    // Properties(0) holds the values that belong to this renderer's first material slot.
    // ResolvedMaterial(0) lays them over the shared material, which is why only A changes.
    a->Properties(0).SetColor(Material::Ids::Color, {1, 0, 0, 1});
    a->Properties(0).SetFloat(show, 0.25f);
    EXPECT_EQ(a->ResolvedMaterial(0).color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(a->ResolvedMaterial(0).GetFloat(show), 0.25f);
    EXPECT_EQ(b->ResolvedMaterial(0).color, Color::White());
    EXPECT_FALSE(b->ResolvedMaterial(0).HasProperty(show));
    EXPECT_EQ(shared->color, Color::White()) << "the shared asset is never written by an instance";

    // A change to the shared material reaches every renderer, except where one has its own value.
    shared->SetColor(Material::Ids::Color, {0, 0, 1, 1});
    // The shared material had no such property before, so B now sees one that appeared after it
    // was assigned.
    shared->SetFloat(show, 0.75f);
    EXPECT_EQ(b->ResolvedMaterial(0).color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(a->ResolvedMaterial(0).color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(b->ResolvedMaterial(0).GetFloat(show), 0.75f);

    // The render list carries the resolved values.
    RenderList list = BuildRenderList(*MakeCamera("Cam"));
    ASSERT_EQ(list.ItemsOf(a).size(), 1u);
    ASSERT_EQ(list.ItemsOf(b).size(), 1u);
    EXPECT_EQ(list.ItemsOf(a)[0]->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(list.ItemsOf(b)[0]->color, (Color{0, 0, 1, 1}));
}

TEST_F(MaterialTest, PropertiesByIdRouteTheWellKnownNamesToTheirFields) {
    EXPECT_EQ(Material::PropertyId("_Color"), Material::Ids::Color);
    const int noise = Material::PropertyId("_Noise");
    // Asking again for a name gives back the same id, so ids can be kept and compared instead of
    // strings.
    EXPECT_EQ(Material::PropertyId("_Noise"), noise);
    EXPECT_NE(noise, Material::Ids::MainTex);
    EXPECT_EQ(Material::PropertyName(noise), "_Noise");

    Material m;
    m.SetTextureScale(Material::Ids::MainTex, {2, 3});
    // The main texture's scale lands in the textureScale field, while another id is stored beside
    // it. The {4, 1} set here must not overwrite the {2, 3} above.
    m.SetTextureScale(noise, {4, 1});
    m.SetColor(Material::Ids::Emission, {0.5f, 0, 0, 1});
    EXPECT_EQ(m.textureScale, Vec2(2, 3));
    EXPECT_EQ(m.GetTextureScale(noise), Vec2(4, 1));
    EXPECT_EQ(m.emission, (Color{0.5f, 0, 0, 1}));
    // Unset values read as neutral.
    EXPECT_EQ(m.GetTextureScale(Material::PropertyId("_Other")), Vec2(1, 1));
    EXPECT_FLOAT_EQ(m.GetFloat(noise), 0);
    EXPECT_FALSE(m.IsTransparent());
    m.shader = Material::Shader::Additive;
    EXPECT_TRUE(m.IsTransparent());
    // The additive shader alone counts as transparent; setting the Geometry queue turns that round
    // without touching the shader.
    m.renderQueue = Material::Queue::Geometry;
    EXPECT_FALSE(m.IsTransparent()) << "an explicit queue wins over the shader's";
}

TEST_F(MaterialTest, ContentFilesLoadTexturesMeshesAndMaterials) {
    Write("textures/checker.json", R"({"procedural": "Checker", "width": 4, "height": 4, "cells": 2,
        "colorA": [1, 1, 1], "colorB": [0, 0, 0]})");
    // Only the header of an image is read: signature, then the IHDR chunk with width and height.
    Write("textures/logo.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x02\0\0\0\x03", 24));
    Write("meshes/tri.json", R"({"positions": [[0,0,0], [0,1,0], [1,0,0]], "indices": [0, 1, 2],
        "blendShapes": [{"name": "Lift", "deltas": [[0,0,0], [0,1,0], [0,0,0]]}]})");
    Write("materials/screen.json", R"({"shader": "UnlitTransparent", "color": [1, 0.5, 0, 0.5],
        "mainTexture": "checker", "textureScale": [2, 2], "floats": {"_ScreenLevel": 0.3},
        "textures": {"_Noise": "checker"}, "textureScales": {"_Noise": [8, 1]}})");
    std::vector<std::string> problems;
    // The message is built only when the assertion fails, so front() isn't reached with an empty
    // list after a good load.
    ASSERT_TRUE(LoadContent(problems)) << problems.front();

    auto m = AssetDatabase::Instance().Find<Material>("screen");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->shader, Material::Shader::UnlitTransparent);
    EXPECT_EQ(m->color, (Color{1, 0.5f, 0, 0.5f}));
    ASSERT_TRUE(m->mainTexture);
    EXPECT_EQ(m->mainTexture->Name(), "checker");
    EXPECT_FLOAT_EQ(m->GetFloat(Material::PropertyId("_ScreenLevel")), 0.3f);
    // Both slots name the same asset, so they must share one texture object and not hold two
    // copies.
    EXPECT_EQ(m->GetTexture(Material::PropertyId("_Noise")).Get(), m->mainTexture.Get());
    EXPECT_EQ(m->GetTextureScale(Material::PropertyId("_Noise")), Vec2(8, 1));

    auto pixels = m->mainTexture->Pixels();
    // Four by four pixels with four bytes each make 64 bytes.
    ASSERT_EQ(pixels.size(), 4u * 4 * 4);
    EXPECT_EQ(pixels[0], 255);              // first cell colour A
    // Two cells across four pixels are two pixels wide each, so pixel 2 begins the second cell.
    // Its first byte is at 2 * 4 = 8.
    EXPECT_EQ(pixels[(0 * 4 + 2) * 4], 0);  // next cell along the row colour B
    auto logo = AssetDatabase::Instance().Find<Texture>("logo");
    ASSERT_TRUE(logo);
    // PNG stores sizes as big-endian 32-bit numbers: the width bytes 0, 0, 1, 2 are 256 + 2 = 258.
    // The file text is given an explicit length of 24 because it contains zero bytes, which would
    // otherwise end the string early.
    EXPECT_EQ(logo->width, 258);
    EXPECT_EQ(logo->height, 3);
    EXPECT_THAT(logo->file, testing::EndsWith("textures/logo.png"));
    EXPECT_TRUE(logo->Pixels().empty()) << "the backend decodes image files itself";
    auto mesh = AssetDatabase::Instance().Find<Mesh>("tri");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->BlendShapeIndex("Lift"), 0);
    // The edges from the first vertex are (0,1,0) and (1,0,0), and their cross product in that
    // order is (0,0,-1), facing a viewer who looks along +z.
    EXPECT_THAT(mesh->vertices[0].normal, Near3(Vec3(0, 0, -1))) << "normals computed from the clockwise winding";
}

TEST_F(MaterialTest, BadContentFilesNameTheFileAndTheProblem) {
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    } cases[] = {
        {"materials/a.json", R"({"shader": "Glossy"})", "a.json: shader: unknown value 'Glossy' (one of: Lit, Unlit"},
        {"materials/b.json", R"({"colour": [1, 0, 0]})", "b.json: unknown field 'colour'"},
        {"materials/c.json", R"({"mainTexture": "missing"})", "c.json: mainTexture: unknown texture asset 'missing'"},
        {"materials/d.json", R"({"floats": {"_Show": "high"}})", "d.json: floats._Show: expected a number"},
        {"meshes/e.json", R"({"positions": [[0,0,0]], "indices": [0, 1, 2]})",
         "e.json: index 1 at [1] is past the 1 vertices"},
        {"meshes/f.json", R"({"positions": [[0,0,0],[1,0,0],[0,1,0]], "indices": [0,1,2], "uvs": [[0,0]]})",
         "f.json: uvs: 1 entries for 3 positions"},
        {"textures/g.json", R"({"procedural": "Checker"})",
         "g.json: a procedural texture needs a positive width and height"},
        {"textures/h.json", R"({"file": "nothere.png"})", "h.json: file: "},
    };
    // All the broken files go into one load, so the loader has to carry on after a bad file and
    // report each of them.
    for (const Case& c : cases) Write(c.file, c.text);
    std::vector<std::string> problems;
    EXPECT_FALSE(LoadContent(problems));
    for (const Case& c : cases) {
        bool found = false;
        // The list is searched as a whole because the order of the problems isn't part of the
        // check. Only a fragment has to match, so the text around it may vary.
        for (const auto& p : problems) found = found || p.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << "no problem mentions: " << c.message << "\ngot:\n" << testing::PrintToString(problems);
    }
}

TEST_F(MaterialTest, SceneWithAMeshRendererAndMaterialReadsBackThroughDump) {
    Write("materials/red.json", R"({"color": [1, 0, 0]})");
    std::vector<std::string> problems;
    ASSERT_TRUE(LoadContent(problems));
    ASSERT_TRUE(LoadSceneText(R"({"name": "L", "objects": [{"name": "Screen", "layer": 6, "components": [
        {"type": "MeshRenderer", "shape": "Sphere", "size": [2, 2, 2], "materials": ["red", null],
         "windowWriter": true, "castShadows": false}]}]})"))
        << errors.front();
    SceneObject* o = engine.FindObject("Screen");
    ASSERT_TRUE(o);
    auto* r = o->GetComponent<MeshRenderer>();
    ASSERT_TRUE(r);
    // The file gives three colour numbers; the missing alpha reads as 1.
    EXPECT_EQ(r->SharedMaterial(0).color, (Color{1, 0, 0, 1}));
    // Compared by address: an empty slot must resolve to the one default material and not to an
    // equal copy.
    EXPECT_EQ(&r->SharedMaterial(1), Material::Default().get());
    EXPECT_NEAR(r->GetMesh()->bounds.Size().x, 2, 1e-4f);

    nlohmann::json dump = SceneLoader::Dump(*o);
    const auto& c = dump["components"][0];
    EXPECT_EQ(c["type"], "MeshRenderer");
    EXPECT_EQ(c["shape"], "Sphere");
    // The empty slot has to stay in the dump as null, or later materials would move up a slot on
    // reload.
    EXPECT_EQ(c["materials"], nlohmann::json::parse(R"(["red", null])"));
    EXPECT_EQ(c["mesh"], nullptr);
    EXPECT_EQ(c["windowWriter"], true);
    EXPECT_EQ(c["castShadows"], false);
    EXPECT_EQ(dump["layer"], 6);

    // What the dump says loads again to the same renderer.
    nlohmann::json again = {{"name", "L2"}, {"objects", nlohmann::json::array({dump})}};
    // Scenes load additively, so the first object is still there. Without the new name the lookup
    // below could find it instead of the copy.
    again["objects"][0]["name"] = "Copy";
    ASSERT_TRUE(LoadSceneText(again.dump())) << errors.front();
    auto* copy = engine.FindObject("Copy")->GetComponent<MeshRenderer>();
    EXPECT_EQ(copy->shape, ProceduralMesh::Shape::Sphere);
    EXPECT_EQ(copy->size, Vec3(2, 2, 2));
    EXPECT_TRUE(copy->windowWriter);
}

// An unknown enum value refuses the whole scene, and the message leads from the file through the
// object to the component's field.
TEST_F(MaterialTest, UnknownShapeInASceneFailsTheLoadWithItsPath) {
    EXPECT_FALSE(LoadSceneText(R"({"name": "L", "objects": [{"name": "Prop", "components": [
        {"type": "MeshRenderer", "shape": "Pyramid"}]}]})"));
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors.front(), testing::HasSubstr("level.json: Prop: MeshRenderer.shape: unknown value 'Pyramid'"));
}

}  // namespace
