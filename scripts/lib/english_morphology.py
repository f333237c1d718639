"""English inflection from the WordNet database (Debian's wordnet-base): the
lemma of an inflected form, and the inflected forms of a lemma. Irregular forms
come from WordNet's exception lists; regular ones from the spelling rules of
English (doubling, -y to -ies, silent -e)."""
import collections
import os

WORDNET = "/usr/share/wordnet"
POS = ("noun", "verb", "adj", "adv")
# WordNet's own detachment rules: suffix of the form, ending of the lemma.
DETACH = {
    "noun": [("s", ""), ("ses", "s"), ("xes", "x"), ("zes", "z"), ("ches", "ch"),
             ("shes", "sh"), ("men", "man"), ("ies", "y")],
    "verb": [("s", ""), ("ies", "y"), ("es", "e"), ("es", ""), ("ed", "e"),
             ("ed", ""), ("ing", "e"), ("ing", "")],
    "adj": [("er", ""), ("est", ""), ("er", "e"), ("est", "e")],
    "adv": [],
}
VOWELS = set("aeiou")


class Morphology:
    def __init__(self, folder=WORDNET):
        self.lemmas = {pos: self._index(os.path.join(folder, "index." + pos)) for pos in POS}
        self.exceptions = {pos: self._exceptions(os.path.join(folder, pos + ".exc")) for pos in POS}
        self.irregular = collections.defaultdict(set)  # (lemma, pos) -> forms
        for pos, table in self.exceptions.items():
            for form, lemmas in table.items():
                for lemma in lemmas:
                    self.irregular[(lemma, pos)].add(form)

    @staticmethod
    def _index(path):
        with open(path, encoding="utf-8", errors="replace") as f:
            return {line.split(" ", 1)[0] for line in f if not line.startswith(" ")}

    @staticmethod
    def _exceptions(path):
        table = collections.defaultdict(list)
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                parts = line.split()
                if len(parts) >= 2:
                    table[parts[0]].extend(parts[1:])
        return table

    def parts_of_speech(self, word):
        return [pos for pos in POS if word in self.lemmas[pos]]

    def lemmas_of(self, word):
        """(lemma, pos) pairs that the word may inflect; the word itself where it is a lemma."""
        found = []
        for pos in POS:
            if word in self.lemmas[pos]:
                found.append((word, pos))
            for lemma in self.exceptions[pos].get(word, ()):
                if lemma in self.lemmas[pos]:
                    found.append((lemma, pos))
            for suffix, ending in DETACH[pos]:
                if word.endswith(suffix) and len(word) > len(suffix) + 1:
                    lemma = word[: len(word) - len(suffix)] + ending
                    if lemma in self.lemmas[pos] and lemma != word:
                        found.append((lemma, pos))
            if pos in ("verb", "adj"):  # doubled consonant: stopped -> stop, bigger -> big
                for suffix in ("ed", "ing", "er", "est"):
                    stem = word[: -len(suffix)] if word.endswith(suffix) else ""
                    if len(stem) > 2 and stem[-1] == stem[-2] and stem[:-1] in self.lemmas[pos]:
                        found.append((stem[:-1], pos))
        return list(dict.fromkeys(found))

    def inflections(self, lemma, pos):
        """Candidate inflected forms of a lemma (regular and irregular)."""
        forms = set(self.irregular.get((lemma, pos), ()))
        if " " in lemma or "_" in lemma:
            return forms
        if pos == "noun":
            forms.add(_plural(lemma))
        elif pos == "verb":
            forms |= {_third_person(lemma), _past(lemma), _ing(lemma)}
            forms |= {_past(lemma, double=True), _ing(lemma, double=True)}
        elif pos == "adj":
            forms |= {_comparative(lemma, "er"), _comparative(lemma, "est")}
            forms |= {_comparative(lemma, "er", True), _comparative(lemma, "est", True)}
        forms.discard(lemma)
        return forms


def _plural(w):
    if w.endswith(("s", "x", "z", "ch", "sh")):
        return w + "es"
    if w.endswith("y") and len(w) > 1 and w[-2] not in VOWELS:
        return w[:-1] + "ies"
    return w + "s"


def _third_person(w):
    return _plural(w) if not w.endswith("o") else w + "es"


def _past(w, double=False):
    if w.endswith("e"):
        return w + "d"
    if w.endswith("y") and len(w) > 1 and w[-2] not in VOWELS:
        return w[:-1] + "ied"
    return w + (w[-1] if double else "") + "ed"


def _ing(w, double=False):
    if w.endswith("ie"):
        return w[:-2] + "ying"
    if w.endswith("e") and not w.endswith(("ee", "ye", "oe")):
        return w[:-1] + "ing"
    return w + (w[-1] if double else "") + "ing"


def _comparative(w, suffix, double=False):
    if w.endswith("e"):
        return w + suffix[1:]
    if w.endswith("y") and len(w) > 1 and w[-2] not in VOWELS:
        return w[:-1] + "i" + suffix
    return w + (w[-1] if double else "") + suffix
