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


ICONS = {'Swatter': swatter, 'Firework': firework, 'Nunchucks': nunchucks, 'Chili_Oil': chili_oil,
         'Vacuum_Cleaner': vacuum, 'Scent_Bag': scent_bag, 'Dry_Ice': dry_ice, 'Gas_Tank': gas_tank,
         'Closestool': closestool, 'Hand': hand, 'NoUse': nouse, 'UnKnow': unknow}


def main():
    for name, fn in ICONS.items():
        write(f'items/{name}.svg', svg(128, 128, fn()))


if __name__ == '__main__':
    main()
