"""Shared pieces for writing the age of pirates' content: the JSON layout of content files and the small
builders (meshes, people, routes, actions) every pirate level and template uses."""
import json
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")


def dumps(value):
    text = json.dumps(value, indent=2)
    # Short lists of numbers and short lists of strings stay on one line, as the hand-written files keep them.
    def collapse(m):
        inner = re.sub(r"\s+", " ", m.group(1)).strip()
        return "[" + inner + "]"
    text = re.sub(r"\[((?:\s*-?[0-9.e+-]+,?)+\s*)\]", collapse, text)
    text = re.sub(r"\[((?:\s*\"[^\"\n]{0,60}\",?){1,4}\s*)\]", collapse, text)
    return text + "\n"


def write(rel, value):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dumps(value))


def r(v, n=3):
    return [round(x, n) for x in v]


def mesh(name, shape, size, material, pos=(0, 0, 0), rot=None, **extra):
    o = {"name": name, "position": r(pos)}
    if rot is not None:
        o["rotation"] = r(rot)
    o["components"] = [{"type": "MeshRenderer", "shape": shape, "size": r(size), "materials": [material]}]
    o.update(extra)
    return o


def group(name, children, pos=(0, 0, 0), rot=None, **extra):
    o = {"name": name, "position": r(pos)}
    if rot is not None:
        o["rotation"] = r(rot)
    o.update(extra)
    o["children"] = children
    return o


def place(template, name, pos, rot=(0, 0, 0), overrides=None, **extra):
    o = {"template": template, "name": name, "position": r(pos), "rotation": r(rot)}
    if overrides:
        o["overrides"] = overrides
    o.update(extra)
    return o


def node(name, pos, rot=None):
    o = {"name": name, "position": r(pos)}
    if rot is not None:
        o["rotation"] = r(rot)
    return o


def comp(name, ctype, pos=None, **fields):
    o = {"name": name}
    if pos is not None:
        o["position"] = r(pos)
    c = {"type": ctype}
    c.update(fields)
    o["components"] = [c]
    return o


def person(kind, name, section, pos, yaw=180, **character):
    templates = {"alien": "Alien_Disguised", "infected": "Citizen_Infected", "c1": "Citizen_1", "c2": "Citizen_2",
                 "c3": "Citizen_3"}
    ch = {"characterSection": section}
    ch.update(character)
    return place(templates[kind], name, pos, (0, yaw, 0), {"#Character": ch})


def walk(nodes_and_speeds, **fields):
    f = {"type": "SAMoveWaypoints", "matchFinalRotation": False}
    f.update(fields)
    f["moveWaypoints"] = [{"node": n, "moveSpeed": s} for n, s in nodes_and_speeds]
    return f


EASE = {"keys": [[0, 0, 0, 0], [1, 1, 0, 0]]}
SMOOTH = {"keys": [[0, 0, 0, 0], [0.5, 1, 0, 0], [1, 0, 0, 0]]}
