"""What the level's drawing scripts (scene2/, scene3/, scene4/make_art.py) share: writing an SVG
file whose origin (0, 0) is its registration point, the brown outline, the soft gradients, the
skin and hair colours, and the star and sparkle shapes.

A script puts this folder on its path and makes its own writer:

    sys.path.insert(0, os.path.dirname(HERE))
    from svgkit import INK, stroke, lin, rad, writer
    svg = writer(HERE)
    svg("broom", (-30, -90, 60, 180), body, defs)
"""
import math
import os

INK = "#4a2c22"


def stroke(width):
    """The level's outline: brown, round joins and caps, `width` pixels wide."""
    return f'stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


def writer(folder, strip=False):
    """A function svg(name, box, body, defs="") that writes folder/name.svg; box is the view box
    (x, y, width, height). With strip, the body loses its leading and trailing blanks."""
    def svg(name, box, body, defs=""):
        x, y, w, h = box
        text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                f'viewBox="{x} {y} {w} {h}">\n')
        if defs:
            text += f"  <defs>{defs}</defs>\n"
        text += (body.strip() if strip else body) + "\n</svg>\n"
        with open(os.path.join(folder, name + ".svg"), "w") as f:
            f.write(text)
    return svg


def lin(id_, top, bottom, x2=0, y2=1):
    """A two-colour linear gradient, top to bottom unless (x2, y2) says another way."""
    return (f'<linearGradient id="{id_}" x1="0" y1="0" x2="{x2}" y2="{y2}"><stop offset="0" '
            f'stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def rad(id_, inner, outer):
    """A two-colour radial gradient lit from the upper left."""
    return (f'<radialGradient id="{id_}" cx="0.4" cy="0.35" r="0.7"><stop offset="0" '
            f'stop-color="{inner}"/><stop offset="1" stop-color="{outer}"/></radialGradient>')


# Vessa's skin and hair, the same in every scene.
SKIN = rad("skin", "#ffe2cc", "#f4bd98")
HAIR = lin("hair", "#8d5a3b", "#5d3823")


def star_path(cx, cy, r_out, r_in, points=5, turn=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180 / points)
        pts.append(f"{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def sparkle_path(cx, cy, r):
    """A four-pointed twinkle."""
    k = r * 0.22
    return (f"M{cx} {cy - r} Q{cx + k} {cy - k} {cx + r} {cy} Q{cx + k} {cy + k} {cx} {cy + r} "
            f"Q{cx - k} {cy + k} {cx - r} {cy} Q{cx - k} {cy - k} {cx} {cy - r} Z")
