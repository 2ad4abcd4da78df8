#!/usr/bin/env python3
"""Writes the middle ages zone: its wardrobe, scenery templates and seven level scenes (six levels and the bonus
level). What ships is this script's output; edit the level data below and run it again from the repository root:

    python3 scripts/levels/middle_ages.py

Each level function lays out its own streets, crowd, sections and events; the helpers only spell out the
boilerplate every level scene carries (the level controller, the player's rig, the crowd's shared actions)."""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")

# --------------------------------------------------------------------------------------------------------------
# Small builders


def mesh(name, shape, size, mat, pos=(0, 0, 0), rot=None, layer=None, active=None):
    o = {"name": name, "position": list(pos)}
    if rot:
        o["rotation"] = list(rot)
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    o["components"] = [{"type": "MeshRenderer", "shape": shape, "size": list(size), "materials": [mat]}]
    return o


def group(name, children, pos=(0, 0, 0), rot=None, components=None, active=None, layer=None):
    o = {"name": name, "position": list(pos)}
    if rot:
        o["rotation"] = list(rot)
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def place(template, name, pos, rot_y=0, overrides=None):
    o = {"template": template, "name": name, "position": list(pos), "rotation": [0, rot_y, 0]}
    if overrides:
        o["overrides"] = overrides
    return o


def spot(name, pos, rot_y=None):
    o = {"name": name, "position": list(pos)}
    if rot_y is not None:
        o["rotation"] = [0, rot_y, 0]
    return o


def comp(name, type_, **fields):
    return {"name": name, "components": [dict(type=type_, **fields)]}


def walk(name, path, points, speed=2.0, anim=None, match=False, status=None):
    c = {"type": "SAMoveWaypoints", "matchFinalRotation": match,
         "moveWaypoints": [{"node": path + "/" + p, "moveSpeed": speed} for p in points]}
    if anim:
        c["movementAnim"] = anim
    if status:
        c["statusForAction"] = status
    return {"name": name, "components": [c]}


def run_off(name, path, points, speed=4.0):
    return {"name": name, "components": [{"type": "SAMoveWaypoints", "statusForAction": "Escaping",
                                          "matchFinalRotation": False,
                                          "moveWaypoints": [{"node": path + "/" + p, "moveSpeed": speed}
                                                            for p in points]}]}


def dash(name, path, points, speed=4.0):
    return {"name": name, "components": [{"type": "SAMoveWaypoints", "statusForAction": "Cowering",
                                          "matchFinalRotation": False,
                                          "moveWaypoints": [{"node": path + "/" + p, "moveSpeed": speed}
                                                            for p in points]}]}


def shared_crowd_actions(section_index):
    """The steps every section's crowd shares: waiting for the ride, walking a route again, ducking, leaving."""
    return [
        comp("Wait for Section %d" % (section_index + 1), "SAWaitForLevelStart", section=section_index),
        comp("Walk Again", "SAChooseNextSA", nextScriptableAction=1),
        comp("Duck Down", "SAChangeAnimation", statusForAction="Cowering", changeAnim="Duck"),
        comp("Gone", "SARemoveCharacter", statusForAction="Escaping"),
    ]


def trig(path, delay=None, reset=False):
    t = {"triggerable": path}
    if delay:
        t["triggerDelay"] = delay
    if reset:
        t["resetTrigger"] = True
    return t


# People. `section` is the section index, `look` an index into the wardrobe (optional).

def citizen(kind, name, section_name, section, pos, rot_y=180, **fields):
    ch = {"characterSection": section}
    ch.update(fields)
    return place("Citizen_%d" % kind, "Citizen - " + name, pos, rot_y, {"#Character": ch})


def alien(name, section, pos, rot_y=180, exposed=False, **fields):
    ch = {"characterSection": section}
    if exposed:
        ch["isExposedAlien"] = True
    ch.update(fields)
    prefix = "Exposed Alien - " if exposed else "Disguised Alien - "
    return place("Alien_Disguised", prefix + name, pos, rot_y, {"#Character": ch})


def infected(name, section, pos, rot_y=180, **fields):
    ch = {"characterSection": section}
    ch.update(fields)
    return place("Citizen_Infected", "Infected Citizen - " + name, pos, rot_y, {"#Character": ch})


def ref(section_group, person):
    return section_group + "/" + person + "#Character"


# --------------------------------------------------------------------------------------------------------------
# The level scene's frame


def level_scene(name, sections, lighting, events, scenery, people, crowd_life, extra, action=False, bonus=False,
                gem_filter=True):
    control = {
        "type": "LevelControl",
        "isActionLevel": action,
        "levelCamera": "Player/Camera#CameraControl",
        "levelLighting": "Lighting",
        "levelPlayer": "Player#PlayerCharacter",
        "sections": sections,
        "displayReward": "Reward Display#DisplayReward",
        # The map highlights the middle ages when it cannot work the zone out from the campaign.
        "defaultZoneNo": 3,
        "levelScanner": "Player/Camera/Tools/Scanner#SmartPhoneScanner",
        "levelGun": "Player/Camera/Tools/Gun#GunModern",
        "changeTool": "Player/Camera/Tools/Change Tool#ChangeTool",
    }
    if bonus:
        control["isBonusLevel"] = True
    if gem_filter:
        control["revealGemsFilter"] = "Player/Camera/Gem Filter#CollectableFilter"
    camera_children = []
    if gem_filter:
        camera_children.append({"template": "GemFilter", "name": "Gem Filter"})
    camera_children.append({"name": "Tools", "children": [
        {"name": "Wield Scanner", "position": [0.12, -0.19, 0.5],
         "components": [{"type": "ScreenFit", "minAspect": 0.9}]},
        {"name": "Wield Gun", "position": [0.16, -0.16, 0.45], "rotation": [0, -8, 0],
         "components": [{"type": "ScreenFit", "minAspect": 0.9}]},
        {"template": "Scanner_SmartPhone", "name": "Scanner"},
        {"template": "Gun_Modern", "name": "Gun"},
        {"template": "ToolChange", "name": "Change Tool", "active": False, "position": [0.34, -0.2, 0.6],
         "overrides": {"#ChangeTool": {"wieldGunTransform": "Player/Camera/Tools/Wield Gun",
                                       "wieldScannerTransform": "Player/Camera/Tools/Wield Scanner"}}},
    ]})
    player = {"name": "Player", "position": [0.0, 0.0, -6.0], "components": [{"type": "PlayerCharacter"}],
              "children": [{"name": "Camera", "position": [0.0, 1.8, 0.0],
                            "components": [{"type": "Camera", "fieldOfView": 60, "minHorizontalFieldOfView": 60},
                                           {"type": "CameraControl", "cam": "Player/Camera#Camera"}],
                            "children": camera_children}]}
    route = {"name": "Route", "children": []}
    for s in sections:
        for w in s["waypoints"]:
            route["children"].append(w.pop("_node"))
    objects = [{"name": "Level", "components": [control]}, lighting,
               {"name": "Level Events", "children": events}, player, route,
               {"template": "Reward_Display", "name": "Reward Display", "position": [0.0, -500.0, 0.0]},
               {"name": "Scenery", "children": scenery}]
    objects += people
    objects.append({"name": "Crowd Life", "children": crowd_life})
    objects += extra
    objects.append({"template": "Wardrobe_Middle_Ages", "name": "Wardrobe"})
    return {"name": name, "objects": objects}


def stop(name, pos, speed=4, triggers=None, rot_y=0, wait_for=None):
    w = {"node": "Route/" + name, "moveSpeed": speed, "_node": spot(name, pos, rot_y)}
    if triggers:
        w["triggers"] = triggers
    if wait_for:
        w["waitForTrigger"] = wait_for
    return w


def section(waypoints, left=320, right=40):
    return {"waypoints": waypoints, "leftYRotationRange": left, "rightYRotationRange": right}


def lighting(sun_rot=(50, 30, 0), sun_colour=(1, 0.95, 0.85, 1), intensity=1.0, top=(0.35, 0.55, 0.85, 1),
             horizon=(0.85, 0.85, 0.8, 1), fog=None):
    settings = {"type": "LightingSettings", "ambientMode": "Trilight", "skybox": "Gradient",
                "skyTopColor": list(top), "skyHorizonColor": list(horizon)}
    if fog:
        settings.update({"fog": True, "fogColor": list(fog[0]), "fogMode": "Linear", "fogStart": fog[1],
                         "fogEnd": fog[2]})
    return {"name": "Lighting", "rotation": list(sun_rot),
            "components": [{"type": "Light", "intensity": intensity, "color": list(sun_colour)}, settings]}


def crystal(pos, section):
    return {"template": "PowerCrystal", "name": "Power Crystal", "position": list(pos),
            "overrides": {"#CollectablePowerCrystal": {"mySection": section}}}


def portal(pos, section, monologue, into):
    return [
        {"name": "Bonus Portal", "position": list(pos), "layer": 13,
         "components": [{"type": "BonusLevelEntrance", "mySection": section, "collectionTime": 1.0,
                         "innerMonologue": [{"speech": s, "maxWaitTime": 2.5} for s in monologue],
                         "portalGO": "Bonus Portal/Portal Ring", "otherPortalObjects": ["Bonus Portal/Portal Core"],
                         "colliderGO": "Bonus Portal/Portal Collider",
                         "waypoints": [{"node": "Bonus Portal Route/Into the Portal", "moveSpeed": 6}]}],
         "children": [
             mesh("Portal Ring", "Cylinder", (1.1, 0.08, 1.1), "MiddleAges_PortalSwirl", rot=(90, 0, 0), layer=6),
             mesh("Portal Core", "Sphere", (0.45, 0.45, 0.45), "MiddleAges_Flame", pos=(0, 0, -0.05), layer=6),
             {"name": "Portal Collider", "layer": 13,
              "components": [{"type": "SphereCollider", "radius": 0.6, "isTrigger": True}]}]},
        {"name": "Bonus Portal Route", "children": [spot("Into the Portal", into, 0)]},
    ]


def destination(name, text):
    return comp(name, "TriggerDestinationText", destinationString=text)


# --------------------------------------------------------------------------------------------------------------
# Scenery pieces placed in the levels (the templates are written below)


def house(name, pos, rot_y=0, **over):
    o = {"template": "MiddleAges_Timber_House", "name": name, "position": list(pos), "rotation": [0, rot_y, 0]}
    if over:
        o["scale"] = over.get("scale", [1, 1, 1])
    return o


def tpl(template, name, pos, rot_y=0, scale=None):
    o = {"template": template, "name": name, "position": list(pos), "rotation": [0, rot_y, 0]}
    if scale:
        o["scale"] = list(scale)
    return o


def ground(mat, z_centre, length, width=40):
    return mesh("Ground", "Box", (width, 0.2, length), mat, pos=(0, -0.1, z_centre))


def street_of_houses(prefix, z_from, z_to, x, step=7, rot_y=0):
    out = []
    z, i = z_from, 1
    while z <= z_to:
        out.append(house("%s %d" % (prefix, i), (x, 0, z), rot_y))
        z += step
        i += 1
    return out


def moving(name, parts, route_group, points, speed, pos):
    """Props that travel a route of their own, again and again (a horse and cart, a charger): a MovingCar."""
    return group(name, [group("Body", parts)], pos=pos, components=[{
        "type": "MovingCar", "repeat": True, "teleportToStartPoint": True,
        "carBody": route_group + "/" + name + "/Body",
        "bobHeight": 0.04, "bobSpeed": 1.5, "bodyBob": {"keys": [[0, 0, 0, 0], [0.5, 1, 0, 0], [1, 0, 0, 0]]},
        "waypoints": [{"node": route_group + "/" + p, "moveSpeed": speed} for p in points]}])


def torches(prefix, points):
    return [tpl("MiddleAges_Torch", "%s %d" % (prefix, i + 1), p) for i, p in enumerate(points)]


# --------------------------------------------------------------------------------------------------------------
# Templates


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def templates():
    t = {}
    t["MiddleAges_Torch"] = group("MiddleAges_Torch", [
        mesh("Post", "Cylinder", (0.12, 2.2, 0.12), "MiddleAges_Timber", pos=(0, 1.1, 0)),
        mesh("Cup", "Cylinder", (0.24, 0.2, 0.24), "MiddleAges_Iron", pos=(0, 2.25, 0)),
        mesh("Flame", "Sphere", (0.22, 0.34, 0.22), "MiddleAges_Flame", pos=(0, 2.48, 0)),
        {"name": "Glow", "position": [0, 2.6, 0],
         "components": [{"type": "Light", "lightType": "Point", "color": [1.0, 0.65, 0.3], "intensity": 1.3,
                         "range": 5.0}]},
    ])
    t["MiddleAges_Timber_House"] = group("MiddleAges_Timber_House", [
        mesh("Stone Base", "Box", (5.0, 2.4, 5.0), "MiddleAges_Stone", pos=(0, 1.2, 0)),
        mesh("Upper Storey", "Box", (5.4, 2.4, 5.4), "MiddleAges_Plaster", pos=(0, 3.6, 0)),
        mesh("Beam Low", "Box", (5.5, 0.2, 5.5), "MiddleAges_Timber", pos=(0, 2.45, 0)),
        mesh("Beam High", "Box", (5.5, 0.2, 5.5), "MiddleAges_Timber", pos=(0, 4.75, 0)),
        mesh("Post Left", "Box", (0.2, 2.4, 5.5), "MiddleAges_Timber", pos=(-2.65, 3.6, 0)),
        mesh("Post Right", "Box", (0.2, 2.4, 5.5), "MiddleAges_Timber", pos=(2.65, 3.6, 0)),
        mesh("Roof", "Cone", (5.2, 2.6, 5.2), "MiddleAges_RoofTile", pos=(0, 6.1, 0), rot=(0, 45, 0)),
        mesh("Door", "Box", (1.1, 1.9, 5.1), "MiddleAges_Timber", pos=(0, 0.95, 0)),
        mesh("Window", "Box", (0.8, 0.7, 5.5), "MiddleAges_Window_Lit", pos=(1.4, 3.7, 0)),
    ])
    t["MiddleAges_Market_Stall"] = group("MiddleAges_Market_Stall", [
        mesh("Counter", "Box", (2.4, 0.9, 1.0), "MiddleAges_Timber", pos=(0, 0.45, 0)),
        mesh("Post Left", "Box", (0.1, 2.3, 0.1), "MiddleAges_Timber", pos=(-1.15, 1.15, -0.45)),
        mesh("Post Right", "Box", (0.1, 2.3, 0.1), "MiddleAges_Timber", pos=(1.15, 1.15, -0.45)),
        mesh("Awning", "Box", (2.7, 0.08, 1.6), "MiddleAges_BannerRed", pos=(0, 2.3, 0.1), rot=(-12, 0, 0)),
        mesh("Apples", "Sphere", (0.6, 0.25, 0.4), "MiddleAges_Apple", pos=(-0.6, 0.98, 0.1)),
        mesh("Cabbages", "Sphere", (0.6, 0.3, 0.4), "MiddleAges_Cabbage", pos=(0.1, 1.0, 0.1)),
        mesh("Loaves", "Capsule", (0.5, 0.2, 0.25), "MiddleAges_Bread", pos=(0.75, 0.98, 0.1), rot=(0, 0, 90)),
    ])
    t["MiddleAges_Castle_Tower"] = group("MiddleAges_Castle_Tower", [
        mesh("Tower", "Cylinder", (4.0, 11.0, 4.0), "MiddleAges_Stone", pos=(0, 5.5, 0)),
        mesh("Parapet", "Cylinder", (4.6, 1.0, 4.6), "MiddleAges_StoneDark", pos=(0, 11.3, 0)),
        mesh("Cap", "Cone", (4.2, 3.2, 4.2), "MiddleAges_Slate", pos=(0, 13.4, 0)),
        mesh("Flag Pole", "Cylinder", (0.08, 2.0, 0.08), "MiddleAges_Timber", pos=(0, 15.6, 0)),
        mesh("Flag", "Box", (1.2, 0.7, 0.04), "MiddleAges_BannerBlue", pos=(0.6, 16.2, 0)),
        mesh("Arrow Slit", "Box", (0.3, 1.2, 4.05), "MiddleAges_Iron", pos=(0, 7.0, 0)),
    ])
    t["MiddleAges_Castle_Wall"] = group("MiddleAges_Castle_Wall", [
        mesh("Wall", "Box", (10.0, 7.0, 2.0), "MiddleAges_Stone", pos=(0, 3.5, 0)),
        mesh("Walkway", "Box", (10.0, 0.3, 2.6), "MiddleAges_StoneDark", pos=(0, 7.1, 0)),
    ] + [mesh("Merlon %d" % (i + 1), "Box", (0.9, 0.9, 0.6), "MiddleAges_StoneDark",
              pos=(-4.5 + i * 1.5, 7.7, -0.9)) for i in range(7)])
    t["MiddleAges_Horse"] = group("MiddleAges_Horse", [
        mesh("Body", "Capsule", (0.75, 1.9, 0.75), "MiddleAges_HorseBrown", pos=(0, 1.25, 0), rot=(90, 0, 0)),
        mesh("Neck", "Capsule", (0.4, 1.0, 0.45), "MiddleAges_HorseBrown", pos=(0, 1.75, 0.85), rot=(35, 0, 0)),
        mesh("Head", "Capsule", (0.3, 0.75, 0.38), "MiddleAges_HorseBrown", pos=(0, 2.05, 1.3), rot=(100, 0, 0)),
        mesh("Mane", "Box", (0.1, 0.8, 0.25), "MiddleAges_HorseBlack", pos=(0, 1.95, 0.72), rot=(35, 0, 0)),
        mesh("Tail", "Capsule", (0.14, 0.8, 0.14), "MiddleAges_HorseBlack", pos=(0, 1.1, -1.05), rot=(-25, 0, 0)),
        mesh("Leg FL", "Cylinder", (0.16, 1.0, 0.16), "MiddleAges_HorseBrown", pos=(-0.22, 0.5, 0.62)),
        mesh("Leg FR", "Cylinder", (0.16, 1.0, 0.16), "MiddleAges_HorseBrown", pos=(0.22, 0.5, 0.62)),
        mesh("Leg BL", "Cylinder", (0.16, 1.0, 0.16), "MiddleAges_HorseBrown", pos=(-0.22, 0.5, -0.62)),
        mesh("Leg BR", "Cylinder", (0.16, 1.0, 0.16), "MiddleAges_HorseBrown", pos=(0.22, 0.5, -0.62)),
        mesh("Saddle", "Box", (0.8, 0.12, 0.6), "MiddleAges_BannerRed", pos=(0, 1.62, 0.05)),
    ])
    t["MiddleAges_Cart"] = group("MiddleAges_Cart", [
        mesh("Bed", "Box", (1.6, 0.5, 2.6), "MiddleAges_Timber", pos=(0, 0.9, 0)),
        mesh("Hay", "Sphere", (1.4, 0.8, 2.2), "MiddleAges_Hay", pos=(0, 1.3, 0)),
        mesh("Wheel Left", "Cylinder", (1.1, 0.12, 1.1), "MiddleAges_Timber", pos=(-0.86, 0.55, 0), rot=(0, 0, 90)),
        mesh("Wheel Right", "Cylinder", (1.1, 0.12, 1.1), "MiddleAges_Timber", pos=(0.86, 0.55, 0),
             rot=(0, 0, 90)),
        mesh("Shafts", "Box", (1.0, 0.08, 1.8), "MiddleAges_Timber", pos=(0, 0.75, 2.1)),
    ])
    t["MiddleAges_Well"] = group("MiddleAges_Well", [
        mesh("Ring", "Cylinder", (1.6, 0.9, 1.6), "MiddleAges_Stone", pos=(0, 0.45, 0)),
        mesh("Water", "Cylinder", (1.3, 0.05, 1.3), "MiddleAges_Water", pos=(0, 0.85, 0)),
        mesh("Post Left", "Box", (0.12, 1.8, 0.12), "MiddleAges_Timber", pos=(-0.75, 1.4, 0)),
        mesh("Post Right", "Box", (0.12, 1.8, 0.12), "MiddleAges_Timber", pos=(0.75, 1.4, 0)),
        mesh("Roof", "Cone", (1.9, 0.8, 1.9), "MiddleAges_Thatch", pos=(0, 2.6, 0), rot=(0, 45, 0)),
        mesh("Bucket", "Cylinder", (0.3, 0.3, 0.3), "MiddleAges_Timber", pos=(0, 1.7, 0)),
    ])
    t["MiddleAges_Banner"] = group("MiddleAges_Banner", [
        mesh("Pole", "Cylinder", (0.1, 4.0, 0.1), "MiddleAges_Timber", pos=(0, 2.0, 0)),
        mesh("Cross Bar", "Box", (1.1, 0.08, 0.08), "MiddleAges_Timber", pos=(0, 3.9, 0)),
        mesh("Cloth", "Box", (1.0, 1.6, 0.04), "MiddleAges_BannerRed", pos=(0, 3.05, 0)),
        mesh("Emblem", "Sphere", (0.4, 0.4, 0.06), "MiddleAges_BannerGold", pos=(0, 3.15, 0.03)),
    ])
    t["MiddleAges_Tent"] = group("MiddleAges_Tent", [
        mesh("Wall", "Cylinder", (3.6, 2.0, 3.6), "MiddleAges_Canvas", pos=(0, 1.0, 0)),
        mesh("Roof", "Cone", (4.0, 1.8, 4.0), "MiddleAges_BannerBlue", pos=(0, 2.9, 0)),
        mesh("Pennant Pole", "Cylinder", (0.06, 1.2, 0.06), "MiddleAges_Timber", pos=(0, 4.2, 0)),
        mesh("Pennant", "Box", (0.6, 0.3, 0.03), "MiddleAges_BannerGold", pos=(0.3, 4.6, 0)),
    ])
    t["MiddleAges_Arrow"] = group("MiddleAges_Arrow", [
        mesh("Shaft", "Cylinder", (0.04, 0.9, 0.04), "MiddleAges_Timber", rot=(90, 0, 0)),
        mesh("Head", "Cone", (0.09, 0.16, 0.09), "MiddleAges_Iron", pos=(0, 0, 0.5), rot=(90, 0, 0)),
        mesh("Fletching", "Box", (0.14, 0.14, 0.18), "MiddleAges_Canvas", pos=(0, 0, -0.4)),
    ], active=False)
    t["MiddleAges_Ladder"] = group("MiddleAges_Ladder", [
        mesh("Rail Left", "Box", (0.08, 4.2, 0.08), "MiddleAges_Timber", pos=(-0.3, 2.1, 0)),
        mesh("Rail Right", "Box", (0.08, 4.2, 0.08), "MiddleAges_Timber", pos=(0.3, 2.1, 0)),
    ] + [mesh("Rung %d" % (i + 1), "Box", (0.6, 0.06, 0.06), "MiddleAges_Timber", pos=(0, 0.4 + i * 0.5, 0))
         for i in range(8)])
    for name, data in t.items():
        data["name"] = name
        write("templates/middle_ages/%s.json" % name, data)


def wardrobe():
    skins = ["Char_Skin_Light", "Char_Skin_Tan", "Char_Skin_Dark", "Char_Skin_Deep"]
    # (tunic, hose, hat, hat colour or hair)
    outfits = [
        ("Red", "Brown", "Beanie", "MiddleAges_Hood_Brown", "red tunic, brown hood"),
        ("Green", "Grey", "None", "Char_Hair_Dark", "green tunic, dark hair"),
        ("Undyed", "Brown", "Hat", "MiddleAges_Straw", "undyed smock, straw hat"),
        ("Blue", "Red", "None", "Char_Hair_Blond", "blue tunic, blond"),
        ("Brown", "Green", "Beanie", "MiddleAges_Hood_Green", "brown tunic, green hood"),
        ("Ochre", "Brown", "None", "Char_Hair_Red", "ochre tunic, red hair"),
        ("Purple", "Grey", "Hat", "MiddleAges_Felt_Black", "purple doublet, black felt hat"),
        ("Undyed", "Grey", "Beanie", "MiddleAges_Hood_Grey", "undyed smock, grey coif"),
        ("Red", "Green", "None", "Char_Hair_Grey", "red tunic, grey hair"),
        ("Green", "Brown", "Hat", "MiddleAges_Straw", "green tunic, straw hat"),
        ("Blue", "Grey", "Beanie", "MiddleAges_Hood_Red", "blue tunic, red hood"),
        ("Brown", "Brown", "None", "Char_Hair_Dark", "brown tunic, dark hair"),
        ("Ochre", "Green", "Beanie", "MiddleAges_Hood_Brown", "ochre tunic, brown hood"),
        ("Purple", "Red", "None", "Char_Hair_Blond", "purple doublet, blond"),
        ("Undyed", "Green", "None", "Char_Hair_Red", "undyed smock, red hair"),
        ("Red", "Grey", "Hat", "MiddleAges_Felt_Black", "red tunic, black felt hat"),
        ("Green", "Red", "Beanie", "MiddleAges_Hood_Grey", "green tunic, grey coif"),
        ("Blue", "Brown", "None", "Char_Hair_Grey", "blue tunic, grey hair"),
    ]
    looks = []
    for i, (tunic, hose, hat, extra, name) in enumerate(outfits):
        look = {"name": name, "skin": skins[(i * 3) % 4], "shirt": "MiddleAges_Tunic_" + tunic,
                "trousers": "MiddleAges_Hose_" + hose, "hat": hat,
                "height": round(0.94 + ((i * 7) % 13) * 0.01, 2)}
        if hat == "None":
            look["hair"] = extra
        else:
            look["hatColour"] = extra
        looks.append(look)
    write("templates/Wardrobe_Middle_Ages.json",
          {"name": "Wardrobe", "components": [{"type": "Wardrobe", "looks": looks}]})


# --------------------------------------------------------------------------------------------------------------
# Level 1: the market square on a bright morning. Two sections, four aliens.


def market_square():
    s1, s2 = "Section 1 - The Stalls", "Section 2 - The Town Well"
    cl1, cl2 = "Crowd Life/The Stalls", "Crowd Life/The Town Well"
    sections = [
        section([stop("Section 1 Stop 1", (0, 0, 2), 4), stop("Section 1 Stop 2", (0, 0, 6), 3)]),
        section([stop("Section 2 Stop 1", (0, 0, 24), 5,
                      [trig("Level Events/Next Stop"), trig("Level Events/Next Stop", 2.5, True),
                       trig("Level Events/Church Bells", 1.0)])]),
    ]
    events = [destination("Next Stop", "NEXT STOP\nTHE TOWN WELL"),
              comp("Church Bells", "TriggerSFX", sfxToPlay="Choir", varyPitch=0.05)]
    scenery = [ground("MiddleAges_Cobbles", 30, 90)]
    scenery += street_of_houses("House West", 4, 50, -10, 7, 90)
    scenery += street_of_houses("House East", 7, 50, 10, 7, -90)
    scenery += [
        tpl("MiddleAges_Market_Stall", "Apple Stall", (-4.2, 0, 16), 90),
        tpl("MiddleAges_Market_Stall", "Bread Stall", (4.4, 0, 15), -90),
        tpl("MiddleAges_Market_Stall", "Cabbage Stall", (-4.6, 0, 21), 80),
        tpl("MiddleAges_Cart", "Hay Cart", (3.6, 0, 19.5), 20),
        tpl("MiddleAges_Horse", "Cart Horse", (5.0, 0, 23), 200),
        tpl("MiddleAges_Well", "Town Well", (0.6, 0, 37)),
        tpl("MiddleAges_Castle_Tower", "Church Tower", (0, 0, 58)),
        tpl("MiddleAges_Banner", "Guild Banner", (-6.5, 0, 30)),
    ]
    scenery += torches("Torch", [(-6.5, 0, 12), (6.5, 0, 12), (6.5, 0, 32), (-6.0, 0, 40)])
    people = [
        group(s1, [
            citizen(1, "Apple Seller", s1, 0, (-3.0, 0, 15.5), 100, startAnim="StandTalk"),
            alien("Bread Buyer", 0, (3.0, 0, 14.0), 250),
            citizen(2, "Farmer with a Basket", s1, 0, (0.8, 0, 13.0), 180, startAnim="Carry_Object",
                    scriptedNormal=[cl1 + "/Wait for Section 1#SAWaitForLevelStart",
                                    cl1 + "/Farmer Browses the Stalls#SAMoveWaypoints",
                                    cl1 + "/Walk Again#SAChooseNextSA"]),
            alien("Loiterer by the Cart", 0, (2.2, 0, 18.0), 200),
            citizen(3, "Baker", s1, 0, (-1.6, 0, 17.0), 170,
                    reactTo=[ref(s1, "Disguised Alien - Bread Buyer")],
                    scriptedEscape=[cl1 + "/Baker Runs Home#SAMoveWaypoints", cl1 + "/Gone#SARemoveCharacter"]),
        ]),
        group(s2, [
            alien("Water Carrier", 1, (-1.4, 0, 34.5), 170),
            citizen(1, "Washerwoman", s2, 1, (1.8, 0, 34.0), 200, startAnim="Sit_Nod"),
            alien("Pilgrim", 1, (4.2, 0, 39.0), 200,
                  reactTo=[ref(s2, "Disguised Alien - Water Carrier")],
                  scriptedCower=[cl2 + "/Pilgrim Dashes Behind the Well#SAMoveWaypoints",
                                 cl2 + "/Duck Down#SAChangeAnimation"]),
            citizen(2, "Town Crier", s2, 1, (-2.6, 0, 38.0), 160, startAnim="Wave"),
            citizen(3, "Goose Girl", s2, 1, (0.0, 0, 32.5), 180,
                    scriptedNormal=[cl2 + "/Wait for Section 2#SAWaitForLevelStart",
                                    cl2 + "/Goose Girl Circles the Well#SAMoveWaypoints",
                                    cl2 + "/Walk Again#SAChooseNextSA"]),
        ]),
    ]
    crowd = [
        group("The Stalls", shared_crowd_actions(0) + [
            spot("Stall Corner West", (-1.6, 0, 14.2)), spot("Stall Corner East", (1.2, 0, 16.4)),
            spot("Back to the Fountain", (0.8, 0, 13.0)),
            walk("Farmer Browses the Stalls", cl1, ["Stall Corner West", "Stall Corner East", "Back to the Fountain"],
                 1.6),
            spot("Baker's Door", (-8.5, 0, 18.0)),
            run_off("Baker Runs Home", cl1, ["Baker's Door"], 4.5),
        ]),
        group("The Town Well", shared_crowd_actions(1) + [
            spot("Behind the Well", (1.4, 0, 39.2)),
            dash("Pilgrim Dashes Behind the Well", cl2, ["Behind the Well"], 4.0),
            spot("Well West", (-1.0, 0, 34.0)), spot("Well Front", (0.0, 0, 33.0)), spot("Well East", (1.0, 0, 33.6)),
            walk("Goose Girl Circles the Well", cl2, ["Well West", "Well Front", "Well East", "Well Front"], 1.2),
        ]),
    ]
    # A farmer's horse and cart crosses the far side of the square, again and again.
    traffic = group("Square Traffic", [
        spot("Lane West", (-14, 0, 46), 90), spot("Lane East", (14, 0, 46), 90),
        moving("Passing Hay Cart", [tpl("MiddleAges_Horse", "Horse", (0, 0, 2.6)),
                                    tpl("MiddleAges_Cart", "Cart", (0, 0, 0))],
               "Square Traffic", ["Lane West", "Lane East"], 2.2, (-14, 0, 46))])
    extra = [crystal((-3.8, 2.7, 16.4), 0), traffic]
    light = lighting((45, 35, 0), (1, 0.96, 0.86, 1), 1.0, (0.38, 0.6, 0.9, 1), (0.92, 0.88, 0.78, 1))
    return level_scene("Market Square", sections, light, events, scenery, people, crowd, extra)


# --------------------------------------------------------------------------------------------------------------
# Level 2: the castle gate. Three sections, six aliens; a ladder held by an alien, the bonus portal, the ram
# at the gate and the archers' volleys from the wall.


def castle_gate():
    s1, s2, s3 = "Section 1 - The Drawbridge Road", "Section 2 - The Siege Ladder", "Section 3 - The Gatehouse"
    cl1, cl2, cl3 = "Crowd Life/The Drawbridge Road", "Crowd Life/The Siege Ladder", "Crowd Life/The Gatehouse"
    volley = [trig("Gate Siege/Archers' Butt#TriggerArrowFlight", 1.0 + 0.45 * i) for i in range(5)]
    sections = [
        section([stop("Section 1 Stop 1", (0, 0, 2), 4)]),
        section([stop("Section 2 Stop 1", (0, 0, 22), 5), stop("Section 2 Stop 2", (0.5, 0, 25), 3)]),
        section([stop("Section 3 Stop 1", (0, 0, 44), 5,
                      [trig("Level Events/Next Stop"), trig("Level Events/Next Stop", 2.5, True),
                       trig("Gate Siege/Ram#TriggerRam", 1.0)] + volley)]),
    ]
    events = [destination("Next Stop", "NEXT STOP\nTHE GATEHOUSE"),
              comp("Ladder Crash", "TriggerSFX", sfxToPlay="HeavyPunch", varyPitch=0.05),
              comp("Ladder Shake", "TriggerCameraShake", shakeTime=0.3)]
    scenery = [ground("MiddleAges_Mud", 30, 100), mesh("Road", "Box", (5, 0.05, 70), "MiddleAges_Cobbles",
                                                       pos=(0, 0.02, 25)),
               mesh("Moat", "Box", (60, 0.1, 4), "MiddleAges_Water", pos=(0, 0.03, 57)),
               mesh("Drawbridge", "Box", (4, 0.3, 5), "MiddleAges_Timber", pos=(0, 0.2, 57)),
               tpl("MiddleAges_Castle_Wall", "Wall West", (-7.5, 0, 61)),
               tpl("MiddleAges_Castle_Wall", "Wall East", (7.5, 0, 61)),
               mesh("Gatehouse", "Box", (5, 10, 3), "MiddleAges_StoneDark", pos=(0, 5, 61.5)),
               mesh("Gate", "Box", (3.2, 4.2, 0.4), "MiddleAges_Timber", pos=(0, 2.1, 59.9)),
               mesh("Portcullis", "Box", (3.4, 0.3, 0.5), "MiddleAges_Iron", pos=(0, 4.4, 59.8)),
               tpl("MiddleAges_Castle_Tower", "Tower West", (-13, 0, 61)),
               tpl("MiddleAges_Castle_Tower", "Tower East", (13, 0, 61)),
               mesh("Guard House", "Box", (5, 4, 6), "MiddleAges_Stone", pos=(-7, 2, 33)),
               mesh("Guard House Roof", "Cone", (6, 2, 7), "MiddleAges_Thatch", pos=(-7, 5, 33), rot=(0, 45, 0)),
               tpl("MiddleAges_Cart", "Supply Cart", (-3.8, 0, 12), -15),
               tpl("MiddleAges_Horse", "Knight's Horse", (4.5, 0, 11), 160),
               tpl("MiddleAges_Horse", "Pack Horse", (5.5, 0, 30), 190),
               tpl("MiddleAges_Tent", "Camp Tent", (8, 0, 18)),
               tpl("MiddleAges_Banner", "Banner West", (-3.2, 0, 54)),
               tpl("MiddleAges_Banner", "Banner East", (3.2, 0, 54))]
    scenery += torches("Torch", [(-2.8, 0, 20), (2.8, 0, 20), (-2.8, 0, 40), (2.8, 0, 40)])
    ladder_holder = "Disguised Alien - Man at the Ladder"
    people = [
        group(s1, [
            alien("Squire with a Lance", 0, (-2.0, 0, 11.0), 170),
            citizen(1, "Carter", s1, 0, (-2.2, 0, 13.6), 150, startAnim="Carry_Object"),
            citizen(2, "Knight in Waiting", s1, 0, (3.0, 0, 12.5), 200, startAnim="Shield"),
            alien("Peddler", 0, (1.0, 0, 14.5), 185,
                  scriptedNormal=[cl1 + "/Wait for Section 1#SAWaitForLevelStart",
                                  cl1 + "/Peddler Crosses the Road#SAMoveWaypoints",
                                  cl1 + "/Walk Again#SAChooseNextSA"]),
            citizen(3, "Pilgrim", s1, 0, (1.4, 0, 10.2), 180,
                    reactTo=[ref(s1, "Disguised Alien - Squire with a Lance")],
                    scriptedEscape=[cl1 + "/Pilgrim Runs for the Camp#SAMoveWaypoints", cl1 + "/Gone#SARemoveCharacter"]),
        ]),
        group(s2, [
            alien("Man at the Ladder", 1, (-3.6, 0, 33.6), 120, startAnim="Hold_Up"),
            citizen(1, "Guard", s2, 1, (-1.2, 0, 35.0), 180, startAnim="Shield"),
            citizen(3, "Stable Boy", s2, 1, (3.0, 0, 34.0), 200,
                    reactTo=[ref(s2, ladder_holder), ref(s2, "Disguised Alien - Water Bearer")],
                    scriptedEscape=[cl2 + "/Stable Boy Runs for the Horses#SAMoveWaypoints",
                                    cl2 + "/Gone#SARemoveCharacter"]),
            alien("Water Bearer", 1, (1.0, 0, 36.5), 175),
            citizen(2, "Fletcher", s2, 1, (2.0, 0, 31.5), 190, startAnim="StandTalk"),
        ]),
        group(s3, [
            alien("Herald", 2, (-1.6, 0, 54.0), 180, startAnim="Wave"),
            citizen(1, "Ram Hand Left", s3, 2, (-0.9, 0, 52.8), 0, startAnim="Pushing"),
            citizen(2, "Ram Hand Right", s3, 2, (0.9, 0, 52.8), 0, startAnim="Pushing"),
            infected("Sentry with a Cold", 2, (2.6, 0, 53.5), 200),
            alien("Archer on the Bank", 2, (-3.4, 0, 51.5), 160, startAnim="Shoot_Bow",
                  reactTo=[ref(s3, "Disguised Alien - Herald")],
                  scriptedCower=[cl3 + "/Archer Ducks Behind the Banner#SAMoveWaypoints",
                                 cl3 + "/Duck Down#SAChangeAnimation"]),
            citizen(3, "Washer at the Moat", s3, 2, (3.6, 0, 51.0), 210, startAnim="Sit_Nod"),
        ]),
    ]
    crowd = [
        group("The Drawbridge Road", shared_crowd_actions(0) + [
            spot("Road West", (-1.2, 0, 15.0)), spot("Road East", (2.0, 0, 15.5)),
            walk("Peddler Crosses the Road", cl1, ["Road West", "Road East"], 1.3),
            spot("Camp Flap", (7.0, 0, 17.0)),
            run_off("Pilgrim Runs for the Camp", cl1, ["Camp Flap"], 4.5),
        ]),
        group("The Siege Ladder", shared_crowd_actions(1) + [
            spot("By the Pack Horse", (5.4, 0, 28.5)),
            run_off("Stable Boy Runs for the Horses", cl2, ["By the Pack Horse"], 4.5),
        ]),
        group("The Gatehouse", shared_crowd_actions(2) + [
            spot("Behind the Banner", (-3.0, 0, 54.8)),
            dash("Archer Ducks Behind the Banner", cl3, ["Behind the Banner"], 4.0),
        ]),
    ]
    ladder = group("Siege Ladder", [tpl("MiddleAges_Ladder", "Ladder", (0, 0, 0))], pos=(-4.2, 0, 34.0),
                   rot=(0, 0, 14),
                   components=[{"type": "LadderFall", "ladderHoldingCharacter": ref(s2, ladder_holder),
                                "targetRotationVector": [0, 0, -80], "fallTime": 0.9, "triggerTime": 0.8,
                                "interactOnFall": [trig("Level Events/Ladder Crash"),
                                                   trig("Level Events/Ladder Shake")]}])
    siege = group("Gate Siege", [
        group("Ram", [
            mesh("Log", "Cylinder", (0.5, 3.4, 0.5), "MiddleAges_Timber", pos=(0, 1.0, 0), rot=(90, 0, 0)),
            mesh("Iron Head", "Sphere", (0.62, 0.62, 0.62), "MiddleAges_Iron", pos=(0, 1.0, 1.75)),
            mesh("Frame", "Box", (1.4, 0.15, 2.6), "MiddleAges_Timber", pos=(0, 2.1, 0)),
        ], pos=(0, 0, 55.0), components=[
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "TriggerRam", "pushingCharacters": [ref(s3, "Citizen - Ram Hand Left"),
                                                         ref(s3, "Citizen - Ram Hand Right")],
             "windUpGO": "Gate Siege/Ram Wind Up", "doorHitGO": "Gate Siege/Ram at the Gate",
             "ramRB": "Gate Siege/Ram#Rigidbody", "windUpWait": 0.6, "windUpTime": 0.9, "doorHitTime": 0.35,
             "doorHitWait": 0.4}]),
        spot("Ram Wind Up", (0, 0, 55.0)), spot("Ram at the Gate", (0, 0, 57.8)),
        {"name": "Archers' Butt", "position": [6.2, 1.2, 51.0],
         "components": [{"type": "TriggerArrowFlight", "arrowTemplate": "MiddleAges_Arrow",
                         "arrowInWorld": "Gate Siege/Wall Archers", "targetWidth": 0.35, "forwardSpeed": 18}],
         "children": [mesh("Straw Target", "Cylinder", (1.2, 0.3, 1.2), "MiddleAges_Hay", rot=(90, 0, 0))]},
        spot("Wall Archers", (5.0, 7.6, 60.0), 200),
    ])
    extra = [ladder, siege, crystal((-3.2, 3.0, 53.0), 2)]
    extra += portal((4.0, 1.6, 36.2), 1, ["That shimmer by the fletcher is no trick of the light.",
                                          "A portal! Something glitters on the other side."], (3.6, 0, 35.4))
    light = lighting((40, 60, 0), (1, 0.93, 0.8, 1), 1.0, (0.45, 0.6, 0.85, 1), (0.9, 0.82, 0.7, 1))
    return level_scene("Castle Gate", sections, light, events, scenery, people, crowd, extra)


# --------------------------------------------------------------------------------------------------------------
# Level 3: a torchlit alley at dusk. Three sections, seven aliens; night falls over the second, and a thunder
# storm over the tavern yard lights the crowd up, aliens and all, in its flashes.


def torchlit_alley():
    s1, s2, s3 = "Section 1 - Cooper's Row", "Section 2 - The Chandlery", "Section 3 - The Tavern Yard"
    cl1, cl2, cl3 = "Crowd Life/Cooper's Row", "Crowd Life/The Chandlery", "Crowd Life/The Tavern Yard"
    sections = [
        section([stop("Section 1 Stop 1", (0, 0, 2), 4), stop("Section 1 Stop 2", (-0.5, 0, 5), 3)]),
        section([stop("Section 2 Stop 1", (0, 0, 21), 5, [trig("Level Events/Night Falls"),
                                                          trig("Level Events/Sun Sets"),
                                                          trig("Level Events/Storm#TriggerFlashReveal", 4.0)])]),
        section([stop("Section 3 Stop 1", (0, 0, 40), 5,
                      [trig("Level Events/Next Stop"), trig("Level Events/Next Stop", 2.5, True),
                       trig("Level Events/Thunder", 1.5), trig("Level Events/Thunder Shake", 1.5)])]),
    ]
    dusk_sky = {"skybox": "Gradient", "skyTopColor": [0.3, 0.3, 0.55, 1], "skyHorizonColor": [0.95, 0.55, 0.35, 1],
                "skyBottomColor": [0.3, 0.25, 0.2, 1]}
    night_sky = {"skybox": "Gradient", "skyTopColor": [0.03, 0.04, 0.12, 1],
                 "skyHorizonColor": [0.18, 0.14, 0.26, 1], "skyBottomColor": [0.06, 0.05, 0.08, 1]}
    events = [
        destination("Next Stop", "NEXT STOP\nTHE TAVERN YARD"),
        comp("Night Falls", "ModifyLighting", changeSky=True, skyColorStart=[0.6, 0.5, 0.55, 1],
             skyColorEnd=[0.16, 0.16, 0.3, 1], equatorColorStart=[0.55, 0.42, 0.35, 1],
             equatorColorEnd=[0.25, 0.2, 0.28, 1], groundColorStart=[0.25, 0.2, 0.15, 1],
             groundColorEnd=[0.1, 0.08, 0.1, 1], triggerTime=5, changeSkyBox=True, skyBoxStart=dusk_sky,
             skyBoxEnd=night_sky),
        comp("Sun Sets", "TriggerChangeDirectionalLight", myLight="Lighting#Light", colorStart=[1, 0.7, 0.45, 1],
             colorEnd=[0.3, 0.3, 0.5, 1], triggerTime=5),
        comp("Thunder", "TriggerSFX", sfxToPlay="Explosion", varyPitch=0.2),
        comp("Thunder Shake", "TriggerCameraShake", shakeTime=0.4),
        {"name": "Storm", "components": [{"type": "TriggerFlashReveal", "flash0": "Level Events/Storm/Flash West#Light",
                                          "flash1": "Level Events/Storm/Flash East#Light",
                                          "stencil": "Level Events/Storm/Lightning Window",
                                          "flashTime": 0.25, "flashWaitRange": [0.6, 1.6]}],
         "children": [
             {"name": "Flash West", "position": [-6, 9, 46],
              "components": [{"type": "Light", "enabled": False, "lightType": "Point", "color": [0.8, 0.85, 1.0],
                              "intensity": 2.2, "range": 22}]},
             {"name": "Flash East", "position": [6, 9, 50],
              "components": [{"type": "Light", "enabled": False, "lightType": "Point", "color": [0.85, 0.85, 1.0],
                              "intensity": 2.2, "range": 22}]},
             {"name": "Lightning Window", "position": [0, 1.6, 47.5], "rotation": [0, 180, 0],
              "components": [{"type": "MeshRenderer", "shape": "Quad", "size": [9, 3.6, 1],
                              "materials": ["Tool_Screen_Glass"], "windowWriter": True}]},
         ]},
        {"name": "Storm Passes", "components": [{"type": "InteractOnVictory", "triggerSection": 2,
                                                 "interactions": [trig("Level Events/Storm#TriggerFlashReveal",
                                                                       reset=True)]}]},
    ]
    scenery = [ground("MiddleAges_Cobbles", 30, 90)]
    scenery += street_of_houses("Row West", 0, 56, -7.5, 6, 90)
    scenery += street_of_houses("Row East", 3, 56, 7.5, 6, -90)
    scenery += [
        tpl("MiddleAges_Cart", "Barrel Cart", (-3.4, 0, 16), 10),
        mesh("Barrel Stack", "Cylinder", (1.0, 1.2, 1.0), "MiddleAges_Timber", pos=(3.8, 0.6, 13.5)),
        mesh("Barrel Top", "Cylinder", (0.9, 1.0, 0.9), "MiddleAges_Timber", pos=(3.8, 1.7, 13.5)),
        mesh("Candle Rack", "Box", (2.2, 1.6, 0.6), "MiddleAges_Timber", pos=(-4.2, 0.8, 31.5)),
        mesh("Tavern", "Box", (10, 5, 5), "MiddleAges_Plaster", pos=(0, 2.5, 54)),
        mesh("Tavern Roof", "Cone", (11, 3, 7), "MiddleAges_Thatch", pos=(0, 6.4, 54), rot=(0, 45, 0)),
        mesh("Tavern Sign", "Box", (1.2, 0.8, 0.08), "MiddleAges_BannerGold", pos=(2.6, 3.6, 51.3)),
        mesh("Tavern Door", "Box", (1.4, 2.2, 0.1), "MiddleAges_Timber", pos=(0, 1.1, 51.45)),
        mesh("Trestle Table", "Box", (3.0, 0.8, 1.0), "MiddleAges_Timber", pos=(-2.2, 0.4, 47.5)),
        tpl("MiddleAges_Horse", "Tethered Horse", (4.8, 0, 47), 250),
    ]
    scenery += torches("Torch", [(-4.6, 0, 11), (4.6, 0, 18), (-4.6, 0, 26), (4.6, 0, 33), (-4.6, 0, 44),
                                 (4.6, 0, 44)])
    people = [
        group(s1, [
            citizen(1, "Cooper", s1, 0, (2.8, 0, 12.4), 200, startAnim="Carry_Object"),
            alien("Apprentice", 0, (-1.5, 0, 12.0), 170),
            citizen(2, "Night Watchman", s1, 0, (0.4, 0, 14.8), 180, startAnim="Hold_Torch",
                    scriptedNormal=[cl1 + "/Wait for Section 1#SAWaitForLevelStart",
                                    cl1 + "/Watchman Walks His Round#SAMoveWaypoints",
                                    cl1 + "/Walk Again#SAChooseNextSA"]),
            alien("Beggar", 0, (-2.4, 0, 15.5), 150, startAnim="Sit_LessNod"),
            citizen(3, "Rat Catcher", s1, 0, (1.6, 0, 10.5), 190,
                    reactTo=[ref(s1, "Disguised Alien - Apprentice"), ref(s1, "Disguised Alien - Beggar")],
                    scriptedEscape=[cl1 + "/Rat Catcher Bolts#SAMoveWaypoints", cl1 + "/Gone#SARemoveCharacter"]),
        ]),
        group(s2, [
            alien("Chandler", 1, (-3.0, 0, 30.5), 120, startAnim="StandTalk"),
            citizen(1, "Monk", s2, 1, (-1.0, 0, 31.5), 200, startAnim="Sit_Meditate"),
            infected("Coughing Tanner", 1, (1.4, 0, 29.0), 190),
            citizen(2, "Candle Buyer", s2, 1, (2.8, 0, 31.0), 220,
                    reactTo=[ref(s2, "Disguised Alien - Chandler")],
                    scriptedEscape=[cl2 + "/Candle Buyer Flees#SAMoveWaypoints", cl2 + "/Gone#SARemoveCharacter"]),
            alien("Lamplighter", 1, (0.4, 0, 33.5), 180, startAnim="Hold_Torch_Mirror",
                  reactTo=[ref(s2, "Disguised Alien - Chandler")],
                  scriptedCower=[cl2 + "/Lamplighter Hides by the Rack#SAMoveWaypoints",
                                 cl2 + "/Duck Down#SAChangeAnimation"]),
            citizen(3, "Widow", s2, 1, (-1.2, 0, 27.0), 160),
        ]),
        group(s3, [
            alien("Tavern Keeper", 2, (0.6, 0, 50.2), 180, startAnim="Stand_Laugh"),
            citizen(1, "Drinker at the Table", s3, 2, (-2.2, 0, 48.5), 180, startAnim="Sitting_Back"),
            alien("Minstrel", 2, (-3.6, 0, 50.0), 150, startAnim="Listen_Music"),
            citizen(2, "Stable Hand", s3, 2, (3.4, 0, 48.5), 230, startAnim="LookAround"),
            alien("Stranger in the Rain", 2, (1.8, 0, 47.0), 190,
                  scriptedNormal=[cl3 + "/Wait for Section 3#SAWaitForLevelStart",
                                  cl3 + "/Stranger Paces the Yard#SAMoveWaypoints",
                                  cl3 + "/Walk Again#SAChooseNextSA"]),
            citizen(3, "Serving Girl", s3, 2, (-0.8, 0, 46.5), 170, startAnim="Carry_Object",
                    reactTo=[ref(s3, "Disguised Alien - Tavern Keeper")],
                    scriptedEscape=[cl3 + "/Serving Girl Runs Inside#SAMoveWaypoints",
                                    cl3 + "/Gone#SARemoveCharacter"]),
        ]),
    ]
    crowd = [
        group("Cooper's Row", shared_crowd_actions(0) + [
            spot("Round West", (-0.6, 0, 13.6)), spot("Round East", (1.2, 0, 13.8)), spot("Round Back", (0.4, 0, 14.8)),
            walk("Watchman Walks His Round", cl1, ["Round West", "Round East", "Round Back"], 1.1),
            spot("Down the Alley", (5.5, 0, 9.0)),
            run_off("Rat Catcher Bolts", cl1, ["Down the Alley"], 4.5),
        ]),
        group("The Chandlery", shared_crowd_actions(1) + [
            spot("Away Up the Row", (5.0, 0, 36.0)),
            run_off("Candle Buyer Flees", cl2, ["Away Up the Row"], 4.5),
            spot("By the Rack", (-3.4, 0, 32.8)),
            dash("Lamplighter Hides by the Rack", cl2, ["By the Rack"], 4.0),
        ]),
        group("The Tavern Yard", shared_crowd_actions(2) + [
            spot("Yard East", (2.6, 0, 47.6)), spot("Yard West", (1.0, 0, 46.8)),
            walk("Stranger Paces the Yard", cl3, ["Yard East", "Yard West"], 1.0),
            spot("Tavern Door", (0.0, 0, 51.0)),
            run_off("Serving Girl Runs Inside", cl3, ["Tavern Door"], 4.0),
        ]),
    ]
    extra = [crystal((4.2, 2.4, 30.2), 1)]
    light = lighting((25, 70, 0), (1, 0.7, 0.45, 1), 0.9, (0.3, 0.3, 0.55, 1), (0.95, 0.55, 0.35, 1))
    return level_scene("Torchlit Alley", sections, light, events, scenery, people, crowd, extra)


# --------------------------------------------------------------------------------------------------------------
# Level 4: the tournament field. Three sections, eight aliens; archers loose at the butts, and a squire swings
# away on a rope from the banner mast when the aliens beside him are zapped.


def tournament_field():
    s1, s2, s3 = "Section 1 - The Lists", "Section 2 - The Pavilions", "Section 3 - The Archery Butts"
    cl1, cl2, cl3 = "Crowd Life/The Lists", "Crowd Life/The Pavilions", "Crowd Life/The Archery Butts"
    volley = [trig("Archery/Butt#TriggerArrowFlight", 1.2 + 0.7 * i) for i in range(6)]
    sections = [
        section([stop("Section 1 Stop 1", (0, 0, 2), 4, [trig("Level Events/Fanfare", 0.5)])]),
        section([stop("Section 2 Stop 1", (-1, 0, 20), 5), stop("Section 2 Stop 2", (-1, 0, 23), 3)]),
        section([stop("Section 3 Stop 1", (0, 0, 42), 5, [trig("Level Events/Next Stop"),
                                                          trig("Level Events/Next Stop", 2.5, True)] + volley)],
                left=325, right=35),
    ]
    events = [destination("Next Stop", "NEXT STOP\nTHE ARCHERY BUTTS"),
              comp("Fanfare", "TriggerSFX", sfxToPlay="Choir", varyPitch=0.1)]
    scenery = [ground("MiddleAges_Grass", 30, 100)]
    scenery += [mesh("Tilt Barrier", "Box", (0.3, 1.2, 30), "MiddleAges_Timber", pos=(-6.5, 0.6, 12))]
    scenery += [mesh("Rail %d" % (i + 1), "Box", (0.15, 1.1, 3.8), "MiddleAges_BannerRed" if i % 2 else
                     "MiddleAges_BannerGold", pos=(6.5, 0.55, 2 + 4 * i)) for i in range(7)]
    scenery += [
        tpl("MiddleAges_Horse", "Charger", (-8.5, 0, 14), 0),
        tpl("MiddleAges_Horse", "Palfrey", (-9.5, 0, 20), 180),
        mesh("Grandstand", "Box", (10, 3, 3), "MiddleAges_Timber", pos=(11, 1.5, 14), rot=(0, 90, 0)),
        mesh("Grandstand Canopy", "Box", (11, 0.2, 4), "MiddleAges_BannerBlue", pos=(11, 4.5, 14), rot=(0, 90, 0)),
        tpl("MiddleAges_Tent", "Red Pavilion", (-6, 0, 33)),
        tpl("MiddleAges_Tent", "Gold Pavilion", (6, 0, 35)),
        tpl("MiddleAges_Tent", "Blue Pavilion", (-9, 0, 42)),
        tpl("MiddleAges_Banner", "Banner 1", (-3.5, 0, 8)),
        tpl("MiddleAges_Banner", "Banner 2", (3.5, 0, 40)),
        mesh("Banner Mast", "Cylinder", (0.2, 8, 0.2), "MiddleAges_Timber", pos=(4.4, 4, 31.5)),
        mesh("Mast Pennant", "Box", (1.6, 0.5, 0.04), "MiddleAges_BannerGreen", pos=(5.2, 7.6, 31.5)),
        tpl("MiddleAges_Castle_Tower", "Distant Keep", (-20, 0, 80)),
        tpl("MiddleAges_Castle_Tower", "Distant Tower", (14, 0, 85)),
        mesh("Butt Stand", "Box", (3, 0.4, 0.6), "MiddleAges_Timber", pos=(5.5, 0.2, 53)),
    ]
    scenery += torches("Torch", [(-2.8, 0, 30), (2.8, 0, 44)])
    people = [
        group(s1, [
            alien("Jousting Knight", 0, (-3.2, 0, 11.5), 160, startAnim="Horse_Lance"),
            citizen(1, "Page", s1, 0, (-1.2, 0, 12.5), 180, startAnim="Carry_Object"),
            alien("Spectator in Red", 0, (3.0, 0, 10.5), 250, startAnim="StandingOvation"),
            citizen(2, "Herald", s1, 0, (1.0, 0, 14.0), 180, startAnim="Wave"),
            citizen(3, "Lady in the Stand", s1, 0, (4.2, 0, 13.5), 250, startAnim="DanceClap"),
            alien("Groom", 0, (-0.2, 0, 10.0), 180,
                  scriptedNormal=[cl1 + "/Wait for Section 1#SAWaitForLevelStart",
                                  cl1 + "/Groom Walks the Lists#SAMoveWaypoints",
                                  cl1 + "/Walk Again#SAChooseNextSA"]),
        ]),
        group(s2, [
            alien("Armourer", 1, (-3.4, 0, 31.0), 130, startAnim="SlashIn"),
            citizen(1, "Squire", s2, 1, (3.2, 0, 31.2), 220,
                    reactTo=[ref(s2, "Disguised Alien - Armourer"), ref(s2, "Disguised Alien - Jester")],
                    scriptedEscape=[cl2 + "/Squire Swings Away#SADaringRopeEscape", cl2 + "/Gone#SARemoveCharacter"]),
            alien("Jester", 1, (0.6, 0, 32.5), 180, startAnim="DanceWiggle"),
            citizen(2, "Tent Maid", s2, 1, (-1.6, 0, 33.5), 170, startAnim="StandTalk"),
            citizen(3, "Old Knight", s2, 1, (1.8, 0, 29.5), 200, startAnim="Sit_Nod"),
        ]),
        group(s3, [
            citizen(1, "Archer", s3, 2, (2.6, 0, 49.0), 20, startAnim="Shoot_Bow"),
            alien("Archer's Mate", 2, (1.2, 0, 49.5), 10, startAnim="Fast_Bow"),
            citizen(2, "Arrow Boy", s3, 2, (-1.0, 0, 51.0), 180,
                    scriptedNormal=[cl3 + "/Wait for Section 3#SAWaitForLevelStart",
                                    cl3 + "/Arrow Boy Fetches Arrows#SAMoveWaypoints",
                                    cl3 + "/Walk Again#SAChooseNextSA"]),
            alien("Bowyer", 2, (-2.8, 0, 50.0), 150, startAnim="StandTalk"),
            infected("Marshal with a Fever", 2, (-1.8, 0, 53.5), 170),
            alien("Wager Taker", 2, (5.0, 0, 51.5), 220,
                  reactTo=[ref(s3, "Disguised Alien - Bowyer")],
                  scriptedCower=[cl3 + "/Wager Taker Hides by the Butts#SAMoveWaypoints",
                                 cl3 + "/Duck Down#SAChangeAnimation"]),
            citizen(3, "Miller", s3, 2, (0.0, 0, 54.5), 180, startAnim="LookAround"),
        ]),
    ]
    rope_pivot = {"name": "Squire Swings Away", "position": [4.4, 7.8, 31.3],
                  "components": [{"type": "SADaringRopeEscape", "statusForAction": "Escaping", "xStart": -25,
                                  "xRopeCatch": -30, "xEnd": 60, "swingTime": 1.6,
                                  "flyingWaypoints": [cl2 + "/Over the Pavilion", cl2 + "/Beyond the Field"],
                                  "flySpeed": 9, "ropeRenderer": cl2 + "/Squire Swings Away#LineRenderer",
                                  "handGO": s2 + "/Citizen - Squire/Outside/Shoulder R/Hand R"},
                                 {"type": "LineRenderer", "positions": [[0, 0, 0], [0, -6, 0]], "startWidth": 0.05,
                                  "endWidth": 0.05, "materials": ["MiddleAges_Rope"]}]}
    crowd = [
        group("The Lists", shared_crowd_actions(0) + [
            spot("Lists North", (0.4, 0, 12.0)), spot("Lists South", (-0.6, 0, 10.4)),
            walk("Groom Walks the Lists", cl1, ["Lists North", "Lists South"], 1.0),
        ]),
        group("The Pavilions", shared_crowd_actions(1) + [
            rope_pivot, spot("Over the Pavilion", (7.0, 6.0, 38.0)), spot("Beyond the Field", (12.0, 2.0, 48.0)),
        ]),
        group("The Archery Butts", shared_crowd_actions(2) + [
            spot("At the Butts", (3.0, 0, 52.4)), spot("Back to the Line", (-1.0, 0, 51.0)),
            walk("Arrow Boy Fetches Arrows", cl3, ["At the Butts", "Back to the Line"], 1.3),
            spot("Behind the Butt Stand", (7.4, 0, 53.8)),
            dash("Wager Taker Hides by the Butts", cl3, ["Behind the Butt Stand"], 4.0),
        ]),
    ]
    archery = group("Archery", [
        {"name": "Butt", "position": [5.5, 1.2, 53.3],
         "components": [{"type": "TriggerArrowFlight", "arrowTemplate": "MiddleAges_Arrow",
                         "arrowInWorld": "Archery/Archers' Line", "targetWidth": 0.3, "forwardSpeed": 20}],
         "children": [mesh("Target", "Cylinder", (1.4, 0.3, 1.4), "MiddleAges_Hay", rot=(90, 0, 0)),
                      mesh("Bull", "Cylinder", (0.5, 0.32, 0.5), "MiddleAges_BannerRed", rot=(90, 0, 0))]},
        spot("Archers' Line", (2.4, 1.5, 49.6), 20),
    ])
    # A riderless charger gallops the far side of the tilt barrier, lap after lap.
    tilt = group("Tilt Run", [
        spot("Tilt South", (-8.5, 0, -4), 0), spot("Tilt North", (-8.5, 0, 30), 0),
        moving("Charger at the Gallop", [tpl("MiddleAges_Horse", "Horse", (0, 0, 0))], "Tilt Run",
               ["Tilt South", "Tilt North"], 7.0, (-8.5, 0, -4))])
    extra = [archery, tilt, crystal((-4.8, 2.0, 52.0), 2)]
    light = lighting((55, 20, 0), (1, 0.97, 0.9, 1), 1.05, (0.3, 0.55, 0.9, 1), (0.85, 0.9, 0.85, 1))
    return level_scene("Tournament Field", sections, light, events, scenery, people, crowd, extra)


# --------------------------------------------------------------------------------------------------------------
# Level 5: the cathedral works at sunset. Four sections, eight aliens and the Zozez Evur; a ladder on the
# scaffold, the masons' crane that snatches a frightened mason away, torches lit as the sun goes down, and the
# king's escape by the siege catapult.


def cathedral_works():
    s1, s2, s3, s4 = ("Section 1 - The Mason's Yard", "Section 2 - The Scaffold", "Section 3 - The Crane",
                      "Section 4 - The Cathedral Square")
    cl1, cl2, cl3, cl4 = ("Crowd Life/The Mason's Yard", "Crowd Life/The Scaffold", "Crowd Life/The Crane",
                          "Crowd Life/The Cathedral Square")
    boss = "Boss - Zozez Evur"
    sections = [
        section([stop("Section 1 Stop 1", (0, 0, 2), 4)]),
        section([stop("Section 2 Stop 1", (0, 0, 20), 5), stop("Section 2 Stop 2", (0.8, 0, 23), 3)]),
        section([stop("Section 3 Stop 1", (0, 0, 40), 5, [trig("Level Events/Dusk"), trig("Level Events/Low Sun"),
                                                          trig("Level Events/Vespers", 1.0)])]),
        section([stop("Section 4 Stop 1", (0, 0, 60), 5, [trig("Level Events/Next Stop"),
                                                          trig("Level Events/Next Stop", 2.5, True)]),
                 stop("Section 4 Stop 2", (0, 0, 63), 3)], left=325, right=35),
    ]
    events = [
        destination("Next Stop", "NEXT STOP\nTHE CATHEDRAL SQUARE"),
        comp("Dusk", "ModifyLighting", changeSky=True, skyColorStart=[0.55, 0.6, 0.7, 1],
             skyColorEnd=[0.5, 0.42, 0.5, 1], equatorColorStart=[0.45, 0.42, 0.4, 1],
             equatorColorEnd=[0.45, 0.38, 0.36, 1], groundColorStart=[0.22, 0.2, 0.16, 1],
             groundColorEnd=[0.2, 0.16, 0.14, 1], triggerTime=6, changeSkyBox=True,
             skyBoxStart={"skybox": "Gradient", "skyTopColor": [0.32, 0.5, 0.8, 1],
                          "skyHorizonColor": [0.9, 0.8, 0.65, 1], "skyBottomColor": [0.3, 0.28, 0.25, 1]},
             skyBoxEnd={"skybox": "Gradient", "skyTopColor": [0.2, 0.15, 0.35, 1],
                        "skyHorizonColor": [0.95, 0.45, 0.25, 1], "skyBottomColor": [0.2, 0.12, 0.1, 1]}),
        comp("Low Sun", "TriggerChangeDirectionalLight", myLight="Lighting#Light", colorStart=[1, 0.95, 0.85, 1],
             colorEnd=[1, 0.78, 0.6, 1], triggerTime=6),
        comp("Vespers", "TriggerSFX", sfxToPlay="Choir", varyPitch=0.0),
        comp("Scaffold Crash", "TriggerSFX", sfxToPlay="HeavyPunch", varyPitch=0.05),
        comp("Scaffold Shake", "TriggerCameraShake", shakeTime=0.35),
    ]
    scenery = [ground("MiddleAges_Mud", 40, 110),
               mesh("Square Paving", "Box", (16, 0.05, 22), "MiddleAges_Cobbles", pos=(0, 0.02, 72)),
               mesh("Cathedral Nave", "Box", (14, 12, 10), "MiddleAges_Stone", pos=(0, 6, 88)),
               mesh("Cathedral Roof", "Box", (14.4, 0.6, 10.4), "MiddleAges_Slate", pos=(0, 12.3, 88)),
               tpl("MiddleAges_Castle_Tower", "Spire West", (-8, 0, 84), scale=(1, 1.4, 1)),
               mesh("Unfinished Tower", "Cylinder", (4.2, 6, 4.2), "MiddleAges_Stone", pos=(8, 3, 84)),
               mesh("Rose Window", "Cylinder", (2.6, 0.2, 2.6), "MiddleAges_StainedGlass", pos=(0, 8, 82.9),
                    rot=(90, 0, 0)),
               mesh("Great Door", "Box", (3, 5, 0.3), "MiddleAges_Timber", pos=(0, 2.5, 82.9)),
               mesh("Stone Blocks", "Box", (2.0, 1.0, 1.2), "MiddleAges_Stone", pos=(-4.0, 0.5, 13.0)),
               mesh("Stone Blocks Top", "Box", (1.2, 0.8, 1.0), "MiddleAges_Stone", pos=(-4.1, 1.4, 13.1)),
               mesh("Mason's Bench", "Box", (2.4, 0.9, 0.9), "MiddleAges_Timber", pos=(3.6, 0.45, 12.0)),
               mesh("Scaffold Deck", "Box", (6, 0.2, 2), "MiddleAges_Timber", pos=(-4.5, 3.6, 34.5)),
               mesh("Scaffold Post 1", "Box", (0.2, 7, 0.2), "MiddleAges_Timber", pos=(-7.4, 3.5, 33.6)),
               mesh("Scaffold Post 2", "Box", (0.2, 7, 0.2), "MiddleAges_Timber", pos=(-1.6, 3.5, 33.6)),
               mesh("Scaffold Post 3", "Box", (0.2, 7, 0.2), "MiddleAges_Timber", pos=(-7.4, 3.5, 35.4)),
               mesh("Scaffold Post 4", "Box", (0.2, 7, 0.2), "MiddleAges_Timber", pos=(-1.6, 3.5, 35.4)),
               mesh("Half-Built Wall", "Box", (7, 6, 1.2), "MiddleAges_Stone", pos=(-4.5, 3, 36.6)),
               tpl("MiddleAges_Cart", "Stone Cart", (4.5, 0, 31), -20),
               tpl("MiddleAges_Horse", "Dray Horse", (5.5, 0, 34.5), 170),
               tpl("MiddleAges_Well", "Square Well", (-5, 0, 72))]
    scenery += torches("Torch", [(-3.2, 0, 46), (3.2, 0, 46), (-4.5, 0, 66), (4.5, 0, 66), (-2.5, 0, 80),
                                 (2.5, 0, 80)])
    ladder_holder = "Disguised Alien - Hod Carrier"
    people = [
        group(s1, [
            alien("Stone Cutter", 0, (-2.4, 0, 12.0), 160, startAnim="SlashIn"),
            citizen(1, "Master Mason", s1, 0, (2.4, 0, 12.8), 200, startAnim="Stand_Arguing"),
            citizen(2, "Apprentice", s1, 0, (1.2, 0, 10.2), 180,
                    reactTo=[ref(s1, "Disguised Alien - Stone Cutter")],
                    scriptedEscape=[cl1 + "/Apprentice Runs Off#SAMoveWaypoints", cl1 + "/Gone#SARemoveCharacter"]),
            alien("Water Boy", 0, (0.8, 0, 14.8), 185,
                  scriptedNormal=[cl1 + "/Wait for Section 1#SAWaitForLevelStart",
                                  cl1 + "/Water Boy Makes His Rounds#SAMoveWaypoints",
                                  cl1 + "/Walk Again#SAChooseNextSA"]),
            citizen(3, "Carver", s1, 0, (4.0, 0, 10.0), 230, startAnim="Sit_Type"),
        ]),
        group(s2, [
            alien("Hod Carrier", 1, (-2.6, 0, 32.4), 150, startAnim="Hold_Up"),
            citizen(1, "Plasterer", s2, 1, (-0.6, 0, 31.0), 190, startAnim="StandTalk"),
            infected("Feverish Carpenter", 1, (1.6, 0, 32.6), 200),
            citizen(2, "Carter", s2, 1, (3.4, 0, 30.0), 230, startAnim="LookAround"),
            alien("Glazier", 1, (0.6, 0, 34.6), 180,
                  reactTo=[ref(s2, ladder_holder)],
                  scriptedCower=[cl2 + "/Glazier Hides by the Cart#SAMoveWaypoints",
                                 cl2 + "/Duck Down#SAChangeAnimation"]),
        ]),
        group(s3, [
            citizen(1, "Mason at the Crane", s3, 2, (-2.6, 0, 50.0), 150, startAnim="Pull_Up",
                    reactTo=[ref(s3, "Disguised Alien - Treadwheel Walker"),
                             ref(s3, "Disguised Alien - Foreman")],
                    scriptedEscape=[cl3 + "/The Crane Snatches the Mason#SACraneEscape",
                                    cl3 + "/Gone#SARemoveCharacter"]),
            alien("Treadwheel Walker", 2, (-4.2, 0, 51.6), 120, startAnim="Pushing"),
            alien("Foreman", 2, (0.8, 0, 51.0), 180, startAnim="Stand_Arguing"),
            citizen(2, "Nun", s3, 2, (2.6, 0, 49.0), 200, startAnim="Sit_Meditate"),
            citizen(3, "Bell Ringer", s3, 2, (3.6, 0, 52.5), 220,
                    scriptedNormal=[cl3 + "/Wait for Section 3#SAWaitForLevelStart",
                                    cl3 + "/Bell Ringer Paces#SAMoveWaypoints",
                                    cl3 + "/Walk Again#SAChooseNextSA"]),
        ]),
        group(s4, [
            citizen(1, "Bishop", s4, 3, (-2.8, 0, 73.0), 160, startAnim="Wave"),
            alien("Verger", 3, (-1.0, 0, 71.0), 175),
            citizen(2, "Pilgrim", s4, 3, (2.4, 0, 71.5), 200, startAnim="Sit_Nod"),
            alien("Beggar at the Door", 3, (-4.4, 0, 74.5), 160, startAnim="Sit_LessNod"),
            citizen(3, "Choir Boy", s4, 3, (-1.6, 0, 69.0), 180, startAnim="Listen_Music"),
        ]),
    ]
    crowd = [
        group("The Mason's Yard", shared_crowd_actions(0) + [
            spot("Bench", (2.0, 0, 14.2)), spot("Blocks", (-0.8, 0, 14.8)), spot("Start", (0.8, 0, 14.8)),
            walk("Water Boy Makes His Rounds", cl1, ["Bench", "Blocks", "Start"], 1.2),
            spot("Out of the Yard", (7.0, 0, 16.0)),
            run_off("Apprentice Runs Off", cl1, ["Out of the Yard"], 4.5),
        ]),
        group("The Scaffold", shared_crowd_actions(1) + [
            spot("Behind the Stone Cart", (4.2, 0, 33.2)),
            dash("Glazier Hides by the Cart", cl2, ["Behind the Stone Cart"], 4.0),
        ]),
        group("The Crane", shared_crowd_actions(2) + [
            spot("Pace North", (3.0, 0, 53.8)), spot("Pace South", (3.8, 0, 51.6)),
            walk("Bell Ringer Paces", cl3, ["Pace North", "Pace South"], 0.9),
            {"name": "The Crane Snatches the Mason", "components": [{
                "type": "SACraneEscape", "statusForAction": "Escaping", "craneArm": "Crane/Jib",
                "craneHook": "Crane/Jib/Hook", "grabTime": 0.6, "delayTime": 0.3, "totalDegrees": 140,
                "spinTime": 1.4, "coolDownTotalDegrees": 40, "flyAwayVector": [-3, 6, 6], "endWait": 1.5}]},
        ]),
        group("The Cathedral Square", shared_crowd_actions(3)),
    ]
    ladder = group("Scaffold Ladder", [tpl("MiddleAges_Ladder", "Ladder", (0, 0, 0))], pos=(-3.0, 0, 33.4),
                   rot=(-18, 0, 0),
                   components=[{"type": "LadderFall", "ladderHoldingCharacter": ref(s2, ladder_holder),
                                "targetRotationVector": [-80, 0, 0], "fallTime": 1.0, "triggerTime": 0.9,
                                "interactOnFall": [trig("Level Events/Scaffold Crash"),
                                                   trig("Level Events/Scaffold Shake")]}])
    # The jib rests tipped up 40 degrees, pointing at the mason; the hook hangs from its tip.
    crane = group("Crane", [
        mesh("Mast", "Box", (0.4, 6.4, 0.4), "MiddleAges_Timber", pos=(-6.4, 3.2, 50.0)),
        mesh("Treadwheel", "Cylinder", (3.0, 0.6, 3.0), "MiddleAges_Timber", pos=(-6.4, 1.6, 51.6), rot=(0, 0, 90)),
        group("Jib", [
            mesh("Beam", "Box", (0.25, 0.25, 4.0), "MiddleAges_Timber", pos=(0, 0, 2.0)),
            group("Hook", [
                mesh("Rope", "Cylinder", (0.05, 2.6, 0.05), "MiddleAges_Rope", pos=(0, -1.3, 0)),
                mesh("Iron Hook", "Sphere", (0.3, 0.3, 0.3), "MiddleAges_Iron", pos=(0, -2.6, 0)),
            ], pos=(0, 0, 4.0), rot=(40, 0, 0)),
        ], pos=(-6.4, 6.4, 50.0), rot=(-40, 90, 0)),
    ])
    # The catapult's arm rests with its bucket low towards the player and throws it over the cathedral.
    catapult = group("Catapult", [
        mesh("Frame Left", "Box", (0.3, 1.6, 3.6), "MiddleAges_Timber", pos=(-0.7, 0.8, 0)),
        mesh("Frame Right", "Box", (0.3, 1.6, 3.6), "MiddleAges_Timber", pos=(0.7, 0.8, 0)),
        mesh("Axle", "Cylinder", (0.2, 1.6, 0.2), "MiddleAges_Iron", pos=(0, 1.5, 0), rot=(0, 0, 90)),
        group("Arm", [
            mesh("Beam", "Box", (0.3, 0.3, 4.2), "MiddleAges_Timber", pos=(0, 0, -1.6)),
            group("Bucket", [mesh("Cup", "Cylinder", (1.1, 0.5, 1.1), "MiddleAges_Timber")], pos=(0, 0.3, -3.6)),
            mesh("Counterweight", "Box", (1.0, 1.0, 1.0), "MiddleAges_StoneDark", pos=(0, -0.3, 0.7)),
        ], pos=(0, 1.5, 0), rot=(-18, 0, 0)),
    ], pos=(5.6, 0, 76.5), rot=(0, 0, 0), components=[
        {"type": "SACatapult", "catapultGO": "Boss - Zozez Evur/Catapult/Arm", "windBackTime": 0.7,
         "windBackEuler": [-24, 0, 0], "fireTime": 0.25, "fireEuler": [70, 0, 0]}])
    king_chain = [boss + "/Escape/" + n for n in ["Runs to the Catapult#SAMoveWaypoints",
                                                  "Climbs into the Bucket#SAParent",
                                                  "Winds Back and Looses#SAInteract",
                                                  "Held in the Bucket#SAWaitForTimeOrDeath",
                                                  "Thrown Clear#SAParent",
                                                  "Over the Cathedral#SAMoveWaypoints"]]
    boss_group = group(boss, [
        place("Zozez_Evur", "Zozez Evur", (0.6, 0, 75.0), 180, {
            "#Character": {"characterSection": 3, "scriptedEscape": king_chain},
            "Alien Body#AlienKing": {"moveCameraBeforeEscape": True, "rant": [
                {"speech": "You dare zap the Zozez Evur?", "animation": "StandAngry", "face": "Frowning",
                 "maxWaitTime": 4.0, "screenShake": True},
                {"speech": "This cathedral was to be my palace!", "animation": "Stand_Arguing", "face": "Smug",
                 "maxWaitTime": 4.0},
                {"speech": "Catapult! Fling me over the walls!", "animation": "Stand_Laugh", "face": "Grinning",
                 "maxWaitTime": 4.0}]}}),
        catapult,
        group("Escape", [
            spot("By the Bucket", (5.6, 0, 73.2)),
            spot("Far Over the Cathedral", (10, 45, 150)),
            walk("Runs to the Catapult", boss + "/Escape", ["By the Bucket"], 5.0, status="Dead"),
            {"name": "Climbs into the Bucket", "components": [{"type": "SAParent", "statusForAction": "Dead",
                                                               "parentGO": boss + "/Catapult/Arm/Bucket"}]},
            {"name": "Winds Back and Looses", "components": [{"type": "SAInteract", "statusForAction": "Dead",
                                                              "interactWith": [
                                                                  trig(boss + "/Catapult#SACatapult", reset=True),
                                                                  trig(boss + "/Catapult#SACatapult", 1.0)]}]},
            {"name": "Held in the Bucket", "components": [{"type": "SAWaitForTimeOrDeath", "statusForAction": "Dead",
                                                           "waitTime": 1.2, "waitForLongest": True}]},
            {"name": "Thrown Clear", "components": [{"type": "SAParent", "statusForAction": "Dead",
                                                     "unparent": True}]},
            {"name": "Over the Cathedral", "components": [{"type": "SAMoveWaypoints", "statusForAction": "Dead",
                                                           "matchFinalRotation": False, "movementAnim": "Floating_Falling",
                                                           "moveWaypoints": [{"node": boss + "/Escape/Far Over the Cathedral",
                                                                              "moveSpeed": 30}]}]},
        ]),
    ])
    extra = [ladder, crane, boss_group, crystal((3.4, 2.4, 13.0), 0)]
    light = lighting((40, 40, 0), (1, 0.95, 0.85, 1), 1.0, (0.32, 0.5, 0.8, 1), (0.9, 0.8, 0.65, 1))
    return level_scene("Cathedral Works", sections, light, events, scenery, people, crowd, extra)


# --------------------------------------------------------------------------------------------------------------
# Level 6, the action level: the aliens have shed their disguises and hold the keep by night. Three sections,
# nine aliens among the defenders; volleys from the towers, fires reddening the sky, and the ram at the keep.


def siege_of_the_keep():
    s1, s2, s3 = "Section 1 - The Outer Bailey", "Section 2 - The Burning Stables", "Section 3 - The Keep Door"
    cl2 = "Crowd Life/The Burning Stables"
    volley1 = [trig("Siege/Bailey Volley#TriggerArrowFlight", 0.8 + 0.5 * i) for i in range(4)]
    volley2 = [trig("Siege/Stable Volley#TriggerArrowFlight", 1.0 + 0.6 * i) for i in range(5)]
    sections = [
        section([stop("Section 1 Stop 1", (0, 0, 2), 4, volley1)]),
        section([stop("Section 2 Stop 1", (0, 0, 20), 5, [trig("Level Events/Fires Spread"),
                                                          trig("Level Events/Firelight")] + volley2)]),
        section([stop("Section 3 Stop 1", (0, 0, 38), 5, [trig("Level Events/Next Stop"),
                                                          trig("Level Events/Next Stop", 2.5, True),
                                                          trig("Siege/Keep Ram#TriggerRam", 1.0)])]),
    ]
    night = {"skybox": "Gradient", "skyTopColor": [0.04, 0.04, 0.12, 1], "skyHorizonColor": [0.25, 0.16, 0.28, 1],
             "skyBottomColor": [0.06, 0.05, 0.08, 1]}
    fire = {"skybox": "Gradient", "skyTopColor": [0.12, 0.04, 0.08, 1], "skyHorizonColor": [0.85, 0.3, 0.12, 1],
            "skyBottomColor": [0.2, 0.08, 0.05, 1]}
    events = [
        destination("Next Stop", "NEXT STOP\nTHE KEEP DOOR"),
        comp("Fires Spread", "ModifyLighting", changeSky=True, skyColorStart=[0.2, 0.2, 0.35, 1],
             skyColorEnd=[0.5, 0.2, 0.15, 1], equatorColorStart=[0.25, 0.22, 0.3, 1],
             equatorColorEnd=[0.55, 0.25, 0.15, 1], groundColorStart=[0.1, 0.1, 0.12, 1],
             groundColorEnd=[0.2, 0.08, 0.05, 1], triggerTime=3, changeSkyBox=True, skyBoxStart=night,
             skyBoxEnd=fire),
        comp("Firelight", "TriggerChangeDirectionalLight", myLight="Lighting#Light", colorStart=[0.6, 0.6, 0.85, 1],
             colorEnd=[1, 0.5, 0.3, 1], triggerTime=3),
    ]
    scenery = [ground("MiddleAges_Mud", 30, 100),
               tpl("MiddleAges_Castle_Wall", "Bailey Wall West", (-11, 0, 20), 90),
               tpl("MiddleAges_Castle_Wall", "Bailey Wall West 2", (-11, 0, 30), 90),
               tpl("MiddleAges_Castle_Wall", "Bailey Wall East", (11, 0, 20), -90),
               tpl("MiddleAges_Castle_Wall", "Bailey Wall East 2", (11, 0, 30), -90),
               tpl("MiddleAges_Castle_Tower", "Corner Tower West", (-11, 0, 38)),
               tpl("MiddleAges_Castle_Tower", "Corner Tower East", (11, 0, 38)),
               mesh("Keep", "Box", (14, 16, 10), "MiddleAges_StoneDark", pos=(0, 8, 56)),
               mesh("Keep Door", "Box", (3, 4, 0.4), "MiddleAges_Timber", pos=(0, 2, 50.8)),
               mesh("Stables", "Box", (4, 3, 8), "MiddleAges_Timber", pos=(-6.5, 1.5, 30)),
               mesh("Stable Roof", "Cone", (6, 2.2, 9), "MiddleAges_Thatch", pos=(-6.5, 4, 30), rot=(0, 45, 0)),
               mesh("Stable Fire", "Sphere", (3, 2.2, 5), "MiddleAges_Flame", pos=(-6.5, 5, 30)),
               {"name": "Stable Fire Glow", "position": [-5, 4, 30],
                "components": [{"type": "Light", "lightType": "Point", "color": [1, 0.5, 0.2], "intensity": 2.0,
                                "range": 12}]},
               tpl("MiddleAges_Horse", "Loose Horse", (5.5, 0, 27), 230),
               tpl("MiddleAges_Cart", "Overturned Cart", (4, 0, 12), 70),
               tpl("MiddleAges_Banner", "Keep Banner", (3.5, 0, 47))]
    scenery += torches("Torch", [(-3, 0, 10), (3, 0, 16), (-3, 0, 44), (3, 0, 44), (-2, 0, 50), (2, 0, 50)])
    people = [
        group(s1, [
            alien("Raider on the Cart", 0, (3.0, 0, 11.0), 210, exposed=True, startAnim="StandAngry"),
            citizen(1, "Man-at-Arms", s1, 0, (-1.0, 0, 11.5), 180, startAnim="Shield"),
            alien("Raider with a Torch", 0, (-3.0, 0, 13.0), 160, exposed=True, startAnim="Hold_Torch"),
            citizen(2, "Cook", s1, 0, (1.2, 0, 14.5), 180, startAnim="Surprise"),
            alien("Raider at the Well", 0, (0.2, 0, 16.5), 185, exposed=True, startAnim="Jab_Cross_Fast"),
        ]),
        group(s2, [
            alien("Raider by the Stables", 1, (-3.4, 0, 29.0), 150, exposed=True, startAnim="SlashIn"),
            citizen(3, "Stable Master", s2, 1, (-1.2, 0, 28.0), 180, startAnim="Hold_Up",
                    reactTo=[ref(s2, "Exposed Alien - Raider by the Stables")],
                    scriptedEscape=[cl2 + "/Stable Master Runs for Water#SAMoveWaypoints",
                                    cl2 + "/Gone#SARemoveCharacter"]),
            alien("Raider on the Hay", 1, (2.4, 0, 30.5), 200, exposed=True, startAnim="Stand_Laugh"),
            citizen(1, "Blacksmith", s2, 1, (3.6, 0, 27.5), 220, startAnim="SlashOut"),
            alien("Horse Thief", 1, (0.8, 0, 33.0), 180, exposed=True, startAnim="Sneak"),
        ]),
        group(s3, [
            citizen(1, "Ram Crew Left", s3, 2, (-0.9, 0, 45.4), 0, startAnim="Pushing"),
            citizen(2, "Ram Crew Right", s3, 2, (0.9, 0, 45.4), 0, startAnim="Pushing"),
            alien("Raider on the Steps", 2, (-3.2, 0, 48.0), 160, exposed=True, startAnim="StandAngry"),
            alien("Raider at the Door", 2, (2.8, 0, 49.0), 200, exposed=True, startAnim="Shield"),
            citizen(3, "Captain of the Guard", s3, 2, (3.8, 0, 46.0), 230, startAnim="Wave"),
        ]),
    ]
    crowd = [
        group("The Outer Bailey", shared_crowd_actions(0)),
        group("The Burning Stables", shared_crowd_actions(1) + [
            spot("The Well Trough", (5.0, 0, 24.0)),
            run_off("Stable Master Runs for Water", cl2, ["The Well Trough"], 4.5),
        ]),
        group("The Keep Door", shared_crowd_actions(2)),
    ]
    siege = group("Siege", [
        {"name": "Bailey Volley", "position": [-6.5, 0.8, 16.0],
         "components": [{"type": "TriggerArrowFlight", "arrowTemplate": "MiddleAges_Arrow",
                         "arrowInWorld": "Siege/West Tower Loop", "targetWidth": 0.6, "forwardSpeed": 18}],
         "children": [mesh("Hay Bale", "Cylinder", (1.2, 1.2, 1.2), "MiddleAges_Hay", rot=(0, 0, 90))]},
        spot("West Tower Loop", (-10, 8, 26), 140),
        {"name": "Stable Volley", "position": [6.8, 0.8, 31.0],
         "components": [{"type": "TriggerArrowFlight", "arrowTemplate": "MiddleAges_Arrow",
                         "arrowInWorld": "Siege/East Tower Loop", "targetWidth": 0.6, "forwardSpeed": 18}],
         "children": [mesh("Hay Bale", "Cylinder", (1.2, 1.2, 1.2), "MiddleAges_Hay", rot=(0, 0, 90))]},
        spot("East Tower Loop", (10, 9, 38), 200),
        group("Keep Ram", [
            mesh("Log", "Cylinder", (0.55, 3.6, 0.55), "MiddleAges_Timber", pos=(0, 1.0, 0), rot=(90, 0, 0)),
            mesh("Iron Head", "Sphere", (0.66, 0.66, 0.66), "MiddleAges_Iron", pos=(0, 1.0, 1.85)),
            mesh("Roof", "Cone", (1.8, 1.0, 3.6), "MiddleAges_Timber", pos=(0, 2.4, 0)),
        ], pos=(0, 0, 47.4), components=[
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "TriggerRam", "pushingCharacters": [ref(s3, "Citizen - Ram Crew Left"),
                                                         ref(s3, "Citizen - Ram Crew Right")],
             "windUpGO": "Siege/Keep Ram Wind Up", "doorHitGO": "Siege/Keep Ram at the Door",
             "ramRB": "Siege/Keep Ram#Rigidbody", "windUpWait": 0.5, "windUpTime": 0.8, "doorHitTime": 0.3,
             "doorHitWait": 0.4}]),
        spot("Keep Ram Wind Up", (0, 0, 47.4)), spot("Keep Ram at the Door", (0, 0, 48.8)),
    ])
    extra = [siege, crystal((-4.6, 2.6, 46.5), 2)]
    light = lighting((35, 200, 0), (0.6, 0.6, 0.85, 1), 0.8, (0.04, 0.04, 0.12, 1), (0.25, 0.16, 0.28, 1))
    return level_scene("Siege of the Keep", sections, light, events, scenery, people, crowd, extra, action=True)


# --------------------------------------------------------------------------------------------------------------
# The bonus level behind the castle gate's portal: a feast in the great hall, the aliens dancing openly among
# the guests.


def great_hall_feast():
    s1, s2 = "Section 1 - The Long Table", "Section 2 - The High Table"
    sections = [section([stop("Section 1 Stop 1", (0, 0, 2), 4)]), section([stop("Section 2 Stop 1", (0, 0, 16), 5)])]
    events = []
    scenery = [mesh("Floor", "Box", (16, 0.2, 50), "MiddleAges_Stone", pos=(0, -0.1, 20)),
               mesh("Rushes", "Box", (6, 0.03, 40), "MiddleAges_Hay", pos=(0, 0.02, 20)),
               mesh("Wall West", "Box", (0.6, 9, 50), "MiddleAges_StoneDark", pos=(-8, 4.5, 20)),
               mesh("Wall East", "Box", (0.6, 9, 50), "MiddleAges_StoneDark", pos=(8, 4.5, 20)),
               mesh("End Wall", "Box", (16, 9, 0.6), "MiddleAges_StoneDark", pos=(0, 4.5, 36)),
               mesh("Hearth", "Box", (4, 3, 0.8), "MiddleAges_Stone", pos=(0, 1.5, 35.5)),
               mesh("Hearth Fire", "Sphere", (2.2, 1.2, 0.6), "MiddleAges_Flame", pos=(0, 0.8, 35.0)),
               {"name": "Hearth Glow", "position": [0, 1.5, 34],
                "components": [{"type": "Light", "lightType": "Point", "color": [1, 0.55, 0.25], "intensity": 2.0,
                                "range": 14}]},
               mesh("Long Table", "Box", (1.4, 0.8, 10), "MiddleAges_Timber", pos=(-3.2, 0.4, 13)),
               mesh("Roast", "Capsule", (0.6, 1.0, 0.6), "MiddleAges_Bread", pos=(-3.2, 1.0, 12), rot=(90, 0, 0)),
               mesh("Apples", "Sphere", (0.6, 0.3, 0.6), "MiddleAges_Apple", pos=(-3.2, 0.95, 15)),
               mesh("High Table", "Box", (7, 0.9, 1.4), "MiddleAges_Timber", pos=(0, 0.45, 29)),
               mesh("Dais", "Box", (9, 0.3, 4), "MiddleAges_Timber", pos=(0, 0.15, 30))]
    for i, (x, z, mat) in enumerate([(-7.6, 8, "MiddleAges_BannerRed"), (7.6, 12, "MiddleAges_BannerBlue"),
                                     (-7.6, 22, "MiddleAges_BannerGold"), (7.6, 26, "MiddleAges_BannerGreen")]):
        scenery.append(mesh("Wall Banner %d" % (i + 1), "Box", (0.1, 3, 1.4), mat, pos=(x, 5, z)))
    scenery += torches("Torch", [(-6.5, 0, 6), (6.5, 0, 6), (-6.5, 0, 18), (6.5, 0, 18), (-6.5, 0, 30),
                                 (6.5, 0, 30)])
    scenery += [mesh("Chandelier Chain", "Cylinder", (0.06, 5.2, 0.06), "MiddleAges_Iron", pos=(3.6, 6.0, 23.0)),
                mesh("Chandelier Ring", "Cylinder", (1.6, 0.12, 1.6), "MiddleAges_Iron", pos=(3.6, 3.4, 23.0)),
                mesh("Chandelier Candles", "Cylinder", (1.3, 0.25, 1.3), "MiddleAges_Flame", pos=(3.6, 3.6, 23.0))]
    people = [
        group(s1, [
            alien("Dancer by the Table", 0, (-1.6, 0, 11.0), 180, exposed=True, startAnim="DanceWiggle"),
            citizen(1, "Feasting Baron", s1, 0, (-4.4, 0, 12.0), 90, startAnim="Sitting_Back"),
            alien("Cup Raiser", 0, (1.6, 0, 12.5), 200, exposed=True, startAnim="StandingOvation"),
            citizen(2, "Jester", s1, 0, (4.4, 0, 9.2), 220, startAnim="DanceClap"),
            alien("Reveller", 0, (3.4, 0, 10.5), 220, exposed=True, startAnim="DanceHandsUp"),
        ]),
        group(s2, [
            alien("Guest on the Dais", 1, (-2.0, 0, 27.0), 180, exposed=True, startAnim="Dance0Mirror"),
            citizen(3, "Lord of the Hall", s2, 1, (0.4, 0, 29.8), 180, startAnim="Stand_Laugh"),
            alien("Minstrel", 1, (2.6, 0, 26.0), 200, exposed=True, startAnim="Listen_Music"),
            citizen(1, "Lady of the Hall", s2, 1, (-0.6, 0, 25.0), 170, startAnim="DanceClap"),
            alien("Swinging from the Chandelier", 1, (3.6, 1.2, 23.0), 200, exposed=True, startAnim="Hang_On",
                  scriptedNormal=["Crowd Life/The High Table/Wait for Section 2#SAWaitForLevelStart",
                                  "Crowd Life/The High Table/Sways on the Chandelier#SASwing"]),
        ]),
    ]
    crowd = [group("The Long Table", shared_crowd_actions(0)),
             group("The High Table", shared_crowd_actions(1) + [
                 comp("Sways on the Chandelier", "SASwing", swingAEuler=[-14, 200, 0], swingBEuler=[14, 200, 0])])]
    light = lighting((40, 150, 0), (1, 0.75, 0.5, 1), 0.6, (0.15, 0.1, 0.1, 1), (0.35, 0.22, 0.15, 1))
    return level_scene("Great Hall Feast", sections, light, events, scenery, people, crowd, [], action=True,
                       bonus=True, gem_filter=False)


def main():
    templates()
    wardrobe()
    levels = [("middle_ages_1", market_square), ("middle_ages_2", castle_gate), ("middle_ages_3", torchlit_alley),
              ("middle_ages_4", tournament_field), ("middle_ages_5", cathedral_works),
              ("middle_ages_6", siege_of_the_keep), ("middle_ages_bonus", great_hall_feast)]
    for file, make in levels:
        write("scenes/%s.json" % file, make())


if __name__ == "__main__":
    main()
