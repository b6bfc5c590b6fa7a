"""The factory's pictures: the speed-up clock and its hands, the row button glyphs, the upgrade flash."""
import math
from common import P, STROKE, svg, write, star_path, lighten, darken


def clock():
    s = 220
    c = s / 2
    ticks = ''.join(
        f'<line x1="{c + 78 * math.sin(math.radians(a)):.1f}" y1="{c - 78 * math.cos(math.radians(a)):.1f}" '
        f'x2="{c + (66 if a % 90 else 58) * math.sin(math.radians(a)):.1f}" '
        f'y2="{c - (66 if a % 90 else 58) * math.cos(math.radians(a)):.1f}" '
        f'stroke="{P["ink"]}" stroke-width="{5 if a % 90 == 0 else 3}" stroke-linecap="round"/>'
        for a in range(0, 360, 30))
    body = (f'<circle cx="{c}" cy="{c}" r="{c - 6}" fill="{P["gold"]}" stroke="{P["ink"]}" stroke-width="6"/>'
            f'<circle cx="{c}" cy="{c}" r="{c - 22}" fill="{P["cream"]}" stroke="{P["ink"]}" stroke-width="{STROKE}"/>'
            f'<path d="M{c - 60} {c - 52} A 80 80 0 0 1 {c + 20} {c - 84}" stroke="#ffffff" stroke-opacity="0.45" '
            f'stroke-width="8" fill="none" stroke-linecap="round"/>{ticks}'
            f'<circle cx="{c}" cy="{c}" r="9" fill="{P["ink"]}"/>')
    write('factory/Clock_Face.svg', svg(s, s, body))
    # Hands stand upright with their turning point at the bottom centre of the picture.
    for name, w, h, col in (('Clock_Hour', 20, 56, P['wood0']), ('Clock_Minute', 14, 80, P['blood'])):
        body = (f'<path d="M{w / 2} 3 L{w - 3} {h - 10} Q{w / 2} {h - 2} 3 {h - 10} Z" fill="{col}" '
                f'stroke="{P["ink"]}" stroke-width="{STROKE}" stroke-linejoin="round"/>')
        write(f'factory/{name}.svg', svg(w, h, body))


def glyphs():
    ink = P['ink']
    # Speed-up: a small clock with a forward arrow.
    body = (f'<circle cx="28" cy="34" r="20" fill="{P["cream"]}" stroke="{ink}" stroke-width="{STROKE}"/>'
            f'<path d="M28 22 V34 L36 40" stroke="{ink}" stroke-width="4" fill="none" stroke-linecap="round"/>'
            f'<path d="M44 12 L58 22 L44 32 Z" fill="{P["green"]}" stroke="{ink}" stroke-width="{STROKE}" '
            f'stroke-linejoin="round"/>')
    write('factory/Icon_Speed_Up.svg', svg(64, 64, body))
    # Bigger storage: a crate with a plus.
    body = (f'<rect x="8" y="20" width="40" height="36" rx="5" fill="{P["wood3"]}" stroke="{ink}" '
            f'stroke-width="{STROKE}"/><path d="M8 32 H48" stroke="{ink}" stroke-width="{STROKE}"/>'
            f'<circle cx="48" cy="18" r="13" fill="{P["green"]}" stroke="{ink}" stroke-width="{STROKE}"/>'
            f'<path d="M48 11 V25 M41 18 H55" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>')
    write('factory/Icon_Storage_Up.svg', svg(64, 64, body))
    # Stop: a rounded square.
    body = (f'<rect x="14" y="14" width="36" height="36" rx="8" fill="#ffffff" stroke="{ink}" '
            f'stroke-width="{STROKE}"/>')
    write('factory/Icon_Stop.svg', svg(64, 64, body))
    # Collect: a basket arrow.
    body = (f'<path d="M32 8 V36 M20 26 L32 38 L44 26" stroke="#ffffff" stroke-width="7" fill="none" '
            f'stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="M10 42 H54 L50 56 H14 Z" fill="{P["wood3"]}" stroke="{ink}" stroke-width="{STROKE}" '
            f'stroke-linejoin="round"/>')
    write('factory/Icon_Collect.svg', svg(64, 64, body))


def flash():
    s = 256
    c = s / 2
    rays = ''.join(
        f'<path d="M{c} {c} L{c + 124 * math.cos(math.radians(a - 7)):.1f} {c + 124 * math.sin(math.radians(a - 7)):.1f} '
        f'L{c + 124 * math.cos(math.radians(a + 7)):.1f} {c + 124 * math.sin(math.radians(a + 7)):.1f} Z" '
        f'fill="{P["lamp1"]}" fill-opacity="0.55"/>' for a in range(0, 360, 30))
    body = (f'{rays}<circle cx="{c}" cy="{c}" r="70" fill="{P["lamp0"]}" fill-opacity="0.7"/>'
            f'<path d="{star_path(c, c, 60, 26, 4, -90)}" fill="#ffffff" stroke="{P["gold_dark"]}" '
            f'stroke-width="{STROKE}" stroke-linejoin="round"/>')
    write('factory/Upgrade_Flash.svg', svg(s, s, body))
    # The arrow between the two level columns.
    body = (f'<path d="M6 18 H34 V8 L54 24 L34 40 V30 H6 Z" fill="{P["green"]}" stroke="{P["ink"]}" '
            f'stroke-width="{STROKE}" stroke-linejoin="round"/>')
    write('factory/Arrow_Level.svg', svg(60, 48, body))


def main():
    clock()
    glyphs()
    flash()


if __name__ == '__main__':
    main()
