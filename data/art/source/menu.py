"""The main menu: its background (900 x 1400, with bleed around the 640 x 1136 canvas for tall phones and tablets), a night sky
through a big arched window above the logo, the bedroom wall around it and the floor at the foot."""
import random
from common import P, svg, write, mix, lighten, darken, radial, linear, star_path, rrect
import battle as BA

INK = P['ink']
BW, BH = 900, 1400


def sky_window(b, rnd):
    # the arch spans the top of the visible canvas, behind the logo
    x0, x1, top, bottom = 180, 720, 150, 560
    cx, r = (x0 + x1) / 2, (x1 - x0) / 2
    arch = f'M{x0},{bottom} V{top + r} A{r},{r} 0 0 1 {x1},{top + r} V{bottom} Z'
    b.append(f'<path d="{arch}" fill="{P["wood1"]}" stroke="{INK}" stroke-width="6"/>')
    inner = (f'M{x0 + 18},{bottom - 16} V{top + r} A{r - 18},{r - 18} 0 0 1 {x1 - 18},{top + r} '
             f'V{bottom - 16} Z')
    b.append(f'<path d="{inner}" fill="url(#sky)" stroke="{INK}" stroke-width="4"/>')
    # stars and the moon
    for i in range(46):
        x, y = rnd.uniform(x0 + 30, x1 - 30), rnd.uniform(top + 40, bottom - 40)
        if (x - cx) ** 2 + (y - (top + r)) ** 2 > (r - 30) ** 2 and y < top + r:
            continue
        s = rnd.uniform(2.5, 6)
        b.append(f'<path d="{star_path(x, y, s, s * 0.4, 4)}" fill="#fff8d0" opacity="{rnd.uniform(0.5, 1):.2f}"/>')
    mx, my = x1 - 120, top + 120
    b.append(f'<clipPath id="pane"><path d="{inner}"/></clipPath>'
             f'<circle cx="{mx}" cy="{my}" r="120" fill="url(#moonglow)" clip-path="url(#pane)"/>')
    b.append(f'<circle cx="{mx}" cy="{my}" r="50" fill="{P["moon"]}" stroke="{INK}" stroke-width="4"/>'
             f'<circle cx="{mx + 22}" cy="{my - 12}" r="42" fill="#1c1f4c"/>'
             f'<circle cx="{mx - 22}" cy="{my + 14}" r="7" fill="{P["moon_shade"]}"/>'
             f'<circle cx="{mx - 10}" cy="{my - 18}" r="4" fill="{P["moon_shade"]}"/>')
    # roofs of the town far away
    hills = f'M{x0 + 18},{bottom - 16} V{bottom - 90} '
    x = x0 + 18
    while x < x1 - 18:
        w = rnd.uniform(40, 80)
        h = rnd.uniform(40, 95)
        hills += f'L{x},{bottom - h} L{x + w / 2},{bottom - h - 26} L{x + w},{bottom - h} '
        x += w
    hills += f'L{x1 - 18},{bottom - 60} V{bottom - 16} Z'
    b.append(f'<path d="{hills}" fill="#171a3e" opacity="0.95"/>')
    for i in range(14):
        wx, wy = rnd.uniform(x0 + 40, x1 - 50), rnd.uniform(bottom - 80, bottom - 30)
        b.append(f'<rect x="{wx:.1f}" y="{wy:.1f}" width="8" height="10" rx="2" fill="{P["lamp1"]}" opacity="0.8"/>')
    # glazing bars
    b.append(f'<path d="M{cx},{top + 18} V{bottom - 16} M{x0 + 18},{top + r + 40} H{x1 - 18}" stroke="{P["wood1"]}" stroke-width="12"/>'
             f'<path d="M{cx},{top + 18} V{bottom - 16} M{x0 + 18},{top + r + 40} H{x1 - 18}" stroke="{INK}" stroke-width="2" opacity="0.45"/>')
    b.append(f'<path d="{inner}" fill="none" stroke="{INK}" stroke-width="4"/>')
    # the sill
    b.append(rrect(x0 - 30, bottom - 8, x1 - x0 + 60, 26, 10, P['wood2'], INK, 5))
    # curtains gathered at both sides
    for sgn, xa in ((1, x0 - 50), (-1, x1 + 50)):
        b.append(f'<path d="M{xa},{top - 40} Q{xa + sgn * 90},{top + 200} {xa + sgn * 30},{bottom + 70} '
                 f'L{xa - sgn * 40},{bottom + 70} L{xa - sgn * 40},{top - 40} Z" fill="{P["violet"]}" stroke="{INK}" '
                 f'stroke-width="5" stroke-linejoin="round"/>'
                 f'<path d="M{xa + sgn * 14},{top - 10} Q{xa + sgn * 60},{top + 200} {xa + sgn * 14},{bottom + 50}" '
                 f'fill="none" stroke="{P["lilac"]}" stroke-width="6" opacity="0.55"/>')
        tie_y = top + r + 60
        b.append(f'<ellipse cx="{xa + sgn * 30}" cy="{tie_y}" rx="22" ry="10" fill="{P["gold"]}" stroke="{INK}" stroke-width="3"/>')
    b.append(f'<rect x="{x0 - 110}" y="{top - 56}" width="{x1 - x0 + 220}" height="16" rx="8" fill="{P["wood2"]}" stroke="{INK}" stroke-width="4"/>')


def background():
    defs = (linear('wall', [(0, P['night1'], 1), (1, P['night3'], 1)]) +
            linear('floor', [(0, '#3a3470', 1), (1, '#221d46', 1)]) +
            linear('sky', [(0, '#0e1230', 1), (1, '#2d2f72', 1)]) +
            radial('moonglow', [(0, P['moon'], 0.55), (1, P['moon'], 0)]))
    rnd = random.Random(11)
    b = [f'<rect width="{BW}" height="{BH}" fill="url(#wall)"/>']
    # wallpaper: faint stars in rows
    for row in range(16):
        for col in range(11):
            x = col * 90 + (row % 2) * 45 + 0
            y = row * 70 + 30
            b.append(f'<path d="{star_path(x, y, 6, 2.4, 4)}" fill="{P["lilac"]}" opacity="0.16"/>')
    sky_window(b, rnd)
    # the floor below the skirting board, with planks
    fy = 1215
    b.append(f'<rect y="{fy}" width="{BW}" height="{BH - fy}" fill="url(#floor)"/>')
    for i in range(3):
        y = fy + 30 + i * 80
        b.append(f'<path d="M0,{y} H{BW}" stroke="#1c1840" stroke-width="4" opacity="0.7"/>')
        for j in range(5):
            x = (j * 190 + (i % 2) * 95 + 40) % BW
            b.append(f'<path d="M{x},{y} v80" stroke="#1c1840" stroke-width="3" opacity="0.5"/>')
    b.append(f'<rect y="{fy - 18}" width="{BW}" height="24" fill="{P["wood0"]}" stroke="{INK}" stroke-width="4"/>')
    # the rug's near edge peeks in at the foot
    b.append(f'<ellipse cx="{BW / 2}" cy="{BH + 40}" rx="420" ry="150" fill="{P["rug0"]}" stroke="{INK}" stroke-width="5"/>'
             f'<ellipse cx="{BW / 2}" cy="{BH + 40}" rx="380" ry="120" fill="none" stroke="{P["rug2"]}" stroke-width="8" stroke-dasharray="20 14"/>')
    write('menu/Menu_BG.svg', svg(BW, BH, ''.join(b), defs))


# ---- the wall beside it, for windows wider than the background ------------------------------------

SW = 1000  # each side piece


def side_wall(x0):
    """Wall, wallpaper, skirting board and floor of a side piece whose x = 0 is the background's x0,
    so the wallpaper rows and the planks run on from the background's."""
    defs = (linear('wall', [(0, P['night1'], 1), (1, P['night3'], 1)]) +
            linear('floor', [(0, '#3a3470', 1), (1, '#221d46', 1)]))
    b = [f'<rect width="{SW}" height="{BH}" fill="url(#wall)"/>']
    for row in range(16):
        first = ((row % 2) * 45 - x0) % 90
        x = first
        while x <= SW:
            b.append(f'<path d="{star_path(x, row * 70 + 30, 6, 2.4, 4)}" fill="{P["lilac"]}" opacity="0.16"/>')
            x += 90
    fy = 1215
    b.append(f'<rect y="{fy}" width="{SW}" height="{BH - fy}" fill="url(#floor)"/>')
    for i in range(3):
        y = fy + 30 + i * 80
        b.append(f'<path d="M0,{y} H{SW}" stroke="#1c1840" stroke-width="4" opacity="0.7"/>')
        x = ((i % 2) * 95 + 40 - x0) % 190
        while x < SW:
            b.append(f'<path d="M{x},{y} v80" stroke="#1c1840" stroke-width="3" opacity="0.5"/>')
            x += 190
    b.append(f'<rect y="{fy - 18}" width="{SW}" height="24" fill="{P["wood0"]}" stroke="{INK}" stroke-width="4"/>')
    return defs, ''.join(b), fy


def star_mobile(cx, top, rnd):
    b = [f'<path d="M{cx - 90},{top} H{cx + 90}" stroke="{P["wood2"]}" stroke-width="8" stroke-linecap="round"/>',
         f'<path d="M{cx},{top - 60} V{top}" stroke="{INK}" stroke-width="2"/>']
    for k, dx in enumerate((-80, -40, 0, 40, 80)):
        drop = 60 + rnd.uniform(0, 90)
        fill = P['gold'] if k % 2 == 0 else P['moon']
        b.append(f'<path d="M{cx + dx},{top} V{top + drop}" stroke="{INK}" stroke-width="2"/>'
                 f'<path d="{star_path(cx + dx, top + drop + 16, 18, 8, 5)}" fill="{fill}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    return ''.join(b)


def dresser(x, y, w, h):
    b = [f'<ellipse cx="{x + w / 2}" cy="{y + h + 6}" rx="{w / 2 + 14}" ry="14" fill="#120e2a" opacity="0.5"/>',
         rrect(x, y, w, h, 12, P['wood1'], INK, 6)]
    rows = 3
    for r in range(rows):
        top = y + 16 + r * (h - 24) / rows
        b.append(rrect(x + 16, top, w - 32, (h - 24) / rows - 12, 8, P['wood2'], INK, 3) +
                 f'<circle cx="{x + w / 2}" cy="{top + ((h - 24) / rows - 12) / 2}" r="7" fill="{P["gold"]}" stroke="{INK}" stroke-width="2.5"/>')
    b.append(f'<rect x="{x - 10}" y="{y - 10}" width="{w + 20}" height="22" rx="8" fill="{P["wood0"]}" stroke="{INK}" stroke-width="5"/>'
             f'<path d="M{x + 10},{y + 24} V{y + h - 20}" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.35"/>')
    return ''.join(b)


def sides():
    rnd = random.Random(29)
    shade = lambda outward: linear('side_shade', [(0, '#0a0820', 0), (1, '#0a0820', 0.45)],
                                   x1=0 if outward > 0 else 1, y1=0, x2=1 if outward > 0 else 0, y2=0)
    defs, wall, fy = side_wall(BW)
    right = (wall + BA.frame_picture(560, 420, 170, 140) + BA.wall_clock(800, 320, 56) + star_mobile(600, 120, rnd) +
             BA.bookshelf(60, fy - 560, 280, 560, 19) + BA.teddy(460, fy - 80) +
             f'<rect width="{SW}" height="{BH}" fill="url(#side_shade)"/>')
    write('menu/Menu_Side_Right.svg', svg(SW, BH, right, defs + shade(1)))
    defs, wall, fy = side_wall(-SW)
    left = (wall + BA.frame_picture(760, 400, 140, 180) + star_mobile(300, 140, rnd) +
            dresser(560, fy - 300, 300, 300) + BA.plant(710, fy - 310) + BA.toy_chest(220, fy - 150, 240, 150) +
            f'<rect width="{SW}" height="{BH}" fill="url(#side_shade)"/>')
    write('menu/Menu_Side_Left.svg', svg(SW, BH, left, defs + shade(-1)))


def main():
    background()
    sides()


if __name__ == '__main__':
    main()
