"""The sleeper on the pillow, 256 x 256: adult levels 0-3 x (wait, sleepy wait, be bite) x 2 frames,
the baby, the "Closestool" helmet and the "Mosquito_Net" canopy overlay."""
import math
from common import P, svg, write, mix, lighten, darken, radial, linear, star_path

INK = P['ink']
W = H = 256

SKIN = ['#f3c39a', '#efc4a4', '#e9cdb8', '#e0dbc8']          # rosy -> pale with a sickly tint
CHEEK = [0.75, 0.4, 0.15, 0.0]
BUMPS = [[], [(168, 132)], [(168, 132), (92, 150), (140, 92)], [(168, 132), (92, 150), (140, 92), (110, 170), (160, 160)]]


def zzz(x, y, s, op=1.0):
    """A sleep 'Z' drawn as a path."""
    d = f'M{x},{y} h{s} l{-s},{s} h{s}'
    return (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{s * 0.34 + 2:.1f}" stroke-linecap="round" stroke-linejoin="round" opacity="{op}"/>'
            f'<path d="{d}" fill="none" stroke="{P["mist"]}" stroke-width="{s * 0.34:.1f}" stroke-linecap="round" stroke-linejoin="round" opacity="{op}"/>')


def pillow():
    return (f'<ellipse cx="128" cy="150" rx="118" ry="66" fill="{P["pillow"]}" stroke="{INK}" stroke-width="4"/>'
            f'<path d="M30,170 Q128,206 226,170" fill="none" stroke="{P["pillow_shade"]}" stroke-width="10" stroke-linecap="round"/>'
            f'<path d="M40,120 q-14,-10 -10,-24 M216,120 q14,-10 10,-24" fill="none" stroke="{P["pillow_shade"]}" stroke-width="5" stroke-linecap="round"/>')


def blanket(dy, baby=False):
    y = 190 + dy
    col0, col1 = (P['blanket1'], P['blanket0']) if not baby else ('#8fc6e8', '#5e9cc8')
    body = (f'<path d="M-4,{y + 12} C40,{y - 6} 90,{y + 4} 128,{y} C170,{y - 4} 216,{y - 8} 260,{y + 10} L260,260 L-4,260 Z" '
            f'fill="{col0}" stroke="{INK}" stroke-width="4"/>'
            f'<path d="M-4,{y + 12} C40,{y - 6} 90,{y + 4} 128,{y} C170,{y - 4} 216,{y - 8} 260,{y + 10} L260,{y + 30} C216,{y + 14} 170,{y + 18} 128,{y + 22} C90,{y + 26} 40,{y + 14} -4,{y + 32} Z" '
            f'fill="{P["cream"]}" stroke="{INK}" stroke-width="3"/>')
    # pattern of little stars or dots on the blanket
    for i, (x, yy) in enumerate([(30, 44), (84, 52), (140, 48), (196, 46), (236, 58), (58, 66), (170, 66), (112, 70)]):
        if baby:
            body += f'<path d="{star_path(x, y + yy, 7, 3, 5)}" fill="#fff4b8" opacity="0.9"/>'
        else:
            body += f'<circle cx="{x}" cy="{y + yy}" r="5" fill="{col1}" opacity="0.8"/>'
    body += f'<path d="M20,{y + 40} q20,8 40,2 M180,{y + 40} q24,6 44,-2" fill="none" stroke="{col1}" stroke-width="3" stroke-linecap="round"/>'
    return body


def collar(dy):
    y = 172 + dy
    return (f'<path d="M84,{y + 28} Q128,{y - 10} 172,{y + 28} Z" fill="{P["lilac"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M104,{y + 6} L128,{y + 24} L152,{y + 6}" fill="none" stroke="{INK}" stroke-width="3"/>')


def eyes(kind, L):
    """Closed-eye shapes: 'calm' smile arcs, 'flat', 'worried', 'squeeze' (flinch), 'peek'."""
    out = []
    for sgn in (-1, 1):
        ex, ey = 128 + sgn * 22, 118
        if kind == 'calm':
            out.append(f'<path d="M{ex - 10},{ey - 2} Q{ex},{ey + 8} {ex + 10},{ey - 2}" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>')
        elif kind == 'flat':
            out.append(f'<path d="M{ex - 10},{ey + 1} Q{ex},{ey + 5} {ex + 10},{ey + 1}" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>')
        elif kind == 'heavy':
            out.append(f'<path d="M{ex - 11},{ey} Q{ex},{ey + 7} {ex + 11},{ey}" fill="none" stroke="{INK}" stroke-width="4.4" stroke-linecap="round"/>'
                       f'<path d="M{ex - 6},{ey + 5} l-2,4 M{ex},{ey + 6} l0,4 M{ex + 6},{ey + 5} l2,4" stroke="{INK}" stroke-width="2" stroke-linecap="round"/>')
        elif kind == 'worried':
            out.append(f'<path d="M{ex - 10},{ey + 3} Q{ex},{ey - 3} {ex + 10},{ey + 3}" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>')
        elif kind == 'squeeze':
            out.append(f'<path d="M{ex - sgn * 10},{ey - 7} L{ex + sgn * 6},{ey} L{ex - sgn * 10},{ey + 7}" fill="none" stroke="{INK}" stroke-width="4.4" stroke-linecap="round" stroke-linejoin="round"/>')
        elif kind == 'peek':
            if sgn < 0:
                out.append(f'<ellipse cx="{ex}" cy="{ey}" rx="8" ry="9" fill="#ffffff" stroke="{INK}" stroke-width="3.4"/>'
                           f'<circle cx="{ex + 1}" cy="{ey + 1}" r="4.4" fill="{INK}"/><circle cx="{ex - 1}" cy="{ey - 2}" r="1.6" fill="#fff"/>')
            else:
                out.append(f'<path d="M{ex - 10},{ey - 5} L{ex + 6},{ey} L{ex - 10},{ey + 5}" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>')
        if L >= 2 and kind not in ('squeeze',):
            out.append(f'<path d="M{ex - 9},{ey + 10} Q{ex},{ey + 15} {ex + 9},{ey + 10}" fill="none" stroke="#8a7ab8" stroke-width="{2 + L}" stroke-linecap="round" opacity="{0.25 * L}"/>')
    return ''.join(out)


def brows(kind):
    out = []
    for sgn in (-1, 1):
        ex, ey = 128 + sgn * 22, 100
        if kind == 'calm':
            d = f'M{ex - 9},{ey} Q{ex},{ey - 5} {ex + 9},{ey}'
        elif kind == 'worried':
            d = f'M{ex - sgn * 10},{ey - 1} L{ex + sgn * 8},{ey - 7}'
        elif kind == 'angry':
            d = f'M{ex - sgn * 10},{ey - 8} L{ex + sgn * 8},{ey - 1}'
        else:
            d = f'M{ex - 9},{ey - 2} L{ex + 9},{ey - 2}'
        out.append(f'<path d="{d}" fill="none" stroke="{P["hair"]}" stroke-width="4.4" stroke-linecap="round"/>')
    return ''.join(out)


def mouth(kind, frame=0):
    x, y = 128, 150
    if kind == 'smile':
        return f'<path d="M{x - 10},{y - 2} Q{x},{y + 8} {x + 10},{y - 2}" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
    if kind == 'flat':
        return f'<path d="M{x - 8},{y + 1} Q{x},{y + 3} {x + 8},{y + 1}" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
    if kind == 'wavy':
        return f'<path d="M{x - 12},{y + 2} q4,-5 8,0 q4,5 8,0 q4,-5 8,0" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
    if kind == 'open':
        r = 7 + frame * 1.5
        return f'<ellipse cx="{x}" cy="{y + 2}" rx="{r * 0.8:.1f}" ry="{r:.1f}" fill="#7a2a3a" stroke="{INK}" stroke-width="3.4"/>'
    if kind == 'ouch':
        return (f'<path d="M{x - 14},{y + 6} Q{x},{y - 8} {x + 14},{y + 6} Q{x},{y + 14} {x - 14},{y + 6} Z" fill="#7a2a3a" stroke="{INK}" stroke-width="3.4" stroke-linejoin="round"/>'
                f'<path d="M{x - 9},{y + 1} L{x + 9},{y + 1}" stroke="#ffffff" stroke-width="3"/>')
    if kind == 'grimace':
        return (f'<rect x="{x - 13}" y="{y - 4}" width="26" height="12" rx="5" fill="#ffffff" stroke="{INK}" stroke-width="3.4"/>'
                f'<path d="M{x - 4},{y - 4} v12 M{x + 4},{y - 4} v12" stroke="{INK}" stroke-width="2"/>')
    return ''


def sweat(x, y, s=1.0):
    return (f'<path d="M{x},{y} C{x + 7 * s},{y + 10 * s} {x + 7 * s},{y + 16 * s} {x},{y + 17 * s} C{x - 7 * s},{y + 16 * s} {x - 7 * s},{y + 10 * s} {x},{y} Z" '
            f'fill="#bfe6ff" stroke="{INK}" stroke-width="2.6"/><ellipse cx="{x - 2 * s}" cy="{y + 11 * s}" rx="{1.6 * s}" ry="{2.6 * s}" fill="#fff"/>')


def bump(x, y, fresh=False):
    r = 7 if fresh else 5.5
    return (f'<circle cx="{x}" cy="{y}" r="{r + 4}" fill="{P["cheek"]}" opacity="0.45"/>'
            f'<circle cx="{x}" cy="{y}" r="{r}" fill="{P["blood"] if fresh else "#e8646e"}" stroke="{INK}" stroke-width="2"/>'
            f'<circle cx="{x - 2}" cy="{y - 2}" r="1.6" fill="#fff" opacity="0.8"/>')


def hair(L, messy=False):
    c = P['hair']
    out = (f'<path d="M70,112 C62,64 100,44 130,46 C168,46 196,70 188,114 C180,96 168,86 150,82 C140,92 116,96 96,90 C86,96 76,104 70,112 Z" '
           f'fill="{c}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
           f'<path d="M104,60 Q124,52 146,58" fill="none" stroke="{lighten(c, 0.3)}" stroke-width="4" stroke-linecap="round"/>')
    if messy:
        out += (f'<path d="M120,48 q-6,-14 4,-20 M140,48 q10,-12 20,-8 M98,56 q-14,-6 -18,-16" fill="none" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>'
                f'<path d="M120,48 q-6,-14 4,-20 M140,48 q10,-12 20,-8 M98,56 q-14,-6 -18,-16" fill="none" stroke="{c}" stroke-width="4" stroke-linecap="round"/>')
    return out


def face(L, skin, dy=0, tilt=0, eyes_k='calm', brows_k='calm', mouth_k='smile', frame=0, extra='', bite_spot=None, sleepy=False):
    cheek_a = CHEEK[L]
    g = [f'<g transform="translate(0,{dy}) rotate({tilt},128,130)">']
    # ears and face
    for sgn in (-1, 1):
        g.append(f'<ellipse cx="{128 + sgn * 56}" cy="124" rx="10" ry="14" fill="{skin}" stroke="{INK}" stroke-width="4"/>')
    g.append(f'<ellipse cx="128" cy="122" rx="57" ry="60" fill="{skin}" stroke="{INK}" stroke-width="4"/>')
    g.append(f'<ellipse cx="128" cy="150" rx="44" ry="22" fill="{darken(skin, 0.06)}" opacity="0.35"/>')
    if cheek_a > 0:
        for sgn in (-1, 1):
            g.append(f'<ellipse cx="{128 + sgn * 34}" cy="140" rx="13" ry="8" fill="{P["cheek"]}" opacity="{cheek_a}"/>')
    g.append(hair(L, messy=(L == 3)))
    g.append(brows(brows_k))
    g.append(eyes(eyes_k, L))
    g.append(f'<path d="M126,124 q6,6 0,10" fill="none" stroke="{darken(skin, 0.25)}" stroke-width="3" stroke-linecap="round"/>')
    g.append(mouth(mouth_k, frame))
    for (x, y) in BUMPS[L]:
        g.append(bump(x, y))
    if bite_spot:
        g.append(bump(bite_spot[0], bite_spot[1], fresh=True))
    if L >= 2:
        g.append(sweat(178, 86 + frame * 3, 1.0))
    if L >= 3:
        g.append(sweat(78, 96 + frame * 2, 0.8))
        g.append(f'<path d="M60,70 q-6,6 0,12 M52,74 q-6,6 0,12 M196,70 q6,6 0,12 M204,74 q6,6 0,12" fill="none" stroke="{P["mist"]}" stroke-width="3" stroke-linecap="round"/>')
    g.append(extra)
    g.append('</g>')
    return ''.join(g)


def level_faces(L, state):
    """eyes, brows, mouth for a level and a state."""
    if state == 'wait':
        return [('calm', 'calm', 'smile'), ('flat', 'flat', 'flat'), ('worried', 'worried', 'wavy'), ('worried', 'worried', 'wavy')][L]
    if state == 'sleepy':
        return [('heavy', 'calm', 'open'), ('heavy', 'flat', 'open'), ('heavy', 'worried', 'open'), ('heavy', 'worried', 'open')][L]
    return None


def adult(L, state, frame):
    skin = SKIN[L]
    defs = ''
    body = [pillow()]
    dy = -3 if frame == 1 else 0
    bdy = -5 if frame == 1 else 0
    over = ''
    if state in ('wait', 'sleepy'):
        e, b, m = level_faces(L, state)
        extra = ''
        if state == 'sleepy':
            r = 6 + 5 * frame
            extra = (f'<circle cx="{141 + r * 0.6:.1f}" cy="{160 + r * 0.3:.1f}" r="{r}" fill="#dff4ff" fill-opacity="0.7" stroke="{INK}" stroke-width="2.4"/>'
                     f'<circle cx="{139 + r * 0.4:.1f}" cy="{157:.1f}" r="{r * 0.28:.1f}" fill="#fff"/>')
        body.append(collar(bdy))
        body.append(face(L, skin, dy, 0, e, b, m, frame, extra))
        body.append(blanket(bdy))
        if state == 'wait':
            if L <= 1:
                body.append(zzz(196 + frame * 4, 52 - frame * 6, 14, 0.9) + zzz(214 + frame * 3, 26 - frame * 5, 10, 0.7))
        else:
            body.append(zzz(190 + frame * 4, 58 - frame * 8, 20) + zzz(216 + frame * 4, 22 - frame * 6, 14, 0.8) + zzz(178, 96 - frame * 4, 10, 0.6))
            over = f'<rect width="{W}" height="{H}" fill="{P["night2"]}" opacity="0.16"/>'
    else:  # be bite: frame 0 the flinch, frame 1 settling back
        spot = (166, 104)
        if frame == 0:
            e, b, m, tilt = 'squeeze', 'angry', 'ouch', -7
        else:
            e, b, m, tilt = 'peek', 'worried', 'grimace', -3
        body.append(collar(bdy - 4 if frame == 0 else bdy))
        body.append(face(L, skin, -6 if frame == 0 else -2, tilt, e, b, m, frame, '', spot))
        body.append(blanket(-8 if frame == 0 else -3))
        if frame == 0:
            body.append(f'<path d="{star_path(192, 86, 26, 11, 8, -90)}" fill="#fff3a8" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
                        f'<path d="M214,54 l14,-12 M222,74 l18,-4 M204,40 l4,-16" stroke="{P["blood"]}" stroke-width="5" stroke-linecap="round"/>')
        else:
            body.append(f'<path d="M206,70 l12,-8 M212,88 l14,0" stroke="{P["blood"]}" stroke-width="4" stroke-linecap="round" opacity="0.7"/>')
        # No tint of its own: a square of red over the pillow showed as a patch on the bed; the HUD's
        # vignette reddens the whole field instead.
    return svg(W, H, ''.join(body) + over, defs)


def helmet(dy=0):
    """The Closestool helmet: the seat ring frames the face, the lid stands up behind like a crest."""
    y = dy
    return (f'<g transform="translate(0,{y})">'
            # lid standing behind the head
            f'<path d="M60,96 C52,28 96,4 128,4 C160,4 204,28 196,96 Z" fill="#f4f7ff" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M80,84 C76,40 104,20 128,20 C152,20 180,40 176,84" fill="none" stroke="#cfd6f0" stroke-width="6" stroke-linecap="round"/>'
            # hinges
            f'<rect x="92" y="90" width="18" height="12" rx="4" fill="{P["grey"]}" stroke="{INK}" stroke-width="3"/>'
            f'<rect x="146" y="90" width="18" height="12" rx="4" fill="{P["grey"]}" stroke="{INK}" stroke-width="3"/>'
            # seat ring around the face
            f'<path d="M128,58 C196,58 200,118 190,150 C180,186 150,196 128,196 C106,196 76,186 66,150 C56,118 60,58 128,58 Z '
            f'M128,74 C88,74 78,108 82,136 C88,170 108,180 128,180 C148,180 168,170 174,136 C178,108 168,74 128,74 Z" '
            f'fill="#ffffff" fill-rule="evenodd" stroke="{INK}" stroke-width="4"/>'
            f'<path d="M80,86 C92,66 112,62 128,62" fill="none" stroke="#dfe6ff" stroke-width="5" stroke-linecap="round"/>'
            f'<path d="M70,140 C72,170 96,188 116,190" fill="none" stroke="#cfd6f0" stroke-width="4" stroke-linecap="round"/>'
            # chin strap
            f'<path d="M84,176 Q128,214 172,176" fill="none" stroke="{P["blue_dark"]}" stroke-width="6" stroke-linecap="round"/>'
            f'<circle cx="128" cy="194" r="6" fill="{P["gold"]}" stroke="{INK}" stroke-width="3"/>'
            f'<path d="{star_path(176, 30, 10, 4, 4)}" fill="#ffffff" opacity="0.9"/>'
            '</g>')


def adult_helmet(frame):
    skin = SKIN[0]
    dy = -3 if frame == 1 else 0
    bdy = -5 if frame == 1 else 0
    body = [pillow(), collar(bdy)]
    inner = face(0, skin, dy, 0, 'calm', 'calm', 'smile', frame)
    body.append(f'<g>{inner}</g>')
    body.append(helmet(dy))
    body.append(blanket(bdy))
    body.append(zzz(206 + frame * 4, 120 - frame * 6, 14, 0.9))
    return svg(W, H, ''.join(body))


def net_canopy(frame):
    """The Mosquito_Net overlay: a fine net canopy hanging from a ring above the sleeper and draping down
    over the pillow to the blanket. It sways with the breathing (frame 1 moves the hem and folds)."""
    sw = 3 * frame  # sway of the hem
    out_d = (f'M128,10 C104,34 28,80 {6 - sw},{236 + frame} Q{67 - sw},{246 + frame} 128,{240 + frame} '
             f'Q{189 + sw},{246 + frame} {250 + sw},{236 + frame} C228,80 152,34 128,10 Z')
    mesh = []
    for i in range(-8, 9):
        x = 128 + i * 16 + (sw if i > 0 else -sw if i < 0 else 0)
        mesh.append(f'M{128 + i * 1.2:.1f},26 Q{128 + i * 10},{130} {x},{244}')
    for j in range(9):
        y = 44 + j * 23
        sag = 12 + j * 2
        mesh.append(f'M0,{y} Q128,{y + sag} 256,{y}')
    mesh_d = ' '.join(mesh)
    folds = ' '.join(f'M128,16 Q{128 + d * 0.55:.0f},{120} {128 + d + (sw if d > 0 else -sw)},{240}' for d in (-92, -40, 40, 92))
    defs = (f'<clipPath id="nc{frame}"><path d="{out_d}"/></clipPath>'
            + linear(f'nf{frame}', [(0, P['mist'], 0.1), (1, P['mist'], 0.3)]))
    body = (f'<path d="{out_d}" fill="url(#nf{frame})"/>'
            f'<g clip-path="url(#nc{frame})">'
            f'<path d="{mesh_d}" fill="none" stroke="#ffffff" stroke-width="1.4" opacity="0.55"/>'
            f'<path d="{folds}" fill="none" stroke="{P["lilac"]}" stroke-width="3" opacity="0.55"/>'
            f'<path d="{folds}" fill="none" stroke="#ffffff" stroke-width="1.4" opacity="0.7" transform="translate(5,0)"/></g>'
            f'<path d="{out_d}" fill="none" stroke="{INK}" stroke-width="3.4" stroke-linejoin="round" opacity="0.8"/>'
            f'<path d="M{6 - sw},{236 + frame} Q{67 - sw},{246 + frame} 128,{240 + frame} Q{189 + sw},{246 + frame} {250 + sw},{236 + frame}" '
            f'fill="none" stroke="{P["blue"]}" stroke-width="6" stroke-linecap="round" opacity="0.9"/>'
            f'<path d="M40,150 C52,98 86,58 112,36" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.45"/>'
            # the ring it hangs from and the gathered top
            f'<path d="M116,22 Q128,30 140,22" fill="none" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>'
            f'<path d="M116,22 Q128,30 140,22" fill="none" stroke="{P["blue"]}" stroke-width="5" stroke-linecap="round"/>'
            f'<circle cx="128" cy="8" r="7" fill="none" stroke="{INK}" stroke-width="6"/>'
            f'<circle cx="128" cy="8" r="7" fill="none" stroke="{P["gold"]}" stroke-width="3"/>')
    return svg(W, H, body, defs)


def baby(state, frame):
    skin = '#f6cfae'
    body = [pillow()]
    dy = -3 if frame == 1 else 0
    bdy = -5 if frame == 1 else 0
    g = [f'<g transform="translate(0,{dy + 8})">']
    g.append(f'<ellipse cx="128" cy="124" rx="62" ry="58" fill="{skin}" stroke="{INK}" stroke-width="4"/>')
    for sgn in (-1, 1):
        g.append(f'<ellipse cx="{128 + sgn * 62}" cy="126" rx="9" ry="12" fill="{skin}" stroke="{INK}" stroke-width="4"/>')
    g.append(f'<path d="M124,68 C116,54 128,44 138,50 C130,52 128,60 136,64" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
             f'<path d="M124,68 C116,54 128,44 138,50 C130,52 128,60 136,64" fill="none" stroke="#a8704a" stroke-width="4.4" stroke-linecap="round"/>')
    if state == 'wait':
        for sgn in (-1, 1):
            ex = 128 + sgn * 24
            g.append(f'<path d="M{ex - 9},120 Q{ex},128 {ex + 9},120" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>')
            g.append(f'<ellipse cx="{128 + sgn * 38}" cy="140" rx="12" ry="8" fill="{P["cheek"]}" opacity="0.7"/>')
        # pacifier
        g.append(f'<ellipse cx="128" cy="154" rx="18" ry="9" fill="{P["blue"]}" stroke="{INK}" stroke-width="3.4"/>'
                 f'<circle cx="128" cy="154" r="7" fill="none" stroke="{P["gold"]}" stroke-width="3.4"/>')
        g.append('</g>')
        body.append(''.join(g))
        body.append(blanket(bdy, baby=True))
        body.append(zzz(196 + frame * 4, 56 - frame * 6, 14, 0.9))
        return svg(W, H, ''.join(body))
    # be bite: crying
    for sgn in (-1, 1):
        ex = 128 + sgn * 24
        if frame == 0:
            g.append(f'<path d="M{ex - sgn * 9},112 L{ex + sgn * 5},120 L{ex - sgn * 9},128" fill="none" stroke="{INK}" stroke-width="4.4" stroke-linecap="round" stroke-linejoin="round"/>')
        else:
            g.append(f'<path d="M{ex - 9},124 Q{ex},116 {ex + 9},124" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>')
        g.append(f'<path d="M{ex + sgn * 6},128 q{sgn * 4},14 {sgn * 2},26" fill="none" stroke="#9fd8ff" stroke-width="7" stroke-linecap="round" opacity="0.9"/>')
        g.append(f'<ellipse cx="{128 + sgn * 38}" cy="140" rx="12" ry="8" fill="{P["cheek"]}" opacity="0.9"/>')
    r = 12 if frame == 0 else 9
    g.append(f'<ellipse cx="128" cy="156" rx="{r + 4}" ry="{r}" fill="#7a2a3a" stroke="{INK}" stroke-width="3.4"/>')
    g.append(bump(164, 100, fresh=True))
    g.append('</g>')
    body.append(''.join(g))
    body.append(blanket(bdy - (6 if frame == 0 else 0), baby=True))
    if frame == 0:
        body.append(f'<path d="{star_path(194, 90, 24, 10, 8)}" fill="#fff3a8" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    body.append(f'<rect width="{W}" height="{H}" fill="{P["blood"]}" opacity="{0.1 if frame == 0 else 0.04}"/>')
    return svg(W, H, ''.join(body))


def main():
    for L in range(4):
        for f in range(2):
            write(f'portrait/Adult_Wait_{L}_{f}.svg', adult(L, 'wait', f))
            write(f'portrait/Adult_Sleepy_Wait_{L}_{f}.svg', adult(L, 'sleepy', f))
            write(f'portrait/Adult_Be_Bite_{L}_{f}.svg', adult(L, 'bite', f))
    for f in range(2):
        write(f'portrait/Baby_Wait_{f}.svg', baby('wait', f))
        write(f'portrait/Baby_Be_Bite_{f}.svg', baby('bite', f))
        write(f'portrait/Adult_Potrait_Closestool_{f}.svg', adult_helmet(f))
        write(f'portrait/Potrait_Mosquito_Net_{f}.svg', net_canopy(f))
    write('portrait/Potrait_Closestool.svg', svg(W, H, helmet(0)))


if __name__ == '__main__':
    main()
