"""Lumex's word list files: one entry a line, `headword<TAB>equivalent،equivalent،…`
in UTF-8, every equivalent followed by the Arabic comma. The limits and the
spelling folds are the compiler's (tools/compiler, tools/common/Cp1256.cpp)."""
import glob
import os

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WORDS = os.path.join(REPO, "words")
ARABIC_COMMA = "\u060C"
MAX_WORD_BYTES, MAX_MEANING_BYTES = 20, 180
# keheh to kaf, Farsi yeh and alef maksura to Arabic yeh, as the compiler stores them
FOLD = str.maketrans({"\u06A9": "\u0643", "\u06CC": "\u064A", "\u0649": "\u064A"})


def word_files():
    """words/*.tsv in the build's order: by name, lists of additions (*.add.tsv) last."""
    present = sorted(glob.glob(os.path.join(WORDS, "*.tsv")))
    return sorted(present, key=lambda path: path.endswith(".add.tsv"))


def lines(path):
    """(line number, headword, meaning) of each line, meaning None where the line has no tab."""
    with open(path, encoding="utf-8-sig") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\r\n")
            word, tab, meaning = line.partition("\t")
            yield number, word, (meaning if tab else None)


def equivalents(meaning):
    """The trimmed equivalents of a meaning; the last comma's empty piece left out."""
    pieces = [piece.strip() for piece in meaning.split(ARABIC_COMMA)]
    if len(pieces) > 1 and not pieces[-1]:
        pieces.pop()
    return pieces


def meaning_bytes(items):
    """Bytes of the stored meaning in code page 1256, or None where a character has no byte."""
    try:
        return len((ARABIC_COMMA.join(items) + ARABIC_COMMA).translate(FOLD).encode("cp1256"))
    except UnicodeEncodeError:
        return None


def headwords(paths=None):
    return {word for path in (paths or word_files())
            for _, word, meaning in lines(path) if meaning is not None}
