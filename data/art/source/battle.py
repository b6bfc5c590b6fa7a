"""The battle screen: the bedroom background (760 x 1400 with bleed around the 640 x 1136 canvas),
the blanket in front, and the HUD pieces."""
import math, random
from common import P, svg, write, mix, lighten, darken, radial, linear, star_path, rrect

INK = P['ink']
BW, BH = 760, 1400
OX, OY = 60, 132   # where the 640 x 1136 canvas sits inside the background


def wall_and_floor():
    defs = (linear('wall', [(0, P['night1'], 1), (1, P['night3'], 1)]) +
            linear('floor', [(0, '#3a3470', 1), (1, '#241f4a', 1)]) +
            radial('lampglow', [(0, P['lamp0'], 0.85), (0.35, P['lamp1'], 0.45), (1, P['lamp2'], 0)]) +
            radial('moonglow', [(0, P['moon'], 0.7), (1, P['moon'], 0)]) +
            linear('sky', [(0, '#101433', 1), (1, '#2a2a68', 1)]))
    b = [f'<rect width="{BW}" height="460" fill="url(#wall)"/>']
    # wallpaper: little stars
    rnd = random.Random(3)
    for i in range(40):
        x, y = rnd.uniform(0, BW), rnd.uniform(10, 440)
        b.append(f'<path d="{star_path(x, y, 6, 2.4, 4)}" fill="{P["lilac"]}" opacity="0.25"/>')
    b.append(f'<rect y="440" width="{BW}" height="{BH - 440}" fill="url(#floor)"/>')
    for i in range(9):
        y = 500 + i * 110
        b.append(f'<path d="M0,{y} H{BW}" stroke="#1c1840" stroke-width="4" opacity="0.7"/>')
        for j in range(4):
            x = (j * 220 + (i % 2) * 110) % BW
            b.append(f'<path d="M{x},{y} v110" stroke="#1c1840" stroke-width="3" opacity="0.5"/>')
    b.append(f'<rect y="430" width="{BW}" height="22" fill="{P["wood0"]}" stroke="{INK}" stroke-width="4"/>')
    # window with the moon, upper left
    wx, wy, ww, wh = 70, 150, 230, 230
    b.append(f'<circle cx="{wx + ww * 0.62}" cy="{wy + wh * 0.36}" r="170" fill="url(#moonglow)" opacity="0.35"/>')
    b.append(rrect(wx - 14, wy - 14, ww + 28, wh + 28, 18, P['wood1'], INK, 5))
    b.append(rrect(wx, wy, ww, wh, 8, 'url(#sky)', INK, 4))
    for i in range(12):
        x, y = wx + rnd.uniform(10, ww - 10), wy + rnd.uniform(10, wh - 10)
        b.append(f'<path d="{star_path(x, y, 5, 2, 4)}" fill="#fff8d0" opacity="0.9"/>')
    mx, my = wx + ww * 0.64, wy + wh * 0.34
    b.append(f'<circle cx="{mx}" cy="{my}" r="44" fill="{P["moon"]}" stroke="{INK}" stroke-width="4"/>'
             f'<circle cx="{mx + 20}" cy="{my - 10}" r="38" fill="#2a2a68"/>'
             f'<circle cx="{mx - 18}" cy="{my + 12}" r="6" fill="{P["moon_shade"]}"/><circle cx="{mx - 8}" cy="{my - 16}" r="4" fill="{P["moon_shade"]}"/>')
    b.append(f'<path d="M{wx + ww / 2},{wy} V{wy + wh} M{wx},{wy + wh / 2} H{wx + ww}" stroke="{P["wood1"]}" stroke-width="10"/>'
             f'<path d="M{wx + ww / 2},{wy} V{wy + wh} M{wx},{wy + wh / 2} H{wx + ww}" stroke="{INK}" stroke-width="2" opacity="0.5"/>')
    # curtains
    for sgn, x0 in ((1, wx - 40), (-1, wx + ww + 40)):
        b.append(f'<path d="M{x0},{wy - 40} Q{x0 + sgn * 60},{wy + 100} {x0 + sgn * 20},{wy + wh + 40} L{x0 - sgn * 10},{wy + wh + 40} L{x0 - sgn * 10},{wy - 40} Z" '
                 f'fill="{P["violet"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
                 f'<path d="M{x0 + sgn * 10},{wy - 20} Q{x0 + sgn * 40},{wy + 100} {x0 + sgn * 10},{wy + wh + 20}" fill="none" stroke="{P["lilac"]}" stroke-width="5" opacity="0.6"/>')
    b.append(f'<rect x="{wx - 70}" y="{wy - 52}" width="{ww + 140}" height="14" rx="7" fill="{P["wood2"]}" stroke="{INK}" stroke-width="4"/>')
    # moonlight on the floor
    b.append(f'<path d="M{wx},{wy + wh + 30} L{wx + ww},{wy + wh + 30} L{wx + ww + 200},{BH * 0.62} L{wx + 80},{BH * 0.62} Z" fill="{P["moon"]}" opacity="0.06"/>')
    # lamp on the nightstand, right
    lx, ly = 620, 360
    b.append(f'<circle cx="{lx}" cy="{ly - 70}" r="230" fill="url(#lampglow)"/>')
    b.append(rrect(lx - 70, ly, 140, 150, 12, P['wood1'], INK, 5))
    b.append(rrect(lx - 60, ly + 20, 120, 50, 8, P['wood2'], INK, 3) + f'<circle cx="{lx}" cy="{ly + 45}" r="6" fill="{P["gold"]}" stroke="{INK}" stroke-width="2"/>')
    b.append(rrect(lx - 60, ly + 82, 120, 50, 8, P['wood2'], INK, 3) + f'<circle cx="{lx}" cy="{ly + 107}" r="6" fill="{P["gold"]}" stroke="{INK}" stroke-width="2"/>')
    b.append(f'<path d="M{lx - 14},{ly} L{lx - 8},{ly - 70} L{lx + 8},{ly - 70} L{lx + 14},{ly} Z" fill="{P["wood3"]}" stroke="{INK}" stroke-width="4"/>'
             f'<path d="M{lx - 56},{ly - 72} L{lx - 34},{ly - 150} L{lx + 34},{ly - 150} L{lx + 56},{ly - 72} Z" fill="{P["lamp1"]}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
             f'<path d="M{lx - 40},{ly - 90} L{lx - 24},{ly - 140}" stroke="#fff6d0" stroke-width="8" stroke-linecap="round" opacity="0.8"/>')
    # a book and a glass of water on the nightstand top
    b.append(f'<rect x="{lx - 66}" y="{ly - 16}" width="34" height="14" rx="3" fill="{P["blue"]}" stroke="{INK}" stroke-width="3"/>'
             f'<rect x="{lx + 34}" y="{ly - 34}" width="18" height="32" rx="4" fill="#cfe8ff" fill-opacity="0.7" stroke="{INK}" stroke-width="3"/>')
    return defs, ''.join(b)


def rug():
    cx, cy = BW / 2, 1180
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="360" ry="170" fill="{P["rug0"]}" stroke="{INK}" stroke-width="5"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="320" ry="140" fill="none" stroke="{P["rug2"]}" stroke-width="8" stroke-dasharray="20 14"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="250" ry="100" fill="{P["rug1"]}"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="160" ry="60" fill="none" stroke="{P["rug2"]}" stroke-width="6"/>')


# the bed, seen from above at an angle; its head sits against the wall
BED = dict(x=150, y=380, w=460, h=880)


def bed():
    x, y, w, h = BED['x'], BED['y'], BED['w'], BED['h']
    b = []
    b.append(f'<ellipse cx="{x + w / 2}" cy="{y + h + 14}" rx="{w / 2 + 30}" ry="30" fill="#120e2a" opacity="0.5"/>')
    # headboard
    b.append(f'<path d="M{x - 20},{y + 60} L{x - 20},{y - 20} Q{x + w / 2},{y - 90} {x + w + 20},{y - 20} L{x + w + 20},{y + 60} Z" fill="{P["wood1"]}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
             f'<path d="M{x + 10},{y + 40} L{x + 10},{y - 4} Q{x + w / 2},{y - 60} {x + w - 10},{y - 4} L{x + w - 10},{y + 40} Z" fill="{P["wood2"]}" stroke="{INK}" stroke-width="3"/>')
    for i in range(4):
        b.append(f'<path d="{star_path(x + 90 + i * 93, y - 2 - (18 if i in (1, 2) else 0), 12, 5, 5)}" fill="{P["gold"]}" stroke="{INK}" stroke-width="2.4" opacity="0.9"/>')
    # frame and mattress
    b.append(rrect(x - 12, y + 40, w + 24, h - 20, 26, P['wood1'], INK, 6))
    b.append(rrect(x, y + 50, w, h - 50, 22, '#e9e6fb', INK, 4))
    # legs at the foot
    b.append(rrect(x - 12, y + h + 4, 40, 26, 6, P['wood0'], INK, 4) + rrect(x + w - 28, y + h + 4, 40, 26, 6, P['wood0'], INK, 4))
    # pillow
    px, py = x + w / 2, y + 150
    b.append(f'<path d="M{px - 180},{py - 50} Q{px},{py - 90} {px + 180},{py - 50} Q{px + 205},{py} {px + 180},{py + 50} Q{px},{py + 80} {px - 180},{py + 50} Q{px - 205},{py} {px - 180},{py - 50} Z" '
             f'fill="{P["pillow"]}" stroke="{INK}" stroke-width="5"/>'
             f'<path d="M{px - 150},{py + 40} Q{px},{py + 64} {px + 150},{py + 40}" fill="none" stroke="{P["pillow_shade"]}" stroke-width="10" stroke-linecap="round"/>')
    return ''.join(b)


def sleeper_head():
    x, y, w = BED['x'], BED['y'], BED['w']
    hx, hy = x + w / 2, y + 170
    s = P['skin']
    return (f'<ellipse cx="{hx - 62}" cy="{hy + 4}" rx="12" ry="17" fill="{s}" stroke="{INK}" stroke-width="5"/>'
            f'<ellipse cx="{hx + 62}" cy="{hy + 4}" rx="12" ry="17" fill="{s}" stroke="{INK}" stroke-width="5"/>'
            f'<ellipse cx="{hx}" cy="{hy}" rx="62" ry="66" fill="{s}" stroke="{INK}" stroke-width="5"/>'
            f'<path d="M{hx - 64},{hy - 4} C{hx - 70},{hy - 60} {hx - 30},{hy - 80} {hx + 4},{hy - 78} C{hx + 44},{hy - 78} {hx + 74},{hy - 50} {hx + 64},{hy - 4} '
            f'C{hx + 54},{hy - 26} {hx + 40},{hy - 34} {hx + 20},{hy - 38} C{hx + 4},{hy - 26} {hx - 24},{hy - 26} {hx - 40},{hy - 32} C{hx - 52},{hy - 24} {hx - 60},{hy - 14} {hx - 64},{hy - 4} Z" '
            f'fill="{P["hair"]}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
            f'<path d="M{hx - 36},{hy + 4} Q{hx - 24},{hy + 14} {hx - 12},{hy + 4} M{hx + 12},{hy + 4} Q{hx + 24},{hy + 14} {hx + 36},{hy + 4}" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
            f'<ellipse cx="{hx - 38}" cy="{hy + 24}" rx="14" ry="8" fill="{P["cheek"]}" opacity="0.6"/><ellipse cx="{hx + 38}" cy="{hy + 24}" rx="14" ry="8" fill="{P["cheek"]}" opacity="0.6"/>'
            f'<path d="M{hx - 10},{hy + 36} Q{hx},{hy + 44} {hx + 10},{hy + 36}" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>')


def blanket():
    x, y, w, h = BED['x'], BED['y'], BED['w'], BED['h']
    top = y + 250
    b = []
    # arms resting on the blanket
    arm = (f'<path d="M{x + 60},{top + 40} C{x + 40},{top + 150} {x + 60},{top + 250} {x + 120},{top + 300}" fill="none" stroke="{INK}" stroke-width="44" stroke-linecap="round"/>'
           f'<path d="M{x + 60},{top + 40} C{x + 40},{top + 150} {x + 60},{top + 250} {x + 120},{top + 300}" fill="none" stroke="{P["lilac"]}" stroke-width="34" stroke-linecap="round"/>'
           f'<circle cx="{x + 124}" cy="{top + 304}" r="20" fill="{P["skin"]}" stroke="{INK}" stroke-width="5"/>')
    arm_r = arm.replace(f'M{x + 60},', f'M{x + w - 60},').replace(f'C{x + 40},{top + 150} {x + 60},{top + 250} {x + 120},{top + 300}',
                                                                   f'C{x + w - 40},{top + 150} {x + w - 60},{top + 250} {x + w - 120},{top + 300}').replace(
        f'<circle cx="{x + 124}"', f'<circle cx="{x + w - 124}"')
    b.append(f'<path d="M{x - 22},{top} Q{x + w / 2},{top - 40} {x + w + 22},{top} L{x + w + 34},{y + h + 20} Q{x + w / 2},{y + h + 50} {x - 34},{y + h + 20} Z" '
             f'fill="{P["blanket1"]}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
    # quilt squares
    for i in range(1, 6):
        yy = top + i * 120
        b.append(f'<path d="M{x - 20},{yy} Q{x + w / 2},{yy + 20} {x + w + 20},{yy}" fill="none" stroke="{P["blanket0"]}" stroke-width="5" opacity="0.8"/>')
    for i in range(1, 4):
        xx = x + i * w / 4
        b.append(f'<path d="M{xx},{top + 10} Q{xx + (i - 2) * 20},{y + h / 2} {xx + (i - 2) * 30},{y + h + 30}" fill="none" stroke="{P["blanket0"]}" stroke-width="5" opacity="0.8"/>')
    rnd = random.Random(5)
    for i in range(22):
        xx, yy = x + rnd.uniform(20, w - 20), top + rnd.uniform(50, h - 260)
        b.append(f'<circle cx="{xx:.0f}" cy="{yy:.0f}" r="7" fill="{P["blanket2"]}" opacity="0.9"/>')
    # the folded hem
    b.append(f'<path d="M{x - 22},{top} Q{x + w / 2},{top - 40} {x + w + 22},{top} L{x + w + 24},{top + 56} Q{x + w / 2},{top + 20} {x - 24},{top + 56} Z" '
             f'fill="{P["cream"]}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
    b.append(f'<path d="M{x + 10},{top + 24} Q{x + w / 2},{top - 10} {x + w - 10},{top + 24}" fill="none" stroke="{P["blanket2"]}" stroke-width="5" stroke-dasharray="14 10"/>')
    b.append(arm + arm_r)
    return ''.join(b)


def background():
    defs, wall = wall_and_floor()
    vign = radial('vig', [(0, '#000000', 0), (0.7, '#000000', 0.0), (1, '#0a0820', 0.55)], r='70%')
    body = wall + rug() + bed() + sleeper_head() + blanket() + f'<rect width="{BW}" height="{BH}" fill="url(#vig)"/>'
    write('battle/Battle_BG.svg', svg(BW, BH, body, defs + vign))
    write('battle/Blanket_Front.svg', svg(BW, BH, blanket()))


# ---- the room beside the bed, for windows wider than the bedroom picture -------------------------

SW = 1050  # each side piece; it starts at the bedroom picture's edge, where the drape hangs


def side_room(joint_x0):
    """Wall, baseboard and floor boards of a side piece. joint_x0 is the bedroom picture's x at this
    piece's x = 0, so the floor joints run on from the bedroom's."""
    defs = (linear('wall', [(0, P['night1'], 1), (1, P['night3'], 1)]) +
            linear('floor', [(0, '#3a3470', 1), (1, '#241f4a', 1)]))
    b = [f'<rect width="{SW}" height="460" fill="url(#wall)"/>']
    rnd = random.Random(11 + joint_x0)
    for i in range(54):
        x, y = rnd.uniform(0, SW), rnd.uniform(10, 440)
        b.append(f'<path d="{star_path(x, y, 6, 2.4, 4)}" fill="{P["lilac"]}" opacity="0.25"/>')
    b.append(f'<rect y="440" width="{SW}" height="{BH - 440}" fill="url(#floor)"/>')
    for i in range(9):
        y = 500 + i * 110
        b.append(f'<path d="M0,{y} H{SW}" stroke="#1c1840" stroke-width="4" opacity="0.7"/>')
        start = ((i % 2) * 110 - joint_x0) % 220
        x = start
        while x < SW:
            b.append(f'<path d="M{x},{y} v110" stroke="#1c1840" stroke-width="3" opacity="0.5"/>')
            x += 220
    b.append(f'<rect y="430" width="{SW}" height="22" fill="{P["wood0"]}" stroke="{INK}" stroke-width="4"/>')
    return defs, ''.join(b)


def drape(x_edge, sgn):
    """A floor-length curtain hanging from a rod at the ceiling; its straight side at x_edge, its folds
    towards sgn. It frames the bedroom picture's edge."""
    x0, x1 = x_edge, x_edge + sgn * 120
    folds = ''.join(f'<path d="M{x_edge + sgn * f},{-10} Q{x_edge + sgn * (f + 8)},{BH / 2} {x_edge + sgn * (f - 4)},{BH + 10}" '
                    f'fill="none" stroke="{P["night3"]}" stroke-width="7" opacity="0.8"/>' for f in (30, 62, 94))
    return (f'<path d="M{x0},-10 L{x1},-10 Q{x1 - sgn * 14},{BH / 2} {x1 + sgn * 6},{BH + 10} L{x0},{BH + 10} Z" '
            f'fill="{P["violet"]}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>' + folds +
            f'<path d="M{x_edge + sgn * 14},0 Q{x_edge + sgn * 22},{BH / 2} {x_edge + sgn * 12},{BH}" fill="none" stroke="{P["lilac"]}" stroke-width="6" opacity="0.45"/>'
            f'<rect x="{min(x0, x1) - 20}" y="18" width="160" height="16" rx="8" fill="{P["wood2"]}" stroke="{INK}" stroke-width="4"/>'
            f'<path d="M{min(x0, x1)},{360} q{60},{30} {120},0" fill="none" stroke="{P["gold"]}" stroke-width="10" stroke-linecap="round"/>'
            f'<path d="M{min(x0, x1)},{360} q{60},{30} {120},0" fill="none" stroke="{INK}" stroke-width="2.5" opacity="0.6"/>')


def wardrobe(x, y, w, h):
    b = [f'<ellipse cx="{x + w / 2}" cy="{y + h + 6}" rx="{w / 2 + 16}" ry="16" fill="#120e2a" opacity="0.5"/>',
         rrect(x, y, w, h, 14, P['wood1'], INK, 6),
         rrect(x + 14, y + 40, w / 2 - 20, h - 70, 10, P['wood2'], INK, 4),
         rrect(x + w / 2 + 6, y + 40, w / 2 - 20, h - 70, 10, P['wood2'], INK, 4),
         f'<rect x="{x - 10}" y="{y - 8}" width="{w + 20}" height="26" rx="8" fill="{P["wood0"]}" stroke="{INK}" stroke-width="5"/>',
         f'<circle cx="{x + w / 2 - 16}" cy="{y + h / 2}" r="7" fill="{P["gold"]}" stroke="{INK}" stroke-width="3"/>',
         f'<circle cx="{x + w / 2 + 16}" cy="{y + h / 2}" r="7" fill="{P["gold"]}" stroke="{INK}" stroke-width="3"/>',
         f'<path d="M{x + 30},{y + 60} L{x + 30},{y + 180}" stroke="#ffffff" stroke-width="8" stroke-linecap="round" opacity="0.35"/>']
    return ''.join(b)


def bookshelf(x, y, w, h, seed):
    rnd = random.Random(seed)
    colours = [P['blue'], P['red'], P['green'], P['gold'], P['lilac'], P['blanket1'], P['rug1']]
    b = [f'<ellipse cx="{x + w / 2}" cy="{y + h + 6}" rx="{w / 2 + 14}" ry="14" fill="#120e2a" opacity="0.5"/>',
         rrect(x, y, w, h, 10, P['wood1'], INK, 6)]
    rows = 4
    inner = (h - 30) / rows
    for r in range(rows):
        top = y + 14 + r * inner
        b.append(rrect(x + 14, top, w - 28, inner - 14, 6, P['wood0'], INK, 3))
        bx = x + 22
        while bx < x + w - 40:
            bw = rnd.uniform(16, 28)
            bh = rnd.uniform(inner * 0.5, inner - 24)
            if rnd.random() < 0.15:
                bx += bw
                continue
            b.append(f'<rect x="{bx:.0f}" y="{top + inner - 14 - bh:.0f}" width="{bw:.0f}" height="{bh:.0f}" rx="3" '
                     f'fill="{rnd.choice(colours)}" stroke="{INK}" stroke-width="3"/>')
            bx += bw + 3
    b.append(f'<path d="M{x + 8},{y + 20} V{y + h - 30}" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.35"/>')
    return ''.join(b)


def frame_picture(cx, cy, w, h):
    return (rrect(cx - w / 2, cy - h / 2, w, h, 8, P['wood2'], INK, 5) +
            rrect(cx - w / 2 + 12, cy - h / 2 + 12, w - 24, h - 24, 4, P['night0'], INK, 3) +
            f'<circle cx="{cx + w * 0.15}" cy="{cy - h * 0.1}" r="{min(w, h) * 0.18}" fill="{P["moon"]}" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M{cx - w / 2 + 12},{cy + h / 2 - 12} L{cx - w * 0.15},{cy + h * 0.05} L{cx + w * 0.05},{cy + h * 0.25} L{cx + w * 0.25},{cy + h * 0.1} L{cx + w / 2 - 12},{cy + h / 2 - 12} Z" fill="{P["night3"]}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')


def wall_clock(cx, cy, r):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{P["cream"]}" stroke="{INK}" stroke-width="5"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r - 10}" fill="none" stroke="{P["wood2"]}" stroke-width="4"/>'
            f'<path d="M{cx},{cy} L{cx},{cy - r * 0.6} M{cx},{cy} L{cx + r * 0.42},{cy + r * 0.12}" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
            f'<circle cx="{cx - r * 0.4}" cy="{cy - r * 0.4}" r="{r * 0.18}" fill="#ffffff" opacity="0.4"/>')


def toy_chest(x, y, w, h):
    return (f'<ellipse cx="{x + w / 2}" cy="{y + h + 6}" rx="{w / 2 + 12}" ry="14" fill="#120e2a" opacity="0.5"/>' +
            rrect(x, y, w, h, 14, P['rug0'], INK, 5) +
            rrect(x - 6, y - 6, w + 12, 40, 12, P['rug1'], INK, 5) +
            f'<path d="{star_path(x + w / 2, y + h / 2 + 14, 26, 11, 5)}" fill="{P["gold"]}" stroke="{INK}" stroke-width="3"/>'
            f'<circle cx="{x + w / 2 - 40}" cy="{y - 20}" r="18" fill="{P["red"]}" stroke="{INK}" stroke-width="4"/>'
            f'<path d="M{x + w / 2 - 52},{y - 28} q12,-8 24,0" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.45"/>')


def plant(cx, base):
    leaves = ''.join(f'<path d="M{cx},{base - 60} Q{cx + dx * 0.6},{base - 60 - dy * 0.8} {cx + dx},{base - 60 - dy} Q{cx + dx * 0.2},{base - 60 - dy * 0.3} {cx},{base - 60} Z" '
                     f'fill="{P["green"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
                     for dx, dy in ((-70, 90), (70, 100), (-30, 160), (34, 150), (0, 190)))
    return (f'<ellipse cx="{cx}" cy="{base + 4}" rx="60" ry="12" fill="#120e2a" opacity="0.5"/>' + leaves +
            f'<path d="M{cx - 46},{base - 70} L{cx + 46},{base - 70} L{cx + 34},{base} L{cx - 34},{base} Z" fill="{P["red_dark"]}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
            f'<rect x="{cx - 52}" y="{base - 82}" width="104" height="20" rx="6" fill="{P["red"]}" stroke="{INK}" stroke-width="4"/>')


def slippers(cx, cy):
    one = lambda x, rot: (f'<g transform="rotate({rot} {x} {cy})"><ellipse cx="{x}" cy="{cy}" rx="22" ry="46" fill="{P["blanket2"]}" stroke="{INK}" stroke-width="4"/>'
                          f'<path d="M{x - 22},{cy - 6} Q{x},{cy - 40} {x + 22},{cy - 6}" fill="{P["cream"]}" stroke="{INK}" stroke-width="4"/></g>')
    return one(cx - 28, -10) + one(cx + 28, 14)


def teddy(cx, cy):
    c, d = P['wood3'], P['wood2']
    return (f'<ellipse cx="{cx}" cy="{cy + 70}" rx="70" ry="14" fill="#120e2a" opacity="0.5"/>'
            f'<ellipse cx="{cx}" cy="{cy + 24}" rx="46" ry="50" fill="{c}" stroke="{INK}" stroke-width="5"/>'
            f'<circle cx="{cx - 40}" cy="{cy + 60}" r="18" fill="{c}" stroke="{INK}" stroke-width="5"/><circle cx="{cx + 40}" cy="{cy + 60}" r="18" fill="{c}" stroke="{INK}" stroke-width="5"/>'
            f'<circle cx="{cx - 30}" cy="{cy - 46}" r="16" fill="{c}" stroke="{INK}" stroke-width="5"/><circle cx="{cx + 30}" cy="{cy - 46}" r="16" fill="{c}" stroke="{INK}" stroke-width="5"/>'
            f'<circle cx="{cx}" cy="{cy - 24}" r="38" fill="{c}" stroke="{INK}" stroke-width="5"/>'
            f'<ellipse cx="{cx}" cy="{cy - 14}" rx="16" ry="12" fill="{d}"/>'
            f'<circle cx="{cx - 13}" cy="{cy - 32}" r="4" fill="{INK}"/><circle cx="{cx + 13}" cy="{cy - 32}" r="4" fill="{INK}"/>'
            f'<ellipse cx="{cx}" cy="{cy + 28}" rx="24" ry="26" fill="{d}" opacity="0.7"/>'
            f'<circle cx="{cx - 14}" cy="{cy - 42}" r="8" fill="#ffffff" opacity="0.4"/>')


def side_vignette(outward):
    """Darker towards the window's outer edge and the corners, like the bedroom picture's vignette."""
    x1, x2 = (0, 1) if outward > 0 else (1, 0)
    return (linear('side_vig', [(0, '#0a0820', 0), (0.45, '#0a0820', 0.15), (1, '#0a0820', 0.6)], x1=x1, y1=0, x2=x2, y2=0) +
            linear('side_vig_v', [(0, '#0a0820', 0.35), (0.25, '#0a0820', 0), (0.75, '#0a0820', 0), (1, '#0a0820', 0.45)]))


def sides():
    # the right piece starts at the bedroom picture's right edge; the pictures never overlap, so a
    # screen shake shows no drape inside the reference canvas that the bedroom did not show before
    defs, room = side_room(BW)
    lamp = radial('lampglow2', [(0, P['lamp0'], 0.5), (0.4, P['lamp1'], 0.2), (1, P['lamp2'], 0)])
    right = (room +
             f'<circle cx="60" cy="330" r="260" fill="url(#lampglow2)"/>' +
             frame_picture(300, 210, 150, 120) + wall_clock(560, 170, 48) +
             wardrobe(680, 110, 250, 380) + bookshelf(420, 250, 210, 260, 7) +
             slippers(200, 1120) + teddy(560, 820) +
             f'<rect width="{SW}" height="{BH}" fill="url(#side_vig)"/><rect width="{SW}" height="{BH}" fill="url(#side_vig_v)"/>' +
             drape(0, 1))
    write('battle/Side_Right.svg', svg(SW, BH, right, defs + lamp + side_vignette(1)))
    # the left piece ends at the bedroom picture's left edge
    defs, room = side_room(-SW)
    moon = radial('moonglow2', [(0, P['moon'], 0.25), (1, P['moon'], 0)])
    left = (room +
            f'<circle cx="{SW - 80}" cy="260" r="300" fill="url(#moonglow2)"/>' +
            bookshelf(560, 130, 260, 370, 3) + plant(360, 500) + frame_picture(150, 230, 130, 160) +
            toy_chest(560, 880, 240, 150) +
            f'<ellipse cx="300" cy="1150" rx="200" ry="80" fill="{P["rug1"]}" stroke="{INK}" stroke-width="5"/>'
            f'<ellipse cx="300" cy="1150" rx="150" ry="52" fill="none" stroke="{P["rug2"]}" stroke-width="6" stroke-dasharray="16 12"/>' +
            f'<rect width="{SW}" height="{BH}" fill="url(#side_vig)"/><rect width="{SW}" height="{BH}" fill="url(#side_vig_v)"/>' +
            drape(SW, -1))
    write('battle/Side_Left.svg', svg(SW, BH, left, defs + moon + side_vignette(-1)))


# ---- above and below the bedroom, for portrait windows taller than its picture ---------------------

TH = 300  # each strip


def vignette_on(offset_y):
    """The bedroom picture's vignette, continued on a strip whose y = 0 is the picture's offset_y, so
    the darkening runs on across the join."""
    rx, ry = 0.7 * BW, 0.7 * BH
    return (f'<radialGradient id="vig" gradientUnits="userSpaceOnUse" cx="0" cy="0" r="1" '
            f'gradientTransform="translate({BW / 2} {BH / 2 - offset_y}) scale({rx} {ry})">'
            f'<stop offset="0" stop-color="#000000" stop-opacity="0"/><stop offset="0.7" stop-color="#000000" stop-opacity="0"/>'
            f'<stop offset="1" stop-color="#0a0820" stop-opacity="0.55"/></radialGradient>')


def strips():
    # above: the wall goes on up to the ceiling's cornice
    rnd = random.Random(41)
    top = [f'<rect width="{BW}" height="{TH}" fill="{P["night1"]}"/>']
    for i in range(16):
        x, y = rnd.uniform(0, BW), rnd.uniform(60, TH - 4)
        top.append(f'<path d="{star_path(x, y, 6, 2.4, 4)}" fill="{P["lilac"]}" opacity="0.25"/>')
    top.append(f'<rect y="0" width="{BW}" height="40" fill="{P["night0"]}"/>'
               f'<rect y="34" width="{BW}" height="18" fill="{P["wood0"]}" stroke="{INK}" stroke-width="4"/>')
    top.append(f'<rect width="{BW}" height="{TH}" fill="url(#vig)"/>')
    write('battle/Room_Top.svg', svg(BW, TH, ''.join(top), vignette_on(-TH)))
    # below: the floor boards run on towards the viewer
    low = [f'<rect width="{BW}" height="{TH}" fill="#241f4a"/>']
    for i in range(8, 11):
        y = 500 + i * 110 - BH  # the picture's board rows, numbered as there
        if y >= 0:
            low.append(f'<path d="M0,{y} H{BW}" stroke="#1c1840" stroke-width="4" opacity="0.7"/>')
        for j in range(4):
            x = (j * 220 + (i % 2) * 110) % BW
            low.append(f'<path d="M{x},{max(y, 0)} V{y + 110}" stroke="#1c1840" stroke-width="3" opacity="0.5"/>')
    low.append(slippers(BW / 2 + 200, 120))
    low.append(f'<rect width="{BW}" height="{TH}" fill="url(#vig)"/>')
    write('battle/Room_Bottom.svg', svg(BW, TH, ''.join(low), vignette_on(BH)))


# ---- HUD pieces -----------------------------------------------------------------------------------

def heart(cx, cy, s, fill=P['blood']):
    k = s / 40
    d = (f'M{cx},{cy + 14 * k} C{cx - 30 * k},{cy - 6 * k} {cx - 18 * k},{cy - 30 * k} {cx},{cy - 14 * k} '
         f'C{cx + 18 * k},{cy - 30 * k} {cx + 30 * k},{cy - 6 * k} {cx},{cy + 14 * k} Z')
    return (f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<ellipse cx="{cx - 9 * k:.1f}" cy="{cy - 10 * k:.1f}" rx="{4 * k:.1f}" ry="{3 * k:.1f}" fill="#ffffff" opacity="0.7"/>')


def shield_icon(cx, cy, s, fill=P['blue']):
    k = s / 40
    d = f'M{cx},{cy - 20 * k} L{cx + 17 * k},{cy - 13 * k} C{cx + 17 * k},{cy + 6 * k} {cx + 10 * k},{cy + 15 * k} {cx},{cy + 20 * k} C{cx - 10 * k},{cy + 15 * k} {cx - 17 * k},{cy + 6 * k} {cx - 17 * k},{cy - 13 * k} Z'
    return (f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M{cx},{cy - 14 * k} V{cy + 14 * k}" stroke="#ffffff" stroke-width="{3 * k:.1f}" opacity="0.5"/>')


def bar(name, w, h, fill_a, fill_b, icon=None):
    """Frame (with a dark trough) and fill, both w x h; the fill is meant for a horizontal fill amount."""
    r = h / 2
    ic = 0
    frame = (rrect(2, 2, w - 4, h - 4, r - 2, P['night0'], INK, 4) +
             rrect(8, 8, w - 16, h - 16, r - 8, '#0e0b24', None) +
             f'<path d="M{r},{6} H{w - r}" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.15"/>')
    write(f'battle/{name}_Frame.svg', svg(w, h, frame))
    defs = linear('bf', [(0, fill_a, 1), (1, fill_b, 1)])
    fill = (rrect(8, 8, w - 16, h - 16, r - 8, 'url(#bf)', None) +
            f'<rect x="{r}" y="11" width="{w - 2 * r}" height="{(h - 16) * 0.28:.1f}" rx="3" fill="#ffffff" opacity="0.35"/>')
    write(f'battle/{name}_Fill.svg', svg(w, h, fill, defs))


def hud():
    bar('Blood_Bar', 320, 44, '#ff7a86', P['blood'])
    bar('Shield_Bar', 260, 36, '#bfe4ff', P['blue_dark'])
    bar('Boss_Bar', 400, 40, '#c59af0', '#7a3ab8')
    write('battle/Icon_Blood.svg', svg(64, 64, heart(32, 34, 52)))
    write('battle/Icon_Shield.svg', svg(64, 64, shield_icon(32, 32, 52)))
    # kills icon: a small squashed mosquito in a splat
    write('battle/Icon_Kill.svg', svg(64, 64,
          f'<path d="{star_path(32, 32, 28, 16, 9)}" fill="{P["blood"]}" stroke="{P["blood_dark"]}" stroke-width="3" stroke-linejoin="round"/>'
          f'<ellipse cx="32" cy="34" rx="6" ry="12" fill="{INK}"/><circle cx="32" cy="20" r="5" fill="{INK}"/>'
          f'<path d="M22,26 l-8,-6 M42,26 l8,-6 M24,38 l-10,4 M40,38 l10,4" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>'))
    write('battle/Icon_Score.svg', svg(64, 64, f'<path d="{star_path(32, 34, 28, 12, 5)}" fill="{P["gold"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
                                       f'<path d="M24,24 l4,-6" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity="0.7"/>'))
    # boss icon frame: a round gold-rimmed medallion with spikes, 120 x 120 (icon 96 goes inside)
    spikes = f'<path d="{star_path(60, 60, 66, 50, 12)}" fill="{P["red"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
    write('battle/Boss_Icon_Frame.svg', svg(132, 132, f'<g transform="translate(6,6)">{spikes}'
          f'<circle cx="60" cy="60" r="54" fill="none" stroke="{INK}" stroke-width="14"/>'
          f'<circle cx="60" cy="60" r="54" fill="none" stroke="{P["gold"]}" stroke-width="8"/>'
          f'<path d="M22,40 A44,44 0 0 1 60,16" fill="none" stroke="#fff6c8" stroke-width="3" stroke-linecap="round"/></g>'))
    # score panel, 9-slice friendly (corners within 24)
    write('battle/Hud_Panel.svg', svg(220, 120, rrect(3, 3, 214, 114, 20, P['night1'], INK, 4, ' fill-opacity="0.82"') +
          rrect(10, 10, 200, 100, 14, 'none', P['lilac'], 2.4, ' stroke-opacity="0.6"')))
    # portrait frame: a round-cornered window with a warm rim, 280 x 280, the 256 portrait inside
    write('battle/Portrait_Frame.svg', svg(280, 280, rrect(4, 4, 272, 272, 24, 'none', INK, 12) + rrect(4, 4, 272, 272, 24, 'none', P['lamp1'], 6) +
          rrect(14, 14, 252, 252, 16, 'none', INK, 3) + f'<path d="{star_path(250, 30, 16, 6, 5)}" fill="{P["gold"]}" stroke="{INK}" stroke-width="3"/>'))
    write('battle/Portrait_Mask.svg', svg(256, 256, rrect(0, 0, 256, 256, 16, '#ffffff')))
    # item button of the battle: background tile, cool-down cover, count badge
    write('battle/Skill_Btn_BG.svg', svg(128, 128, rrect(4, 4, 120, 120, 24, P['night2'], INK, 4) +
          rrect(10, 10, 108, 108, 18, P['night3'], None) + f'<path d="M24,14 H104" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.2"/>'))
    write('battle/Skill_Btn_Cover.svg', svg(128, 128, rrect(4, 4, 120, 120, 24, '#0a0820', None, extra=' fill-opacity="0.68"')))
    write('battle/Count_Badge.svg', svg(56, 40, rrect(2, 2, 52, 36, 18, P['red_dark'], INK, 3) + f'<path d="M14,9 H42" stroke="#fff" stroke-width="3" stroke-linecap="round" opacity="0.3"/>'))
    # floating text backing for the gold number (optional) and the result banners without words
    for name, c0, c1, icon in (('Banner_Victory', P['gold'], P['gold_dark'], 'star'), ('Banner_Failure', '#8a88a8', '#55537a', 'heart')):
        b = (f'<path d="M20,70 L70,60 L70,150 L20,160 L44,115 Z" fill="{c1}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
             f'<path d="M580,70 L530,60 L530,150 L580,160 L556,115 Z" fill="{c1}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
             f'<path d="M60,50 Q300,10 540,50 L540,150 Q300,110 60,150 Z" fill="{c0}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
             f'<path d="M80,66 Q300,30 520,66" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.45"/>')
        if icon == 'star':
            b += ''.join(f'<path d="{star_path(x, y, r, r * 0.45, 5)}" fill="{P["lamp0"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>' for x, y, r in ((300, 14, 0), (230, 30, 20), (370, 30, 20), (300, 16, 28)) if r)
        else:
            b += (f'<g transform="translate(300,26)">{heart(0, 0, 48, "#b8b6d0")}</g>'
                  f'<path d="M300,6 l-6,10 l8,6 l-6,12" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
        write(f'battle/{name}.svg', svg(600, 180, f'<g transform="translate(0,14)">{b}</g>'))


def main():
    background()
    sides()
    strips()
    hud()


if __name__ == '__main__':
    main()
