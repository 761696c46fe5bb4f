#!/usr/bin/python3
"""Checks of the level prefab generator on tiny packages in temporary folders: the drawing
order, decoys, turned and tinted pictures, and the faults it refuses."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "make_level_prefabs.py")


def item(id_, x, **extra):
    d = {"id": id_, "picture": "Hidden/Levels/T/Objects/" + id_, "x": x, "y": 100, "width": 100, "height": 50}
    d.update(extra)
    return d


class Generator(unittest.TestCase):
    def run_tool(self, data, *flags):
        self.content = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.content)
        folder = os.path.join(self.content, "Hidden", "Levels", "T")
        os.makedirs(folder)
        with open(os.path.join(folder, "objects.json"), "w") as f:
            json.dump(data, f)
        return subprocess.run([sys.executable, TOOL, "--content", self.content] + list(flags),
                              capture_output=True, text=True)

    def prefab(self):
        return ET.parse(os.path.join(self.content, "Screens", "Prefabs", "Levels", "T.xml")).getroot()

    @staticmethod
    def fields(node, component):
        c = node.find("component[@type='%s']" % component)
        return {f.get("name"): f.get("value") for f in c.findall("field")} if c is not None else None

    def level(self, objects, decoys=None):
        data = {"template": "T", "background": {"picture": "Hidden/Levels/T/Background"}, "objects": objects}
        if decoys is not None:
            data["decoys"] = decoys
        return data

    def test_drawing_order_is_the_sorting_order_and_decoys_have_no_collider(self):
        done = self.run_tool(self.level([item("cup", 0, order=1), item("key", 200), item("pen", 400, rotation=-20)],
                                        [item("book", 300, tint="#C8D0B8"), item("box", 500, order=1)]),
                             "--pick-fields")
        self.assertEqual(done.returncode, 0, done.stderr)
        root = self.prefab()[0]
        self.assertEqual(root.get("name"), "T")
        sprite = lambda path: self.fields(root.find(path), "SpriteRenderer")
        order = {n: int(sprite(p)["sortingOrder"]) for n, p in [
            ("key", "node[@name='ObjectsHolder']/node[@name='key']/node/node[@name='ObjectSprite']"),
            ("pen", "node[@name='ObjectsHolder']/node[@name='pen']/node/node[@name='ObjectSprite']"),
            ("book", "node[@name='Decoys']/node[@name='book']"),
            ("cup", "node[@name='ObjectsHolder']/node[@name='cup']/node/node[@name='ObjectSprite']"),
            ("box", "node[@name='Decoys']/node[@name='box']")]}
        # Order 0 first (objects before decoys, each as listed), then order 1.
        self.assertEqual(sorted(order, key=order.get), ["key", "pen", "book", "cup", "box"])
        self.assertEqual(min(order.values()), 1)
        book = root.find("node[@name='Decoys']/node[@name='book']")
        self.assertIsNone(book.find("component[@type='BoxCollider2D']"))
        self.assertEqual(sprite("node[@name='Decoys']/node[@name='book']")["color"], "#c8d0b8")
        self.assertEqual(sprite("node[@name='Decoys']/node[@name='book']")["occludesPicks"], "true")
        pen = root.find("node[@name='ObjectsHolder']/node[@name='pen']")
        self.assertEqual(pen.find("node/node[@name='ObjectSprite']").get("rot"), "0,0,-20")
        # A 100x50 box whose top left is (400, 100) has its centre at (-5.1, 4.15).
        self.assertEqual(pen.get("pos"), "-5.1,4.15")
        collider = pen.find("node/node[@name='ObjectSprite']/component[@type='BoxCollider2D']")
        self.assertEqual(collider.get("enabled"), "false")
        self.assertEqual(self.fields(pen.find("node/node[@name='ObjectSprite']"), "BoxCollider2D"),
                         {"size": "1,0.5", "alphaTest": "true"})
        props = self.fields(pen, "Hidden.ObjectProperties")
        self.assertEqual((props["objectName"], props["translationIndex"]), ("pen", "2"))

    def test_without_the_engine_fields_none_is_written(self):
        done = self.run_tool(self.level([item("cup", 0)], []), "--no-pick-fields")
        self.assertEqual(done.returncode, 0, done.stderr)
        text = ET.tostring(self.prefab(), encoding="unicode")
        self.assertNotIn("alphaTest", text)
        self.assertNotIn("occludesPicks", text)

    def test_faults_are_refused_with_the_file_and_nothing_is_written(self):
        cases = [
            (self.level([item("cup", 0), item("cup", 200)]), "id \"cup\" is used twice"),
            (self.level([item("cup", 0)], [item("cup", 200)]), "id \"cup\" is used twice"),
            (self.level([item("Cup!", 0)]), "is not lower case"),
            (self.level([item("cup", 0, tint="red")]), "\"tint\" is not #rrggbb"),
            (self.level([item("cup", "left")]), "\"x\" is not a number"),
            (self.level([]), "there are no objects"),
            (dict(self.level([item("cup", 0)]), template="Other"), "not the folder's name"),
        ]
        for data, message in cases:
            done = self.run_tool(data)
            self.assertEqual(done.returncode, 1, message)
            self.assertIn("Hidden/Levels/T/objects.json", done.stderr)
            self.assertIn(message, done.stderr)
            self.assertFalse(os.path.exists(os.path.join(self.content, "Screens", "Prefabs", "Levels", "T.xml")))

    def test_check_reports_a_stale_or_left_over_prefab(self):
        data = self.level([item("cup", 0)])
        self.assertEqual(self.run_tool(data).returncode, 0)
        out = os.path.join(self.content, "Screens", "Prefabs", "Levels")
        check = [sys.executable, TOOL, "--content", self.content, "--check"]
        self.assertEqual(subprocess.run(check, capture_output=True).returncode, 0)
        with open(os.path.join(out, "T.xml"), "a") as f:
            f.write("<!-- edited by hand -->\n")
        with open(os.path.join(out, "Gone.xml"), "w") as f:
            f.write("<prefab/>\n")
        done = subprocess.run(check, capture_output=True, text=True)
        self.assertEqual(done.returncode, 1)
        self.assertIn("T.xml is not what the tool writes", done.stderr)
        self.assertIn("Gone.xml has no objects.json", done.stderr)


if __name__ == "__main__":
    unittest.main()
