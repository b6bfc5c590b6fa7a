"""The UI kit: buttons, panels, badges, icons, mode pictures, sign-in tiles, logos, the stage map."""
import math, random
from common import P, svg, write, mix, lighten, darken, radial, linear, star_path, qmark, rrect
import items as IT
import mosquito as MQ

INK = P['ink']

BTN = {'Yellow': (P['gold'], P['gold_dark']), 'Green': (P['green'], P['green_dark']), 'Blue': (P['blue'], P['blue_dark']),
       'Red': (P['red'], P['red_dark']), 'Grey': ('#c4c0d4', '#8a86a0'), 'Purple': (P['lilac'], P['violet'])}


def button(w, h, r, top, bottom, pressed):
    """A chunky button: a darker lip under the face; pressed moves the face down onto the lip."""
    lip = 8
    dy = lip - 2 if pressed else 0
    face = lighten(top, 0.0) if not pressed else darken(top, 0.08)
    return (rrect(3, 3 + lip, w - 6, h - 6 - lip, r, bottom, INK, 4) +
            rrect(3, 3 + dy, w - 6, h - 6 - lip, r, face, INK, 4) +
            f'<rect x="{r}" y="{9 + dy}" width="{w - 2 * r}" height="{(h - lip) * 0.22:.1f}" rx="{(h - lip) * 0.11:.1f}" fill="#ffffff" opacity="0.4"/>')


def buttons():
    for c, (a, b) in BTN.items():
        for p in (0, 1):
            write(f'ui/Btn_Large_{c}_{p}.svg', svg(280, 104, button(280, 104, 24, a, b, p)))
            write(f'ui/Btn_Small_{c}_{p}.svg', svg(168, 76, button(168, 76, 20, a, b, p)))
            lip = 8
            dy = lip - 2 if p else 0
            rnd = (f'<circle cx="48" cy="{52}" r="42" fill="{b}" stroke="{INK}" stroke-width="4"/>'
                   f'<circle cx="48" cy="{44 + dy}" r="42" fill="{a if not p else darken(a, 0.08)}" stroke="{INK}" stroke-width="4"/>'
                   f'<path d="M26,{26 + dy} A30,30 0 0 1 60,{14 + dy}" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity="0.45"/>')
            write(f'ui/Btn_Round_{c}_{p}.svg', svg(96, 104, rnd))


def panels():
    # 9-slice friendly: corners (radius + border) stay inside 24 units
    write('ui/Panel_Cream.svg', svg(128, 128, rrect(3, 3, 122, 122, 18, P['panel'], P['panel_edge'], 5) +
          rrect(10, 10, 108, 108, 12, 'none', P['panel_in'], 3)))
    write('ui/Panel_Inset.svg', svg(96, 96, rrect(2, 2, 92, 92, 16, P['panel_in'], None) + rrect(2, 2, 92, 92, 16, 'none', darken(P['panel_in'], 0.15), 3)))
    write('ui/Panel_Dark.svg', svg(128, 128, rrect(3, 3, 122, 122, 18, P['night1'], INK, 5, ' fill-opacity="0.9"') +
          rrect(10, 10, 108, 108, 12, 'none', P['lilac'], 2.4, ' stroke-opacity="0.5"')))
    write('ui/Window_Frame.svg', svg(160, 160, rrect(4, 4, 152, 152, 20, P['panel'], INK, 6) +
          rrect(10, 10, 140, 140, 14, 'none', P['lamp2'], 4) + rrect(16, 16, 128, 128, 8, 'none', P['panel_in'], 2)))
    # window title ribbon (stretch the middle horizontally)
    write('ui/Window_Header.svg', svg(420, 96,
          f'<path d="M6,30 L46,22 L46,78 L6,86 L22,56 Z" fill="{P["red_dark"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
          f'<path d="M414,30 L374,22 L374,78 L414,86 L398,56 Z" fill="{P["red_dark"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
          + rrect(30, 8, 360, 72, 20, P['red'], INK, 5) + f'<rect x="50" y="16" width="320" height="12" rx="6" fill="#fff" opacity="0.35"/>'))
    for i, (fill, edge) in enumerate([(P['night3'], INK), (P['panel'], INK)]):
        write(f'ui/Tab_{i}.svg', svg(168, 72, f'<path d="M4,70 L4,22 Q4,4 22,4 L146,4 Q164,4 164,22 L164,70 Z" fill="{fill}" stroke="{edge}" stroke-width="4" stroke-linejoin="round"/>'
              + (f'<rect x="20" y="12" width="128" height="8" rx="4" fill="#fff" opacity="0.4"/>' if i else '')))
    write('ui/Divider.svg', svg(400, 12, f'<rect x="2" y="3" width="396" height="6" rx="3" fill="{P["panel_edge"]}" opacity="0.5"/>'))
    write('ui/Tip_Bubble.svg', svg(128, 96, rrect(3, 3, 122, 80, 20, P['night0'], P['lilac'], 3, ' fill-opacity="0.88"') +
          f'<path d="M56,82 L64,94 L72,82 Z" fill="{P["night0"]}" fill-opacity="0.88"/>'))
    write('ui/Float_Tip_BG.svg', svg(128, 64, rrect(2, 2, 124, 60, 24, '#0a0820', None, ' fill-opacity="0.75"')))
    write('ui/Mask_Dim.svg', svg(64, 64, '<rect width="64" height="64" fill="#0a0820" fill-opacity="0.6"/>'))
    # progress bar
    write('ui/Progress_Frame.svg', svg(300, 32, rrect(2, 2, 296, 28, 14, P['panel_in'], P['panel_edge'], 3)))
    write('ui/Progress_Fill.svg', svg(300, 32, rrect(6, 6, 288, 20, 10, P['green'], None) + '<rect x="14" y="8" width="272" height="5" rx="2.5" fill="#fff" opacity="0.45"/>'))


def coin(cx, cy, r):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{P["gold_dark"]}" stroke="{INK}" stroke-width="4"/>'
            f'<circle cx="{cx}" cy="{cy - r * 0.08:.1f}" r="{r * 0.92:.1f}" fill="{P["gold"]}"/>'
            f'<circle cx="{cx}" cy="{cy - r * 0.08:.1f}" r="{r * 0.62:.1f}" fill="none" stroke="{P["gold_dark"]}" stroke-width="{max(2, r * 0.1):.1f}"/>'
            f'<path d="{star_path(cx, cy - r * 0.08, r * 0.36, r * 0.15, 5)}" fill="{P["gold_dark"]}"/>'
            f'<path d="M{cx - r * 0.6:.1f},{cy - r * 0.4:.1f} A{r * 0.7:.1f},{r * 0.7:.1f} 0 0 1 {cx - r * 0.1:.1f},{cy - r * 0.78:.1f}" fill="none" stroke="#fff8d0" stroke-width="{max(2, r * 0.12):.1f}" stroke-linecap="round"/>')


def money():
    write('ui/Coin.svg', svg(64, 64, coin(32, 32, 27)))
    stack = ''
    for i in range(5):
        y = 78 - i * 11
        stack += (f'<ellipse cx="48" cy="{y + 4}" rx="30" ry="10" fill="{P["gold_dark"]}" stroke="{INK}" stroke-width="3.4"/>'
                  f'<ellipse cx="48" cy="{y}" rx="30" ry="10" fill="{P["gold"]}" stroke="{INK}" stroke-width="3.4"/>')
    stack += coin(72, 64, 18)
    write('ui/Coin_Stack.svg', svg(96, 96, stack))
    bar = (f'<path d="M14,74 L30,34 L82,34 L98,74 Z" fill="{P["gold_dark"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
           f'<path d="M30,34 L82,34 L74,50 L38,50 Z" fill="{P["gold"]}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
           f'<path d="M38,50 L74,50 L98,74 L14,74 Z" fill="{lighten(P["gold"], 0.1)}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
           f'<path d="M40,40 H62" stroke="#fff8d0" stroke-width="4" stroke-linecap="round"/>'
           f'<path d="{star_path(90, 26, 10, 4, 4)}" fill="#ffffff"/>')
    write('ui/Gold_Bar.svg', svg(112, 96, bar))
    write('ui/Gold_Counter_BG.svg', svg(240, 64, rrect(28, 8, 206, 48, 24, P['night0'], INK, 4, ' fill-opacity="0.85"') + coin(32, 32, 26)))


def small_icons():
    # lock
    write('ui/Lock.svg', svg(64, 64,
          f'<path d="M20,30 V20 Q20,6 32,6 Q44,6 44,20 V30" fill="none" stroke="{INK}" stroke-width="10"/>'
          f'<path d="M20,30 V20 Q20,6 32,6 Q44,6 44,20 V30" fill="none" stroke="{P["grey"]}" stroke-width="5"/>'
          + rrect(10, 28, 44, 32, 8, P['gold'], INK, 4) + f'<circle cx="32" cy="41" r="5" fill="{INK}"/><path d="M32,44 V52" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'))
    write('ui/Red_Dot.svg', svg(32, 32, f'<circle cx="16" cy="16" r="12" fill="{P["red"]}" stroke="#ffffff" stroke-width="4"/><circle cx="12" cy="12" r="3" fill="#fff" opacity="0.7"/>'))
    write('ui/Star_1.svg', svg(64, 64, f'<path d="{star_path(32, 34, 28, 13, 5)}" fill="{P["gold"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
                                      f'<path d="M22,26 l5,-8" stroke="#fff8d0" stroke-width="4" stroke-linecap="round"/>'))
    write('ui/Star_0.svg', svg(64, 64, f'<path d="{star_path(32, 34, 28, 13, 5)}" fill="#4a4670" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'))
    write('ui/Check.svg', svg(64, 64, f'<circle cx="32" cy="32" r="28" fill="{P["green"]}" stroke="{INK}" stroke-width="4"/>'
                                     f'<path d="M18,33 L28,43 L47,22" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'))
    write('ui/Close.svg', svg(64, 64, f'<circle cx="32" cy="32" r="28" fill="{P["red"]}" stroke="{INK}" stroke-width="4"/>'
                                     f'<path d="M21,21 L43,43 M43,21 L21,43" stroke="#ffffff" stroke-width="7" stroke-linecap="round"/>'))
    arrow = (f'<path d="M20,32 L40,12 L40,24 L50,24 L50,40 L40,40 L40,52 Z" fill="{P["gold"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    for name, rot in (('Left', 0), ('Up', 90), ('Right', 180), ('Down', 270)):
        write(f'ui/Arrow_{name}.svg', svg(64, 64, f'<g transform="rotate({rot},32,32)">{arrow}</g>'))
    # slider
    write('ui/Slider_Track.svg', svg(400, 28, rrect(2, 2, 396, 24, 12, P['night0'], INK, 3)))
    write('ui/Slider_Fill.svg', svg(400, 28, rrect(5, 5, 390, 18, 9, P['lamp2'], None) + '<rect x="12" y="7" width="376" height="5" rx="2.5" fill="#fff" opacity="0.45"/>'))
    write('ui/Slider_Knob.svg', svg(56, 56, f'<circle cx="28" cy="28" r="22" fill="{P["panel"]}" stroke="{INK}" stroke-width="4"/>'
                                           f'<circle cx="28" cy="28" r="10" fill="{P["lamp2"]}" stroke="{INK}" stroke-width="2.4"/>'))


def glyph(name, cx, cy, s, col='#ffffff'):
    """White pictograms for buttons (play, pause, home, retry, sound, music, video ad)."""
    k = s / 64
    def t(d):
        return f'<g transform="translate({cx - 32 * k},{cy - 32 * k}) scale({k})">{d}</g>'
    st = f'stroke="{INK}" stroke-width="4" stroke-linejoin="round"'
    if name == 'Play':
        return t(f'<path d="M20,10 L54,32 L20,54 Z" fill="{col}" {st}/>')
    if name == 'Pause':
        return t(rrect(14, 10, 14, 44, 4, col, INK, 4) + rrect(36, 10, 14, 44, 4, col, INK, 4))
    if name == 'Home':
        return t(f'<path d="M8,32 L32,10 L56,32 L48,32 L48,56 L16,56 L16,32 Z" fill="{col}" {st}/>' + rrect(26, 38, 12, 18, 3, P['night2'], INK, 3))
    if name == 'Retry':
        return t(f'<path d="M50,30 A18,18 0 1 1 40,16" fill="none" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
                 f'<path d="M50,30 A18,18 0 1 1 40,16" fill="none" stroke="{col}" stroke-width="6" stroke-linecap="round"/>'
                 f'<path d="M34,6 L50,14 L38,26 Z" fill="{col}" {st}/>')
    if name == 'Sound':
        return t(f'<path d="M8,24 H20 L36,10 V54 L20,40 H8 Z" fill="{col}" {st}/>'
                 f'<path d="M44,22 q8,10 0,20 M50,14 q14,18 0,36" fill="none" stroke="{col}" stroke-width="5" stroke-linecap="round"/>')
    if name == 'Music':
        return t(f'<path d="M22,46 V14 L52,8 V40" fill="none" stroke="{INK}" stroke-width="9" stroke-linejoin="round"/>'
                 f'<path d="M22,46 V14 L52,8 V40" fill="none" stroke="{col}" stroke-width="4" stroke-linejoin="round"/>'
                 f'<ellipse cx="16" cy="48" rx="9" ry="7" fill="{col}" {st}/><ellipse cx="46" cy="42" rx="9" ry="7" fill="{col}" {st}/>')
    if name == 'Video_Ad':
        holes = ''.join(f'<rect x="{10 + i * 10}" y="12" width="6" height="5" rx="1" fill="{INK}"/><rect x="{10 + i * 10}" y="47" width="6" height="5" rx="1" fill="{INK}"/>' for i in range(5))
        return t(rrect(4, 8, 56, 48, 8, P['violet'], INK, 4) + holes + f'<path d="M26,22 L42,32 L26,42 Z" fill="{col}" {st}/>')
    return ''


def pict_icons():
    for n in ('Play', 'Pause', 'Home', 'Retry', 'Sound', 'Music', 'Video_Ad'):
        write(f'ui/Icon_{n}.svg', svg(64, 64, glyph(n, 32, 32, 64)))


def ring_badge(inner, rim=P['gold'], size=96, bg=P['night2']):
    c = size / 2
    return (f'<circle cx="{c}" cy="{c}" r="{c - 4}" fill="{bg}" stroke="{INK}" stroke-width="4"/>'
            f'<circle cx="{c}" cy="{c}" r="{c - 10}" fill="none" stroke="{rim}" stroke-width="6"/>' + inner)


def buff_rings():
    # 0: item uses are free (a box with a green loop), 1: double damage (swatter with an up arrow), 2: cool-down speed-up (clock)
    box = (f'<path d="M26,44 L48,34 L70,44 L70,66 L48,76 L26,66 Z" fill="{P["wood3"]}" stroke="{INK}" stroke-width="3.4" stroke-linejoin="round"/>'
           f'<path d="M26,44 L48,54 L70,44 M48,54 V76" fill="none" stroke="{INK}" stroke-width="3"/>'
           f'<path d="M36,28 A14,14 0 1 1 62,28" fill="none" stroke="{P["green"]}" stroke-width="6" stroke-linecap="round"/>'
           f'<path d="M58,18 L66,28 L54,30 Z" fill="{P["green"]}" stroke="{INK}" stroke-width="2"/>')
    dmg = (f'<g transform="translate(48,50) scale(0.42) translate(-64,-64)">{IT.swatter()}</g>'
           f'<path d="M66,44 L76,30 L86,44 H80 V58 H72 V44 Z" fill="{P["red"]}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    clk = (f'<circle cx="48" cy="50" r="24" fill="{P["panel"]}" stroke="{INK}" stroke-width="4"/>'
           f'<path d="M48,50 V34 M48,50 L60,56" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
           f'<path d="M18,30 l10,-4 M16,44 l10,0 M18,58 l10,4" stroke="{P["lamp1"]}" stroke-width="4" stroke-linecap="round"/>')
    for i, (inner, rim) in enumerate([(box, P['green']), (dmg, P['red']), (clk, P['blue'])]):
        write(f'ui/Buff_Ring_{i}.svg', svg(96, 96, ring_badge(inner, rim)))
    write('ui/Buff_Ring_3.svg', svg(96, 96, ring_badge('', P['lilac'], bg='none')))


def cup(col, dark, gem=None):
    b = (f'<path d="M26,20 H70 V38 C70,56 58,64 48,64 C38,64 26,56 26,38 Z" fill="{col}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
         f'<path d="M26,26 C12,26 12,46 28,48 M70,26 C84,26 84,46 68,48" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
         f'<path d="M26,26 C12,26 12,46 28,48 M70,26 C84,26 84,46 68,48" fill="none" stroke="{col}" stroke-width="4" stroke-linecap="round"/>'
         f'<path d="M42,64 H54 V74 H42 Z" fill="{dark}" stroke="{INK}" stroke-width="3"/>'
         + rrect(30, 74, 36, 12, 4, dark, INK, 3.4) +
         f'<path d="M34,26 V40" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.55"/>')
    if gem:
        b += f'<path d="M48,30 L56,38 L48,48 L40,38 Z" fill="{gem}" stroke="{INK}" stroke-width="2.4" stroke-linejoin="round"/><path d="M44,36 L48,32" stroke="#fff" stroke-width="2"/>'
    else:
        b += f'<path d="{star_path(48, 38, 9, 4, 5)}" fill="{lighten(col, 0.4)}" stroke="{dark}" stroke-width="1.6"/>'
    return b


def cups():
    spec = [('#d98c4a', '#9a5a28', None), ('#d4d8e8', '#8c90a8', None), (P['gold'], P['gold_dark'], None),
            ('#e8f0ff', '#9aa8d0', '#8fe0ff'), ('#bff4ff', '#5aa8d0', '#ff8fd8')]
    for i, (c, d, g) in enumerate(spec):
        write(f'ui/Achieve_Cups_{i}.svg', svg(96, 96, cup(c, d, g)))


RANKS = [('#8a86a8', '#5e5a80'), ('#e4e2f0', '#a8a4c0'), ('#8fdc7a', '#3f8f48'), ('#7ab4f0', '#3b6fb8'),
         ('#c29af0', '#7a4ac0'), ('#ffb066', '#c8602a'), (P['gold'], P['gold_dark'])]


def ranks():
    for i, (a, b) in enumerate(RANKS):
        defs = linear('rk', [(0, lighten(a, 0.25), 1), (1, b, 1)])
        body = (rrect(4, 4, 120, 120, 22, 'url(#rk)', INK, 4) +
                rrect(12, 12, 104, 104, 16, P['night2'], INK, 3) +
                rrect(12, 12, 104, 104, 16, 'none', lighten(a, 0.5), 2, ' stroke-opacity="0.5"'))
        if i >= 1:
            for j in range(min(i, 6)):
                x = 64 + (j - (min(i, 6) - 1) / 2) * 14
                body += f'<path d="{star_path(x, 116, 7, 3, 5)}" fill="{lighten(a, 0.3)}" stroke="{INK}" stroke-width="2"/>'
        write(f'ui/Skill_Rank_{i}.svg', svg(128, 128, body, defs))


def stage_tiles():
    w, h = 560, 200
    n = (rrect(4, 4, w - 8, h - 8, 24, P['panel'], INK, 5) + rrect(12, 12, w - 24, h - 24, 16, 'none', P['lamp2'], 3) +
         f'<path d="M30,24 H{w - 30}" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.6"/>'
         + ''.join(f'<path d="{star_path(x, y, 8, 3, 5)}" fill="{P["lamp1"]}" opacity="0.6"/>' for x, y in ((40, 170), (520, 40), (500, 168))))
    write('ui/Stage_BG_normal.svg', svg(w, h, n))
    l = (rrect(4, 4, w - 8, h - 8, 24, '#8a86a0', INK, 5) + rrect(12, 12, w - 24, h - 24, 16, 'none', '#6e6a82', 3) +
         ''.join(f'<path d="M{x},12 l-40,{h - 24}" stroke="#7a768f" stroke-width="14" opacity="0.35"/>' for x in range(80, w, 70)))
    write('ui/Stage_BG_lock.svg', svg(w, h, l))


def mode_pict(mode):
    if mode == 'Amount_Mode':
        k = MQ.kinds()['Normal_1']
        k['extras'] = set()
        d, b = MQ.mosquito_body(k, 'fly', 1, 'am')
        return d, (f'<g transform="translate(36,54) scale(0.42) translate(-64,-64)">{b}</g>'
                   f'<g transform="translate(62,44) scale(0.42) translate(-64,-64)">{b}</g>'
                   f'<g transform="translate(52,74) scale(0.3) translate(-64,-64)">{b}</g>')
    if mode == 'Hp_Mode':
        k = MQ.kinds()['Britain_1']
        d, b = MQ.mosquito_body(k, 'fly', 1, 'hp')
        hx, hy = 66, 66
        return d, (f'<g transform="translate(44,48) scale(0.5) translate(-64,-64)">{b}</g>'
                   f'<path d="M{hx},{hy + 14} C{hx - 22},{hy} {hx - 14},{hy - 18} {hx},{hy - 8} C{hx + 14},{hy - 18} {hx + 22},{hy} {hx},{hy + 14} Z" fill="{P["red"]}" stroke="{INK}" stroke-width="3.4"/>'
                   f'<path d="M{hx},{hy - 4} v12 M{hx - 6},{hy + 2} h12" stroke="#fff" stroke-width="3.4" stroke-linecap="round"/>')
    if mode == 'Blind_Mode':
        return '', (f'<circle cx="48" cy="48" r="26" fill="{P["moon"]}" stroke="{INK}" stroke-width="4"/>'
                    f'<circle cx="60" cy="40" r="22" fill="{P["night0"]}"/>'
                    f'<path d="M22,58 Q42,76 62,58" fill="none" stroke="{INK}" stroke-width="4.4" stroke-linecap="round"/>'
                    f'<path d="M28,64 l-4,6 M42,68 v7 M56,64 l4,6" stroke="{INK}" stroke-width="3.4" stroke-linecap="round"/>'
                    f'<path d="{star_path(74, 24, 7, 3, 4)}" fill="#fff8d0"/>')
    # one blood: a single drop held by a small bottle-free baby cue: one drop and a pacifier ring
    return '', (f'<path d="M48,16 C60,34 70,46 70,58 C70,72 60,80 48,80 C36,80 26,72 26,58 C26,46 36,34 48,16 Z" fill="{P["blood"]}" stroke="{INK}" stroke-width="4"/>'
                f'<ellipse cx="40" cy="56" rx="5" ry="9" fill="#fff" opacity="0.5"/>'
                f'<circle cx="72" cy="74" r="9" fill="none" stroke="{P["blue"]}" stroke-width="5"/>')


# index -> (frame colour, rim, overlay): the state pictures share an index with the arrays of the registry
MODE_STATES = {0: 'empty', 1: 'completed_selected', 2: 'locked', 3: 'available', 4: 'selected', 5: 'completed', 6: 'selected'}


def modes():
    for mode in ('Amount_Mode', 'Hp_Mode', 'Blind_Mode', 'Blood_Mode'):
        d, pict = mode_pict(mode)
        for i, st in MODE_STATES.items():
            if st == 'empty':
                body = f'<circle cx="48" cy="48" r="40" fill="#ffffff" fill-opacity="0.06" stroke="{P["mist"]}" stroke-width="3" stroke-dasharray="8 7" opacity="0.6"/>'
                write(f'ui/{mode}_{i}.svg', svg(96, 96, body))
                continue
            if st == 'locked':
                body = (f'<circle cx="48" cy="48" r="42" fill="#6e6a82" stroke="{INK}" stroke-width="4"/>'
                        f'<g opacity="0.35">{pict}</g>'
                        f'<g transform="translate(50,50) scale(0.7)">' +
                        f'<path d="M-12,-2 V-10 Q-12,-22 0,-22 Q12,-22 12,-10 V-2" fill="none" stroke="{INK}" stroke-width="9"/>'
                        f'<path d="M-12,-2 V-10 Q-12,-22 0,-22 Q12,-22 12,-10 V-2" fill="none" stroke="{P["grey"]}" stroke-width="4"/>'
                        + rrect(-20, -4, 40, 30, 7, P['gold'], INK, 4) + '</g>')
            else:
                sel = st in ('selected', 'completed_selected')
                done = st in ('completed', 'completed_selected')
                rim = P['lamp1'] if sel else (P['green'] if done else P['lilac'])
                bg = P['night3'] if not sel else P['violet']
                body = ''
                if sel:
                    body += f'<circle cx="48" cy="48" r="47" fill="{P["lamp1"]}" opacity="0.35"/>'
                body += (f'<circle cx="48" cy="48" r="42" fill="{bg}" stroke="{INK}" stroke-width="4"/>'
                         f'<circle cx="48" cy="48" r="37" fill="none" stroke="{rim}" stroke-width="5"/>' + pict)
                if done:
                    body += (f'<path d="{star_path(78, 18, 14, 6, 5)}" fill="{P["gold"]}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
                if sel:
                    body += (f'<circle cx="78" cy="78" r="14" fill="{P["green"]}" stroke="{INK}" stroke-width="3"/>'
                             f'<path d="M71,78 L76,83 L85,73" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>')
            write(f'ui/{mode}_{i}.svg', svg(96, 96, body, d))


def sign_in():
    w, h = 150, 180
    write('ui/SignIn_Future.svg', svg(w, h, rrect(4, 4, w - 8, h - 8, 20, P['panel'], INK, 4) + rrect(12, 12, w - 24, 36, 12, P['panel_in'], None)))
    write('ui/SignIn_Today.svg', svg(w, h, f'<rect x="0" y="0" width="{w}" height="{h}" rx="24" fill="{P["lamp1"]}" opacity="0.45"/>' +
          rrect(4, 4, w - 8, h - 8, 20, '#fffbe8', INK, 4) + rrect(8, 8, w - 16, h - 16, 17, 'none', P['lamp2'], 4) + rrect(12, 12, w - 24, 36, 12, P['lamp1'], None)))
    write('ui/SignIn_Claimed.svg', svg(w, h, rrect(4, 4, w - 8, h - 8, 20, '#d8d4e4', INK, 4) + rrect(12, 12, w - 24, 36, 12, '#c2bdd4', None) +
          f'<circle cx="{w / 2}" cy="{h / 2 + 14}" r="34" fill="{P["green"]}" stroke="{INK}" stroke-width="4" opacity="0.95"/>'
          f'<path d="M{w / 2 - 16},{h / 2 + 14} L{w / 2 - 4},{h / 2 + 26} L{w / 2 + 18},{h / 2 + 2}" fill="none" stroke="#fff" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>'))
    write('ui/SignIn_Got_Mark.svg', svg(96, 96, f'<circle cx="48" cy="48" r="40" fill="{P["green"]}" stroke="{INK}" stroke-width="4"/>'
          f'<path d="M28,48 L42,62 L68,34" fill="none" stroke="#fff" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>'))


def menu_icons():
    def tile(inner, col):
        return (f'<circle cx="64" cy="66" r="56" fill="{darken(col, 0.25)}" stroke="{INK}" stroke-width="4"/>'
                f'<circle cx="64" cy="60" r="56" fill="{col}" stroke="{INK}" stroke-width="4"/>'
                f'<path d="M30,32 A44,44 0 0 1 76,16" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity="0.35"/>' + inner)
    factory = (f'<path d="M28,92 V58 L48,68 V58 L68,68 V58 L88,68 V40 H100 V92 Z" fill="{P["panel"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
               + ''.join(rrect(34 + i * 20, 76, 12, 10, 2, P['lamp1'], INK, 2.4) for i in range(3)) +
               f'<circle cx="94" cy="30" r="7" fill="#e8e4f4" opacity="0.9"/><circle cx="104" cy="20" r="5" fill="#e8e4f4" opacity="0.7"/>')
    shop = (f'<path d="M24,50 L32,30 H96 L104,50 Z" fill="{P["red"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            + ''.join(f'<path d="M{36 + i * 20},30 L{32 + i * 21},50" stroke="#fff" stroke-width="6" opacity="0.8"/>' for i in range(4)) +
            rrect(30, 50, 68, 42, 4, P['panel'], INK, 4) + rrect(40, 60, 22, 32, 3, P['wood2'], INK, 3) + rrect(68, 60, 22, 16, 3, '#bfe4ff', INK, 3))
    gym = (rrect(20, 48, 14, 28, 4, P['grey_dark'], INK, 3.4) + rrect(34, 42, 12, 40, 4, P['night2'], INK, 3.4) +
           rrect(82, 42, 12, 40, 4, P['night2'], INK, 3.4) + rrect(94, 48, 14, 28, 4, P['grey_dark'], INK, 3.4) +
           rrect(46, 56, 36, 12, 4, P['grey'], INK, 3.4))
    book = (f'<path d="M22,38 Q44,30 64,40 Q84,30 106,38 V92 Q84,84 64,94 Q44,84 22,92 Z" fill="{P["panel"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M64,40 V94" stroke="{INK}" stroke-width="3"/>'
            f'<g transform="translate(86,60) scale(0.26) translate(-64,-64)">{MQ.mosquito_body(dict(MQ.kinds()["Normal_1"], extras=set()), "fly", 1, "bk")[1]}</g>'
            f'<path d="M30,50 H54 M30,60 H54 M30,70 H50" stroke="{P["grey"]}" stroke-width="3.4" stroke-linecap="round"/>')
    ach = f'<g transform="translate(16,14)">{cup(P["gold"], P["gold_dark"])}</g>'
    gear = ''.join(f'<rect x="58" y="22" width="12" height="18" rx="3" fill="{P["grey"]}" stroke="{INK}" stroke-width="3" transform="rotate({a},64,60)"/>' for a in range(0, 360, 45))
    settings = gear + f'<circle cx="64" cy="60" r="26" fill="{P["grey"]}" stroke="{INK}" stroke-width="4"/><circle cx="64" cy="60" r="10" fill="{P["night2"]}" stroke="{INK}" stroke-width="3"/>'
    story = (f'<path d="M64,18 L36,44 H92 Z" fill="{P["red"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>' +
             rrect(40, 44, 48, 46, 4, P['panel'], INK, 4) + rrect(56, 62, 16, 28, 3, P['wood2'], INK, 3) +
             rrect(44, 52, 10, 10, 2, P['lamp1'], INK, 2.4) + rrect(74, 52, 10, 10, 2, P['lamp1'], INK, 2.4) +
             f'<path d="{star_path(96, 26, 8, 3, 5)}" fill="#fff8d0"/>')
    endless = (f'<path d="M64,60 C52,42 26,42 26,60 C26,78 52,78 64,60 C76,42 102,42 102,60 C102,78 76,78 64,60 Z" fill="none" stroke="{INK}" stroke-width="14" stroke-linejoin="round"/>'
               f'<path d="M64,60 C52,42 26,42 26,60 C26,78 52,78 64,60 C76,42 102,42 102,60 C102,78 76,78 64,60 Z" fill="none" stroke="{P["lamp1"]}" stroke-width="7" stroke-linejoin="round"/>')
    cal = (rrect(30, 34, 68, 58, 8, P['panel'], INK, 4) + rrect(30, 34, 68, 16, 6, P['red'], INK, 4) +
           f'<path d="M44,28 V40 M84,28 V40" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
           f'<path d="M46,70 L58,80 L82,58" fill="none" stroke="{P["green"]}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>')
    for name, inner, col in (('Factory', factory, P['blue']), ('Shop', shop, P['lamp2']), ('Gym', gym, P['red']),
                             ('Handbook', book, P['green']), ('Achievement', ach, P['violet']), ('Settings', settings, '#8a86a8'),
                             ('Story', story, P['lilac']), ('Endless', endless, P['night3']), ('SignIn', cal, P['blanket1'])):
        write(f'ui/Menu_{name}.svg', svg(128, 128, tile(inner, col)))
    # endless button backgrounds
    for name, col in (('Endless_BG_unlock', P['violet']), ('Endless_BG_lock', '#6e6a82')):
        write(f'ui/{name}.svg', svg(300, 120, button(300, 120, 24, col, darken(col, 0.3), 0) +
              ''.join(f'<path d="{star_path(x, y, 6, 2.5, 4)}" fill="#fff8d0" opacity="0.7"/>' for x, y in ((30, 40), (270, 30), (250, 80)))))


def chests():
    for name, col, band in (('Chest_Gold', P['wood2'], P['gold']), ('Chest_Item', P['blue_dark'], P['lilac'])):
        for open_ in (0, 1):
            lid = (f'<path d="M20,52 Q20,24 64,24 Q108,24 108,52 Z" fill="{col}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
                   f'<path d="M56,24 H72 V52 H56 Z" fill="{band}" stroke="{INK}" stroke-width="3"/>')
            if open_:
                lid = f'<g transform="translate(0,-20) rotate(-18,20,52)">{lid}</g>'
                glow = f'<ellipse cx="64" cy="54" rx="40" ry="14" fill="{P["lamp0"]}" opacity="0.95"/>' + ''.join(
                    f'<path d="M64,50 L{64 + 50 * math.cos(math.radians(a)):.1f},{50 + 50 * math.sin(math.radians(a)):.1f}" stroke="{P["lamp1"]}" stroke-width="6" stroke-linecap="round" opacity="0.7"/>' for a in range(-160, -10, 30))
            else:
                glow = ''
            body = (glow + rrect(20, 52, 88, 52, 8, col, INK, 4) + rrect(56, 52, 16, 52, 2, band, INK, 3) +
                    rrect(54, 56, 20, 18, 4, P['gold'], INK, 3) + lid)
            write(f'ui/{name}_{open_}.svg', svg(128, 128, body))


def logos():
    def logo(text, size, font, spacing=0):
        return (f'<g font-family="{font}" font-weight="bold" font-size="{size}" text-anchor="middle" letter-spacing="{spacing}">'
                f'<text x="300" y="150" fill="{INK}" stroke="{INK}" stroke-width="26" stroke-linejoin="round">{text}</text>'
                f'<text x="300" y="142" fill="{P["gold_dark"]}" stroke="{P["gold_dark"]}" stroke-width="12" stroke-linejoin="round">{text}</text>'
                f'<text x="300" y="138" fill="url(#lg)">{text}</text></g>')
    defs = linear('lg', [(0, '#fff3b0', 1), (0.55, P['gold'], 1), (1, P['lamp2'], 1)])
    k = MQ.kinds()['Normal_1']
    k['extras'] = set()
    d, b = MQ.mosquito_body(k, 'fly', 0, 'lg')
    bug = (f'<g transform="translate(548,44) rotate(35) scale(0.62) translate(-64,-64)">{b}</g>'
           f'<path d="M470,60 q-20,-18 -44,-8" fill="none" stroke="#ffffff" stroke-width="4" stroke-dasharray="6 8" stroke-linecap="round" opacity="0.7"/>')
    write('ui/Logo_en.svg', svg(600, 200, logo('Buzz Off', 118, 'DejaVu Sans, WenQuanYi Micro Hei, sans-serif') + bug, defs + d))
    write('ui/Logo_zh.svg', svg(600, 200, logo('别叮我', 132, 'WenQuanYi Micro Hei, sans-serif', 10) + bug, defs + d))
    # a picture-only title mark (no letters): a slapped-away mosquito over a crescent moon
    mark = (f'<circle cx="100" cy="100" r="88" fill="{P["night1"]}" stroke="{INK}" stroke-width="6"/>'
            f'<circle cx="100" cy="100" r="60" fill="{P["moon"]}" stroke="{INK}" stroke-width="5"/><circle cx="124" cy="84" r="52" fill="{P["night1"]}"/>'
            f'<g transform="translate(116,104) rotate(-20) scale(0.8) translate(-64,-64)">{b}</g>'
            f'<circle cx="100" cy="100" r="80" fill="none" stroke="{P["gold"]}" stroke-width="6"/>')
    write('ui/Logo_Mark.svg', svg(200, 200, mark, d))


def map_house(x, y, s, roof, wall):
    return (f'<g transform="translate({x},{y}) scale({s})">'
            f'<circle cx="0" cy="10" r="70" fill="url(#win)" opacity="0.5"/>'
            + rrect(-40, -10, 80, 60, 4, wall, INK, 4) +
            f'<path d="M-52,-8 L0,-54 L52,-8 Z" fill="{roof}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
            + rrect(-28, 6, 18, 18, 3, P['lamp1'], INK, 3) + rrect(12, 14, 16, 36, 3, P['wood1'], INK, 3) +
            f'<rect x="18" y="-46" width="12" height="22" fill="{wall}" stroke="{INK}" stroke-width="3"/></g>')

def map_tree(x, y, s, c='#2f6a50'):
    return (f'<g transform="translate({x},{y}) scale({s})"><rect x="-7" y="10" width="14" height="34" fill="{P["wood0"]}" stroke="{INK}" stroke-width="3"/>'
            f'<circle cx="0" cy="-6" r="30" fill="{c}" stroke="{INK}" stroke-width="4"/><circle cx="-10" cy="-16" r="8" fill="#fff" opacity="0.12"/></g>')

def map_lantern(x, y):
    return (f'<rect x="{x - 3}" y="{y}" width="6" height="50" fill="{P["wood0"]}" stroke="{INK}" stroke-width="2"/>'
            f'<circle cx="{x}" cy="{y - 4}" r="28" fill="url(#win)"/>' + rrect(x - 10, y - 16, 20, 22, 5, P['lamp1'], INK, 3))


def map_bg():
    W, H = 760, 1400
    defs = (linear('msky', [(0, '#141833', 1), (0.5, '#2d3370', 1), (1, '#3d4a7a', 1)]) +
            radial('win', [(0, P['lamp0'], 0.9), (1, P['lamp1'], 0)]))
    rnd = random.Random(17)
    b = [f'<rect width="{W}" height="{H}" fill="url(#msky)"/>']
    for i in range(60):
        b.append(f'<path d="{star_path(rnd.uniform(0, W), rnd.uniform(0, 500), rnd.uniform(3, 7), 1.5, 4)}" fill="#fff8d0" opacity="{rnd.uniform(0.4, 0.9):.2f}"/>')
    b.append(f'<circle cx="600" cy="150" r="60" fill="{P["moon"]}" stroke="{INK}" stroke-width="4"/><circle cx="624" cy="134" r="52" fill="#1b2050"/>')
    # rolling hills
    b.append(f'<path d="M0,520 Q190,440 380,510 Q570,580 760,490 V1400 H0 Z" fill="#2c4a5a" stroke="{INK}" stroke-width="4"/>')
    b.append(f'<path d="M0,700 Q250,620 500,700 Q650,740 760,690 V1400 H0 Z" fill="#33605a" stroke="{INK}" stroke-width="4"/>')
    b.append(f'<path d="M0,980 Q200,920 420,990 Q600,1040 760,960 V1400 H0 Z" fill="#3c7060" stroke="{INK}" stroke-width="4"/>')
    # the winding path
    path = 'M380,1420 C120,1300 640,1150 380,1020 C150,900 620,820 400,700 C220,610 560,560 380,470'
    b.append(f'<path d="{path}" fill="none" stroke="{INK}" stroke-width="86" stroke-linecap="round"/>'
             f'<path d="{path}" fill="none" stroke="#c9a878" stroke-width="74" stroke-linecap="round"/>'
             f'<path d="{path}" fill="none" stroke="#e2c896" stroke-width="18" stroke-dasharray="30 40" stroke-linecap="round"/>')

    b += [map_house(140, 560, 0.8, P['blanket0'], '#d8cfe8'), map_house(620, 620, 0.9, P['blue_dark'], '#e8dcc8'),
          map_house(110, 860, 1.0, P['violet'], '#f0e2cc'), map_house(640, 1120, 1.0, P['wood1'], '#e4d8f0')]
    for (x, y, s) in [(260, 600, 0.8), (540, 560, 0.7), (40, 700, 1), (700, 820, 1.1), (250, 900, 0.9), (560, 980, 1),
                      (80, 1100, 1.2), (300, 1250, 1), (700, 1320, 1.1), (460, 760, 0.7)]:
        b.append(map_tree(x, y, s, rnd.choice(['#2f6a50', '#3a7a58', '#285a48'])))
    for (x, y) in [(300, 520), (480, 660), (290, 800), (500, 930), (280, 1080), (520, 1230)]:
        b.append(map_lantern(x, y))
    # fence
    for i in range(10):
        x = 20 + i * 22
        b.append(rrect(x, 1000, 10, 40, 3, '#d8c8a8', INK, 2.4))
    b.append(f'<path d="M16,1014 H240 M16,1030 H240" stroke="{INK}" stroke-width="3"/>')
    # fireflies
    for i in range(30):
        x, y = rnd.uniform(0, W), rnd.uniform(480, H)
        b.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="9" fill="{P["lamp1"]}" opacity="0.25"/><circle cx="{x:.0f}" cy="{y:.0f}" r="3" fill="#fff8c0"/>')
    write('ui/Map_BG.svg', svg(W, H, ''.join(b), defs))



MAP_SW = 1004   # each side piece of the stage map; its first 4 units lie over the map's edge line
MAP_SEAM = 4


def map_side(outward, seed):
    """The village beyond the map's edges, for windows wider than the map: the same sky, the hills
    running on from the map's edge heights, more houses, trees, lanterns and fireflies."""
    W, H = MAP_SW, 1400
    defs = (linear('msky', [(0, '#141833', 1), (0.5, '#2d3370', 1), (1, '#3d4a7a', 1)]) +
            radial('win', [(0, P['lamp0'], 0.9), (1, P['lamp1'], 0)]) +
            linear('mshade', [(0, '#0a0820', 0), (1, '#0a0820', 0.4)], x1=0 if outward > 0 else 1, y1=0,
                   x2=1 if outward > 0 else 0, y2=0))
    rnd = random.Random(seed)
    b = [f'<rect width="{W}" height="{H}" fill="url(#msky)"/>']
    for i in range(80):
        b.append(f'<path d="{star_path(rnd.uniform(0, W), rnd.uniform(0, 500), rnd.uniform(3, 7), 1.5, 4)}" fill="#fff8d0" opacity="{rnd.uniform(0.4, 0.9):.2f}"/>')
    # the hills start at the map's edge heights (right edge 490 / 690 / 960, left edge 520 / 700 / 980)
    edges = (490, 690, 960) if outward > 0 else (520, 700, 980)
    fills = ('#2c4a5a', '#33605a', '#3c7060')
    for k, (e, fill) in enumerate(zip(edges, fills)):
        a, c = e - 60 + k * 10, e + 40 - k * 20
        if outward > 0:
            d = f'M-10,{e} L0,{e} Q250,{a} 500,{e + 10} Q750,{c + 40} 1014,{c} V1410 H-10 Z'
        else:
            d = f'M1014,{e} L{W},{e} Q{W - 250},{a} {W - 500},{e + 10} Q{W - 750},{c + 40} -10,{c} V1410 H1014 Z'
        b.append(f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="4"/>')
    x_of = (lambda u: u) if outward > 0 else (lambda u: W - u)
    houses = [(220, 600, 0.85, P['green_dark'], '#e8dcc8'), (600, 780, 1.0, P['blanket0'], '#f0e2cc'),
              (330, 1060, 1.1, P['blue_dark'], '#e4d8f0'), (820, 1200, 0.9, P['violet'], '#d8cfe8')]
    for (u, y, sc, roof, wall) in houses:
        b.append(map_house(x_of(u), y, sc, roof, wall))
    for i in range(14):
        u, y = rnd.uniform(40, W - 40), rnd.uniform(560, 1360)
        b.append(map_tree(x_of(u), y, rnd.uniform(0.7, 1.2), rnd.choice(['#2f6a50', '#3a7a58', '#285a48'])))
    for (u, y) in [(120, 700), (460, 900), (720, 640), (160, 1250), (600, 1330)]:
        b.append(map_lantern(x_of(u), y))
    for i in range(40):
        x, y = rnd.uniform(0, W), rnd.uniform(480, H)
        b.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="9" fill="{P["lamp1"]}" opacity="0.25"/><circle cx="{x:.0f}" cy="{y:.0f}" r="3" fill="#fff8c0"/>')
    b.append(f'<rect width="{W}" height="{H}" fill="url(#mshade)"/>')
    return svg(W, H, ''.join(b), defs)


def map_sides():
    write('ui/Map_Side_Right.svg', map_side(1, 23))
    write('ui/Map_Side_Left.svg', map_side(-1, 31))


def extras():
    # the title screen's tap hint: a pointing finger with tap rings
    write('ui/Tap_Hint.svg', svg(128, 128,
          f'<circle cx="52" cy="40" r="22" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.7"/>'
          f'<circle cx="52" cy="40" r="34" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.35"/>'
          f'<path d="M46,40 C46,32 58,32 58,40 V70 L62,58 C66,52 74,56 72,62 L78,58 C82,54 90,58 88,64 L92,62 C96,60 102,64 100,70 '
          f'L96,98 C94,110 86,118 72,118 H64 C52,118 46,110 42,100 L32,78 C28,70 38,64 44,70 L46,74 Z" fill="{P["skin"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'))
    # handbook numbers: hit points, speed, dodge, armour, poison resistance
    stats = {
        'Stat_Hp': f'<path d="M32,52 C6,36 14,12 32,24 C50,12 58,36 32,52 Z" fill="{P["red"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>',
        'Stat_Speed': (f'<path d="M10,22 H34 M6,34 H30 M12,46 H32" stroke="{P["blue"]}" stroke-width="5" stroke-linecap="round"/>'
                       f'<path d="M36,14 C60,14 60,50 36,50 C48,40 48,24 36,14 Z" fill="#e0e8ff" stroke="{INK}" stroke-width="3.4"/>'),
        'Stat_Dodge': (f'<path d="M32,32 m-18,0 a18,18 0 1 1 18,18" fill="none" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>'
                       f'<path d="M32,32 m-18,0 a18,18 0 1 1 18,18" fill="none" stroke="{P["lilac"]}" stroke-width="5" stroke-linecap="round"/>'
                       f'<path d="M26,50 L34,42 L36,54 Z" fill="{P["lilac"]}" stroke="{INK}" stroke-width="2.4"/>'),
        'Stat_Armor': (f'<path d="M32,8 L52,16 C52,38 44,50 32,56 C20,50 12,38 12,16 Z" fill="{P["grey"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
                       f'<path d="M32,14 V50" stroke="#fff" stroke-width="3" opacity="0.5"/>'),
        'Stat_Poison': (f'<circle cx="26" cy="38" r="16" fill="#9b6ad0" stroke="{INK}" stroke-width="4"/><circle cx="44" cy="20" r="9" fill="#9b6ad0" stroke="{INK}" stroke-width="3.4"/>'
                        f'<circle cx="21" cy="33" r="4" fill="#fff" opacity="0.6"/>'),
    }
    for k, v in stats.items():
        write(f'ui/{k}.svg', svg(64, 64, v))


def main():
    extras()
    buttons(); panels(); money(); small_icons(); pict_icons(); buff_rings(); cups(); ranks(); stage_tiles()
    modes(); sign_in(); menu_icons(); chests(); logos(); map_bg(); map_sides()


if __name__ == '__main__':
    main()
