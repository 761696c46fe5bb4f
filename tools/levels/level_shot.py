#!/usr/bin/python3
"""A still of the level screen as a mode shows it, for looking at the screen and the templates
without playing: the Level screen with a template prefab placed as SceneHolder, the nodes the mode
does not use taken away, and the bar filled with the first offered objects (names in English,
pictures, silhouettes or scrambled names). Optionally a panel open (pause, end, video, novideo).

Usage: level_shot.py TEMPLATE MODE OUT.png [--panel NAME] [--flip] [--frames N] [--storyhunt PATH]
"""
import argparse
import copy
import json
import os
import random
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
PANELS = {"pause": "PauseMenu", "end": "LevelFinished", "video": "WatchVideoPanel",
          "novideo": "VideoNotAvailablePanel"}
# Taken away by mode, as the level's set-up does.
COMMON = ["FlashLightHolder", "DifferenceCamera", "Canvas/GameplayPanel/FindTheDifferenceFrameHolder",
          "Canvas/GameplayPanel/MosaicGamePanel", "Canvas/GameplayPanel/CardGamePanelHolder",
          "Canvas/GameplayPanel/MemoryGameInterfaceHolder", "TextureCamera"]
REMOVED = {
    0: COMMON, 1: COMMON, 2: COMMON, 3: COMMON, 4: COMMON,
    5: [p for p in COMMON if p != "FlashLightHolder"],
    6: [p for p in COMMON if p != "TextureCamera"],
    7: ["FlashLightHolder", "Canvas/GameplayPanel/MosaicGamePanel", "Canvas/GameplayPanel/CardGamePanelHolder",
        "Canvas/GameplayPanel/MemoryGameInterfaceHolder", "TextureCamera",
        "Canvas/GameplayPanel/Top/BonusProgressHolder"],
}


def find(root, path):
    node = root
    for name in path.split("/"):
        node = next((c for c in node if c.tag in ("node", "instance") and c.get("name") == name), None)
        if node is None:
            raise SystemExit("level_shot: no node " + path)
    return node


def hide(root, path):
    # Hidden rather than removed: the screen's references to it still resolve.
    find(root, path).set("active", "false")


def english_names():
    tree = ET.parse(os.path.join(CONTENT, "Hidden/Languages/ReducedWords/Language_usa.xml"))
    return {child.tag: (child.text or "").strip() for child in tree.getroot()}


def scramble(text, rng):
    words = []
    for word in text.split(" "):
        letters = list(word[:1].upper() + word[1:])
        rng.shuffle(letters)
        words.append("".join(letters))
    return " ".join(words)


def slot(mode, obj, names, rng):
    """A bar slot written out in full (an instance could not change the prefab's texts)."""
    prefab = ET.parse(os.path.join(CONTENT, "Screens/Prefabs/Hidden/Slot.xml")).getroot()
    node = copy.deepcopy(next(prefab.iter("node")))
    node.set("name", "Slot_" + obj["id"])
    images, text = find(node, "Images"), find(node, "Text")
    name = names.get(obj["id"], obj["id"].replace("_", " "))
    if mode in (2, 3):
        text.set("active", "false")
        picture = find(images, "Picture").find("component")
        ET.SubElement(picture, "field", name="sprite", value=obj["picture"])
        if mode == 3:
            ET.SubElement(picture, "field", name="color", value="#000000")
    else:
        images.set("active", "false")
        label = text.find("component")
        ET.SubElement(label, "field", name="text", value=scramble(name, rng) if mode == 4 else name)
    return node


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("template")
    parser.add_argument("mode", type=int, choices=sorted(REMOVED))
    parser.add_argument("out")
    parser.add_argument("--panel", choices=sorted(PANELS))
    parser.add_argument("--flip", action="store_true")
    parser.add_argument("--frames", type=int, default=100)
    parser.add_argument("--storyhunt", default=os.path.join(ROOT, "build/default/src/app/storyhunt"))
    args = parser.parse_args()

    screen = ET.parse(os.path.join(CONTENT, "Screens/Level.xml")).getroot()
    for path in REMOVED[args.mode]:
        hide(screen, path)
    scene = ET.SubElement(screen, "instance", prefab="Screens/Prefabs/Levels/" + args.template, name="SceneHolder")
    if args.flip:
        scene.set("scale", "-1,1,1")
    data = json.load(open(os.path.join(CONTENT, "Hidden/Levels", args.template, "objects.json"), encoding="utf-8"))
    rng = random.Random(7)
    objects = [o for o in data["objects"] if args.mode != 3 or o.get("silhouette")]
    bar = find(screen, "Canvas/GameplayPanel/Bottom/HiddenObjectsHolder")
    if args.mode == 7:
        find(screen, "Main Camera").find("component").append(ET.Element("field", name="rect", value="0,0,0.5,1"))
        find(screen, "Canvas/GameplayPanel/Bottom").set("active", "false")
    elif args.mode != 6:
        names = english_names()
        for obj in rng.sample(objects, 3):
            bar.append(slot(args.mode, obj, names, rng))
    if args.panel:
        # Shown open: off the menu manager's start-up list, and without the animator that would
        # start it closed.
        listed = find(screen, "Canvas").find("component[@type='Hidden.MenuManager']/field[@name='disabledObjects']")
        for item in list(listed):
            if item.get("ref") == "Canvas/" + PANELS[args.panel]:
                listed.remove(item)
        panel = find(screen, "Canvas/" + PANELS[args.panel])
        panel.remove(panel.find("component[@type='Animator']"))
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "Level.xml")
        ET.ElementTree(screen).write(path, encoding="unicode")
        return subprocess.run([args.storyhunt, "shot", path, "--frames", str(args.frames), "--out", args.out]).returncode


if __name__ == "__main__":
    sys.exit(main())
