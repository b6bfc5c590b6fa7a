"""Stage map and battle preparation pieces: the road between map entries, the boss crown, the empty
equipment slot, the plate under a locked stage's padlock and the flag on the stage to play next."""
from common import P, svg, write, rrect

INK = P['ink']


def path_link():
    # Stepping stones of the village road between two stage entries.
    body = ''
    for i, (x, y, r) in enumerate(((22, 9, 7), (18, 26, 6), (22, 42, 7))):
        body += (f'<ellipse cx="{x}" cy="{y}" rx="{r + 3}" ry="{r}" fill="{P["lamp0"]}" stroke="{INK}" stroke-width="3"/>'
                 f'<ellipse cx="{x - 2}" cy="{y - 2}" rx="{r - 2}" ry="{r - 4}" fill="#ffffff" opacity="0.45"/>')
    write('stages/Path_Link.svg', svg(44, 52, body))


def boss_crown():
    pts = '6,38 10,12 20,24 28,6 36,24 46,12 50,38'
    body = (f'<polygon points="{pts}" fill="{P["gold"]}" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>'
            f'<rect x="6" y="36" width="44" height="10" rx="3" fill="{P["gold_dark"]}" stroke="{INK}" stroke-width="3.5"/>'
            f'<circle cx="28" cy="29" r="4.5" fill="{P["blood"]}" stroke="{INK}" stroke-width="2"/>'
            f'<path d="M12,34 L14,18" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.45"/>')
    write('stages/Boss_Crown.svg', svg(56, 50, body))


def equip_slot():
    body = (rrect(4, 4, 120, 120, 22, P['night1'], INK, 4) +
            rrect(14, 14, 100, 100, 16, 'none', P['lilac'], 3, ' stroke-dasharray="12 8" opacity="0.8"') +
            f'<path d="M64,46 V82 M46,64 H82" stroke="{P["lilac"]}" stroke-width="7" stroke-linecap="round" opacity="0.55"/>')
    write('stages/Equip_Slot.svg', svg(128, 128, body))


def lock_plate():
    body = (f'<circle cx="36" cy="36" r="32" fill="{P["grey_dark"]}" stroke="{INK}" stroke-width="4"/>'
            f'<circle cx="36" cy="33" r="26" fill="{P["grey"]}"/>'
            f'<path d="M18,24 A20,20 0 0 1 36,12" stroke="#ffffff" stroke-width="4" fill="none" stroke-linecap="round" opacity="0.5"/>')
    write('stages/Plate_Lock.svg', svg(72, 72, body))


def next_flag():
    # A plain green pennant on a gold pole: "the road goes on here".
    body = (f'<path d="M14,6 V58" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>'
            f'<path d="M14,6 V58" stroke="{P["gold"]}" stroke-width="3" stroke-linecap="round"/>'
            f'<path d="M16,8 L52,20 L16,34 Z" fill="{P["green"]}" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>'
            f'<path d="M20,14 L38,20" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.5"/>'
            f'<ellipse cx="14" cy="59" rx="9" ry="3.5" fill="{INK}" opacity="0.35"/>')
    write('stages/Next_Flag.svg', svg(56, 64, body))


def main():
    path_link(); boss_crown(); equip_slot(); lock_plate(); next_flag()


if __name__ == '__main__':
    main()
