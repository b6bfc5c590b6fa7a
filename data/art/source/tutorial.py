"""Pictures of the battle tutorial: the sheep who explains each step, the glow behind the item it hands
over, and the ring that marks the item button."""
import math
from common import P, STROKE, write, svg, radial, star_path, lighten


def guide():
    """A sleepy, friendly sheep: woolly cloud head, dark face, half-closed smiling eyes."""
    ink, s = P['ink'], STROKE + 1
    w = h = 140
    cx, cy = 70, 74
    # Wool: a ring of puffs around the face.
    puffs = ''
    for i in range(10):
        a = math.radians(-90 + i * 36)
        x, y = cx + 46 * math.cos(a), cy + 42 * math.sin(a)
        puffs += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="20" fill="{P["cream"]}" stroke="{ink}" stroke-width="{s}"/>'
    fill = f'<ellipse cx="{cx}" cy="{cy}" rx="50" ry="46" fill="{P["cream"]}"/>'
    # Ears, tucked behind the wool.
    ears = (f'<ellipse cx="{cx - 56}" cy="{cy - 4}" rx="16" ry="9" transform="rotate(-25 {cx - 56} {cy - 4})" '
            f'fill="{P["wood1"]}" stroke="{ink}" stroke-width="{s}"/>'
            f'<ellipse cx="{cx + 56}" cy="{cy - 4}" rx="16" ry="9" transform="rotate(25 {cx + 56} {cy - 4})" '
            f'fill="{P["wood1"]}" stroke="{ink}" stroke-width="{s}"/>')
    face = (f'<ellipse cx="{cx}" cy="{cy + 8}" rx="30" ry="34" fill="{P["wood1"]}" stroke="{ink}" stroke-width="{s}"/>'
            f'<ellipse cx="{cx - 8}" cy="{cy - 6}" rx="10" ry="7" fill="#ffffff" opacity="0.25"/>')
    # Tuft of wool on the forehead.
    tuft = ''.join(f'<circle cx="{cx + dx}" cy="{cy - 26 + dy}" r="11" fill="{P["cream"]}" stroke="{ink}" '
                   f'stroke-width="{s}"/>' for dx, dy in ((-13, 0), (13, 0), (0, -5)))
    eyes = ''.join(f'<path d="M{cx + dx - 8},{cy + 4} Q{cx + dx},{cy + 11} {cx + dx + 8},{cy + 4}" fill="none" '
                   f'stroke="{ink}" stroke-width="{s}" stroke-linecap="round"/>' for dx in (-12, 12))
    cheeks = ''.join(f'<ellipse cx="{cx + dx}" cy="{cy + 20}" rx="7" ry="4.5" fill="{P["cheek"]}" opacity="0.8"/>'
                     for dx in (-18, 18))
    mouth = (f'<path d="M{cx - 6},{cy + 28} Q{cx},{cy + 33} {cx + 6},{cy + 28}" fill="none" stroke="{ink}" '
             f'stroke-width="{STROKE}" stroke-linecap="round"/>')
    # A small night cap, so it reads as a bedtime helper.
    cap = (f'<path d="M{cx - 34},{cy - 40} Q{cx + 4},{cy - 78} {cx + 44},{cy - 62} L{cx + 30},{cy - 36} Z" '
           f'fill="{P["blue"]}" stroke="{ink}" stroke-width="{s}" stroke-linejoin="round"/>'
           f'<circle cx="{cx + 46}" cy="{cy - 62}" r="8" fill="{P["lamp1"]}" stroke="{ink}" stroke-width="{s}"/>'
           f'<path d="M{cx - 36},{cy - 38} Q{cx},{cy - 50} {cx + 32},{cy - 34}" fill="none" stroke="{P["cream"]}" '
           f'stroke-width="7" stroke-linecap="round"/>')
    body = ears + puffs + fill + face + tuft + eyes + cheeks + mouth + cap
    write('tutorial/Guide.svg', svg(w, h, body))


def item_glow():
    """Warm rays and a soft halo behind the item while it flies to its button."""
    w = h = 220
    c = w / 2
    defs = radial('halo', [(0, P['lamp0'], 0.95), (0.45, P['lamp1'], 0.6), (1, P['lamp2'], 0)])
    rays = ''
    for i in range(12):
        a0 = math.radians(i * 30 - 5)
        a1 = math.radians(i * 30 + 5)
        r = 108 if i % 2 == 0 else 84
        rays += (f'<path d="M{c},{c} L{c + r * math.cos(a0):.1f},{c + r * math.sin(a0):.1f} '
                 f'L{c + r * math.cos(a1):.1f},{c + r * math.sin(a1):.1f} Z" fill="{P["lamp1"]}" opacity="0.55"/>')
    sparkles = ''.join(
        f'<path d="{star_path(x, y, 9, 3.5, 4, -90)}" fill="#ffffff" stroke="{P["ink"]}" stroke-width="2"/>'
        for x, y in ((40, 52), (180, 70), (168, 176), (50, 160)))
    body = rays + f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#halo)"/>' + sparkles
    write('tutorial/Item_Glow.svg', svg(w, h, body, defs))


def focus_ring():
    """A bright dashed ring with a soft glow: the item button to press."""
    w = h = 176
    c = w / 2
    defs = radial('glow', [(0.62, P['lamp1'], 0), (0.78, P['lamp1'], 0.55), (1, P['lamp2'], 0)])
    body = (f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#glow)"/>'
            f'<circle cx="{c}" cy="{c}" r="72" fill="none" stroke="{P["ink"]}" stroke-width="12"/>'
            f'<circle cx="{c}" cy="{c}" r="72" fill="none" stroke="{P["gold"]}" stroke-width="7" '
            f'stroke-dasharray="22 10" stroke-linecap="round"/>'
            f'<circle cx="{c}" cy="{c}" r="72" fill="none" stroke="{lighten(P["gold"], 0.6)}" stroke-width="2" '
            f'stroke-dasharray="22 10" opacity="0.8"/>')
    write('tutorial/Focus_Ring.svg', svg(w, h, body, defs))


def main():
    guide()
    item_glow()
    focus_ring()


if __name__ == '__main__':
    main()
