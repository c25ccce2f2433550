import os
# Draws scene 3's pictures (run from anywhere: python3 make_art.py); each file is written here.
D=os.path.dirname(os.path.abspath(__file__))+'/'
def w(name, vb, body, defs=''):
    x,y,wd,ht=vb
    open(D+name,'w').write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{wd}" height="{ht}" viewBox="{x} {y} {wd} {ht}">\n<defs>{defs}</defs>\n{body}\n</svg>\n')
def lg(id,c1,c2,v=True):
    return f'<linearGradient id="{id}" x1="0" y1="0" x2="{0 if v else 1}" y2="{1 if v else 0}"><stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}"/></linearGradient>'
def rg(id,c1,c2):
    return f'<radialGradient id="{id}" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}"/></radialGradient>'
OL='stroke="#2f4a66" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"'

# ---- landscape: 2400 x 480, dusk winter sky, hills, pines, a path
def pine(x,y,s,c='#3f8a6e'):
    return (f'<g transform="translate({x} {y}) scale({s})"><rect x="-7" y="-20" width="14" height="24" fill="#7b5238" stroke="#4e342e" stroke-width="2"/>'
            f'<path d="M0 -150 L40 -80 L22 -80 L55 -30 L30 -30 L66 18 L-66 18 L-30 -30 L-55 -30 L-22 -80 L-40 -80Z" fill="{c}" stroke="#1f5a44" stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="M0 -150 L22 -110 Q0 -100 -22 -110Z M-30 -60 Q0 -48 30 -60 L36 -52 Q0 -40 -36 -52Z" fill="#fff"/></g>')
body=['<rect x="0" y="0" width="2400" height="480" fill="url(#sky)"/>']
import random
random.seed(7)
for i in range(60):
    body.append(f'<circle cx="{random.randint(0,2400)}" cy="{random.randint(5,150)}" r="{random.choice([1.5,2,2.5])}" fill="#fff" opacity="0.8"/>')
body.append('<circle cx="1900" cy="70" r="34" fill="#fff6d5" stroke="#f3d98b" stroke-width="3"/>')
body.append('<path d="M0 300 Q200 200 420 260 Q640 180 900 250 Q1150 190 1400 255 Q1650 185 1900 250 Q2150 200 2400 240 L2400 480 L0 480Z" fill="url(#hill2)"/>')
for x in range(40,2400,170):
    body.append(pine(x+random.randint(-30,30), 262+random.randint(-10,10), 0.45, '#5a9c86'))
body.append('<path d="M0 360 Q300 320 600 350 Q900 310 1200 345 Q1500 315 1800 350 Q2100 320 2400 345 L2400 480 L0 480Z" fill="url(#snow)" stroke="#c7def0" stroke-width="2"/>')
body.append('<path d="M0 430 Q400 400 800 425 Q1200 445 1600 420 Q2000 400 2400 430" fill="none" stroke="#d6e8f6" stroke-width="22" stroke-linecap="round"/>')
for x in [80,520,930,1470,1780,2320]:
    body.append(pine(x, 372, 0.8))
w('landscape3.svg',(0,0,2400,480),'\n'.join(body), lg('sky','#3e5f9e','#c7d9f2')+lg('hill2','#e6f1fb','#b8d2ea')+lg('snow','#ffffff','#dceaf7'))

# ---- house, 2 parts: the house body (no door) and the door
w('house.svg',(-170,-250,340,260),f'''
<rect x="-140" y="-140" width="280" height="145" rx="6" fill="url(#wall)" {OL}/>
<path d="M-160 -130 L0 -240 L160 -130Z" fill="url(#roof)" {OL}/>
<path d="M-160 -130 Q-120 -150 -80 -140 Q-40 -170 0 -160 Q40 -175 80 -145 Q120 -155 160 -130 Q130 -118 100 -126 Q60 -110 20 -130 Q-20 -114 -60 -128 Q-100 -112 -160 -130Z" fill="#fff" stroke="#c7def0" stroke-width="2"/>
<rect x="70" y="-232" width="30" height="50" fill="#a1665e" {OL}/><path d="M66 -232 Q85 -246 104 -232Z" fill="#fff"/>
<rect x="-118" y="-112" width="56" height="50" rx="4" fill="#ffe082" {OL}/><path d="M-90 -112 V-62 M-118 -87 H-62" stroke="#2f4a66" stroke-width="3"/>
<rect x="62" y="-112" width="56" height="50" rx="4" fill="#ffe082" {OL}/><path d="M90 -112 V-62 M62 -87 H118" stroke="#2f4a66" stroke-width="3"/>
<rect x="-44" y="-98" width="88" height="103" fill="#4e342e" {OL}/>
<path d="M-150 4 Q0 -12 150 4 L150 8 L-150 8Z" fill="#fff"/>''', lg('wall','#f7c59f','#e59f6c')+lg('roof','#d84d4d','#9c2b2b'))
w('door.svg',(0,-100,84,104),f'''
<rect x="2" y="-98" width="80" height="100" rx="4" fill="url(#wood)" {OL}/>
<path d="M22 -88 V-8 M42 -88 V-8 M62 -88 V-8" stroke="#8d5a3b" stroke-width="3"/>
<rect x="54" y="-56" width="20" height="26" rx="4" fill="#b0bec5" stroke="#37474f" stroke-width="2.5"/>
<circle cx="64" cy="-47" r="3.5" fill="#37474f"/><path d="M64 -46 V-37" stroke="#37474f" stroke-width="3"/>''', lg('wood','#c98b5b','#9b6236',False))
w('door_open.svg',(0,-100,30,104),f'''<path d="M2 -98 L26 -90 L26 -6 L2 2Z" fill="url(#wood)" {OL}/>''', lg('wood','#9b6236','#6d4226',False))
w('door_light.svg',(-44,-98,88,103),'<rect x="-42" y="-96" width="84" height="99" fill="url(#glow)"/>', lg('glow','#fff59d','#ffb74d'))

# ---- vending machine
def automat(used):
    tray = '<circle cx="0" cy="-38" r="9" fill="#ec407a" stroke="#ad1457" stroke-width="2"/>' if False else ''
    light = '#66bb6a' if used else '#ef5350'
    return f'''<rect x="-55" y="-190" width="110" height="192" rx="12" fill="url(#mach)" {OL}/>
<rect x="-42" y="-176" width="60" height="100" rx="6" fill="#e3f2fd" {OL}/>
{''.join(f'<circle cx="{-30+ (i%3)*18}" cy="{-160+(i//3)*22}" r="7" fill="{["#ec407a","#ffca28","#7e57c2","#26a69a"][i%4]}" stroke="#2f4a66" stroke-width="1.5"/>' for i in range(12))}
<rect x="26" y="-170" width="20" height="40" rx="4" fill="#37474f"/><circle cx="36" cy="-115" r="7" fill="{light}" stroke="#2f4a66" stroke-width="2"/>
<rect x="26" y="-100" width="20" height="8" rx="3" fill="#90a4ae"/>
<rect x="-40" y="-60" width="80" height="30" rx="6" fill="#263238" {OL}/>
<path d="M-60 -188 Q-30 -204 0 -194 Q30 -206 60 -188 Q30 -180 0 -186 Q-30 -178 -60 -188Z" fill="#fff"/>
{'<path d="M-10 -150 l6 -10 l6 10" fill="none" stroke="#fff" stroke-width="3"/>' if used else ''}'''
for f,u in ((1,False),(2,True)):
    w(f'automat_{f}.svg',(-62,-210,124,214),automat(u),lg('mach','#42a5f5','#1565c0'))

# ---- candy
w('candy.svg',(-30,-16,60,32),f'''<path d="M-14 0 L-27 -11 L-27 11Z" fill="#f48fb1" {OL}/><path d="M14 0 L27 -11 L27 11Z" fill="#f48fb1" {OL}/>
<ellipse cx="0" cy="0" rx="15" ry="12" fill="url(#cand)" {OL}/><path d="M-8 -8 Q0 0 -6 9 M4 -10 Q10 0 4 10" stroke="#fff" stroke-width="3" fill="none"/>''', rg('cand','#ff80ab','#d81b60'))

# ---- donut (giant), on a branch with a ribbon
w('donut.svg',(-90,-230,180,320),f'''<path d="M0 -228 V-70" stroke="#7b5238" stroke-width="5"/>
<circle cx="0" cy="0" r="80" fill="url(#dough)" {OL}/>
<path d="M-70 -20 Q-70 -74 0 -74 Q70 -74 70 -20 Q72 20 40 26 Q20 10 0 30 Q-24 14 -40 28 Q-74 18 -70 -20Z" fill="url(#icing)" stroke="#ad1457" stroke-width="3"/>
<circle cx="0" cy="-10" r="26" fill="#cfe3f4" {OL}/>
{''.join(f'<rect x="{x}" y="{y}" width="12" height="4" rx="2" fill="{c}" transform="rotate({r} {x} {y})"/>' for x,y,c,r in [(-50,-40,"#ffeb3b",30),(-30,-58,"#4fc3f7",-20),(10,-60,"#81c784",15),(40,-40,"#fff",60),(-55,0,"#4fc3f7",-40),(45,-6,"#ffeb3b",10)])}''',
  rg('dough','#ffcc80','#d48a3c')+lg('icing','#f8a5c8','#ec407a'))

# ---- candy box: normal, empty-shake, full
def box(full):
    c=''
    if full:
        c=''.join(f'<circle cx="{x}" cy="{y}" r="10" fill="{col}" stroke="#2f4a66" stroke-width="2"/>' for x,y,col in [(-30,-70,"#ec407a"),(-8,-74,"#ffca28"),(14,-70,"#7e57c2"),(34,-72,"#26a69a"),(-20,-84,"#ff7043"),(4,-88,"#ec407a"),(24,-84,"#ffca28"),(-40,-78,"#66bb6a"),(44,-80,"#7e57c2")])
    return f'''<path d="M-60 -60 L60 -60 L52 0 L-52 0Z" fill="url(#boxg)" {OL}/>{c}
<path d="M-64 -66 L64 -66 L60 -52 L-60 -52Z" fill="#fff3e0" {OL}/>
<path d="M-40 -40 Q0 -20 40 -40" fill="none" stroke="#fff" stroke-width="4"/><text x="0" y="-14" font-family="Sans" font-weight="bold" font-size="16" text-anchor="middle" fill="#fff">9</text>'''
w('box.svg',(-70,-100,140,104),box(False),lg('boxg','#ffb74d','#ef6c00'))
w('box_full.svg',(-70,-100,140,104),box(True),lg('boxg','#ffb74d','#ef6c00'))

# ---- ladder parts: bottom, middle, top
def ladder_part(k):
    rails = f'<rect x="-34" y="-80" width="10" height="82" rx="4" fill="url(#wood)" {OL}/><rect x="24" y="-80" width="10" height="82" rx="4" fill="url(#wood)" {OL}/>'
    rungs = ''.join(f'<rect x="-26" y="{y}" width="52" height="8" rx="3" fill="#c98b5b" stroke="#2f4a66" stroke-width="2.5"/>' for y in (-66,-40,-14))
    mark = ['<circle cx="0" cy="-88" r="0" fill="none"/>',
            '', ''][k]
    tops = {0:'<rect x="-40" y="-4" width="22" height="8" rx="3" fill="#6d4c41" stroke="#2f4a66" stroke-width="2.5"/><rect x="18" y="-4" width="22" height="8" rx="3" fill="#6d4c41" stroke="#2f4a66" stroke-width="2.5"/>',
            1:'',
            2:'<path d="M-36 -80 Q0 -104 36 -80" fill="none" stroke="#9b6236" stroke-width="8" stroke-linecap="round"/><path d="M-36 -80 Q0 -104 36 -80" fill="none" stroke="#2f4a66" stroke-width="2"/>'}[k]
    badge = f'<circle cx="0" cy="-40" r="11" fill="{["#ffca28","#4fc3f7","#ec407a"][k]}" stroke="#2f4a66" stroke-width="2.5"/>'
    return rails+rungs+tops+badge
for k in range(3):
    w(f'ladder_{k}.svg',(-44,-108,88,116),ladder_part(k),lg('wood','#d7a06b','#9b6236',False))
w('ladder_slot.svg',(-44,-84,88,90),'<rect x="-38" y="-80" width="76" height="84" rx="10" fill="#ffffff" fill-opacity="0.35" stroke="#ffffff" stroke-width="3" stroke-dasharray="8 6"/>')
w('ladder_hint.svg',(-50,-260,100,270),'<rect x="-44" y="-254" width="88" height="258" rx="14" fill="#fff59d" fill-opacity="0.35" stroke="#fbc02d" stroke-width="4" stroke-dasharray="10 8"/>')
w('ladder.svg',(-44,-250,88,256),f'''<rect x="-34" y="-240" width="10" height="242" rx="4" fill="url(#wood)" {OL}/><rect x="24" y="-240" width="10" height="242" rx="4" fill="url(#wood)" {OL}/>
{''.join(f'<rect x="-26" y="{y}" width="52" height="8" rx="3" fill="#c98b5b" stroke="#2f4a66" stroke-width="2.5"/>' for y in range(-226,0,26))}''',lg('wood','#d7a06b','#9b6236',False))

# ---- key, knife, dig spot
w('key.svg',(-34,-16,68,32),f'''<circle cx="-18" cy="0" r="13" fill="url(#gold)" {OL}/><circle cx="-18" cy="0" r="5" fill="#cfe3f4" stroke="#2f4a66" stroke-width="2"/>
<path d="M-5 -4 H30 V4 H24 V12 H18 V4 H12 V10 H6 V4 H-5Z" fill="url(#gold)" {OL}/>''', lg('gold','#ffe082','#f9a825'))
w('knife.svg',(-40,-14,80,28),f'''<path d="M-6 -8 H30 Q38 -8 38 0 L30 4 H-6Z" fill="url(#steel)" {OL}/><rect x="-36" y="-7" width="32" height="14" rx="5" fill="#8d5a3b" {OL}/>
<circle cx="-26" cy="0" r="2.5" fill="#ffe082"/><circle cx="-14" cy="0" r="2.5" fill="#ffe082"/>''', lg('steel','#eceff1','#90a4ae'))
w('dig_spot.svg',(-46,-30,92,40),f'''<ellipse cx="0" cy="0" rx="42" ry="14" fill="#a1887f" {OL}/><ellipse cx="0" cy="-4" rx="34" ry="9" fill="#fff"/>
<path d="M-14 -20 L14 4 M14 -20 L-14 4" stroke="#e53935" stroke-width="6" stroke-linecap="round"/>''')

# ---- hiding places: fir tree, lollipop; with Vessa peeking (frame 2)
def firTree():
    return pine(0,0,1.25,'#3f8a6e')
w('fir.svg',(-90,-200,180,210),firTree())
w('lolly.svg',(-80,-250,160,260),f'''<rect x="-8" y="-130" width="16" height="134" rx="6" fill="#fff" {OL}/>
<circle cx="0" cy="-180" r="66" fill="url(#lol)" {OL}/><path d="M0 -180 m-40 0 a40 40 0 1 1 40 40 a28 28 0 1 1 -28 -28 a16 16 0 1 1 16 16" fill="none" stroke="#fff" stroke-width="7"/>
<path d="M-40 -236 Q0 -256 40 -236 Q0 -226 -40 -236Z" fill="#fff"/>''', rg('lol','#ff8a80','#e53935'))
w('peek_hand.svg',(-14,-12,28,24),'<ellipse cx="0" cy="0" rx="11" ry="9" fill="#e53950" stroke="#2f4a66" stroke-width="2.5"/>')

# ---- warning sign semnI
w('warning.svg',(-40,-76,80,80),f'''<path d="M0 -72 L38 0 L-38 0Z" fill="#ffca28" stroke="#e65100" stroke-width="4" stroke-linejoin="round"/>
<rect x="-4" y="-52" width="8" height="30" rx="3" fill="#4e342e"/><circle cx="0" cy="-12" r="5" fill="#4e342e"/>''')

# ---- back button (come out of hiding)
w('come_out.svg',(-34,-34,68,68),f'''<circle cx="0" cy="0" r="30" fill="url(#btn)" {OL}/><path d="M-12 0 H12 M2 -10 L12 0 L2 10" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>''', rg('btn','#81c784','#2e7d32'))

# ---- option board and its buttons
w('option_board.svg',(-200,-110,400,220),f'''<rect x="-190" y="-100" width="380" height="200" rx="24" fill="url(#board)" stroke="#2f4a66" stroke-width="4"/>
<path d="M-190 -70 Q-150 -106 -100 -94 Q-50 -112 0 -96 Q60 -114 110 -94 Q160 -104 190 -70 L190 -80 Q190 -100 170 -100 L-170 -100 Q-190 -100 -190 -80Z" fill="#fff"/>
<path d="M-100 -100 V-140 M100 -100 V-140" stroke="#7b5238" stroke-width="5"/>''', lg('board','#8fbfe8','#4f86c6'))
def optbtn(icon, pressed):
    col = ('#fff176','#fbc02d') if not pressed else ('#ffb74d','#e65100')
    return (f'<circle cx="0" cy="{3 if pressed else 0}" r="48" fill="url(#ob)" {OL}/>'+icon), rg('ob',*col)
home='<path d="M-24 4 L0 -20 L24 4 M-16 -2 V22 H16 V-2" fill="none" stroke="#2f4a66" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"/><rect x="-6" y="8" width="12" height="14" fill="#2f4a66"/>'
again='<path d="M18 -12 A22 22 0 1 0 22 6" fill="none" stroke="#2f4a66" stroke-width="7" stroke-linecap="round"/><path d="M10 -22 L24 -12 L10 -2Z" fill="#2f4a66"/>'
for n,ic in ((1,home),(2,again)):
    for f,p in ((1,False),(2,True)):
        b,d=optbtn(ic,p); w(f'opt{n}_{f}.svg',(-54,-54,108,112),b,d)

# ---- troll (friendly, shaggy, blue-grey); facing left. walking poses a/b, catch pose, landscape asleep
def troll(pose):
    legs = {'a':'<path d="M-30 40 L-40 92 M20 40 L34 92" stroke="#5c6b8a" stroke-width="22" stroke-linecap="round"/>',
            'b':'<path d="M-24 40 L-14 92 M26 40 L12 92" stroke="#5c6b8a" stroke-width="22" stroke-linecap="round"/>',
            'c':'<path d="M-30 40 L-44 92 M24 40 L40 92" stroke="#5c6b8a" stroke-width="22" stroke-linecap="round"/>'}[pose]
    feet = {'a':'<ellipse cx="-48" cy="96" rx="20" ry="10" fill="#3e4a66"/><ellipse cx="28" cy="96" rx="20" ry="10" fill="#3e4a66"/>',
            'b':'<ellipse cx="-22" cy="96" rx="20" ry="10" fill="#3e4a66"/><ellipse cx="4" cy="96" rx="20" ry="10" fill="#3e4a66"/>',
            'c':'<ellipse cx="-52" cy="96" rx="20" ry="10" fill="#3e4a66"/><ellipse cx="34" cy="96" rx="20" ry="10" fill="#3e4a66"/>'}[pose]
    arms = {'a':'<path d="M-44 -20 Q-70 10 -62 40 M44 -20 Q66 10 70 36" fill="none" stroke="#7d8db0" stroke-width="20" stroke-linecap="round"/>',
            'b':'<path d="M-44 -20 Q-60 14 -72 34 M44 -20 Q60 14 56 42" fill="none" stroke="#7d8db0" stroke-width="20" stroke-linecap="round"/>',
            'c':'<path d="M-44 -20 Q-80 -50 -74 -90 M44 -20 Q80 -50 72 -92" fill="none" stroke="#7d8db0" stroke-width="20" stroke-linecap="round"/>'}[pose]
    mouth = '<ellipse cx="-30" cy="-48" rx="14" ry="10" fill="#5d1f2a" stroke="#2f4a66" stroke-width="2.5"/><path d="M-40 -54 l5 6 l5 -6 M-26 -54 l5 6 l5 -6" fill="#fff"/>' if pose=='c' else '<path d="M-44 -50 Q-30 -40 -16 -50" fill="none" stroke="#2f4a66" stroke-width="3.5" stroke-linecap="round"/><path d="M-40 -49 l3 6 l3 -5" fill="#fff" stroke="#2f4a66" stroke-width="1.5"/>'
    return f'''{legs}{feet}{arms}
<path d="M-56 -40 Q-64 50 -40 54 Q0 66 40 54 Q64 50 56 -40 Q40 -72 0 -72 Q-40 -72 -56 -40Z" fill="url(#fur)" {OL}/>
<path d="M-40 -10 Q0 10 40 -10 Q30 40 0 44 Q-30 40 -40 -10Z" fill="#b7c3dc" opacity="0.8"/>
<circle cx="-8" cy="-92" r="46" fill="url(#fur)" {OL}/>
<path d="M-30 -132 L-40 -160 L-16 -136 M12 -136 L20 -166 L28 -130" fill="#f5e6c8" stroke="#2f4a66" stroke-width="3" stroke-linejoin="round"/>
<path d="M-48 -120 Q-30 -150 0 -140 Q26 -150 36 -116 Q10 -128 -8 -124 Q-30 -132 -48 -120Z" fill="#4e5d80"/>
<circle cx="-28" cy="-96" r="9" fill="#fff" stroke="#2f4a66" stroke-width="2.5"/><circle cx="-4" cy="-98" r="9" fill="#fff" stroke="#2f4a66" stroke-width="2.5"/>
<circle cx="-31" cy="-95" r="4" fill="#2f4a66"/><circle cx="-7" cy="-97" r="4" fill="#2f4a66"/>
<ellipse cx="-38" cy="-76" rx="16" ry="12" fill="#9aa9c9" {OL}/>{mouth}'''
TD = rg('fur','#a9b7d6','#6b7ca3')
for p in 'abc':
    w(f'troll_{p}.svg',(-90,-170,180,280),troll(p),TD)
# troll in the landscape: sitting (frame 1 look), sleepy body (without head mouth), asleep
def troll_sit(sleep):
    eyes = ('<path d="M-34 -96 q6 5 12 0 M-12 -98 q6 5 12 0" fill="none" stroke="#2f4a66" stroke-width="3.5" stroke-linecap="round"/>' if sleep else
            '<circle cx="-28" cy="-96" r="9" fill="#fff" stroke="#2f4a66" stroke-width="2.5"/><circle cx="-4" cy="-98" r="9" fill="#fff" stroke="#2f4a66" stroke-width="2.5"/><circle cx="-26" cy="-94" r="4" fill="#2f4a66"/><circle cx="-2" cy="-96" r="4" fill="#2f4a66"/>')
    return f'''<ellipse cx="0" cy="58" rx="80" ry="14" fill="#b8d2ea"/>
<path d="M-60 56 Q-70 -20 -50 -44 Q0 -76 50 -44 Q70 -20 60 56Z" fill="url(#fur)" {OL}/>
<path d="M-40 -10 Q0 10 40 -10 Q30 40 0 44 Q-30 40 -40 -10Z" fill="#b7c3dc" opacity="0.8"/>
<ellipse cx="-40" cy="54" rx="24" ry="12" fill="#3e4a66"/><ellipse cx="40" cy="54" rx="24" ry="12" fill="#3e4a66"/>
<circle cx="-8" cy="-92" r="46" fill="url(#fur)" {OL}/>
<path d="M-30 -132 L-40 -160 L-16 -136 M12 -136 L20 -166 L28 -130" fill="#f5e6c8" stroke="#2f4a66" stroke-width="3" stroke-linejoin="round"/>
<path d="M-48 -120 Q-30 -150 0 -140 Q26 -150 36 -116 Q10 -128 -8 -124 Q-30 -132 -48 -120Z" fill="#4e5d80"/>
{eyes}<ellipse cx="-18" cy="-76" rx="16" ry="12" fill="#9aa9c9" {OL}/>
<path d="M-56 -20 Q-30 20 -10 16 M56 -20 Q30 20 10 16" fill="none" stroke="#7d8db0" stroke-width="18" stroke-linecap="round"/>'''
w('troll_sit.svg',(-90,-170,180,240),troll_sit(False),TD)
w('troll_sleep.svg',(-90,-170,180,240),troll_sit(True),TD)
w('zzz.svg',(-30,-40,60,44),'<text x="-20" y="0" font-family="Sans" font-weight="bold" font-size="22" fill="#fff" stroke="#2f4a66" stroke-width="1.5">z</text><text x="-4" y="-14" font-family="Sans" font-weight="bold" font-size="16" fill="#fff" stroke="#2f4a66" stroke-width="1.2">z</text><text x="8" y="-26" font-family="Sans" font-weight="bold" font-size="12" fill="#fff" stroke="#2f4a66" stroke-width="1">z</text>')
w('troll_mouth_closed.svg',(-14,-6,28,12),'<path d="M-12 -2 Q0 6 12 -2" fill="none" stroke="#2f4a66" stroke-width="3.5" stroke-linecap="round"/>')
w('troll_mouth_open.svg',(-14,-10,28,20),'<ellipse cx="0" cy="0" rx="11" ry="8" fill="#5d1f2a" stroke="#2f4a66" stroke-width="2.5"/>')

# ---- Vessa caught: the head with a surprised look over the coat is reused; add a fright mark
w('fright.svg',(-30,-30,60,60),'<path d="M-20 -20 L-8 -4 M0 -26 L0 -6 M20 -20 L8 -4" stroke="#e53935" stroke-width="5" stroke-linecap="round"/>')
# Vessa cutting: a little swinging arm with the knife is placed by the ladder figure
w('arm_knife.svg',(-10,-10,70,24),f'<path d="M0 0 H28" stroke="#e53950" stroke-width="12" stroke-linecap="round"/><circle cx="32" cy="0" r="7" fill="#f4bd98" stroke="#2f4a66" stroke-width="2"/><path d="M36 -4 H58 L52 4 H36Z" fill="#cfd8dc" stroke="#2f4a66" stroke-width="2"/>')
# candies flying (anim) and a big heart
w('heart.svg',(-30,-28,60,54),'<path d="M0 22 Q-30 0 -26 -14 Q-22 -28 0 -14 Q22 -28 26 -14 Q30 0 0 22Z" fill="#ec407a" stroke="#ad1457" stroke-width="3"/>')
w('cloud_angry.svg',(-40,-30,80,50),'<path d="M-30 14 Q-42 0 -26 -10 Q-20 -28 0 -20 Q18 -30 28 -12 Q42 0 30 14Z" fill="#78909c" stroke="#37474f" stroke-width="3"/><path d="M-8 14 L-14 28 L0 22 L-4 36" fill="none" stroke="#ffca28" stroke-width="4" stroke-linejoin="round"/>')

# ---- the dig board: sky and ground (a plain vertical gradient, so the bubble's cover can match it)
hb=['<rect x="-400" y="-240" width="800" height="480" fill="url(#dsky)"/>',
    '<path d="M-400 90 Q-200 70 0 86 Q200 100 400 84 L400 240 L-400 240Z" fill="url(#dground)" stroke="#c7def0" stroke-width="2"/>']
for x in (-360,-40,230,360):
    hb.append(pine(x, 96, 0.55, '#5a9c86'))
w('dig_board.svg',(-400,-240,800,480),'\n'.join(hb), lg('dsky','#7fa8e0','#d5e6f7')+lg('dground','#ffffff','#d2e4f3'))
# the hole: open, covered (snow mound)
w('hole.svg',(-62,-26,124,44),f'<ellipse cx="0" cy="0" rx="56" ry="18" fill="#6d4c41" {OL}/><ellipse cx="0" cy="4" rx="42" ry="10" fill="#3e2723"/>')
w('mound.svg',(-64,-40,128,60),f'<path d="M-60 14 Q-50 -30 0 -34 Q50 -30 60 14Z" fill="url(#mnd)" {OL}/>', lg('mnd','#ffffff','#cfe0ef'))
w('dirt.svg',(-20,-20,40,40),'<circle cx="0" cy="0" r="14" fill="#8d6e63" stroke="#4e342e" stroke-width="2"/>')
# pictures: 1 knife, 2 mitten, 3 star, 4 bell, 5 apple
pics = {
 1: f'<g transform="scale(1.6)"><path d="M-6 -8 H30 Q38 -8 38 0 L30 4 H-6Z" fill="url(#steel)" {OL}/><rect x="-36" y="-7" width="32" height="14" rx="5" fill="#8d5a3b" {OL}/></g>',
 2: f'<path d="M-20 30 L-24 -10 Q-24 -34 0 -34 Q22 -34 22 -10 L20 30Z" fill="#e53935" {OL}/><path d="M-22 -4 Q-40 -10 -36 -24 Q-30 -34 -20 -24" fill="#e53935" {OL}/><rect x="-24" y="24" width="48" height="12" rx="4" fill="#fff" {OL}/>',
 3: f'<path d="M0 -36 L10 -12 L36 -12 L15 4 L23 30 L0 15 L-23 30 L-15 4 L-36 -12 L-10 -12Z" fill="#ffd54f" {OL}/>',
 4: f'<path d="M-26 22 Q-26 -28 0 -30 Q26 -28 26 22Z" fill="#ffb300" {OL}/><rect x="-32" y="20" width="64" height="10" rx="4" fill="#ffb300" {OL}/><circle cx="0" cy="34" r="7" fill="#6d4c41" {OL}/>',
 5: f'<circle cx="0" cy="4" r="30" fill="#66bb6a" {OL}/><path d="M0 -24 Q4 -38 12 -40" fill="none" stroke="#6d4c41" stroke-width="4"/><path d="M4 -30 Q18 -42 26 -30 Q14 -22 4 -30Z" fill="#9ccc65" stroke="#2f4a66" stroke-width="2"/>',
}
for k,b in pics.items():
    w(f'pic_{k}.svg',(-62,-46,124,92),b,lg('steel','#eceff1','#90a4ae'))
# turn markers
w('marker_no.svg',(-18,-18,36,36),'<circle cx="0" cy="0" r="14" fill="#ffffff" fill-opacity="0.6" stroke="#2f4a66" stroke-width="3"/>')
w('marker_yes.svg',(-18,-18,36,36),'<circle cx="0" cy="0" r="14" fill="#66bb6a" stroke="#2f4a66" stroke-width="3"/><path d="M-7 0 L-2 6 L8 -6" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round"/>')
# the bubble of the dig game: a column of the board's own sky (so the strip shows only in the
# window) and the bubble's rim. Local units: the bubble is placed at scale 0.45, 70 px below the top.
S=0.55; BY=70
y1=(0-BY)/S; y2=(480-BY)/S
w('dig_bubble.svg',(-70,-620,140,1100),f'''<path fill-rule="evenodd" fill="url(#csky)" d="M-66 -610 H66 V452 H-66Z M-52 -44 Q-52 -52 -44 -52 H44 Q52 -52 52 -44 V44 Q52 52 44 52 H-44 Q-52 52 -52 44Z"/>
<path fill-rule="evenodd" fill="#ffffff" stroke="#2f4a66" stroke-width="5" stroke-linejoin="round" d="M-64 -50 Q-64 -64 -50 -64 H50 Q64 -64 64 -50 V50 Q64 64 50 64 H-20 L-64 104 L-40 64 H-50 Q-64 64 -64 50Z M-52 -44 Q-52 -52 -44 -52 H44 Q52 -52 52 -44 V44 Q52 52 44 52 H-44 Q-52 52 -52 44Z"/>''',
  f'<linearGradient id="csky" gradientUnits="userSpaceOnUse" x1="0" y1="{y1:.2f}" x2="0" y2="{y2:.2f}"><stop offset="0" stop-color="#7fa8e0"/><stop offset="1" stop-color="#d5e6f7"/></linearGradient>')
w('banner3.svg',(-4,-30,344,60),'<rect x="0" y="-26" width="336" height="52" rx="26" fill="url(#bb)" stroke="#2f4a66" stroke-width="3"/><path d="M14 -22 Q100 -34 180 -24 Q260 -34 322 -22 Q260 -16 180 -20 Q100 -14 14 -22Z" fill="#fff"/>'+''.join(f'<circle cx="{30+46*i}" cy="0" r="19" fill="#ffffff" fill-opacity="0.45" stroke="#ffffff" stroke-width="2"/>' for i in range(5)), lg('bb','#b3e5fc','#4fa3e0'))

w('donut_fallen.svg',(-90,-90,180,180),open(D+'donut.svg').read().split('\n',2)[2].rsplit('</svg>',1)[0].replace('<path d="M0 -228 V-70" stroke="#7b5238" stroke-width="5"/>',''), rg('dough','#ffcc80','#d48a3c')+lg('icing','#f8a5c8','#ec407a'))
