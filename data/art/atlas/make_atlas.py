"""Icon atlases for Sprite_Manager, composed from the single icons of ../items and ../ui.

Run after the icons change:  python3 data/art/atlas/make_atlas.py
The output is deterministic. Each cell is the source SVG nested at its place, its ids prefixed so the
cells never share a definition.
"""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.dirname(HERE)

# The order of the item table, then the empty slot and the mystery box.
ITEMS = ['Hand', 'Swatter', 'Firework', 'Plaster', 'Chili_Oil', 'Scent_Bag', 'Coffee', 'Nunchucks', 'Closestool',
         'Electric_Racket', 'Dry_Ice', 'Vacuum_Cleaner', 'Gas_Tank', 'Mosquito_Net', 'NoUse', 'UnKnow']
MODES = ['Amount_Mode', 'Hp_Mode', 'Blind_Mode', 'Blood_Mode']
STATES = 7


def cell(path, prefix, x, y, size):
    text = open(path, encoding='utf-8').read()
    match = re.match(r'\s*<svg\b[^>]*\bviewBox="([^"]+)"[^>]*>(.*)</svg>\s*$', text, re.S)
    if not match:
        raise SystemExit(f'{path}: not a single <svg> element with a viewBox')
    view_box, body = match.groups()
    body = re.sub(r'\bid="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', body)
    body = re.sub(r'url\(#([^)]+)\)', lambda m: f'url(#{prefix}{m.group(1)})', body)
    body = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', body)
    return f'<svg x="{x}" y="{y}" width="{size}" height="{size}" viewBox="{view_box}">{body}</svg>'


def atlas(name, sources, columns, size, space):
    """Icons row by row from the top left. The grid is measured the way Sprite_Manager cuts it: every
    column has its gap to the right and every row its gap above."""
    rows = (len(sources) + columns - 1) // columns
    step = size + space
    cells = [cell(path, f'c{n}_', (n % columns) * step, (n // columns) * step + space, size)
             for n, path in enumerate(sources)]
    width, height = columns * step, rows * step
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">{"".join(cells)}</svg>\n')
    with open(os.path.join(HERE, name + '.svg'), 'w', encoding='utf-8') as out:
        out.write(svg)


atlas('Item_Icons', [os.path.join(ART, 'items', f'{n}.svg') for n in ITEMS], 4, 128, 8)
atlas('Challenge_Modes',
      [os.path.join(ART, 'ui', f'{mode}_{state}.svg') for mode in MODES for state in range(STATES)], STATES, 96, 0)
