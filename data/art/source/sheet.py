"""Contact sheet for checking the art: python3 sheet.py OUT.png COLUMNS TILE files.svg...
Rasterises each SVG with rsvg-convert and tiles the PNGs through one more SVG (no image library needed)."""
import os, sys, subprocess, tempfile, shutil

def main():
    out, cols, tile = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    files = sys.argv[4:]
    tmp = tempfile.mkdtemp()
    cells = []
    for i, f in enumerate(files):
        png = os.path.join(tmp, f'{i}.png')
        r = subprocess.run(['rsvg-convert', '-o', png, f], capture_output=True, text=True)
        if r.returncode:
            print('FAIL', f, r.stderr.strip())
            continue
        cells.append((i, f))
    rows = (len(files) + cols - 1) // cols
    pad, lab = 6, 14
    W, H = cols * (tile + pad) + pad, rows * (tile + pad + lab) + pad
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{W}" height="{H}">',
             f'<rect width="{W}" height="{H}" fill="#55507a"/>']
    for i, f in cells:
        x, y = pad + (i % cols) * (tile + pad), pad + (i // cols) * (tile + pad + lab)
        parts.append(f'<rect x="{x}" y="{y}" width="{tile}" height="{tile}" fill="#6a6590"/>')
        parts.append(f'<image x="{x}" y="{y}" width="{tile}" height="{tile}" xlink:href="{i}.png" preserveAspectRatio="xMidYMid meet"/>')
        name = '/'.join(f.split('/')[-2:]).replace('.svg', '')
        parts.append(f'<text x="{x}" y="{y + tile + 11}" font-family="DejaVu Sans" font-size="10" fill="#fff">{name}</text>')
    parts.append('</svg>')
    sp = os.path.join(tmp, 'sheet.svg')
    open(sp, 'w').write(''.join(parts))
    subprocess.run(['rsvg-convert', '-o', out, sp], check=True)
    shutil.rmtree(tmp)

main()
