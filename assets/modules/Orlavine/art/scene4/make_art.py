#!/usr/bin/env python3
"""Draws the art of level 1's fourth scene (choosing and putting on an outfit) as SVG files.

Every drawing's origin (0, 0) is its registration point. The clothes are drawn where they sit
on Vessa's body (her feet at y = 0, her head's middle at y = -152, as in the level's other
drawings of her) and then moved so that their own middle is the origin: a piece lying in the
wardrobe and the same piece worn are one drawing. Run it from anywhere; it writes next to
itself. Brown outlines, round joins and soft gradients, as the level's other drawings.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing cached next to the art
sys.path.insert(0, os.path.dirname(HERE))
from svgkit import INK, SKIN, lin, rad, sparkle_path, star_path, stroke, writer  # noqa: E402

LINE = stroke(3)
THIN = stroke(2)
svg = writer(HERE)


# ---------------------------------------------------------------------------------------
# The four places on Vessa: where each piece's middle sits in her body's coordinates, and the
# box (left, top, right, bottom) every piece of that place stays inside.
PLACES = {
    "hat": ((0, -190), (-44, -224, 44, -160)),
    "top": ((0, -104), (-42, -126, 42, -82)),
    "skirt": ((0, -64), (-60, -96, 60, -28)),
    "shoes": ((0, -8), (-32, -38, 32, 3)),
}


def piece(name, place, body, defs=""):
    (cx, cy), (l, t, r, b) = PLACES[place]
    svg(name, (l - cx, t - cy, r - l, b - t), f'<g transform="translate({-cx} {-cy})">\n{body}\n</g>', defs)


def place_area(place):
    # What an empty place is: nothing drawn, only its box (the drop test compares boxes).
    (cx, cy), (l, t, r, b) = PLACES[place]
    svg(f"place_{place}", (l - cx, t - cy, r - l, b - t), "")


# ---------------------------------------------------------------------------------------
# Vessa ready to dress: a plain slip, white socks, her hair without the party hat.

def vessa_slip():
    arms = ""
    for s in (-1, 1):
        d = f"M{24 * s} -108 C{46 * s} -100 {66 * s} -96 {86 * s} -104"
        arms += (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="13"/>'
                 f'<path d="{d}" fill="none" stroke="#f6c3a0" stroke-width="7"/>'
                 f'<circle cx="{88 * s}" cy="-105" r="7.5" fill="url(#skin)"/>')
    body = f"""<g {LINE}>
  <rect x="-17" y="-50" width="11" height="44" rx="5" fill="url(#skin)"/>
  <rect x="6" y="-50" width="11" height="44" rx="5" fill="url(#skin)"/>
  <path d="M-24 -2 Q-24 -12 -12 -12 L-5 -12 L-5 0 L-22 0 Z" fill="#ffffff"/>
  <path d="M24 -2 Q24 -12 12 -12 L5 -12 L5 0 L22 0 Z" fill="#ffffff"/>
  <rect x="-7" y="-130" width="14" height="18" fill="url(#skin)"/>
  <path d="M-20 -114 Q0 -120 20 -114 L24 -92 L38 -56 Q0 -48 -38 -56 L-24 -92 Z" fill="url(#slip)"/>
  <path d="M-36 -58 Q0 -50 36 -58" fill="none" stroke="#d7ccc8" stroke-width="3" stroke-dasharray="1 6"/>
  <path d="M-12 -114 L-12 -122 M12 -114 L12 -122" fill="none" stroke-width="2.5"/>
  {arms}
</g>"""
    svg("vessa_slip", (-110, -190, 220, 195), body, SKIN + lin("slip", "#fffdf7", "#efe6da"))


# ---------------------------------------------------------------------------------------
# Outfit 1: the princess (pink and gold).

def princess():
    gems = "".join(f'<circle cx="{x}" cy="{y}" r="3.2" fill="{c}" stroke-width="1.5"/>'
                   for x, y, c in ((-15, -188, "#4fc3f7"), (0, -196, "#f06292"), (15, -188, "#4fc3f7")))
    piece("hat_princess", "hat", f"""<g {LINE}>
  <path d="M-26 -176 L-22 -198 L-11 -186 L0 -210 L11 -186 L22 -198 L26 -176 Q0 -184 -26 -176 Z" fill="url(#gold)"/>
  <path d="M-26 -176 Q0 -184 26 -176" fill="none" stroke-width="3"/>
</g>{gems}
<circle cx="0" cy="-212" r="3" fill="#fff59d" stroke="{INK}" stroke-width="1.5"/>""", lin("gold", "#fff176", "#f9a825"))

    piece("top_princess", "top", f"""<g {LINE}>
  <ellipse cx="-29" cy="-111" rx="12" ry="10" fill="url(#puff)"/>
  <ellipse cx="29" cy="-111" rx="12" ry="10" fill="url(#puff)"/>
  <path d="M-22 -118 Q-11 -110 0 -116 Q11 -110 22 -118 L26 -88 Q0 -83 -26 -88 Z" fill="url(#pink)"/>
  <path d="M-6 -104 L6 -96 M6 -104 L-6 -96" fill="none" stroke="#f9a825" stroke-width="3"/>
  <path d="M-8 -94 L0 -99 L8 -94" fill="none" stroke="#ad1457" stroke-width="2"/>
</g>
<path d="M-29 -118 Q-24 -112 -32 -106 M29 -118 Q24 -112 32 -106" fill="none" stroke="#ffffff" stroke-width="2" stroke-linecap="round" opacity="0.8"/>""",
          lin("pink", "#f8bbd0", "#ec407a") + lin("puff", "#fce4ec", "#f48fb1"))

    dots = "".join(f'<path d="{star_path(x, y, 4.5, 2)}" fill="#fff176" stroke="{INK}" stroke-width="1.2"/>'
                   for x, y in ((-30, -48), (-10, -62), (14, -54), (34, -44), (-2, -40), (24, -74), (-22, -78)))
    piece("skirt_princess", "skirt", f"""<g {LINE}>
  <path d="M-24 -92 Q0 -96 24 -92 L46 -52 Q58 -40 52 -34 Q40 -28 30 -34 Q20 -26 10 -32 Q0 -26 -10 -32 Q-20 -26 -30 -34 Q-40 -28 -52 -34 Q-58 -40 -46 -52 Z" fill="url(#gown)"/>
  <path d="M-24 -92 Q0 -96 24 -92 L26 -86 Q0 -90 -26 -86 Z" fill="#f9a825"/>
</g>{dots}""", lin("gown", "#f8bbd0", "#e91e63"))

    shoes = ""
    for s in (-1, 1):
        shoes += (f'<path d="M{30 * s} -2 Q{30 * s} -14 {14 * s} -14 L{5 * s} -14 L{5 * s} 0 L{28 * s} 0 Z" fill="url(#gold)"/>'
                  f'<circle cx="{16 * s}" cy="-12" r="4" fill="#f06292" stroke-width="1.5"/>')
    piece("shoes_princess", "shoes", f"<g {LINE}>{shoes}</g>", lin("gold", "#fff176", "#f9a825"))


# Outfit 2: the fairy (leaf green and lilac).

def fairy():
    flowers = ""
    for i, (x, y, c) in enumerate(((-28, -174, "#f48fb1"), (-15, -185, "#fff176"), (0, -190, "#ce93d8"),
                                   (15, -185, "#f48fb1"), (28, -174, "#fff176"))):
        for k in range(5):
            a = math.radians(k * 72 + i * 20)
            flowers += (f'<circle cx="{x + 4.6 * math.cos(a):.1f}" cy="{y + 4.6 * math.sin(a):.1f}" r="4" '
                        f'fill="{c}" stroke="{INK}" stroke-width="1.4"/>')
        flowers += f'<circle cx="{x}" cy="{y}" r="2.6" fill="#ff8f00" stroke="{INK}" stroke-width="1.2"/>'
    leaves = "".join(f'<ellipse cx="{x}" cy="{y}" rx="6" ry="3" transform="rotate({r} {x} {y})" fill="#81c784" stroke="{INK}" stroke-width="1.4"/>'
                     for x, y, r in ((-22, -181, -40), (-8, -189, -15), (8, -189, 15), (22, -181, 40), (-33, -166, -70), (33, -166, 70)))
    piece("hat_fairy", "hat", f"""<path d="M-34 -166 Q-30 -192 0 -194 Q30 -192 34 -166" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>
<path d="M-34 -166 Q-30 -192 0 -194 Q30 -192 34 -166" fill="none" stroke="#66bb6a" stroke-width="3" stroke-linecap="round"/>
{leaves}{flowers}""")

    piece("top_fairy", "top", f"""<g {LINE}>
  <path d="M-22 -116 L-40 -108 L-30 -100 L-20 -106 Z" fill="url(#leaf)"/>
  <path d="M22 -116 L40 -108 L30 -100 L20 -106 Z" fill="url(#leaf)"/>
  <path d="M-22 -118 Q0 -112 22 -118 L26 -88 L16 -84 L8 -90 L0 -84 L-8 -90 L-16 -84 L-26 -88 Z" fill="url(#leaf)"/>
  <path d="M0 -114 L0 -90 M0 -106 L-8 -112 M0 -106 L8 -112 M0 -98 L-10 -104 M0 -98 L10 -104" fill="none" stroke="#2e7d32" stroke-width="2"/>
</g>""", lin("leaf", "#a5d6a7", "#43a047"))

    petals = ""
    for x, rot in ((-34, 24), (-17, 10), (0, 0), (17, -10), (34, -24)):
        petals += (f'<path d="M{x} -92 C{x - 18} -72 {x - 14} -44 {x} -32 C{x + 14} -44 {x + 18} -72 {x} -92 Z" '
                   f'transform="rotate({rot} {x} -92)" fill="url(#petal)"/>')
    piece("skirt_fairy", "skirt", f"""<g {LINE}>{petals}
  <path d="M-26 -94 Q0 -98 26 -94 L26 -86 Q0 -90 -26 -86 Z" fill="#81c784"/>
</g>
<circle cx="-20" cy="-60" r="2.5" fill="#ffffff" opacity="0.8"/><circle cx="18" cy="-52" r="2.5" fill="#ffffff" opacity="0.8"/><circle cx="0" cy="-44" r="2" fill="#ffffff" opacity="0.8"/>""",
          lin("petal", "#e1bee7", "#ab47bc"))

    shoes = ""
    for s in (-1, 1):
        shoes += (f'<path d="M{11 * s} -32 L{17 * s} -24 L{7 * s} -18 L{15 * s} -12" fill="none" stroke="#2e7d32" stroke-width="2.5"/>'
                  f'<path d="M{28 * s} -2 Q{28 * s} -13 {13 * s} -13 L{5 * s} -13 L{5 * s} 0 L{26 * s} 0 Z" fill="url(#leaf)"/>')
    piece("shoes_fairy", "shoes", f"<g {LINE}>{shoes}</g>", lin("leaf", "#a5d6a7", "#43a047"))


# Outfit 3: the sailor (navy, white and red).

def sailor():
    piece("hat_sailor", "hat", f"""<g {LINE}>
  <ellipse cx="0" cy="-182" rx="36" ry="9" fill="#ffffff"/>
  <path d="M-26 -182 Q-24 -206 0 -206 Q24 -206 26 -182 Z" fill="url(#cap)"/>
  <path d="M-27 -184 Q0 -177 27 -184 L26 -190 Q0 -184 -26 -190 Z" fill="#1a237e"/>
  <circle cx="0" cy="-209" r="5" fill="#e53935"/>
</g>
<path d="M-16 -200 Q-8 -204 0 -203" fill="none" stroke="#ffffff" stroke-width="2" stroke-linecap="round" opacity="0.9"/>""",
          lin("cap", "#ffffff", "#e3e8f2"))

    stripes = "".join(f'<path d="M-25 {y} L25 {y}" fill="none" stroke="#5c6bc0" stroke-width="2.5"/>' for y in (-100, -93))
    piece("top_sailor", "top", f"""<g {LINE}>
  <path d="M-22 -116 L-36 -112 L-32 -100 L-20 -104 Z" fill="#ffffff"/>
  <path d="M22 -116 L36 -112 L32 -100 L20 -104 Z" fill="#ffffff"/>
  <path d="M-22 -118 Q0 -113 22 -118 L25 -88 Q0 -84 -25 -88 Z" fill="url(#shirt)"/>
</g>{stripes}
<g {LINE}>
  <path d="M-22 -118 L-24 -104 L0 -104 L24 -104 L22 -118 L10 -118 L0 -106 L-10 -118 Z" fill="#283593"/>
  <path d="M0 -106 L-6 -96 L0 -92 L6 -96 Z" fill="#e53935"/>
</g>
<path d="M-20 -108 L-6 -108 M20 -108 L6 -108" fill="none" stroke="#ffffff" stroke-width="1.8"/>""",
          lin("shirt", "#ffffff", "#e8eaf6"))

    pleats = "".join(f'<path d="M{x} -88 L{x * 1.6:.1f} -44" fill="none" stroke="#0d1450" stroke-width="1.8"/>' for x in (-16, -6, 6, 16))
    piece("skirt_sailor", "skirt", f"""<g {LINE}>
  <path d="M-24 -92 Q0 -96 24 -92 L42 -42 Q0 -34 -42 -42 Z" fill="url(#navy)"/>
</g>{pleats}
<path d="M-40 -47 Q0 -39 40 -47" fill="none" stroke="#ffffff" stroke-width="3"/>
<g {THIN}><path d="M-24 -92 Q0 -96 24 -92 L25 -86 Q0 -90 -25 -86 Z" fill="#e53935"/></g>""",
          lin("navy", "#3949ab", "#1a237e"))

    shoes = ""
    for s in (-1, 1):
        shoes += (f'<path d="M{28 * s} -2 Q{28 * s} -14 {13 * s} -14 L{5 * s} -14 L{5 * s} 0 L{26 * s} 0 Z" fill="url(#red)"/>'
                  f'<path d="M{5 * s} -10 L{18 * s} -14" fill="none" stroke-width="2.5"/>'
                  f'<circle cx="{17 * s}" cy="-13" r="2" fill="#ffd54f" stroke-width="1"/>')
    piece("shoes_sailor", "shoes", f"<g {LINE}>{shoes}</g>", lin("red", "#ef5350", "#c62828"))


# ---------------------------------------------------------------------------------------
# The wardrobe with three compartments (its inside, behind the pieces) and a door.
WARD_W, WARD_H = 360, 300  # outside
COMP_W, COMP_H = 104, 258  # one compartment's opening


def wardrobe():
    # Origin: the middle of the wardrobe's bottom edge.
    parts = [f'<path d="M-186 {-WARD_H} Q0 {-WARD_H - 34} 186 {-WARD_H} Z" fill="#ba68c8" {LINE}/>',
             f'<rect x="-180" y="{-WARD_H}" width="{WARD_W}" height="{WARD_H}" rx="10" fill="url(#wood)" {LINE}/>',
             f'<rect x="-170" y="-8" width="20" height="14" rx="4" fill="#8e5fa8" {LINE}/>',
             f'<rect x="150" y="-8" width="20" height="14" rx="4" fill="#8e5fa8" {LINE}/>']
    for i in (-1, 0, 1):
        x0 = i * 116 - COMP_W / 2
        top = -WARD_H + 22
        parts.append(f'<rect x="{x0}" y="{top}" width="{COMP_W}" height="{COMP_H}" rx="6" fill="url(#inside)" {LINE}/>')
        # a shelf near the top for the hat, the rail for the hangers, and the shoe shelf
        parts.append(f'<path d="M{x0 + 2} {top + 64} L{x0 + COMP_W - 2} {top + 64}" fill="none" stroke="{INK}" stroke-width="4"/>')
        parts.append(f'<path d="M{x0 + 6} {top + 80} L{x0 + COMP_W - 6} {top + 80}" fill="none" stroke="#9e9e9e" stroke-width="4" stroke-linecap="round"/>')
        parts.append(f'<path d="M{x0 + 2} {top + 214} L{x0 + COMP_W - 2} {top + 214}" fill="none" stroke="{INK}" stroke-width="4"/>')
        for hx in (x0 + 30, x0 + 74):
            parts.append(f'<path d="M{hx} {top + 80} q-4 -8 2 -10 q6 -1 4 6" fill="none" stroke="#757575" stroke-width="2"/>')
    svg("wardrobe", (-190, -WARD_H - 40, 380, WARD_H + 50), "\n".join(parts),
        lin("wood", "#e1bee7", "#ba68c8") + lin("inside", "#6d4c7d", "#8d6e9c"))


def doors():
    # Origin: the door's hinge side at the bottom of the opening: the closed door covers the
    # compartment, the open one stands turned aside to the left of it.
    w, h = COMP_W + 8, COMP_H + 8
    closed = f"""<g {LINE}>
  <rect x="-4" y="{-h + 4}" width="{w}" height="{h}" rx="8" fill="url(#door)"/>
  <rect x="10" y="{-h + 22}" width="{w - 28}" height="{h / 2 - 30}" rx="6" fill="none" stroke="#9c64b5" stroke-width="3"/>
  <rect x="10" y="{-h / 2 + 12}" width="{w - 28}" height="{h / 2 - 34}" rx="6" fill="none" stroke="#9c64b5" stroke-width="3"/>
  <circle cx="{w - 16}" cy="{-h / 2 + 4}" r="6" fill="#ffd54f"/>
</g>
<path d="{sparkle_path(w / 2 - 4, -h / 2 - 4, 9)}" fill="#ffffff" opacity="0.75"/>"""
    svg("door_closed", (-8, -h, w + 8, h + 8), closed, lin("door", "#f3e5f5", "#ce93d8", x2=1, y2=0))
    # the open door, seen almost edge-on, swung out towards the viewer on the hinge side
    open_ = f"""<g {LINE}>
  <path d="M-4 4 L-4 {-h + 4} L-30 {-h - 10} L-30 18 Z" fill="url(#doorOpen)"/>
  <path d="M-10 {-h / 2 - 20} L-24 {-h / 2 - 26} M-10 {-h / 2 + 30} L-24 {-h / 2 + 34}" fill="none" stroke="#9c64b5" stroke-width="3"/>
  <circle cx="-25" cy="{-h / 2 + 4}" r="4" fill="#ffd54f"/>
</g>"""
    svg("door_open", (-36, -h - 14, 40, h + 36), open_, lin("doorOpen", "#ce93d8", "#ab47bc", x2=1, y2=0))


# ---------------------------------------------------------------------------------------
# The outfit board and its cards, the mirror, the sparkles.

def board():
    body = f"""<g {LINE}>
  <rect x="-224" y="-138" width="448" height="276" rx="26" fill="url(#board)"/>
  <rect x="-210" y="-124" width="420" height="248" rx="18" fill="none" stroke="#ffffff" stroke-width="3" stroke-dasharray="2 9"/>
</g>
<path d="{star_path(-196, -112, 14, 6)}" fill="#ffd54f" stroke="{INK}" stroke-width="2"/>
<path d="{star_path(196, -112, 14, 6)}" fill="#ffd54f" stroke="{INK}" stroke-width="2"/>
<path d="{sparkle_path(-200, 110, 10)}" fill="#ffffff"/><path d="{sparkle_path(202, 108, 8)}" fill="#ffffff"/>"""
    svg("board", (-230, -144, 460, 288), body, lin("board", "#f8bbd0", "#ce93d8"))


def card():
    body = f"""<g {LINE}>
  <rect x="-62" y="-92" width="124" height="184" rx="16" fill="url(#card)"/>
</g>
<ellipse cx="0" cy="76" rx="40" ry="7" fill="#d1c4e9" opacity="0.8"/>"""
    svg("card", (-66, -96, 132, 192), body, lin("card", "#ffffff", "#f3e5f5"))


def dress_form():
    # A soft paper doll of Vessa that the outfits are shown on (cards and book), feet at 0.
    body = """<g fill="#ede7f6" stroke="#b39ddb" stroke-width="2.5" stroke-linejoin="round">
  <ellipse cx="0" cy="-152" rx="28" ry="27"/>
  <rect x="-6" y="-128" width="12" height="16"/>
  <path d="M-22 -116 Q0 -122 22 -116 L26 -88 L40 -54 Q0 -46 -40 -54 L-26 -88 Z"/>
  <rect x="-16" y="-52" width="10" height="50" rx="5"/><rect x="6" y="-52" width="10" height="50" rx="5"/>
  <path d="M-24 -108 C-40 -100 -52 -96 -62 -100 M24 -108 C40 -100 52 -96 62 -100" fill="none" stroke-width="9"/>
</g>"""
    svg("dress_form", (-70, -184, 140, 190), body)


def mirror():
    # A standing mirror; origin at the middle of its foot. The glass is left light so the
    # reflection drawn over it reads as inside.
    body = f"""<g {LINE}>
  <path d="M-60 0 L-36 -40 L36 -40 L60 0 Z" fill="url(#frame)"/>
  <rect x="-8" y="-70" width="16" height="34" fill="url(#frame)"/>
  <ellipse cx="0" cy="-200" rx="112" ry="140" fill="url(#frame)"/>
  <ellipse cx="0" cy="-200" rx="96" ry="124" fill="url(#glass)"/>
</g>
<path d="M-60 -260 Q-50 -300 -20 -312" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" opacity="0.7"/>
<path d="M62 -150 Q56 -120 40 -104" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.6"/>
<path d="{star_path(0, -344, 14, 6)}" fill="#ffd54f" stroke="{INK}" stroke-width="2"/>"""
    svg("mirror", (-118, -362, 236, 368), body,
        lin("frame", "#ffe082", "#f9a825") + rad("glass", "#f1f8ff", "#b3d4ec"))


def reflection_shoulders():
    # Vessa's neck and shoulders in her everyday dress, under her head (origin: the head's middle).
    body = f"""<g {LINE}>
  <path d="M-54 90 Q-52 48 -22 40 L22 40 Q52 48 54 90 Z" fill="url(#dress)"/>
  <rect x="-7" y="22" width="14" height="20" fill="url(#skin)"/>
  <path d="M-24 40 Q0 52 24 40" fill="none" stroke="#ad1457" stroke-width="3"/>
</g>"""
    svg("reflection_shoulders", (-58, 18, 116, 76), body, SKIN + lin("dress", "#ff80ab", "#e0457b"))


def sparkle():
    body = f"""<path d="{sparkle_path(0, 0, 16)}" fill="url(#spark)" stroke="#f9a825" stroke-width="1.5" stroke-linejoin="round"/>
<circle cx="0" cy="0" r="3" fill="#ffffff"/>"""
    svg("sparkle", (-18, -18, 36, 36), body, rad("spark", "#ffffff", "#ffe082"))


if __name__ == "__main__":
    vessa_slip()
    princess()
    fairy()
    sailor()
    for p in PLACES:
        place_area(p)
    wardrobe()
    doors()
    board()
    card()
    dress_form()
    mirror()
    sparkle()
    reflection_shoulders()
