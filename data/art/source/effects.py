"""Effect frames (256 x 256 unless noted), full-screen overlays (760 x 1400), particle sprites,
the vacuum cleaner, the blind-mode light and eye."""
import math, random
from common import P, svg, write, mix, lighten, darken, radial, linear, star_path

INK = P['ink']
C = 128  # centre of a 256 effect
FR = 4


def burst(t, fill, edge, n=8, r0=30, r1=110, inner=0.45, op=None):
    """Spiky impact star growing over the frames."""
    k = [0.45, 1.0, 0.9, 0.7][t]
    ro = r0 + (r1 - r0) * k
    o = op if op is not None else [1, 1, 0.75, 0.35][t]
    return f'<path d="{star_path(C, C, ro, ro * inner, n, -90 + t * 6)}" fill="{fill}" stroke="{edge}" stroke-width="5" stroke-linejoin="round" opacity="{o}"/>'


def rays(t, col, n=10, r_in=40, r_out=120, w=8, rot=0):
    k = [0.3, 0.7, 1.0, 1.15][t]
    o = [1, 1, 0.7, 0.3][t]
    out = []
    for i in range(n):
        a = math.radians(rot + i * 360 / n)
        a0, a1 = r_in * k + 10, r_out * k
        out.append(f'<path d="M{C + a0 * math.cos(a):.1f},{C + a0 * math.sin(a):.1f} L{C + a1 * math.cos(a):.1f},{C + a1 * math.sin(a):.1f}" stroke="{col}" stroke-width="{w}" stroke-linecap="round" opacity="{o}"/>')
    return ''.join(out)


def ring(t, col, r0=20, r1=118, w0=22, op_list=(1, 0.9, 0.6, 0.25)):
    k = [0.2, 0.55, 0.85, 1.0][t]
    r = r0 + (r1 - r0) * k
    w = max(3, w0 * (1 - k * 0.8))
    return f'<circle cx="{C}" cy="{C}" r="{r:.1f}" fill="none" stroke="{col}" stroke-width="{w:.1f}" opacity="{op_list[t]}"/>'


def dots(t, col, n, seed, rmax=110, size=8, edge=INK):
    rnd = random.Random(seed)
    out = []
    k = [0.35, 0.7, 0.95, 1.1][t]
    o = [1, 1, 0.7, 0.3][t]
    for i in range(n):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(0.5, 1.0) * rmax * k
        s = size * rnd.uniform(0.6, 1.2) * (1.1 - 0.2 * t)
        out.append(f'<circle cx="{C + d * math.cos(a):.1f}" cy="{C + d * math.sin(a):.1f}" r="{s:.1f}" fill="{col}" stroke="{edge}" stroke-width="2.4" opacity="{o}"/>')
    return ''.join(out)


def cloud(cx, cy, r, fill, edge=INK, op=1.0, seed=1, n=7):
    rnd = random.Random(seed)
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n
        rr = r * rnd.uniform(0.45, 0.6)
        out.append((cx + r * 0.55 * math.cos(a), cy + r * 0.5 * math.sin(a), rr))
    edge_s = ''.join(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{rr + 2.5:.1f}" fill="{edge}"/>' for x, y, rr in out)
    body = ''.join(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{rr:.1f}" fill="{fill}"/>' for x, y, rr in out)
    body += f'<circle cx="{cx}" cy="{cy}" r="{r * 0.55:.1f}" fill="{fill}"/>'
    hl = f'<circle cx="{cx - r * 0.3:.1f}" cy="{cy - r * 0.3:.1f}" r="{r * 0.18:.1f}" fill="#ffffff" opacity="0.5"/>'
    return f'<g opacity="{op}">{edge_s}{body}{hl}</g>'


def sparkles(t, col, seed, n=6, rmax=100, edge=INK):
    rnd = random.Random(seed)
    out = []
    k = [0.4, 0.75, 1.0, 1.1][t]
    o = [1, 1, 0.8, 0.35][t]
    for i in range(n):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(0.4, 1) * rmax * k
        s = rnd.uniform(8, 14)
        out.append(f'<path d="{star_path(C + d * math.cos(a), C + d * math.sin(a), s, s * 0.35, 4)}" fill="{col}" stroke="{edge}" stroke-width="2" stroke-linejoin="round" opacity="{o}"/>')
    return ''.join(out)


def E(name, frames_fn, w=256, h=256):
    for t in range(FR):
        body, defs = frames_fn(t)
        write(f'effects/{name}_{t}.svg', svg(w, h, body, defs))


# ---- item hit effects --------------------------------------------------------------------------

def fx_swatter(t):
    # the swatter head slams down (frames 0-1), then a green-gold impact (2-3)
    body = ''
    if t <= 1:
        sc = [1.25, 1.0][t]
        op = [0.7, 1][t]
        mesh = ''.join(f'<path d="M{-30 + i * 12},-36 v72" stroke="{darken(P["green"], 0.35)}" stroke-width="3"/>'
                       f'<path d="M-38,{-30 + i * 12} h76" stroke="{darken(P["green"], 0.35)}" stroke-width="3"/>' for i in range(6))
        body += (f'<g opacity="{op}" transform="translate({C},{C}) scale({sc}) rotate(-12)">'
                 f'<rect x="-8" y="40" width="16" height="80" rx="8" fill="{P["red"]}" stroke="{INK}" stroke-width="5"/>'
                 f'<rect x="-46" y="-46" width="92" height="92" rx="20" fill="{P["green"]}" stroke="{INK}" stroke-width="5"/>{mesh}</g>')
    if t >= 1:
        body += burst(t, '#fff6b0', INK, 10, 30, 116, 0.5) + rays(t, P['green'], 8, 50, 124, 9, 22)
    return body, ''


def fx_firework(t):
    cols = [P['red'], P['lamp1'], P['blue'], P['green'], P['lilac'], P['lamp2']]
    body = ''
    if t == 0:
        body += f'<circle cx="{C}" cy="{C}" r="26" fill="#fff6d0" stroke="{INK}" stroke-width="4"/>' + burst(0, P['lamp1'], INK, 12, 40, 80, 0.4)
    else:
        k = [0, 0.6, 0.9, 1.05][t]
        for i in range(12):
            a = math.radians(i * 30)
            r = 118 * k
            x, y = C + r * math.cos(a), C + r * math.sin(a)
            col = cols[i % len(cols)]
            o = [1, 1, 0.85, 0.4][t]
            body += (f'<path d="M{C + r * 0.4 * math.cos(a):.1f},{C + r * 0.4 * math.sin(a):.1f} L{x:.1f},{y:.1f}" stroke="{col}" stroke-width="7" stroke-linecap="round" opacity="{o * 0.8}"/>'
                     f'<path d="{star_path(x, y, 13, 5, 5)}" fill="{col}" stroke="{INK}" stroke-width="2.4" stroke-linejoin="round" opacity="{o}"/>')
        body += f'<circle cx="{C}" cy="{C}" r="{[0, 30, 20, 8][t]}" fill="#fffbe0" opacity="{[0, 1, 0.7, 0.3][t]}"/>'
    return body, ''


def fx_nunchucks(t):
    body = ''
    a0 = t * 70
    for j in range(3):
        r = 60 + j * 18
        body += (f'<path d="M{C + r * math.cos(math.radians(a0 + j * 40)):.1f},{C + r * math.sin(math.radians(a0 + j * 40)):.1f} '
                 f'A{r},{r} 0 0 1 {C + r * math.cos(math.radians(a0 + j * 40 + 110)):.1f},{C + r * math.sin(math.radians(a0 + j * 40 + 110)):.1f}" '
                 f'fill="none" stroke="{lighten(P["wood2"], 0.3 + j * 0.15)}" stroke-width="{12 - j * 3}" stroke-linecap="round" opacity="{[1, 0.9, 0.7, 0.35][t]}"/>')
    if t >= 1:
        body += burst(t, '#fff3c4', INK, 6, 20, 70, 0.45)
    body += (f'<g transform="rotate({a0 + 20},{C},{C})"><rect x="{C - 9}" y="{C - 88}" width="18" height="56" rx="8" fill="{P["wood2"]}" stroke="{INK}" stroke-width="4" opacity="{[1, 1, 0.8, 0.4][t]}"/></g>')
    return body, ''


def fx_chili(t):
    flames = ''
    k = [0.5, 0.9, 1.0, 0.8][t]
    o = [1, 1, 0.8, 0.35][t]
    for i in range(7):
        a = math.radians(-90 + (i - 3) * 28)
        r = 96 * k * (1 if i % 2 else 0.8)
        x, y = C + r * math.cos(a), C + 20 + r * math.sin(a)
        flames += (f'<path d="M{C + 20 * math.cos(a + 1.2):.1f},{C + 20 + 20 * math.sin(a + 1.2):.1f} Q{x:.1f},{y + 20:.1f} {x:.1f},{y:.1f} '
                   f'Q{x - 6:.1f},{y + 30:.1f} {C + 20 * math.cos(a - 1.2):.1f},{C + 20 + 20 * math.sin(a - 1.2):.1f} Z" fill="{P["lamp2"] if i % 2 else P["red"]}" stroke="{INK}" stroke-width="3.4" stroke-linejoin="round"/>')
    body = (f'<g opacity="{o}">{flames}<ellipse cx="{C}" cy="{C + 30}" rx="{70 * k:.1f}" ry="{30 * k:.1f}" fill="{P["blood"]}" stroke="{INK}" stroke-width="4"/>'
            f'<ellipse cx="{C}" cy="{C + 26}" rx="{40 * k:.1f}" ry="{12 * k:.1f}" fill="{P["lamp1"]}" opacity="0.8"/></g>') + dots(t, P['red'], 7, 3, 110, 7)
    return body, ''


def fx_gas(t):
    body = cloud(C, C, 46 + 26 * t, '#a8e07a', INK, [1, 0.9, 0.7, 0.35][t], seed=11)
    body += cloud(C + 40, C - 30, 26 + 12 * t, '#c8f09a', INK, [1, 0.9, 0.7, 0.35][t], seed=12, n=5)
    body += dots(t, '#dfffc0', 6, 13, 110, 6)
    return body, ''


def fx_closestool(t):
    # the helmet's counter-hit: the seat ring swings into the biter, then a bonk and a splash of clean water
    body = ''
    if t >= 1:
        body += burst(t, '#dff4ff', INK, 8, 26, 104, 0.5, op=[0, 1, 0.75, 0.3][t])
        body += ring(t, P['gold'], 30, 118, 14, (0, 0.9, 0.6, 0.25))
        body += dots(t, '#bfe8ff', 8, 23, 116, 7)
    if t == 0:
        body += ''.join(f'<path d="M{C - 96},{C + 10 + i * 18} Q{C - 70},{C - 40 + i * 14} {C - 30},{C - 56 + i * 12}" fill="none" '
                        f'stroke="#eaf4ff" stroke-width="{7 - i * 2}" stroke-linecap="round" opacity="0.8"/>' for i in range(3))
    if t <= 1:
        sc, op = [0.9, 0.78][t], [0.85, 1][t]
        body += (f'<g opacity="{op}" transform="translate({C},{C}) rotate({[-40, -8][t]}) scale({sc})">'
                 f'<path d="M0,-62 C52,-62 58,-10 50,18 C42,48 20,58 0,58 C-20,58 -42,48 -50,18 C-58,-10 -52,-62 0,-62 Z '
                 f'M0,-44 C-30,-44 -36,-14 -32,8 C-28,32 -14,40 0,40 C14,40 28,32 32,8 C36,-14 30,-44 0,-44 Z" '
                 f'fill="#ffffff" fill-rule="evenodd" stroke="{INK}" stroke-width="5"/>'
                 f'<path d="M-40,-30 C-30,-50 -14,-54 0,-54" fill="none" stroke="#dfe6ff" stroke-width="5" stroke-linecap="round"/></g>')
    if t >= 2:
        body += sparkles(t, '#ffffff', 21, 4, 96)
    return body, ''


def bolt_path(x0, y0, x1, y1, seed, n=6, jag=14):
    """A jagged lightning line from (x0, y0) to (x1, y1)."""
    rnd = random.Random(seed)
    dx, dy = x1 - x0, y1 - y0
    ln = math.hypot(dx, dy) or 1
    px, py = -dy / ln, dx / ln
    pts = [(x0, y0)]
    for i in range(1, n):
        f = i / n
        j = rnd.uniform(-jag, jag)
        pts.append((x0 + dx * f + px * j, y0 + dy * f + py * j))
    pts.append((x1, y1))
    return 'M' + ' L'.join(f'{x:.1f},{y:.1f}' for x, y in pts)


def fx_electric(t):
    # the zap: a white-blue flash, lightning arcs leaping out from the target, a crackling mesh ring
    k = [0.45, 1.0, 0.85, 0.7][t]
    o = [1, 1, 0.8, 0.35][t]
    defs = radial('zg', [(0, '#ffffff', 1), (0.4, '#bfe8ff', 0.85), (1, P['blue'], 0)])
    body = f'<circle cx="{C}" cy="{C}" r="{[40, 96, 80, 60][t]}" fill="url(#zg)" opacity="{o}"/>'
    for i in range(7):
        a = math.radians(i * 360 / 7 + t * 21)
        r = 104 * k
        d = bolt_path(C + 16 * math.cos(a), C + 16 * math.sin(a), C + r * math.cos(a), C + r * math.sin(a), 100 + i * 7 + t, 5, 9)
        body += (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="9" stroke-linecap="round" stroke-linejoin="round" opacity="{o}"/>'
                 f'<path d="{d}" fill="none" stroke="{P["lamp1"] if i % 2 else "#dff4ff"}" stroke-width="4.4" stroke-linecap="round" stroke-linejoin="round" opacity="{o}"/>')
    if t >= 1:
        r = [0, 56, 84, 100][t]
        body += (f'<circle cx="{C}" cy="{C}" r="{r}" fill="none" stroke="{P["blue"]}" stroke-width="6" stroke-dasharray="6 10" opacity="{o}" transform="rotate({t * 20},{C},{C})"/>')
        body += burst(t, '#fffbe0', INK, 8, 16, 56, 0.45, op=[0, 1, 0.7, 0.25][t])
    body += sparkles(t, P['lamp0'], 111, 5, 110)
    return body, defs


def light_electric(t):
    # the light of the zap flickers: bright, big, dimmer, a last flash, for the light layer (white only)
    defs = radial('le', [(0, '#ffffff', 1), (0.45, '#ffffff', 0.85), (1, '#ffffff', 0)])
    r = [70, 128, 88, 104][t]
    op = [0.9, 1, 0.55, 0.3][t]
    star = f'<path d="{star_path(128, 128, r * 0.98, r * 0.55, 7, -90 + t * 13)}" fill="#ffffff" opacity="{op * 0.35:.2f}"/>'
    return f'<circle cx="128" cy="128" r="{r}" fill="url(#le)" opacity="{op}"/>' + star, defs


def fx_hand(t):
    body = burst(t, '#fff3b0', INK, 8, 26, 100, 0.5) + rays(t, '#ffffff', 8, 40, 110, 7, 22)
    if t <= 2:
        body += ''.join(f'<circle cx="{C + dx}" cy="{C + dy}" r="{r}" fill="{P["blood"]}" stroke="{P["blood_dark"]}" stroke-width="2" opacity="{[0.9, 0.8, 0.4][t]}"/>' for dx, dy, r in ((-8, 4, 7), (12, -6, 5), (4, 14, 4)))
    return body, ''


def fx_hit_air(t):
    body = ring(t, '#ffffff', 14, 90, 14, (0.9, 0.7, 0.45, 0.2))
    body += dots(t, '#e8e2ff', 6, 31, 86, 6, edge='#8c80c0')
    return body, ''


def slipper(sc, rot, op):
    return (f'<g opacity="{op}" transform="translate({C},{C}) rotate({rot}) scale({sc})">'
            f'<path d="M-34,-70 C-10,-92 30,-88 38,-56 L40,60 C40,90 -40,92 -40,60 Z" fill="{P["blue"]}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
            f'<path d="M-30,-62 C-8,-80 24,-78 30,-52 L32,54 C30,76 -32,78 -32,54 Z" fill="{P["lilac"]}"/>'
            f'<path d="M-42,-20 C-40,-50 40,-50 42,-20 L42,0 C20,-12 -20,-12 -42,0 Z" fill="{P["blue_dark"]}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
            f'<path d="M-24,20 v36 M0,24 v36 M24,20 v36" stroke="{P["blue"]}" stroke-width="5" stroke-linecap="round" opacity="0.6"/></g>')


def fx_slipper(t):
    body = ''
    if t <= 2:
        body += slipper([1.5, 1.05, 1.0][t], [-30, -12, -10][t], [0.6, 1, 1][t])
    if t >= 1:
        body += burst(t, '#fff3b0', INK, 10, 40, 124, 0.5, op=[0, 0.9, 0.75, 0.5][t]) if t >= 2 else ''
        body += rays(t, '#ffffff', 10, 50, 124, 8)
    return body, ''


def splat(k, seed, col=P['blood'], edge=P['blood_dark']):
    rnd = random.Random(seed)
    n = 11
    pts = []
    for i in range(n * 2):
        a = 2 * math.pi * i / (n * 2)
        r = (rnd.uniform(62, 80) if i % 2 == 0 else rnd.uniform(38, 50)) * k
        pts.append((C + r * math.cos(a), C + r * math.sin(a)))
    d = f'M{pts[0][0]:.1f},{pts[0][1]:.1f} ' + ' '.join(f'Q{pts[i][0]:.1f},{pts[i][1]:.1f} {(pts[i][0] + pts[(i + 1) % len(pts)][0]) / 2:.1f},{(pts[i][1] + pts[(i + 1) % len(pts)][1]) / 2:.1f}' for i in range(1, len(pts))) + ' Z'
    drops = ''
    for i in range(6):
        a = rnd.uniform(0, 2 * math.pi)
        r = rnd.uniform(88, 112) * k
        drops += f'<circle cx="{C + r * math.cos(a):.1f}" cy="{C + r * math.sin(a):.1f}" r="{rnd.uniform(5, 10) * k:.1f}" fill="{col}" stroke="{edge}" stroke-width="3"/>'
    return (f'<path d="{d}" fill="{col}" stroke="{edge}" stroke-width="5" stroke-linejoin="round"/>{drops}'
            f'<ellipse cx="{C - 18 * k:.1f}" cy="{C - 20 * k:.1f}" rx="{14 * k:.1f}" ry="{9 * k:.1f}" fill="#ffffff" opacity="0.45"/>')


def fx_dead(t):
    k = [0.55, 0.95, 1.0, 1.0][t]
    o = [1, 1, 0.8, 0.45][t]
    body = f'<g opacity="{o}">{splat(k, 42)}</g>'
    if t >= 2:
        # a tiny friendly ghost wing floating away
        y = C - 30 - (t - 2) * 24
        body += f'<path d="M{C + 40},{y} c10,-18 30,-14 26,4 c-4,12 -20,10 -26,-4 Z" fill="#eef2ff" stroke="{INK}" stroke-width="3" opacity="{[0, 0, 0.9, 0.5][t]}"/>'
    return body, ''


def fx_dodge(t):
    body = ''
    o = [0.9, 0.75, 0.5, 0.25][t]
    for i in range(5):
        y = C - 50 + i * 25
        x0 = C - 90 + t * 12
        body += f'<path d="M{x0},{y} h{70 + (i % 2) * 40}" stroke="#e8f2ff" stroke-width="7" stroke-linecap="round" opacity="{o}"/>'
    body += f'<ellipse cx="{C + 20 - t * 10}" cy="{C}" rx="{44 + t * 6}" ry="{30 + t * 4}" fill="none" stroke="#bfe0ff" stroke-width="6" stroke-dasharray="14 10" opacity="{o}"/>'
    return body, ''


def fx_heal(t):
    body = ''
    o = [1, 1, 0.8, 0.4][t]
    for i, (x, y0, s) in enumerate([(C, C + 10, 1.3), (C - 56, C + 40, 0.8), (C + 54, C + 30, 0.9), (C - 20, C + 70, 0.6), (C + 30, C + 80, 0.7)]):
        y = y0 - t * 22 - i * 4
        a, b = 16 * s, 6 * s
        body += (f'<path d="M{x - b},{y - a} h{2 * b} v{a - b} h{a - b} v{2 * b} h{-(a - b)} v{a - b} h{-2 * b} v{-(a - b)} h{-(a - b)} v{-2 * b} h{a - b} Z" '
                 f'fill="{P["green"]}" stroke="{INK}" stroke-width="3" stroke-linejoin="round" opacity="{o}"/>')
    body += ring(t, '#b8f0a8', 30, 110, 14, (0.8, 0.6, 0.4, 0.15)) + sparkles(t, '#eaffd8', 51, 5, 100)
    return body, ''


def fx_convert(t):
    body = ''
    o = [0.9, 1, 0.9, 0.5][t]
    for j in range(3):
        pts = []
        for i in range(40):
            a = math.radians(i * 18 + j * 120 + t * 50)
            r = 8 + i * 2.6 * [0.6, 0.9, 1.0, 1.05][t]
            pts.append(f'{C + r * math.cos(a):.1f},{C + r * math.sin(a):.1f}')
        col = [P['violet'], P['lilac'], '#8cf07a'][j]
        body += f'<polyline points="{" ".join(pts)}" fill="none" stroke="{INK}" stroke-width="9" stroke-linecap="round" opacity="{o}"/>'
        body += f'<polyline points="{" ".join(pts)}" fill="none" stroke="{col}" stroke-width="5" stroke-linecap="round" opacity="{o}"/>'
    body += sparkles(t, '#f0e8ff', 61, 4, 100)
    return body, ''


def fx_spore(t):
    body = cloud(C, C, 40 + 24 * t, '#b58ad8', INK, [1, 0.9, 0.7, 0.35][t], seed=71)
    body += dots(t, '#8cf07a', 12, 72, 118, 6)
    return body, ''


def fx_summon(t):
    body = ''
    o = [0.9, 1, 0.85, 0.4][t]
    r = [50, 88, 104, 112][t]
    body += f'<ellipse cx="{C}" cy="{C}" rx="{r}" ry="{r}" fill="{P["violet"]}" fill-opacity="0.25" stroke="{P["lilac"]}" stroke-width="8" opacity="{o}"/>'
    body += f'<circle cx="{C}" cy="{C}" r="{r * 0.72:.1f}" fill="none" stroke="#f0e8ff" stroke-width="4" stroke-dasharray="10 8" opacity="{o}" transform="rotate({t * 25},{C},{C})"/>'
    for i in range(6):
        a = math.radians(i * 60 + t * 20)
        body += f'<path d="{star_path(C + r * math.cos(a), C + r * math.sin(a), 10, 4, 4)}" fill="#ffffff" stroke="{INK}" stroke-width="2" opacity="{o}"/>'
    return body, ''


def fx_poison(t):
    body = ''
    rnd = random.Random(81)
    o = [1, 1, 0.8, 0.4][t]
    for i in range(7):
        x = C + rnd.uniform(-60, 60)
        y = C + 40 - t * 26 - rnd.uniform(0, 50)
        r = rnd.uniform(8, 18) * (1 + t * 0.1)
        body += (f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="#9b6ad0" fill-opacity="0.75" stroke="{INK}" stroke-width="3" opacity="{o}"/>'
                 f'<circle cx="{x - r * 0.35:.1f}" cy="{y - r * 0.35:.1f}" r="{r * 0.25:.1f}" fill="#ffffff" opacity="{o * 0.7}"/>')
    return body, ''


def snow(cx, cy, r, rot=0, col='#e6fbff'):
    arms = ''
    for i in range(6):
        a = math.radians(rot + i * 60)
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        bx, by = cx + r * 0.6 * math.cos(a), cy + r * 0.6 * math.sin(a)
        arms += f'M{cx},{cy} L{x:.1f},{y:.1f} '
        for s in (-1, 1):
            b = a + s * math.radians(40)
            arms += f'M{bx:.1f},{by:.1f} L{bx + r * 0.3 * math.cos(b):.1f},{by + r * 0.3 * math.sin(b):.1f} '
    return (f'<path d="{arms}" stroke="{INK}" stroke-width="{r * 0.22 + 4:.1f}" stroke-linecap="round" fill="none"/>'
            f'<path d="{arms}" stroke="{col}" stroke-width="{r * 0.22:.1f}" stroke-linecap="round" fill="none"/>')


def fx_slow(t):
    o = [1, 1, 0.8, 0.4][t]
    body = f'<g opacity="{o}">{snow(C, C, [60, 80, 84, 86][t], t * 15)}</g>' + sparkles(t, '#e6fbff', 91, 5, 110)
    return body, ''


# ---- full-screen overlays, particles, vacuum, blind mode ---------------------------------------

FW, FH = 760, 1400


def gas_bomb(t):
    defs = radial('gb', [(0, '#b8f08a', [0.2, 0.45, 0.6, 0.3][t]), (0.7, '#8ad060', [0.35, 0.6, 0.7, 0.35][t]), (1, '#4f9a48', [0.5, 0.75, 0.8, 0.4][t])])
    body = f'<rect width="{FW}" height="{FH}" fill="url(#gb)"/>'
    rnd = random.Random(101)
    for i in range(14):
        x, y = rnd.uniform(0, FW), rnd.uniform(0, FH)
        r = rnd.uniform(90, 170) * [0.6, 0.9, 1.0, 1.1][t]
        body += f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.0f}" fill="#d4f8b0" opacity="{[0.15, 0.3, 0.35, 0.15][t]}"/>'
    return body, defs


def screen_flash(col, name):
    defs = radial('sf', [(0, col, 0), (0.55, col, 0.05), (1, col, 0.75)], r='75%')
    write(f'effects/{name}.svg', svg(FW, FH, f'<rect width="{FW}" height="{FH}" fill="url(#sf)"/>', defs))


def hurt_vignette(col, name):
    # Clear over the middle of the field, so the sleeper and the bed never sit under a tinted patch;
    # the red comes in from the edges along an eased ramp that shows no ring at any window shape.
    ramp = [(0, col, 0), (0.6, col, 0)] + [(round(0.6 + 0.4 * t / 8, 3), col, round(0.75 * (t / 8) ** 2, 3))
                                           for t in range(1, 9)]
    defs = radial('hv', ramp, r='50%')
    write(f'effects/{name}.svg', svg(FW, FH, f'<rect width="{FW}" height="{FH}" fill="url(#hv)"/>', defs))


def particles():
    write('effects/particle_scent_petal.svg', svg(48, 48,
          f'<path d="M24,4 C40,10 42,32 24,44 C6,32 8,10 24,4 Z" fill="#ffb8dc" stroke="{INK}" stroke-width="2.6"/>'
          f'<path d="M24,10 V38" stroke="#ff8fc8" stroke-width="2.4" stroke-linecap="round"/>'))
    write('effects/particle_scent_puff.svg', svg(64, 64, cloud(32, 32, 26, '#ffd6ec', INK, 0.9, seed=3, n=6)))
    write('effects/particle_scent_note.svg', svg(48, 48,
          f'<path d="M14,40 c-6,-14 14,-10 10,-22 c-2,-8 8,-12 14,-8" fill="none" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>'
          f'<path d="M14,40 c-6,-14 14,-10 10,-22 c-2,-8 8,-12 14,-8" fill="none" stroke="#ff8fc8" stroke-width="4" stroke-linecap="round"/>'))
    write('effects/particle_cold_flake.svg', svg(48, 48, snow(24, 24, 18)))
    write('effects/particle_cold_mist.svg', svg(96, 64, cloud(48, 32, 36, '#eefbff', INK, 0.8, seed=8, n=6)))
    write('effects/particle_ice_shard.svg', svg(32, 48,
          f'<path d="M16,2 L28,24 L16,46 L4,24 Z" fill="#c8f2ff" stroke="{INK}" stroke-width="2.6" stroke-linejoin="round"/>'
          f'<path d="M16,8 L12,24" stroke="#ffffff" stroke-width="2.4" stroke-linecap="round"/>'))
    write('effects/particle_gas_puff.svg', svg(64, 64, cloud(32, 32, 26, '#c8f09a', INK, 0.9, seed=4, n=6)))
    write('effects/particle_spark.svg', svg(32, 32, f'<path d="{star_path(16, 16, 14, 5, 4)}" fill="#fff6c0" stroke="{INK}" stroke-width="2"/>'))


def vacuum_parts():
    # The machine stands at the bottom of the screen, nozzle up; 360 x 300
    body = (f'<ellipse cx="180" cy="280" rx="150" ry="16" fill="#1a1030" opacity="0.3"/>'
            f'<path d="M120,150 C60,140 60,60 120,40 L150,30" fill="none" stroke="{INK}" stroke-width="30" stroke-linecap="round"/>'
            f'<path d="M120,150 C60,140 60,60 120,40 L150,30" fill="none" stroke="{P["grey"]}" stroke-width="20" stroke-linecap="round" stroke-dasharray="12 4"/>'
            f'<ellipse cx="180" cy="200" rx="150" ry="82" fill="{P["violet"]}" stroke="{INK}" stroke-width="6"/>'
            f'<ellipse cx="180" cy="184" rx="118" ry="50" fill="{P["lilac"]}" opacity="0.7"/>'
            f'<ellipse cx="140" cy="168" rx="40" ry="16" fill="#ffffff" opacity="0.5"/>'
            f'<rect x="230" y="170" width="60" height="40" rx="12" fill="{P["night1"]}" stroke="{INK}" stroke-width="5"/>'
            f'<circle cx="248" cy="190" r="9" fill="{P["red"]}" stroke="{INK}" stroke-width="3"/><circle cx="274" cy="190" r="9" fill="{P["green"]}" stroke="{INK}" stroke-width="3"/>'
            f'<circle cx="80" cy="262" r="26" fill="{P["night1"]}" stroke="{INK}" stroke-width="6"/><circle cx="80" cy="262" r="9" fill="{P["grey"]}"/>'
            f'<circle cx="280" cy="262" r="26" fill="{P["night1"]}" stroke="{INK}" stroke-width="6"/><circle cx="280" cy="262" r="9" fill="{P["grey"]}"/>')
    write('effects/vacuum_body.svg', svg(360, 300, body))
    # nozzle: the mouth that swallows, opening toward the top; 200 x 140, mouth centre at (100, 40)
    noz = (f'<path d="M70,136 L78,70 L122,70 L130,136 Z" fill="{P["grey_dark"]}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
           f'<path d="M20,40 C20,10 180,10 180,40 L160,78 L40,78 Z" fill="{P["grey"]}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
           f'<ellipse cx="100" cy="36" rx="72" ry="16" fill="{P["night0"]}" stroke="{INK}" stroke-width="5"/>'
           f'<path d="M44,60 H156" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.5"/>')
    write('effects/vacuum_nozzle.svg', svg(200, 140, noz))
    # suction streaks pulled into the mouth (3 frames, 256 x 256, mouth at the bottom centre)
    for t in range(3):
        b = ''
        for i in range(7):
            a = math.radians(-160 + i * 23)
            r0 = 230 - ((t * 40 + i * 28) % 180)
            x0, y0 = 128 + r0 * math.cos(a), 240 + r0 * math.sin(a)
            x1, y1 = 128 + (r0 - 60) * math.cos(a), 240 + (r0 - 60) * math.sin(a)
            b += f'<path d="M{x0:.1f},{y0:.1f} L{x1:.1f},{y1:.1f}" stroke="#eaf4ff" stroke-width="7" stroke-linecap="round" opacity="{0.35 + 0.5 * (1 - r0 / 230):.2f}"/>'
        write(f'effects/vacuum_suction_{t}.svg', svg(256, 256, b))
    # swallow gulp on the nozzle (3 frames)
    for t in range(3):
        write(f'effects/vacuum_swallow_{t}.svg', svg(200, 140,
              f'<g transform="translate(100,40) scale({[1.0, 1.25, 1.05][t]},{[1.0, 0.8, 1.0][t]}) translate(-100,-40)">{noz}</g>'
              + (f'<path d="{star_path(100, 24, 22, 8, 6)}" fill="#fff3b0" stroke="{INK}" stroke-width="3" opacity="{[0, 1, 0.5][t]}"/>' if t else '')))


def blind():
    # the light that punches the darkness: white in the middle, fading to clear at the rim
    defs = radial('bl', [(0, '#ffffff', 1), (0.55, '#ffffff', 0.92), (0.8, '#ffffff', 0.45), (1, '#ffffff', 0)])
    write('effects/blind_light.svg', svg(256, 256, '<circle cx="128" cy="128" r="128" fill="url(#bl)"/>', defs))
    # the eye of the sleeper: open, half, closed (soft white almond shapes for the light layer)
    for i, (h, name) in enumerate([(1.0, 'open'), (0.5, 'half'), (0.08, 'closed')]):
        ry = 118 * h
        defs2 = (f'<radialGradient id="ey" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#fff" stop-opacity="1"/>'
                 f'<stop offset="0.6" stop-color="#fff" stop-opacity="0.9"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>'
                 f'<filter id="soft" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="{6 + 4 * (1 - h):.1f}"/></filter>')
        d = f'M8,128 Q128,{128 - 2 * ry:.1f} 248,128 Q128,{128 + 2 * ry:.1f} 8,128 Z'
        body = f'<path d="{d}" fill="url(#ey)" filter="url(#soft)"/>'
        write(f'effects/blind_eye_{i}.svg', svg(256, 256, body, defs2))
    # a friendly eyelid rim shown above the darkness while the eye closes (open, half, closed)
    for i, h in enumerate([1.0, 0.5, 0.08]):
        ry = 118 * h
        lash = ''.join(f'<path d="M{128 + x},{128 - ry * 0.98 * (1 - (x / 120) ** 2):.1f} l{x * 0.08:.1f},-16" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>' for x in (-80, -40, 0, 40, 80))
        write(f'effects/blind_eye_rim_{i}.svg', svg(256, 256,
              f'<path d="M8,128 Q128,{128 - 2 * ry:.1f} 248,128" fill="none" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>'
              f'<path d="M8,128 Q128,{128 + 2 * ry:.1f} 248,128" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round" opacity="0.6"/>' + lash))


def light_burst(t):
    defs = radial('lb', [(0, '#ffffff', 1), (0.5, '#ffffff', 0.8), (1, '#ffffff', 0)])
    r = [60, 120, 128, 100][t]
    return f'<circle cx="128" cy="128" r="{r}" fill="url(#lb)" opacity="{[1, 1, 0.7, 0.3][t]}"/>', defs


def main():
    # named after the item table's Effect_Name and Light_Effect_Name
    item_fx = {'Effect_Swatter': fx_swatter, 'Effect_Firework': fx_firework, 'Effect_Chili_Oil': fx_chili,
               'Effect_Nunchucks': fx_nunchucks, 'Effect_Closestool': fx_closestool,
               'Effect_Electric_Racket': fx_electric, 'Effect_Gas_Tank': fx_gas,
               'Light_Firework': light_burst, 'Light_Electric_Racket': light_electric}
    for name, fn in item_fx.items():
        E(name, fn)
    E('light_burst', light_burst)
    for name, fn in {'hand_attack': fx_hand, 'hit_air': fx_hit_air, 'slipper_attack': fx_slipper, 'normal_dead': fx_dead,
                     'dodge': fx_dodge, 'heal': fx_heal, 'convert': fx_convert, 'spore': fx_spore, 'summon': fx_summon,
                     'poison': fx_poison, 'slow': fx_slow}.items():
        E(name, fn)
    E('Gas_Bomb', gas_bomb, FW, FH)
    hurt_vignette('#e8304a', 'Hurt_Vignette')
    screen_flash('#ffc93c', 'Gold_Screen')
    particles()
    vacuum_parts()
    blind()


if __name__ == '__main__':
    main()
