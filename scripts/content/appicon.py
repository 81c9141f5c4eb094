#!/usr/bin/env python3
"""The application icon (data/sprites/UI/AppIcon.json): a crest with a crossed bone and rifle on a
warm badge. The build renders it to PNGs at the usual icon sizes.

Run: python3 scripts/content/appicon.py
"""
import spritekit as sk
from spritekit import INK, circle, ink, line, poly, rr

BOX = (-0.5, -0.5, 0.5, 0.5)


def main():
    badge = rr(-0.48, -0.48, 0.96, 0.96, 0.2, fill="#E0452E",
               gradient={"type": "linear", "from": [0, 0.48], "to": [0, -0.48], "colors": ["#FFB02E", "#E0452E", "#8C1F14"]},
               outline=INK, outlineWidth=0.03)
    crest = poly([(0, -0.36), (-0.3, -0.16), (-0.3, 0.26), (0, 0.34), (0.3, 0.26), (0.3, -0.16)],
                 fill="#2B3A55", shade=0.3, outline=INK, outlineWidth=0.03)
    rim = poly([(0, -0.3), (-0.25, -0.13), (-0.25, 0.22), (0, 0.29), (0.25, 0.22), (0.25, -0.13)],
               fill="#FFFFFF00", outline="#FFB02E", outlineWidth=0.018)
    rifle = [line([(-0.22, -0.2), (0.22, 0.2)], 0.06, color="#1C1A22"),
             line([(-0.22, -0.2), (0.2, 0.18)], 0.035, color="#8C8C94"),
             poly([(-0.25, -0.17), (-0.17, -0.25), (-0.26, -0.3), (-0.31, -0.24)], fill="#6E4B2A", outline=INK, outlineWidth=0.012)]
    bone = [line([(0.19, -0.19), (-0.19, 0.19)], 0.075, color=INK), line([(0.19, -0.19), (-0.19, 0.19)], 0.05, color="#F4E9D8")]
    for x, y in ((0.19, -0.19), (-0.19, 0.19)):
        for dx, dy in ((0.035, 0.035), (-0.035, -0.035)):
            bone.insert(0, ink(circle(x + dx + (0.02 if x > 0 else -0.02), y + dy - (0.02 if x > 0 else -0.02), 0.045,
                                      fill="#F4E9D8"), 0.014))
    star = poly([(0, 0.43), (0.025, 0.38), (0.08, 0.375), (0.04, 0.34), (0.05, 0.29), (0, 0.315), (-0.05, 0.29),
                 (-0.04, 0.34), (-0.08, 0.375), (-0.025, 0.38)], fill="#FFF3B0", outline=INK, outlineWidth=0.01)
    sk.write("UI/AppIcon", sk.build([badge, crest, rim] + rifle + bone + [star], box=BOX))


if __name__ == "__main__":
    main()
