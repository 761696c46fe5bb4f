#!/usr/bin/env python3
"""Writes one story in three formats for bench/compare_peers.sh.

    generate_story.py OUT [CHAPTERS SCENES ITEMS]   (default 50 10 20)

OUT/ours/     a content package: TemplateStory/XML with the five start-up
              files and one scene file per scene (language _usa)
OUT/story.ink the same story in ink
OUT/story.yarn the same story in Yarn

Every scene has ITEMS items: narrated lines, lines of the cast and, every
fifth item, a choice of two answers with a response of two lines each. The
last item of a scene leads on to the next scene, the last scene of a
chapter to the next chapter, so a walk taking the first answer everywhere
plays every scene once. The texts are plain words, safe in all three
formats.
"""
import os
import sys

ACTORS = ["Hazel", "Theo", "Vera", "Ivo", "Mara", "Otto"]
EMOTIONS = ["Neutral", "Joy", "Anger", "Surprise", "Sad", "Contempt"]
WORDS = ("the lamp flickers while the keeper looks for the brass key and the cat waits by the door "
         "of the old harbour house where the tide comes in twice a day").split()


def text(n):
    start = n % 11
    return "Line %d: %s." % (n, " ".join(WORDS[start:start + 14]).capitalize())


def story(chapters, scenes, items):
    """The story as plain data: chapters of scenes of items."""
    n = 0
    book = []
    for c in range(1, chapters + 1):
        chapter = []
        for s in range(1, scenes + 1):
            scene_id = (c - 1) * scenes + s
            scene = []
            for i in range(items):
                actor = ACTORS[(n + i) % len(ACTORS)]
                emotion = EMOTIONS[(n + 3 * i) % len(EMOTIONS)]
                if i % 5 == 4:
                    question = (actor, emotion, text(n)); n += 1
                    responses = []
                    for r in range(2):
                        lines = []
                        for _ in range(2):
                            lines.append((actor, EMOTIONS[n % 6], text(n))); n += 1
                        responses.append(lines)
                    answers = ["Take the key", "Leave it"]
                    scene.append(("Choices", question, answers, responses))
                elif i % 3 == 0:
                    lines = [("Narator", "Neutral", text(n + k)) for k in range(2)]; n += 2
                    scene.append(("Narator", lines))
                else:
                    lines = [(ACTORS[(n + k) % 6], EMOTIONS[(n + k) % 6], text(n + k)) for k in range(3)]; n += 3
                    scene.append(("StoryLine", lines))
            chapter.append(("scene_%d" % scene_id, scene))
        book.append((str(c), chapter))
    return book


def write(path, content):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)


def xml_line(element, line, action=""):
    actor, emotion, words = line
    extra = ' action="%s"' % action if action else ""
    return '<%s actor="%s" emotion="%s"%s>%s</%s>' % (element, actor, emotion, extra, words, element)


def write_ours(out, book):
    xml = os.path.join(out, "TemplateStory", "XML")
    head = '<?xml version="1.0" encoding="utf-8"?>\n'
    parts = [head, "<book>\n"]
    for name, chapter in book:
        parts.append('  <chapter name="%s" state="Unlock">\n    <nameLanguages><lang langauge="_usa">Chapter %s'
                     '</lang></nameLanguages>\n' % (name, name))
        for scene_name, _ in chapter:
            parts.append('    <scene name="%s" nameOfThumb="Thumb_%s"/>\n' % (scene_name, scene_name))
        parts.append("  </chapter>\n")
    for actor in ACTORS:
        parts.append('  <actor name="%s" texture="actor_%s" isRigged="0" isTextOnMe="0">\n' % (actor, actor.lower()))
        for emotion in EMOTIONS:
            parts.append('    <emotion name="%s"><layer name="Face%s"/></emotion>\n' % (emotion, emotion))
        parts.append("  </actor>\n")
    parts.append("</book>\n")
    write(os.path.join(xml, "StoryBook.xml"), "".join(parts))
    names = "".join('  <actor name="%s"><lang langauge="_usa">%s</lang></actor>\n' % (a, a) for a in ACTORS)
    write(os.path.join(xml, "ActorNames.xml"), head + "<names><actors>\n" + names + "</actors></names>\n")
    write(os.path.join(xml, "LocationNames.xml"), head + "<names><locations>\n</locations></names>\n")
    write(os.path.join(xml, "HiddenScenes.xml"), head + "<hidden><scenes>\n</scenes></hidden>\n")
    write(os.path.join(xml, "EditorCharacter.xml"),
          head + '<editor><colorHair><color id="0" red="92" green="51" blue="23"/></colorHair>'
          '<colorEye><color id="0" red="70" green="130" blue="180"/></colorEye>'
          '<hairType><hair id="0" back="B" front="F" middle="null"/></hairType>'
          '<clothesType><clothes id="0" name="Casual"/></clothesType>'
          '<hairAccessories><accessories id="0" name="Crimson"/></hairAccessories></editor>\n')
    for name, chapter in book:
        for scene_name, scene in chapter:
            parts = [head, "<scene>\n"]
            for item in scene:
                if item[0] == "Choices":
                    _, question, answers, responses = item
                    parts.append('  <storyItem type="Choices">\n    %s\n' % xml_line("question", question))
                    for r, lines in enumerate(responses):
                        parts.append('    <storyItem type="Response" index="%d">\n' % r)
                        parts.extend("      %s\n" % xml_line("line", l) for l in lines)
                        parts.append("    </storyItem>\n")
                    for r, answer in enumerate(answers):
                        parts.append('    <answer idResponse="%d">%s</answer>\n' % (r, answer))
                    parts.append("  </storyItem>\n")
                else:
                    kind, lines = item
                    parts.append('  <storyItem type="%s">\n' % kind)
                    parts.extend("    %s\n" % xml_line("line", l, "SoundOn_step" if k == 0 else "")
                                 for k, l in enumerate(lines))
                    parts.append("  </storyItem>\n")
            parts.append("</scene>\n")
            write(os.path.join(xml, name, "_usa", scene_name + ".xml"), "".join(parts))


def scene_order(book):
    return [scene_name for _, chapter in book for scene_name, _ in chapter]


def write_ink(out, book):
    order = scene_order(book)
    parts = ["-> %s\n" % order[0]]
    scenes = {name: scene for _, chapter in book for name, scene in chapter}
    for k, name in enumerate(order):
        parts.append("\n=== %s ===\n" % name)
        for item in scenes[name]:
            if item[0] == "Choices":
                _, (actor, _, words), answers, responses = item
                parts.append("%s: %s\n" % (actor, words))
                for answer, lines in zip(answers, responses):
                    parts.append("* [%s]\n" % answer)
                    parts.extend("  %s: %s\n" % (a, w) for a, _, w in lines)
                parts.append("- \n")
            else:
                _, lines = item
                parts.extend("%s: %s%s\n" % (a, w, " #SoundOn_step" if j == 0 else "")
                             for j, (a, _, w) in enumerate(lines))
        parts.append("-> %s\n" % (order[k + 1] if k + 1 < len(order) else "END"))
    write(os.path.join(out, "story.ink"), "".join(parts))


def write_yarn(out, book):
    order = scene_order(book)
    scenes = {name: scene for _, chapter in book for name, scene in chapter}
    parts = []
    for k, name in enumerate(order):
        parts.append("title: %s\n---\n" % name)
        for item in scenes[name]:
            if item[0] == "Choices":
                _, (actor, _, words), answers, responses = item
                parts.append("%s: %s\n" % (actor, words))
                for answer, lines in zip(answers, responses):
                    parts.append("-> %s\n" % answer)
                    parts.extend("    %s: %s\n" % (a, w) for a, _, w in lines)
            else:
                _, lines = item
                parts.extend("%s: %s%s\n" % (a, w, " #SoundOn_step" if j == 0 else "")
                             for j, (a, _, w) in enumerate(lines))
        if k + 1 < len(order):
            parts.append("<<jump %s>>\n" % order[k + 1])
        parts.append("===\n")
    write(os.path.join(out, "story.yarn"), "".join(parts))


def main():
    if len(sys.argv) not in (2, 5):
        sys.exit("usage: generate_story.py OUT [CHAPTERS SCENES ITEMS]")
    out = sys.argv[1]
    chapters, scenes, items = (int(a) for a in sys.argv[2:5]) if len(sys.argv) == 5 else (50, 10, 20)
    book = story(chapters, scenes, items)
    write_ours(os.path.join(out, "ours"), book)
    write_ink(out, book)
    write_yarn(out, book)


if __name__ == "__main__":
    main()
