"""The frame every pirate level shares (level control, light, player with the era tools, route, reward display,
wardrobe) around what each level gives it: its sections, scenery, crowd, actions and events."""
from pirate_common import *


class Level:
    def __init__(self, title, action=False, bonus=False):
        self.title = title
        self.action = action
        self.bonus = bonus
        self.sections = []      # LevelControl section records
        self.route = []         # route nodes
        self.scenery = []
        self.crowds = []        # section groups of people
        self.life = []          # Crowd Life groups
        self.events = []        # Level Events children
        self.extra = []         # other top-level objects
        self.sky = ([0.25, 0.55, 0.9, 1], [0.85, 0.93, 0.98, 1], None)
        self.sun = {"rotation": [50.0, 30.0, 0.0], "intensity": 1.0}
        self.ambient = {}

    def stop(self, name, pos, yaw=0.0):
        self.route.append(node(name, pos, (0, yaw, 0)))
        return "Route/" + name

    def section(self, waypoints, left=320, right=40, **extra):
        s = {"waypoints": waypoints, "leftYRotationRange": left, "rightYRotationRange": right}
        s.update(extra)
        self.sections.append(s)

    def player(self):
        camera_children = [] if self.action or self.bonus else [{"template": "GemFilter", "name": "Gem Filter"}]
        camera_children.append({"name": "Tools", "children": [
            {"name": "Wield Scanner", "position": [0.12, -0.19, 0.5], "components": [{"type": "ScreenFit", "minAspect": 0.9}]},
            {"name": "Wield Gun", "position": [0.16, -0.16, 0.45], "rotation": [0, -8, 0],
             "components": [{"type": "ScreenFit", "minAspect": 0.9}]},
            {"template": "Scanner_Pirate", "name": "Scanner"},
            {"template": "Gun_Pirate", "name": "Gun"},
            {"template": "ToolChange", "name": "Change Tool", "active": False, "position": [0.34, -0.2, 0.6],
             "overrides": {"#ChangeTool": {"wieldGunTransform": "Player/Camera/Tools/Wield Gun",
                                           "wieldScannerTransform": "Player/Camera/Tools/Wield Scanner"}}},
        ]})
        return {"name": "Player", "position": [0.0, 0.0, -6.0], "components": [{"type": "PlayerCharacter"}],
                "children": [{"name": "Camera", "position": [0.0, 1.8, 0.0],
                              "components": [{"type": "Camera", "fieldOfView": 60, "minHorizontalFieldOfView": 60},
                                             {"type": "CameraControl", "cam": "Player/Camera#Camera"}],
                              "children": camera_children}]}

    def scene(self):
        control = {"type": "LevelControl", "isActionLevel": self.action}
        if self.bonus:
            control["isBonusLevel"] = True
        control["levelCamera"] = "Player/Camera#CameraControl"
        if not (self.action or self.bonus):
            control["revealGemsFilter"] = "Player/Camera/Gem Filter#CollectableFilter"
        control.update({
            "levelLighting": "Lighting", "levelPlayer": "Player#PlayerCharacter", "sections": self.sections,
            "displayReward": "Reward Display#DisplayReward",
            # The map's fallback zone when no catalogue says which: the age of pirates.
            "defaultZoneNo": 4,
            "levelScanner": "Player/Camera/Tools/Scanner#PirateScanner", "levelGun": "Player/Camera/Tools/Gun#GunPirate",
            "changeTool": "Player/Camera/Tools/Change Tool#ChangeTool"})
        top, horizon, bottom = self.sky
        settings = {"type": "LightingSettings", "ambientMode": "Trilight", "skyTopColor": top, "skyHorizonColor": horizon}
        if bottom:
            settings["skyBottomColor"] = bottom
        settings.update(self.ambient)
        light = {"type": "Light", "intensity": self.sun["intensity"]}
        if "color" in self.sun:
            light["color"] = self.sun["color"]
        objects = [
            {"name": "Level", "components": [control]},
            {"name": "Lighting", "rotation": self.sun["rotation"], "components": [light, settings]},
        ]
        if self.events:
            objects.append({"name": "Level Events", "children": self.events})
        objects += [
            self.player(),
            {"name": "Route", "children": self.route},
            {"template": "Reward_Display", "name": "Reward Display", "position": [0.0, -500.0, 0.0]},
            {"name": "Scenery", "children": self.scenery},
        ]
        objects += self.crowds
        if self.life:
            objects.append({"name": "Crowd Life", "children": self.life})
        objects += self.extra
        objects.append({"template": "Wardrobe_Pirates", "name": "Wardrobe"})
        return {"name": self.title, "objects": objects}


def life_group(name, section, extra):
    """The actions every section's people share (wait for the section, walk again, duck, run off and go), then
    the section's own routes."""
    base = [
        comp(f"Wait for Section {section + 1}", "SAWaitForLevelStart", section=section),
        comp("Walk Again", "SAChooseNextSA", nextScriptableAction=1),
        comp("Duck Down", "SAChangeAnimation", statusForAction="Cowering", changeAnim="Duck"),
        comp("Gone", "SARemoveCharacter", statusForAction="Escaping"),
    ]
    return {"name": name, "children": base + extra}


def run_off(group_name, name, spot, speed=4.0, status="Escaping", yaw=None):
    """A dash to one spot, for an escape or a cower chain; returns the objects and the action's path."""
    spot_node = node(f"{name} Spot", spot, None if yaw is None else (0, yaw, 0))
    action = {"name": name, "components": [walk([(f"Crowd Life/{group_name}/{name} Spot", speed)],
                                                 statusForAction=status)]}
    return [spot_node, action], f"Crowd Life/{group_name}/{name}#SAMoveWaypoints"


def stroll(group_name, name, points, speed=1.0):
    objs = [node(f"{name} {i + 1}", p) for i, p in enumerate(points)]
    objs.append({"name": name, "components": [walk([(f"Crowd Life/{group_name}/{name} {i + 1}", speed)
                                                     for i in range(len(points))])]})
    return objs, f"Crowd Life/{group_name}/{name}#SAMoveWaypoints"


def chain_normal(group_name, walk_ref, section):
    return [f"Crowd Life/{group_name}/Wait for Section {section + 1}#SAWaitForLevelStart", walk_ref,
            f"Crowd Life/{group_name}/Walk Again#SAChooseNextSA"]


def gone(group_name):
    return f"Crowd Life/{group_name}/Gone#SARemoveCharacter"


def duck(group_name):
    return f"Crowd Life/{group_name}/Duck Down#SAChangeAnimation"


def sea(size=400.0, y=-0.9):
    return mesh("Sea", "Box", (size, 0.2, size), "Pirate_Sea", (0, y, 60.0))


def dock(name, centre, size, posts=True):
    """A plank deck on posts over the sea."""
    cx, cy, cz = centre
    w, _, d = size
    parts = [mesh("Planks", "Box", (w, 0.25, d), "Pirate_Dock_Wood", (0, -0.125, 0))]
    if posts:
        n = max(2, int(d // 4))
        for i in range(n):
            z = -d / 2 + 0.4 + i * (d - 0.8) / (n - 1)
            for side, x in (("W", -w / 2 + 0.2), ("E", w / 2 - 0.2)):
                parts.append(mesh(f"Post {side}{i + 1}", "Cylinder", (0.3, 2.0, 0.3), "Pirate_Hull_Wood", (x, -0.9, z)))
    return group(name, parts, (cx, cy, cz))


def destination(text):
    return comp("Next Stop", "TriggerDestinationText", destinationString=text)


def next_stop_triggers():
    return [{"triggerable": "Level Events/Next Stop"},
            {"triggerable": "Level Events/Next Stop", "triggerDelay": 2.5, "resetTrigger": True}]


def parrot(name, points, colour_note=None):
    """A parrot and the loop it flies."""
    loop = group(f"{name} Loop", [node(f"Point {i + 1}", p) for i, p in enumerate(points)])
    bird = place("Pirate_Parrot", name, points[0], (0, 0, 0),
                 {"#Bird": {"waypoints": [f"Scenery/{name} Loop/Point {i + 1}" for i in range(len(points))]}})
    return [loop, bird]


def crystal(pos, section, prereqs=None):
    fields = {"mySection": section}
    if prereqs:
        fields["collectablePreReqs"] = prereqs
    return {"template": "PowerCrystal", "name": "Power Crystal", "position": r(pos),
            "overrides": {"#CollectablePowerCrystal": fields}}
