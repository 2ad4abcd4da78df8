#!/usr/bin/env python3
"""Writes the six levels of the age of pirates and its bonus level (content/scenes/pirates_*.json). Each level
is written out here in full, with its own layout, crowd and events; the shared frame is in pirate_level.py."""
from pirate_level import *

ROPE = {"type": "LineRenderer", "materials": ["Pirate_Rope"], "useWorldSpace": True, "startWidth": 0.05,
        "endWidth": 0.05}
CANNON_FIRE = {"type": "TriggerPeriodicExplosions", "randomTimeRange": [3, 7], "shakeTime": 0.2, "varyPitch": 0.15}
PLANK_X = {"keys": [[0, 0, 0, 0], [1, 1, 0, 0]]}
PLANK_Y = {"keys": [[0, 0, 0, 0], [0.3, -0.2, 0, 0], [1, 1, 2, 2]]}


def tropical_sky(lv):
    lv.sky = ([0.2, 0.5, 0.92, 1], [0.8, 0.93, 0.97, 1], [0.1, 0.4, 0.5, 1])
    lv.ambient = {"ambientSkyColor": [0.62, 0.75, 0.9, 1], "ambientEquatorColor": [0.55, 0.6, 0.55, 1],
                  "ambientGroundColor": [0.3, 0.35, 0.3, 1]}


def hand(path):
    return path + "/Outside/Shoulder R/Hand R"


# --- 1: Smugglers' Cove -----------------------------------------------------------------------------------------
def cove():
    lv = Level("Smugglers' Cove")
    tropical_sky(lv)
    s1 = lv.stop("Section 1 Stop 1", (0, 0, 2))
    s2a = lv.stop("Section 2 Stop 1", (0, 0, 20))
    s2b = lv.stop("Section 2 Stop 2", (0.5, 0, 25), 5)
    lv.section([{"node": s1, "moveSpeed": 4}])
    lv.section([{"node": s2a, "moveSpeed": 5, "triggers": next_stop_triggers()}, {"node": s2b, "moveSpeed": 3}])
    lv.events = [destination("NEXT STOP\nTHE JETTY")]
    lv.scenery = [
        sea(),
        mesh("Beach", "Box", (44, 0.4, 34), "Pirate_Sand", (0, -0.2, 6)),
        mesh("Sand Bar", "Box", (20, 0.3, 8), "Pirate_Sand", (-14, -0.5, 26), (0, 25, 0)),
        dock("Jetty", (0, 0, 31), (5, 0.25, 20)),
        mesh("Cove Rock West", "Sphere", (14, 9, 16), "Pirate_Stone", (-20, 1.5, 18)),
        mesh("Cove Rock East", "Sphere", (12, 7, 12), "Pirate_Stone", (21, 1.0, 12)),
        mesh("Smugglers' Cave", "Sphere", (4, 4, 1.5), "Pirate_Treasure_Cave", (-13.5, 1.2, 14), (0, 60, 0)),
        place("Pirate_Palm", "Palm by the Cave", (-7, 0, 8), (0, 20, 0)),
        place("Pirate_Palm", "Palm on the Point", (-9, 0, 15), (0, 140, 0)),
        place("Pirate_Palm", "Palm by the Boats", (7, 0, 5), (0, 250, 0)),
        place("Pirate_Palm", "Palm at the Jetty", (5.5, 0, 16), (0, 80, 0)),
        place("Pirate_Ship", "Ship at Anchor", (14, -0.7, 34), (0, 200, 0)),
        place("Pirate_Rowing_Boat", "Beached Boat", (4.5, -0.1, 9), (0, 70, 10)),
        place("Pirate_Barrel", "Rum Barrel 1", (-3.8, 0, 8.5)),
        place("Pirate_Barrel", "Rum Barrel 2", (-4.6, 0, 9.2)),
        place("Pirate_Crate", "Contraband Crate", (-2.2, 0, 33), (0, 15, 0)),
        place("Pirate_Barrel", "Jetty Barrel", (-1.9, 0, 33.9)),
        place("Pirate_Barrel", "Jetty Barrel 2", (2.0, 0, 38.5)),
        mesh("Campfire", "Sphere", (0.8, 0.4, 0.8), "Pirate_Lantern", (1.5, 0.1, 8)),
    ] + parrot("Parrot over the Cove", [(-6, 5, 10), (0, 6.5, 17), (6, 5, 11), (0, 4.5, 6)])
    g1, g2 = "Beach", "Jetty"
    sway = {"name": "Tipsy Sway", "components": [
        {"type": "SASwing", "swingAEuler": [0, 180, -7], "swingBEuler": [0, 180, 7], "swingCurve": dict(EASE)}]}
    comber, comber_ref = stroll(g1, "Beachcomber Walks the Tideline", [(3.5, 0, 14), (0.5, 0, 15.5), (2.5, 0, 13)], 0.9)
    dash, dash_ref = run_off(g1, "Lookout Dashes Behind the Rocks", (-11, 0, 18), 4.0, "Cowering", 180)
    flee, flee_ref = run_off(g1, "Fisherman Runs for the Boat", (6, 0, 8), 4.0)
    lv.life.append(life_group(g1, 0, [sway] + comber + dash + flee))
    master, master_ref = run_off(g2, "Harbour Master Runs Up the Jetty", (0.5, 0, 22), 4.5)
    rum, rum_ref = stroll(g2, "Rum Runner Paces", [(2.0, 0, 36.8), (1.2, 0, 35.6), (2.2, 0, 35.2)], 0.8)
    hide, hide_ref = run_off(g2, "Deckhand Ducks Behind the Crate", (-2.0, 0, 32.2), 3.5, "Cowering", 180)
    lv.life.append(life_group(g2, 1, master + rum + hide))
    a1 = "Section 1 - The Beach/Disguised Alien - Smuggler with a Lantern#Character"
    a2 = "Section 1 - The Beach/Disguised Alien - Lookout by the Palm#Character"
    lv.crowds.append({"name": "Section 1 - The Beach", "children": [
        person("alien", "Disguised Alien - Smuggler with a Lantern", 0, (-2.5, 0, 12)),
        person("c1", "Citizen - Fisherman Mending Nets", 0, (0.5, 0, 11), 185, reactTo=[a1],
               scriptedEscape=[flee_ref, gone(g1)]),
        person("c2", "Citizen - Tipsy Sailor", 0, (2.6, 0, 12.5), 180,
               scriptedNormal=[f"Crowd Life/{g1}/Wait for Section 1#SAWaitForLevelStart", f"Crowd Life/{g1}/Tipsy Sway#SASwing"]),
        person("alien", "Disguised Alien - Lookout by the Palm", 0, (-4.8, 0, 14.5), 170, reactTo=[a1],
               scriptedCower=[dash_ref, duck(g1)]),
        person("c3", "Citizen - Beachcomber", 0, (2.5, 0, 13), 190, scriptedNormal=chain_normal(g1, comber_ref, 0)),
    ]})
    b1 = "Section 2 - The Jetty/Disguised Alien - Deckhand Rolling a Barrel#Character"
    lv.crowds.append({"name": "Section 2 - The Jetty", "children": [
        person("alien", "Disguised Alien - Deckhand Rolling a Barrel", 1, (-1.4, 0, 35), 175,
               reactTo=["Section 2 - The Jetty/Disguised Alien - Rum Runner#Character"], scriptedCower=[hide_ref, duck(g2)]),
        person("infected", "Infected Citizen - Cabin Boy", 1, (0.6, 0, 34.2)),
        person("c1", "Citizen - Harbour Master", 1, (-0.4, 0, 37.2), 180, reactTo=[b1], scriptedEscape=[master_ref, gone(g2)]),
        person("alien", "Disguised Alien - Rum Runner", 1, (2.0, 0, 36.8), 190, scriptedNormal=chain_normal(g2, rum_ref, 1)),
    ]})
    lv.extra.append(crystal((-2.2, 1.35, 33), 1))
    return lv


# --- 2: Harbour Market ------------------------------------------------------------------------------------------
def market():
    lv = Level("Harbour Market")
    tropical_sky(lv)
    lv.sun = {"rotation": [55.0, 60.0, 0.0], "intensity": 1.05, "color": [1.0, 0.96, 0.88, 1]}
    s1 = lv.stop("Section 1 Stop 1", (0, 0, 2))
    s2a = lv.stop("Section 2 Stop 1", (0, 0, 20), 350)
    s2b = lv.stop("Section 2 Stop 2", (-0.5, 0, 23), 345)
    s3 = lv.stop("Section 3 Stop 1", (0.5, 0, 42), 5)
    lv.section([{"node": s1, "moveSpeed": 4}], 325, 35)
    lv.section([{"node": s2a, "moveSpeed": 5, "triggers": [
        {"triggerable": "Scenery/Moored Brig/Boarding Plank#TriggerPlankDisembark", "triggerDelay": 0.3},
        {"triggerable": "Crowd Life/The Brig/Come Ashore#TriggerCharacter", "triggerDelay": 1.5},
        {"triggerable": "Triggers/Crew Ashore#TriggerWaypoint", "triggerDelay": 6.5}],
        "waitForTrigger": "Triggers/Crew Ashore#TriggerWaypoint"}, {"node": s2b, "moveSpeed": 2}], 300, 30)
    lv.section([{"node": s3, "moveSpeed": 5, "triggers": next_stop_triggers() + [
        {"triggerable": "Level Events/Barrels Tumble", "triggerDelay": 1.0},
        {"triggerable": "Level Events/Tumble Shake", "triggerDelay": 1.0}]}], 325, 40)
    lv.events = [destination("NEXT STOP\nTHE FISH MARKET"),
                 comp("Barrels Tumble", "TriggerSFX", sfxToPlay="ShipCrash", varyPitch=0.05),
                 comp("Tumble Shake", "TriggerCameraShake", shakeTime=0.3)]
    lv.extra.append({"name": "Triggers", "children": [comp("Crew Ashore", "TriggerWaypoint")]})
    stalls = []
    for i, (x, z, colour) in enumerate([(5.5, 9, "Pirate_Flag_Red"), (-5.0, 12, "Pirate_Sail"), (5.8, 16, "Pirate_Bandana_Blue"),
                                        (6.0, 50, "Pirate_Sail"), (-5.2, 53, "Pirate_Flag_Red")]):
        stalls.append(group(f"Stall {i + 1}", [
            mesh("Counter", "Box", (2.4, 1.0, 1.4), "Pirate_Deck_Wood", (0, 0.5, 0)),
            mesh("Awning", "Box", (2.8, 0.08, 2.0), colour, (0, 2.4, -0.3), (12, 0, 0)),
            mesh("Post L", "Cylinder", (0.1, 2.4, 0.1), "Pirate_Hull_Wood", (-1.25, 1.2, -0.6)),
            mesh("Post R", "Cylinder", (0.1, 2.4, 0.1), "Pirate_Hull_Wood", (1.25, 1.2, -0.6)),
            mesh("Fish", "Box", (1.6, 0.15, 0.8), "Pirate_Shirt_Stripe", (0, 1.07, 0.1)),
        ], (x, 0, z), (0, 180 if x > 0 else 0, 0)))
    lv.scenery = [
        sea(),
        mesh("Quay", "Box", (22, 1.0, 80), "Pirate_Stone", (5, -0.5, 30)),
        mesh("Quay Edge", "Box", (0.5, 0.3, 80), "Pirate_Dock_Wood", (-5.8, 0.1, 30)),
        mesh("Warehouse", "Box", (6, 7, 30), "Pirate_Hull_Wood", (13, 3.5, 25)),
        mesh("Warehouse Roof", "Box", (6.6, 0.4, 31), "Pirate_Flag_Red", (13, 7.2, 25)),
        mesh("Customs House", "Box", (8, 9, 10), "Pirate_Stone", (12, 4.5, 56)),
        place("Pirate_Ship", "Moored Brig", (-9.2, -0.7, 29), (0, 180, 0)),
        place("Pirate_Ship", "Brig in the Roads", (-26, -0.7, 62), (0, 150, 0)),
        place("Pirate_Cannon", "Quay Gun 1", (-4.5, 0, 47), (0, 270, 0)),
        place("Pirate_Cannon", "Quay Gun 2", (-4.5, 0, 51), (0, 270, 0)),
        place("Pirate_Barrel", "Barrel 1", (4.2, 0, 19)), place("Pirate_Barrel", "Barrel 2", (4.8, 0, 19.7)),
        place("Pirate_Barrel", "Barrel 3", (3.6, 0, 55)), place("Pirate_Crate", "Crate 1", (-3.8, 0, 15)),
        place("Pirate_Crate", "Crate 2", (4.6, 0, 48), (0, 30, 0)),
        mesh("Bollard 1", "Cylinder", (0.4, 0.6, 0.4), "Pirate_Iron", (-5.2, 0.3, 24)),
        mesh("Bollard 2", "Cylinder", (0.4, 0.6, 0.4), "Pirate_Iron", (-5.2, 0.3, 34)),
    ] + stalls + parrot("Parrot over the Market", [(-3, 5, 14), (3, 6, 20), (6, 5.5, 12), (0, 4.5, 9)])
    g1, g2, g3 = "The Stalls", "The Brig", "Fish Market"
    shopper, shopper_ref = stroll(g1, "Shopper Browses the Stalls", [(3.5, 0, 10), (-3.0, 0, 12.5), (1.0, 0, 13)], 1.0)
    ducks, ducks_ref = run_off(g1, "Trader Ducks Behind the Stall", (-5.0, 0, 10.2), 4.0, "Cowering", 180)
    flee1, flee1_ref = run_off(g1, "Baker Runs Up the Quay", (7, 0, 3), 4.5)
    ashore = [comp("Wait to Come Ashore", "SAWaitForTrigger"),
              comp("Come Ashore", "TriggerCharacter", actionToTrigger=f"Crowd Life/{g2}/Wait to Come Ashore#SAWaitForTrigger"),
              node("Deck Aft", (-9.2, 0.72, 28)), node("Deck Fore", (-9.2, 0.72, 30)),
              node("Plank Foot", (-5.4, 0.1, 29)), node("Quay Spot Aft", (-2.8, 0, 32.5), (0, 160, 0)),
              node("Quay Spot Fore", (-1.8, 0, 34.5), (0, 185, 0)),
              {"name": "Pirate Walks Ashore", "components": [{"type": "SAMoveWaypoints", "useStartAnimationAfterMove": True, "moveWaypoints": [
                  {"node": f"Crowd Life/{g2}/Deck Aft", "moveSpeed": 1.6}, {"node": f"Crowd Life/{g2}/Plank Foot", "moveSpeed": 1.6},
                  {"node": f"Crowd Life/{g2}/Quay Spot Aft", "moveSpeed": 1.6}]}]},
              {"name": "Cook Walks Ashore", "components": [{"type": "SAMoveWaypoints", "useStartAnimationAfterMove": True, "moveWaypoints": [
                  {"node": f"Crowd Life/{g2}/Deck Fore", "moveSpeed": 1.5, "moveDelay": 0.8}, {"node": f"Crowd Life/{g2}/Plank Foot", "moveSpeed": 1.5},
                  {"node": f"Crowd Life/{g2}/Quay Spot Fore", "moveSpeed": 1.5}]}]}]
    hide2, hide2_ref = run_off(g2, "Net Mender Hides by the Bollard", (-4.6, 0, 36), 4.0, "Cowering", 180)
    lv.life.append(life_group(g1, 0, shopper + ducks + flee1))
    lv.life.append(life_group(g2, 1, ashore + hide2))
    gutter, gutter_ref = stroll(g3, "Fish Gutter Carries the Catch", [(-2.0, 0, 52.5), (2.4, 0, 53.5), (0.2, 0, 51.5)], 1.1)
    run3, run3_ref = run_off(g3, "Fishwife Runs Behind the Customs House", (8.5, 0, 49), 4.5)
    hide3, hide3_ref = run_off(g3, "Fence Dives Behind the Cannon", (-3.3, 0, 49), 4.0, "Cowering", 180)
    lv.life.append(life_group(g3, 2, gutter + run3 + hide3))
    trader = "Section 1 - The Stalls/Disguised Alien - Spice Trader#Character"
    lv.crowds.append({"name": "Section 1 - The Stalls", "children": [
        person("alien", "Disguised Alien - Spice Trader", 0, (-3.5, 0, 11.5), 175,
               reactTo=["Section 1 - The Stalls/Disguised Alien - Map Seller#Character"], scriptedCower=[ducks_ref, duck(g1)]),
        person("c1", "Citizen - Baker", 0, (-1.0, 0, 12), 185, reactTo=[trader], scriptedEscape=[flee1_ref, gone(g1)]),
        person("alien", "Disguised Alien - Map Seller", 0, (3.4, 0, 11.8), 185),
        person("c3", "Citizen - Shopper", 0, (3.5, 0, 10), 180, scriptedNormal=chain_normal(g1, shopper_ref, 0)),
        person("c2", "Citizen - Rope Maker", 0, (0.8, 0, 14.5), 180),
    ]})
    lv.crowds.append({"name": "Section 2 - The Brig", "children": [
        person("alien", "Disguised Alien - Pirate Coming Ashore", 1, (-9.2, 0.72, 27.5), 90,
               scriptedNormal=[f"Crowd Life/{g2}/Wait to Come Ashore#SAWaitForTrigger", f"Crowd Life/{g2}/Pirate Walks Ashore#SAMoveWaypoints"]),
        person("c2", "Citizen - Ship's Cook", 1, (-9.2, 0.72, 30.5), 90,
               scriptedNormal=[f"Crowd Life/{g2}/Wait to Come Ashore#SAWaitForTrigger", f"Crowd Life/{g2}/Cook Walks Ashore#SAMoveWaypoints"]),
        person("alien", "Disguised Alien - Net Mender", 1, (2.0, 0, 34.5), 195,
               reactTo=["Section 2 - The Brig/Disguised Alien - Pirate Coming Ashore#Character"], scriptedCower=[hide2_ref, duck(g2)]),
        person("c1", "Citizen - Harbour Clerk", 1, (3.8, 0, 37), 180),
    ]})
    fence = "Section 3 - Fish Market/Disguised Alien - Fence with a Sack#Character"
    lv.crowds.append({"name": "Section 3 - Fish Market", "children": [
        person("alien", "Disguised Alien - Fence with a Sack", 2, (-2.4, 0, 51.5), 175,
               reactTo=["Section 3 - Fish Market/Disguised Alien - Gull Feeder#Character"], scriptedCower=[hide3_ref, duck(g3)]),
        person("c3", "Citizen - Fishwife", 2, (3.6, 0, 52), 190, reactTo=[fence], scriptedEscape=[run3_ref, gone(g3)]),
        person("infected", "Infected Citizen - Oyster Shucker", 2, (1.2, 0, 54.5)),
        person("c2", "Citizen - Fish Gutter", 2, (-2.0, 0, 52.5), 180, scriptedNormal=chain_normal(g3, gutter_ref, 2)),
        person("alien", "Disguised Alien - Gull Feeder", 2, (-0.4, 0, 55.5), 180),
    ]})
    lv.extra.append(crystal((4.6, 1.25, 48), 2))
    return lv


def galleon_deck(length, centre_z, width=11.0, sea_y=-4.5):
    """The deck of the player's own galleon: planks, hull sides, rails, and the sea well below."""
    half = width / 2
    return [
        mesh("Sea", "Box", (400, 0.2, 400), "Pirate_Sea_Deep", (0, sea_y, 60)),
        mesh("Deck", "Box", (width, 0.3, length), "Pirate_Deck_Wood", (0, -0.15, centre_z)),
        mesh("Hull Port", "Box", (0.5, 4.0, length), "Pirate_Hull_Wood", (-half - 0.25, -2.0, centre_z)),
        mesh("Hull Starboard", "Box", (0.5, 4.0, length), "Pirate_Hull_Wood", (half + 0.25, -2.0, centre_z)),
        mesh("Rail Port", "Box", (0.25, 1.0, length), "Pirate_Hull_Wood", (-half + 0.1, 0.5, centre_z)),
        mesh("Rail Starboard", "Box", (0.25, 1.0, length), "Pirate_Hull_Wood", (half - 0.1, 0.5, centre_z)),
    ]


def mast(name, z, height, sail="Pirate_Sail", x=0.0):
    return group(name, [
        mesh("Pole", "Cylinder", (0.45, height, 0.45), "Pirate_Hull_Wood", (0, height / 2, 0)),
        mesh("Course", "Box", (7.0, 4.0, 0.1), sail, (0, height * 0.45, 0.25)),
        mesh("Topsail", "Box", (5.0, 3.0, 0.1), sail, (0, height * 0.75, 0.25)),
        mesh("Yard", "Cylinder", (0.2, 7.6, 0.2), "Pirate_Hull_Wood", (0, height * 0.62, 0.3), (0, 0, 90)),
        mesh("Crows Nest", "Cylinder", (1.4, 0.6, 1.4), "Pirate_Hull_Wood", (0, height * 0.9, 0)),
        mesh("Shroud Port", "Cylinder", (0.05, height * 0.75, 0.05), "Pirate_Rope", (-2.6, height * 0.36, -0.4), (0, 0, -22)),
        mesh("Shroud Starboard", "Cylinder", (0.05, height * 0.75, 0.05), "Pirate_Rope", (2.6, height * 0.36, -0.4), (0, 0, 22)),
    ], (x, 0, z))


# --- 3: Galleon Deck --------------------------------------------------------------------------------------------
def galleon():
    lv = Level("Galleon Deck")
    lv.sky = ([0.18, 0.42, 0.85, 1], [0.75, 0.88, 0.96, 1], [0.05, 0.2, 0.35, 1])
    lv.ambient = {"ambientSkyColor": [0.6, 0.72, 0.9, 1], "ambientEquatorColor": [0.5, 0.55, 0.6, 1],
                  "ambientGroundColor": [0.25, 0.22, 0.2, 1]}
    s1 = lv.stop("Section 1 Stop 1", (0, 0, 2))
    s2 = lv.stop("Section 2 Stop 1", (0, 0, 22), 355)
    s3 = lv.stop("Section 3 Stop 1", (0, 0, 42))
    g1, g2, g3 = "Main Deck", "Foredeck", "Forecastle"
    lv.section([{"node": s1, "moveSpeed": 4}])
    lv.section([{"node": s2, "moveSpeed": 5, "triggers": [
        {"triggerable": f"Crowd Life/{g2}/Boarder Swings In#TriggerCharacter", "triggerDelay": 0.4},
        {"triggerable": "Triggers/Boarder Landed#TriggerWaypoint", "triggerDelay": 6.0}],
        "waitForTrigger": "Triggers/Boarder Landed#TriggerWaypoint"}], 315, 35)
    lv.section([{"node": s3, "moveSpeed": 5, "triggers": next_stop_triggers() + [
        {"triggerable": "Level Events/Broadside Boom", "triggerDelay": 1.5},
        {"triggerable": "Level Events/Broadside Shake", "triggerDelay": 1.5}]}], 320, 40)
    lv.events = [destination("NEXT STOP\nTHE FORECASTLE"),
                 comp("Broadside Boom", "TriggerSFX", sfxToPlay="Explosion", varyPitch=0.1),
                 comp("Broadside Shake", "TriggerCameraShake", shakeTime=0.5)]
    lv.extra.append({"name": "Triggers", "children": [comp("Boarder Landed", "TriggerWaypoint")]})
    lv.scenery = galleon_deck(76, 26) + [
        mast("Main Mast", 17, 16), mast("Fore Mast", 37, 14),
        mesh("Stern Castle", "Box", (11, 3.2, 6), "Pirate_Hull_Wood", (0, 1.6, -10)),
        mesh("Stern Lantern", "Sphere", (0.6, 0.8, 0.6), "Pirate_Lantern", (0, 3.8, -7.5)),
        mesh("Forecastle", "Box", (11, 1.4, 8), "Pirate_Hull_Wood", (0, 0.7, 60)),
        mesh("Cargo Hatch", "Box", (3, 0.3, 3), "Pirate_Hull_Wood", (0, 0.15, 8)),
        mesh("Capstan", "Cylinder", (1.0, 1.0, 1.0), "Pirate_Hull_Wood", (0, 0.5, 27)),
        mesh("Ship's Wheel", "Cylinder", (1.4, 0.1, 1.4), "Pirate_Hull_Wood", (0, 1.6, -6.5), (90, 0, 0)),
        place("Pirate_Ship", "Sloop to Port", (-34, -4.2, 70), (0, 30, 0)),
        place("Pirate_Ship", "Frigate on the Horizon", (40, -4.2, 95), (0, 200, 0)),
        place("Pirate_Barrel", "Water Butt 1", (-4.4, 0, 16)), place("Pirate_Barrel", "Water Butt 2", (-4.3, 0, 17)),
        place("Pirate_Crate", "Powder Crate", (4.3, 0, 33), (0, 10, 0)),
    ] + [place("Pirate_Cannon", f"Gun {side} {i + 1}", (x, 0, z), (0, yaw, 0))
         for side, x, yaw in (("Port", -4.6, 270), ("Starboard", 4.6, 90)) for i, z in enumerate((6, 12, 23, 43, 50))] \
      + parrot("Ship's Parrot", [(-2, 7, 12), (3, 8, 20), (1, 9, 30), (-3, 7.5, 22)])
    mop, mop_ref = stroll(g1, "Sailor Swabs the Deck", [(2.5, 0, 11), (-1.5, 0, 10.5), (0.5, 0, 12.5)], 0.8)
    dash1, dash1_ref = run_off(g1, "Gunner Ducks Behind the Cannon", (4.0, 0, 7.2), 4.0, "Cowering", 180)
    flee1, flee1_ref = run_off(g1, "Navigator Runs Aft", (-3.5, 0, -3), 4.5)
    lv.life.append(life_group(g1, 0, mop + dash1 + flee1))
    swing_in = [comp("Wait for the Boarder", "SAWaitForTrigger"),
                comp("Boarder Swings In", "TriggerCharacter", actionToTrigger=f"Crowd Life/{g2}/Wait for the Boarder#SAWaitForTrigger"),
                node("Boarder Lands", (2.4, 0, 31.5), (0, 185, 0))]
    flee2, flee2_ref = run_off(g2, "Bosun Runs Behind the Capstan", (-1.5, 0, 28.5), 4.0)
    sway = {"name": "Rigger Sways", "components": [
        {"type": "SASwing", "swingAEuler": [0, 175, -5], "swingBEuler": [0, 175, 5], "swingCurve": dict(EASE)}]}
    lv.life.append(life_group(g2, 1, swing_in + flee2 + [sway]))
    drill, drill_ref = stroll(g3, "Gun Captain Paces", [(-2.5, 0, 52), (1.5, 0, 52.5), (-0.5, 0, 51)], 1.0)
    dash3, dash3_ref = run_off(g3, "Lookout Hides by the Forecastle", (-4.2, 0, 54.8), 4.0, "Cowering", 180)
    lv.life.append(life_group(g3, 2, drill + dash3))
    quarter = "Section 1 - Main Deck/Disguised Alien - Quartermaster#Character"
    lv.crowds.append({"name": "Section 1 - Main Deck", "children": [
        person("alien", "Disguised Alien - Quartermaster", 0, (-2.2, 0, 12), 178),
        person("c1", "Citizen - Navigator", 0, (1.3, 0, 14.2), 182, reactTo=[quarter], scriptedEscape=[flee1_ref, gone(g1)]),
        person("alien", "Disguised Alien - Gunner by the Cannon", 0, (3.6, 0, 12.2), 190, reactTo=[quarter],
               scriptedCower=[dash1_ref, duck(g1)]),
        person("c2", "Citizen - Sailor with a Mop", 0, (2.5, 0, 11), 180, scriptedNormal=chain_normal(g1, mop_ref, 0)),
        person("infected", "Infected Citizen - Ship's Carpenter", 0, (-0.9, 0, 15)),
    ]})
    boarder = "Section 2 - Foredeck/Boarding Rope/Disguised Alien - Boarder on a Rope"
    rope = {"name": "Boarding Rope", "position": [3.2, 9.5, 31.5], "rotation": [0, 0, 50],
            "components": [{"type": "SASwingIn", "swingTime": 3.0, "parentBEuler": [0, 0, -8], "parentCurve": dict(EASE),
                            "landGO": f"Crowd Life/{g2}/Boarder Lands", "fallSpeed": 5, "ropeRenderer": "Section 2 - Foredeck/Boarding Rope#LineRenderer",
                            "handGO": hand(boarder), "landWait": 1}, dict(ROPE)],
            "children": [person("alien", "Disguised Alien - Boarder on a Rope", 1, (0, -7.4, 0), 180,
                                scriptedNormal=[f"Crowd Life/{g2}/Wait for the Boarder#SAWaitForTrigger", "Section 2 - Foredeck/Boarding Rope#SASwingIn"])]}
    lv.crowds.append({"name": "Section 2 - Foredeck", "children": [
        rope,
        person("alien", "Disguised Alien - Powder Monkey", 1, (-2.6, 0, 31.5), 175),
        person("c1", "Citizen - Bosun", 1, (-1.2, 0, 30.0), 185, reactTo=[boarder + "#Character"], scriptedEscape=[flee2_ref, gone(g2)]),
        person("c3", "Citizen - Rigger", 1, (-0.9, 0, 33.4), 175,
               scriptedNormal=[f"Crowd Life/{g2}/Wait for Section 2#SAWaitForLevelStart", f"Crowd Life/{g2}/Rigger Sways#SASwing"]),
        person("infected", "Infected Citizen - Sailmaker", 1, (1.6, 0, 34.2)),
    ]})
    captain = "Section 3 - Forecastle/Disguised Alien - Boatswain's Mate#Character"
    lv.crowds.append({"name": "Section 3 - Forecastle", "children": [
        person("alien", "Disguised Alien - Boatswain's Mate", 2, (-2.5, 0, 52), 180, scriptedNormal=chain_normal(g3, drill_ref, 2)),
        person("c2", "Citizen - Ship's Surgeon", 2, (2.8, 0, 51.5), 190),
        person("alien", "Disguised Alien - Lookout", 2, (-3.4, 0, 54), 170, reactTo=[captain], scriptedCower=[dash3_ref, duck(g3)]),
        person("c3", "Citizen - Cabin Boy", 2, (0.9, 0, 54.5), 180),
        person("alien", "Disguised Alien - Cook's Mate", 2, (3.8, 0, 53.6), 195),
    ]})
    lv.extra += [
        crystal((4.6, 3.4, 47), 2),
        {"name": "Bonus Portal", "position": [-3.9, 2.3, 38.0], "layer": 13, "components": [
            {"type": "BonusLevelEntrance", "mySection": 1, "collectionTime": 1.0,
             "innerMonologue": [{"speech": "What's that glowing behind the fore mast?", "maxWaitTime": 2.5},
                                {"speech": "A portal! Treasure must lie beyond it.", "maxWaitTime": 2.5}],
             "portalGO": "Bonus Portal/Portal Ring", "otherPortalObjects": ["Bonus Portal/Portal Core"],
             "colliderGO": "Bonus Portal/Portal Collider",
             "waypoints": [{"node": "Bonus Portal Route/Into the Portal", "moveSpeed": 6}]}],
         "children": [
             {"name": "Portal Ring", "layer": 6, "rotation": [90.0, 0.0, 0.0], "components": [
                 {"type": "MeshRenderer", "shape": "Cylinder", "size": [1.1, 0.08, 1.1], "materials": ["Pirate_Portal_Swirl"]}]},
             {"name": "Portal Core", "layer": 6, "position": [0.0, 0.0, -0.05], "components": [
                 {"type": "MeshRenderer", "shape": "Sphere", "size": [0.45, 0.45, 0.45], "materials": ["Pirate_Gold"]}]},
             {"name": "Portal Collider", "layer": 13, "components": [{"type": "SphereCollider", "radius": 0.6, "isTrigger": True}]}]},
        {"name": "Bonus Portal Route", "children": [node("Into the Portal", (-3.6, 0, 36.0))]},
    ]
    return lv


# --- 4: Fort Blackwater -----------------------------------------------------------------------------------------
def fort():
    lv = Level("Fort Blackwater")
    lv.sky = ([0.32, 0.42, 0.6, 1], [0.78, 0.8, 0.82, 1], [0.1, 0.2, 0.28, 1])
    lv.sun = {"rotation": [40.0, 120.0, 0.0], "intensity": 0.9, "color": [0.95, 0.95, 1.0, 1]}
    s1 = lv.stop("Section 1 Stop 1", (0, 0, 2))
    s2 = lv.stop("Section 2 Stop 1", (0, 0, 17), 5)
    plank_end = lv.stop("Section 3 End of the Plank", (0, 0.9, 47.5), 0)
    in_boat = lv.stop("Section 3 Into the Boat", (3.6, -1.4, 55.8), 15)
    steps = lv.stop("Section 3 Up the Sea Steps", (4.5, 0, 59), 0)
    lv.section([{"node": s1, "moveSpeed": 4, "triggers": [{"triggerable": "Level Events/Cannonade", "triggerDelay": 2.0}]}])
    lv.section([{"node": s2, "moveSpeed": 5}], 320, 40)
    lv.section([
        {"node": plank_end, "moveSpeed": 4, "triggers": next_stop_triggers() + [
            {"triggerable": "Level Events/Walk the Plank#TriggerPlayerPlank", "triggerDelay": 1.2},
            {"triggerable": "Level Events/Rescue Boat#TriggerPirateRescue", "triggerDelay": 3.0},
            {"triggerable": "Triggers/Rescued#TriggerWaypoint", "triggerDelay": 10.5}],
         "waitForTrigger": "Triggers/Rescued#TriggerWaypoint"},
        {"node": in_boat, "moveSpeed": 2.5}, {"node": steps, "moveSpeed": 3}], 330, 40)
    lv.events = [
        destination("MAN OVERBOARD!\nHOLD ON"),
        {"name": "Cannonade", "components": [dict(CANNON_FIRE)]},
        {"name": "Cannonade Ends", "components": [{"type": "InteractOnVictory", "triggerSection": 2,
                                                   "interactions": [{"triggerable": "Level Events/Cannonade", "resetTrigger": True}]}]},
        {"name": "Walk the Plank", "components": [{"type": "TriggerPlayerPlank", "fallTime": 1.4, "fallPos": [0.6, -2.3, 50.5],
                                                   "seaColor": [0.05, 0.3, 0.45, 1], "xCurve": dict(PLANK_X), "yCurve": dict(PLANK_Y)}]},
        {"name": "Rescue Boat", "components": [{"type": "TriggerPirateRescue", "boat": "Scenery/Rescue Boat#MovingCar",
            "offscreenMoveTime": 2, "moveOffScreen": ["Scenery/Rescue Route/Far Off 1", "Scenery/Rescue Route/Far Off 2"],
            "onScreenMoveTime": 3, "moveOnScreen": ["Scenery/Rescue Route/Rounding the Wall", "Scenery/Rescue Route/Alongside"],
            "closeScale": [1, 1, 1], "gangPlankTime": 2, "gangPlank": "Scenery/Rescue Plank",
            "moveGangPlank": ["Scenery/Rescue Route/Plank Raised", "Scenery/Rescue Route/Plank Lowered"],
            "gangPlankRotationCurve": dict(EASE)}]},
    ]
    lv.extra.append({"name": "Triggers", "children": [comp("Rescued", "TriggerWaypoint")]})
    merlons = [mesh(f"Merlon {side} {i + 1}", "Box", (1.6, 0.9, 1.2), "Pirate_Stone", (x, 5.45, 2 + i * 4.2))
               for side, x in (("W", -8), ("E", 8)) for i in range(9)]
    lv.scenery = [
        sea(),
        mesh("Headland", "Box", (40, 3, 46), "Pirate_Stone", (0, -1.5, 18)),
        mesh("Courtyard", "Box", (15, 0.1, 40), "Pirate_Sand", (0, 0.02, 18)),
        mesh("Wall West", "Box", (1.6, 5, 42), "Pirate_Stone", (-8.5, 2.5, 18)),
        mesh("Wall East", "Box", (1.6, 5, 42), "Pirate_Stone", (8.5, 2.5, 18)),
        mesh("Sea Wall West", "Box", (6, 1.4, 1.2), "Pirate_Stone", (-5.5, 0.7, 40)),
        mesh("Sea Wall East", "Box", (6, 1.4, 1.2), "Pirate_Stone", (5.5, 0.7, 40)),
        mesh("Tower West", "Cylinder", (4, 9, 4), "Pirate_Stone", (-9, 4.5, 40)),
        mesh("Tower East", "Cylinder", (4, 9, 4), "Pirate_Stone", (9, 4.5, 40)),
        mesh("Flagpole", "Cylinder", (0.15, 6, 0.15), "Pirate_Hull_Wood", (9, 12, 40)),
        mesh("Flag", "Box", (1.8, 1.1, 0.05), "Pirate_Flag_Red", (9.9, 14.3, 40)),
        mesh("Powder Store", "Box", (4, 3, 4), "Pirate_Stone", (-5.5, 1.5, 8)),
        mesh("Gangway", "Box", (1.0, 0.12, 7.6), "Pirate_Dock_Wood", (0, 0.45, 44), (-7, 0, 0)),
        place("Pirate_Ship", "The Black Galleon", (-5.5, -0.7, 49), (0, 0, 0)),
        mesh("Sea Steps", "Box", (16, 1.0, 18), "Pirate_Stone", (6, -0.5, 66)),
        mesh("Lighthouse", "Cylinder", (2.5, 10, 2.5), "Pirate_Sail", (11, 5, 71)),
        mesh("Lighthouse Lamp", "Sphere", (1.6, 1.6, 1.6), "Pirate_Lantern", (11, 10.6, 71)),
        place("Pirate_Rowing_Boat", "Rescue Boat", (60, -0.85, 140), (0, 270, 0)),
        mesh("Rescue Plank", "Box", (0.6, 0.06, 1.8), "Pirate_Dock_Wood", (60, -5, 140)),
        group("Rescue Route", [node("Far Off 1", (70, -0.85, 130), (0, 270, 0)), node("Far Off 2", (35, -0.85, 130), (0, 270, 0)),
                               node("Rounding the Wall", (10, -0.85, 60), (0, 220, 0)), node("Alongside", (3.8, -0.85, 56.0), (0, 200, 0)),
                               node("Plank Raised", (3.1, -0.3, 54.8), (-30, 200, 0)), node("Plank Lowered", (2.5, -0.75, 53.8), (-5, 200, 0))]),
        place("Pirate_Barrel", "Powder Keg 1", (-3.2, 0, 7.5)), place("Pirate_Barrel", "Powder Keg 2", (-3.9, 0, 8.2)),
        place("Pirate_Crate", "Shot Crate", (5.5, 0, 22)),
    ] + merlons + [place("Pirate_Cannon", f"Battery Gun {i + 1}", (x, 0, 37.5), (0, 0, 0)) for i, x in enumerate((-5.5, -2.8, 2.8, 5.5))]
    g1, g2, g3 = "Courtyard", "The Battery", "Sea Steps"
    patrol, patrol_ref = stroll(g1, "Sentry Patrols", [(3.5, 0, 10.5), (-1.5, 0, 11.5), (1.5, 0, 13)], 1.1)
    dash1, dash1_ref = run_off(g1, "Officer Ducks Behind the Powder Store", (-5.5, 0, 10.8), 4.0, "Cowering", 180)
    flee1, flee1_ref = run_off(g1, "Drummer Runs for the Gate", (5, 0, -2), 4.5)
    lv.life.append(life_group(g1, 0, patrol + dash1 + flee1))
    carry, carry_ref = stroll(g2, "Powder Carrier Feeds the Guns", [(-2.5, 0, 30), (2.5, 0, 31), (0, 0, 28.5)], 1.2)
    dash2, dash2_ref = run_off(g2, "Gunner Ducks Behind the Parapet", (4.2, 0, 36.5), 4.0, "Cowering", 180)
    flee2, flee2_ref = run_off(g2, "Match Boy Runs Along the Wall", (-6.5, 0, 24), 4.5)
    lv.life.append(life_group(g2, 1, carry + dash2 + flee2))
    beach, beach_ref = stroll(g3, "Wrecker Combs the Steps", [(2.0, 0, 67), (7.0, 0, 68.5), (4.0, 0, 66)], 1.0)
    dash3, dash3_ref = run_off(g3, "Smuggler Hides by the Lighthouse", (9.2, 0, 69.5), 4.0, "Cowering", 200)
    lv.life.append(life_group(g3, 2, beach + dash3))
    captain = "Section 1 - Courtyard/Disguised Alien - Fort Captain#Character"
    lv.crowds.append({"name": "Section 1 - Courtyard", "children": [
        person("alien", "Disguised Alien - Fort Captain", 0, (-0.5, 0, 12.5), 180),
        person("alien", "Disguised Alien - Officer of the Watch", 0, (-3.6, 0, 11.5), 170, reactTo=[captain],
               scriptedCower=[dash1_ref, duck(g1)]),
        person("c1", "Citizen - Drummer", 0, (2.2, 0, 11.8), 185, reactTo=[captain], scriptedEscape=[flee1_ref, gone(g1)]),
        person("c3", "Citizen - Sentry", 0, (3.5, 0, 10.5), 180, scriptedNormal=chain_normal(g1, patrol_ref, 0)),
        person("c2", "Citizen - Washerwoman", 0, (1.0, 0, 15), 180),
    ]})
    lv.crowds.append({"name": "Section 2 - The Battery", "children": [
        person("alien", "Disguised Alien - Master Gunner", 1, (-1.2, 0, 29.5), 180,
               reactTo=["Section 2 - The Battery/Disguised Alien - Gun Layer#Character"]),
        person("alien", "Disguised Alien - Gun Layer", 1, (3.2, 0, 30.5), 190, reactTo=["Section 2 - The Battery/Disguised Alien - Master Gunner#Character"],
               scriptedCower=[dash2_ref, duck(g2)]),
        person("c2", "Citizen - Powder Carrier", 1, (-2.5, 0, 30), 180, scriptedNormal=chain_normal(g2, carry_ref, 1)),
        person("c1", "Citizen - Match Boy", 1, (0.9, 0, 32.5), 180,
               reactTo=["Section 2 - The Battery/Disguised Alien - Master Gunner#Character"], scriptedEscape=[flee2_ref, gone(g2)]),
        person("infected", "Infected Citizen - Sergeant", 1, (-4.0, 0, 32)),
        place("Jammer", "Signal Jammer by the Guns", (5.2, 0, 27), (0, 210, 0), {"#Jammer": {"mySection": 1}}),
    ]})
    wrecker = "Section 3 - Sea Steps/Disguised Alien - Wrecker#Character"
    lv.crowds.append({"name": "Section 3 - Sea Steps", "children": [
        person("alien", "Disguised Alien - Wrecker", 2, (2.0, 0, 67), 180, scriptedNormal=chain_normal(g3, beach_ref, 2)),
        person("alien", "Disguised Alien - Smuggler", 2, (7.5, 0, 67.5), 190, reactTo=[wrecker], scriptedCower=[dash3_ref, duck(g3)]),
        person("c3", "Citizen - Lighthouse Keeper", 2, (5.0, 0, 68.5), 185),
        person("c1", "Citizen - Fisherman", 2, (0.5, 0, 69), 175),
        person("alien", "Disguised Alien - Lamp Trimmer", 2, (3.6, 0, 70.5), 180),
        person("infected", "Infected Citizen - Beachcomber", 2, (6.2, 0, 65.5)),
    ]})
    lv.extra.append(crystal((-5.5, 3.6, 9), 0))
    return lv


# --- 5: Skull Rock Wharf (the Zozez Evur) -----------------------------------------------------------------------
def wharf():
    lv = Level("Skull Rock Wharf")
    lv.sky = ([0.2, 0.14, 0.38, 1], [0.98, 0.55, 0.3, 1], [0.15, 0.1, 0.15, 1])
    lv.sun = {"rotation": [25.0, 250.0, 0.0], "intensity": 0.95, "color": [1.0, 0.7, 0.45, 1]}
    lv.ambient = {"ambientSkyColor": [0.55, 0.4, 0.55, 1], "ambientEquatorColor": [0.6, 0.42, 0.35, 1],
                  "ambientGroundColor": [0.2, 0.15, 0.15, 1]}
    s1 = lv.stop("Section 1 Stop 1", (0, 0, 2))
    s2 = lv.stop("Section 2 Stop 1", (0, 0, 20), 350)
    s3a = lv.stop("Section 3 Stop 1", (0, 0, 38))
    s3b = lv.stop("Section 3 Stop 2", (0.5, 0, 42), 8)
    s4 = lv.stop("Section 4 Stop 1", (0.5, 0, 59))
    lv.section([{"node": s1, "moveSpeed": 4}])
    lv.section([{"node": s2, "moveSpeed": 5, "triggers": [{"triggerable": "Level Events/Tavern Brawl", "triggerDelay": 1.0},
                                                           {"triggerable": "Level Events/Brawl Shake", "triggerDelay": 1.0}]}], 315, 35)
    lv.section([{"node": s3a, "moveSpeed": 5, "triggers": next_stop_triggers()}, {"node": s3b, "moveSpeed": 3}])
    lv.section([{"node": s4, "moveSpeed": 4, "triggers": [{"triggerable": "Level Events/Thunder", "triggerDelay": 0.5},
                                                          {"triggerable": "Level Events/Storm Light"}]}], 325, 35)
    lv.events = [
        destination("NEXT STOP\nTHE WAREHOUSES"),
        comp("Tavern Brawl", "TriggerSFX", sfxToPlay="HeavyPunch", varyPitch=0.1),
        comp("Brawl Shake", "TriggerCameraShake", shakeTime=0.25),
        comp("Thunder", "TriggerSFX", sfxToPlay="Explosion", varyPitch=0.2),
        {"name": "Storm Light", "components": [{"type": "TriggerChangeDirectionalLight", "myLight": "Lighting#Light",
                                                "colorStart": [1.0, 0.7, 0.45, 1], "colorEnd": [0.6, 0.55, 0.85, 1], "triggerTime": 4}]},
    ]
    lv.scenery = [
        sea(),
        mesh("Wharf", "Box", (14, 0.3, 96), "Pirate_Dock_Wood", (0, -0.15, 38)),
        mesh("Tavern", "Box", (7, 6, 12), "Pirate_Hull_Wood", (-10.5, 3, 30)),
        mesh("Tavern Roof", "Box", (7.6, 0.4, 12.6), "Pirate_Sail_Black", (-10.5, 6.2, 30)),
        mesh("Tavern Sign", "Box", (1.6, 1.0, 0.1), "Pirate_Gold", (-6.6, 3.6, 25), (0, 90, 0)),
        mesh("Tavern Lantern", "Sphere", (0.5, 0.7, 0.5), "Pirate_Lantern", (-6.8, 2.6, 27.5)),
        mesh("Warehouse", "Box", (7, 8, 18), "Pirate_Stone", (10.5, 4, 48)),
        mesh("Skull Rock", "Sphere", (30, 22, 18), "Pirate_Stone", (-30, 6, 110)),
        mesh("Skull Eye Left", "Sphere", (5, 5, 2), "Pirate_Treasure_Cave", (-35, 10, 101)),
        mesh("Skull Eye Right", "Sphere", (5, 5, 2), "Pirate_Treasure_Cave", (-25, 10, 101)),
        place("Pirate_Ship", "The Zozez Evur's Ship", (1.0, -0.7, 84), (0, 90, 0)),
        place("Pirate_Ship", "Prize Ship", (16, -0.7, 18), (0, 10, 0)),
        group("Gallows Crane", [
            mesh("Post", "Cylinder", (0.5, 9, 0.5), "Pirate_Hull_Wood", (3.5, 4.5, 70.5)),
            mesh("Arm", "Box", (3.4, 0.3, 0.3), "Pirate_Hull_Wood", (2.0, 8.6, 70.5)),
        ]),
        place("Pirate_Barrel", "Ale Barrel 1", (-6.0, 0, 31)), place("Pirate_Barrel", "Ale Barrel 2", (-6.1, 0, 32)),
        place("Pirate_Barrel", "Ale Barrel 3", (-5.4, 0, 31.6)), place("Pirate_Crate", "Crate 1", (6.0, 0, 45)),
        place("Pirate_Crate", "Crate 2", (6.1, 0, 46.1), (0, 25, 0)), place("Pirate_Cannon", "Wharf Gun", (-5.5, 0, 66), (0, 300, 0)),
    ] + parrot("Parrot over the Tavern", [(-6, 6, 24), (-2, 7, 32), (-7, 6.5, 36), (-9, 7, 28)])
    g1, g2, g3, g4 = "Wharf Gate", "Tavern Front", "Warehouses", "Crane"
    stroll1, stroll1_ref = stroll(g1, "Lamplighter Does His Round", [(3.5, 0, 11), (-2.0, 0, 12), (1.5, 0, 13.5)], 1.0)
    dash1, dash1_ref = run_off(g1, "Cutpurse Ducks Behind the Bollards", (-5.5, 0, 8), 4.0, "Cowering", 180)
    flee1, flee1_ref = run_off(g1, "Widow Runs Home", (6, 0, 2), 4.5)
    lv.life.append(life_group(g1, 0, stroll1 + dash1 + flee1))
    sway_a = {"name": "Drunkard Sways", "components": [
        {"type": "SASwing", "swingAEuler": [0, 170, -8], "swingBEuler": [0, 170, 8], "swingCurve": dict(EASE)}]}
    sway_b = {"name": "Singer Sways", "components": [
        {"type": "SASwing", "swingAEuler": [0, 190, 6], "swingBEuler": [0, 190, -6], "swingCurve": dict(EASE)}]}
    pot, pot_ref = stroll(g2, "Pot Boy Clears the Tables", [(-3.5, 0, 28.5), (0.5, 0, 30), (-1.5, 0, 31.5)], 1.1)
    dash2, dash2_ref = run_off(g2, "Card Sharp Ducks Behind the Barrels", (-5.2, 0, 33), 4.0, "Cowering", 180)
    lv.life.append(life_group(g2, 1, [sway_a, sway_b] + pot + dash2))
    haul, haul_ref = stroll(g3, "Stevedore Hauls Crates", [(3.5, 0, 49), (-2.0, 0, 50.5), (1.0, 0, 52)], 1.2)
    dash3, dash3_ref = run_off(g3, "Clerk Hides Behind the Crates", (5.2, 0, 44.2), 4.0, "Cowering", 180)
    flee3, flee3_ref = run_off(g3, "Tallyman Runs for the Warehouse", (6.5, 0, 54), 4.5)
    lv.life.append(life_group(g3, 2, haul + dash3 + flee3))
    dash4, dash4_ref = run_off(g4, "First Mate Ducks Behind the Gun", (-5.0, 0, 64.5), 4.0, "Cowering", 180)
    lv.life.append(life_group(g4, 3, dash4))
    widow = "Section 1 - Wharf Gate/Disguised Alien - Press Gang Leader#Character"
    lv.crowds.append({"name": "Section 1 - Wharf Gate", "children": [
        person("alien", "Disguised Alien - Press Gang Leader", 0, (0.5, 0, 12.5), 180),
        person("alien", "Disguised Alien - Cutpurse", 0, (-3.5, 0, 11.5), 172, reactTo=[widow], scriptedCower=[dash1_ref, duck(g1)]),
        person("c1", "Citizen - Widow in Black", 0, (2.8, 0, 12), 188, reactTo=[widow], scriptedEscape=[flee1_ref, gone(g1)]),
        person("c3", "Citizen - Lamplighter", 0, (3.5, 0, 11), 180, scriptedNormal=chain_normal(g1, stroll1_ref, 0)),
        person("infected", "Infected Citizen - Ropewalker", 0, (-1.8, 0, 14.5)),
    ]})
    lv.crowds.append({"name": "Section 2 - Tavern Front", "children": [
        person("alien", "Disguised Alien - Card Sharp", 1, (-3.8, 0, 31), 160,
               reactTo=["Section 2 - Tavern Front/Disguised Alien - Landlord#Character"], scriptedCower=[dash2_ref, duck(g2)]),
        person("c2", "Citizen - Drunkard", 1, (-1.2, 0, 29.5), 170,
               scriptedNormal=[f"Crowd Life/{g2}/Wait for Section 2#SAWaitForLevelStart", f"Crowd Life/{g2}/Drunkard Sways#SASwing"]),
        person("alien", "Disguised Alien - Landlord", 1, (1.6, 0, 31.5), 185),
        person("c1", "Citizen - Shanty Singer", 1, (3.6, 0, 30), 190,
               scriptedNormal=[f"Crowd Life/{g2}/Wait for Section 2#SAWaitForLevelStart", f"Crowd Life/{g2}/Singer Sways#SASwing"]),
        person("c3", "Citizen - Pot Boy", 1, (-3.5, 0, 28.5), 180, scriptedNormal=chain_normal(g2, pot_ref, 1)),
        person("alien", "Disguised Alien - Old Sea Dog", 1, (0.2, 0, 33.5), 180),
    ]})
    stevedore = "Section 3 - Warehouses/Disguised Alien - Stevedore#Character"
    lv.crowds.append({"name": "Section 3 - Warehouses", "children": [
        person("alien", "Disguised Alien - Stevedore", 2, (3.5, 0, 49), 185, scriptedNormal=chain_normal(g3, haul_ref, 2)),
        person("alien", "Disguised Alien - Harbour Clerk", 2, (4.2, 0, 46.5), 195, reactTo=[stevedore], scriptedCower=[dash3_ref, duck(g3)]),
        person("c1", "Citizen - Tallyman", 2, (-1.5, 0, 51), 180, reactTo=[stevedore], scriptedEscape=[flee3_ref, gone(g3)]),
        person("infected", "Infected Citizen - Porter", 2, (-3.5, 0, 49.5)),
        person("c2", "Citizen - Sailmaker's Wife", 2, (-1.6, 0, 54), 180),
    ]})
    king = "Boss - Zozez Evur/Zozez Evur"
    lv.crowds.append({"name": "Section 4 - The Crane", "children": [
        person("alien", "Disguised Alien - First Mate", 3, (-3.2, 0, 68), 170,
               reactTo=["Section 4 - The Crane/Disguised Alien - Bosun's Mate#Character"], scriptedCower=[dash4_ref, duck(g4)]),
        person("c3", "Citizen - Ship's Chandler", 3, (-1.4, 0, 69.5), 180),
        person("alien", "Disguised Alien - Bosun's Mate", 3, (3.0, 0, 68.5), 190),
        person("c1", "Citizen - Lantern Seller", 3, (2.0, 0, 72), 185),
    ]})
    lv.extra += [
        {"name": "Boss - Zozez Evur", "children": [
            place("Zozez_Evur", "Zozez Evur", (0.5, 0, 70.5), (0, 180, 0), {
                "#Character": {"characterSection": 3, "scriptedEscape": ["Boss - Zozez Evur/Boss Rope#SADaringRopeEscape"]},
                "Alien Body#AlienKing": {"moveCameraBeforeEscape": True, "rant": [
                    {"speech": "You dare zap the Zozez Evur?", "animation": "StandAngry", "face": "Frowning", "maxWaitTime": 4.0, "screenShake": True},
                    {"speech": "This harbour was nearly mine!", "animation": "Stand_Arguing", "face": "Smug", "maxWaitTime": 4.0},
                    {"speech": "Farewell, landlubber. My ship sails!", "animation": "Stand_Laugh", "face": "Grinning", "maxWaitTime": 4.0}]}}),
            {"name": "Boss Rope", "position": [0.5, 8.4, 70.5], "components": [
                {"type": "SADaringRopeEscape", "statusForAction": "Dead", "xStart": 0, "xRopeCatch": -1, "xEnd": -55,
                 "flyingWaypoints": ["Boss - Zozez Evur/Escape/Over the Water", "Boss - Zozez Evur/Escape/On Deck"],
                 "swingTime": 2.5, "swingCurve": dict(EASE), "flySpeed": 6, "ropeRenderer": "Boss - Zozez Evur/Boss Rope#LineRenderer",
                 "handGO": hand(king)}, dict(ROPE)]},
            {"name": "Escape", "children": [node("Over the Water", (0.6, 4.5, 80)), node("On Deck", (1.0, 0.62, 84.5))]},
        ]},
        crystal((4.4, 1.6, 52.5), 2),
    ]
    return lv


# --- 6: Broadside (the action level) ----------------------------------------------------------------------------
def broadside():
    lv = Level("Broadside", action=True)
    lv.sky = ([0.3, 0.3, 0.42, 1], [0.85, 0.62, 0.45, 1], [0.12, 0.14, 0.2, 1])
    lv.sun = {"rotation": [35.0, 340.0, 0.0], "intensity": 0.95, "color": [1.0, 0.8, 0.6, 1]}
    s1 = lv.stop("Section 1 Stop 1", (0, 0, 2))
    s2 = lv.stop("Section 2 Stop 1", (0, 0, 20))
    s3 = lv.stop("Section 3 Stop 1", (0, 0, 38))
    lv.section([{"node": s1, "moveSpeed": 4, "triggers": [{"triggerable": "Level Events/Cannonade", "triggerDelay": 1.0}]}])
    lv.section([{"node": s2, "moveSpeed": 5, "triggers": [{"triggerable": "Level Events/Hull Hit", "triggerDelay": 1.2},
                                                          {"triggerable": "Level Events/Hull Shake", "triggerDelay": 1.2}]}])
    lv.section([{"node": s3, "moveSpeed": 5}])
    lv.events = [
        {"name": "Cannonade", "components": [dict(CANNON_FIRE, randomTimeRange=[2.5, 5])]},
        {"name": "Cannonade Ends", "components": [{"type": "InteractOnVictory", "triggerSection": 2,
                                                   "interactions": [{"triggerable": "Level Events/Cannonade", "resetTrigger": True}]}]},
        comp("Hull Hit", "TriggerSFX", sfxToPlay="ShipCrash", varyPitch=0.05),
        comp("Hull Shake", "TriggerCameraShake", shakeTime=0.6),
    ]
    lv.scenery = galleon_deck(64, 22, 10.0) + [
        mast("Main Mast", 14, 15, "Pirate_Sail_Black"), mast("Mizzen Mast", 32, 13, "Pirate_Sail_Black"),
        mesh("Stern Castle", "Box", (10, 3.0, 5), "Pirate_Hull_Wood", (0, 1.5, -9)),
        mesh("Bow Rail", "Box", (10, 1.0, 0.3), "Pirate_Hull_Wood", (0, 0.5, 53.5)),
        place("Pirate_Ship", "Enemy Frigate", (13, -1.0, 20), (0, 180, 0)),
        place("Pirate_Ship", "Enemy Sloop", (12.5, -1.0, 42), (0, 170, 0)),
        mesh("Grappling Line 1", "Cylinder", (0.05, 9, 0.05), "Pirate_Rope", (7.5, 2.5, 16), (0, 0, 75)),
        mesh("Grappling Line 2", "Cylinder", (0.05, 9, 0.05), "Pirate_Rope", (7.5, 2.5, 25), (0, 0, 78)),
        place("Pirate_Barrel", "Powder Barrel", (-3.6, 0, 9)), place("Pirate_Crate", "Shot Locker", (-3.8, 0, 27)),
    ] + [place("Pirate_Cannon", f"Gun {i + 1}", (4.1, 0, z), (0, 90, 0)) for i, z in enumerate((9, 14, 24, 30, 44))]
    g2 = "Rigging"
    swingers = []
    for i, (x, z, offset) in enumerate(((3.5, 30.5, 0.0), (-3.0, 33.0, 2.5))):
        who = f"Exposed Alien - Swinger {i + 1}"
        pivot = f"Section 2 - Rigging/Swing Rope {i + 1}"
        swingers.append({"name": f"Swing Rope {i + 1}", "position": [x, 9.2, z], "components": [
            {"type": "SAPirateSwing", "swingTime": 5, "offsetTime": offset, "parentAEuler": [0, 0, 20], "parentBEuler": [0, 0, -20],
             "parentCurve": dict(EASE), "ropeRenderer": f"{pivot}#LineRenderer", "handGO": hand(f"{pivot}/{who}")}, dict(ROPE)],
            "children": [person("alien", who, 1, (0, -7.6, 0), 180, isExposedAlien=True, scriptedNormal=[
                f"Crowd Life/{g2}/Wait for Section 2#SAWaitForLevelStart", f"{pivot}#SAPirateSwing"])]})
    lv.life.append(life_group(g2, 1, []))
    lv.crowds.append({"name": "Section 1 - Gun Deck", "children": [
        person("alien", "Exposed Alien - Boarder with a Cutlass", 0, (-2.4, 0, 11.5), 178, isExposedAlien=True, startAnim="StandAngry"),
        person("c1", "Citizen - Gun Captain", 0, (-0.6, 0, 12), 185),
        person("alien", "Exposed Alien - Boarder at the Rail", 0, (3.2, 0, 12.5), 200, isExposedAlien=True),
        person("c2", "Citizen - Powder Monkey", 0, (1.3, 0, 10.5), 180),
        person("alien", "Exposed Alien - Boarder by the Mast", 0, (0.4, 0, 14.5), 180, isExposedAlien=True, startAnim="Stand_Laugh"),
    ]})
    lv.crowds.append({"name": "Section 2 - Rigging", "children": swingers + [
        person("alien", "Exposed Alien - Boarder on the Hatch", 1, (-1.0, 0, 29.5), 180, isExposedAlien=True),
        person("c3", "Citizen - Helmsman", 1, (1.2, 0, 28.5), 185),
        person("c1", "Citizen - Marine", 1, (-3.6, 0, 28.8), 170),
    ]})
    lv.crowds.append({"name": "Section 3 - The Bow", "children": [
        person("alien", "Exposed Alien - Boarder at the Bowsprit", 2, (-2.0, 0, 48), 180, isExposedAlien=True),
        person("c2", "Citizen - Ship's Boy", 2, (0.0, 0, 47), 180),
        person("alien", "Exposed Alien - Boarder with a Pistol", 2, (2.4, 0, 48.5), 190, isExposedAlien=True, startAnim="StandAngry"),
        person("c3", "Citizen - Chaplain", 2, (3.8, 0, 46.5), 195),
        person("alien", "Exposed Alien - Boarder in the Smoke", 2, (0.9, 0, 50.5), 180, isExposedAlien=True),
    ]})
    lv.extra.append(crystal((-4.2, 1.4, 27.5), 1))
    return lv


# --- The bonus level: Treasure Grotto ---------------------------------------------------------------------------
def grotto():
    lv = Level("Treasure Grotto", action=True, bonus=True)
    lv.sky = ([0.05, 0.06, 0.1, 1], [0.18, 0.25, 0.3, 1], [0.04, 0.05, 0.06, 1])
    lv.sun = {"rotation": [45.0, 20.0, 0.0], "intensity": 0.85, "color": [1.0, 0.8, 0.5, 1]}
    lv.ambient = {"ambientSkyColor": [0.45, 0.42, 0.4, 1], "ambientEquatorColor": [0.4, 0.33, 0.24, 1],
                  "ambientGroundColor": [0.12, 0.1, 0.08, 1]}
    s1 = lv.stop("Section 1 Stop 1", (0, 0, 0))
    s2 = lv.stop("Section 2 Stop 1", (0, 0, 14))
    lv.section([{"node": s1, "moveSpeed": 4}])
    lv.section([{"node": s2, "moveSpeed": 5}])
    piles = [mesh(f"Gold Pile {i + 1}", "Sphere", (w, 0.9, w), "Pirate_Gold", (x, 0.1, z))
             for i, (x, z, w) in enumerate([(-5, 12, 2.4), (5.5, 14, 3), (-4.5, 26, 2.8), (4.8, 28, 2.2), (0, 33, 4)])]
    chests = [group(f"Chest {i + 1}", [mesh("Box", "Box", (1.2, 0.7, 0.8), "Pirate_Hull_Wood", (0, 0.35, 0)),
                                       mesh("Lid", "Box", (1.2, 0.1, 0.8), "Pirate_Gold", (0, 0.9, -0.3), (-50, 0, 0))], (x, 0, z), (0, yaw, 0))
              for i, (x, z, yaw) in enumerate([(-3.2, 10, 20), (3.8, 24, -25)])]
    lanterns = [mesh(f"Lantern {i + 1}", "Sphere", (0.4, 0.55, 0.4), "Pirate_Lantern", (x, 3, z))
                for i, (x, z) in enumerate([(-6.5, 8), (6.5, 16), (-6.5, 24), (6.5, 32)])]
    lv.scenery = [
        mesh("Cave Floor", "Box", (16, 0.3, 50), "Pirate_Sand", (0, -0.15, 16)),
        mesh("Cave Wall West", "Box", (1, 9, 50), "Pirate_Treasure_Cave", (-7.5, 4.5, 16)),
        mesh("Cave Wall East", "Box", (1, 9, 50), "Pirate_Treasure_Cave", (7.5, 4.5, 16)),
        mesh("Cave Roof", "Box", (16, 1, 50), "Pirate_Treasure_Cave", (0, 9, 16)),
        mesh("Cave Back", "Box", (16, 9, 1), "Pirate_Treasure_Cave", (0, 4.5, 40)),
        mesh("Grotto Pool", "Box", (6, 0.1, 5), "Pirate_Sea", (-3, 0.02, 18)),
    ] + piles + chests + lanterns
    lv.crowds.append({"name": "Section 1 - The Hoard", "children": [
        person("alien", "Exposed Alien - Counting Doubloons", 0, (-2.6, 0, 10), 180, isExposedAlien=True, startAnim="DanceClap"),
        person("c1", "Citizen - Marooned Sailor", 0, (-0.8, 0, 10.5), 185, startAnim="StandTalk"),
        person("alien", "Exposed Alien - On the Gold", 0, (1.4, 0, 11.5), 175, isExposedAlien=True, startAnim="DanceHandsUp"),
        person("alien", "Exposed Alien - Trying on a Crown", 0, (3.2, 0, 10), 190, isExposedAlien=True, startAnim="DanceWiggle"),
        person("c3", "Citizen - Treasure Hunter", 0, (2.0, 0, 12.6), 180, startAnim="Idle"),
    ]})
    lv.crowds.append({"name": "Section 2 - The Pool", "children": [
        person("alien", "Exposed Alien - By the Pool", 1, (-2.2, 0, 24), 180, isExposedAlien=True, startAnim="Dance0Mirror"),
        person("c2", "Citizen - Cartographer", 1, (0.4, 0, 23.5), 180, startAnim="Idle"),
        person("alien", "Exposed Alien - Behind the Chest", 1, (2.6, 0, 25.5), 190, isExposedAlien=True, startAnim="StandingOvation"),
        person("alien", "Exposed Alien - Under the Lantern", 1, (-0.6, 0, 27), 180, isExposedAlien=True, startAnim="DanceHandsUp"),
    ]})
    return lv


def main():
    levels = [("pirates_1", cove), ("pirates_2", market), ("pirates_3", galleon), ("pirates_4", fort),
              ("pirates_5", wharf), ("pirates_6", broadside), ("pirates_bonus", grotto)]
    for file, make in levels:
        write(f"scenes/{file}.json", make().scene())


if __name__ == "__main__":
    main()
