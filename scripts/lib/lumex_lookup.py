"""Looks words up the way a user does, through the terminal lookup `lumex`,
over letter files compiled from words/*.tsv alone into a temporary folder."""
import concurrent.futures
import os
import subprocess
import sys
import tempfile

from word_list import REPO
import word_list


def find_bin(given=None):
    candidates = [given] if given else [
        os.path.join(REPO, "build", name, "bin") for name in ("linux-release", "linux", "tools-linux")]
    for folder in candidates:
        if all(os.access(os.path.join(folder, tool), os.X_OK) for tool in ("lumexc", "lumex")):
            return folder
    sys.exit("no lumexc and lumex in " + ", ".join(candidates) +
             "; build first (cmake --preset linux-release && cmake --build --preset linux-release)")


class Dictionary:
    """The compiled word list; use as a context manager."""

    def __init__(self, bin_dir=None, lists=None):
        self.bin = find_bin(bin_dir)
        self.lists = lists or word_list.word_files()

    def __enter__(self):
        self.temp = tempfile.TemporaryDirectory(prefix="lumex-check-")
        self.data = os.path.join(self.temp.name, "Data")
        subprocess.run([os.path.join(self.bin, "lumexc"), "-o", self.data, *self.lists],
                       check=True, stdout=subprocess.DEVNULL)
        return self

    def __exit__(self, *exc):
        self.temp.cleanup()

    def lookup(self, direction, text):
        """The lines `lumex <direction> <text>` prints, or [] when nothing is found."""
        run = subprocess.run([os.path.join(self.bin, "lumex"), "--data", self.data, direction, text],
                             capture_output=True)
        if run.returncode == 2:
            raise RuntimeError(f"lumex {direction} {text}: "
                               f"{run.stderr.decode(errors='replace').strip()}")
        return run.stdout.decode().splitlines() if run.returncode == 0 else []

    def has_own_entry(self, word):
        """True when `lumex en` shows the word itself first, not a longer word."""
        lines = self.lookup("en", word)
        return bool(lines) and lines[0] == word

    def found_in_persian(self, text):
        return bool(self.lookup("fa", text))

    def map(self, test, items):
        """{item: test(item)} over distinct items, two lookups at a time."""
        items = list(dict.fromkeys(items))
        with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            return dict(zip(items, pool.map(test, items)))
