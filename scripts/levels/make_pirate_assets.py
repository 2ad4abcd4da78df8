#!/usr/bin/env python3
"""Writes the age of pirates' materials, wardrobe and scenery templates (content/materials/pirates,
content/templates/Wardrobe_Pirates.json, content/templates/pirates/). Run from anywhere; the files are data a
designer may edit afterwards."""
from pirate_common import *

MATERIALS = {
    # Scenery: a turquoise sea, bleached dock planks, tarred hulls, canvas and iron.
    "Pirate_Sea": {"color": [0.08, 0.45, 0.55]},
    "Pirate_Sea_Deep": {"color": [0.04, 0.25, 0.38]},
    "Pirate_Sand": {"color": [0.8, 0.68, 0.45]},
    "Pirate_Dock_Wood": {"color": [0.62, 0.47, 0.3]},
    "Pirate_Hull_Wood": {"color": [0.36, 0.22, 0.12]},
    "Pirate_Deck_Wood": {"color": [0.72, 0.56, 0.36]},
    "Pirate_Sail": {"color": [0.95, 0.92, 0.8]},
    "Pirate_Sail_Black": {"color": [0.12, 0.11, 0.12]},
    "Pirate_Rope": {"color": [0.75, 0.63, 0.42]},
    "Pirate_Iron": {"color": [0.18, 0.18, 0.2]},
    "Pirate_Gold": {"color": [1.0, 0.8, 0.2], "emission": [0.35, 0.25, 0.02]},
    "Pirate_Stone": {"color": [0.6, 0.58, 0.52]},
    "Pirate_Palm_Leaf": {"color": [0.2, 0.62, 0.25]},
    "Pirate_Palm_Trunk": {"color": [0.55, 0.4, 0.25]},
    "Pirate_Flag_Red": {"color": [0.75, 0.1, 0.1]},
    "Pirate_Parrot_Red": {"color": [0.9, 0.15, 0.12]},
    "Pirate_Parrot_Blue": {"color": [0.15, 0.4, 0.9]},
    "Pirate_Parrot_Yellow": {"color": [1.0, 0.85, 0.15]},
    "Pirate_Lantern": {"color": [1.0, 0.75, 0.35], "emission": [0.8, 0.5, 0.15]},
    "Pirate_Portal_Swirl": {"color": [0.2, 0.9, 0.7], "emission": [0.1, 0.6, 0.45]},
    "Pirate_Treasure_Cave": {"color": [0.22, 0.2, 0.24]},
    # Clothes of the harbour: coats, striped sailors' shirts, bandanas and tricorns.
    "Pirate_Coat_Red": {"color": [0.62, 0.1, 0.12]},
    "Pirate_Coat_Navy": {"color": [0.12, 0.16, 0.35]},
    "Pirate_Coat_Black": {"color": [0.1, 0.09, 0.1]},
    "Pirate_Shirt_Linen": {"color": [0.9, 0.86, 0.75]},
    "Pirate_Shirt_Stripe": {"color": [0.72, 0.8, 0.92]},
    "Pirate_Vest_Green": {"color": [0.2, 0.4, 0.22]},
    "Pirate_Breeches_Tan": {"color": [0.66, 0.55, 0.38]},
    "Pirate_Breeches_Black": {"color": [0.14, 0.13, 0.13]},
    "Pirate_Breeches_Blue": {"color": [0.2, 0.28, 0.5]},
    "Pirate_Bandana_Red": {"color": [0.85, 0.12, 0.12]},
    "Pirate_Bandana_Blue": {"color": [0.15, 0.3, 0.75]},
    "Pirate_Tricorn_Black": {"color": [0.08, 0.07, 0.08]},
    "Pirate_Hat_Straw": {"color": [0.85, 0.72, 0.4]},
}


def materials():
    for name, fields in MATERIALS.items():
        m = {"shader": "Lit"}
        m.update(fields)
        write(f"materials/pirates/{name}.json", m)


LOOKS = [
    # name, skin, shirt, trousers, hat, hat colour, hair, height
    ("red coat, tricorn", "Char_Skin_Light", "Pirate_Coat_Red", "Pirate_Breeches_Black", "Hat", "Pirate_Tricorn_Black", "Char_Hair_Dark", 1.04),
    ("striped shirt, red bandana", "Char_Skin_Tan", "Pirate_Shirt_Stripe", "Pirate_Breeches_Tan", "Beanie", "Pirate_Bandana_Red", "", 0.97),
    ("linen shirt, straw hat", "Char_Skin_Dark", "Pirate_Shirt_Linen", "Pirate_Breeches_Blue", "Hat", "Pirate_Hat_Straw", "", 1.0),
    ("navy coat, tricorn", "Char_Skin_Deep", "Pirate_Coat_Navy", "Pirate_Breeches_Tan", "Hat", "Pirate_Tricorn_Black", "", 1.02),
    ("green vest, blue bandana", "Char_Skin_Light", "Pirate_Vest_Green", "Pirate_Breeches_Black", "Beanie", "Pirate_Bandana_Blue", "", 0.95),
    ("black coat, grey hair", "Char_Skin_Tan", "Pirate_Coat_Black", "Pirate_Breeches_Tan", "None", "", "Char_Hair_Grey", 1.06),
    ("striped shirt, sailor cap", "Char_Skin_Deep", "Pirate_Shirt_Stripe", "Pirate_Breeches_Blue", "Cap", "Char_Hat_Navy", "Char_Hair_Dark", 0.99),
    ("linen shirt, red hair", "Char_Skin_Light", "Pirate_Shirt_Linen", "Pirate_Breeches_Tan", "None", "", "Char_Hair_Red", 0.96),
    ("red coat, blond", "Char_Skin_Tan", "Pirate_Coat_Red", "Pirate_Breeches_Blue", "None", "", "Char_Hair_Blond", 1.01),
    ("green vest, straw hat", "Char_Skin_Dark", "Pirate_Vest_Green", "Pirate_Breeches_Tan", "Hat", "Pirate_Hat_Straw", "", 1.03),
    ("black coat, red bandana", "Char_Skin_Deep", "Pirate_Coat_Black", "Pirate_Breeches_Black", "Beanie", "Pirate_Bandana_Red", "", 1.0),
    ("navy coat, blond", "Char_Skin_Light", "Pirate_Coat_Navy", "Pirate_Breeches_Black", "None", "", "Char_Hair_Blond", 0.98),
    ("linen shirt, blue bandana", "Char_Skin_Tan", "Pirate_Shirt_Linen", "Pirate_Breeches_Black", "Beanie", "Pirate_Bandana_Blue", "", 1.05),
    ("striped shirt, dark hair", "Char_Skin_Dark", "Pirate_Shirt_Stripe", "Pirate_Breeches_Tan", "None", "", "Char_Hair_Dark", 0.94),
]


def wardrobe():
    looks = []
    for name, skin, shirt, trousers, hat, hat_colour, hair, height in LOOKS:
        look = {"name": name, "skin": skin, "shirt": shirt, "trousers": trousers, "hat": hat, "height": height}
        if hair:
            look["hair"] = hair
        if hat_colour:
            look["hatColour"] = hat_colour
        looks.append(look)
    write("templates/Wardrobe_Pirates.json", {"name": "Wardrobe", "components": [{"type": "Wardrobe", "looks": looks}]})


def ship():
    """A two-masted ship lying along z, bobbing where it is moored; its boarding plank slides out to port
    (negative x) and rocks with the bob."""
    hull = [
        mesh("Keel", "Box", (3.6, 2.0, 13.0), "Pirate_Hull_Wood", (0, 0.2, 0)),
        mesh("Bow", "Box", (2.6, 1.8, 2.6), "Pirate_Hull_Wood", (0, 0.4, 7.0), (0, 45, 0)),
        mesh("Stern Castle", "Box", (3.6, 1.6, 3.0), "Pirate_Hull_Wood", (0, 2.0, -5.0)),
        mesh("Deck", "Box", (3.4, 0.12, 12.6), "Pirate_Deck_Wood", (0, 1.26, 0)),
        mesh("Rail Port", "Box", (0.12, 0.5, 12.6), "Pirate_Hull_Wood", (-1.75, 1.55, 0)),
        mesh("Rail Starboard", "Box", (0.12, 0.5, 12.6), "Pirate_Hull_Wood", (1.75, 1.55, 0)),
        mesh("Fore Mast", "Cylinder", (0.28, 10.0, 0.28), "Pirate_Hull_Wood", (0, 6.2, 3.0)),
        mesh("Main Mast", "Cylinder", (0.32, 12.0, 0.32), "Pirate_Hull_Wood", (0, 7.2, -1.5)),
        mesh("Fore Sail", "Box", (3.4, 3.0, 0.08), "Pirate_Sail", (0, 6.5, 3.1)),
        mesh("Fore Topsail", "Box", (2.6, 2.0, 0.08), "Pirate_Sail", (0, 9.4, 3.1)),
        mesh("Main Sail", "Box", (4.0, 3.6, 0.08), "Pirate_Sail", (0, 6.8, -1.4)),
        mesh("Main Topsail", "Box", (3.0, 2.4, 0.08), "Pirate_Sail", (0, 10.3, -1.4)),
        mesh("Fore Yard", "Cylinder", (0.12, 3.8, 0.12), "Pirate_Hull_Wood", (0, 8.0, 3.15), (0, 0, 90)),
        mesh("Main Yard", "Cylinder", (0.14, 4.4, 0.14), "Pirate_Hull_Wood", (0, 8.6, -1.35), (0, 0, 90)),
        mesh("Crows Nest", "Cylinder", (1.0, 0.5, 1.0), "Pirate_Hull_Wood", (0, 11.8, -1.5)),
        mesh("Flag", "Box", (0.05, 0.9, 1.4), "Pirate_Sail_Black", (0, 13.4, -2.2)),
        mesh("Bowsprit", "Cylinder", (0.18, 4.0, 0.18), "Pirate_Hull_Wood", (0, 2.2, 9.0), (60, 0, 0)),
        mesh("Stern Lantern", "Sphere", (0.4, 0.5, 0.4), "Pirate_Lantern", (0, 3.2, -6.6)),
    ]
    for i, z in enumerate((-3.0, 0.0, 3.0)):
        for side, x in (("Port", -1.95), ("Starboard", 1.95)):
            hull.append(mesh(f"Cannon {side} {i + 1}", "Cylinder", (0.28, 0.9, 0.28), "Pirate_Iron", (x, 0.8, z),
                             (0, 0, 90)))
    return {
        "name": "Pirate_Ship",
        "components": [{
            "type": "MovingCar", "carBody": "Pirate_Ship/Hull", "bobHeight": 0.18, "bobSpeed": 0.6,
            "bodyBob": dict(SMOOTH), "bobEulerStart": [-1.5, 0, 1.5], "bobEulerEnd": [1.5, 0, -1.5],
            "bodyRotBob": dict(SMOOTH), "waypoints": [{"node": "Pirate_Ship"}]}],
        "children": [
            {"name": "Hull", "children": hull},
            {"name": "Boarding Plank", "position": [-1.2, 1.3, 0.0],
             "components": [
                 {"type": "TriggerPlankDisembark", "pirateShipMover": "Pirate_Ship", "extendSpeed": 3,
                  "deployPlankStartPos": [-1.2, 1.3, 0.0], "deployPlankEndPos": [-3.2, 1.3, 0.0],
                  "bobTopEuler": [0, 0, 6], "bobBotEuler": [0, 0, -4]},
                 {"type": "MeshRenderer", "shape": "Box", "size": [3.2, 0.1, 0.8], "materials": ["Pirate_Dock_Wood"]}]},
        ],
    }


def rowing_boat():
    """The rescue boat: still until its rescue sequence moves it."""
    return {
        "name": "Pirate_Rowing_Boat",
        "components": [{"type": "MovingCar", "waitForTrigger": True, "waypoints": []}],
        "children": [
            mesh("Hull", "Box", (1.6, 0.6, 4.2), "Pirate_Hull_Wood", (0, 0.1, 0)),
            mesh("Bow", "Box", (1.1, 0.6, 1.1), "Pirate_Hull_Wood", (0, 0.1, 2.2), (0, 45, 0)),
            mesh("Thwart", "Box", (1.5, 0.08, 0.4), "Pirate_Deck_Wood", (0, 0.35, 0.3)),
            mesh("Oar Port", "Cylinder", (0.07, 2.6, 0.07), "Pirate_Dock_Wood", (-1.2, 0.4, 0.3), (0, 0, 70)),
            mesh("Oar Starboard", "Cylinder", (0.07, 2.6, 0.07), "Pirate_Dock_Wood", (1.2, 0.4, 0.3), (0, 0, -70)),
            mesh("Lantern", "Sphere", (0.25, 0.3, 0.25), "Pirate_Lantern", (0, 0.7, -1.6)),
        ],
    }


def barrel():
    return {"name": "Pirate_Barrel", "children": [
        mesh("Staves", "Cylinder", (0.7, 1.0, 0.7), "Pirate_Dock_Wood", (0, 0.5, 0)),
        mesh("Hoop Top", "Cylinder", (0.74, 0.06, 0.74), "Pirate_Iron", (0, 0.85, 0)),
        mesh("Hoop Bottom", "Cylinder", (0.74, 0.06, 0.74), "Pirate_Iron", (0, 0.15, 0)),
    ]}


def cannon():
    return {"name": "Pirate_Cannon", "children": [
        mesh("Carriage", "Box", (0.9, 0.45, 1.3), "Pirate_Hull_Wood", (0, 0.35, 0)),
        mesh("Wheel L", "Cylinder", (0.55, 0.1, 0.55), "Pirate_Hull_Wood", (-0.5, 0.28, 0.35), (0, 0, 90)),
        mesh("Wheel R", "Cylinder", (0.55, 0.1, 0.55), "Pirate_Hull_Wood", (0.5, 0.28, 0.35), (0, 0, 90)),
        mesh("Barrel", "Cylinder", (0.36, 1.8, 0.36), "Pirate_Iron", (0, 0.72, 0.3), (80, 0, 0)),
        mesh("Muzzle", "Cylinder", (0.44, 0.12, 0.44), "Pirate_Iron", (0, 0.85, 1.15), (80, 0, 0)),
        mesh("Shot Pile", "Sphere", (0.3, 0.3, 0.3), "Pirate_Iron", (0.55, 0.15, -0.6)),
    ]}


def crate():
    return {"name": "Pirate_Crate", "children": [
        mesh("Box", "Box", (0.9, 0.9, 0.9), "Pirate_Deck_Wood", (0, 0.45, 0)),
        mesh("Slat", "Box", (0.94, 0.12, 0.94), "Pirate_Hull_Wood", (0, 0.45, 0)),
    ]}


def palm():
    leaves = [mesh(f"Leaf {i + 1}", "Box", (0.5, 0.06, 2.4), "Pirate_Palm_Leaf", (0, 5.0, 0), (25, 72 * i, 0))
              for i in range(5)]
    return {"name": "Pirate_Palm", "children": [
        mesh("Trunk Low", "Cylinder", (0.35, 2.6, 0.35), "Pirate_Palm_Trunk", (0, 1.3, 0), (0, 0, 4)),
        mesh("Trunk High", "Cylinder", (0.3, 2.6, 0.3), "Pirate_Palm_Trunk", (0.25, 3.7, 0), (0, 0, 8)),
        mesh("Coconuts", "Sphere", (0.45, 0.35, 0.45), "Pirate_Hull_Wood", (0.4, 4.9, 0)),
    ] + [dict(l, position=[0.4, 5.0, 0]) for l in leaves]}


def parrot():
    """A parrot flying the loop of points a level gives it."""
    return {"name": "Pirate_Parrot",
            "components": [{"type": "Animator", "parameters": [{"name": "AnimInt", "type": "Int"}]},
                           {"type": "Bird", "moveSpeed": 3.0, "rotationSpeed": 180}],
            "children": [
                mesh("Body", "Sphere", (0.22, 0.22, 0.42), "Pirate_Parrot_Red", (0, 0, 0)),
                mesh("Head", "Sphere", (0.16, 0.16, 0.16), "Pirate_Parrot_Red", (0, 0.08, 0.22)),
                mesh("Beak", "Sphere", (0.06, 0.07, 0.08), "Pirate_Parrot_Yellow", (0, 0.06, 0.31)),
                mesh("Wing L", "Box", (0.5, 0.03, 0.22), "Pirate_Parrot_Blue", (-0.3, 0.03, 0), (0, 0, 15)),
                mesh("Wing R", "Box", (0.5, 0.03, 0.22), "Pirate_Parrot_Blue", (0.3, 0.03, 0), (0, 0, -15)),
                mesh("Tail", "Box", (0.1, 0.03, 0.35), "Pirate_Parrot_Yellow", (0, -0.02, -0.32)),
            ]}


def main():
    materials()
    wardrobe()
    for t in (ship(), rowing_boat(), barrel(), cannon(), crate(), palm(), parrot()):
        write(f"templates/pirates/{t['name']}.json", t)


if __name__ == "__main__":
    main()
