"""What the level's drawing scripts (scene2/, scene3/, scene4/make_art.py) share: writing an SVG
file whose origin (0, 0) is its registration point, the brown outline, the soft gradients, the
skin and hair colours, and the star and sparkle shapes.

Run by itself (python3 svgkit.py) it draws the level-wide drawings that several scenes place:
Vessa's bare head (under scene 3's chef's cap, and in scene 4 before the outfit's hat).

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


def vessa_head_bare(svg):
    """Vessa's head without her party hat, as vessa_head_bare.svg through the given writer."""
    line = stroke(3)
    body = f"""<g {line}>
  <path d="M-30 -6 C-60 4 -62 40 -46 54 C-42 32 -36 16 -24 6 Z" fill="url(#hair)"/>
  <path d="M30 -6 C60 4 62 40 46 54 C42 32 36 16 24 6 Z" fill="url(#hair)"/>
  <ellipse cx="0" cy="0" rx="33" ry="31" fill="url(#skin)"/>
  <path d="M-34 2 C-38 -38 38 -42 34 2 C27 -14 15 -20 5 -12 C-1 -22 -17 -20 -24 -8 C-28 -6 -31 -2 -34 2 Z" fill="url(#hair)"/>
  <path d="M-36 -4 L-50 -14 L-50 6 Z M-36 -4 L-24 -16 L-24 6 Z" fill="#4fc3f7"/>
  <circle cx="-36" cy="-4" r="4" fill="#29b6f6"/>
</g>
<g fill="{INK}"><ellipse cx="-12" cy="2" rx="4.5" ry="6"/><ellipse cx="12" cy="2" rx="4.5" ry="6"/></g>
<circle cx="-10.5" cy="0" r="1.6" fill="#ffffff"/><circle cx="13.5" cy="0" r="1.6" fill="#ffffff"/>
<path d="M-19 -9 Q-13 -13 -7 -10 M7 -10 Q13 -13 19 -9" fill="none" stroke="{INK}" stroke-width="2" stroke-linecap="round"/>
<ellipse cx="-21" cy="13" rx="6" ry="4" fill="#ff8a80" opacity="0.6"/>
<ellipse cx="21" cy="13" rx="6" ry="4" fill="#ff8a80" opacity="0.6"/>
<path d="M-1 6 Q1 9 -1 11" fill="none" stroke="#c98a6e" stroke-width="2" stroke-linecap="round"/>"""
    svg("vessa_head_bare", (-66, -60, 132, 120), body, SKIN + HAIR)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    vessa_head_bare(writer(here))
    print("drew the level's shared drawings in", here)
