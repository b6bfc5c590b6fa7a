"""The shop's pictures: the gold wheel with its pointer and hub, and the glow behind an opening
chest."""
import math
from common import P, STROKE, svg, write, star_path, lighten, darken, radial


def wheel():
    # Sector k is centred k x 30 degrees clockwise from the top, where the pointer stands when the
    # wheel has turned k x 30 degrees the other way. The gold amounts are text nodes laid over it.
    s = 440
    c = s / 2
    r = c - 14
    colours = [P['rug1'], P['blanket1'], P['lilac'], P['green']]
    sectors = []
    for k in range(12):
        a0 = math.radians(k * 30 - 15)
        a1 = math.radians(k * 30 + 15)
        x0, y0 = c + r * math.sin(a0), c - r * math.cos(a0)
        x1, y1 = c + r * math.sin(a1), c - r * math.cos(a1)
        # The two big prizes (sectors 6 and 10) are gold.
        fill = P['gold'] if k in (6, 10) else colours[k % 4]
        sectors.append(f'<path d="M{c} {c} L{x0:.1f} {y0:.1f} A{r} {r} 0 0 1 {x1:.1f} {y1:.1f} Z" fill="{fill}" '
                       f'stroke="{P["ink"]}" stroke-width="{STROKE}" stroke-linejoin="round"/>')
    studs = ''.join(
        f'<circle cx="{c + (r + 6) * math.sin(math.radians(k * 30 + 15)):.1f}" '
        f'cy="{c - (r + 6) * math.cos(math.radians(k * 30 + 15)):.1f}" r="5" fill="{P["lamp0"]}" '
        f'stroke="{P["ink"]}" stroke-width="2"/>' for k in range(12))
    body = (f'<circle cx="{c}" cy="{c}" r="{c - 3}" fill="{P["wood1"]}" stroke="{P["ink"]}" stroke-width="{STROKE}"/>'
            f'{"".join(sectors)}{studs}'
            f'<circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="{P["ink"]}" stroke-width="{STROKE + 1}"/>')
    write('shop/Wheel.svg', svg(s, s, body))
    # The hub sits still over the wheel's centre.
    h = 96
    body = (f'<circle cx="{h / 2}" cy="{h / 2}" r="{h / 2 - 4}" fill="{P["gold"]}" stroke="{P["ink"]}" '
            f'stroke-width="{STROKE}"/><circle cx="{h / 2}" cy="{h / 2}" r="{h / 2 - 16}" fill="{P["gold_dark"]}" '
            f'stroke="{P["ink"]}" stroke-width="2"/>'
            f'<path d="{star_path(h / 2, h / 2, 22, 10)}" fill="{P["lamp0"]}" stroke="{P["ink"]}" stroke-width="2" '
            f'stroke-linejoin="round"/>')
    write('shop/Wheel_Hub.svg', svg(h, h, body))
    # The pointer points down at the top sector.
    w, ph = 64, 84
    body = (f'<path d="M{w / 2} {ph - 4} L6 22 Q{w / 2} -4 {w - 6} 22 Z" fill="{P["blood"]}" stroke="{P["ink"]}" '
            f'stroke-width="{STROKE}" stroke-linejoin="round"/>'
            f'<circle cx="{w / 2}" cy="24" r="9" fill="{P["cream"]}" stroke="{P["ink"]}" stroke-width="2"/>')
    write('shop/Wheel_Pointer.svg', svg(w, ph, body))


def glow():
    s = 320
    c = s / 2
    rays = ''.join(
        f'<path d="M{c} {c} L{c + 156 * math.cos(math.radians(a - 8)):.1f} {c + 156 * math.sin(math.radians(a - 8)):.1f} '
        f'L{c + 156 * math.cos(math.radians(a + 8)):.1f} {c + 156 * math.sin(math.radians(a + 8)):.1f} Z" '
        f'fill="{P["lamp1"]}" fill-opacity="0.5"/>' for a in range(0, 360, 30))
    defs = radial('g', [(0, P['lamp0'], 0.95), (0.6, P['lamp1'], 0.45), (1, P['lamp2'], 0)])
    body = f'{rays}<circle cx="{c}" cy="{c}" r="{c - 20}" fill="url(#g)"/>'
    write('shop/Chest_Glow.svg', svg(s, s, body, defs))


def main():
    wheel()
    glow()


if __name__ == '__main__':
    main()
