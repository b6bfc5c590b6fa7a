"""Item icons, 128 x 128, transparent background, one object each."""
import math
from common import P, svg, write, mix, lighten, darken, radial, linear, star_path, qmark

INK = P['ink']
S = 4  # outline of icons


def shadow():
    return '<ellipse cx="64" cy="116" rx="38" ry="7" fill="#1a1030" opacity="0.25"/>'


def swatter():
    mesh = []
    for i in range(5):
        mesh.append(f'<path d="M{-20 + i * 10},-24 v46" stroke="{darken(P["green"], 0.35)}" stroke-width="2.2"/>')
        mesh.append(f'<path d="M-26,{-18 + i * 10} h52" stroke="{darken(P["green"], 0.35)}" stroke-width="2.2"/>')
    return (shadow() + f'<g transform="translate(64,64) rotate(38)">'
            f'<rect x="-6" y="14" width="12" height="52" rx="6" fill="{P["red"]}" stroke="{INK}" stroke-width="{S}"/>'
            f'<rect x="-6" y="50" width="12" height="10" fill="{P["red_dark"]}"/>'
            f'<rect x="-30" y="-54" width="60" height="62" rx="14" fill="{P["green"]}" stroke="{INK}" stroke-width="{S}"/>'
            f'<g transform="translate(0,-23)">{"".join(mesh)}</g>'
            f'<path d="M-22,-46 h20" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.7"/>'
            f'<rect x="-8" y="6" width="16" height="12" rx="3" fill="{P["green_dark"]}" stroke="{INK}" stroke-width="3"/>'
            '</g>')


def firework():
    return (shadow() + '<g transform="translate(64,70) rotate(-20)">'
            f'<path d="M-16,-34 L0,-58 L16,-34 Z" fill="{P["gold"]}" stroke="{INK}" stroke-width="{S}" stroke-linejoin="round"/>'
            f'<rect x="-16" y="-34" width="32" height="62" rx="4" fill="{P["red"]}" stroke="{INK}" stroke-width="{S}"/>'
            f'<rect x="-16" y="-22" width="32" height="8" fill="{P["gold"]}"/><rect x="-16" y="6" width="32" height="8" fill="{P["gold"]}"/>'
            f'<rect x="-16" y="-34" width="32" height="62" rx="4" fill="none" stroke="{INK}" stroke-width="{S}"/>'
            f'<path d="M-10,-28 v48" stroke="#ffffff" stroke-width="4" opacity="0.5" stroke-linecap="round"/>'
            f'<path d="M-6,28 L-12,44 M6,28 L12,44 M0,28 V46" stroke="{P["wood1"]}" stroke-width="4" stroke-linecap="round"/>'
            '</g>'
            f'<path d="M80,30 q10,-8 14,-18" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>'
            f'<path d="{star_path(98, 14, 13, 5, 6)}" fill="{P["lamp1"]}" stroke="{INK}" stroke-width="2.4" stroke-linejoin="round"/>'
            f'<circle cx="112" cy="32" r="4" fill="{P["lamp2"]}"/><circle cx="84" cy="8" r="3" fill="{P["lamp0"]}"/>')


def nunchucks():
    def stick(x, y, a):
        return (f'<g transform="translate({x},{y}) rotate({a})">'
                f'<rect x="-9" y="-34" width="18" height="68" rx="8" fill="{P["wood2"]}" stroke="{INK}" stroke-width="{S}"/>'
                f'<rect x="-9" y="-22" width="18" height="6" fill="{INK}"/><rect x="-9" y="16" width="18" height="6" fill="{INK}"/>'
                f'<path d="M-3,-26 v50" stroke="#ffffff" stroke-width="3" opacity="0.45" stroke-linecap="round"/></g>')
    pts = [(52, 38), (57, 29), (64, 25), (71, 29), (75, 38)]
    chain = ''.join(f'<ellipse cx="{x}" cy="{y}" rx="5" ry="3.6" transform="rotate({(-50, -25, 0, 25, 50)[i]},{x},{y})" fill="none" stroke="{INK}" stroke-width="5"/>'
                    f'<ellipse cx="{x}" cy="{y}" rx="5" ry="3.6" transform="rotate({(-50, -25, 0, 25, 50)[i]},{x},{y})" fill="none" stroke="{P["grey"]}" stroke-width="2.4"/>' for i, (x, y) in enumerate(pts))
    return shadow() + chain + stick(40, 72, 25) + stick(88, 76, -30)


def chili_oil():
    return (shadow() +
            f'<rect x="40" y="18" width="48" height="14" rx="4" fill="{P["gold"]}" stroke="{INK}" stroke-width="{S}"/>'
            f'<path d="M36,38 Q36,32 44,32 H84 Q92,32 92,38 V104 Q92,114 82,114 H46 Q36,114 36,104 Z" fill="#ffe9e0" fill-opacity="0.6" stroke="{INK}" stroke-width="{S}"/>'
            f'<path d="M39,58 Q64,52 89,58 V104 Q89,111 82,111 H46 Q39,111 39,104 Z" fill="{P["blood"]}"/>'
            f'<circle cx="52" cy="90" r="4" fill="{P["lamp1"]}"/><circle cx="74" cy="100" r="3" fill="{P["lamp1"]}"/><circle cx="66" cy="74" r="2.5" fill="{P["lamp1"]}"/>'
            f'<path d="M46,40 V100" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.6"/>'
            # a chili on the jar
            f'<path d="M58,70 C70,64 86,74 80,96 C78,102 72,100 72,94 C72,82 66,78 58,78 Z" fill="{P["red"]}" stroke="{INK}" stroke-width="3" stroke-linejoin="round" transform="translate(-2,-4)"/>'
            f'<path d="M56,66 q2,-6 8,-6" fill="none" stroke="{P["green_dark"]}" stroke-width="4" stroke-linecap="round"/>'
            f'<path d="M86,22 q8,-8 4,-16 q10,6 6,18 Z" fill="{P["lamp2"]}" stroke="{INK}" stroke-width="2.4" stroke-linejoin="round"/>')


def vacuum():
    return (shadow() +
            f'<path d="M52,76 C30,70 28,40 52,30 C66,24 76,18 88,14" fill="none" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
            f'<path d="M52,76 C30,70 28,40 52,30 C66,24 76,18 88,14" fill="none" stroke="{P["grey"]}" stroke-width="7" stroke-linecap="round" stroke-dasharray="6 2"/>'
            f'<rect x="84" y="4" width="34" height="16" rx="6" fill="{P["grey_dark"]}" stroke="{INK}" stroke-width="{S}" transform="rotate(20,100,12)"/>'
            f'<ellipse cx="72" cy="86" rx="40" ry="28" fill="{P["violet"]}" stroke="{INK}" stroke-width="{S}"/>'
            f'<ellipse cx="72" cy="80" rx="30" ry="16" fill="{P["lilac"]}" opacity="0.7"/>'
            f'<ellipse cx="60" cy="74" rx="10" ry="5" fill="#ffffff" opacity="0.6"/>'
            f'<circle cx="46" cy="108" r="9" fill="{P["night1"]}" stroke="{INK}" stroke-width="3"/>'
            f'<circle cx="98" cy="108" r="9" fill="{P["night1"]}" stroke="{INK}" stroke-width="3"/>'
            f'<circle cx="92" cy="86" r="6" fill="{P["red"]}" stroke="{INK}" stroke-width="2.4"/>')


def scent_bag():
    return (shadow() +
            f'<path d="M36,112 C26,90 34,60 52,50 L76,50 C94,60 102,90 92,112 Z" fill="{P["lilac"]}" stroke="{INK}" stroke-width="{S}" stroke-linejoin="round"/>'
            f'<path d="M50,50 C44,40 46,32 54,30 L74,30 C82,32 84,40 78,50 Z" fill="{P["mist"]}" stroke="{INK}" stroke-width="{S}" stroke-linejoin="round"/>'
            f'<path d="M48,52 H80" stroke="{P["red"]}" stroke-width="7" stroke-linecap="round"/>'
            f'<path d="M64,52 c-12,10 -18,6 -18,16 M64,52 c12,10 18,6 18,16" fill="none" stroke="{P["red"]}" stroke-width="5" stroke-linecap="round"/>'
            + ''.join(f'<circle cx="{64 + 9 * math.cos(a)}" cy="{86 + 9 * math.sin(a)}" r="6" fill="#ffd1e8" stroke="{INK}" stroke-width="2"/>' for a in [i * 2 * math.pi / 5 for i in range(5)])
            + f'<circle cx="64" cy="86" r="5" fill="{P["gold"]}" stroke="{INK}" stroke-width="2"/>'
            f'<path d="M86,28 c8,-6 0,-12 8,-18 M100,38 c8,-6 0,-12 8,-18 M38,30 c-8,-6 0,-12 -8,-18" fill="none" stroke="#ffb8e0" stroke-width="4" stroke-linecap="round"/>')


def dry_ice():
    def cube(x, y, s, c):
        return (f'<path d="M{x},{y} l{s},{-s * 0.5} l{s},{s * 0.5} l{-s},{s * 0.5} Z" fill="{lighten(c, 0.45)}" stroke="{INK}" stroke-width="3.4" stroke-linejoin="round"/>'
                f'<path d="M{x},{y} l{s},{s * 0.5} v{s} l{-s},{-s * 0.5} Z" fill="{c}" stroke="{INK}" stroke-width="3.4" stroke-linejoin="round"/>'
                f'<path d="M{x + s},{y + s * 0.5} l{s},{-s * 0.5} v{s} l{-s},{s * 0.5} Z" fill="{darken(c, 0.15)}" stroke="{INK}" stroke-width="3.4" stroke-linejoin="round"/>'
                f'<path d="M{x + 6},{y + 6} v{s * 0.6}" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.7"/>')
    fog = (f'<path d="M14,108 q14,-12 28,0 q14,-12 28,0 q14,-12 28,0 q14,-12 20,-2" fill="none" stroke="#e8f8ff" stroke-width="7" stroke-linecap="round" opacity="0.85"/>'
           f'<path d="M24,30 q10,-10 20,0 M84,24 q10,-10 20,0" fill="none" stroke="#e8f8ff" stroke-width="5" stroke-linecap="round" opacity="0.8"/>')
    return shadow() + cube(22, 74, 26, '#8fd8f0') + cube(62, 70, 24, '#a8e4f8') + cube(40, 44, 24, '#bff0ff') + fog


def gas_tank():
    mini = (f'<g transform="translate(64,78) scale(0.22) translate(-64,-64)">'
            f'<ellipse cx="64" cy="86" rx="10" ry="24" fill="{INK}"/><circle cx="64" cy="54" r="12" fill="{INK}"/><circle cx="64" cy="36" r="8" fill="{INK}"/>'
            f'<path d="M54,50 L20,36 M74,50 L108,36 M54,58 L18,72 M74,58 L110,72 M64,30 V6" stroke="{INK}" stroke-width="6"/></g>')
    return (shadow() +
            f'<rect x="52" y="8" width="24" height="14" rx="3" fill="{P["grey"]}" stroke="{INK}" stroke-width="{S}"/>'
            f'<path d="M76,12 h14 l6,-4" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
            f'<path d="M40,32 Q40,20 64,20 Q88,20 88,32 V106 Q88,116 78,116 H50 Q40,116 40,106 Z" fill="{P["green"]}" stroke="{INK}" stroke-width="{S}"/>'
            f'<rect x="40" y="56" width="48" height="44" fill="#f4fff0"/>'
            f'<path d="M40,32 Q40,20 64,20 Q88,20 88,32 V106 Q88,116 78,116 H50 Q40,116 40,106 Z" fill="none" stroke="{INK}" stroke-width="{S}"/>'
            f'<circle cx="64" cy="78" r="17" fill="none" stroke="{P["red"]}" stroke-width="5"/>' + mini +
            f'<path d="M52,66 L76,90" stroke="{P["red"]}" stroke-width="5" stroke-linecap="round"/>'
            f'<path d="M48,30 V50" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.6"/>'
            f'<circle cx="104" cy="10" r="4" fill="#dfffd8" opacity="0.9"/><circle cx="114" cy="18" r="3" fill="#dfffd8" opacity="0.8"/><circle cx="108" cy="26" r="2.4" fill="#dfffd8" opacity="0.7"/>')


def closestool():
    return (shadow() +
            f'<path d="M30,66 C24,22 50,8 64,8 C78,8 104,22 98,66 Z" fill="#f4f7ff" stroke="{INK}" stroke-width="{S}" stroke-linejoin="round"/>'
            f'<path d="M42,58 C40,30 54,20 64,20 C74,20 88,30 86,58" fill="none" stroke="#cfd6f0" stroke-width="5" stroke-linecap="round"/>'
            f'<path d="M64,50 C104,50 108,84 100,100 C92,116 76,120 64,120 C52,120 36,116 28,100 C20,84 24,50 64,50 Z '
            f'M64,62 C42,62 38,82 42,94 C46,106 56,110 64,110 C72,110 82,106 86,94 C90,82 86,62 64,62 Z" fill="#ffffff" fill-rule="evenodd" stroke="{INK}" stroke-width="{S}"/>'
            f'<rect x="44" y="58" width="12" height="8" rx="3" fill="{P["grey"]}" stroke="{INK}" stroke-width="2.4"/>'
            f'<rect x="72" y="58" width="12" height="8" rx="3" fill="{P["grey"]}" stroke="{INK}" stroke-width="2.4"/>'
            f'<path d="M36,108 Q64,132 92,108" fill="none" stroke="{P["blue_dark"]}" stroke-width="5" stroke-linecap="round"/>'
            f'<path d="{star_path(92, 22, 9, 3.5, 4)}" fill="#ffffff" stroke="{INK}" stroke-width="1.6"/>')


def hand():
    skin = P['skin']
    fingers = ''
    for i, (x, ln, a) in enumerate([(44, 34, -8), (58, 40, -2), (72, 38, 4), (86, 32, 10)]):
        fingers += (f'<g transform="rotate({a},{x},62)"><rect x="{x - 7}" y="{62 - ln}" width="14" height="{ln + 10}" rx="7" fill="{skin}" stroke="{INK}" stroke-width="{S}"/></g>')
    return (shadow() + fingers +
            f'<path d="M34,66 C34,56 96,54 96,66 L94,98 C92,112 80,118 64,118 C46,118 36,110 34,96 Z" fill="{skin}" stroke="{INK}" stroke-width="{S}" stroke-linejoin="round"/>'
            f'<path d="M36,80 C22,70 14,76 18,84 C24,92 32,98 40,104" fill="{skin}" stroke="{INK}" stroke-width="{S}" stroke-linejoin="round"/>'
            f'<path d="M40,60 h52" stroke="{skin}" stroke-width="8"/>'
            f'<path d="M52,88 q12,6 24,0" fill="none" stroke="{P["skin_shade"]}" stroke-width="3.4" stroke-linecap="round"/>'
            f'<path d="M104,36 l14,-8 M108,54 l16,0 M104,72 l14,8" stroke="{P["lamp1"]}" stroke-width="5" stroke-linecap="round"/>')


def nouse():
    return (f'<rect x="18" y="18" width="92" height="92" rx="20" fill="#ffffff" fill-opacity="0.08" stroke="{P["mist"]}" stroke-width="4" stroke-dasharray="10 8" opacity="0.8"/>'
            f'<path d="M64,48 V80 M48,64 H80" stroke="{P["mist"]}" stroke-width="7" stroke-linecap="round" opacity="0.6"/>')


def unknow():
    return (shadow() +
            f'<path d="M24,44 L64,26 L104,44 L104,96 L64,114 L24,96 Z" fill="{P["violet"]}" stroke="{INK}" stroke-width="{S}" stroke-linejoin="round"/>'
            f'<path d="M24,44 L64,62 L104,44 M64,62 V114" fill="none" stroke="{INK}" stroke-width="3"/>'
            f'<path d="M24,44 L64,26 L104,44 L64,62 Z" fill="{P["lilac"]}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
            + qmark(64, 74, 50, P['lamp1'], INK, 3.4))



def plaster():
    """Two sticking plasters crossed, with a drop of blood coming back."""
    def strip(a):
        holes = ''.join(f'<circle cx="{x}" cy="{y}" r="1.8" fill="{darken("#f2c28e", 0.25)}"/>'
                        for x in (-38, -30, 30, 38) for y in (-5, 5))
        return (f'<g transform="translate(64,66) rotate({a})">'
                f'<rect x="-50" y="-15" width="100" height="30" rx="15" fill="#f2c28e" stroke="{INK}" stroke-width="{S}"/>'
                f'<rect x="-17" y="-12" width="34" height="24" rx="5" fill="{P["cream"]}" stroke="{darken("#f2c28e", 0.3)}" stroke-width="2.4"/>'
                f'{holes}<path d="M-42,-8 h18" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.6"/></g>')
    drop = ('M98,14 C108,28 112,36 112,42 C112,50 106,55 98,55 C90,55 84,50 84,42 C84,36 88,28 98,14 Z')
    return (shadow() + strip(-35) + strip(35) +
            f'<path d="M64,57 v18 M55,66 h18" stroke="{P["red"]}" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="{drop}" fill="{P["blood"]}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
            f'<ellipse cx="93" cy="42" rx="3" ry="5" fill="#ffffff" opacity="0.6"/>'
            f'<path d="M98,33 v12 M92,39 h12" stroke="#ffffff" stroke-width="3.4" stroke-linecap="round"/>')


def coffee():
    """A mug of hot coffee with steam and a spark of wakefulness."""
    steam = ''.join(f'<path d="M{x},34 c-8,-8 8,-12 0,-20 c-6,-6 4,-10 2,-14" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
                    f'<path d="M{x},34 c-8,-8 8,-12 0,-20 c-6,-6 4,-10 2,-14" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>'
                    for x in (46, 64, 82))
    return (shadow() + steam +
            f'<path d="M92,58 C116,56 118,92 92,94" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>'
            f'<path d="M92,58 C116,56 118,92 92,94" fill="none" stroke="{P["red"]}" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="M28,46 H100 L94,104 C93,112 86,116 78,116 H50 C42,116 35,112 34,104 Z" fill="{P["red"]}" stroke="{INK}" stroke-width="{S}" stroke-linejoin="round"/>'
            f'<path d="M31,66 H97 L95,84 H33 Z" fill="{P["cream"]}"/>'
            f'<path d="M52,68 l10,6 -8,2 10,6" fill="none" stroke="{P["lamp3"]}" stroke-width="3.4" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="M28,46 H100 L94,104 C93,112 86,116 78,116 H50 C42,116 35,112 34,104 Z" fill="none" stroke="{INK}" stroke-width="{S}" stroke-linejoin="round"/>'
            f'<ellipse cx="64" cy="46" rx="36" ry="9" fill="{P["wood0"]}" stroke="{INK}" stroke-width="{S}"/>'
            f'<ellipse cx="56" cy="44" rx="12" ry="3" fill="{P["wood3"]}" opacity="0.7"/>'
            f'<path d="M40,56 V100" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.45"/>'
            f'<path d="{star_path(108, 30, 11, 4, 4)}" fill="{P["lamp1"]}" stroke="{INK}" stroke-width="2.2" stroke-linejoin="round"/>')


def electric_racket():
    """The zap racket: a round-headed racket with a live mesh, sparks crackling off the rim."""
    mesh = []
    for i in range(-3, 4):
        mesh.append(f'<path d="M{i * 8},-44 V44" stroke="{P["lamp1"]}" stroke-width="1.8"/>')
        mesh.append(f'<path d="M-40,{i * 10} H40" stroke="{P["lamp1"]}" stroke-width="1.8"/>')
    bolt = 'M0,-12 L-6,1 L1,1 L-4,13 L8,-3 L1,-3 L5,-12 Z'
    return (shadow() + '<g transform="translate(60,58) rotate(-32)">'
            f'<rect x="-8" y="40" width="16" height="50" rx="7" fill="{P["night2"]}" stroke="{INK}" stroke-width="{S}"/>'
            f'<rect x="-8" y="68" width="16" height="6" fill="{P["night0"]}"/>'
            f'<rect x="-4.5" y="50" width="9" height="10" rx="3" fill="{P["gold"]}" stroke="{INK}" stroke-width="2.2"/>'
            f'<ellipse cx="0" cy="-4" rx="36" ry="44" fill="#fffbe0" fill-opacity="0.25"/>'
            f'<clipPath id="rk"><ellipse cx="0" cy="-4" rx="34" ry="42"/></clipPath><g clip-path="url(#rk)">{"".join(mesh)}</g>'
            f'<ellipse cx="0" cy="-4" rx="36" ry="44" fill="none" stroke="{INK}" stroke-width="13"/>'
            f'<ellipse cx="0" cy="-4" rx="36" ry="44" fill="none" stroke="{P["blue"]}" stroke-width="7"/>'
            f'<path d="M-22,-34 Q-12,-46 2,-47" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.7"/>'
            f'<path d="M-10,38 L0,44 L10,38" fill="{P["blue_dark"]}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
            '</g>'
            f'<g transform="translate(104,26) scale(1.4)"><path d="{bolt}" fill="{P["lamp1"]}" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/></g>'
            f'<g transform="translate(20,40) scale(1.0) rotate(-20)"><path d="{bolt}" fill="{P["lamp1"]}" stroke="{INK}" stroke-width="2.4" stroke-linejoin="round"/></g>'
            f'<path d="M94,56 l8,-4 l-2,8 l8,-3" fill="none" stroke="{P["lamp0"]}" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>')


def mosquito_net():
    """A net canopy hanging from its ring, gathered at the top and spreading over a little pillow."""
    outline = 'M64,22 C52,40 26,62 18,104 Q40,112 64,108 Q88,112 110,104 C102,62 76,40 64,22 Z'
    mesh = []
    for i in range(-6, 7):
        mesh.append(f'<path d="M64,22 Q{64 + i * 6},{70} {64 + i * 8},{112}" fill="none" stroke="#ffffff" stroke-width="1.6" opacity="0.85"/>')
    for j in range(6):
        y = 44 + j * 12
        mesh.append(f'<path d="M10,{y} Q64,{y + 8} 118,{y}" fill="none" stroke="#ffffff" stroke-width="1.6" opacity="0.85"/>')
    folds = ''.join(f'<path d="M64,26 Q{64 + d * 0.6},{70} {64 + d},{106}" fill="none" stroke="{P["lilac"]}" stroke-width="2.6" opacity="0.7"/>'
                    for d in (-30, -12, 12, 30))
    return (shadow() +
            f'<ellipse cx="64" cy="100" rx="26" ry="11" fill="{P["pillow"]}" stroke="{INK}" stroke-width="3"/>'
            f'<path d="{outline}" fill="{P["mist"]}" fill-opacity="0.45"/>'
            f'<clipPath id="nt"><path d="{outline}"/></clipPath><g clip-path="url(#nt)">{"".join(mesh)}{folds}</g>'
            f'<path d="{outline}" fill="none" stroke="{INK}" stroke-width="{S}" stroke-linejoin="round"/>'
            f'<path d="M18,104 Q40,112 64,108 Q88,112 110,104" fill="none" stroke="{P["blue"]}" stroke-width="5" stroke-linecap="round"/>'
            f'<path d="M56,30 Q64,34 72,30" fill="none" stroke="{P["blue"]}" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M64,22 V12" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>'
            f'<circle cx="64" cy="8" r="6" fill="none" stroke="{INK}" stroke-width="6"/>'
            f'<circle cx="64" cy="8" r="6" fill="none" stroke="{P["gold"]}" stroke-width="3"/>'
            f'<path d="M34,74 C36,60 44,50 52,44" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.7"/>')


ICONS = {'Swatter': swatter, 'Firework': firework, 'Nunchucks': nunchucks, 'Chili_Oil': chili_oil,
         'Vacuum_Cleaner': vacuum, 'Scent_Bag': scent_bag, 'Dry_Ice': dry_ice, 'Gas_Tank': gas_tank,
         'Closestool': closestool, 'Hand': hand, 'Plaster': plaster, 'Coffee': coffee,
         'Electric_Racket': electric_racket, 'Mosquito_Net': mosquito_net, 'NoUse': nouse, 'UnKnow': unknow}


def main():
    for name, fn in ICONS.items():
        write(f'items/{name}.svg', svg(128, 128, fn()))


if __name__ == '__main__':
    main()
