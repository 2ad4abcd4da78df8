"""A level of the ancient Egypt zone as it is written out: the level controller and its sections, the player's rig
with the era's tools, the route, the people of each section with the scripted steps of their crowd life, the
scenery, the level's events and the wardrobe. make_egypt.py gives each level its own layout through it."""

from egypt_kit import mesh, obj, placed

PEOPLE = {
    "c1": ("Egypt_Citizen_1", "Citizen"),
    "c2": ("Egypt_Citizen_2", "Citizen"),
    "c3": ("Egypt_Citizen_3", "Citizen"),
    "alien": ("Egypt_Alien_Disguised", "Disguised Alien"),
    "exposed": ("Egypt_Alien_Disguised", "Exposed Alien"),
    "infected": ("Egypt_Citizen_Infected", "Infected Citizen"),
}


class Level:
    def __init__(self, name, file, action=False, bonus=False, start=(0, 0, -6)):
        self.name, self.file, self.action, self.bonus, self.start = name, file, action, bonus, start
        self.sections, self.route, self.events, self.scenery, self.extra = [], [], [], [], []
        self.groups = []  # (section title, [people])
        self.crowd = {}  # crowd-life group -> children, in order
        self.crowd_order = []
        self.lighting = None
        self.tutorials = []

    # --- sections and route ---

    def section(self, title, stops, left=320, right=40):
        """stops: (name, position, yaw, speed, triggers, wait-for trigger path or None)."""
        waypoints = []
        for stop in stops:
            name, pos, yaw, speed = stop[:4]
            triggers = stop[4] if len(stop) > 4 else []
            wait = stop[5] if len(stop) > 5 else None
            self.route.append(obj(name, pos, [0, yaw, 0]))
            w = {"node": f"Route/{name}", "moveSpeed": speed}
            if triggers:
                w["triggers"] = [t if isinstance(t, dict) else {"triggerable": t} for t in triggers]
            if wait:
                w["waitForTrigger"] = wait
            waypoints.append(w)
        self.sections.append({"waypoints": waypoints, "leftYRotationRange": left, "rightYRotationRange": right})
        self.groups.append((f"Section {len(self.sections)} - {title}", []))
        return len(self.sections) - 1

    def group_path(self, section):
        return self.groups[section][0]

    # --- people ---

    def person(self, section, kind, name, pos, yaw=180, **character):
        template, prefix = PEOPLE[kind]
        full = f"{prefix} - {name}"
        fields = {"characterSection": section}
        if kind == "exposed":
            fields["isExposedAlien"] = True
        fields.update(character)
        self.groups[section][1].append(placed(template, full, pos, yaw, {"#Character": fields}))
        return f"{self.group_path(section)}/{full}#Character"

    # --- crowd life ---

    def crowd_group(self, group, section):
        if group not in self.crowd:
            self.crowd_order.append(group)
            self.crowd[group] = [
                obj(f"Wait for Section {section + 1}", comps=[{"type": "SAWaitForLevelStart", "section": section}]),
                obj("Walk Again", comps=[{"type": "SAChooseNextSA", "nextScriptableAction": 1}]),
                obj("Duck Down", comps=[{"type": "SAChangeAnimation", "statusForAction": "Cowering",
                                         "changeAnim": "Duck"}]),
                obj("Vanish", comps=[{"type": "SAEscapeTeleport", "statusForAction": "Escaping"}]),
                obj("Gone", comps=[{"type": "SARemoveCharacter", "statusForAction": "Escaping"}]),
            ]
        return f"Crowd Life/{group}"

    def step(self, group, name, component):
        self.crowd[group].append(obj(name, comps=[component]))
        return f"Crowd Life/{group}/{name}#{component['type']}"

    def spot(self, group, name, pos, yaw=None):
        self.crowd[group].append(obj(name, pos, None if yaw is None else [0, yaw, 0]))
        return f"Crowd Life/{group}/{name}"

    def moves(self, group, name, points, speed, status=None, match=False, start_anim_after=False):
        nodes = [self.spot(group, f"{name} {i + 1}" if len(points) > 1 else f"{name} Spot", p)
                 for i, p in enumerate(points)]
        c = {"type": "SAMoveWaypoints", "matchFinalRotation": match,
             "moveWaypoints": [{"node": n, "moveSpeed": speed} for n in nodes]}
        if status:
            c["statusForAction"] = status
        if start_anim_after:
            c["useStartAnimationAfterMove"] = True
        return self.step(group, name, c)

    def stroll(self, section, group, name, points, speed=1.0):
        """An endless walk round the points once the section has started."""
        base = self.crowd_group(group, section)
        move = self.moves(group, name, points, speed)
        return [f"{base}/Wait for Section {section + 1}#SAWaitForLevelStart", move, f"{base}/Walk Again#SAChooseNextSA"]

    def cower(self, section, group, name, spot, speed=4.0):
        base = self.crowd_group(group, section)
        return [self.moves(group, name, [spot], speed, "Cowering"), f"{base}/Duck Down#SAChangeAnimation"]

    def flee(self, section, group, name, spot, speed=4.5):
        base = self.crowd_group(group, section)
        return [self.moves(group, name, [spot], speed, "Escaping"), f"{base}/Gone#SARemoveCharacter"]

    def vanish(self, section, group):
        base = self.crowd_group(group, section)
        return [f"{base}/Vanish#SAEscapeTeleport", f"{base}/Gone#SARemoveCharacter"]

    def released(self, section, group, trigger_name, walker, points, speed=1.0):
        """A walk that waits for a trigger of the ride (returned second: the trigger to fire)."""
        self.crowd_group(group, section)
        wait = self.step(group, f"Wait for {trigger_name}", {"type": "SAWaitForTrigger"})
        trigger = self.step(group, trigger_name, {"type": "TriggerCharacter", "actionToTrigger": wait})
        move = self.moves(group, walker, points, speed, start_anim_after=True)
        return [wait, move], trigger

    # --- the rest ---

    def event(self, name, *components, pos=None, children=None):
        self.events.append(obj(name, pos, comps=list(components), children=children))
        return f"Level Events/{name}"

    def add(self, *objects):
        self.scenery.extend(objects)

    def crystal(self, pos, section, **fields):
        c = {"mySection": section}
        c.update(fields)
        self.extra.append(placed("PowerCrystal", "Power Crystal", pos, 0, {"#CollectablePowerCrystal": c}))

    def build(self):
        level = {"type": "LevelControl", "isActionLevel": self.action}
        if self.bonus:
            level["isBonusLevel"] = True
        level["levelCamera"] = "Player/Camera#CameraControl"
        if not self.bonus and not self.action:
            level["revealGemsFilter"] = "Player/Camera/Gem Filter#CollectableFilter"
        level.update({
            "levelLighting": "Lighting", "levelPlayer": "Player#PlayerCharacter", "sections": self.sections,
            "displayReward": "Reward Display#DisplayReward",
            # The map's tile for this zone when no campaign says otherwise.
            "defaultZoneNo": 2,
            "levelScanner": "Player/Camera/Tools/Scanner#EgyptScanner", "levelGun": "Player/Camera/Tools/Gun#GunEgypt",
            "changeTool": "Player/Camera/Tools/Change Tool#ChangeTool"})
        tools = [
            obj("Wield Scanner", [0.12, -0.19, 0.5], comps=[{"type": "ScreenFit", "minAspect": 0.9}]),
            obj("Wield Gun", [0.16, -0.16, 0.45], [0, -8, 0], comps=[{"type": "ScreenFit", "minAspect": 0.9}]),
            {"template": "Scanner_Egypt", "name": "Scanner"},
            {"template": "Gun_Egypt", "name": "Gun"},
            {"template": "ToolChange", "name": "Change Tool", "active": False, "position": [0.34, -0.2, 0.6],
             "overrides": {"#ChangeTool": {"wieldGunTransform": "Player/Camera/Tools/Wield Gun",
                                           "wieldScannerTransform": "Player/Camera/Tools/Wield Scanner"}}},
        ]
        camera_children = ([] if self.bonus or self.action else [{"template": "GemFilter", "name": "Gem Filter"}]) + [
            obj("Tools", children=tools)]
        player = obj("Player", self.start, comps=[{"type": "PlayerCharacter"}], children=[
            obj("Camera", [0, 1.8, 0], comps=[
                {"type": "Camera", "fieldOfView": 60, "minHorizontalFieldOfView": 60},
                {"type": "CameraControl", "cam": "Player/Camera#Camera"}], children=camera_children)])
        objects = [obj("Level", comps=[level]), self.lighting]
        if self.tutorials:
            objects.append(obj("Tutorials", children=self.tutorials))
        if self.events:
            objects.append(obj("Level Events", children=self.events))
        objects += [player, obj("Route", children=self.route),
                    {"template": "Reward_Display", "name": "Reward Display", "position": [0.0, -500.0, 0.0]},
                    obj("Scenery", children=self.scenery)]
        for title, people in self.groups:
            objects.append(obj(title, children=people))
        if self.crowd:
            objects.append(obj("Crowd Life", children=[obj(g, children=self.crowd[g]) for g in self.crowd_order]))
        objects += self.extra
        objects.append({"template": "Wardrobe_Egypt", "name": "Wardrobe"})
        return {"name": self.name, "objects": objects}


def lighting(sun_euler, top, horizon, bottom, sky, equator, ground, intensity=1.0, color=None, fog=None):
    light = {"type": "Light", "intensity": intensity}
    if color:
        light["color"] = color
    settings = {"type": "LightingSettings", "ambientMode": "Trilight", "skybox": "Gradient", "skyTopColor": top, "skyHorizonColor": horizon,
                "skyBottomColor": bottom, "ambientSkyColor": sky, "ambientEquatorColor": equator,
                "ambientGroundColor": ground}
    if fog:
        settings.update({"fog": True, "fogColor": fog[0], "fogMode": "Linear", "fogStart": fog[1], "fogEnd": fog[2]})
    return obj("Lighting", rot=sun_euler, comps=[light, settings])


def ground(name, size, material, pos):
    return mesh(name, "Box", [size[0], 0.2, size[1]], material, [pos[0], -0.1, pos[1]])
