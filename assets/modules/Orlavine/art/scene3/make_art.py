# Draws scene 3's SVGs into this folder: python3 make_art.py
import os, sys
OUT = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing cached next to the art
sys.path.insert(0, os.path.dirname(OUT))
from svgkit import INK, SKIN, lin, rad, stroke, writer  # noqa: E402
G = stroke(3)
svg = writer(OUT, strip=True)
def g(body, extra=""):
    base = G.replace(' stroke-width="3"', '') if 'stroke-width' in extra else G
    return f'<g {base} {extra}>{body}</g>'

# Vessa's bare head (under the chef's cap) is the level's own: ../svgkit.py draws it.

# ---------- chef's cap and apron (pieces and worn) ----------
CAP = g('''<path d="M-26 8 L-24 -12 C-44 -14 -44 -40 -24 -38 C-24 -56 -4 -60 2 -48 C10 -62 32 -56 28 -38 C46 -40 46 -14 26 -12 L26 8 Z" fill="url(#cap)"/>
  <rect x="-27" y="2" width="54" height="12" rx="3" fill="#ffffff"/>
  <path d="M-10 -12 L-10 2 M6 -14 L6 2" fill="none" stroke-width="2" opacity="0.5"/>''')
CAPD = lin("cap", "#ffffff", "#e3e9ee")
svg("chef_cap", (-46, -62, 92, 80), CAP, CAPD)
svg("chef_cap_ghost", (-46, -62, 92, 80), '''<path d="M-26 8 L-24 -12 C-44 -14 -44 -40 -24 -38 C-24 -56 -4 -60 2 -48 C10 -62 32 -56 28 -38 C46 -40 46 -14 26 -12 L26 8 Z" fill="#ffffff" fill-opacity="0.35" stroke="#ffffff" stroke-width="3" stroke-dasharray="7 6" stroke-linejoin="round"/>''')
APRON_PATH = "M-18 -44 L18 -44 L20 -26 Q34 -28 40 -22 L44 30 Q0 40 -44 30 L-40 -22 Q-34 -28 -20 -26 Z"
APD = lin("apr", "#ffcc80", "#ff9800")
svg("apron", (-56, -64, 112, 110), g(f'''<path d="M-16 -44 Q-22 -62 0 -62 Q22 -62 16 -44" fill="none" stroke-width="4"/>
  <path d="{APRON_PATH}" fill="url(#apr)"/>
  <rect x="-16" y="0" width="32" height="18" rx="4" fill="#fff3e0"/>
  <path d="M-44 30 Q0 40 44 30" fill="none" stroke="#e65100" stroke-width="3"/>
  <circle cx="-24" cy="-6" r="3.5" fill="#ffffff" stroke-width="1.5"/><circle cx="26" cy="-12" r="3.5" fill="#ffffff" stroke-width="1.5"/>
  <circle cx="-4" cy="-24" r="3.5" fill="#ffffff" stroke-width="1.5"/><circle cx="30" cy="18" r="3.5" fill="#ffffff" stroke-width="1.5"/>
  <path d="M-40 -18 Q-56 -12 -52 -2 M40 -18 Q56 -12 52 -2" fill="none"/>'''), APD)
svg("apron_ghost", (-56, -64, 112, 110), f'<path d="{APRON_PATH}" fill="#ffffff" fill-opacity="0.35" stroke="#ffffff" stroke-width="3" stroke-dasharray="7 6" stroke-linejoin="round"/>')

# ---------- Zibbo, the little kitchen friend (a round furry sprite with a spoon antenna) ----------
ZD = rad("fur", "#b2ebf2", "#26a69a") + lin("belly", "#ffffff", "#e0f7fa")
ZIBBO = g('''
  <path d="M-16 -58 Q-22 -78 -12 -84" fill="none" stroke-width="3"/><circle cx="-12" cy="-86" r="6" fill="#ffd54f"/>
  <path d="M16 -58 Q22 -78 12 -84" fill="none" stroke-width="3"/><circle cx="12" cy="-86" r="6" fill="#ff8a80"/>
  <ellipse cx="-18" cy="22" rx="12" ry="7" fill="#00897b"/><ellipse cx="18" cy="22" rx="12" ry="7" fill="#00897b"/>
  <path d="M-38 -14 C-44 -64 44 -64 38 -14 C44 30 -44 30 -38 -14 Z" fill="url(#fur)"/>
  <ellipse cx="0" cy="6" rx="20" ry="18" fill="url(#belly)" stroke-width="2"/>
  <path d="M-36 -4 Q-52 4 -48 18 M36 -4 Q52 4 48 18" fill="none" stroke-width="6"/>''') + '''
<g fill="#ffffff" stroke="#4a2c22" stroke-width="2.5"><ellipse cx="-13" cy="-30" rx="10" ry="11"/><ellipse cx="13" cy="-30" rx="10" ry="11"/></g>
<g fill="#4a2c22"><circle cx="-11" cy="-28" r="5"/><circle cx="15" cy="-28" r="5"/></g>
<circle cx="-9.5" cy="-30" r="1.8" fill="#ffffff"/><circle cx="16.5" cy="-30" r="1.8" fill="#ffffff"/>
<ellipse cx="-26" cy="-14" rx="6" ry="4" fill="#ff8a80" opacity="0.6"/><ellipse cx="26" cy="-14" rx="6" ry="4" fill="#ff8a80" opacity="0.6"/>'''
svg("zibbo", (-56, -96, 112, 142), ZIBBO, ZD)

# ---------- ten kitchen tools (the belt pieces); each fits about 60 x 60 around its centre ----------
TOOLS = {
 "tool_whisk": (lin("m", "#eceff1", "#90a4ae"), g('''<rect x="-5" y="6" width="10" height="26" rx="4" fill="#ef5350"/>
   <path d="M0 6 C-18 -10 -14 -30 0 -30 C14 -30 18 -10 0 6 Z" fill="#eceff1" fill-opacity="0.45" stroke-width="2.5"/><path d="M0 6 C-8 -10 -6 -26 0 -30 C6 -26 8 -10 0 6" fill="none" stroke-width="2.5"/>''')),
 "tool_spoon": (lin("w", "#ffcc80", "#d7a05a"), g('''<ellipse cx="0" cy="-18" rx="12" ry="15" fill="url(#w)"/><rect x="-4" y="-4" width="8" height="36" rx="4" fill="url(#w)"/>''')),
 "tool_rollingpin": (lin("w", "#ffe0b2", "#e0a96d"), g('''<rect x="-20" y="-9" width="40" height="18" rx="7" fill="url(#w)"/><rect x="-32" y="-4" width="12" height="8" rx="4" fill="#ef5350"/><rect x="20" y="-4" width="12" height="8" rx="4" fill="#ef5350"/>''', 'transform="rotate(-30)"')),
 "tool_cup": (lin("c", "#81d4fa", "#29b6f6"), g('''<path d="M-18 -16 L18 -16 L15 20 Q0 26 -15 20 Z" fill="url(#c)"/><path d="M17 -8 Q30 -8 28 4 Q26 14 15 12" fill="none" stroke-width="4"/><path d="M-12 -4 L12 -4" fill="none" stroke="#ffffff" stroke-width="3"/>''')),
 "tool_pan": (lin("p", "#ff8a65", "#e64a19"), g('''<path d="M-20 -8 L14 -8 L12 14 Q-3 20 -18 14 Z" fill="url(#p)"/><rect x="12" y="-8" width="22" height="7" rx="3" fill="#5d4037"/><ellipse cx="-3" cy="-8" rx="17" ry="4" fill="#bf360c"/>''')),
 "tool_ladle": (lin("m", "#eceff1", "#90a4ae"), g('''<path d="M-14 10 Q-14 28 0 28 Q14 28 14 10 Z" fill="url(#m)"/><path d="M10 10 Q16 -20 6 -30" fill="none" stroke-width="5"/><circle cx="6" cy="-31" r="4" fill="#ab47bc"/>''', 'transform="translate(0,-12)"')),
 "tool_jug": (lin("j", "#c5e1a5", "#7cb342"), g('''<path d="M-14 -22 L12 -22 L20 -30 L18 -16 L16 22 Q0 28 -16 22 Z" fill="url(#j)"/><path d="M-15 -12 Q-30 -10 -28 4 Q-26 12 -15 10" fill="none" stroke-width="4"/><path d="M-10 4 L10 4 M-10 12 L10 12" fill="none" stroke="#ffffff" stroke-width="2.5"/>''')),
 "tool_spatula": (lin("s", "#ce93d8", "#8e24aa"), g('''<rect x="-11" y="-30" width="22" height="24" rx="5" fill="url(#s)"/><rect x="-3" y="-8" width="6" height="40" rx="3" fill="#5d4037"/>''', 'transform="rotate(18)"')),
 "tool_grater": (lin("m", "#eceff1", "#90a4ae"), g('''<path d="M-14 -22 L14 -22 L18 24 L-18 24 Z" fill="url(#m)"/><rect x="-7" y="-32" width="14" height="10" rx="4" fill="#ffca28"/>''') + '<g fill="#546e7a"><circle cx="-7" cy="-10" r="2.2"/><circle cx="3" cy="-10" r="2.2"/><circle cx="-9" cy="2" r="2.2"/><circle cx="1" cy="2" r="2.2"/><circle cx="10" cy="2" r="2.2"/><circle cx="-6" cy="14" r="2.2"/><circle cx="5" cy="14" r="2.2"/></g>'),
 "tool_mitt": (lin("o", "#f48fb1", "#d81b60"), g('''<path d="M-14 26 L-16 -6 Q-18 -28 2 -30 Q18 -30 16 -10 L24 -16 Q32 -14 26 -2 L16 14 L16 26 Z" fill="url(#o)"/><rect x="-18" y="20" width="36" height="10" rx="3" fill="#ffffff"/><circle cx="-2" cy="-10" r="3" fill="#ffffff" stroke-width="1.5"/><circle cx="-6" cy="6" r="3" fill="#ffffff" stroke-width="1.5"/>''')),
}
for n, (d, b) in TOOLS.items():
    svg(n, (-36, -36, 72, 72), b, d)

# ---------- a slot of the belt: a small tray with a dashed ring where its tool goes ----------
svg("belt_tray", (-38, -14, 76, 40), g('''<path d="M-36 0 L36 0 L30 20 L-30 20 Z" fill="url(#t)"/><path d="M-30 6 L30 6" fill="none" stroke="#ffffff" stroke-width="2" opacity="0.7"/>'''), lin("t", "#fff59d", "#fbc02d"))
svg("sparkle", (-36, -40, 72, 80), '''<g fill="#fff176" stroke="#f9a825" stroke-width="2" stroke-linejoin="round" transform="scale(0.9)">
<path d="M-26 -20 L-22 -30 L-18 -20 L-8 -16 L-18 -12 L-22 -2 L-26 -12 L-36 -16 Z"/>
<path d="M24 -28 L27 -20 L35 -17 L27 -14 L24 -6 L21 -14 L13 -17 L21 -20 Z"/>
<path d="M26 16 L29 24 L37 27 L29 30 L26 38 L23 30 L15 27 L23 24 Z"/></g>''')

# ---------- the cupboard: ten compartments in two rows, and its doors ----------
CW, CH = 62, 84
cells = ""
for r in range(2):
    for c in range(5):
        x = -165 + c * 66; y = -88 + r * 92
        cells += f'<rect x="{x}" y="{y}" width="{CW}" height="{CH}" rx="4" fill="#8d6e63"/>'
        cells += f'<path d="M{x+4} {y+CH-18} L{x+CW-4} {y+CH-18}" stroke="#5d4037" stroke-width="3"/>'
svg("cupboard", (-180, -110, 360, 222), g(f'''<rect x="-174" y="-104" width="348" height="206" rx="10" fill="url(#wd)"/>{cells}''') +
    '<rect x="-168" y="-98" width="336" height="6" rx="3" fill="#ffffff" opacity="0.35"/>', lin("wd", "#ffcc80", "#d89b5c"))
svg("door_closed", (-33, -44, 66, 88), g('''<rect x="-31" y="-42" width="62" height="84" rx="5" fill="url(#dr)"/><rect x="-23" y="-34" width="46" height="68" rx="4" fill="none" stroke-width="2" opacity="0.55"/><circle cx="20" cy="0" r="4.5" fill="#ffd54f"/>'''), lin("dr", "#ffab91", "#f4511e"))
svg("door_open", (-44, -48, 24, 96), g('''<path d="M-31 -42 L-42 -46 L-42 46 L-31 42 Z" fill="url(#dr)"/><circle cx="-38" cy="0" r="3" fill="#ffd54f"/>'''), lin("dr", "#ff8a65", "#d84315", 1, 0))

# ---------- conveyor belt ----------
svg("belt_body", (-10, -24, 480, 64), g('''<rect x="-6" y="-6" width="470" height="30" rx="15" fill="url(#bb)"/><rect x="-2" y="-20" width="462" height="16" rx="8" fill="#546e7a"/>
 <path d="M40 24 L30 38 M420 24 L430 38" fill="none" stroke-width="6"/>'''), lin("bb", "#90a4ae", "#455a64"))
svg("roller", (-11, -11, 22, 22), g('<circle r="9" fill="#cfd8dc"/><path d="M-8 0 L8 0 M0 -8 L0 8" fill="none" stroke-width="2.5"/>'))
svg("belt_stripe", (-3, -8, 6, 16), '<rect x="-2" y="-7" width="4" height="14" rx="2" fill="#37474f"/>')
svg("belt_end", (-40, -90, 96, 130), g('''<rect x="-34" y="-84" width="84" height="118" rx="12" fill="url(#be)"/><rect x="-24" y="-30" width="34" height="54" rx="6" fill="#37474f"/>
 <circle cx="28" cy="-58" r="9" fill="#ef5350"/><circle cx="28" cy="-30" r="9" fill="#66bb6a"/><path d="M-20 -62 L10 -62 M-20 -52 L4 -52" fill="none" stroke="#ffffff" stroke-width="3"/>'''), lin("be", "#80cbc4", "#00897b"))

# ---------- the recipe book on its stand (first stage) ----------
svg("book_stand", (-80, -60, 160, 110), g('''<path d="M-70 40 L70 40 L60 30 L-60 30 Z" fill="#8d6e63"/>
 <path d="M0 -40 Q-34 -56 -70 -44 L-70 34 Q-34 22 0 36 Z" fill="#fffde7"/><path d="M0 -40 Q34 -56 70 -44 L70 34 Q34 22 0 36 Z" fill="#fffde7"/>
 <path d="M0 -40 L0 36" fill="none"/>
 <path d="M-58 -28 Q-34 -36 -12 -28 M-58 -14 Q-34 -22 -12 -14 M12 -28 Q34 -36 58 -28 M12 -14 Q34 -22 58 -14" fill="none" stroke="#bcaaa4" stroke-width="2.5"/>''') +
 g('''<path d="M-46 14 L-20 14 L-24 0 Q-33 -12 -42 0 Z" fill="#f48fb1"/><circle cx="-33" cy="-6" r="4" fill="#e53935"/>
 <ellipse cx="36" cy="6" rx="16" ry="11" fill="#fff8e1"/><ellipse cx="36" cy="8" rx="6" ry="5" fill="#ffca28" stroke-width="1.5"/>''', 'stroke-width="2"'))

# ================= second stage =================
# countdown clock and life hearts
svg("clock_badge", (-70, -30, 140, 60), g('''<circle cx="-48" cy="-18" r="9" fill="#ffd54f"/><circle cx="48" cy="-18" r="9" fill="#ffd54f"/>
 <rect x="-62" y="-22" width="124" height="48" rx="24" fill="url(#cb)"/><rect x="-50" y="-14" width="100" height="32" rx="14" fill="#fffde7"/>''') +
 '<g fill="#4a2c22"><circle cx="0" cy="-3" r="2.6"/><circle cx="0" cy="8" r="2.6"/></g>', lin("cb", "#ff8a80", "#e53935"))
HEART = "M0 16 C-30 -4 -24 -26 -10 -24 C-4 -24 0 -18 0 -14 C0 -18 4 -24 10 -24 C24 -26 30 -4 0 16 Z"
svg("heart_full", (-22, -28, 44, 48), g(f'<path d="{HEART}" fill="url(#h)"/>') + '<ellipse cx="-10" cy="-14" rx="4" ry="3" fill="#ffffff" opacity="0.7"/>', lin("h", "#ff8a80", "#e53935"))
svg("heart_lost", (-22, -28, 44, 48), g(f'<path d="{HEART}" fill="#cfd8dc" opacity="0.9"/><path d="M0 -14 L-4 -4 L4 2 L-2 12" fill="none" stroke-width="2.5"/>'))

# ingredients: ready and used looks
svg("egg", (-16, -20, 32, 40), g('<ellipse cx="0" cy="0" rx="12" ry="16" fill="url(#e)"/>') + '<ellipse cx="-4" cy="-7" rx="3" ry="5" fill="#ffffff" opacity="0.8"/>', lin("e", "#fffaf0", "#ffe0b2"))
svg("egg_shell", (-18, -12, 36, 24), g('<path d="M-16 0 Q-16 10 -8 10 Q0 10 0 0 L-4 -3 L-8 1 L-12 -3 Z" fill="#fff3e0"/><path d="M2 0 Q2 10 10 10 Q18 10 18 0 L14 -3 L10 1 L6 -3 Z" fill="#fff3e0"/>', 'stroke-width="2.5"'))
svg("egg_half_l", (-14, -12, 20, 24), g('<path d="M-12 -2 Q-12 10 -2 10 L-2 -8 L-6 -4 L-9 -8 Z" fill="#fff3e0"/>', 'stroke-width="2.5"'))
svg("egg_half_r", (-6, -12, 20, 24), g('<path d="M12 -2 Q12 10 2 10 L2 -8 L6 -4 L9 -8 Z" fill="#fff3e0"/>', 'stroke-width="2.5"'))
svg("yolk", (-12, -12, 24, 24), g('<ellipse cx="0" cy="0" rx="9" ry="8" fill="#ffca28"/>', 'stroke-width="2"') + '<circle cx="-3" cy="-3" r="2" fill="#ffffff" opacity="0.8"/>')
def bag(name, col1, col2, label, empty=False):
    top = "M-18 -20 L-14 -30 L14 -30 L18 -20" if not empty else "M-18 -6 L-10 -14 L12 -10 L18 -4"
    body = f'<path d="{top} L20 26 L-20 26 Z" fill="url(#bg)"/>' if not empty else f'<path d="M-18 -6 L-10 -14 L12 -10 L18 -4 L20 26 L-20 26 Z" fill="url(#bg)" opacity="0.8"/>'
    svg(name, (-26, -36, 52, 68), g(body + f'<ellipse cx="0" cy="6" rx="12" ry="10" fill="#ffffff"/>') + label, lin("bg", col1, col2))
# The bags' labels are pictures, not letters: an ear of wheat for the flour, a cocoa bean.
WHEAT = ('<path d="M0 14 L0 -2" fill="none" stroke="#a1887f" stroke-width="1.5" stroke-linecap="round"/>' +
         "".join(f'<ellipse cx="{dx}" cy="{y}" rx="2" ry="3.2" fill="#ffca28" stroke="#a1887f" stroke-width="1" '
                 f'transform="rotate({24 if dx > 0 else -24} {dx} {y})"/>' for y in (0, 5, 10) for dx in (-2.6, 2.6)) +
         '<ellipse cx="0" cy="-4" rx="2" ry="3.2" fill="#ffca28" stroke="#a1887f" stroke-width="1"/>')
BEAN = ('<ellipse cx="0" cy="6" rx="5.5" ry="7.5" fill="#795548" stroke="#3e2723" stroke-width="1.5" transform="rotate(20 0 6)"/>'
        '<path d="M-1.5 0 Q2 6 -1 12" fill="none" stroke="#d7ccc8" stroke-width="1.5" stroke-linecap="round"/>')
bag("flour_bag", "#fff8e1", "#d7ccc8", WHEAT); bag("flour_bag_empty", "#fff8e1", "#d7ccc8", WHEAT, True)
bag("cocoa_bag", "#a1887f", "#5d4037", BEAN); bag("cocoa_bag_empty", "#a1887f", "#5d4037", BEAN, True)
def jar(name, fill, lid, content_h):
    c = f'<rect x="-15" y="{22-content_h}" width="30" height="{content_h}" rx="4" fill="{fill}" stroke="none"/>' if content_h else ""
    svg(name, (-22, -32, 44, 60), c + g(f'<path d="M-16 -18 L16 -18 L18 18 Q18 24 12 24 L-12 24 Q-18 24 -18 18 Z" fill="#e1f5fe" fill-opacity="0.45"/><rect x="-18" y="-28" width="36" height="11" rx="4" fill="{lid}"/>'))
jar("sugar_jar", "#ffffff", "#4fc3f7", 34); jar("sugar_jar_empty", "#ffffff", "#4fc3f7", 0)
jar("choc_jar", "#6d4c41", "#ff7043", 34); jar("choc_jar_empty", "#6d4c41", "#ff7043", 0)
svg("butter", (-26, -16, 52, 34), g('<path d="M-22 -2 L-10 -12 L24 -12 L12 -2 Z" fill="#fff59d"/><rect x="-22" y="-2" width="34" height="16" fill="#ffee58"/><path d="M12 -2 L24 -12 L24 4 L12 14 Z" fill="#fdd835"/>'))
svg("butter_paper", (-26, -10, 52, 22), g('<path d="M-22 6 Q-10 -6 0 4 Q10 -4 22 6 L18 10 L-18 10 Z" fill="#e3f2fd"/>', 'stroke-width="2.5"'))
def bottle(name, full):
    milk = '<path d="M-13 -6 L13 -6 L13 26 L-13 26 Z" fill="#ffffff" stroke="none"/>' if full else ""
    svg(name, (-18, -40, 36, 72), g(f'<path d="M-7 -34 L7 -34 L7 -22 L15 -10 L15 26 Q15 30 11 30 L-11 30 Q-15 30 -15 26 L-15 -10 L-7 -22 Z" fill="#e1f5fe" fill-opacity="0.55"/>') + milk +
        g('<path d="M-7 -34 L7 -34 L7 -22 L15 -10 L15 26 Q15 30 11 30 L-11 30 Q-15 30 -15 26 L-15 -10 L-7 -22 Z" fill="none"/><rect x="-8" y="-38" width="16" height="8" rx="2" fill="#42a5f5"/>') +
        # a blue drop on the milk instead of the word
        ('<path d="M0 4 Q6 12 6 16 A6 6 0 0 1 -6 16 Q-6 12 0 4 Z" fill="#64b5f6" stroke="#1e88e5" stroke-width="1.5"/>' if full else ""))
bottle("milk", True); bottle("milk_empty", False)
svg("mixer", (-30, -26, 60, 76), g('''<path d="M-24 -14 Q-24 -34 0 -34 L18 -34 Q28 -34 26 -22 L22 -8 L-20 -8 Q-24 -8 -24 -14 Z" fill="url(#mx)"/>
 <path d="M-10 -8 L-10 18 M6 -8 L6 18" fill="none" stroke-width="3"/><ellipse cx="-10" cy="24" rx="6" ry="9" fill="none" stroke-width="2.5"/><ellipse cx="6" cy="24" rx="6" ry="9" fill="none" stroke-width="2.5"/>
 <circle cx="8" cy="-22" r="4" fill="#ffeb3b"/>''', 'transform="translate(0,14)"'), lin("mx", "#ce93d8", "#7b1fa2"))
svg("mixer_used", (-30, -26, 60, 76), g('''<path d="M-24 -14 Q-24 -34 0 -34 L18 -34 Q28 -34 26 -22 L22 -8 L-20 -8 Q-24 -8 -24 -14 Z" fill="url(#mx)"/>
 <path d="M-10 -8 L-10 18 M6 -8 L6 18" fill="none" stroke-width="3"/><ellipse cx="-10" cy="24" rx="6" ry="9" fill="#8d6e63" stroke-width="2.5"/><ellipse cx="6" cy="24" rx="6" ry="9" fill="#8d6e63" stroke-width="2.5"/>
 <circle cx="8" cy="-22" r="4" fill="#ffeb3b"/>''', 'transform="translate(0,14)"'), lin("mx", "#ce93d8", "#7b1fa2"))
# what falls into the bowl
svg("powder_white", (-14, -6, 28, 44), '<g fill="#ffffff" stroke="#bcaaa4" stroke-width="1"><circle cx="-6" cy="0" r="3"/><circle cx="4" cy="6" r="3.5"/><circle cx="-2" cy="14" r="3"/><circle cx="7" cy="22" r="3"/><circle cx="-7" cy="28" r="3.5"/><circle cx="2" cy="34" r="3"/></g>')
svg("powder_brown", (-14, -6, 28, 44), '<g fill="#8d6e63" stroke="#5d4037" stroke-width="1"><circle cx="-6" cy="0" r="3"/><circle cx="4" cy="6" r="3.5"/><circle cx="-2" cy="14" r="3"/><circle cx="7" cy="22" r="3"/><circle cx="-7" cy="28" r="3.5"/><circle cx="2" cy="34" r="3"/></g>')
svg("stream_milk", (-6, -2, 12, 48), '<path d="M-3 0 Q-5 20 -2 44 L3 44 Q5 20 3 0 Z" fill="#ffffff" stroke="#b0bec5" stroke-width="1.5"/>')
svg("blob_choc", (-16, -14, 32, 28), g('<path d="M-12 4 Q-14 -10 0 -10 Q14 -10 12 4 Q6 10 0 6 Q-6 10 -12 4 Z" fill="#6d4c41"/>', 'stroke-width="2"'))
svg("stream_batter", (-7, -2, 14, 60), '<path d="M-4 0 Q-6 26 -3 56 L3 56 Q6 26 4 0 Z" fill="#d7a86e" stroke="#8d6e63" stroke-width="1.5"/>')

# the bowl
BOWL = '<path d="M-52 -8 L52 -8 Q50 34 0 38 Q-50 34 -52 -8 Z" fill="url(#bw)"/><path d="M-58 -10 L58 -10" fill="none" stroke-width="6"/>'
BOWLD = lin("bw", "#b3e5fc", "#4fc3f7")
svg("bowl", (-62, -16, 124, 58), g(BOWL) + '<path d="M-36 4 Q-20 14 -8 12" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.8"/>', BOWLD)
svg("bowl_batter", (-62, -30, 124, 72), g('<path d="M-50 -8 Q-30 -26 0 -22 Q30 -26 50 -8 Z" fill="#d7a86e"/>' + BOWL) + '<path d="M-36 4 Q-20 14 -8 12" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.8"/>', BOWLD)
svg("bowl_stuff", (-44, -28, 88, 26), g('<path d="M-40 -8 Q-28 -22 -8 -16 Q4 -26 18 -16 Q32 -22 40 -8 Z" fill="#fff3e0"/><ellipse cx="-14" cy="-14" rx="7" ry="5" fill="#ffca28" stroke-width="2"/><ellipse cx="14" cy="-15" rx="6" ry="5" fill="#ffca28" stroke-width="2"/>', 'stroke-width="2.5"'))
svg("swirl", (-40, -24, 80, 20), '<path d="M-34 -10 Q-20 -20 -6 -10 Q8 0 22 -12 Q30 -18 36 -12" fill="none" stroke="#8d6e63" stroke-width="3" stroke-linecap="round"/>')

# tins: empty, filled, baked, burnt
def tin(name, fill):
    svg(name, (-34, -24, 68, 40), g(f'{fill}<path d="M-30 -6 L30 -6 L26 12 L-26 12 Z" fill="url(#tn)"/><path d="M-32 -7 L32 -7" fill="none" stroke-width="4"/>'), lin("tn", "#eceff1", "#90a4ae") + lin("bk", "#ffe082", "#e0a03c"))
tin("tin_empty", "")
tin("tin_filled", '<path d="M-28 -6 Q-20 -14 0 -13 Q20 -14 28 -6 Z" fill="#d7a86e"/><path d="M-12 -10 Q-4 -13 4 -10" fill="none" stroke="#fff3e0" stroke-width="2"/>')
tin("tin_baked", '<path d="M-28 -6 Q-26 -22 0 -22 Q26 -22 28 -6 Z" fill="url(#bk)"/>')
tin("tin_burnt", '<path d="M-28 -6 Q-26 -22 0 -22 Q26 -22 28 -6 Z" fill="#3e2723"/><path d="M-10 -16 Q-6 -20 -2 -16 M6 -14 Q10 -18 14 -14" fill="none" stroke="#6d4c41" stroke-width="2"/>')
svg("smoke", (-30, -60, 60, 64), '<g fill="#607d8b" opacity="0.75" stroke="#37474f" stroke-width="2"><circle cx="-8" cy="-10" r="10"/><circle cx="8" cy="-24" r="12"/><circle cx="-4" cy="-44" r="11"/></g>')

# the oven
svg("oven", (-90, -165, 180, 320), g('''<rect x="-86" y="-160" width="172" height="310" rx="14" fill="url(#ov)"/>
 <rect x="-76" y="-148" width="152" height="56" rx="10" fill="#37474f"/>
 <rect x="-70" y="-138" width="78" height="36" rx="6" fill="#263238"/>
 <rect x="-80" y="96" width="160" height="44" rx="8" fill="#ef9a9a"/><path d="M-30 112 L30 112" fill="none" stroke-width="5"/>'''), lin("ov", "#ffccbc", "#ef5350"))
svg("oven_inside", (-75, -65, 150, 130), g('''<rect x="-72" y="-62" width="144" height="124" rx="8" fill="#3e2723"/>
 <path d="M-66 20 L66 20 M-66 32 L66 32" fill="none" stroke="#8d6e63" stroke-width="3"/><path d="M-50 -50 Q0 -58 50 -50" fill="none" stroke="#ff7043" stroke-width="4"/>'''))
svg("oven_door_closed", (-78, -68, 156, 136), g('''<path fill-rule="evenodd" d="M-66 -66 L66 -66 Q76 -66 76 -56 L76 56 Q76 66 66 66 L-66 66 Q-76 66 -76 56 L-76 -56 Q-76 -66 -66 -66 Z M-50 -48 L50 -48 Q60 -48 60 -38 L60 32 Q60 42 50 42 L-50 42 Q-60 42 -60 32 L-60 -38 Q-60 -48 -50 -48 Z" fill="#ef5350"/>
 <rect x="-60" y="-48" width="120" height="90" rx="10" fill="#b3e5fc" fill-opacity="0.25"/><rect x="-50" y="-60" width="100" height="8" rx="4" fill="#eceff1"/>''') +
 '<path d="M-44 -36 L-20 -36 M-44 -24 L-30 -24" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.8"/>')
svg("oven_door_open", (-82, -6, 164, 80), g('''<path d="M-76 0 L76 0 L86 58 L-86 58 Z" fill="#ef5350"/><path d="M-60 10 L60 10 L66 46 L-66 46 Z" fill="#90a4ae" fill-opacity="0.5"/>
 <rect x="-52" y="62" width="104" height="8" rx="4" fill="#eceff1"/>''').replace('viewBox', 'viewBox'))
svg("oven_btn_on", (-16, -16, 32, 32), g('<circle r="13" fill="url(#on)"/><path d="M-4 -6 A7 7 0 1 0 4 -6 M0 -9 L0 0" fill="none" stroke="#ffffff" stroke-width="3"/>'), lin("on", "#a5d6a7", "#43a047"))
svg("oven_btn_off", (-16, -16, 32, 32), g('<circle r="13" fill="url(#of)"/><rect x="-6" y="-6" width="12" height="12" rx="2" fill="#ffffff" stroke="none"/>'), lin("of", "#ef9a9a", "#c62828"))
svg("small_bubble", (-100, -70, 200, 80), g('<path d="M30 -8 L42 8 L10 -10 Z" fill="#ffffff"/><rect x="-96" y="-66" width="192" height="58" rx="22" fill="url(#sb)"/>'), lin("sb", "#ffffff", "#fff3e0"))
svg("counter", (0, 0, 610, 160), g('''<rect x="-4" y="6" width="616" height="160" fill="url(#ct)"/><rect x="-4" y="0" width="616" height="14" rx="4" fill="#eceff1"/>
 <path d="M150 30 L150 160 M300 30 L300 160 M450 30 L450 160" fill="none" stroke-width="2.5" opacity="0.5"/>
 <circle cx="132" cy="60" r="5" fill="#ffd54f"/><circle cx="168" cy="60" r="5" fill="#ffd54f"/><circle cx="432" cy="60" r="5" fill="#ffd54f"/><circle cx="468" cy="60" r="5" fill="#ffd54f"/>'''), lin("ct", "#ffe0b2", "#e0a96d"))
svg("shelf", (-200, -10, 400, 30), g('<rect x="-196" y="-6" width="392" height="14" rx="4" fill="#a1887f"/><path d="M-170 8 L-160 24 M170 8 L160 24" fill="none" stroke-width="5"/>'))
# zibbo's big recipe book: closed, half open (cover turning), open with the recipe pictures
svg("recipe_closed", (-56, -44, 112, 88), g('<rect x="-40" y="-40" width="80" height="80" rx="6" fill="url(#rc)"/><rect x="-28" y="-22" width="56" height="30" rx="6" fill="#fff8e1"/><path d="M-40 -40 L-40 40" fill="none" stroke-width="5"/>') +
    # the cover's label shows a cake, as the open book's pages do
    g('<rect x="-13" y="-6" width="26" height="10" rx="3" fill="#f48fb1"/><rect x="-9" y="-14" width="18" height="9" rx="3" fill="#fce4ec"/>'
      '<circle cx="0" cy="-17" r="3.5" fill="#e53935"/>', 'stroke-width="2"'), lin("rc", "#f48fb1", "#c2185b"))
svg("recipe_turn", (-56, -44, 112, 88), g('<rect x="-40" y="-40" width="80" height="80" rx="4" fill="#fffde7"/><path d="M-40 -40 L-8 -48 L-8 36 L-40 40 Z" fill="url(#rc)"/>'), lin("rc", "#f48fb1", "#c2185b"))
pics = ""
# the recipe order, as small pictures: three eggs, flour, sugar, butter, milk, cocoa, chocolate cream, mixer
order = [("#fffaf0", "1"), ("#fffaf0", "1"), ("#fffaf0", "1"), ("#fff8e1", "2"), ("#ffffff", "3"), ("#ffee58", "4"), ("#e3f2fd", "5"), ("#8d6e63", "6"), ("#6d4c41", "7"), ("#ba68c8", "8")]
for i, (c, n) in enumerate(order):
    x = -96 + (i % 5) * 42; y = -24 + (i // 5) * 40
    if i < 3: pics += f'<ellipse cx="{x+14}" cy="{y}" rx="8" ry="11" fill="{c}" stroke="{INK}" stroke-width="2"/>'
    else: pics += f'<rect x="{x+4}" y="{y-12}" width="20" height="24" rx="4" fill="{c}" stroke="{INK}" stroke-width="2"/>'
    pics += f'<text x="{x+14}" y="{y+22}" font-family="Sans" font-weight="bold" font-size="10" text-anchor="middle" fill="{INK}">{n}</text>'
svg("recipe_open", (-110, -50, 220, 100), g('<path d="M0 -40 Q-50 -52 -104 -42 L-104 44 Q-50 34 0 46 Z" fill="#fffde7"/><path d="M0 -40 Q50 -52 104 -42 L104 44 Q50 34 0 46 Z" fill="#fffde7"/><path d="M0 -40 L0 46" fill="none"/>') + pics)
# second-stage book on the wall: closed (frame 1) and open at the decorating page (frame 2)
svg("wall_book_open", (-70, -44, 140, 88), g('<path d="M0 -34 Q-32 -46 -64 -36 L-64 36 Q-32 26 0 38 Z" fill="#fffde7"/><path d="M0 -34 Q32 -46 64 -36 L64 36 Q32 26 0 38 Z" fill="#fffde7"/><path d="M0 -34 L0 38" fill="none"/>') +
    g('<rect x="-50" y="4" width="36" height="14" rx="3" fill="#f48fb1"/><rect x="-46" y="-8" width="28" height="12" rx="3" fill="#fce4ec"/><circle cx="-32" cy="-14" r="4" fill="#e53935"/><path d="M14 -10 L50 -10 M14 2 L44 2 M14 14 L48 14" fill="none" stroke="#bcaaa4"/>', 'stroke-width="2"'))
svg("steam", (-20, -40, 40, 44), '<path d="M-8 0 Q-16 -10 -8 -20 Q0 -30 -8 -38 M8 0 Q0 -10 8 -20 Q16 -30 8 -38" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.85"/>')
svg("cooling_rack", (-40, -6, 80, 18), g('<rect x="-36" y="-3" width="72" height="6" rx="3" fill="#b0bec5"/><path d="M-30 3 L-30 10 M30 3 L30 10" fill="none" stroke-width="3"/>', 'stroke-width="2"'))
svg("table", (-150, -20, 300, 150), g('<rect x="-146" y="-14" width="292" height="22" rx="6" fill="url(#tb)"/><rect x="-130" y="8" width="14" height="116" fill="#a1887f"/><rect x="116" y="8" width="14" height="116" fill="#a1887f"/><path d="M-140 -4 L140 -4" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.5"/>'), lin("tb", "#ffcc80", "#d89b5c"))
svg("platter", (-90, -110, 180, 126), g('<ellipse cx="0" cy="0" rx="86" ry="12" fill="url(#pl)"/><ellipse cx="0" cy="-2" rx="66" ry="7" fill="#ffffff" opacity="0.6" stroke="none"/>'), lin("pl", "#ffffff", "#b0bec5"))
svg("cake_stand", (-34, 4, 68, 56), g('<path d="M-8 8 L-10 46 L10 46 L8 8 Z" fill="url(#cs)"/><ellipse cx="0" cy="50" rx="30" ry="8" fill="url(#cs)"/>'), lin("cs", "#f8bbd0", "#ec407a"))
def layer(name, c1, c2):
    svg(name, (-58, -30, 116, 40), g('<path d="M-54 -18 L54 -18 L54 4 Q0 12 -54 4 Z" fill="url(#ly)"/><ellipse cx="0" cy="-18" rx="54" ry="8" fill="url(#ly)"/>') +
        '<path d="M-40 -8 L-34 -8 M-10 -4 L-4 -4 M24 -8 L30 -8" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.5"/>', lin("ly", c1, c2))
layer("layer_plain", "#ffe082", "#e0a03c"); layer("layer_pink", "#f8bbd0", "#ec407a"); layer("layer_choc", "#a1887f", "#5d4037"); layer("layer_mint", "#b2dfdb", "#26a69a")
def glaze(name, c):
    svg(name, (-58, -30, 116, 30), g(f'<path d="M-54 -18 Q0 -32 54 -18 L54 -12 Q48 -4 44 -12 Q34 -2 28 -12 Q14 -4 8 -12 Q-6 -2 -12 -12 Q-24 -4 -30 -12 Q-42 -2 -48 -12 L-54 -14 Z" fill="{c}"/>', 'stroke-width="2"'))
glaze("glaze_white", "#fffde7"); glaze("glaze_choc", "#4e342e"); glaze("glaze_berry", "#ab47bc")
# toppings (on the cake, and their items on the belt)
TOP = {
 "top_strawberries": g('<path d="M-30 0 Q-36 -16 -24 -18 Q-14 -16 -20 0 Q-25 4 -30 0 Z" fill="#e53935"/><path d="M-6 -2 Q-12 -18 0 -20 Q12 -18 6 -2 Q0 3 -6 -2 Z" fill="#e53935"/><path d="M20 0 Q14 -16 26 -18 Q36 -16 30 0 Q25 4 20 0 Z" fill="#e53935"/><path d="M-28 -18 L-22 -22 M-2 -20 L4 -24 M24 -18 L30 -22" fill="none" stroke="#43a047" stroke-width="3"/>', 'stroke-width="2"'),
 "top_candles": g('<rect x="-28" y="-30" width="8" height="30" rx="2" fill="#4fc3f7"/><rect x="-4" y="-36" width="8" height="36" rx="2" fill="#f06292"/><rect x="20" y="-30" width="8" height="30" rx="2" fill="#ffd54f"/><path d="M-24 -32 Q-28 -40 -24 -44 Q-20 -40 -24 -32 Z M0 -38 Q-4 -46 0 -50 Q4 -46 0 -38 Z M24 -32 Q20 -40 24 -44 Q28 -40 24 -32 Z" fill="#ff9800"/>', 'stroke-width="2"'),
 "top_sprinkles": '<g stroke-width="4" stroke-linecap="round"><path d="M-34 -4 L-28 -8" stroke="#e53935"/><path d="M-18 -10 L-12 -6" stroke="#1e88e5"/><path d="M-4 -4 L2 -10" stroke="#43a047"/><path d="M10 -8 L16 -4" stroke="#fdd835"/><path d="M24 -4 L30 -10" stroke="#8e24aa"/><path d="M-26 2 L-20 0" stroke="#fb8c00"/><path d="M16 2 L22 0" stroke="#e53935"/><path d="M-8 4 L0 2" stroke="#1e88e5"/></g>',
 "top_cherry": g('<ellipse cx="0" cy="-4" rx="18" ry="8" fill="#ffffff"/><circle cx="0" cy="-16" r="10" fill="#c62828"/><path d="M0 -24 Q4 -36 14 -40" fill="none" stroke="#43a047" stroke-width="3"/>', 'stroke-width="2"') + '<circle cx="-4" cy="-19" r="3" fill="#ffffff" opacity="0.8"/>',
 "top_flowers": g('<g fill="#f48fb1"><circle cx="-22" cy="-12" r="6"/><circle cx="-14" cy="-12" r="6"/><circle cx="-18" cy="-18" r="6"/><circle cx="-18" cy="-6" r="6"/></g><circle cx="-18" cy="-12" r="4" fill="#ffeb3b"/><g fill="#ce93d8"><circle cx="14" cy="-16" r="6"/><circle cx="22" cy="-16" r="6"/><circle cx="18" cy="-22" r="6"/><circle cx="18" cy="-10" r="6"/></g><circle cx="18" cy="-16" r="4" fill="#ffeb3b"/>', 'stroke-width="2"'),
 "top_star": g('<path d="M0 -44 L6 -30 L21 -30 L9 -21 L14 -6 L0 -15 L-14 -6 L-9 -21 L-21 -30 L-6 -30 Z" fill="#ffd54f"/><path d="M0 -6 L0 0" fill="none" stroke-width="3"/>', 'stroke-width="2.5"'),
}
for n, b in TOP.items():
    svg(n, (-40, -54, 80, 60), b)
# belt items: colour bowls, glaze jugs, topping boxes (all about 60 wide)
def colour_item(name, c1, c2):
    svg(name, (-32, -34, 64, 56), g('<path d="M-26 -6 L26 -6 Q24 16 0 18 Q-24 16 -26 -6 Z" fill="#ffffff"/><path d="M-24 -6 Q-12 -28 0 -16 Q12 -30 24 -6 Z" fill="url(#ci)"/><path d="M-28 -7 L28 -7" fill="none" stroke-width="4"/>'), lin("ci", c1, c2))
colour_item("item_pink", "#f8bbd0", "#ec407a"); colour_item("item_choc", "#a1887f", "#5d4037"); colour_item("item_mint", "#b2dfdb", "#26a69a")
def glaze_item(name, c):
    svg(name, (-30, -36, 60, 58), g(f'<path d="M-16 -26 L14 -26 L22 -32 L20 -18 L18 16 Q0 22 -18 16 Z" fill="#eceff1"/><path d="M-17 -4 L18 -4 L18 16 Q0 22 -17 16 Z" fill="{c}"/><path d="M-17 -16 Q-28 -14 -26 -2 Q-24 6 -17 4" fill="none" stroke-width="4"/>'))
glaze_item("item_glaze_white", "#fffde7"); glaze_item("item_glaze_choc", "#4e342e"); glaze_item("item_glaze_berry", "#ab47bc")
svg("item_box", (-32, -26, 64, 50), g('<rect x="-28" y="-20" width="56" height="40" rx="8" fill="url(#ib)"/>'), lin("ib", "#fff9c4", "#ffe082"))
# arrows for the rows
def arrow(name, c1, c2, flip):
    t = ' transform="scale(-1,1)"' if flip else ""
    svg(name, (-28, -28, 56, 56), f'<g{t}>' + g('<circle r="25" fill="url(#ar)"/><path d="M-10 -12 L10 0 L-10 12 Z" fill="#ffffff"/>') + '</g>', lin("ar", c1, c2))
arrow("arrow_next", "#80deea", "#00acc1", False); arrow("arrow_next_over", "#b2ebf2", "#26c6da", False)
arrow("arrow_back", "#80deea", "#00acc1", True); arrow("arrow_back_over", "#b2ebf2", "#26c6da", True)
svg("peg_rail", (-80, -14, 160, 34), g('<rect x="-76" y="-10" width="152" height="16" rx="6" fill="url(#pr)"/><path d="M-40 4 L-40 14 M40 4 L40 14" fill="none" stroke-width="5"/><circle cx="-40" cy="15" r="4" fill="#ffd54f"/><circle cx="40" cy="15" r="4" fill="#ffd54f"/>'), lin("pr", "#ffcc80", "#d89b5c"))
