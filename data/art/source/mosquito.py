"""Mosquito kinds: five frames each (fly_0..2, drink, hurt) at 128 x 128, seen from above, heading up."""
import math
from common import P, svg, write, mix, lighten, darken, radial, star_path, qmark

INK = P['ink']

# Kind table. Regions differ by body shape, colour, pattern and insect features only.
BASE = {
    'Normal_1': dict(head='#8a7766', thorax='#a08a72', abdomen='#8f7a66', stripe='#5e4e44', pattern='bands',
                     eye='#3a2a30', leg='#5e4e44', wing='#dfe6ff', accent='#b9a58c'),
    'Normal_2': dict(head='#3a3848', thorax='#4a4658', abdomen='#3c3a4a', stripe='#f4f4ff', pattern='bands',
                     eye='#1a1424', leg='#2c2a38', leg_band='#f4f4ff', wing='#e4e8ff', accent='#c0c0d8', scale=1.04),
    'India': dict(head='#e0702a', thorax='#f28a3a', abdomen='#f5822e', stripe='#17636c', pattern='bands',
                  eye='#2a1a40', leg='#9a5a1e', wing='#d4fff2', accent='#2aa3a0'),
    'Africa': dict(head='#7fa82a', thorax='#9ccc3c', abdomen='#a8d64a', stripe='#23281c', pattern='zigzag',
                   eye='#2a2210', leg='#3e4a20', wing='#f2ffd0', accent='#c6e86a', aw=1.25, al=0.92),
    'Japan': dict(head='#d65a98', thorax='#e86fa8', abdomen='#ee86b6', stripe='#6a3ac0', pattern='dots',
                  eye='#3a1a4a', leg='#8a3a6a', wing='#ffe6f6', accent='#c8b0ff', aw=0.85, al=1.12, wl=1.14),
    'Russia': dict(head='#7fb2dc', thorax='#8fc4e8', abdomen='#a2d2f0', stripe='#4f86b8', pattern='chevron',
                   eye='#1a2a4a', leg='#4f6f98', wing='#eef8ff', accent='#ffffff', fur='#f4fbff', aw=1.15),
    'Britain': dict(head='#5a6ea8', thorax='#6a80bc', abdomen='#7890c8', stripe='#3f5a3a', pattern='plates',
                    eye='#101830', leg='#2c3658', wing='#e0eaff', accent='#9cc47e', aw=1.6, al=0.82),
    'Egypt': dict(head='#c9a866', thorax='#e6cf8a', abdomen='#ecd898', stripe='#6a4226', pattern='diamond',
                  eye='#0f8f88', leg='#6a4a2a', wing='#fff2d2', accent='#2fc2b8'),
    'Final_Boss_1': dict(head='#5a2f7a', thorax='#6a3a8a', abdomen='#74409a', stripe='#8cf07a', pattern='dots',
                         eye='#d8ff8a', leg='#3a1f50', wing='#e8ffd8', accent='#8cf07a', aw=1.3, al=1.05,
                         extras={'spores', 'aura', 'crown'}, scale=1.06, aura='#8cf07a'),
    # Spore Mother: a bloated jade body carrying puffball spore sacs, a crown of spore caps, trailing threads.
    'Final_Boss_2': dict(head='#24584f', thorax='#2f6b5e', abdomen='#3a7d6c', stripe='#d8f76a', pattern='none',
                         eye='#e4ff8a', leg='#173a34', wing='#eaffe4', accent='#b58ad8', aw=1.9, al=0.9,
                         extras={'cap_crown', 'sacs', 'hyphae', 'aura', 'drift'}, scale=1.14, aura='#b58ad8',
                         gem='#d8f76a'),
    # Mosquito Queen: ruby and gold, a long egg-laden abdomen, a white ruff, four gold-edged wings, the great crown.
    'Final_Boss_3': dict(head='#9e2238', thorax='#b8304a', abdomen='#c23a52', stripe='#ffc93c', pattern='bands',
                         eye='#ffe08a', leg='#6a1a2a', wing='#fff0d0', accent='#ffc93c', fur='#fff8ec',
                         aw=1.3, al=1.15, wl=1.1,
                         extras={'grand_crown', 'four_wings', 'ruff', 'regal', 'rays', 'aura', 'plumes'},
                         scale=1.06, aura='#ffc93c', gem='#6aa6e8'),
}

# The regional kings: the tier-3 body of their region, heavier, with the royal crown (its gem in the
# region's accent), gold-edged wings and a red aura.
BOSS_REGIONS = {'Boss_India': 'India', 'Boss_Africa': 'Africa', 'Boss_Japan': 'Japan', 'Boss_Russia': 'Russia',
                'Boss_Britain': 'Britain', 'Boss_Egypt': 'Egypt'}
BOSS_AURA = '#ff6a5a'

REGION_TIERS = {
    'India': [set(), {'eyespots', 'plumes'}, {'eyespots', 'plumes', 'twin_tail', 'aura'}],
    'Africa': [set(), {'spikes'}, {'spikes', 'horn', 'aura'}],
    'Japan': [set(), {'streamers'}, {'streamers', 'four_wings', 'aura'}],
    'Russia': [{'fur'}, {'fur', 'fur_legs', 'ruff'}, {'fur', 'fur_legs', 'ruff', 'frost', 'aura'}],
    'Britain': [{'armor'}, {'armor', 'head_plate', 'elytra'}, {'armor', 'head_plate', 'elytra', 'shoulders', 'aura'}],
    'Egypt': [set(), {'sting'}, {'sting', 'pincers', 'sheen', 'aura'}],
}
REGIONS = ['India', 'Africa', 'Japan', 'Russia', 'Britain', 'Egypt']


def kinds():
    out = {}
    out['Normal_1'] = dict(BASE['Normal_1'])
    out['Normal_2'] = dict(BASE['Normal_2'])
    for r in REGIONS:
        for t in range(3):
            k = dict(BASE[r])
            k['extras'] = set(REGION_TIERS[r][t])
            k['scale'] = k.get('scale', 1.0) * (1.0 + 0.05 * t)
            if t == 2:
                k['aura'] = k['accent']
                # tier 3 is richer in colour
                k['abdomen'] = mix(k['abdomen'], k['stripe'], 0.12)
            out[f'{r}_{t + 1}'] = k
    out['Final_Boss_1'] = dict(BASE['Final_Boss_1'])
    # Swarm Boss: a big house mosquito, richer brown, bushy antennae, with two small House Mosquitoes in tow.
    k = dict(BASE['Normal_1'])
    k.update(head='#7a6250', thorax='#927a60', abdomen='#826a54', stripe='#4a3a30', leg='#4a3a30',
             leg_band='#d8c8a8', accent='#d8c8a8', aw=1.2, scale=1.1, aura=BOSS_AURA, gem=P['red'],
             extras={'royal_crown', 'regal', 'plumes', 'aura', 'swarm'})
    out['Boss_1'] = k
    for name, r in BOSS_REGIONS.items():
        k = dict(BASE[r])
        k['extras'] = set(REGION_TIERS[r][2]) | {'royal_crown', 'regal', 'aura'}
        k['scale'] = 1.12
        k['aw'] = k.get('aw', 1.0) * 1.15
        k['aura'] = BOSS_AURA
        k['gem'] = k['accent'] if k['accent'] != '#ffffff' else P['blue']
        k['abdomen'] = darken(mix(k['abdomen'], k['stripe'], 0.12), 0.08)
        k['thorax'] = darken(k['thorax'], 0.08)
        out[name] = k
    out['Final_Boss_2'] = dict(BASE['Final_Boss_2'])
    out['Final_Boss_3'] = dict(BASE['Final_Boss_3'])
    return out


BOSSES = ['Boss_1', *BOSS_REGIONS, 'Final_Boss_2', 'Final_Boss_3']


def mirror_pts(pts):
    return [(128 - x, y) for x, y in pts]


LEGS = {
    'fly': [[(58, 50), (45, 40), (41, 25)], [(56, 56), (38, 61), (31, 78)], [(58, 62), (45, 78), (42, 112)]],
    'drink': [[(58, 50), (40, 41), (28, 27)], [(56, 56), (33, 56), (15, 67)], [(58, 62), (39, 76), (25, 103)]],
    'hurt': [[(58, 50), (41, 35), (47, 20)], [(56, 56), (35, 47), (22, 42)], [(58, 62), (35, 82), (33, 99)]],
}


def leg_path(pts):
    (x0, y0), (x1, y1), (x2, y2) = pts
    return f'M{x0},{y0} L{x1},{y1} L{x2},{y2}'


def draw_legs(k, pose):
    out = []
    fur = 'fur_legs' in k['extras']
    for side in (0, 1):
        for pts in LEGS[pose]:
            pts = pts if side == 0 else mirror_pts(pts)
            d = leg_path(pts)
            w = 4.4 if fur else 2.6
            out.append(f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{w + 1.6}" stroke-linecap="round" stroke-linejoin="round"/>')
            out.append(f'<path d="{d}" fill="none" stroke="{k["fur"] if fur else k["leg"]}" stroke-width="{w}" stroke-linecap="round" stroke-linejoin="round"/>')
            if 'regal' in k['extras']:
                out.append(f'<circle cx="{pts[2][0]}" cy="{pts[2][1]}" r="2.6" fill="{P["gold"]}" stroke="{INK}" stroke-width="1.2"/>')
            if k.get('leg_band'):
                out.append(f'<path d="{d}" fill="none" stroke="{k["leg_band"]}" stroke-width="{w - 0.6}" stroke-dasharray="3 4" stroke-linecap="butt"/>')
            if 'pincers' in k['extras'] and pts is not None and pts == (LEGS[pose][0] if side == 0 else mirror_pts(LEGS[pose][0])):
                x, y = pts[2]
                sgn = -1 if side == 0 else 1
                out.append(f'<path d="M{x},{y} q{sgn * -6},-8 {sgn * 2},-12 M{x},{y} q{sgn * 8},-4 {sgn * 8},-12" fill="none" stroke="{INK}" stroke-width="3.2" stroke-linecap="round"/>')
                out.append(f'<path d="M{x},{y} q{sgn * -6},-8 {sgn * 2},-12 M{x},{y} q{sgn * 8},-4 {sgn * 8},-12" fill="none" stroke="{k["leg"]}" stroke-width="1.6" stroke-linecap="round"/>')
    return ''.join(out)


def wing_shape(L, W):
    return (f'M0,0 C{W:.1f},{L * 0.18:.1f} {W * 0.95:.1f},{L * 0.82:.1f} {W * 0.15:.1f},{L:.1f} '
            f'C{-W * 0.45:.1f},{L * 0.85:.1f} {-W * 0.5:.1f},{L * 0.25:.1f} 0,0 Z')


def wing(k, x, y, ang, L, W, side, alpha=0.55, crumple=False, spots=False, uid=''):
    sx = 1 if side == 0 else -1
    a = ang if side == 0 else -ang
    shape = wing_shape(L, W)
    if crumple:
        shape = (f'M0,0 L{W * 0.9:.1f},{L * 0.3:.1f} L{W * 0.4:.1f},{L * 0.45:.1f} L{W * 0.8:.1f},{L * 0.8:.1f} '
                 f'L{W * 0.1:.1f},{L:.1f} L{-W * 0.5:.1f},{L * 0.7:.1f} L{-W * 0.2:.1f},{L * 0.45:.1f} L{-W * 0.45:.1f},{L * 0.2:.1f} Z')
    g = [f'<g transform="translate({x},{y}) rotate({a:.1f}) scale({sx},1)">']
    trim = 'regal' in k.get('extras', set()) and alpha > 0.3
    g.append(f'<path d="{shape}" fill="{k["wing"]}" fill-opacity="{alpha}" stroke="{INK}" stroke-opacity="0.85" stroke-width="{3.2 if trim else 2}" stroke-linejoin="round"/>')
    veins = (f'M0,2 Q{W * 0.35:.1f},{L * 0.5:.1f} {W * 0.2:.1f},{L * 0.92:.1f} M0,2 Q{W * 0.6:.1f},{L * 0.35:.1f} {W * 0.7:.1f},{L * 0.62:.1f}')
    if trim:
        g.append(f'<path d="{shape}" fill="none" stroke="{P["gold"]}" stroke-width="1.5" stroke-linejoin="round"/>'
                 f'<path d="{veins}" fill="none" stroke="{P["gold_dark"]}" stroke-opacity="0.8" stroke-width="1.3"/>')
    else:
        g.append(f'<path d="{veins}" fill="none" stroke="{INK}" stroke-opacity="0.35" stroke-width="1.2"/>')
    if spots:
        cx, cy = W * 0.3, L * 0.62
        g.append(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{W * 0.42:.1f}" fill="{k["accent"]}" stroke="{INK}" stroke-width="1.2"/>'
                 f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{W * 0.25:.1f}" fill="{k["abdomen"]}"/>'
                 f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{W * 0.11:.1f}" fill="{INK}"/>')
    g.append('</g>')
    return ''.join(g)


def draw_wings(k, pose, frame):
    L0 = 44 * k.get('wl', 1.0)
    W = 13
    spots = 'eyespots' in k['extras']
    out = []
    if pose == 'fly':
        ang, lf, blur = [(118, 0.74, 136), (76, 1.0, 96), (40, 0.9, 58)][frame]
    elif pose == 'drink':
        ang, lf, blur = 14, 1.0, None
    else:
        ang, lf, blur = 62, 0.82, None
    for side in (0, 1):
        x = 56 if side == 0 else 72
        if 'four_wings' in k['extras']:
            out.append(wing(k, x + (2 if side == 0 else -2), 56, ang - 22 if pose != 'drink' else 8, L0 * lf * 0.78, W * 0.85, side, 0.45, spots=False))
        if blur is not None:
            out.append(wing(k, x, 50, blur, L0 * lf, W, side, 0.16))
        out.append(wing(k, x, 50, ang, L0 * lf, W, side, 0.55, crumple=(pose == 'hurt'), spots=spots))
    return ''.join(out)


def abdomen(k, pose, uid):
    aw, al = k.get('aw', 1.0), k.get('al', 1.0)
    rx, ry = 8.5 * aw, 22 * al
    cy = 66 + ry
    if pose == 'drink':
        rx, ry = rx * 1.6, ry * 1.08
        cy = 66 + ry
    if pose == 'hurt':
        rx, ry = rx * 1.1, ry * 0.9
        cy = 66 + ry
    out = []
    clip = f'<clipPath id="ab{uid}"><ellipse cx="64" cy="{cy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}"/></clipPath>'
    # tail features drawn behind the abdomen
    tail_y = cy + ry
    if 'twin_tail' in k['extras']:
        out.append(f'<path d="M61,{tail_y - 3:.1f} q-6,12 -12,16 M67,{tail_y - 3:.1f} q6,12 12,16" fill="none" stroke="{INK}" stroke-width="4.4" stroke-linecap="round"/>'
                   f'<path d="M61,{tail_y - 3:.1f} q-6,12 -12,16 M67,{tail_y - 3:.1f} q6,12 12,16" fill="none" stroke="{k["accent"]}" stroke-width="2.4" stroke-linecap="round"/>')
    if 'streamers' in k['extras']:
        for sgn in (-1, 1):
            d = f'M{64 + sgn * 3},{tail_y - 4:.1f} c{sgn * 8},8 {sgn * 18},6 {sgn * 22},-6 c{sgn * 2},-6 {sgn * 8},-10 {sgn * 12},-8'
            out.append(f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="6.4" stroke-linecap="round"/>'
                       f'<path d="{d}" fill="none" stroke="{k["accent"]}" stroke-width="3.6" stroke-linecap="round"/>')
    if 'sting' in k['extras'] and pose != 'drink':
        d = f'M64,{tail_y - 6:.1f} C80,{tail_y + 4:.1f} 98,{tail_y - 8:.1f} 94,{tail_y - 26:.1f}'
        out.append(f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>'
                   f'<path d="{d}" fill="none" stroke="{k["abdomen"]}" stroke-width="6" stroke-linecap="round" stroke-dasharray="5 1.6"/>'
                   f'<path d="M91,{tail_y - 25:.1f} l4,-10 l4,9 z" fill="{k["stripe"]}" stroke="{INK}" stroke-width="1.8" stroke-linejoin="round"/>')
    if 'hyphae' in k['extras']:
        # threads trailing from the tail, shortened when the swollen belly pushes the tail down
        q = max(0.35, min(1.0, (114 - tail_y) / 13))
        for sgn, bend in ((-1, 1.0), (0, 0.0), (1, 1.0)):
            x0 = 64 + sgn * rx * 0.45
            d = (f'M{x0:.1f},{tail_y - 6:.1f} c{(sgn * 5 * bend - 3) * q:.1f},{5 * q:.1f} {(sgn * 8 * bend + 4) * q:.1f},{8 * q:.1f} {sgn * 7 * bend * q:.1f},{13 * q:.1f} '
                 f's{(sgn * 5 + 3) * q:.1f},{4 * q:.1f} {sgn * 8 * q:.1f},{5 * q:.1f}')
            out.append(f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="4.2" stroke-linecap="round"/>'
                       f'<path d="{d}" fill="none" stroke="{k["stripe"]}" stroke-width="2" stroke-linecap="round"/>')
            ex, ey = x0 + (sgn * 15 * bend + sgn * 8 + (0 if sgn else 3)) * q, tail_y - 6 + 18 * q
            out.append(f'<circle cx="{ex:.1f}" cy="{ey:.1f}" r="3.2" fill="{k["stripe"]}" stroke="{INK}" stroke-width="1.4"/>')
    if 'fur' in k['extras']:
        n = 16
        for i in range(n):
            a = 2 * math.pi * i / n
            px, py = 64 + (rx + 1.5) * math.cos(a), cy + (ry + 1.5) * math.sin(a)
            out.append(f'<circle cx="{px:.1f}" cy="{py:.1f}" r="4.6" fill="{k["fur"]}" stroke="{INK}" stroke-width="2"/>')
    if 'spikes' in k['extras']:
        for i in range(4):
            yy = cy - ry * 0.55 + i * ry * 0.38
            wv = rx * math.sqrt(max(0.0, 1 - ((yy - cy) / ry) ** 2))
            for sgn in (-1, 1):
                x0 = 64 + sgn * (wv - 1)
                out.append(f'<path d="M{x0:.1f},{yy - 5:.1f} L{x0 + sgn * 12:.1f},{yy + 2:.1f} L{x0:.1f},{yy + 6:.1f} Z" fill="{k["stripe"]}" stroke="{INK}" stroke-width="1.8" stroke-linejoin="round"/>')
    out.append(f'<ellipse cx="64" cy="{cy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{k["abdomen"]}"/>')
    pat = []
    pt = k['pattern']
    top = cy - ry
    if pt == 'bands':
        for i in range(5):
            y = top + ry * 0.3 + i * ry * 0.36
            pat.append(f'<rect x="40" y="{y:.1f}" width="48" height="{ry * 0.14:.1f}" fill="{k["stripe"]}"/>')
    elif pt == 'zigzag':
        for i in range(3):
            y = top + ry * 0.45 + i * ry * 0.5
            pts = ' '.join(f'{x},{y + (5 if j % 2 else -4):.1f}' for j, x in enumerate(range(40, 92, 6)))
            pat.append(f'<polyline points="{pts}" fill="none" stroke="{k["stripe"]}" stroke-width="4.2" stroke-linejoin="miter"/>')
    elif pt == 'dots':
        for i, (dx, fy) in enumerate([(-3, 0.35), (4, 0.6), (-4, 0.95), (3, 1.25), (-2, 1.55), (4, 1.8)]):
            pat.append(f'<circle cx="{64 + dx * rx / 8.5:.1f}" cy="{top + fy * ry:.1f}" r="{3.2 * rx / 8.5:.1f}" fill="{k["stripe"]}"/>')
    elif pt == 'diamond':
        for i in range(4):
            y = top + ry * 0.38 + i * ry * 0.42
            pat.append(f'<path d="M64,{y - 6:.1f} L{64 + rx * 0.55:.1f},{y:.1f} L64,{y + 6:.1f} L{64 - rx * 0.55:.1f},{y:.1f} Z" fill="{k["stripe"]}"/>'
                       f'<rect x="40" y="{y + 8:.1f}" width="48" height="2.2" fill="{k["stripe"]}" opacity="0.7"/>')
    elif pt == 'chevron':
        for i in range(4):
            y = top + ry * 0.35 + i * ry * 0.42
            pat.append(f'<path d="M40,{y:.1f} L64,{y + 7:.1f} L88,{y:.1f}" fill="none" stroke="{k["stripe"]}" stroke-width="3.4"/>')
    elif pt == 'plates':
        pass
    if 'armor' in k['extras'] or pt == 'plates':
        for i in range(5):
            y = top + i * ry * 0.4
            pat.append(f'<rect x="36" y="{y:.1f}" width="56" height="{ry * 0.4 - 1.5:.1f}" rx="3" fill="{lighten(k["abdomen"], 0.12)}" stroke="{INK}" stroke-width="1.6"/>'
                       f'<rect x="36" y="{y + ry * 0.4 - 4.5:.1f}" width="56" height="3" fill="{k["stripe"]}" opacity="0.9"/>')
    if pose == 'drink':
        pat.append(f'<ellipse cx="64" cy="{cy + ry * 0.25:.1f}" rx="{rx * 0.85:.1f}" ry="{ry * 0.72:.1f}" fill="{P["blood"]}" opacity="0.78"/>')
    pat.append(f'<ellipse cx="{64 - rx * 0.35:.1f}" cy="{cy - ry * 0.35:.1f}" rx="{rx * 0.28:.1f}" ry="{ry * 0.3:.1f}" fill="#ffffff" opacity="0.38"/>')
    out.append(f'<g clip-path="url(#ab{uid})">{"".join(pat)}</g>')
    out.append(f'<ellipse cx="64" cy="{cy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="none" stroke="{INK}" stroke-width="2.6"/>')
    if 'sacs' in k['extras']:
        for (fx, fy, fr) in [(-0.5, -0.45, 0.34), (0.45, -0.2, 0.4), (-0.35, 0.3, 0.42), (0.4, 0.55, 0.3), (-0.02, 0.05, 0.26)]:
            x, y, r = 64 + fx * rx, cy + fy * ry, fr * rx * (1.12 if pose == 'drink' else 1.0)
            out.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="{k["stripe"]}" stroke="{INK}" stroke-width="1.8"/>'
                       f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r * 0.55:.1f}" fill="#f8ffd8" opacity="0.8"/>'
                       f'<circle cx="{x - r * 0.35:.1f}" cy="{y - r * 0.35:.1f}" r="{r * 0.2:.1f}" fill="#ffffff"/>')
    if 'elytra' in k['extras']:
        spread = {'fly': 14, 'drink': 2, 'hurt': 24}[pose]
        for sgn in (-1, 1):
            d = (f'M{64 + sgn * 2},68 C{64 + sgn * (rx + 10)},70 {64 + sgn * (rx + 8)},{cy + ry * 0.5:.1f} {64 + sgn * 3},{cy + ry * 0.7:.1f} '
                 f'C{64 + sgn * 1},{cy:.1f} {64 + sgn * 1},80 {64 + sgn * 2},68 Z')
            out.append(f'<g transform="rotate({sgn * spread},64,68)"><path d="{d}" fill="{k["accent"]}" stroke="{INK}" stroke-width="2.2" stroke-linejoin="round"/>'
                       f'<path d="M{64 + sgn * 6},76 Q{64 + sgn * (rx + 2)},{cy:.1f} {64 + sgn * 6},{cy + ry * 0.4:.1f}" fill="none" stroke="#ffffff" stroke-opacity="0.55" stroke-width="2"/></g>')
    if 'sting' in k['extras'] and pose == 'drink':
        d = f'M64,{tail_y - 4:.1f} C78,{tail_y + 6:.1f} 92,{tail_y + 2:.1f} 94,{tail_y - 12:.1f}'
        out.append(f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
                   f'<path d="{d}" fill="none" stroke="{k["abdomen"]}" stroke-width="5" stroke-linecap="round"/>')
    return clip, ''.join(out)


def thorax(k, pose):
    out = []
    tx, ty, rx, ry = 64, 54, 11.5 * min(1.15, k.get('aw', 1.0) ** 0.5), 12
    if 'ruff' in k['extras'] or 'fur' in k['extras']:
        n = 14
        for i in range(n):
            a = 2 * math.pi * i / n
            out.append(f'<circle cx="{tx + (rx + 2) * math.cos(a):.1f}" cy="{ty + (ry + 2) * math.sin(a):.1f}" r="{5.5 if "ruff" in k["extras"] else 4.2}" fill="{k["fur"]}" stroke="{INK}" stroke-width="2"/>')
    if 'shoulders' in k['extras']:
        for sgn in (-1, 1):
            out.append(f'<ellipse cx="{tx + sgn * 12}" cy="{ty - 2}" rx="9" ry="7" fill="{lighten(k["thorax"], 0.18)}" stroke="{INK}" stroke-width="2.2"/>'
                       f'<path d="M{tx + sgn * 8},{ty - 6} L{tx + sgn * 22},{ty - 12} L{tx + sgn * 16},{ty + 1} Z" fill="{k["accent"]}" stroke="{INK}" stroke-width="1.8" stroke-linejoin="round"/>')
    if 'spikes' in k['extras']:
        for sgn in (-1, 1):
            for dy in (-6, 4):
                out.append(f'<path d="M{tx + sgn * (rx - 2):.1f},{ty + dy - 5} L{tx + sgn * (rx + 13):.1f},{ty + dy - 2} L{tx + sgn * (rx - 2):.1f},{ty + dy + 5} Z" fill="{k["stripe"]}" stroke="{INK}" stroke-width="1.8" stroke-linejoin="round"/>')
    if 'frost' in k['extras']:
        for sgn in (-1, 1):
            out.append(f'<path d="M{tx + sgn * 10},{ty - 8} L{tx + sgn * 24},{ty - 20} L{tx + sgn * 16},{ty - 4} Z" fill="#e6fbff" stroke="{INK}" stroke-width="1.8" stroke-linejoin="round"/>'
                       f'<path d="M{tx + sgn * 10},{ty + 4} L{tx + sgn * 26},{ty + 6} L{tx + sgn * 12},{ty + 12} Z" fill="#bff0ff" stroke="{INK}" stroke-width="1.8" stroke-linejoin="round"/>')
    out.append(f'<ellipse cx="{tx}" cy="{ty}" rx="{rx:.1f}" ry="{ry}" fill="{k["thorax"]}" stroke="{INK}" stroke-width="2.6"/>')
    if 'armor' in k['extras']:
        out.append(f'<path d="M{tx},{ty - ry + 2} L{tx},{ty + ry - 2}" stroke="{INK}" stroke-width="1.6"/>'
                   f'<ellipse cx="{tx}" cy="{ty}" rx="{rx - 3.5:.1f}" ry="{ry - 3.5}" fill="none" stroke="{k["accent"]}" stroke-width="1.6"/>')
    elif k['pattern'] == 'bands' and k['stripe'] in ('#f4f4ff',):
        out.append(f'<path d="M{tx},{ty - 9} L{tx},{ty + 8}" stroke="{k["stripe"]}" stroke-width="3" stroke-linecap="round"/>')
    else:
        out.append(f'<path d="M{tx - 5},{ty - 6} Q{tx},{ty - 10} {tx + 5},{ty - 6}" fill="none" stroke="{k["stripe"]}" stroke-width="2.4" stroke-linecap="round"/>')
    out.append(f'<ellipse cx="{tx - 4}" cy="{ty - 5}" rx="3.6" ry="2.8" fill="#ffffff" opacity="0.45"/>')
    if 'spores' in k['extras']:
        for (cx, cy, r) in [(56, 50, 6), (72, 56, 5), (63, 62, 4.2)]:
            out.append(f'<path d="M{cx - r},{cy} A{r},{r} 0 0 1 {cx + r},{cy} Z" fill="{k["stripe"]}" stroke="{INK}" stroke-width="1.8"/>'
                       f'<rect x="{cx - r * 0.3:.1f}" y="{cy:.1f}" width="{r * 0.6:.1f}" height="{r * 0.6:.1f}" fill="#f4ffe8" stroke="{INK}" stroke-width="1.2"/>'
                       f'<circle cx="{cx - r * 0.35:.1f}" cy="{cy - r * 0.45:.1f}" r="{r * 0.18:.1f}" fill="#ffffff"/>')
    return ''.join(out)


def head(k, pose):
    out = []
    hx, hy = 64, (40 if pose == 'drink' else 37)
    # proboscis: straight ahead in flight, pushed into the skin (short, with a drop) when drinking
    if pose == 'drink':
        out.append(f'<path d="M64,{hy - 6} L64,{hy - 17}" stroke="{INK}" stroke-width="3.4" stroke-linecap="round"/>'
                   f'<circle cx="64" cy="{hy - 19}" r="3.2" fill="{P["blood"]}" stroke="{INK}" stroke-width="1.4"/>')
    else:
        tip = 6 if pose == 'fly' else 14
        out.append(f'<path d="M64,{hy - 6} L64,{tip}" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>'
                   f'<path d="M64,{hy - 6} L64,{tip + 2}" stroke="{k["leg"]}" stroke-width="1.2" stroke-linecap="round"/>')
    if 'horn' in k['extras']:
        out.append(f'<path d="M60,{hy - 4} C52,{hy - 14} 50,{hy - 22} 54,{hy - 30} C58,{hy - 22} 62,{hy - 16} 66,{hy - 6} Z" fill="{k["stripe"]}" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>')
    # antennae
    plume = 'plumes' in k['extras']
    for sgn in (-1, 1):
        d = f'M{64 + sgn * 3},{hy - 5} Q{64 + sgn * 8},{hy - 14} {64 + sgn * 14},{hy - 20}'
        out.append(f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="2" stroke-linecap="round"/>')
        if plume:
            for t in range(5):
                px, py = 64 + sgn * (5 + t * 2.2), hy - 9 - t * 2.6
                out.append(f'<path d="M{px:.1f},{py:.1f} l{sgn * -3.5:.1f},-3.5 M{px:.1f},{py:.1f} l{sgn * 4:.1f},1" stroke="{k["accent"]}" stroke-width="1.8" stroke-linecap="round"/>')
    if 'crown' in k['extras']:
        out.append(f'<path d="M55,{hy - 3} L54,{hy - 15} L59,{hy - 8} L64,{hy - 18} L69,{hy - 8} L74,{hy - 15} L73,{hy - 3} Z" fill="{P["gold"]}" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>')
    if 'royal_crown' in k['extras']:
        out.append(royal_crown(hy - 4, k['gem'], 1.0))
    if 'grand_crown' in k['extras']:
        out.append(royal_crown(hy - 4, k['gem'], 1.25, grand=True))
    if 'cap_crown' in k['extras']:
        out.append(cap_crown(k, hy - 4))
    r = 7.8
    out.append(f'<circle cx="{hx}" cy="{hy}" r="{r}" fill="{k["head"]}" stroke="{INK}" stroke-width="2.6"/>')
    if 'head_plate' in k['extras']:
        out.append(f'<path d="M{hx - r + 1},{hy + 1} A{r - 1},{r - 1} 0 0 1 {hx + r - 1},{hy + 1} L{hx + 4},{hy + 3} L{hx - 4},{hy + 3} Z" fill="{lighten(k["head"], 0.25)}" stroke="{INK}" stroke-width="1.6"/>'
                   f'<path d="M{hx},{hy - r + 1} L{hx},{hy + 3}" stroke="{k["accent"]}" stroke-width="1.6"/>')
    if pose == 'hurt':
        for sgn in (-1, 1):
            ex = hx + sgn * 4
            out.append(f'<path d="M{ex - 2.6},{hy - 3.6} l5.2,5.2 M{ex + 2.6},{hy - 3.6} l-5.2,5.2" stroke="{INK}" stroke-width="2" stroke-linecap="round"/>')
    else:
        for sgn in (-1, 1):
            ex = hx + sgn * 4
            out.append(f'<circle cx="{ex}" cy="{hy - 1}" r="3.8" fill="{k["eye"]}" stroke="{INK}" stroke-width="1.2"/>'
                       f'<circle cx="{ex - 1.2}" cy="{hy - 2.3}" r="1.3" fill="#ffffff"/>')
    return ''.join(out)


def royal_crown(base, gem, size=1.0, grand=False):
    """A gold crown standing on the head (it sits behind the head circle): points with ball tips,
    a band with a gem. The grand one is taller, has seven points, three gems and pearls."""
    w, h = 24 * size, 17 * size
    n = 7 if grand else 5
    pts = []
    for i in range(n):
        x = 64 - w / 2 + w * i / (n - 1)
        mid = abs(i - (n - 1) / 2) / ((n - 1) / 2)
        pts.append((x, base - h * (1.0 - 0.22 * mid)))
    d = f'M{64 - w / 2:.1f},{base:.1f} '
    for i, (x, y) in enumerate(pts):
        d += f'L{x:.1f},{y:.1f} '
        if i < n - 1:
            nx = (x + pts[i + 1][0]) / 2
            d += f'L{nx:.1f},{base - h * 0.42:.1f} '
    d += f'L{64 + w / 2:.1f},{base:.1f} Z'
    out = [f'<path d="{d}" fill="{P["gold"]}" stroke="{INK}" stroke-width="2.2" stroke-linejoin="round"/>',
           f'<path d="M{64 - w / 2 + 3:.1f},{base - h * 0.5:.1f} L{64 - w / 2 + 3:.1f},{base - h * 0.85:.1f}" stroke="#ffffff" stroke-width="2" stroke-linecap="round" opacity="0.6"/>']
    for (x, y) in pts:
        out.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{2.2 * size:.1f}" fill="{"#fff8ec" if grand else P["gold"]}" stroke="{INK}" stroke-width="1.4"/>')
    bh = 4.6 * size
    out.append(f'<rect x="{64 - w / 2 - 1:.1f}" y="{base - bh:.1f}" width="{w + 2:.1f}" height="{bh:.1f}" rx="1.5" fill="{P["gold_dark"]}" stroke="{INK}" stroke-width="1.8"/>')
    gems = [(64, gem)] if not grand else [(64 - w * 0.3, P['green']), (64, gem), (64 + w * 0.3, P['green'])]
    for (x, c) in gems:
        out.append(f'<circle cx="{x:.1f}" cy="{base - h * 0.55:.1f}" r="{2.8 * size:.1f}" fill="{c}" stroke="{INK}" stroke-width="1.4"/>')
    if grand:
        out.append(f'<circle cx="64" cy="{base - bh / 2:.1f}" r="2" fill="{P["red"]}" stroke="{INK}" stroke-width="1"/>')
    return ''.join(out)


def cap_crown(k, base):
    """The Spore Mother's crown: three spore caps standing on a gold band."""
    out = []
    for (dx, h, r) in [(-8, 11, 6), (8, 11, 6), (0, 16, 7.5)]:
        x = 64 + dx
        out.append(f'<rect x="{x - 1.8:.1f}" y="{base - h:.1f}" width="3.6" height="{h:.1f}" fill="#f4ffe8" stroke="{INK}" stroke-width="1.4"/>')
        out.append(f'<path d="M{x - r:.1f},{base - h + 1:.1f} A{r},{r * 0.9:.1f} 0 0 1 {x + r:.1f},{base - h + 1:.1f} Z" fill="{k["accent"]}" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>')
        out.append(f'<circle cx="{x - r * 0.35:.1f}" cy="{base - h - r * 0.35:.1f}" r="1.5" fill="{k["stripe"]}"/>'
                   f'<circle cx="{x + r * 0.3:.1f}" cy="{base - h - r * 0.5:.1f}" r="1.2" fill="{k["stripe"]}"/>')
    out.append(f'<rect x="53" y="{base - 4:.1f}" width="22" height="4.6" rx="1.5" fill="{P["gold"]}" stroke="{INK}" stroke-width="1.8"/>'
               f'<circle cx="64" cy="{base - 1.7:.1f}" r="2" fill="{k["gem"]}" stroke="{INK}" stroke-width="1"/>')
    return ''.join(out)


def tiny_mosquito(x, y, rot, k):
    """A small House Mosquito escort, seen from above like the big ones."""
    return (f'<g transform="translate({x},{y}) rotate({rot})">'
            f'<path d="M-2,-2 L-12,-8 M2,-2 L12,-8 M-2,2 L-12,6 M2,2 L12,6" stroke="{INK}" stroke-width="1.4" stroke-linecap="round"/>'
            f'<ellipse cx="-6" cy="0" rx="7" ry="3" fill="{k["wing"]}" fill-opacity="0.6" stroke="{INK}" stroke-width="1.2" transform="rotate(-20,-6,0)"/>'
            f'<ellipse cx="6" cy="0" rx="7" ry="3" fill="{k["wing"]}" fill-opacity="0.6" stroke="{INK}" stroke-width="1.2" transform="rotate(20,6,0)"/>'
            f'<ellipse cx="0" cy="5" rx="2.4" ry="6" fill="{BASE["Normal_1"]["abdomen"]}" stroke="{INK}" stroke-width="1.4"/>'
            f'<circle cx="0" cy="-3" r="2.8" fill="{BASE["Normal_1"]["head"]}" stroke="{INK}" stroke-width="1.4"/>'
            f'<path d="M0,-6 V-12" stroke="{INK}" stroke-width="1.2" stroke-linecap="round"/></g>')


def mosquito_body(k, pose, frame=0, uid='m'):
    """The mosquito group in 128-unit space (no <svg> wrapper). Returns (defs, body)."""
    defs = []
    parts = []
    s = k.get('scale', 1.0)
    if k.get('aura') and 'aura' in k.get('extras', set()) or 'aura' in k.get('extras', set()):
        col = k.get('aura', k['accent'])
        defs.append(radial(f'au{uid}', [(0, col, 0.55), (0.6, col, 0.22), (1, col, 0)]))
        parts.append(f'<circle cx="64" cy="64" r="60" fill="url(#au{uid})"/>')
    if 'rays' in k.get('extras', set()):
        rot = [0, 7.5, 15][frame] if pose == 'fly' else 0
        parts.append(f'<path d="{star_path(64, 60, 62, 30, 12, -90 + rot)}" fill="{P["lamp1"]}" opacity="0.32"/>'
                     f'<circle cx="64" cy="60" r="30" fill="none" stroke="{P["gold"]}" stroke-width="2" stroke-dasharray="3 5" opacity="0.8"/>')
    clip, ab = abdomen(k, pose, uid)
    defs.append(clip)
    parts.append(f'<g transform="translate(64,64) scale({s:.3f}) translate(-64,-64)">')
    parts.append(draw_legs(k, pose))
    parts.append(ab)
    parts.append(thorax(k, pose))
    parts.append(head(k, pose))
    parts.append(draw_wings(k, pose, frame))
    if 'sheen' in k['extras']:
        for (x, y, r) in [(48, 74, 4), (80, 92, 3), (70, 44, 3)]:
            parts.append(f'<path d="{star_path(x, y, r * 1.6, r * 0.45, 4, -90)}" fill="#fffbe0" stroke="{P["gold_dark"]}" stroke-width="0.8"/>')
    if 'frost' in k['extras']:
        for (x, y) in [(30, 96), (98, 92), (40, 30)]:
            parts.append(snowflake(x, y, 5, '#e6fbff'))
    if 'drift' in k['extras']:
        for (x, y, r) in [(26, 96, 3), (102, 100, 2.6), (16, 66, 2.2), (110, 62, 2.8), (40, 118, 2), (90, 122, 2.2)]:
            y -= frame * 3 if pose == 'fly' else 0
            parts.append(f'<circle cx="{x}" cy="{y}" r="{r + 1.6}" fill="{k["accent"]}" opacity="0.45"/>'
                         f'<circle cx="{x}" cy="{y}" r="{r}" fill="{k["stripe"]}" stroke="{INK}" stroke-width="1"/>')
    if 'spores' in k['extras']:
        for (x, y, r) in [(32, 100, 2.6), (98, 104, 2.2), (22, 72, 1.8), (104, 70, 2.4), (88, 118, 1.8)]:
            parts.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{k["stripe"]}" opacity="0.85"/>')
    parts.append('</g>')
    if 'swarm' in k['extras'] and pose != 'hurt':
        bob = [0, 2, 4][frame] if pose == 'fly' else 0
        parts.append(tiny_mosquito(15, 110 - bob, -35, k) + tiny_mosquito(113, 104 + bob, 30, k))
    if pose == 'hurt':
        parts.append(f'<path d="{star_path(98, 30, 14, 6, 6, -90)}" fill="#fff3a8" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>'
                     f'<path d="{star_path(30, 40, 9, 4, 5, -70)}" fill="#ffffff" stroke="{INK}" stroke-width="1.6" stroke-linejoin="round"/>'
                     '')
    return ''.join(defs), ''.join(parts)


def snowflake(x, y, r, col):
    arms = []
    for i in range(3):
        a = math.radians(i * 60)
        dx, dy = r * math.cos(a), r * math.sin(a)
        arms.append(f'M{x - dx:.1f},{y - dy:.1f} L{x + dx:.1f},{y + dy:.1f}')
    d = ' '.join(arms)
    return (f'<path d="{d}" stroke="{INK}" stroke-width="{r * 0.55:.1f}" stroke-linecap="round"/>'
            f'<path d="{d}" stroke="{col}" stroke-width="{r * 0.28:.1f}" stroke-linecap="round"/>')


def hurt_colours(k):
    h = dict(k)
    for key in ('head', 'thorax', 'abdomen', 'leg'):
        h[key] = lighten(k[key], 0.28)
    h['extras'] = set(k.get('extras', set())) - {'aura'}
    return h


def frame_svg(k, pose, frame=0, uid='m'):
    kk = hurt_colours(k) if pose == 'hurt' else k
    defs, body = mosquito_body(kk, pose, frame, uid)
    return svg(128, 128, body, defs)


def icon_svg(name, k, uid='i'):
    defs, body = mosquito_body(k, 'fly', 1, uid)
    rim = k.get('accent', '#c9bdf0')
    # the rim tells the tier: region colour, silver, gold; bosses red
    if name in BOSSES:
        rim = P['red']
    elif name[-2:] in ('_2',) and not name.startswith('Normal'):
        rim = '#d4d8e8'
    elif name[-2:] in ('_3',):
        rim = P['gold']
    defs += radial(f'bg{uid}', [(0, '#3d3f86', 1), (1, '#1f2550', 1)])
    bg = (f'<circle cx="48" cy="48" r="44" fill="url(#bg{uid})" stroke="{INK}" stroke-width="3"/>'
          f'<circle cx="48" cy="48" r="39.5" fill="none" stroke="{rim}" stroke-width="3" opacity="0.9"/>')
    if name == 'Final_Boss_3':
        bg += ''.join(f'<circle cx="{48 + 39.5 * math.cos(math.radians(a)):.1f}" cy="{48 + 39.5 * math.sin(math.radians(a)):.1f}" r="2.6" '
                      f'fill="{P["gold"]}" stroke="{INK}" stroke-width="1.2"/>' for a in range(-90, 270, 30))
    return svg(96, 96, bg + f'<g transform="translate(48,50) scale(0.7) translate(-64,-64)">{body}</g>', defs)


def special_icons():
    defs = radial('bgq', [(0, '#3d3f86', 1), (1, '#1f2550', 1)])
    base = (f'<circle cx="48" cy="48" r="44" fill="url(#bgq)" stroke="{INK}" stroke-width="3"/>'
            f'<circle cx="48" cy="48" r="39.5" fill="none" stroke="{P["mist"]}" stroke-width="3" opacity="0.6"/>')
    nouse = svg(96, 96, base + qmark(48, 46, 58, P['mist'], INK, 3), defs)
    # UnKnow: a dark mosquito silhouette with a question mark in front
    k = dict(BASE['Normal_1'])
    for key in ('head', 'thorax', 'abdomen', 'stripe', 'leg', 'eye', 'wing', 'accent'):
        k[key] = '#15122a'
    k['extras'] = set()
    d2, body = mosquito_body(k, 'fly', 1, 'unk')
    unk = svg(96, 96, base + f'<g opacity="0.9" transform="translate(48,50) scale(0.7) translate(-64,-64)">{body}</g>'
              + qmark(48, 48, 44, P['lamp1'], INK, 3), defs + d2)
    write('mosquito/icon/NoUse.svg', nouse)
    write('mosquito/icon/UnKnow.svg', unk)


def main():
    ks = kinds()
    for name, k in ks.items():
        k.setdefault('extras', set())
        for f in range(3):
            write(f'mosquito/{name}/fly_{f}.svg', frame_svg(k, 'fly', f, f'{f}'))
        write(f'mosquito/{name}/drink.svg', frame_svg(k, 'drink', 0, 'd'))
        write(f'mosquito/{name}/hurt.svg', frame_svg(k, 'hurt', 0, 'h'))
        write(f'mosquito/icon/{name}.svg', icon_svg(name, k))
    special_icons()
    return ks


if __name__ == '__main__':
    main()
