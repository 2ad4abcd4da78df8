"""Building blocks for the ancient Egypt zone's content: JSON output in the scenes' style, scene objects, the
era's materials, meshes, wardrobe and templates. make_egypt.py lays out the levels with them.

Pure Python 3 standard library. Every file written is committed content; rerun make_egypt.py after an edit here.
"""

import copy
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "content")


# --- output -----------------------------------------------------------------------------------------------------


def _round(v):
    if isinstance(v, float):
        return round(v, 4)
    if isinstance(v, list):
        return [_round(x) for x in v]
    if isinstance(v, dict):
        return {k: _round(x) for k, x in v.items()}
    return v


def dumps(value, indent=0, width=118):
    """JSON with short values on one line and longer ones broken into one entry a line."""
    flat = json.dumps(value, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(value, (list, dict)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dumps(v, indent + 2, width) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dumps(v, indent + 2 + len(json.dumps(k)) + 2, width) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def write(relpath, value):
    path = os.path.join(CONTENT, relpath)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dumps(_round(value)) + "\n")


# --- scene objects ----------------------------------------------------------------------------------------------


def obj(name, pos=None, rot=None, comps=None, children=None, scale=None, layer=None, active=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if layer is not None:
        o["layer"] = layer
    if pos is not None:
        o["position"] = [float(x) for x in pos]
    if rot is not None:
        o["rotation"] = [float(x) for x in rot]
    if scale is not None:
        o["scale"] = [float(x) for x in scale]
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def mesh(name, shape, size, material, pos=(0, 0, 0), rot=None, layer=None, active=None):
    return obj(name, pos, rot, [{"type": "MeshRenderer", "shape": shape, "size": [float(s) for s in size],
                                 "materials": [material]}], layer=layer, active=active)


def placed(template, name, pos, yaw=0.0, overrides=None, scale=None):
    o = {"template": template, "name": name, "position": [float(x) for x in pos], "rotation": [0.0, float(yaw), 0.0]}
    if scale is not None:
        o["scale"] = [float(s) for s in scale]
    if overrides:
        o["overrides"] = overrides
    return o


# --- materials --------------------------------------------------------------------------------------------------

MATERIALS = {
    # the land
    "Egypt_Sand": [0.8, 0.65, 0.4],
    "Egypt_Sand_Dark": [0.74, 0.58, 0.35],
    "Egypt_Dune": [0.85, 0.7, 0.44],
    "Egypt_Sandstone": [0.82, 0.64, 0.42],
    "Egypt_Limestone": [0.84, 0.78, 0.66],
    "Egypt_Granite": [0.55, 0.35, 0.3],
    "Egypt_Mud_Brick": [0.58, 0.42, 0.3],
    "Egypt_Nile": [0.2, 0.48, 0.55],
    "Egypt_Reeds": [0.42, 0.55, 0.22],
    "Egypt_Palm_Trunk": [0.5, 0.36, 0.22],
    "Egypt_Palm_Leaf": [0.25, 0.52, 0.2],
    "Egypt_Wood": [0.52, 0.36, 0.2],
    "Egypt_Rope": [0.7, 0.58, 0.36],
    "Egypt_Awning_Red": [0.72, 0.22, 0.16],
    "Egypt_Awning_Blue": [0.2, 0.35, 0.62],
    "Egypt_Pottery": [0.68, 0.36, 0.2],
    "Egypt_Melon": [0.35, 0.6, 0.25],
    "Egypt_Camel": [0.76, 0.6, 0.4],
    "Egypt_Tomb_Wall": [0.48, 0.38, 0.28],
    "Egypt_Tomb_Floor": [0.34, 0.27, 0.2],
    "Egypt_Painted_Band": [0.16, 0.42, 0.55],
    "Egypt_Painted_Red": [0.7, 0.25, 0.15],
    # people
    "Egypt_Linen": [0.95, 0.93, 0.86],
    "Egypt_Linen_Cream": [0.9, 0.84, 0.68],
    "Egypt_Linen_Ochre": [0.82, 0.6, 0.3],
    "Egypt_Linen_Blue": [0.3, 0.52, 0.72],
    "Egypt_Linen_Red": [0.7, 0.28, 0.22],
    "Egypt_Linen_Green": [0.38, 0.6, 0.45],
    "Egypt_Kilt_White": [0.97, 0.96, 0.9],
    "Egypt_Kilt_Gold": [0.84, 0.68, 0.3],
    "Egypt_Nemes_Blue": [0.18, 0.3, 0.62],
    "Egypt_Nemes_Gold": [0.9, 0.74, 0.25],
    "Egypt_Wig_Black": [0.08, 0.07, 0.07],
    "Egypt_Crown_White": [0.96, 0.95, 0.9],
    "Egypt_Crown_Red": [0.72, 0.16, 0.12],
    "Egypt_Sandal": [0.55, 0.38, 0.2],
}
EMISSIVE = {
    "Egypt_Gold": ([0.95, 0.75, 0.25], [0.25, 0.18, 0.02]),
    "Egypt_Flame": ([1.0, 0.7, 0.25], [0.9, 0.5, 0.1]),
    "Egypt_Portal": ([0.95, 0.75, 0.3], [0.7, 0.45, 0.1]),
    "Egypt_Lapis_Glow": ([0.3, 0.5, 1.0], [0.15, 0.3, 0.8]),
    "Egypt_Moon": ([0.95, 0.95, 0.85], [0.6, 0.6, 0.5]),
}
TOOL_MATERIALS = {
    "Tool_Egypt_Lid": {"shader": "Lit", "color": [0.78, 0.6, 0.34], "emission": [0.1, 0.07, 0.02]},
    "Tool_Egypt_Iris": {"shader": "Lit", "color": [0.15, 0.35, 0.85], "emission": [0.08, 0.2, 0.6]},
}


def write_materials():
    for name, color in MATERIALS.items():
        write(f"materials/egypt/{name}.json", {"shader": "Lit", "color": color})
    for name, (color, emission) in EMISSIVE.items():
        write(f"materials/egypt/{name}.json", {"shader": "Lit", "color": color, "emission": emission})
    write("materials/egypt/Egypt_Flash_Window.json", {"shader": "UnlitTransparent", "color": [1.0, 0.95, 0.8, 0.05]})
    for name, m in TOOL_MATERIALS.items():
        write(f"materials/tools/{name}.json", m)


# --- meshes -----------------------------------------------------------------------------------------------------


def two_sided(tris):
    out = []
    for a, b, c in tris:
        out += [a, b, c, a, c, b]
    return out


def write_eye_mesh():
    """The Egypt scanner's eye, in the scanner's space in front of its window: two lids and a ring iris.
    Blend shapes in the order the scanner drives them: 0 widen (the lids part to the window's edges), 1 closed
    (the lids meet and the iris folds flat), 2 look one way, 3 look the other way (the iris slides)."""
    positions, widen, closed, look_a, look_b = [], [], [], [], []
    z_lid, z_iris = -0.012, -0.013
    half_w, top, narrow, wide = 0.1, 0.066, 0.03, 0.058
    columns = 13
    lid_tris = []
    for sign in (1, -1):
        base = len(positions)
        for i in range(columns):
            x = -half_w + 2 * half_w * i / (columns - 1)
            bulge = 1 - (x / half_w) ** 2
            positions += [[x, sign * top, z_lid], [x, sign * narrow * bulge, z_lid]]
            widen += [[0, 0, 0], [0, sign * (wide - narrow) * bulge, 0]]
            closed += [[0, 0, 0], [0, -sign * narrow * bulge, 0]]
            look_a += [[0, 0, 0], [0, 0, 0]]
            look_b += [[0, 0, 0], [0, 0, 0]]
        for i in range(columns - 1):
            o, e, o2, e2 = base + 2 * i, base + 2 * i + 1, base + 2 * i + 2, base + 2 * i + 3
            lid_tris += [(o, e, e2), (o, e2, o2)] if sign > 0 else [(o, e2, e), (o, o2, e2)]
    iris_start = len(positions)
    segments, outer, inner, glance = 20, 0.033, 0.024, 0.034
    iris_tris = []
    for i in range(segments):
        a = 2 * math.pi * i / segments
        for r in (outer, inner):
            x, y = r * math.cos(a), r * math.sin(a)
            positions.append([x, y, z_iris])
            widen.append([x * 0.15, y * 0.15, 0])
            closed.append([0, -y, 0])
            look_a.append([-glance, 0, 0])
            look_b.append([glance, 0, 0])
    for i in range(segments):
        o, n = iris_start + 2 * i, iris_start + 2 * ((i + 1) % segments)
        iris_tris += [(o, o + 1, n + 1), (o, n + 1, n)]
    lid_idx, iris_idx = two_sided(lid_tris), two_sided(iris_tris)
    normals = [[0, 0, -1]] * len(positions)
    write("meshes/tools/Tool_Egypt_Eye.json", {
        "positions": positions, "normals": normals, "indices": lid_idx + iris_idx,
        "subMeshes": [[0, len(lid_idx)], [len(lid_idx), len(iris_idx)]],
        "blendShapes": [{"name": "Widen", "deltas": widen}, {"name": "Closed", "deltas": closed},
                        {"name": "Look One Way", "deltas": look_a}, {"name": "Look Other Way", "deltas": look_b}]})


def write_pyramid_mesh():
    """A square pyramid one unit across and one high, its base on y = 0; flat faces."""
    apex, corners = [0, 1, 0], [[-0.5, 0, -0.5], [0.5, 0, -0.5], [0.5, 0, 0.5], [-0.5, 0, 0.5]]
    positions, normals, indices = [], [], []
    for i in range(4):
        a, b = corners[i], corners[(i + 1) % 4]
        ux, uy, uz = b[0] - a[0], b[1] - a[1], b[2] - a[2]
        vx, vy, vz = apex[0] - a[0], apex[1] - a[1], apex[2] - a[2]
        n = [uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx]
        length = math.sqrt(sum(c * c for c in n))
        n = [-c / length for c in n]
        if n[1] < 0:
            n = [-c for c in n]
        base = len(positions)
        positions += [a, b, apex]
        normals += [n, n, n]
        indices += [base, base + 1, base + 2, base, base + 2, base + 1]
    base = len(positions)
    positions += corners
    normals += [[0, -1, 0]] * 4
    indices += two_sided([(base, base + 1, base + 2), (base, base + 2, base + 3)])
    write("meshes/egypt/Egypt_Pyramid.json", {"positions": positions, "normals": normals, "indices": indices})


# --- people -----------------------------------------------------------------------------------------------------

# The wardrobe's hat kinds worn as the era's headdresses: "Hat" a striped cloth headdress, "Cap" a black wig with a
# fringe, "Beanie" a tall crown.
HEADDRESS = {
    "Hat Crown": ("Sphere", [0.34, 0.22, 0.34], [0, 1.7, -0.02]),
    "Hat Brim": ("Box", [0.4, 0.34, 0.12], [0, 1.53, -0.08]),
    "Hat Band": ("Cylinder", [0.315, 0.03, 0.315], [0, 1.69, 0]),
    "Cap": ("Sphere", [0.35, 0.26, 0.35], [0, 1.67, -0.03]),
    "Cap Peak": ("Box", [0.28, 0.05, 0.05], [0, 1.73, 0.135]),
    "Beanie": ("Capsule", [0.2, 0.26, 0.2], [0, 1.86, -0.01]),
}
SANDAL = ("Box", [0.15, 0.03, 0.26], -0.81)

PEOPLE = {
    "Egypt_Citizen_1": "Citizen_1",
    "Egypt_Citizen_2": "Citizen_2",
    "Egypt_Citizen_3": "Citizen_3",
    "Egypt_Alien_Disguised": "Alien_Disguised",
    "Egypt_Citizen_Infected": "Citizen_Infected",
}


def _rename(value, old, new):
    if isinstance(value, str):
        return new + value[len(old):] if value == old or value.startswith(old + "/") else value
    if isinstance(value, list):
        return [_rename(v, old, new) for v in value]
    if isinstance(value, dict):
        return {k: _rename(v, old, new) for k, v in value.items()}
    return value


def _dress_for_the_era(node):
    name = node.get("name")
    if name in HEADDRESS:
        shape, size, pos = HEADDRESS[name]
        node["position"] = pos
        for c in node.get("components", []):
            if c["type"] == "MeshRenderer":
                c["shape"], c["size"] = shape, size
    if name in ("Shoe L", "Shoe R"):
        shape, size, y = SANDAL
        node["position"] = [node["position"][0], y, node["position"][2]]
        for c in node.get("components", []):
            if c["type"] == "MeshRenderer":
                c["shape"], c["size"], c["materials"] = shape, size, ["Egypt_Sandal"]
    for child in node.get("children", []):
        _dress_for_the_era(child)


def write_people():
    """The era's citizens, disguised aliens and infected: the present day's figures with the era's headdresses and
    sandals, so that the wardrobe dresses all of them alike."""
    for new, old in PEOPLE.items():
        with open(os.path.join(CONTENT, "templates", "characters", old + ".json")) as f:
            t = json.load(f)
        t = _rename(copy.deepcopy(t), old, new)
        t["name"] = new
        for child in t.get("children", []):
            _dress_for_the_era(child)
        write(f"templates/egypt/{new}.json", t)


def look(name, skin, shirt, kilt, hat="None", hat_colour=None, hair=None, height=1.0):
    entry = {"name": name, "skin": skin, "shirt": shirt, "trousers": kilt, "hat": hat, "height": height}
    if hair:
        entry["hair"] = hair
    if hat_colour:
        entry["hatColour"] = hat_colour
    return entry


def write_wardrobe():
    looks = [
        look("linen tunic, blue and gold headdress", "Char_Skin_Tan", "Egypt_Linen", "Egypt_Kilt_White", "Hat",
             "Egypt_Nemes_Blue", height=1.02),
        look("cream tunic, black wig", "Char_Skin_Deep", "Egypt_Linen_Cream", "Egypt_Kilt_White", "Cap",
             "Egypt_Wig_Black", height=0.97),
        look("ochre robe, shaven head", "Char_Skin_Dark", "Egypt_Linen_Ochre", "Egypt_Linen_Cream", height=1.0),
        look("blue tunic, gold headdress", "Char_Skin_Deep", "Egypt_Linen_Blue", "Egypt_Kilt_Gold", "Hat",
             "Egypt_Nemes_Gold", height=1.04),
        look("white robe, white crown", "Char_Skin_Tan", "Egypt_Linen", "Egypt_Linen", "Beanie", "Egypt_Crown_White",
             height=0.99),
        look("red sash, black wig", "Char_Skin_Tan", "Egypt_Linen_Red", "Egypt_Kilt_White", "Cap", "Egypt_Wig_Black",
             height=0.95),
        look("green tunic, dark hair", "Char_Skin_Dark", "Egypt_Linen_Green", "Egypt_Kilt_White", hair="Char_Hair_Dark",
             height=1.03),
        look("cream tunic, blue headdress", "Char_Skin_Dark", "Egypt_Linen_Cream", "Egypt_Kilt_Gold", "Hat",
             "Egypt_Nemes_Blue", height=0.98),
        look("linen robe, dark hair", "Char_Skin_Light", "Egypt_Linen", "Egypt_Linen_Cream", hair="Char_Hair_Dark",
             height=1.01),
        look("ochre tunic, red crown", "Char_Skin_Deep", "Egypt_Linen_Ochre", "Egypt_Kilt_White", "Beanie",
             "Egypt_Crown_Red", height=1.05),
        look("blue robe, black wig", "Char_Skin_Tan", "Egypt_Linen_Blue", "Egypt_Linen", "Cap", "Egypt_Wig_Black",
             height=0.96),
        look("white tunic, grey hair", "Char_Skin_Deep", "Egypt_Linen", "Egypt_Kilt_Gold", hair="Char_Hair_Grey",
             height=0.97),
        look("red tunic, gold headdress", "Char_Skin_Dark", "Egypt_Linen_Red", "Egypt_Kilt_White", "Hat",
             "Egypt_Nemes_Gold", height=1.02),
        look("green robe, black wig", "Char_Skin_Tan", "Egypt_Linen_Green", "Egypt_Linen_Cream", "Cap",
             "Egypt_Wig_Black", height=1.0),
    ]
    write("templates/Wardrobe_Egypt.json", {"name": "Wardrobe", "components": [{"type": "Wardrobe", "looks": looks}]})


# --- scenery templates ------------------------------------------------------------------------------------------


def flame(name="Flame", pos=(0, 0, 0), rate=30, size=(0.12, 0.2)):
    return obj(name, pos, comps=[{
        "type": "ParticleSystem", "materials": ["Tool_Flame"], "playOnAwake": True, "looping": True,
        "rateOverTime": rate, "startColor": [1, 0.55, 0.15, 1], "startColorMax": [1, 0.8, 0.3, 1],
        "startSize": list(size), "startLifetime": [0.35, 0.6], "startSpeed": [0.4, 0.8]}])


def write_scenery():
    write("templates/egypt/Egypt_Palm.json", obj("Egypt_Palm", children=[
        mesh("Trunk Low", "Cylinder", [0.32, 2.2, 0.32], "Egypt_Palm_Trunk", [0, 1.1, 0]),
        mesh("Trunk High", "Cylinder", [0.26, 2.2, 0.26], "Egypt_Palm_Trunk", [0.12, 3.2, 0], [0, 0, -6]),
        mesh("Frond North", "Box", [0.5, 0.06, 2.2], "Egypt_Palm_Leaf", [0.2, 4.3, 0.8], [-22, 0, 0]),
        mesh("Frond South", "Box", [0.5, 0.06, 2.2], "Egypt_Palm_Leaf", [0.2, 4.3, -0.8], [22, 0, 0]),
        mesh("Frond East", "Box", [2.2, 0.06, 0.5], "Egypt_Palm_Leaf", [1.0, 4.3, 0], [0, 0, -22]),
        mesh("Frond West", "Box", [2.2, 0.06, 0.5], "Egypt_Palm_Leaf", [-0.6, 4.3, 0], [0, 0, 22]),
        mesh("Dates", "Sphere", [0.4, 0.3, 0.4], "Egypt_Pottery", [0.2, 4.2, 0]),
    ]))
    write("templates/egypt/Egypt_Obelisk.json", obj("Egypt_Obelisk", children=[
        mesh("Plinth", "Box", [1.4, 0.5, 1.4], "Egypt_Granite", [0, 0.25, 0]),
        mesh("Shaft", "Box", [0.8, 6.0, 0.8], "Egypt_Granite", [0, 3.5, 0]),
        obj("Pyramidion", [0, 6.5, 0], scale=[0.8, 0.7, 0.8], comps=[
            {"type": "MeshRenderer", "mesh": "Egypt_Pyramid", "materials": ["Egypt_Gold"]}]),
        mesh("Carving", "Box", [0.2, 4.5, 0.82], "Egypt_Painted_Band", [0, 3.6, 0]),
    ]))
    write("templates/egypt/Egypt_Column.json", obj("Egypt_Column", children=[
        mesh("Base", "Cylinder", [1.1, 0.3, 1.1], "Egypt_Sandstone", [0, 0.15, 0]),
        mesh("Shaft", "Cylinder", [0.8, 4.6, 0.8], "Egypt_Sandstone", [0, 2.6, 0]),
        mesh("Painted Band", "Cylinder", [0.84, 0.4, 0.84], "Egypt_Painted_Band", [0, 4.2, 0]),
        mesh("Lotus Capital", "Cone", [1.4, 0.7, 1.4], "Egypt_Reeds", [0, 5.2, 0], [180, 0, 0]),
        mesh("Abacus", "Box", [1.2, 0.3, 1.2], "Egypt_Sandstone", [0, 5.7, 0]),
    ]))
    write("templates/egypt/Egypt_Torch.json", obj("Egypt_Torch", children=[
        mesh("Pole", "Cylinder", [0.08, 1.6, 0.08], "Egypt_Wood", [0, 0.8, 0]),
        mesh("Bowl", "Cylinder", [0.28, 0.14, 0.28], "Egypt_Gold", [0, 1.65, 0]),
        mesh("Embers", "Sphere", [0.2, 0.08, 0.2], "Egypt_Flame", [0, 1.72, 0]),
        flame(pos=(0, 1.75, 0)),
    ]))
    write("templates/egypt/Egypt_Sphinx.json", obj("Egypt_Sphinx", children=[
        mesh("Plinth", "Box", [1.6, 0.5, 3.4], "Egypt_Sandstone", [0, 0.25, 0]),
        mesh("Body", "Capsule", [1.0, 1.0, 2.6], "Egypt_Limestone", [0, 0.95, -0.2], [90, 0, 0]),
        mesh("Paws", "Box", [1.0, 0.3, 1.2], "Egypt_Limestone", [0, 0.65, 1.3]),
        mesh("Head", "Sphere", [0.7, 0.8, 0.7], "Egypt_Limestone", [0, 1.85, 0.9]),
        mesh("Headdress", "Box", [0.95, 0.7, 0.3], "Egypt_Nemes_Blue", [0, 1.6, 0.7]),
    ]))
    write("templates/egypt/Egypt_Market_Stall.json", obj("Egypt_Market_Stall", children=[
        mesh("Counter", "Box", [2.2, 0.8, 0.9], "Egypt_Wood", [0, 0.4, 0]),
        mesh("Post Left", "Cylinder", [0.1, 2.2, 0.1], "Egypt_Wood", [-1.0, 1.1, -0.4]),
        mesh("Post Right", "Cylinder", [0.1, 2.2, 0.1], "Egypt_Wood", [1.0, 1.1, -0.4]),
        mesh("Awning", "Box", [2.6, 0.06, 1.6], "Egypt_Awning_Red", [0, 2.2, 0.1], [12, 0, 0]),
        mesh("Jar 1", "Sphere", [0.3, 0.4, 0.3], "Egypt_Pottery", [-0.6, 1.0, 0]),
        mesh("Jar 2", "Sphere", [0.26, 0.34, 0.26], "Egypt_Pottery", [-0.2, 0.97, 0.1]),
        mesh("Melons", "Sphere", [0.5, 0.3, 0.4], "Egypt_Melon", [0.5, 0.95, 0]),
    ]))
    write("templates/egypt/Egypt_Pyramid.json", obj("Egypt_Pyramid", children=[
        obj("Body", comps=[{"type": "MeshRenderer", "mesh": "Egypt_Pyramid", "materials": ["Egypt_Sandstone"]}]),
        obj("Capstone", [0, 0.92, 0], scale=[0.16, 0.08, 0.16], comps=[
            {"type": "MeshRenderer", "mesh": "Egypt_Pyramid", "materials": ["Egypt_Gold"]}]),
    ]))
    # A camel: the animal's five bools drive its controller; the body is the project's own shapes.
    write("templates/egypt/Egypt_Camel.json", obj("Egypt_Camel", comps=[
        {"type": "Animator", "parameters": [{"name": n, "type": "Bool"} for n in
                                            ("isWalking", "isEating", "isAttacking", "isRunning", "isDead")]},
        {"type": "AnimalSetAnim", "startAnim": "Idle"}], children=[
        mesh("Body", "Capsule", [0.8, 0.8, 1.8], "Egypt_Camel", [0, 1.55, 0], [90, 0, 0]),
        mesh("Hump", "Sphere", [0.6, 0.55, 0.7], "Egypt_Camel", [0, 2.0, -0.1]),
        mesh("Neck", "Capsule", [0.24, 0.9, 0.3], "Egypt_Camel", [0, 1.95, 0.95], [-35, 0, 0]),
        mesh("Head", "Capsule", [0.26, 0.55, 0.3], "Egypt_Camel", [0, 2.4, 1.35], [70, 0, 0]),
        mesh("Leg FL", "Cylinder", [0.14, 1.2, 0.14], "Egypt_Camel", [-0.25, 0.6, 0.6]),
        mesh("Leg FR", "Cylinder", [0.14, 1.2, 0.14], "Egypt_Camel", [0.25, 0.6, 0.6]),
        mesh("Leg BL", "Cylinder", [0.14, 1.2, 0.14], "Egypt_Camel", [-0.25, 0.6, -0.6]),
        mesh("Leg BR", "Cylinder", [0.14, 1.2, 0.14], "Egypt_Camel", [0.25, 0.6, -0.6]),
        mesh("Saddle Cloth", "Box", [0.9, 0.1, 0.8], "Egypt_Awning_Blue", [0, 2.15, 0.35]),
    ]))
    write("templates/egypt/Egypt_Sarcophagus.json", obj("Egypt_Sarcophagus", children=[
        mesh("Case", "Capsule", [0.9, 2.3, 0.7], "Egypt_Gold", [0, 1.15, 0]),
        mesh("Face", "Sphere", [0.45, 0.5, 0.2], "Egypt_Limestone", [0, 1.85, 0.32]),
        mesh("Headdress", "Box", [0.75, 0.55, 0.2], "Egypt_Nemes_Blue", [0, 1.75, 0.26]),
        mesh("Crossed Arms", "Box", [0.6, 0.18, 0.15], "Egypt_Painted_Red", [0, 1.3, 0.35]),
        mesh("Bands", "Box", [0.8, 0.8, 0.1], "Egypt_Painted_Band", [0, 0.6, 0.33]),
    ]))
