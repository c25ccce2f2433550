#!/usr/bin/env python3
"""Draws the art of level 1's second scene (the cleaning and the mask) as SVG files.

Every drawing's origin (0, 0) is its registration point. Run it from anywhere; it writes next
to itself. The drawings share the level's look: brown outlines, round joins, soft gradients.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing cached next to the art
sys.path.insert(0, os.path.dirname(HERE))
from svgkit import INK, SKIN, lin, rad, sparkle_path, star_path, stroke, writer  # noqa: E402

LINE = stroke(3)
THIN = stroke(2.5)
svg = writer(HERE)


DRESS = lin("dress", "#ff80ab", "#e0457b")

# ---------------------------------------------------------------- the room


def room(name, clean):
    defs = lin("wall", "#fff8e1", "#ffe0b2") + lin("floor", "#d7b899", "#a1887f")
    defs += lin("rug", "#b39ddb", "#9575cd") + lin("sofa", "#80cbc4", "#4db6ac")
    b = ['<rect x="0" y="0" width="800" height="480" fill="url(#wall)"/>']
    for i in range(0, 800, 64):
        b.append(f'<rect x="{i}" y="0" width="26" height="300" fill="#ffffff" opacity="0.35"/>')
    b.append('<rect x="0" y="300" width="800" height="180" fill="url(#floor)"/>')
    for i in range(-40, 880, 90):
        b.append(f'<path d="M{i} 306 L{i - 50} 480" stroke="{INK}" stroke-width="1.5" opacity="0.22"/>')
    b.append(f'<rect x="0" y="294" width="800" height="12" fill="#fff3e0" stroke="{INK}" stroke-width="2.5"/>')
    # window with curtains
    b.append(f'<g {LINE}><rect x="560" y="40" width="180" height="150" rx="10" fill="#b3e5fc"/>'
             '<path d="M650 40 L650 190 M560 115 L740 115" fill="none"/>'
             '<circle cx="600" cy="76" r="14" fill="#fff9c4" stroke-width="2"/>'
             '<path d="M548 34 Q600 70 560 200 L548 200 Z M752 34 Q700 70 740 200 L752 200 Z" fill="#ffab91"/></g>')
    # picture frame, crooked while the room is messy
    tilt = 0 if clean else -9
    b.append(f'<g transform="translate(362 112) rotate({tilt})" {LINE}>'
             '<rect x="-56" y="-40" width="112" height="80" rx="6" fill="#fff3e0"/>'
             '<path d="M-42 26 L-12 -8 L8 14 L22 0 L42 26 Z" fill="#a5d6a7" stroke-width="2.5"/>'
             '<circle cx="26" cy="-18" r="9" fill="#ffcc80" stroke-width="2"/></g>')
    # a round wall clock
    b.append(f'<g {LINE}><circle cx="214" cy="122" r="26" fill="#fffde7"/>'
             '<circle cx="214" cy="122" r="20" fill="none" stroke="#ffcc80" stroke-width="2"/>'
             '<path d="M214 122 L214 108 M214 122 L224 128" fill="none"/>'
             '<circle cx="214" cy="122" r="3" fill="#4a2c22" stroke="none"/></g>')
    # sofa along the wall
    b.append(f'<g {LINE}><rect x="210" y="214" width="250" height="64" rx="20" fill="url(#sofa)"/>'
             '<rect x="196" y="236" width="40" height="62" rx="14" fill="url(#sofa)"/>'
             '<rect x="434" y="236" width="40" height="62" rx="14" fill="url(#sofa)"/>'
             '<rect x="232" y="256" width="210" height="34" rx="12" fill="#b2dfdb"/>'
             '<path d="M216 298 L216 306 M454 298 L454 306" fill="none" stroke-width="5"/></g>')
    # rug
    b.append(f'<ellipse cx="470" cy="410" rx="300" ry="56" fill="url(#rug)" stroke="{INK}" stroke-width="3"/>')
    b.append('<ellipse cx="470" cy="410" rx="276" ry="44" fill="none" stroke="#ffffff" '
             'stroke-width="3" stroke-dasharray="8 8"/>')
    if clean:
        # bunting and shine: the room is ready for the party
        pts = []
        for i in range(12):
            x = 10 + i * 68
            col = ["#ff80ab", "#ffd54f", "#4fc3f7", "#aed581", "#ba68c8"][i % 5]
            pts.append(f'<path d="M{x} 14 L{x + 44} 18 L{x + 22} 50 Z" fill="{col}" {THIN}/>')
        b.append(f'<path d="M0 12 Q400 30 800 12" fill="none" stroke="{INK}" stroke-width="2.5"/>')
        b.extend(pts)
        for (x, y) in [(120, 350), (300, 440), (640, 360), (720, 450)]:
            b.append(f'<path d="M{x} {y} l40 -18 M{x + 12} {y + 8} l30 -13" stroke="#ffffff" '
                     'stroke-width="5" stroke-linecap="round" opacity="0.7"/>')
        b.append(f'<g {THIN}><path d="M80 210 Q86 250 82 294" fill="none"/>'
                 '<ellipse cx="78" cy="190" rx="22" ry="27" fill="#ff8a80"/>'
                 '<path d="M130 214 Q124 256 132 294" fill="none"/>'
                 '<ellipse cx="134" cy="196" rx="22" ry="27" fill="#ffd54f"/></g>')
    else:
        # dust and a cobweb in the corner
        b.append('<g fill="none" stroke="#9e9e9e" stroke-width="1.5" opacity="0.8">'
                 '<path d="M800 0 L730 0 M800 0 L800 70 M800 0 L744 56 M800 0 L770 14 M800 0 L786 36"/>'
                 '<path d="M760 0 Q770 16 800 26 M744 0 Q758 30 800 46"/></g>')
        b.append('<g fill="#8d6e63" opacity="0.25"><ellipse cx="160" cy="330" rx="60" ry="10"/>'
                 '<ellipse cx="690" cy="470" rx="90" ry="10"/><ellipse cx="380" cy="470" rx="70" ry="8"/></g>')
    svg(name, (0, 0, 800, 480), "\n".join(b), defs)


room("room_messy", False)
room("room_shiny", True)

# ---------------------------------------------------------------- Vessa with the book

# Vessa's body holding something against her chest (the book is drawn over her hands).
svg("vessa_body_book", (-110, -190, 220, 195), f"""<g {LINE}>
  <rect x="-17" y="-48" width="11" height="42" rx="5" fill="url(#skin)"/>
  <rect x="6" y="-48" width="11" height="42" rx="5" fill="url(#skin)"/>
  <path d="M-26 -2 Q-26 -12 -12 -12 L-4 -12 L-4 0 L-24 0 Z" fill="#7e57c2"/>
  <path d="M26 -2 Q26 -12 12 -12 L4 -12 L4 0 L24 0 Z" fill="#7e57c2"/>
  <path d="M-24 -114 Q0 -122 24 -114 L30 -90 L50 -42 Q0 -30 -50 -42 L-30 -90 Z" fill="url(#dress)"/>
  <path d="M-48 -46 Q0 -34 48 -46" fill="none" stroke="#ffffff" stroke-width="4" stroke-dasharray="2 7"/>
  <path d="M-28 -92 Q0 -84 28 -92" fill="none" stroke="#ad1457" stroke-width="3"/>
  <circle cx="-30" cy="-50" r="3.5" fill="#fff59d" stroke-width="1.5"/>
  <circle cx="30" cy="-52" r="3.5" fill="#fff59d" stroke-width="1.5"/>
  <rect x="-7" y="-130" width="14" height="18" fill="url(#skin)"/>
  <path d="M-24 -108 C-44 -92 -40 -76 -26 -74" fill="none" stroke="{INK}" stroke-width="13"/>
  <path d="M-24 -108 C-44 -92 -40 -76 -26 -74" fill="none" stroke="#f6c3a0" stroke-width="7"/>
  <path d="M24 -108 C44 -92 40 -76 26 -74" fill="none" stroke="{INK}" stroke-width="13"/>
  <path d="M24 -108 C44 -92 40 -76 26 -74" fill="none" stroke="#f6c3a0" stroke-width="7"/>
  <circle cx="-26" cy="-74" r="7.5" fill="url(#skin)"/><circle cx="26" cy="-74" r="7.5" fill="url(#skin)"/>
</g>""", SKIN + DRESS)

# Vessa's hands on the book's two edges, drawn over it (in her body's coordinates), so she is
# seen holding it rather than hidden behind it.
svg("vessa_hands_book", (-52, -94, 98, 34), f"""<g {THIN}>
  <ellipse cx="-39" cy="-77" rx="8" ry="9.5" fill="url(#skin)"/>
  <path d="M-37 -83 Q-31 -82 -30 -77" fill="none" stroke-width="2"/>
  <ellipse cx="33" cy="-77" rx="8" ry="9.5" fill="url(#skin)"/>
  <path d="M31 -83 Q25 -82 24 -77" fill="none" stroke-width="2"/>
</g>""", SKIN)

# The talking magic book: a purple cover with a golden star and two friendly eyes.
BOOK_DEFS = lin("cover", "#9575cd", "#5e35b1")
svg("book", (-42, -52, 84, 104), f"""<g {LINE}>
  <rect x="-34" y="-44" width="70" height="90" rx="8" fill="#fff8e1"/>
  <rect x="-38" y="-48" width="70" height="90" rx="8" fill="url(#cover)"/>
  <path d="M-30 -48 L-30 42" fill="none" stroke="#4527a0" stroke-width="3"/>
  <path d="{star_path(3, -26, 12, 5)}" fill="#ffd54f" stroke-width="2"/>
  <ellipse cx="-7" cy="-2" rx="7" ry="8" fill="#ffffff" stroke-width="2"/>
  <ellipse cx="13" cy="-2" rx="7" ry="8" fill="#ffffff" stroke-width="2"/>
</g>
<circle cx="-6" cy="0" r="3.5" fill="{INK}"/><circle cx="14" cy="0" r="3.5" fill="{INK}"/>
<circle cx="-5" cy="-1.5" r="1.2" fill="#ffffff"/><circle cx="15" cy="-1.5" r="1.2" fill="#ffffff"/>
<ellipse cx="-16" cy="10" rx="4" ry="2.5" fill="#f48fb1" opacity="0.8"/>
<ellipse cx="24" cy="10" rx="4" ry="2.5" fill="#f48fb1" opacity="0.8"/>""", BOOK_DEFS)

# A burst of magic sparkles (the book's arrival).
parts = []
for i in range(8):
    a = math.radians(i * 45 + 10)
    parts.append(f'<path d="{sparkle_path(round(46 * math.cos(a)), round(46 * math.sin(a)), 12 if i % 2 else 8)}" '
                 f'fill="{["#ffd54f", "#ff80ab", "#80deea", "#ce93d8"][i % 4]}" stroke="{INK}" stroke-width="1.5"/>')
svg("magic_burst", (-64, -64, 128, 128),
    '<circle cx="0" cy="0" r="34" fill="#fff59d" opacity="0.55"/>'
    '<circle cx="0" cy="0" r="20" fill="#ffffff" opacity="0.8"/>' + "".join(parts))

# One sparkle, the building block of twinkles.
svg("sparkle", (-16, -16, 32, 32),
    f'<path d="{sparkle_path(0, 0, 14)}" fill="#fff59d" stroke="#ffb300" stroke-width="1.5"/>'
    '<circle cx="0" cy="0" r="3" fill="#ffffff"/>')
svg("sparkle_pink", (-16, -16, 32, 32),
    f'<path d="{sparkle_path(0, 0, 14)}" fill="#fce4ec" stroke="#ec407a" stroke-width="1.5"/>'
    '<circle cx="0" cy="0" r="3" fill="#ffffff"/>')

# Bubbles: the book's bubble is lilac; the mask stage's bubble points to the right.
svg("bubble_book", (-20, -150, 330, 160), f"""<path d="M0 0 L30 -40 L52 -42 Z" fill="#ede7f6" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
<rect x="4" y="-146" width="300" height="110" rx="34" fill="#ede7f6" stroke="{INK}" stroke-width="3"/>
<path d="{star_path(282, -50, 10, 4)}" fill="#ffd54f" stroke="{INK}" stroke-width="1.5"/>
<path d="{sparkle_path(24, -52, 7)}" fill="#ce93d8"/>""")
svg("bubble_left", (-310, -150, 330, 160), f"""<defs>{lin('bub', '#ffffff', '#fff3e0')}</defs>
<path d="M0 0 L-30 -40 L-52 -42 Z" fill="#ffffff" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
<rect x="-304" y="-146" width="300" height="110" rx="34" fill="url(#bub)" stroke="{INK}" stroke-width="3"/>
<circle cx="-278" cy="-128" r="5" fill="#ffffff" opacity="0.9"/>""")
svg("bubble_hint", (-98, -96, 196, 100), f"""<rect x="-94" y="-92" width="190" height="66" rx="24" fill="#fffde7" stroke="{INK}" stroke-width="3"/>
<path d="M-14 -28 L0 -2 L14 -28" fill="#fffde7" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>
<path d="M-12 -29 L12 -29" stroke="#fffde7" stroke-width="4"/>""")

# ---------------------------------------------------------------- tools

# The broom: the bristles' middle is the registration point; the handle leans up to the right.
BROOM_DEFS = lin("bristle", "#ffe082", "#ffb300") + lin("stick", "#ff8a65", "#d84315")
BROOM = f"""<g {LINE}>
  <path d="M8 -26 L86 -172" fill="none" stroke="{INK}" stroke-width="11"/>
  <path d="M8 -26 L86 -172" fill="none" stroke="url(#stick)" stroke-width="6"/>
  <path d="M-4 -32 Q10 -40 22 -30 L26 -18 L-6 -20 Z" fill="#e53935"/>
  <path d="M-10 -20 L30 -18 Q46 6 40 24 L-40 24 Q-40 4 -10 -20 Z" fill="url(#bristle)"/>
  <path d="M-26 22 L-8 -8 M-10 22 L2 -10 M6 22 L14 -12 M22 22 L24 -10" fill="none" stroke="#e65100" stroke-width="2"/>
  <path d="M-12 -10 Q10 -4 34 -8" fill="none" stroke="#e53935" stroke-width="5"/>
</g>"""
svg("broom", (-48, -182, 146, 212), BROOM, BROOM_DEFS)

# The dustpan and its little brush: the pan's mouth is the registration point.
PAN_DEFS = lin("pan", "#a5d6a7", "#43a047") + lin("hbrush", "#90caf9", "#1e88e5")
PAN = f"""<g {LINE}>
  <path d="M-40 -6 L40 -6 L34 22 Q0 30 -34 22 Z" fill="url(#pan)"/>
  <path d="M-40 -6 Q0 -14 40 -6" fill="none" stroke="#1b5e20" stroke-width="3"/>
  <path d="M34 6 L78 -24" fill="none" stroke="{INK}" stroke-width="12"/>
  <path d="M34 6 L78 -24" fill="none" stroke="#66bb6a" stroke-width="7"/>
  <rect x="-52" y="-58" width="46" height="18" rx="6" fill="url(#hbrush)" transform="rotate(-20 -30 -48)"/>
  <path d="M-50 -40 L-48 -28 M-42 -43 L-40 -31 M-34 -46 L-32 -34 M-26 -49 L-24 -37 M-18 -52 L-16 -40" fill="none" stroke="#795548" stroke-width="2.5"/>
</g>"""
svg("dustpan", (-60, -72, 146, 106), PAN, PAN_DEFS)

# The mop: a string head on a blue handle; the head is the registration point.
MOP_DEFS = lin("mophead", "#ffffff", "#cfd8dc") + lin("mstick", "#4fc3f7", "#0288d1")
def mop(name, wet):
    strings = []
    for i, dx in enumerate(range(-30, 34, 8)):
        bend = (6 if i % 2 else -6) if wet else 0
        strings.append(f"M{dx / 2:.0f} -14 Q{dx + bend} 4 {dx + bend * 2} 24")
    drops = ""
    if wet:
        drops = "".join(f'<path d="M{x} {y} q4 6 0 9 q-4 -3 0 -9 Z" fill="#4fc3f7" stroke="{INK}" stroke-width="1.5"/>'
                        for x, y in [(-40, 14), (42, 8), (-28, 30), (30, 30)])
    body = f"""<g {LINE}>
  <path d="M2 -18 L-40 -170" fill="none" stroke="{INK}" stroke-width="11"/>
  <path d="M2 -18 L-40 -170" fill="none" stroke="url(#mstick)" stroke-width="6"/>
  <path d="{' '.join(strings)}" fill="none" stroke="{INK}" stroke-width="9"/>
  <path d="{' '.join(strings)}" fill="none" stroke="url(#mophead)" stroke-width="5"/>
  <rect x="-18" y="-24" width="36" height="14" rx="5" fill="#ffca28"/>
</g>{drops}"""
    svg(name, (-50, -180, 100, 216), body, MOP_DEFS)


mop("mop", False)
mop("mop_wet", True)

# The working heads' areas (never shown; only their bounds count).
svg("head_broom", (-25, -12, 50, 30), '<rect x="-25" y="-12" width="50" height="30" fill="#ff0000"/>')
svg("head_pan", (-25, -12, 50, 32), '<rect x="-25" y="-12" width="50" height="32" fill="#ff0000"/>')
svg("head_mop", (-32, -16, 64, 42), '<rect x="-32" y="-16" width="64" height="42" fill="#ff0000"/>')
svg("dust_puff", (-30, -20, 60, 40),
    '<g fill="#d7ccc8" stroke="#a1887f" stroke-width="1.5"><circle cx="-14" cy="4" r="10"/>'
    '<circle cx="2" cy="-4" r="13"/><circle cx="16" cy="6" r="9"/></g>')

# ---------------------------------------------------------------- tool buttons

BTN_DEFS = lin("btn", "#ffffff", "#ffe0b2") + lin("btnOn", "#fff59d", "#ffca28")
svg("tool_button", (-36, -36, 72, 72),
    f'<circle cx="1" cy="3" r="31" fill="#000000" opacity="0.15"/>'
    f'<circle cx="0" cy="0" r="31" fill="url(#btn)" stroke="{INK}" stroke-width="3"/>', BTN_DEFS)
svg("tool_button_on", (-40, -40, 80, 80),
    f'<circle cx="0" cy="0" r="37" fill="#fff176" opacity="0.6"/>'
    f'<circle cx="0" cy="0" r="31" fill="url(#btnOn)" stroke="{INK}" stroke-width="3.5"/>'
    f'<circle cx="0" cy="0" r="25" fill="none" stroke="#ffffff" stroke-width="2.5" stroke-dasharray="5 5"/>', BTN_DEFS)

# ---------------------------------------------------------------- rubbish


def item(name, box, body, defs=""):
    svg("item_" + name, box, f"<g {THIN}>{body}</g>", defs)


item("paper_ball", (-22, -22, 44, 44),
     '<path d="M-16 -8 L-6 -18 L8 -16 L18 -4 L16 10 L4 18 L-10 16 L-18 4 Z" fill="#fafafa"/>'
     '<path d="M-10 -6 L2 -2 L10 -10 M-4 6 L4 0 L12 6 M-12 6 L-6 12" fill="none" stroke-width="1.5"/>')
item("newspaper", (-26, -20, 52, 40),
     '<path d="M-22 -14 L20 -16 L22 14 L-20 16 Z" fill="#eceff1"/>'
     '<path d="M-16 -8 L-2 -8 M-16 -2 L-2 -2 M-16 4 L14 4 M-16 10 L14 9" fill="none" stroke="#78909c" stroke-width="2"/>'
     '<rect x="2" y="-11" width="13" height="10" fill="#ffab91" stroke-width="1.5"/>')
item("paper_cup", (-18, -22, 36, 44),
     '<path d="M-14 -16 L14 -16 L9 18 L-9 18 Z" fill="#ffffff"/>'
     '<path d="M-12 -4 L12 -4 L11 4 L-11 4 Z" fill="#ef5350" stroke-width="1.5"/>'
     '<ellipse cx="0" cy="-16" rx="14" ry="3.5" fill="#eeeeee"/>')
item("cardboard", (-24, -18, 48, 36),
     '<path d="M-20 -12 L18 -14 L20 12 L-18 14 Z" fill="#d7a86e"/>'
     '<path d="M-14 -4 L12 -6 M-12 4 L6 3" fill="none" stroke="#a0703c" stroke-width="2"/>')
item("paper_plane", (-24, -16, 48, 32),
     '<path d="M-20 8 L20 -12 L2 14 Z" fill="#e3f2fd"/><path d="M-20 8 L6 2 L2 14" fill="#bbdefb"/>')
item("envelope", (-22, -16, 44, 32),
     '<rect x="-18" y="-12" width="36" height="24" rx="3" fill="#fff8e1"/>'
     '<path d="M-18 -12 L0 4 L18 -12" fill="none"/><circle cx="10" cy="4" r="4" fill="#e57373" stroke-width="1.5"/>')
item("bottle", (-12, -26, 24, 52),
     '<rect x="-4" y="-24" width="8" height="7" rx="2" fill="#1565c0"/>'
     '<path d="M-4 -17 L4 -17 Q10 -12 10 -4 L10 18 Q10 22 6 22 L-6 22 Q-10 22 -10 18 L-10 -4 Q-10 -12 -4 -17 Z" fill="#b3e5fc"/>'
     '<rect x="-10" y="0" width="20" height="9" fill="#4fc3f7" stroke-width="1.5"/>'
     '<path d="M-5 -8 L-5 16" fill="none" stroke="#ffffff" stroke-width="2.5"/>')
item("yoghurt", (-16, -18, 32, 36),
     '<path d="M-13 -10 L13 -10 L10 14 L-10 14 Z" fill="#ffffff"/>'
     '<rect x="-15" y="-14" width="30" height="5" rx="2" fill="#ce93d8"/>'
     '<circle cx="0" cy="3" r="5" fill="#f48fb1" stroke-width="1.5"/>')
item("bag", (-20, -22, 40, 44),
     '<path d="M-14 -10 Q-16 -20 -8 -20 M14 -10 Q16 -20 8 -20" fill="none"/>'
     '<path d="M-16 -10 L16 -10 Q20 8 14 18 L-14 18 Q-20 8 -16 -10 Z" fill="#fff59d" opacity="0.95"/>'
     '<path d="M-8 0 Q0 6 8 0" fill="none" stroke="#f9a825" stroke-width="2"/>')
item("straw_cup", (-16, -28, 32, 50),
     '<path d="M2 -12 L10 -26 L14 -24" fill="none" stroke="#e91e63" stroke-width="3"/>'
     '<path d="M-13 -12 L13 -12 L10 18 L-10 18 Z" fill="#80deea"/>'
     '<rect x="-15" y="-16" width="30" height="6" rx="2" fill="#e0f7fa"/>')
item("banana", (-26, -20, 52, 40),
     '<path d="M-16 10 Q-20 -10 -2 -12 Q-10 -2 -8 10 Z" fill="#ffee58"/>'
     '<path d="M-6 10 Q2 -14 20 -12 Q6 -4 4 10 Z" fill="#fdd835"/>'
     '<path d="M2 10 Q18 2 24 10 Q14 16 2 14 Z" fill="#fff176"/>'
     '<rect x="-14" y="8" width="20" height="9" rx="3" fill="#8d6e63"/>')
item("apple_core", (-16, -24, 32, 48),
     '<path d="M-10 -14 Q0 -18 10 -14 Q2 0 10 14 Q0 18 -10 14 Q-2 0 -10 -14 Z" fill="#fff9c4"/>'
     '<path d="M-10 -14 Q-14 -8 -8 -6 Z M10 14 Q14 8 8 6 Z" fill="#e53935"/>'
     '<path d="M0 -16 L2 -22" fill="none"/><ellipse cx="0" cy="0" rx="1.8" ry="3" fill="#5d4037"/>')
item("fishbone", (-24, -14, 48, 28),
     '<path d="M-16 0 L16 0 M-10 -7 L-6 7 M-3 -8 L1 8 M4 -8 L8 8" fill="none" stroke-width="2.5"/>'
     '<circle cx="-18" cy="0" r="6" fill="#eceff1"/><path d="M16 0 L24 -8 L24 8 Z" fill="#eceff1"/>'
     '<circle cx="-19" cy="-1.5" r="1.5" fill="#4a2c22"/>')
item("crust", (-22, -14, 44, 28),
     '<path d="M-18 4 Q0 -16 18 4 Q16 10 10 8 Q0 -2 -10 8 Q-16 10 -18 4 Z" fill="#ffb74d"/>'
     '<circle cx="-4" cy="-2" r="2.5" fill="#e53935" stroke-width="1"/>')
item("eggshell", (-20, -16, 40, 32),
     '<path d="M-16 4 Q-16 -12 -4 -12 L-6 -4 L0 -8 L2 0 Z" fill="#fff3e0"/>'
     '<path d="M2 8 Q14 10 16 0 L10 4 L8 -2 L4 4 Z" fill="#ffe0b2"/>')
item("cherries", (-18, -22, 36, 42),
     '<path d="M-6 6 Q-2 -10 6 -18 Q8 -8 8 6" fill="none" stroke="#558b2f" stroke-width="2.5"/>'
     '<path d="M6 -18 Q14 -22 16 -14 Q10 -12 6 -18 Z" fill="#8bc34a"/>'
     '<circle cx="-7" cy="10" r="7" fill="#e53935"/><circle cx="8" cy="10" r="7" fill="#c62828"/>')
# The dustpan's bigger pieces.
item("box", (-30, -28, 60, 56),
     '<path d="M-24 -8 L0 -18 L24 -8 L24 20 L0 28 L-24 20 Z" fill="#d7a86e"/>'
     '<path d="M-24 -8 L0 2 L24 -8 M0 2 L0 28" fill="none"/>'
     '<path d="M-24 -8 L-30 -20 L-6 -26 L0 -18 M24 -8 L30 -20 L6 -26" fill="#e6bd85"/>'
     '<path d="M-14 8 L-6 11" fill="none" stroke="#a0703c"/>')
item("papers", (-30, -22, 60, 44),
     '<path d="M-24 4 L22 0 L26 14 L-20 18 Z" fill="#cfd8dc"/>'
     '<path d="M-26 -6 L20 -10 L24 4 L-22 8 Z" fill="#eceff1"/>'
     '<path d="M-24 -16 L18 -18 L22 -6 L-20 -2 Z" fill="#ffffff"/>'
     '<path d="M-16 -12 L6 -13 M-14 -7 L12 -8" fill="none" stroke="#90a4ae" stroke-width="2"/>')
item("melon", (-30, -18, 60, 36),
     '<path d="M-26 -6 Q0 30 26 -6 Z" fill="#66bb6a"/><path d="M-21 -6 Q0 22 21 -6 Z" fill="#ef5350"/>'
     '<path d="M-8 0 l0 3 M0 4 l0 3 M8 0 l0 3 M-4 8 l0 2 M4 8 l0 2" fill="none" stroke-width="2.5"/>')
item("pizza", (-26, -26, 52, 52),
     '<path d="M-20 -18 Q0 -28 20 -18 L0 22 Z" fill="#ffd54f"/>'
     '<path d="M-20 -18 Q0 -28 20 -18 L18 -14 Q0 -22 -18 -14 Z" fill="#ffa726"/>'
     '<circle cx="-6" cy="-8" r="4" fill="#e53935" stroke-width="1.5"/><circle cx="6" cy="-4" r="3.5" fill="#e53935" stroke-width="1.5"/>'
     '<circle cx="0" cy="6" r="3" fill="#e53935" stroke-width="1.5"/>')
item("sandwich", (-28, -20, 56, 40),
     '<path d="M-24 12 L24 12 L0 -16 Z" fill="#ffe0b2"/><path d="M-20 8 L20 8 L0 -12 Z" fill="#fff3e0" stroke-width="1.5"/>'
     '<path d="M-22 12 Q-10 4 0 12 Q10 4 22 12" fill="#9ccc65" stroke-width="2"/>')
item("cake_plate", (-30, -22, 60, 44),
     '<ellipse cx="0" cy="10" rx="26" ry="9" fill="#ffffff"/>'
     '<path d="M-14 8 L-14 -6 L12 -14 L12 2 Z" fill="#f8bbd0"/><path d="M-14 -6 L12 -14 L2 -18 L-20 -10 Z" fill="#fce4ec"/>'
     '<path d="M-20 -10 L-14 -6 L-14 8 L-20 4 Z" fill="#f48fb1"/><circle cx="-3" cy="-14" r="3" fill="#e53935" stroke-width="1.5"/>')

# ---------------------------------------------------------------- stains


def stain(name, fill, body):
    svg("stain_" + name, (-40, -26, 80, 52), f'<g fill="{fill}" stroke="{INK}" stroke-width="2" stroke-linejoin="round">{body}</g>')


stain("mud", "#8d6e63",
      '<path d="M-30 0 Q-30 -16 -12 -14 Q-4 -24 10 -16 Q30 -18 30 0 Q34 14 14 14 Q4 22 -10 14 Q-32 16 -30 0 Z"/>'
      '<circle cx="-34" cy="-14" r="4"/><circle cx="34" cy="16" r="3"/>')
stain("juice", "#ffb74d",
      '<path d="M-28 -2 Q-24 -18 -4 -14 Q20 -22 26 -4 Q32 12 10 12 Q-6 22 -18 12 Q-32 10 -28 -2 Z"/>'
      '<circle cx="-32" cy="14" r="4"/><circle cx="30" cy="-16" r="4"/>')
stain("jam", "#e57373",
      '<path d="M-26 -6 Q-18 -20 0 -14 Q22 -20 24 0 Q26 16 6 14 Q-10 20 -20 10 Q-32 4 -26 -6 Z"/>'
      '<path d="M8 14 Q10 22 6 24 Q2 22 4 14 Z"/><circle cx="-30" cy="12" r="3.5"/>')
stain("cocoa", "#6d4c41",
      '<path d="M-24 -4 Q-24 -18 -6 -16 Q6 -22 18 -12 Q30 -6 24 6 Q22 18 4 14 Q-10 20 -18 10 Q-28 6 -24 -4 Z"/>'
      '<circle cx="28" cy="-18" r="3.5"/><circle cx="-32" cy="-14" r="3"/>')

# ---------------------------------------------------------------- bins


def bin_(name, body_top, body_bottom, lid, icon, open_):
    defs = lin("b" + name, body_top, body_bottom)
    lid_svg = (f'<g transform="rotate(-38 -40 -96)"><rect x="-44" y="-104" width="88" height="14" rx="6" fill="{lid}"/>'
               f'<rect x="-12" y="-112" width="24" height="9" rx="4" fill="{lid}"/></g>' if open_ else
               f'<rect x="-44" y="-104" width="88" height="14" rx="6" fill="{lid}"/>'
               f'<rect x="-12" y="-112" width="24" height="9" rx="4" fill="{lid}"/>')
    inside = '<ellipse cx="0" cy="-90" rx="36" ry="6" fill="#5d4037"/>' if open_ else ""
    happy = ""
    if open_:
        happy = "".join(f'<path d="{sparkle_path(x, y, r)}" fill="#fff59d" stroke="#ffb300" stroke-width="1.5"/>'
                        for x, y, r in [(34, -112, 9), (-8, -122, 7), (44, -80, 6)])
    body = f"""<g {LINE}>
  <path d="M-38 -90 L38 -90 L32 0 L-32 0 Z" fill="url(#b{name})"/>
  <path d="M-18 -80 L-16 -10 M0 -80 L0 -10 M18 -80 L16 -10" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.5"/>
  {inside}{lid_svg}
  <circle cx="0" cy="-46" r="21" fill="#ffffff"/>
  {icon}
</g>{happy}"""
    # the open lid needs room above and to the left; a shut bin's bounds are the bin itself
    svg(name, (-62, -156, 124, 160) if open_ else (-46, -118, 92, 122), body, defs)


ICON_PAPER = ('<path d="M-9 -58 L6 -58 L11 -53 L11 -34 L-9 -34 Z" fill="#e3f2fd" stroke-width="2"/>'
              '<path d="M-5 -50 L6 -50 M-5 -44 L6 -44 M-5 -38 L3 -38" fill="none" stroke-width="1.5"/>')
ICON_PLASTIC = ('<path d="M-3 -62 L3 -62 L3 -58 Q9 -54 9 -48 L9 -32 L-9 -32 L-9 -48 Q-9 -54 -3 -58 Z" '
                'fill="#fff59d" stroke-width="2"/>')
ICON_FOOD = ('<path d="M0 -56 Q-12 -62 -12 -48 Q-12 -32 0 -34 Q12 -32 12 -48 Q12 -62 0 -56 Z" fill="#ef5350" stroke-width="2"/>'
             '<path d="M0 -56 Q2 -62 6 -64" fill="none" stroke-width="2"/>')
for open_ in (False, True):
    suffix = "_open" if open_ else ""
    bin_("bin_paper" + suffix, "#64b5f6", "#1976d2", "#0d47a1", ICON_PAPER, open_)
    bin_("bin_plastic" + suffix, "#fff176", "#fbc02d", "#f57f17", ICON_PLASTIC, open_)
    bin_("bin_food" + suffix, "#aed581", "#689f38", "#33691e", ICON_FOOD, open_)

# An arrow that points down at the bins while the broom carries something.
svg("arrow_down", (-24, -34, 48, 60),
    f'<path d="M-10 -30 L10 -30 L10 0 L22 0 L0 24 L-22 0 L-10 0 Z" fill="#ff7043" {LINE}/>'
    '<path d="M-4 -24 L-4 -4" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.7"/>')

# ---------------------------------------------------------------- the mask stage

# The craft table across the front of the room.
svg("craft_table", (0, 300, 800, 180), f"""<defs>{lin('wood', '#ffcc80', '#e09a4e')}</defs>
<rect x="-10" y="330" width="820" height="160" fill="url(#wood)" stroke="{INK}" stroke-width="3"/>
<rect x="-10" y="322" width="820" height="16" rx="6" fill="#ffe0b2" stroke="{INK}" stroke-width="3"/>
<path d="M0 380 L800 380 M0 440 L800 440" stroke="{INK}" stroke-width="1.5" opacity="0.2"/>
<path d="M150 360 q30 6 60 0 M520 410 q40 8 80 0" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.4"/>""")

# The open magic book on a stand; the picture of the model sits on the right page.
svg("book_open", (-130, -96, 260, 196), f"""<defs>{lin('cov2', '#9575cd', '#5e35b1')}{lin('page', '#ffffff', '#fff3e0')}</defs>
<g {LINE}>
  <path d="M-30 70 L-50 98 L50 98 L30 70 Z" fill="#a1887f"/>
  <path d="M-124 -84 L0 -72 L124 -84 L124 70 L0 82 L-124 70 Z" fill="url(#cov2)"/>
  <path d="M-114 -78 Q-56 -86 0 -66 L0 74 Q-56 56 -114 64 Z" fill="url(#page)"/>
  <path d="M114 -78 Q56 -86 0 -66 L0 74 Q56 56 114 64 Z" fill="url(#page)"/>
  <path d="M-96 -50 Q-60 -56 -22 -44 M-96 -34 Q-60 -40 -22 -28" fill="none" stroke="#b39ddb" stroke-width="2.5"/>
</g>
<ellipse cx="-74" cy="14" rx="9" ry="10" fill="#ffffff" stroke="{INK}" stroke-width="2"/>
<ellipse cx="-44" cy="14" rx="9" ry="10" fill="#ffffff" stroke="{INK}" stroke-width="2"/>
<circle cx="-72" cy="16" r="4" fill="{INK}"/><circle cx="-42" cy="16" r="4" fill="{INK}"/>""")

# The mask's pieces: three models, each a set of paintable parts.
POTS = ["#e53935", "#fdd835", "#1e88e5", "#43a047", "#8e24aa"]  # cul_1 .. cul_5
PLAIN = "#fafafa"

MODELS = {
    1: [  # a party eye mask: two halves and a crest
        ("M-6 -40 Q-70 -70 -150 -40 Q-166 10 -120 44 Q-70 70 -20 30 Q-6 12 -6 -40 Z", 1),
        ("M6 -40 Q70 -70 150 -40 Q166 10 120 44 Q70 70 20 30 Q6 12 6 -40 Z", 3),
        ("M0 -96 Q-30 -80 -22 -52 Q-10 -40 0 -34 Q10 -40 22 -52 Q30 -80 0 -96 Z", 0),
    ],
    2: [  # a cat mask with ears
        ("M-134 -40 L-140 -118 L-70 -62 Z", 2),
        ("M-8 -54 Q-80 -76 -140 -40 Q-160 20 -110 52 Q-60 72 -20 40 Q-8 20 -8 -54 Z", 1),
        ("M0 -84 L-22 -62 L0 -40 L22 -62 Z", 4),
        ("M0 16 Q-16 12 -14 26 Q-6 38 0 38 Q6 38 14 26 Q16 12 0 16 Z", 0),
        ("M134 -40 L140 -118 L70 -62 Z", 3),
        ("M8 -54 Q80 -76 140 -40 Q160 20 110 52 Q60 72 20 40 Q8 20 8 -54 Z", 1),
    ],
    3: [  # a butterfly mask
        ("M-10 -20 Q-60 -110 -150 -70 Q-170 -10 -110 10 Q-50 16 -10 -6 Z", 2),
        ("M10 -20 Q60 -110 150 -70 Q170 -10 110 10 Q50 16 10 -6 Z", 4),
        ("M0 -60 Q-12 -50 -10 0 Q-10 40 0 56 Q10 40 10 0 Q12 -50 0 -60 Z", 1),
        ("M-12 8 Q-60 10 -96 40 Q-80 78 -30 62 Q-14 46 -12 8 Z M12 8 Q60 10 96 40 Q80 78 30 62 Q14 46 12 8 Z", 0),
    ],
}
EYES = {
    1: ("M-100 -10 Q-76 -30 -50 -8 Q-76 12 -100 -10 Z M100 -10 Q76 -30 50 -8 Q76 12 100 -10 Z"),
    2: ("M-96 -4 Q-72 -26 -46 -2 Q-72 16 -96 -4 Z M96 -4 Q72 -26 46 -2 Q72 16 96 -4 Z"),
    3: ("M-92 -34 Q-68 -54 -42 -32 Q-68 -12 -92 -34 Z M92 -34 Q68 -54 42 -32 Q68 -12 92 -34 Z"),
}
for m, parts_ in MODELS.items():
    for k, (d, pot) in enumerate(parts_):
        for painted in (False, True):
            fill = POTS[pot] if painted else PLAIN
            shine = ('<path d="%s" fill="#ffffff" opacity="0.18"/>' % d) if painted else ""
            svg(f"mask{m}_area{k}{'_painted' if painted else ''}", (-180, -130, 360, 220),
                f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>{shine}')
    # eye holes and a stick, drawn over the parts
    svg(f"mask{m}_eyes", (-180, -130, 360, 220),
        f'<path d="{EYES[m]}" fill="#3e2723" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
        f'<path d="M150 40 Q176 70 170 120" fill="none" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>'
        f'<path d="M150 40 Q176 70 170 120" fill="none" stroke="#ffd54f" stroke-width="5" stroke-linecap="round"/>')
    # the finished model as a picture for the book's page (painted, with its decorations drawn later)
    pic = "".join(f'<path d="{d}" fill="{POTS[pot]}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
                  for d, pot in parts_)
    svg(f"model{m}", (-180, -130, 360, 220), pic + f'<path d="{EYES[m]}" fill="#3e2723" stroke="{INK}" stroke-width="5"/>')

# Paint pots: cul_1 .. cul_5.
for i, col in enumerate(POTS, 1):
    svg(f"pot{i}", (-30, -40, 60, 72), f"""<defs>{lin('glass', '#ffffff', '#e0e0e0')}</defs>
<g {LINE}>
  <path d="M-24 -22 L24 -22 L20 26 Q0 32 -20 26 Z" fill="url(#glass)"/>
  <path d="M-22 -8 L22 -8 L19 24 Q0 30 -19 24 Z" fill="{col}"/>
  <ellipse cx="0" cy="-22" rx="24" ry="7" fill="{col}"/>
  <ellipse cx="-6" cy="-23" rx="8" ry="2.5" fill="#ffffff" opacity="0.5" stroke="none"/>
  <path d="M-14 -2 L-14 18" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.5"/>
  <path d="M10 -22 Q14 -32 20 -34" fill="none" stroke="{col}" stroke-width="5"/>
</g>""")

# The brush: the tip is the registration point and the handle hangs below it.
for i, col in enumerate(["#ffe0b2"] + POTS, 1):
    svg(f"brush{i}", (-14, -6, 28, 136), f"""<g {LINE}>
  <path d="M-4 40 L4 40 L6 128 L-6 128 Z" fill="#ff8a65"/>
  <rect x="-7" y="28" width="14" height="14" rx="2" fill="#bdbdbd"/>
  <path d="M-7 28 Q-10 10 0 0 Q10 10 7 28 Z" fill="#a1887f"/>
  <path d="M-7 20 Q-8 8 0 0 Q8 8 7 20 Z" fill="{col}" stroke-width="2"/>
</g>""")

# The brush stand: a jar; frame 1 invites with a star.
svg("brush_jar", (-34, -40, 68, 76), f"""<defs>{lin('jar', '#b2ebf2', '#4dd0e1')}</defs>
<g {LINE}><path d="M-26 -30 L26 -30 L22 30 Q0 36 -22 30 Z" fill="url(#jar)"/>
<ellipse cx="0" cy="-30" rx="26" ry="7" fill="#e0f7fa"/>
<path d="{star_path(0, 6, 12, 5)}" fill="#ffd54f" stroke-width="2"/></g>""")

# The decorations of the belt: drag_0 .. drag_9.
DECOR = {
    0: ("feather", (-14, -30, 28, 60),
        '<path d="M0 -26 Q16 -6 4 24 L0 28 L-4 24 Q-16 -6 0 -26 Z" fill="#f48fb1"/>'
        '<path d="M0 -20 L0 28 M0 -8 L8 -14 M0 0 L-8 -6 M0 8 L8 2" fill="none" stroke="#ad1457" stroke-width="2"/>'),
    1: ("star", (-24, -24, 48, 48), f'<path d="{star_path(0, 1, 21, 9)}" fill="#ffd54f"/>'),
    2: ("heart", (-22, -20, 44, 40), '<path d="M0 16 Q-22 0 -18 -10 Q-12 -20 0 -8 Q12 -20 18 -10 Q22 0 0 16 Z" fill="#ef5350"/>'),
    3: ("flower", (-22, -22, 44, 44),
        "".join(f'<circle cx="{round(11 * math.cos(math.radians(a)))}" cy="{round(11 * math.sin(math.radians(a)))}" '
                f'r="9" fill="#ce93d8"/>' for a in range(0, 360, 72)) + '<circle cx="0" cy="0" r="7" fill="#ffeb3b"/>'),
    4: ("gem", (-20, -20, 40, 40),
        '<path d="M-16 -6 L-8 -16 L8 -16 L16 -6 L0 16 Z" fill="#4fc3f7"/>'
        '<path d="M-16 -6 L16 -6 M-8 -16 L-4 -6 L0 16 L4 -6 L8 -16" fill="none" stroke-width="1.5"/>'),
    5: ("butterfly", (-24, -20, 48, 40),
        '<path d="M0 0 Q-22 -22 -20 -4 Q-20 6 0 2 Z M0 0 Q22 -22 20 -4 Q20 6 0 2 Z" fill="#ffb74d"/>'
        '<path d="M0 2 Q-16 18 -10 8 Z M0 2 Q16 18 10 8 Z" fill="#ff8a65"/>'
        '<path d="M0 -8 L0 10 M0 -8 L-5 -15 M0 -8 L5 -15" fill="none" stroke-width="2.5"/>'),
    6: ("moon", (-20, -22, 40, 44), '<path d="M6 -18 Q-18 -16 -16 4 Q-12 22 10 18 Q-6 10 -4 -2 Q-2 -14 6 -18 Z" fill="#fff176"/>'),
    7: ("pearl", (-18, -18, 36, 36), '<circle cx="0" cy="0" r="14" fill="#f3e5f5"/>'
        '<circle cx="-5" cy="-5" r="4" fill="#ffffff" stroke="none"/>'),
    8: ("bow", (-26, -16, 52, 32),
        '<path d="M0 0 L-22 -12 L-22 12 Z M0 0 L22 -12 L22 12 Z" fill="#ec407a"/><circle cx="0" cy="0" r="6" fill="#f48fb1"/>'),
    9: ("crown", (-24, -20, 48, 40),
        '<path d="M-20 12 L-20 -10 L-10 2 L0 -16 L10 2 L20 -10 L20 12 Z" fill="#ffca28"/>'
        '<circle cx="0" cy="4" r="3.5" fill="#e53935" stroke-width="1.5"/>'),
}
for i, (nm, box, body) in DECOR.items():
    svg(f"deco{i}_{nm}", box, f'<g {THIN}>{body}</g>')

# The conveyor belt from the left edge to x = 450; its stripes run in a clip of their own.
svg("belt", (-10, -34, 470, 72), f"""<defs>{lin('beltg', '#78909c', '#455a64')}</defs>
<g {LINE}><rect x="-10" y="-26" width="466" height="48" rx="24" fill="url(#beltg)"/>
<circle cx="430" cy="-2" r="18" fill="#b0bec5"/><circle cx="430" cy="-2" r="6" fill="#607d8b"/>
<rect x="-10" y="22" width="466" height="12" rx="5" fill="#90a4ae"/></g>""")
svg("belt_stripes", (0, -20, 420, 36),
    "".join(f'<path d="M{x} -16 L{x + 12} 12" stroke="#cfd8dc" stroke-width="4" stroke-linecap="round"/>'
            for x in range(4, 400, 36)))

print("drew the scene's art in", HERE)
