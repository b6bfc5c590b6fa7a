"""Regenerate every SVG under data/art from these scripts: python3 data/art/source/make_all.py"""
import mosquito, portrait, items, effects, battle, ui, tutorial, stages, cover, menu, factory, meta, shop

for m in (mosquito, portrait, items, effects, battle, ui, tutorial, stages, cover, menu, factory, meta, shop):
    m.main()
