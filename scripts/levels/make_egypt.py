#!/usr/bin/env python3
# Writes the ancient Egypt zone's content: its six levels and bonus level (content/scenes/egypt_*.json), its
# templates (content/templates/egypt/, Wardrobe_Egypt.json), materials and meshes:
# scripts/levels/make_egypt.py
"""The ancient Egypt zone, laid out level by level.

Each level below is its own function: its ride, its crowd and their crowd life, its scenery and its events.
The files written are committed content and stay readable: edit a level here and rerun, or edit its scene.
Pure Python 3 standard library.
"""

import sys

import egypt_kit as kit
from egypt_kit import mesh, obj, placed
from egypt_level import Level, ground, lighting

# Daylight over the desert: a pale blue top, a hazy sand-coloured horizon, warm ambient light.
DAY = dict(top=[0.3, 0.55, 0.88, 1], horizon=[0.95, 0.82, 0.6, 1], bottom=[0.8, 0.65, 0.42, 1],
           sky=[0.55, 0.6, 0.7, 1], equator=[0.6, 0.5, 0.38, 1], ground=[0.4, 0.3, 0.2, 1])


def day_lighting(sun=(48, 35, 0), **changes):
    values = dict(DAY)
    values.update(changes)
    return lighting(list(sun), values["top"], values["horizon"], values["bottom"], values["sky"], values["equator"],
                    values["ground"], intensity=values.get("intensity", 0.85), color=values.get("color", [1, 0.95, 0.82]))


def row(template, prefix, xs, z, yaw=0, y=0.0):
    return [placed(template, f"{prefix} {i + 1}", [x, y, z], yaw) for i, x in enumerate(xs)]


def dunes(z_far, count=5, spread=70):
    return [mesh(f"Dune {i + 1}", "Sphere", [26 + 6 * (i % 3), 7 + 2 * (i % 2), 18], "Egypt_Dune",
                 [-spread / 2 + i * spread / (count - 1), -2.2, z_far + 6 * (i % 2)]) for i in range(count)]


def next_stop(level, text):
    return level.event("Next Stop", {"type": "TriggerDestinationText", "destinationString": text})


# --- level 1: the market on the Nile ------------------------------------------------------------------------------


def nile_market():
    lv = Level("Nile Market", "egypt_1.json", start=(0, 0, -7))
    lv.lighting = day_lighting()
    nxt = next_stop(lv, "NEXT STOP\nTHE REED BOATS")
    s0 = lv.section("Fruit Stalls", [("Section 1 Stop 1", [0, 0, 1], 0, 4)])
    s1 = lv.section("The Quay", [("Section 2 Stop 1", [0, 0, 16], 350, 5, [nxt, {"triggerable": nxt,
                                                                                 "triggerDelay": 2.5,
                                                                                 "resetTrigger": True}]),
                                 ("Section 2 Stop 2", [0.5, 0, 20], 345, 3)])
    s2 = lv.section("Camel Pens", [("Section 3 Stop 1", [0, 0, 34], 10, 5)], left=325, right=45)

    lv.add(ground("Sand", (60, 110), "Egypt_Sand", (0, 30)),
           mesh("Nile", "Box", [30, 0.2, 110], "Egypt_Nile", [-24, -0.15, 30]),
           mesh("Quay Edge", "Box", [0.8, 0.5, 60], "Egypt_Limestone", [-9.2, 0.1, 28]),
           *row("Egypt_Palm", "Palm by the Water", [-8], 4), *row("Egypt_Palm", "Palm on the Quay", [-8.5], 26),
           placed("Egypt_Palm", "Palm by the Pens", [9, 0, 44], 40), placed("Egypt_Palm", "Lone Palm", [8, 0, 14], 120),
           placed("Egypt_Market_Stall", "Melon Stall", [-4.5, 0, 13], 180),
           placed("Egypt_Market_Stall", "Pottery Stall", [4.8, 0, 12.5], 160),
           mesh("Reed Boat", "Capsule", [1.3, 1.0, 5.5], "Egypt_Reeds", [-11.5, 0.0, 30], [90, 0, 0]),
           mesh("Reed Boat Mast", "Cylinder", [0.1, 3.5, 0.1], "Egypt_Wood", [-11.5, 1.8, 30]),
           mesh("Reed Boat Sail", "Box", [0.05, 2.2, 1.8], "Egypt_Linen", [-11.5, 2.6, 30.3]),
           mesh("Pen Fence West", "Box", [0.15, 1.0, 8], "Egypt_Wood", [-5.5, 0.5, 50]),
           mesh("Pen Fence East", "Box", [0.15, 1.0, 8], "Egypt_Wood", [6.5, 0.5, 50]),
           placed("Egypt_Camel", "Camel Eating", [-3.5, 0, 53], 70), placed("Egypt_Camel", "Camel Resting", [5, 0, 55], 230),
           placed("Egypt_Pyramid", "Distant Pyramid", [20, 0, 120], 20, scale=[40, 28, 40]),
           placed("Egypt_Pyramid", "Smaller Pyramid", [-6, 0, 135], 10, scale=[26, 18, 26]),
           *dunes(95))
    eat = lv.event("Camels Graze", {"type": "TriggerAnimalAnim",
                                    "animalToChangeAnim": ["Scenery/Camel Eating#AnimalSetAnim",
                                                           "Scenery/Camel Resting#AnimalSetAnim"],
                                    "animToChangeTo": "Eat", "animToResetTo": "Idle"})
    lv.sections[s2]["waypoints"][0]["triggers"] = [{"triggerable": eat, "triggerDelay": 0.5}]

    g = "Fruit Stalls"
    melon = lv.person(s0, "alien", "Melon Seller", [-3.6, 0, 11.5], 175)
    lv.person(s0, "c1", "Woman with a Basket", [-1.2, 0, 10.5], 185,
              scriptedNormal=lv.stroll(s0, g, "Basket Carrier Browses", [[-1.8, 0, 12.5], [1.0, 0, 11.8],
                                                                        [-1.2, 0, 10.5]], 0.9))
    lv.person(s0, "c3", "Potter", [3.8, 0, 11], 190, reactTo=[melon],
              scriptedEscape=lv.flee(s0, g, "Potter Runs for the Palms", [9, 0, 8]))
    lv.person(s0, "alien", "Boy with Dates", [1.5, 0, 13.5], 180)
    lv.person(s0, "c2", "Old Fisherman", [-6.0, 0, 9.0], 150)

    g = "The Quay"
    rower = lv.person(s1, "alien", "Boatman", [-6.5, 0, 28.5], 120)
    lv.person(s1, "c1", "Scribe Counting Jars", [-2.5, 0, 29], 185)
    lv.person(s1, "c2", "Water Carrier", [1.0, 0, 28], 180,
              scriptedNormal=lv.stroll(s1, g, "Water Carrier Walks the Quay", [[-4.0, 0, 30.5], [2.0, 0, 30.5]], 1.0))
    lv.person(s1, "alien", "Net Mender", [3.4, 0, 30], 195, reactTo=[rower],
              scriptedCower=lv.cower(s1, g, "Net Mender Ducks Behind the Jars", [6.5, 0, 32]))
    lv.person(s1, "c3", "Girl with a Goose", [-0.5, 0, 31.5], 180, reactTo=[rower],
              scriptedEscape=lv.vanish(s1, g))
    lv.crowd_group(g, s1)
    rocking = lv.step(g, "Rocking in the Boat", {
        "type": "SASwing", "swingAEuler": [0, 100, -7], "swingBEuler": [0, 100, 7]})
    lv.person(s1, "c1", "Ferryman in His Reed Boat", [-11.0, 0.35, 29.0], 100, scriptedNormal=[
        f"Crowd Life/{g}/Wait for Section 2#SAWaitForLevelStart", rocking])

    g = "Camel Pens"
    driver = lv.person(s2, "alien", "Camel Driver", [-2.0, 0, 46.5], 180)
    lv.person(s2, "c1", "Trader in Blue", [0.5, 0, 45.5], 185)
    lv.person(s2, "c2", "Herder", [3.0, 0, 47.0], 200, reactTo=[driver],
              scriptedEscape=lv.flee(s2, g, "Herder Runs Behind the Pen", [8, 0, 52]))
    lv.person(s2, "c3", "Child Feeding the Camels", [-4.0, 0, 49.5], 160)

    lv.crystal([-6.2, 1.3, 12.5], s0)
    return lv


# --- level 2: the temple courtyard --------------------------------------------------------------------------------


def temple_courtyard():
    lv = Level("Temple of the Sun", "egypt_2.json", start=(0, 0, -6))
    lv.lighting = day_lighting(sun=(40, 60, 0), top=[0.3, 0.55, 0.9, 1])
    gate_open = "Triggers/Temple Gate Opens#TriggerWaypoint"
    nxt = next_stop(lv, "NEXT STOP\nTHE HALL OF COLUMNS")
    s0 = lv.section("Avenue of Sphinxes", [("Section 1 Stop 1", [0, 0, 0], 0, 4)])
    s1 = lv.section("Temple Court", [("Section 2 Stop 1", [0, 0, 14], 0, 4, [
        {"triggerable": gate_open, "triggerDelay": 1.2},
        {"triggerable": "Temple Gate/Left Door#TriggerDoor", "triggerDelay": 0.4},
        {"triggerable": "Temple Gate/Right Door#TriggerDoor", "triggerDelay": 0.4}], gate_open),
        ("Section 2 Stop 2", [0, 0, 28], 0, 3)])
    s2 = lv.section("Hall of Columns", [("Section 3 Stop 1", [0, 0, 44], 5, 5, [nxt, {
        "triggerable": nxt, "triggerDelay": 2.5, "resetTrigger": True}])], left=330, right=40)
    lv.extra.append(obj("Triggers", children=[obj("Temple Gate Opens", comps=[{"type": "TriggerWaypoint"}])]))

    lv.add(ground("Sand", (50, 110), "Egypt_Sand", (0, 35)),
           mesh("Processional Way", "Box", [5, 0.05, 30], "Egypt_Limestone", [0, 0.0, 8]),
           *[placed("Egypt_Sphinx", f"Sphinx West {i + 1}", [-4.2, 0, 3 + 5 * i], 90) for i in range(3)],
           *[placed("Egypt_Sphinx", f"Sphinx East {i + 1}", [4.2, 0, 3 + 5 * i], 270) for i in range(3)],
           placed("Egypt_Obelisk", "Obelisk West", [-4.0, 0, 19.5]), placed("Egypt_Obelisk", "Obelisk East", [4.0, 0, 19.5]),
           mesh("Pylon West", "Box", [7, 9, 2.5], "Egypt_Sandstone", [-6.0, 4.5, 25]),
           mesh("Pylon East", "Box", [7, 9, 2.5], "Egypt_Sandstone", [6.0, 4.5, 25]),
           mesh("Pylon Band West", "Box", [7.05, 0.8, 2.55], "Egypt_Painted_Band", [-6.0, 8.0, 25]),
           mesh("Pylon Band East", "Box", [7.05, 0.8, 2.55], "Egypt_Painted_Band", [6.0, 8.0, 25]),
           mesh("Lintel", "Box", [5.2, 1.2, 2.5], "Egypt_Sandstone", [0, 6.6, 25]),
           mesh("Sun Disc", "Cylinder", [1.6, 0.1, 1.6], "Egypt_Gold", [0, 6.6, 23.7], [90, 0, 0]),
           mesh("Court Wall West", "Box", [0.8, 4, 20], "Egypt_Sandstone", [-12, 2, 36]),
           mesh("Court Wall East", "Box", [0.8, 4, 20], "Egypt_Sandstone", [12, 2, 36]),
           mesh("Hall Floor", "Box", [22, 0.1, 22], "Egypt_Limestone", [0, 0.0, 56]),
           mesh("Hall Back Wall", "Box", [22, 8, 1], "Egypt_Sandstone", [0, 4, 67]),
           *[placed("Egypt_Column", f"Column {side} {i + 1}", [x, 0, 48 + 6 * i])
             for side, x in (("West", -7), ("East", 7)) for i in range(3)],
           *[placed("Egypt_Torch", f"Torch {i + 1}", [x, 0, z]) for i, (x, z) in
             enumerate([(-5, 50), (5, 50), (-5, 60), (5, 60)])],
           placed("Egypt_Palm", "Palm West", [-11, 0, 8]), placed("Egypt_Palm", "Palm East", [11, 0, 12], 90),
           placed("Egypt_Palm", "Court Palm", [-9, 0, 33], 30),
           mesh("Flagpole", "Cylinder", [0.18, 8, 0.18], "Egypt_Wood", [5.3, 4, 36.6]),
           mesh("Flagpole Arm", "Box", [0.9, 0.12, 0.12], "Egypt_Wood", [4.9, 6.6, 36.3]),
           mesh("Pennant", "Box", [0.05, 0.8, 1.4], "Egypt_Awning_Red", [5.3, 7.4, 37.3]),
           *dunes(100))
    lv.extra.append(obj("Temple Gate", [0, 0, 25], children=[
        obj("Left Door", [-2.5, 0, 0], comps=[{"type": "TriggerDoor", "triggerEuler": [0, -100, 0], "rotationTime": 1.0,
                                               "playSFX": True, "playHaptic": True}],
            children=[mesh("Leaf", "Box", [2.5, 5, 0.3], "Egypt_Wood", [1.25, 2.5, 0]),
                      mesh("Studs", "Box", [2.2, 0.2, 0.32], "Egypt_Gold", [1.25, 3.5, 0])]),
        obj("Right Door", [2.5, 0, 0], comps=[{"type": "TriggerDoor", "triggerEuler": [0, 100, 0], "rotationTime": 1.0,
                                               "playSFX": False, "playHaptic": False}],
            children=[mesh("Leaf", "Box", [2.5, 5, 0.3], "Egypt_Wood", [-1.25, 2.5, 0]),
                      mesh("Studs", "Box", [2.2, 0.2, 0.32], "Egypt_Gold", [-1.25, 3.5, 0])])]))

    g = "Avenue of Sphinxes"
    priest = lv.person(s0, "alien", "Priest with Incense", [-1.5, 0, 11], 180)
    lv.person(s0, "c1", "Pilgrim", [1.2, 0, 10.5], 185, reactTo=[priest],
              scriptedEscape=lv.flee(s0, g, "Pilgrim Runs Back Down the Avenue", [1.0, 0, -6]))
    lv.person(s0, "infected", "Flower Bearer", [2.8, 0, 13.5], 190)
    lv.person(s0, "c2", "Sculptor Polishing a Sphinx", [-2.6, 0, 8.0], 100)

    g = "Temple Court"
    walk, let_in = lv.released(s1, g, "Let the Pilgrims In", "Worshipper Steps Through", [[-1.6, 0, 33.5]], 1.0)
    lv.sections[s1]["waypoints"][0]["triggers"].append({"triggerable": let_in, "triggerDelay": 1.0})
    guard = lv.person(s1, "alien", "Gate Guard", [-3.0, 0, 37], 180)
    lv.person(s1, "c3", "Worshipper", [-1.2, 0, 23.0], 180, scriptedNormal=walk)
    lv.person(s1, "alien", "Offering Carrier", [2.0, 0, 38.5], 185, reactTo=[guard],
              scriptedCower=lv.cower(s1, g, "Offering Carrier Dives for the Palm", [-6.5, 0, 35.5]))
    lv.person(s1, "c1", "Temple Singer", [2.4, 0, 40], 180,
              scriptedNormal=lv.stroll(s1, g, "Singer Paces the Court", [[3.2, 0, 41], [1.8, 0, 40.5]], 0.8))
    lv.crowd_group(g, s1)
    harpist = f"{lv.group_path(s1)}/Citizen - Harpist"
    over = lv.spot(g, "Over the Court Wall", [9.0, 4.0, 46.0])
    lv.extra.append(obj("Flagpole Rope", [4.6, 6.5, 36.0], comps=[{
        "type": "SADaringRopeEscape", "statusForAction": "Escaping", "xStart": 0, "xRopeCatch": -2, "xEnd": -75,
        "swingTime": 1.6, "flyingWaypoints": [over], "flySpeed": 8, "spinObject": harpist,
        "ropeRenderer": "Flagpole Rope/Rope#LineRenderer", "handGO": f"{harpist}/Outside/Shoulder R/Hand R"}],
        children=[obj("Rope", comps=[{"type": "LineRenderer", "materials": ["Egypt_Rope"], "startWidth": 0.05,
                                      "endWidth": 0.05, "positions": [[0, 0, 0], [0, -5, 0]]}])]))
    lv.person(s1, "c2", "Harpist", [4.6, 0, 36], 220, reactTo=[guard], scriptedEscape=[
        "Flagpole Rope#SADaringRopeEscape", f"Crowd Life/{g}/Gone#SARemoveCharacter"])

    g = "Hall of Columns"
    lv.person(s2, "alien", "High Priest's Servant", [-3.2, 0, 55], 180)
    lv.person(s2, "c1", "Temple Guard", [-0.8, 0, 54], 185)
    lv.person(s2, "infected", "Lamp Keeper", [1.6, 0, 55.5], 175)
    lv.person(s2, "alien", "Dancer", [3.8, 0, 57], 190,
              scriptedNormal=lv.stroll(s2, g, "Dancer Twirls Between the Columns", [[4.5, 0, 59], [2.5, 0, 58.5]],
                                       1.2))
    lv.person(s2, "c3", "Novice with a Scroll", [0.2, 0, 59.5], 180)

    lv.crystal([5.5, 1.6, 51], s2)
    return lv


# --- level 3: the pyramid quarry (the bonus portal) --------------------------------------------------------------


def pyramid_quarry():
    lv = Level("Pyramid Quarry", "egypt_3.json", start=(0, 0, -6))
    lv.lighting = day_lighting(sun=(55, -20, 0), horizon=[1.0, 0.82, 0.55, 1])
    nxt = next_stop(lv, "NEXT STOP\nTHE BUILDING RAMP")
    dust = lv.event("Block Drops", {"type": "TriggerSFX", "sfxToPlay": "HeavyPunch", "varyPitch": 0.1})
    shake = lv.event("Ground Shakes", {"type": "TriggerCameraShake", "shakeTime": 0.4})
    s0 = lv.section("Stone Cutters", [("Section 1 Stop 1", [0, 0, 0], 0, 4)])
    s1 = lv.section("The Sledges", [("Section 2 Stop 1", [0, 0, 14], 340, 5, [
        {"triggerable": dust, "triggerDelay": 1}, {"triggerable": shake, "triggerDelay": 1}]),
        ("Section 2 Stop 2", [-0.5, 0, 18], 345, 3, [])], left=315, right=35)
    s2 = lv.section("Building Ramp", [("Section 3 Stop 1", [0, 0, 32], 10, 5, [nxt, {
        "triggerable": nxt, "triggerDelay": 2.5, "resetTrigger": True}])])

    lv.add(ground("Sand", (70, 120), "Egypt_Sand_Dark", (0, 35)),
           placed("Egypt_Pyramid", "Great Pyramid Rising", [6, 0, 70], 0, scale=[44, 22, 44]),
           mesh("Unfinished Top", "Box", [12, 0.4, 12], "Egypt_Limestone", [6, 22, 70]),
           mesh("Ramp", "Box", [5, 0.6, 30], "Egypt_Mud_Brick", [-8, 3.2, 52], [-14, 0, 0]),
           *[mesh(f"Cut Block {i + 1}", "Box", [1.4, 1.0, 1.4], "Egypt_Limestone", [x, 0.5, z])
             for i, (x, z) in enumerate([(-5, 8), (-6.5, 9.5), (5.5, 10), (6, 12), (-4.5, 26), (5.5, 27), (4, 44)])],
           mesh("Quarry Face", "Box", [20, 6, 3], "Egypt_Limestone", [-14, 3, 14], [0, 70, 0]),
           mesh("Sledge", "Box", [1.6, 0.2, 2.6], "Egypt_Wood", [2.8, 0.1, 28]),
           mesh("Sledge Block", "Box", [1.4, 1.2, 1.4], "Egypt_Limestone", [2.8, 0.8, 28]),
           mesh("Tow Rope", "Box", [0.05, 0.05, 4], "Egypt_Rope", [2.8, 0.4, 31]),
           placed("Egypt_Palm", "Palm at the Camp", [-10, 0, 2]), placed("Egypt_Torch", "Camp Fire", [9, 0, 4]),
           *dunes(100, 6, 90))
    # The quarry's lifting crane: a post with a swinging arm and a hook, which snatches a frightened builder.
    lv.extra.append(obj("Lifting Crane", [-5.5, 0, 40], children=[
        mesh("Post", "Cylinder", [0.4, 6, 0.4], "Egypt_Wood", [0, 3, 0]),
        obj("Arm", [0, 6, 0], children=[
            mesh("Beam", "Box", [0.3, 0.3, 7], "Egypt_Wood", [0, 0, 2.5]),
            mesh("Counterweight", "Box", [0.9, 0.9, 0.9], "Egypt_Limestone", [0, -0.4, -1.0]),
            obj("Hook", [0, 0, 5.5], children=[mesh("Rope", "Cylinder", [0.05, 3.2, 0.05], "Egypt_Rope", [0, -1.6, 0]),
                                                mesh("Hook Bar", "Box", [0.5, 0.12, 0.12], "Egypt_Wood", [0, -3.2, 0])])])]))

    g = "Stone Cutters"
    foreman = lv.person(s0, "alien", "Foreman with a Rod", [-1.8, 0, 11], 180)
    lv.person(s0, "c1", "Stone Cutter", [0.8, 0, 10], 185, startAnim="Idle")
    lv.person(s0, "c2", "Water Boy", [2.8, 0, 11.5], 180, reactTo=[foreman],
              scriptedEscape=lv.flee(s0, g, "Water Boy Runs to the Camp", [9, 0, 4]))
    lv.person(s0, "alien", "Chisel Sharpener", [-3.8, 0, 13], 170,
              scriptedNormal=lv.stroll(s0, g, "Sharpener Paces the Blocks", [[-4.5, 0, 12], [-2.5, 0, 13.5]], 0.9))
    lv.person(s0, "infected", "Block Measurer", [0.6, 0, 14.0], 180)

    g = "The Sledges"
    hauler = lv.person(s1, "alien", "Rope Hauler", [-3.6, 0, 27.5], 170)
    lv.person(s1, "c3", "Sledge Puller", [-1.6, 0, 26.5], 175,
              scriptedNormal=lv.stroll(s1, g, "Puller Heaves Along", [[-1.2, 0, 29], [-2.0, 0, 26]], 0.7))
    lv.person(s1, "c1", "Overseer's Scribe", [2.4, 0, 25.5], 190, reactTo=[hauler],
              scriptedEscape=lv.vanish(s1, g))
    lv.person(s1, "alien", "Mortar Mixer", [-5.0, 0, 29.5], 150, reactTo=[hauler],
              scriptedCower=lv.cower(s1, g, "Mixer Ducks Behind a Block", [-4.5, 0, 25.2]))
    lv.person(s1, "c2", "Baker with Bread", [4.6, 0, 29], 200)

    g = "Building Ramp"
    lv.crowd_group(g, s2)
    crane = lv.step(g, "Snatched by the Crane", {
        "type": "SACraneEscape", "craneArm": "Lifting Crane/Arm", "craneHook": "Lifting Crane/Arm/Hook",
        "grabTime": 0.5, "delayTime": 0.25, "totalDegrees": 160, "spinTime": 1.5, "coolDownTotalDegrees": 40,
        "flyAwayVector": [-4, 6, 8], "endWait": 1})
    ramp_boss = lv.person(s2, "alien", "Ramp Overseer", [-1.0, 0, 44], 180)
    lv.person(s2, "c1", "Builder under the Crane", [-5.5, 0, 45.0], 150, reactTo=[ramp_boss],
              scriptedEscape=[crane])
    lv.person(s2, "alien", "Brick Carrier", [1.8, 0, 45.5], 190,
              scriptedNormal=lv.stroll(s2, g, "Carrier Climbs the Ramp", [[2.5, 0, 47.5], [1.0, 0, 45]], 1.0))
    lv.person(s2, "c3", "Architect with a Plan", [4.0, 0, 43.5], 200)
    lv.person(s2, "infected", "Tired Labourer", [-3.0, 0, 47.5], 170)
    lv.person(s2, "c2", "Singer of Work Songs", [0.4, 0, 48.5], 180)

    lv.extra.append(placed("Jammer", "Overseer's Jamming Idol", [-6.5, 0, 31.0], 160, {"#Jammer": {"mySection": 1}}))
    lv.crystal([6.5, 1.2, 44.5], s2)
    # The portal behind the rope hauler, to the bonus level.
    lv.extra += portal([-3.2, 1.65, 29.6], s1, [-3.2, 0, 29.0],
                       ["A golden ring hums behind the rope hauler...", "A portal! Something glitters beyond it."])
    return lv


def portal(at, section, route_point, lines):
    return [obj("Bonus Portal", at, layer=13, comps=[{
        "type": "BonusLevelEntrance", "mySection": section, "collectionTime": 1.0,
        "innerMonologue": [{"speech": s, "maxWaitTime": 2.5} for s in lines],
        "portalGO": "Bonus Portal/Portal Ring", "otherPortalObjects": ["Bonus Portal/Portal Core"],
        "colliderGO": "Bonus Portal/Portal Collider",
        "waypoints": [{"node": "Bonus Portal Route/Into the Portal", "moveSpeed": 6}]}], children=[
        mesh("Portal Ring", "Cylinder", [1.1, 0.08, 1.1], "Egypt_Portal", rot=[90, 0, 0], layer=6),
        mesh("Portal Core", "Sphere", [0.45, 0.45, 0.45], "Egypt_Lapis_Glow", [0, 0, -0.05], layer=6),
        obj("Portal Collider", layer=13, comps=[{"type": "SphereCollider", "radius": 0.6, "isTrigger": True}])]),
        obj("Bonus Portal Route", children=[obj("Into the Portal", route_point, [0, 0, 0])])]


# --- level 4: into the tomb --------------------------------------------------------------------------------------


def royal_tomb():
    lv = Level("Valley Tomb", "egypt_4.json", start=(0, 0, -6))
    lv.lighting = day_lighting(sun=(35, 20, 0), top=[0.4, 0.55, 0.85, 1], horizon=[0.95, 0.7, 0.45, 1])
    dusk = lv.event("Into the Dark", {
        "type": "ModifyLighting", "changeSky": True, "triggerTime": 3,
        "skyColorStart": DAY["sky"], "skyColorEnd": [0.34, 0.25, 0.17, 1],
        "equatorColorStart": DAY["equator"], "equatorColorEnd": [0.42, 0.3, 0.17, 1],
        "groundColorStart": DAY["ground"], "groundColorEnd": [0.16, 0.11, 0.07, 1],
        "changeSkyBox": True,
        "skyBoxStart": {"skybox": "Gradient", "skyTopColor": DAY["top"], "skyHorizonColor": DAY["horizon"],
                        "skyBottomColor": DAY["bottom"]},
        "skyBoxEnd": {"skybox": "Gradient", "skyTopColor": [0.05, 0.04, 0.03, 1],
                      "skyHorizonColor": [0.16, 0.1, 0.06, 1], "skyBottomColor": [0.05, 0.04, 0.03, 1]}})
    torchlight = lv.event("Torchlight", {"type": "TriggerChangeDirectionalLight", "myLight": "Lighting#Light",
                                         "colorStart": [1, 0.95, 0.82, 1], "colorEnd": [0.75, 0.45, 0.2, 1],
                                         "triggerTime": 3})
    flash = lv.event("Sun Mirror Flashes", {
        "type": "TriggerFlashReveal", "flash0": "Sun Mirrors/Mirror West/Glare#Light",
        "flash1": "Sun Mirrors/Mirror East/Glare#Light", "stencil": "Player/Camera/Flash Window",
        "flashTime": 0.25, "flashWaitRange": [1.5, 3]})
    lv.event("Mirrors Rest", {"type": "InteractOnVictory", "triggerSection": 3,
                              "interactions": [{"triggerable": flash, "resetTrigger": True}]})
    iris = "Tomb Door/Stone Iris#TriggerDoorSphincter"
    rumble = lv.event("Seal Grinds", {"type": "TriggerSFX", "sfxToPlay": "HeavyPunch", "varyPitch": 0.05})
    s0 = lv.section("Valley Floor", [("Section 1 Stop 1", [0, 0, 0], 0, 4)])
    s1 = lv.section("Tomb Entrance", [("Section 2 Stop 1", [0, 0, 14], 0, 4, [
        {"triggerable": iris, "triggerDelay": 0.6}, {"triggerable": rumble, "triggerDelay": 0.6}]),
        ("Section 2 Stop 2", [0, 0, 18], 0, 3)])
    s2 = lv.section("Torch Corridor", [("Section 3 Stop 1", [0, 0, 32], 0, 4, [
        {"triggerable": dusk}, {"triggerable": torchlight}])], left=330, right=30)
    s3 = lv.section("Treasure Chamber", [("Section 4 Stop 1", [0, 0, 48], 0, 4, [{"triggerable": flash,
                                                                                 "triggerDelay": 1}]),
                                         ("Section 4 Stop 2", [0, 0, 52], 355, 3)], left=320, right=40)

    lv.add(ground("Valley Floor", (50, 30), "Egypt_Sand", (0, 8)),
           mesh("Cliff West", "Box", [10, 16, 60], "Egypt_Sandstone", [-12, 8, 30]),
           mesh("Cliff East", "Box", [10, 16, 60], "Egypt_Sandstone", [12, 8, 30]),
           mesh("Cliff Face", "Box", [16, 16, 6], "Egypt_Sandstone", [0, 11.5, 26]),
           mesh("Tomb Lintel", "Box", [6, 1.0, 1.2], "Egypt_Painted_Band", [0, 3.4, 23]),
           mesh("Tomb Floor", "Box", [14, 0.2, 40], "Egypt_Tomb_Floor", [0, -0.1, 44]),
           mesh("Tomb Wall West", "Box", [0.6, 5, 40], "Egypt_Tomb_Wall", [-6.5, 2.5, 44]),
           mesh("Tomb Wall East", "Box", [0.6, 5, 40], "Egypt_Tomb_Wall", [6.5, 2.5, 44]),
           mesh("Tomb Ceiling", "Box", [14, 0.4, 40], "Egypt_Tomb_Wall", [0, 5.2, 44]),
           mesh("Painted Frieze West", "Box", [0.62, 0.8, 40], "Egypt_Painted_Band", [-6.5, 3.6, 44]),
           mesh("Painted Frieze East", "Box", [0.62, 0.8, 40], "Egypt_Painted_Red", [6.5, 3.6, 44]),
           mesh("Chamber Back Wall", "Box", [14, 5, 0.6], "Egypt_Tomb_Wall", [0, 2.5, 64]),
           *[placed("Egypt_Torch", f"Wall Torch {i + 1}", [x, 0, z]) for i, (x, z) in
             enumerate([(-5.5, 30), (5.5, 30), (-5.5, 40), (5.5, 40), (-5.5, 56), (5.5, 56)])],
           mesh("Treasure Heap", "Sphere", [3, 1.2, 2], "Egypt_Gold", [-4, 0.2, 61]),
           placed("Egypt_Sarcophagus", "Royal Sarcophagus", [2.5, 0, 62], 180),
           placed("Egypt_Palm", "Palm in the Valley", [-5, 0, 6]))
    lv.extra.append(obj("Tomb Door", [0, 0, 23.2], children=[obj("Stone Iris", comps=[{
        "type": "TriggerDoorSphincter", "openTime": 1.2, "closedScale": [1, 1, 1], "openScale": [0.05, 1, 1],
        "doors": ["Tomb Door/Stone Iris/Seal West", "Tomb Door/Stone Iris/Seal East"]}], children=[
        obj("Seal West", [-6.5, 0, 0], children=[mesh("Slab", "Box", [6.5, 3.6, 0.5], "Egypt_Granite", [3.25, 1.8, 0])]),
        obj("Seal East", [6.5, 0, 0], children=[mesh("Slab", "Box", [6.5, 3.6, 0.5], "Egypt_Granite", [-3.25, 1.8, 0])])
    ])]))
    # Polished bronze mirrors that throw sunlight down the tomb: each flash shows what hides in the chamber.
    lv.extra.append(obj("Sun Mirrors", children=[
        obj("Mirror West", [-5.6, 3.2, 50], [0, 60, 0], children=[
            mesh("Disc", "Cylinder", [0.8, 0.05, 0.8], "Egypt_Gold", rot=[90, 0, 0]),
            obj("Glare", active=False, comps=[{"type": "Light", "lightType": "Point", "color": [1, 0.9, 0.7],
                                               "intensity": 3, "range": 14, "enabled": False}])]),
        obj("Mirror East", [5.6, 3.2, 54], [0, -60, 0], children=[
            mesh("Disc", "Cylinder", [0.8, 0.05, 0.8], "Egypt_Gold", rot=[90, 0, 0]),
            obj("Glare", active=False, comps=[{"type": "Light", "lightType": "Point", "color": [1, 0.9, 0.7],
                                               "intensity": 3, "range": 14, "enabled": False}])])]))

    g = "Valley Floor"
    robber = lv.person(s0, "alien", "Tomb Robber", [-2.0, 0, 11], 180)
    lv.person(s0, "c1", "Donkey Driver", [0.6, 0, 10.5], 185)
    lv.person(s0, "infected", "Painter with Pigments", [2.6, 0, 12], 190)
    lv.person(s0, "c2", "Guide", [-4.2, 0, 13], 160, reactTo=[robber],
              scriptedEscape=lv.flee(s0, g, "Guide Runs Up the Valley", [-6, 0, 0]))
    lv.person(s0, "alien", "Basket Weaver", [4.5, 0, 10], 200)

    g = "Tomb Entrance"
    lv.person(s1, "alien", "Door Warden", [-1.8, 0, 27.5], 180)
    lv.person(s1, "c3", "Mourner", [0.8, 0, 27.0], 185)
    lv.person(s1, "c1", "Lamp Bearer", [2.8, 0, 28.5], 190,
              scriptedNormal=lv.stroll(s1, g, "Lamp Bearer Paces the Door", [[3.5, 0, 29.5], [1.5, 0, 28.5]], 0.7))
    lv.person(s1, "infected", "Embalmer", [-3.6, 0, 29.5], 170)

    g = "Torch Corridor"
    keeper = lv.person(s2, "alien", "Torch Keeper", [-2.2, 0, 42], 180)
    lv.person(s2, "c2", "Scribe Copying Spells", [-4.2, 0, 41.0], 160)
    lv.person(s2, "alien", "Priest in a Jackal Mask", [2.6, 0, 43], 190, reactTo=[keeper],
              scriptedCower=lv.cower(s2, g, "Jackal Priest Ducks Behind the Pillar", [5.2, 0, 45]))
    lv.person(s2, "c3", "Servant with Offerings", [-0.8, 0, 44.5], 180, reactTo=[keeper],
              scriptedEscape=lv.vanish(s2, g))

    g = "Treasure Chamber"
    lv.person(s3, "alien", "Treasurer", [-3.2, 0, 59], 175)
    lv.person(s3, "c1", "Royal Guard", [-1.0, 0, 58.5], 180)
    lv.person(s3, "alien", "Jewel Counter", [1.2, 0, 60], 185,
              scriptedNormal=lv.stroll(s3, g, "Counter Circles the Gold", [[0.5, 0, 61.5], [1.5, 0, 59.5]], 0.7))
    lv.person(s3, "infected", "Chamber Sweeper", [3.4, 0, 58.5], 200)
    lv.person(s3, "c2", "Young Prince", [0.0, 0, 56.5], 180)

    lv.crystal([-5.2, 1.0, 46], s2)
    return lv


def add_flash_window(level):
    """The flash's reveal window: a screen-filling quad on the camera, shown only while a flash lasts."""
    cam = level_player_camera(level)
    cam["children"].insert(0, obj("Flash Window", [0, 0, 0.35], comps=[{
        "type": "MeshRenderer", "shape": "Quad", "size": [2.0, 1.2, 1], "materials": ["Egypt_Flash_Window"],
        "windowWriter": True}]))


def level_player_camera(scene):
    for o in scene["objects"]:
        if o.get("name") == "Player":
            return o["children"][0]
    raise KeyError("Player")


# --- level 5: the royal procession (the Zozez Evur) --------------------------------------------------------------


def royal_procession():
    lv = Level("Royal Procession", "egypt_5.json", start=(0, 0, -6))
    lv.lighting = day_lighting(sun=(30, -40, 0), top=[0.32, 0.45, 0.85, 1], horizon=[1.0, 0.7, 0.42, 1],
                               color=[1, 0.85, 0.65])
    nxt = next_stop(lv, "NEXT STOP\nTHE PHARAOH'S BARGE")
    drums = lv.event("Drums", {"type": "TriggerSFX", "sfxToPlay": "Choir", "varyPitch": 0.05})
    sunset = lv.event("Sun Sinks", {
        "type": "ModifyLighting", "changeSky": True, "triggerTime": 8,
        "skyColorStart": DAY["sky"], "skyColorEnd": [0.6, 0.4, 0.45, 1],
        "equatorColorStart": DAY["equator"], "equatorColorEnd": [0.75, 0.45, 0.3, 1],
        "groundColorStart": DAY["ground"], "groundColorEnd": [0.3, 0.18, 0.12, 1], "changeSkyBox": True,
        "skyBoxStart": {"skybox": "Gradient", "skyTopColor": [0.32, 0.45, 0.85, 1], "skyHorizonColor": [1.0, 0.7, 0.42, 1],
                        "skyBottomColor": DAY["bottom"]},
        "skyBoxEnd": {"skybox": "Gradient", "skyTopColor": [0.2, 0.15, 0.4, 1], "skyHorizonColor": [0.98, 0.45, 0.25, 1],
                      "skyBottomColor": [0.5, 0.3, 0.2, 1]}})
    s0 = lv.section("Palace Steps", [("Section 1 Stop 1", [0, 0, 0], 0, 4)])
    s1 = lv.section("Procession Route", [("Section 2 Stop 1", [0, 0, 14], 10, 5, [drums]),
                                          ("Section 2 Stop 2", [0.5, 0, 18], 10, 3)], left=325, right=45)
    s2 = lv.section("Riverside Shrine", [("Section 3 Stop 1", [0, 0, 32], 350, 5, [
        nxt, {"triggerable": nxt, "triggerDelay": 2.5, "resetTrigger": True}, {"triggerable": sunset}])],
        left=315, right=35)
    s3 = lv.section("Royal Barge", [("Section 4 Stop 1", [0, 0, 48], 0, 5), ("Section 4 Stop 2", [0, 0, 54], 0, 3)])

    lv.add(ground("Sand", (60, 110), "Egypt_Sand", (0, 35)),
           mesh("Palace Terrace", "Box", [16, 0.6, 6], "Egypt_Limestone", [0, 0.3, 14]),
           mesh("Palace Front", "Box", [20, 7, 2], "Egypt_Limestone", [0, 3.5, 20], ),
           mesh("Palace Doorway", "Box", [3, 4.5, 2.1], "Egypt_Tomb_Floor", [0, 2.25, 20]),
           mesh("Palace Frieze", "Box", [20.1, 1, 2.1], "Egypt_Painted_Band", [0, 6.2, 20]),
           *[placed("Egypt_Column", f"Palace Column {i + 1}", [x, 0, 17.5]) for i, x in enumerate((-8, -5, 5, 8))],
           mesh("Processional Road", "Box", [6, 0.05, 40], "Egypt_Limestone", [0, 0, 40]),
           *[placed("Egypt_Obelisk", f"Road Obelisk {i + 1}", [x, 0, z], scale=[0.8, 0.8, 0.8])
             for i, (x, z) in enumerate([(-5, 26), (5, 26), (-5, 38), (5, 38)])],
           placed("Egypt_Torch", "Shrine Torch West", [-3.5, 0, 44]), placed("Egypt_Torch", "Shrine Torch East", [3.5, 0, 44]),
           mesh("Shrine", "Box", [3, 3.5, 2.5], "Egypt_Sandstone", [-7, 1.75, 44]),
           mesh("Shrine Roof", "Box", [3.4, 0.4, 2.9], "Egypt_Gold", [-7, 3.7, 44]),
           mesh("River", "Box", [60, 0.2, 30], "Egypt_Nile", [0, -0.15, 82]),
           mesh("Landing Stage", "Box", [10, 0.4, 6], "Egypt_Wood", [0, 0.1, 66]),
           mesh("Barge Hull", "Capsule", [3.2, 2.0, 14], "Egypt_Gold", [6, 0.0, 74], [90, 90, 0]),
           mesh("Barge Canopy", "Box", [4, 0.2, 3], "Egypt_Awning_Blue", [6, 2.6, 74]),
           placed("Egypt_Palm", "Palm by the Landing", [-8, 0, 62]), placed("Egypt_Palm", "Palm by the Shrine", [-10, 0, 40]),
           placed("Egypt_Pyramid", "Pyramid over the River", [-25, 0, 130], 15, scale=[45, 30, 45]),
           placed("Egypt_Pyramid", "Far Pyramid", [30, 0, 140], 35, scale=[30, 20, 30]))

    g = "Palace Steps"
    herald = lv.person(s0, "alien", "Herald", [-1.6, 0, 11], 180)
    lv.person(s0, "c1", "Fan Bearer", [0.8, 0, 10.5], 185)
    lv.person(s0, "infected", "Royal Cook", [2.8, 0, 12], 190)
    lv.person(s0, "c3", "Palace Cat Keeper", [-3.8, 0, 12.5], 165, reactTo=[herald],
              scriptedEscape=lv.flee(s0, g, "Cat Keeper Runs Indoors", [0, 0, 19]))
    lv.person(s0, "alien", "Musician with a Sistrum", [4.6, 0, 10.0], 200)

    g = "Procession Route"
    lv.person(s1, "alien", "Standard Bearer", [0.5, 0, 28], 185,
              scriptedNormal=lv.stroll(s1, g, "Bearer Marches", [[1.5, 0, 30], [0.5, 0, 28]], 0.8))
    lv.person(s1, "c2", "Petal Thrower", [-2.0, 0, 27.5], 175)
    drummer = lv.person(s1, "alien", "Drummer", [3.2, 0, 27], 195)
    lv.person(s1, "c1", "Spectator on the Kerb", [-4.6, 0, 29.5], 150, reactTo=[drummer],
              scriptedEscape=lv.vanish(s1, g))
    lv.person(s1, "infected", "Acrobat", [5.2, 0, 31], 205)
    lv.person(s1, "c3", "Noblewoman", [1.8, 0, 32.5], 185)

    g = "Riverside Shrine"
    lv.person(s2, "alien", "Shrine Keeper", [-5.0, 0, 42], 150)
    lv.person(s2, "c1", "Pilgrim with a Lamb", [-2.5, 0, 43], 175)
    incense = lv.person(s2, "alien", "Incense Seller", [0.2, 0, 44], 180)
    lv.person(s2, "c2", "Boatwright", [2.5, 0, 43.5], 190, reactTo=[incense],
              scriptedEscape=lv.flee(s2, g, "Boatwright Runs for the River", [8, 0, 50]))
    lv.person(s2, "alien", "Fortune Teller", [-1.2, 0, 46.5], 175, reactTo=[incense],
              scriptedCower=lv.cower(s2, g, "Fortune Teller Hides in the Shrine", [-6.0, 0, 42.5]))

    g = "Royal Barge"
    lv.person(s3, "alien", "Barge Captain", [-2.6, 0, 64], 180)
    lv.person(s3, "c1", "Rower", [-0.6, 0, 63], 185)
    lv.person(s3, "infected", "Royal Taster", [2.8, 0, 63.5], 195)
    lv.person(s3, "c3", "Lady in Waiting", [4.6, 0, 65], 200)
    lv.person(s3, "alien", "Crocodile Keeper", [0.8, 0, 66.0], 180)

    # The Zozez Evur, dressed as the pharaoh, waits by the barge with the golden sarcophagus it escapes in.
    lv.extra.append(obj("Boss - Zozez Evur", children=[
        placed("Zozez_Evur", "Zozez Evur", [1.6, 0, 68.5], 180, {
            "#Character": {"characterSection": s3, "scriptedEscape": [
                "Boss - Zozez Evur/Escape/Climbs into the Sarcophagus#SASetYPosition",
                "Boss - Zozez Evur/Escape/Sarcophagus Launch#SarcoLaunch"]},
            "Alien Body#AlienKing": {"moveCameraBeforeEscape": False, "rant": [
                {"speech": "You dare zap a pharaoh?", "animation": "StandAngry", "face": "Frowning", "maxWaitTime": 4.0,
                 "screenShake": True},
                {"speech": "These people built me pyramids!", "animation": "Stand_Arguing", "face": "Smug",
                 "maxWaitTime": 4.0},
                {"speech": "My sarcophagus will carry me off!", "animation": "Stand_Laugh", "face": "Grinning",
                 "maxWaitTime": 4.0}]}}),
        placed("Egypt_Sarcophagus", "Launch Sarcophagus", [3.2, 0, 69], 200),
        placed("Egypt_Sarcophagus", "Landing Sarcophagus", [-8, 40, 100], 200),
        obj("Landing Spot", [-8, 0, 100]),
        obj("Landing Dust", [-8, 0.5, 100], active=False, comps=[{
            "type": "ParticleSystem", "materials": ["Tool_Smoke"], "playOnAwake": True, "looping": False,
            "rateOverTime": 0, "startColor": [0.9, 0.78, 0.55, 1], "startColorMax": [0.95, 0.85, 0.65, 1],
            "startSize": [1.5, 3.0], "startLifetime": [1.0, 2.0], "startSpeed": [2, 5],
            "bursts": [{"time": 0, "count": 30}]}]),
        obj("Escape", children=[
            obj("Climbs into the Sarcophagus", comps=[{"type": "SASetYPosition", "statusForAction": "Dead",
                                                       "yPosition": -30}]),
            obj("Sarcophagus Launch", comps=[{
                "type": "SarcoLaunch", "sarcoLaunch": "Boss - Zozez Evur/Launch Sarcophagus", "launchTime": 2.5,
                "launchLocalVector": [0, 14, 2], "trailTime": 1.0, "interimDelay": 0.5, "landTime": 2.0,
                "sarcoLandGO": "Boss - Zozez Evur/Landing Sarcophagus",
                "sarcoLandPosGO": "Boss - Zozez Evur/Landing Spot", "sarcoParticleGO": "Boss - Zozez Evur/Landing Dust",
                "alienEuler": [0, 200, 0], "alienPosOffset": [1.3, 0, 0]}])])]))
    lv.crystal([-7.0, 1.4, 42.8], s2)
    return lv


# --- level 6: the desert caravan (the action level) --------------------------------------------------------------


def desert_caravan():
    lv = Level("Desert Caravan", "egypt_6.json", action=True, start=(0, 0, -6))
    lv.lighting = day_lighting(sun=(60, 10, 0), top=[0.25, 0.5, 0.9, 1], horizon=[1.0, 0.88, 0.6, 1],
                               intensity=1.2)
    storm = lv.event("Sandstorm Gusts", {"type": "TriggerCameraShake", "shakeTime": 0.6})
    run = lv.event("Camels Bolt", {"type": "TriggerAnimalAnim",
                                   "animalToChangeAnim": ["Scenery/Lead Camel#AnimalSetAnim",
                                                          "Scenery/Pack Camel#AnimalSetAnim",
                                                          "Scenery/Last Camel#AnimalSetAnim"],
                                   "animToChangeTo": "Run", "animToResetTo": "Walk"})
    s0 = lv.section("Oasis Camp", [("Section 1 Stop 1", [0, 0, 2], 0, 4)])
    s1 = lv.section("Dune Crossing", [("Section 2 Stop 1", [0, 0, 20], 0, 5, [
        {"triggerable": storm, "triggerDelay": 1},
        {"triggerable": run, "triggerDelay": 1.2}]), ("Section 2 Stop 2", [0, 0, 26], 0, 4)])
    s2 = lv.section("Caravan Well", [("Section 3 Stop 1", [0, 0, 42], 10, 5)], left=325, right=45)

    lv.add(ground("Sand", (80, 120), "Egypt_Dune", (0, 40)),
           mesh("Oasis Pool", "Cylinder", [8, 0.1, 5], "Egypt_Nile", [-7, 0.0, 14]),
           *[placed("Egypt_Palm", f"Oasis Palm {i + 1}", [x, 0, z], 40 * i) for i, (x, z) in
             enumerate([(-10, 11), (-4, 17), (-9, 18), (7, 9)])],
           mesh("Tent", "Cone", [4, 3, 4], "Egypt_Awning_Blue", [6, 1.5, 16]),
           placed("Egypt_Camel", "Lead Camel", [-6, 0, 32], 80, {"#AnimalSetAnim": {"startAnim": "Walk"}}),
           placed("Egypt_Camel", "Pack Camel", [-9, 0, 34], 80, {"#AnimalSetAnim": {"startAnim": "Walk"}}),
           placed("Egypt_Camel", "Last Camel", [8, 0, 36], 260, {"#AnimalSetAnim": {"startAnim": "Walk"}}),
           mesh("Well Ring", "Cylinder", [2.4, 0.9, 2.4], "Egypt_Mud_Brick", [2, 0.45, 55]),
           mesh("Well Beam", "Box", [3, 0.2, 0.2], "Egypt_Wood", [2, 2.2, 55]),
           mesh("Well Post West", "Cylinder", [0.15, 2.2, 0.15], "Egypt_Wood", [0.6, 1.1, 55]),
           mesh("Well Post East", "Cylinder", [0.15, 2.2, 0.15], "Egypt_Wood", [3.4, 1.1, 55]),
           *dunes(80, 6, 90), *dunes(120, 5, 100))

    g = "Oasis Camp"
    lv.person(s0, "exposed", "By the Tent", [3.5, 0, 13], 190, startAnim="StandAngry")
    lv.person(s0, "c1", "Merchant Resting", [0.8, 0, 12], 180)
    lv.person(s0, "exposed", "At the Pool", [-3.2, 0, 13.5], 170, startAnim="DanceWiggle")
    lv.person(s0, "c3", "Girl Filling a Jar", [-1.0, 0, 15.5], 180)
    lv.person(s0, "exposed", "Behind the Palm", [5.6, 0, 16.5], 200)

    g = "Dune Crossing"
    lv.person(s1, "exposed", "Riding the Dune", [-2.5, 0, 36], 180,
              scriptedNormal=lv.stroll(s1, g, "Dune Alien Slides Down", [[-1.0, 0, 34.5], [-3.0, 0, 37]], 1.4))
    lv.person(s1, "c2", "Caravan Guide", [0.5, 0, 35], 185)
    lv.person(s1, "exposed", "On the Crest", [2.8, 0, 37.5], 190)
    lv.person(s1, "c1", "Spice Trader", [4.8, 0, 35.5], 200)
    lv.person(s1, "exposed", "Among the Camels", [-5.2, 0, 38.0], 160)

    g = "Caravan Well"
    lv.person(s2, "exposed", "On the Well", [1.2, 0, 53], 185, startAnim="DanceHandsUp")
    lv.person(s2, "c3", "Well Keeper", [3.6, 0, 52.5], 195)
    lv.person(s2, "exposed", "With a Rope", [-1.5, 0, 54.5], 175)
    lv.person(s2, "c1", "Thirsty Traveller", [-3.8, 0, 52], 165)
    lv.person(s2, "exposed", "Swinging on the Beam", [5.5, 0, 56], 205, startAnim="Stand_Laugh")
    lv.person(s2, "c2", "Boy with a Goat", [0.0, 0, 57.5], 180)

    lv.crystal([-7.5, 1.0, 15.5], s0)
    return lv


# --- the bonus level: the oasis of stars -------------------------------------------------------------------------


def oasis_of_stars():
    lv = Level("Oasis of Stars", "egypt_bonus.json", action=True, bonus=True, start=(0, 0, -6))
    lv.lighting = lighting([35, 210, 0], [0.03, 0.04, 0.16, 1], [0.25, 0.2, 0.45, 1], [0.05, 0.05, 0.12, 1],
                           [0.3, 0.32, 0.6, 1], [0.3, 0.25, 0.45, 1], [0.1, 0.08, 0.15, 1], intensity=0.7,
                           color=[0.7, 0.75, 1.0])
    s0 = lv.section("Moonlit Pool", [("Section 1 Stop 1", [0, 0, 0], 0, 4)])
    s1 = lv.section("Star Temple", [("Section 2 Stop 1", [0, 0, 14], 0, 5)])
    lv.add(ground("Night Sand", (40, 60), "Egypt_Sand_Dark", (0, 16)),
           mesh("Pool", "Cylinder", [7, 0.1, 4], "Egypt_Nile", [0, 0.0, 6]),
           mesh("Moon", "Sphere", [6, 6, 6], "Egypt_Moon", [-25, 30, 90]),
           *[placed("Egypt_Palm", f"Night Palm {i + 1}", [x, 0, z], 60 * i) for i, (x, z) in
             enumerate([(-7, 8), (7, 10), (-8, 24), (8, 26)])],
           *[placed("Egypt_Torch", f"Star Torch {i + 1}", [x, 0, z]) for i, (x, z) in
             enumerate([(-4, 24), (4, 24), (-4, 30), (4, 30)])],
           mesh("Star Temple", "Box", [10, 5, 3], "Egypt_Limestone", [0, 2.5, 34]),
           mesh("Star Lintel", "Box", [10.1, 0.6, 3.1], "Egypt_Lapis_Glow", [0, 4.6, 34]))
    lv.person(s0, "exposed", "Dancing by the Pool", [-2.4, 0, 10], 180, startAnim="DanceWiggle")
    lv.person(s0, "c1", "Stargazer", [-4.2, 0, 11], 165, startAnim="Idle")
    lv.person(s0, "exposed", "Cheering on a Rock", [1.6, 0, 11.5], 175, startAnim="StandingOvation")
    lv.person(s0, "c3", "Lute Player", [3.4, 0, 10], 180, startAnim="StandTalk")
    lv.person(s0, "exposed", "Hands to the Moon", [0.4, 0, 13.5], 180, startAnim="DanceHandsUp")
    lv.person(s1, "exposed", "On the Temple Steps", [-2.2, 0, 27], 180, startAnim="Dance0Mirror")
    lv.person(s1, "c2", "Night Watchman", [0.3, 0, 26], 180, startAnim="Idle")
    lv.person(s1, "exposed", "By the Star Torch", [2.6, 0, 28], 190, startAnim="DanceWiggle")
    lv.person(s1, "exposed", "Stealing a Lamp", [-0.6, 0, 29.5], 180, startAnim="DanceClap")
    return lv


def main():
    kit.write_materials()
    kit.write_eye_mesh()
    kit.write_pyramid_mesh()
    kit.write_people()
    kit.write_wardrobe()
    kit.write_scenery()
    for make in (nile_market, temple_courtyard, pyramid_quarry, royal_tomb, royal_procession, desert_caravan,
                 oasis_of_stars):
        lv = make()
        scene = lv.build()
        if make is royal_tomb:
            add_flash_window(scene)
        kit.write(f"scenes/{lv.file}", scene)
    return 0


if __name__ == "__main__":
    sys.exit(main())
