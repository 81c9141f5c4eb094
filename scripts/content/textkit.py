"""The player's texts by key. data/text/en.json (written by hand) holds every text a player reads.
The generators write a label in English, for reading; the scene stores the label's key, so the game
shows the text of the player's language from its table."""
import json
import os

import spritekit as sk

TABLE_FILE = os.path.join(sk.ROOT, "data", "text", "en.json")
COLLECT = os.environ.get("MC_TEXT_COLLECT")  # a file to list unknown labels in, instead of failing

try:
    with open(TABLE_FILE) as f:
        TABLE = json.load(f)
except FileNotFoundError:
    TABLE = {}
# A text used in several places has one key: the first in key order.
BY_TEXT = {}
for _key in sorted(TABLE):
    BY_TEXT.setdefault(TABLE[_key], _key)


def reads_as_words(s):
    """Numbers, signs and empty placeholders are filled in or shown as they are, not translated."""
    return any(ch.isalpha() for ch in s)


def key_of(s):
    key = BY_TEXT.get(s)
    if key is None:
        if COLLECT:
            with open(COLLECT, "a") as f:
                f.write(json.dumps(s) + "\n")
            return "?"
        raise SystemExit(f"the text {s!r} has no key in data/text/en.json: add one there")
    return key


def fields(s):
    """A Text component's fields for the English label `s`."""
    if not reads_as_words(s):
        return {"text": s}
    return {"key": key_of(s)}
