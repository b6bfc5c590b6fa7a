"""The title screen: its bedroom (760 x 1400 with bleed, like the battle's), the tip box's bulb and the
pictures of the two start-up problem panels."""
import random
from common import P, svg, write, mix, lighten, darken, radial, linear, star_path, rrect
import battle as BT

INK = P['ink']
BW, BH = BT.BW, BT.BH
BED_DROP = 420   # the battle's bed, moved down so the sleeper lies under the title's tap hint


def wall():
    defs = (linear('cwall', [(0, '#181c44', 1), (0.55, P['night2'], 1), (1, '#4a3f86', 1)]) +
            linear('csky', [(0, '#0d1030', 1), (0.7, '#23286a', 1), (1, '#3a3a86', 1)]) +
            radial('clamp', [(0, P['lamp0'], 0.9), (0.3, P['lamp1'], 0.5), (1, P['lamp2'], 0)]) +
            radial('cmoon', [(0, P['moon'], 0.55), (1, P['moon'], 0)]) +
            radial('cwarm', [(0, P['lamp2'], 0.28), (1, P['lamp3'], 0)]))
    b = [f'<rect width="{BW}" height="{BH}" fill="url(#cwall)"/>']
    rnd = random.Random(11)
    for _ in range(46):
        x, y = rnd.uniform(0, BW), rnd.uniform(20, 820)
        b.append(f'<path d="{star_path(x, y, 6, 2.4, 4)}" fill="{P["lilac"]}" opacity="0.22"/>')
    # the big arched window in the middle, the night sky the title stands on
    wx, wy, ww, wh = 170, 120, 420, 560
    arch = f'M{wx},{wy + wh} V{wy + ww / 2} A{ww / 2},{ww / 2} 0 0 1 {wx + ww},{wy + ww / 2} V{wy + wh} Z'
    b.append(f'<circle cx="{wx + ww * 0.7}" cy="{wy + wh - 150}" r="260" fill="url(#cmoon)" opacity="0.45"/>')
    b.append(f'<path d="M{wx - 18},{wy + wh + 18} V{wy + ww / 2} A{ww / 2 + 18},{ww / 2 + 18} 0 0 1 {wx + ww + 18},{wy + ww / 2} V{wy + wh + 18} Z" '
             f'fill="{P["wood1"]}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
    b.append(f'<path d="{arch}" fill="url(#csky)" stroke="{INK}" stroke-width="5"/>')
    for _ in range(30):
        x, y = wx + rnd.uniform(20, ww - 20), wy + rnd.uniform(30, wh - 30)
        r = rnd.uniform(2.5, 6)
        b.append(f'<path d="{star_path(x, y, r, r * 0.4, 4)}" fill="#fff8d0" opacity="{rnd.uniform(0.55, 0.95):.2f}"/>')
    mx, my = wx + ww * 0.7, wy + wh - 140
    b.append(f'<circle cx="{mx}" cy="{my}" r="62" fill="{P["moon"]}" stroke="{INK}" stroke-width="5"/>'
             f'<circle cx="{mx + 28}" cy="{my - 14}" r="54" fill="#2a2d72"/>'
             f'<circle cx="{mx - 26}" cy="{my + 16}" r="8" fill="{P["moon_shade"]}"/><circle cx="{mx - 14}" cy="{my - 24}" r="5" fill="{P["moon_shade"]}"/>')
    # a far rooftop line with lit windows
    b.append(f'<path d="M{wx},{wy + wh - 60} L{wx + 60},{wy + wh - 60} L{wx + 60},{wy + wh - 110} L{wx + 90},{wy + wh - 135} L{wx + 120},{wy + wh - 110} '
             f'L{wx + 120},{wy + wh - 80} L{wx + 200},{wy + wh - 80} L{wx + 200},{wy + wh - 50} L{wx + ww},{wy + wh - 50} L{wx + ww},{wy + wh} L{wx},{wy + wh} Z" fill="#161a40"/>')
    for x, y in ((wx + 78, wy + wh - 96), (wx + 150, wy + wh - 66), (wx + 300, wy + wh - 36)):
        b.append(f'<rect x="{x}" y="{y}" width="14" height="14" rx="2" fill="{P["lamp1"]}" opacity="0.85"/>')
    b.append(f'<path d="M{wx + ww / 2},{wy} V{wy + wh} M{wx},{wy + wh * 0.58} H{wx + ww}" stroke="{P["wood1"]}" stroke-width="12"/>'
             f'<path d="M{wx + ww / 2},{wy} V{wy + wh} M{wx},{wy + wh * 0.58} H{wx + ww}" stroke="{INK}" stroke-width="2" opacity="0.45"/>')
    b.append(rrect(wx - 40, wy + wh + 8, ww + 80, 26, 8, P['wood2'], INK, 5))
    # curtains drawn aside
    for sgn, x0 in ((1, wx - 60), (-1, wx + ww + 60)):
        b.append(f'<path d="M{x0},{wy - 60} Q{x0 + sgn * 110},{wy + 200} {x0 + sgn * 40},{wy + wh + 80} L{x0 - sgn * 30},{wy + wh + 80} L{x0 - sgn * 30},{wy - 60} Z" '
                 f'fill="{P["violet"]}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
                 f'<path d="M{x0 + sgn * 10},{wy - 30} Q{x0 + sgn * 70},{wy + 200} {x0 + sgn * 14},{wy + wh + 60}" fill="none" stroke="{P["lilac"]}" stroke-width="7" opacity="0.55"/>'
                 f'<path d="M{x0 - sgn * 30},{wy + 300} Q{x0 + sgn * 30},{wy + 312} {x0 + sgn * 66},{wy + 296}" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>'
                 f'<path d="M{x0 - sgn * 30},{wy + 300} Q{x0 + sgn * 30},{wy + 312} {x0 + sgn * 66},{wy + 296}" fill="none" stroke="{P["gold"]}" stroke-width="9" stroke-linecap="round"/>')
    b.append(f'<rect x="{wx - 110}" y="{wy - 74}" width="{ww + 220}" height="16" rx="8" fill="{P["wood2"]}" stroke="{INK}" stroke-width="4"/>')
    # a garland of warm bulbs over the window
    pts = []
    for i in range(13):
        t = i / 12
        x = wx - 80 + t * (ww + 160)
        y = wy + 36 + 60 * (1 - (2 * t - 1) ** 2)
        pts.append((x, y))
    b.append(f'<path d="M{pts[0][0]},{pts[0][1]} ' + ' '.join(f'L{x:.1f},{y:.1f}' for x, y in pts[1:]) + f'" fill="none" stroke="{INK}" stroke-width="3"/>')
    for i, (x, y) in enumerate(pts[1:-1]):
        col = (P['lamp1'], P['lamp2'], P['blanket2'], P['lamp0'])[i % 4]
        b.append(f'<circle cx="{x:.1f}" cy="{y + 12:.1f}" r="20" fill="{col}" opacity="0.22"/>'
                 f'<ellipse cx="{x:.1f}" cy="{y + 12:.1f}" rx="8" ry="11" fill="{col}" stroke="{INK}" stroke-width="3"/>')
    # the lamp's warm light on the right, a shelf with a plush bear on the left
    lx, ly = 660, 700
    b.append(f'<circle cx="{lx}" cy="{ly - 80}" r="300" fill="url(#clamp)"/>'
             f'<circle cx="{lx - 80}" cy="{ly + 60}" r="520" fill="url(#cwarm)"/>')
    b.append(rrect(lx - 80, ly, 160, 170, 14, P['wood1'], INK, 5) +
             rrect(lx - 68, ly + 22, 136, 60, 8, P['wood2'], INK, 3) + f'<circle cx="{lx}" cy="{ly + 52}" r="7" fill="{P["gold"]}" stroke="{INK}" stroke-width="2"/>')
    b.append(f'<path d="M{lx - 14},{ly} L{lx - 8},{ly - 76} L{lx + 8},{ly - 76} L{lx + 14},{ly} Z" fill="{P["wood3"]}" stroke="{INK}" stroke-width="4"/>'
             f'<path d="M{lx - 62},{ly - 78} L{lx - 38},{ly - 160} L{lx + 38},{ly - 160} L{lx + 62},{ly - 78} Z" fill="{P["lamp1"]}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
             f'<path d="M{lx - 44},{ly - 96} L{lx - 26},{ly - 148}" stroke="#fff6d0" stroke-width="8" stroke-linecap="round" opacity="0.8"/>')
    sx, sy = 24, 560
    b.append(rrect(sx, sy, 150, 18, 5, P['wood2'], INK, 4))
    for i, (h, col) in enumerate(((70, P['blue']), (58, P['red']), (76, P['green']))):
        b.append(rrect(sx + 80 + i * 20, sy - h, 18, h, 3, col, INK, 3))
    bx, by = sx + 40, sy - 34
    bear = P['wood3']
    b.append(f'<circle cx="{bx - 20}" cy="{by - 30}" r="11" fill="{bear}" stroke="{INK}" stroke-width="3"/>'
             f'<circle cx="{bx + 20}" cy="{by - 30}" r="11" fill="{bear}" stroke="{INK}" stroke-width="3"/>'
             f'<ellipse cx="{bx}" cy="{by + 8}" rx="28" ry="26" fill="{bear}" stroke="{INK}" stroke-width="3"/>'
             f'<circle cx="{bx}" cy="{by - 16}" r="24" fill="{bear}" stroke="{INK}" stroke-width="3"/>'
             f'<ellipse cx="{bx}" cy="{by - 8}" rx="10" ry="7" fill="{P["cream"]}"/>'
             f'<circle cx="{bx - 9}" cy="{by - 20}" r="3" fill="{INK}"/><circle cx="{bx + 9}" cy="{by - 20}" r="3" fill="{INK}"/>')
    # skirting and floor behind the bed
    fy = 840
    b.append(f'<rect y="{fy}" width="{BW}" height="{BH - fy}" fill="#2a2558"/>'
             f'<rect y="{fy - 12}" width="{BW}" height="22" fill="{P["wood0"]}" stroke="{INK}" stroke-width="4"/>')
    return defs, ''.join(b)


def room():
    defs, body = wall()
    bed = BT.rug() + BT.bed() + BT.sleeper_head() + BT.blanket()
    body += f'<g transform="translate(0,{BED_DROP})">{bed}</g>'
    vign = radial('cvig', [(0, '#000000', 0), (0.72, '#000000', 0), (1, '#0a0820', 0.5)], r='72%')
    body += f'<rect width="{BW}" height="{BH}" fill="url(#cvig)"/>'
    write('cover/Cover_BG.svg', svg(BW, BH, body, defs + vign))


def bulb():
    """The tip box's idea bulb, 96."""
    defs = radial('bglow', [(0, P['lamp0'], 0.9), (1, P['lamp1'], 0)])
    b = (f'<circle cx="48" cy="40" r="44" fill="url(#bglow)"/>'
         f'<path d="M48,10 C28,10 18,26 18,40 C18,54 30,60 32,70 L64,70 C66,60 78,54 78,40 C78,26 68,10 48,10 Z" '
         f'fill="{P["lamp1"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
         f'<path d="M30,34 C32,24 40,19 46,18" fill="none" stroke="#fffbe6" stroke-width="6" stroke-linecap="round" opacity="0.8"/>'
         f'<path d="M40,70 L42,52 L48,58 L54,52 L56,70" fill="none" stroke="{P["lamp3"]}" stroke-width="3" stroke-linejoin="round"/>'
         + rrect(32, 70, 32, 10, 3, P['grey'], INK, 3) + rrect(35, 80, 26, 8, 3, P['grey_dark'], INK, 3))
    write('cover/Tip_Icon.svg', svg(96, 96, b, defs))


def scroll_torn():
    """Unreadable rules: a rule book torn in two, 128."""
    b = (f'<circle cx="64" cy="64" r="60" fill="{P["night1"]}" stroke="{INK}" stroke-width="4"/>'
         f'<g transform="rotate(-8 64 64)">'
         f'<path d="M26,30 L60,30 L54,46 L62,60 L52,76 L58,98 L26,98 Z" fill="{P["cream"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
         f'<path d="M34,44 H50 M34,56 H48 M34,68 H46 M34,80 H48" stroke="{P["panel_edge"]}" stroke-width="4" stroke-linecap="round"/></g>'
         f'<g transform="rotate(10 64 64) translate(8,0)">'
         f'<path d="M66,30 L102,30 L102,98 L64,98 L58,78 L68,62 L60,46 Z" fill="{P["cream"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
         f'<path d="M72,44 H92 M74,56 H94 M72,68 H90 M74,80 H92" stroke="{P["panel_edge"]}" stroke-width="4" stroke-linecap="round"/></g>'
         f'<circle cx="98" cy="96" r="20" fill="{P["red"]}" stroke="{INK}" stroke-width="4"/>'
         f'<path d="M98,84 V99" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/><circle cx="98" cy="107" r="3.6" fill="#ffffff"/>')
    write('cover/Error_Rules.svg', svg(128, 128, b))


def save_cracked():
    """Unreadable save: a cracked save box with a shield keeping it safe, 128."""
    b = (f'<circle cx="64" cy="64" r="60" fill="{P["night1"]}" stroke="{INK}" stroke-width="4"/>'
         + rrect(24, 30, 70, 70, 10, P['blue'], INK, 4) +
         rrect(38, 30, 40, 24, 3, P['pillow'], INK, 3) + rrect(64, 34, 8, 16, 2, P['blue_dark']) +
         rrect(34, 66, 50, 34, 5, P['cream'], INK, 3) +
         f'<path d="M54,30 L48,48 L58,58 L46,76 L52,100" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
         f'<path d="M98,64 L118,72 C118,94 108,106 98,112 C88,106 78,94 78,72 Z" fill="{P["green"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
         f'<path d="M88,86 L96,94 L108,78" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>')
    write('cover/Error_Save.svg', svg(128, 128, b))


def main():
    room()
    bulb()
    scroll_torn()
    save_cracked()


if __name__ == '__main__':
    main()
