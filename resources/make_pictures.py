#!/usr/bin/python3
"""Draws the add-in's own bitmaps (8-bit palette BMP files) into this folder.

Run with Debian's /usr/bin/python3 (python3-pil). The files are checked in;
the build embeds every .bmp of this folder into the add-in library, where
LoadResPicture finds each by its name (the file name without ".bmp", upper
case).
"""
import os
from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
BLUE = (31, 78, 140)
RULE = (22, 54, 95)
WHITE = (255, 255, 255)
GOLD = (232, 170, 40)
GREEN = (60, 140, 80)
GREY = (120, 120, 120)


def save(image, name):
    image.convert("P", palette=Image.ADAPTIVE, colors=64).save(os.path.join(HERE, name + ".bmp"))


def banner(name, width, height, title):
    image = Image.new("RGB", (width, height), WHITE)
    draw = ImageDraw.Draw(image)
    for x in range(width):
        t = x / (width - 1)
        colour = tuple(int(a + (b - a) * t) for a, b in zip(BLUE, WHITE))
        draw.line([(x, 0), (x, height - 4)], fill=colour)
    draw.rectangle([0, height - 3, width, height], fill=RULE)
    draw.text((12, height // 2 - 8), title, fill=WHITE)
    save(image, name)


def intro(name):
    image = Image.new("RGB", (150, 220), BLUE)
    draw = ImageDraw.Draw(image)
    for i, y in enumerate(range(30, 190, 40)):
        draw.rectangle([20, y, 130, y + 24], fill=WHITE, outline=RULE)
        draw.line([(28, y + 8), (100 - i * 10, y + 8)], fill=GREY)
        draw.line([(28, y + 15), (118 - i * 6, y + 15)], fill=GREY)
    draw.text((20, 200), "Corvane", fill=WHITE)
    save(image, name)


# One mark per tip, drawn in the frame of each Outlook generation: the 2003
# pictures on a grey window with a toolbar, the 2007 ones on a ribbon.
TIPS = [
    ("tip1", "Get started"),
    ("tip2", "The wizard's steps"),
    ("tip3", "Edit the e-mail"),
    ("tip4", "Save a template"),
]


def tip(name, caption, number, generation):
    image = Image.new("RGB", (200, 125), WHITE)
    draw = ImageDraw.Draw(image)
    if generation == "ol03":
        draw.rectangle([0, 0, 199, 18], fill=(212, 208, 200))
        for x in range(6, 120, 20):
            draw.rectangle([x, 4, x + 12, 14], fill=GREY)
    else:
        draw.rectangle([0, 0, 199, 30], fill=(219, 229, 241))
        for x in range(6, 180, 34):
            draw.rectangle([x, 6, x + 26, 24], fill=BLUE)
    top = 40
    for step in range(number):
        draw.ellipse([12 + step * 30, top, 34 + step * 30, top + 22], fill=GOLD if step == number - 1 else GREEN)
    draw.text((12, 80), caption, fill=RULE)
    draw.text((12, 100), generation.upper(), fill=GREY)
    save(image, name)


def arrow(name, pointing_left, colour):
    image = Image.new("RGB", (24, 32), WHITE)
    draw = ImageDraw.Draw(image)
    if pointing_left:
        draw.polygon([(20, 2), (20, 29), (3, 16)], fill=colour)
    else:
        draw.polygon([(3, 2), (3, 29), (20, 16)], fill=colour)
    save(image, name)


if __name__ == "__main__":
    arrow("tipback", True, BLUE)
    arrow("tipnext", False, BLUE)
    arrow("tipbackhover", True, GOLD)
    arrow("tipnexthover", False, GOLD)
    banner("settingsscreen", 420, 50, "Settings")
    intro("intropro")
    for number, (key, caption) in enumerate(TIPS, start=1):
        for generation in ("ol03", "ol07"):
            tip(key + "_" + generation, caption, number, generation)
