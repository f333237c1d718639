#!/usr/bin/env python3
"""A word list of the reference list's shape, for when the reference is absent:
   English word or phrase, a tab, then Persian equivalents each followed by an
   Arabic comma. Reproducible; prints the given number of lines as UTF-8."""
import random
import sys

rng = random.Random(11374)
PERSIAN = "ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی"
ENGLISH = "etaoinshrdlcumwfgypbvkjxqz"
WEIGHTS = [12, 9, 8, 8, 7, 7, 6, 6, 6, 4, 4, 3, 3, 3, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1]


def english_word():
    return "".join(rng.choices(ENGLISH, WEIGHTS, k=rng.randint(2, 10)))


def persian_word():
    return "".join(rng.choice(PERSIAN) for _ in range(rng.randint(2, 7)))


common = [persian_word() for _ in range(300)]
for _ in range(int(sys.argv[1])):
    english = " ".join(english_word() for _ in range(rng.choice([1, 1, 1, 1, 2, 3])))[:20]
    equivalents = [rng.choice(common) if rng.random() < 0.3 else persian_word()
                   for _ in range(rng.randint(1, 6))]
    print(english + "\t" + "".join(e + "،" for e in equivalents))
