"""Shared helpers and the palette of the game's art. Every picture is written as a plain SVG file."""
import os, math

ART = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The palette: a night bedroom (deep blues and purples) lit by a warm lamp.
P = {
    'ink': '#2b2140',        # every outline
    'night0': '#141833', 'night1': '#1f2550', 'night2': '#2d3370', 'night3': '#44408a',
    'violet': '#6a55a8', 'lilac': '#9d86d6', 'mist': '#c9bdf0',
    'lamp0': '#fff3c4', 'lamp1': '#ffd66e', 'lamp2': '#ffb347', 'lamp3': '#f08a3c',
    'moon': '#f6f1d3', 'moon_shade': '#ddd4a8',
    'wood0': '#5e3a34', 'wood1': '#82503f', 'wood2': '#a86c52', 'wood3': '#c98f6a',
    'blanket0': '#b8505e', 'blanket1': '#d8707a', 'blanket2': '#f09a98', 'cream': '#fff4dc',
    'pillow': '#eef0ff', 'pillow_shade': '#c4c6e8',
    'rug0': '#3f6f8f', 'rug1': '#5c95b0', 'rug2': '#e9c46a',
    'skin': '#f1c39c', 'skin_shade': '#d9a27c', 'cheek': '#f2878a', 'hair': '#4a2e2a',
    'blood': '#d8344a', 'blood_dark': '#9e1f33', 'gold': '#ffc93c', 'gold_dark': '#c9851c',
    'white': '#ffffff', 'green': '#7ccf6a', 'green_dark': '#3f8f48', 'blue': '#6aa6e8',
    'blue_dark': '#3b6fb8', 'red': '#e8666a', 'red_dark': '#a8394a', 'grey': '#a9a6b8',
    'grey_dark': '#6e6a82', 'panel': '#fff3dc', 'panel_edge': '#8c5a44', 'panel_in': '#f6e0bc',
}
STROKE = 3  # outline width in canvas units, the same for every picture


def write(rel, content):
    path = os.path.join(ART, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(content)
    return path


def svg(w, h, body, defs='', vb=None):
    vb = vb or f'0 0 {w} {h}'
    d = f'<defs>{defs}</defs>' if defs else ''
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{vb}">'
            f'{d}{body}</svg>\n')


def hex2rgb(c):
    c = c.lstrip('#')
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb2hex(r, g, b):
    return '#%02x%02x%02x' % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def mix(a, b, t):
    """Colour a moved towards b by t (0..1)."""
    ra, rb = hex2rgb(a), hex2rgb(b)
    return rgb2hex(*[x + (y - x) * t for x, y in zip(ra, rb)])


def lighten(c, t):
    return mix(c, '#ffffff', t)


def darken(c, t):
    return mix(c, '#1a1030', t)


def radial(id_, stops, cx='50%', cy='50%', r='50%', fx=None, fy=None):
    f = f' fx="{fx}" fy="{fy}"' if fx else ''
    s = ''.join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}"{f}>{s}</radialGradient>'


def linear(id_, stops, x1=0, y1=0, x2=0, y2=1):
    s = ''.join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<linearGradient id="{id_}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def star_path(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        r = ro if i % 2 == 0 else ri
        pts.append(f'{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}')
    return 'M' + ' L'.join(pts) + ' Z'


def qmark(cx, cy, s, fill, stroke=None, sw=0):
    """A question mark drawn as a path (no font needed), s = its height."""
    k = s / 100.0
    def p(x, y):
        return f'{cx + (x - 50) * k:.2f},{cy + (y - 50) * k:.2f}'
    d = (f'M{p(24,34)} C{p(24,8)} {p(76,4)} {p(78,32)} C{p(80,52)} {p(58,54)} {p(58,70)} '
         f'L{p(42,70)} C{p(40,48)} {p(62,46)} {p(60,32)} C{p(58,20)} {p(40,20)} {p(40,36)} Z')
    st = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"' if stroke else ''
    return (f'<path d="{d}" fill="{fill}"{st}/>'
            f'<circle cx="{cx}" cy="{cy + 36 * k:.2f}" r="{9 * k:.2f}" fill="{fill}"{st}/>')


def rrect(x, y, w, h, r, fill, stroke=None, sw=STROKE, extra=''):
    st = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ''
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}"{st}{extra}/>'
