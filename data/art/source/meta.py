"""Pictures of the gym and the handbook: the sleeper training with a dumbbell (two frames), the gym's
floor mat, the two stat badges, the sparkle of a level-up and the handbook's display stand."""
from common import P, svg, write, lighten, darken, radial, star_path
from portrait import face, SKIN

INK = P['ink']


def dumbbell(cx, cy, w):
    """A bar with two weight discs, w = full width."""
    h = w * 0.34
    bar = f'<rect x="{cx - w / 2 + 10}" y="{cy - 5}" width="{w - 20}" height="10" rx="5" fill="{P["grey"]}" stroke="{INK}" stroke-width="3"/>'
    out = [bar]
    for sgn in (-1, 1):
        x = cx + sgn * (w / 2 - 16)
        out.append(f'<rect x="{x - 12}" y="{cy - h / 2}" width="24" height="{h}" rx="7" fill="{P["red"]}" stroke="{INK}" stroke-width="4"/>')
        out.append(f'<rect x="{x - 7}" y="{cy - h / 2 + 6}" width="6" height="{h * 0.45}" rx="3" fill="#fff" opacity="0.4"/>')
    return ''.join(out)


def trainer(frame):
    """The sleeper awake in a tank top and headband, pressing the dumbbell up (frame 1 = arms high)."""
    W, H = 300, 370
    lift = 18 if frame else 0
    skin = SKIN[0]
    body = []
    # legs and shorts
    body.append(f'<path d="M112,262 L104,318 L134,318 L146,270 L158,270 L168,318 L198,318 L190,262 Z" fill="{P["blue_dark"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    for x in (119, 183):
        body.append(f'<ellipse cx="{x}" cy="320" rx="22" ry="9" fill="{P["cream"]}" stroke="{INK}" stroke-width="4"/>')
    # arms: shoulder to hand, hands meet the bar above the head
    hand_y = 34 - lift
    for sgn in (-1, 1):
        sx, hx = 150 + sgn * 46, 150 + sgn * 74
        ex = 150 + sgn * 88
        ey = 120 - lift * 0.5
        body.append(f'<path d="M{sx},{176} Q{ex},{ey} {hx},{hand_y}" fill="none" stroke="{INK}" stroke-width="26" stroke-linecap="round"/>')
        body.append(f'<path d="M{sx},{176} Q{ex},{ey} {hx},{hand_y}" fill="none" stroke="{skin}" stroke-width="18" stroke-linecap="round"/>')
    # torso with a tank top
    body.append(f'<path d="M100,178 Q100,156 124,152 L176,152 Q200,156 200,178 L194,266 L106,266 Z" fill="{P["red"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    body.append(f'<path d="M128,152 Q150,176 172,152" fill="{skin}" stroke="{INK}" stroke-width="3"/>')
    body.append(f'<path d="M112,190 Q150,204 188,190" fill="none" stroke="{darken(P["red"], 0.2)}" stroke-width="4" stroke-linecap="round" opacity="0.6"/>')
    body.append(f'<path d="M116,170 Q118,220 122,250" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity="0.35"/>')
    # head: the portrait's face, scaled into place, with a headband
    body.append(f'<g transform="translate(84,{28}) scale(0.52)">'
                + face(0, skin, 0, 0, 'peek', 'angry', 'smile') +
                f'<path d="M72,88 Q128,64 184,88 L182,104 Q128,80 74,104 Z" fill="{P["blue"]}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
                f'<path d="M182,94 l22,-10 l-4,20 Z" fill="{P["blue"]}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
                '</g>')
    body.append(dumbbell(150, hand_y, 210))
    for sgn in (-1, 1):
        body.append(f'<circle cx="{150 + sgn * 74}" cy="{hand_y}" r="11" fill="{skin}" stroke="{INK}" stroke-width="4"/>')
    # effort lines and a drop of sweat on the top frame
    if frame:
        body.append(f'<path d="M40,70 l-16,-8 M36,96 l-20,0 M260,70 l16,-8 M264,96 l20,0" stroke="{P["lamp1"]}" stroke-width="5" stroke-linecap="round"/>')
        body.append(f'<path d="M206,64 q8,12 0,18 q-8,-6 0,-18 Z" fill="#dff4ff" stroke="{INK}" stroke-width="2.5"/>')
    return svg(W, H, '<g transform="translate(0,42)">' + ''.join(body) + '</g>')


def mat():
    W, H = 420, 70
    return svg(W, H, f'<ellipse cx="210" cy="36" rx="204" ry="30" fill="{P["rug0"]}" stroke="{INK}" stroke-width="4"/>'
                     f'<ellipse cx="210" cy="36" rx="176" ry="20" fill="none" stroke="{P["rug2"]}" stroke-width="4" stroke-dasharray="14 10"/>'
                     f'<ellipse cx="150" cy="26" rx="90" ry="6" fill="#fff" opacity="0.18"/>')


def badge(kind):
    """Round badge of a stat card: strength (a fist-sized dumbbell) or constitution (a blood heart)."""
    S = 96
    ring = (f'<circle cx="48" cy="48" r="44" fill="{P["night2"]}" stroke="{INK}" stroke-width="4"/>'
            f'<circle cx="48" cy="48" r="37" fill="none" stroke="{P["gold"]}" stroke-width="4"/>')
    if kind == 'Strength':
        inner = f'<g transform="translate(48,48) rotate(-30) translate(-48,-48)">{dumbbell(48, 48, 80)}</g>'
    else:
        inner = (f'<path d="M48,74 C20,56 16,40 24,30 C32,20 44,24 48,34 C52,24 64,20 72,30 C80,40 76,56 48,74 Z" '
                 f'fill="{P["blood"]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
                 f'<path d="M32,36 q4,-8 12,-4" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity="0.5"/>'
                 f'<path d="M44,46 h8 v-8 h6 v8 h8 v6 h-8 v8 h-6 v-8 h-8 Z" transform="translate(-7,2)" fill="#fff" opacity="0.9"/>')
    return svg(S, S, ring + inner + f'<ellipse cx="34" cy="26" rx="14" ry="7" fill="#fff" opacity="0.25"/>')


def sparkle():
    S = 128
    defs = radial('glow', [(0, P['lamp0'], 0.9), (0.5, P['lamp1'], 0.4), (1, P['lamp1'], 0)])
    body = f'<circle cx="64" cy="64" r="62" fill="url(#glow)"/>'
    body += f'<path d="{star_path(64, 64, 44, 14, 4, -90)}" fill="{P["lamp0"]}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
    for (x, y, r) in ((24, 28, 10), (104, 34, 8), (100, 100, 11), (28, 98, 7)):
        body += f'<path d="{star_path(x, y, r, r * 0.35, 4, -90)}" fill="{P["gold"]}" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>'
    return svg(S, S, body, defs)


def stand():
    """The lit disc the handbook's mosquito hovers over."""
    W, H = 360, 260
    defs = radial('spot', [(0, P['lamp0'], 0.55), (0.6, P['mist'], 0.18), (1, P['night2'], 0)], cy='60%')
    body = (f'<ellipse cx="180" cy="150" rx="176" ry="108" fill="url(#spot)"/>'
            f'<ellipse cx="180" cy="226" rx="120" ry="22" fill="{P["night1"]}" stroke="{INK}" stroke-width="4"/>'
            f'<ellipse cx="180" cy="222" rx="96" ry="12" fill="{lighten(P["night3"], 0.15)}" opacity="0.8"/>')
    return svg(W, H, body, defs)


def main():
    for f in range(2):
        write(f'meta/Gym_Trainer_{f}.svg', trainer(f))
    write('meta/Gym_Mat.svg', mat())
    write('meta/Gym_Strength.svg', badge('Strength'))
    write('meta/Gym_Constitution.svg', badge('Constitution'))
    write('meta/Level_Up_Sparkle.svg', sparkle())
    write('meta/Handbook_Stand.svg', stand())


if __name__ == '__main__':
    main()
