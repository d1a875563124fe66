#!/usr/bin/python3
"""Writes TavroLatin.otf: the printable ASCII characters of Inconsolata (Debian
package fonts-inconsolata), renamed "Tavro Latin", and an ellipsis "…" of its
own.

The windows put this face ahead of the Chinese face so that letters and digits
come from a face with distinct l, 1, I and O, 0 (half the pixel height wide),
while other punctuation ("“", "—", "，", "。") comes from the Chinese face,
which sets it as Chinese text sets it. The ellipsis has to be in the first
face, since Qt elides text with the first face's "…" or else with "...":
it is drawn here as Chinese text sets it, three square dots across a full
em at the middle of the line, distinct at 12 and 13 pixels, where
Inconsolata's own "…" is a low bar. Run again (needs python3-fonttools) only
to change the subset.
"""
import pathlib

from fontTools import subset
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.ttLib import TTFont

SOURCE = "/usr/share/fonts/truetype/inconsolata/Inconsolata.otf"
TARGET = pathlib.Path(__file__).with_name("TavroLatin.otf")
FAMILY = "Tavro Latin"

font = TTFont(SOURCE)
options = subset.Options()
options.name_IDs = ["*"]
options.notdef_outline = True
options.layout_features = []
subsetter = subset.Subsetter(options)
ELLIPSIS = 0x2026
subsetter.populate(unicodes=[*range(0x20, 0x7F), ELLIPSIS])
subsetter.subset(font)

# The ellipsis: a full em wide, three square dots centred on the line.
EM, DOT, MIDDLE = 1000, 140, 330
name = font.getBestCmap()[ELLIPSIS]
pen = T2CharStringPen(EM, None)
for centre in (EM // 6, EM // 2, EM - EM // 6):
    left, bottom = centre - DOT // 2, MIDDLE - DOT // 2
    pen.moveTo((left, bottom))
    pen.lineTo((left + DOT, bottom))
    pen.lineTo((left + DOT, bottom + DOT))
    pen.lineTo((left, bottom + DOT))
    pen.closePath()
cff = font["CFF "].cff
top = cff.topDictIndex[0]
charstring = pen.getCharString(private=top.Private, globalSubrs=cff.GlobalSubrs)
top.CharStrings[name] = charstring
font["hmtx"][name] = (EM, EM // 6 - DOT // 2)
for record in font["name"].names:
    if record.nameID in (1, 16):
        record.string = FAMILY
    elif record.nameID == 4:
        record.string = FAMILY
    elif record.nameID == 6:
        record.string = FAMILY.replace(" ", "")
font.save(TARGET)
