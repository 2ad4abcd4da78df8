#pragma once

#include "platform/data/Asset.h"
#include "platform/data/EnumNames.h"
#include "platform/data/FieldTable.h"
#include "platform/engine/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zv {

// What the backend needs to make a GPU texture: an image file it decodes itself, or a procedural
// pattern for content that has no image (Pixels() fills it in, RGBA8, bottom row first).
//
// content/textures/NAME.png is a texture of that file (its size read from the header; images are PNG);
// content/textures/NAME.json describes one:
//   {"file": "rock.png", "filter": "Point", "wrap": "Clamp"}                      (path relative to the .json)
//   {"procedural": "Checker", "width": 64, "height": 64, "cells": 8, "colorA": [1,1,1], "colorB": [0,0,0]}
class Texture : public Asset {
public:
    static constexpr const char* kAssetKind = "texture";

    enum class Procedural { None, Checker, Solid };
    enum class Filter { Bilinear, Point };
    enum class Wrap { Repeat, Clamp };

    std::string file;  // resolved path of the image, empty for procedural textures
    int width = 0;
    int height = 0;
    Procedural procedural = Procedural::None;
    int cells = 8;  // checker squares along each side
    Color colorA = Color::White();
    Color colorB{0.5f, 0.5f, 0.5f, 1};
    Filter filter = Filter::Bilinear;
    Wrap wrap = Wrap::Repeat;
    bool mipmaps = true;

    static void DescribeFields(FieldTable<Texture>& t);

    // Width * height * 4 bytes for a procedural texture; empty for an image file.
    std::vector<uint8_t> Pixels() const;

    static std::shared_ptr<Texture> Checker(int width = 64, int height = 64, int cells = 8);
    static std::shared_ptr<Texture> LoadDescription(const std::string& path, std::string& error);
    static std::shared_ptr<Texture> LoadImageFile(const std::string& path, std::string& error);
    // Size from a PNG header without decoding the image.
    static bool ReadPngSize(const std::string& path, int& width, int& height, std::string& error);
};

}  // namespace zv

ZV_ENUM_NAMES(zv::Texture::Procedural, "None", "Checker", "Solid");
ZV_ENUM_NAMES(zv::Texture::Filter, "Bilinear", "Point");
ZV_ENUM_NAMES(zv::Texture::Wrap, "Repeat", "Clamp");
