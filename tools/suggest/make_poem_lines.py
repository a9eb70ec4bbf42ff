#!/usr/bin/env python3
"""Make data/suggest/PoemLineTable.txt: one classical line for each pair of name characters.

Inputs:
  - the candidate list of given-name characters (argument; default
    data/suggest/NameCharacterTable.txt, rows `|字|倾向|常用度|叠字|字义|`; a run-on
    stroke table `√字|count|...` is also read, for trying the tool before the list exists);
  - the npm package chinese-poetry (--poetry, the package folder holding dist/):
    诗经, 楚辞, 全唐诗 (with 唐诗三百首), 宋词 (with 宋词三百首) and 宋诗;
  - OpenCC's `opencc` command (Debian package opencc), t2s.json, for the collections
    kept in traditional characters.

See data/suggest/POEMS.md for the rules; every choice below is described there.
"""

import argparse
import glob
import json
import os
import re
import subprocess
import sys
import tempfile
from itertools import combinations
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
DEFAULT_LIST = ROOT / "data" / "suggest" / "NameCharacterTable.txt"
DEFAULT_OUT = ROOT / "data" / "suggest" / "PoemLineTable.txt"
DEFAULT_POETRY = Path(os.environ.get("TAVRIN_POETRY_DIR", "/work/scratch-poetry/node_modules/chinese-poetry"))
MAX_BYTES = 3_000_000          # embedded GBK size allowed for the whole table
MAX_LINE_CHARS = 24            # a longer sentence is not offered as a source line
MAX_TITLE_CHARS = 24           # a longer title is shown cut, ending in …
# A line offered with a child's name should not speak of death, disease, crime or
# filth; a line holding one of these characters is not offered.
OMINOUS = set("死亡丧尸葬坟墓棺殡殁殇杀戮弑鬼病疫哭灾祸凶囚刑狱贼盗奸淫妓娼屎粪尿屁毒腐骸")
# A poem of mourning or sacrifice is no source for a name given at a birth, however
# fair a single line of it reads: a title holding one of these marks (挽 elegy, 悼
# and 哭 grief for the dead, 祭 and 奠 offerings to them, 吊 condolence, 殇 an early
# death, 诔 a eulogy, 哀 a lament, 墓 冢 坟 a grave, 葬 丧 殡 柩 burial) is skipped whole.
FUNEREAL_TITLE = set("挽悼祭奠哭吊殇诔哀墓冢坟葬丧殡柩")
MIN_LINE_CHARS = 4             # a shorter verse line is shown only as part of its whole sentence

# Collections, best first. A pair takes its line from the first tier that has one.
TIER_CLASSICS, TIER_TANG, TIER_SONG = 0, 1, 2

SENTENCE_END = re.compile(r"[。！？；!?;]+")
INNER_PUNCT = set("，、：")
CLAUSE = re.compile(r"[，、：]")
NOTE = re.compile(r"（[^（）]*）|\([^()]*\)")   # editors' notes inside a line


class PoemError(Exception):
    pass


# ---------------------------------------------------------------- candidates

def read_candidates(path):
    """Characters in rank order, and the set of those fit to be doubled (叠字)."""
    text = Path(path).read_text(encoding="utf-8")
    chars, doubled = [], set()
    if text.startswith("|"):
        rows = []
        for n, line in enumerate(text.splitlines(), 1):
            if not line.strip():
                continue
            f = line.split("|")
            if len(f) < 3 or len(f[1]) != 1:
                raise PoemError(f"{path}:{n}: not a `|字|...|` row")
            rank = int(f[3]) if len(f) > 3 and f[3].isdigit() else n
            rows.append((rank, n, f[1], len(f) > 4 and f[4] == "是"))
        rows.sort()                      # by 常用度 (1 = most common), then file order
        for _, _, ch, dbl in rows:
            if ch not in chars:
                chars.append(ch)
                if dbl:
                    doubled.add(ch)
    else:                                # run-on `√字|count|`
        for ch in re.findall(r"√(.)\|", text):
            if ch not in chars:
                chars.append(ch)
    if not chars:
        raise PoemError(f"{path}: no characters")
    return chars, doubled


# ---------------------------------------------------------------- poems

def load(path):
    with open(path, encoding="utf-8") as fh:
        return json.load(fh)


def numbered_files(folder, prefix):
    """dist/<folder>/<prefix>.<n>.json in the order of n."""
    files = glob.glob(str(folder / f"{prefix}.*.json"))
    keyed = []
    for f in files:
        m = re.search(re.escape(prefix) + r"\.(\d+)\.json$", f)
        if m:
            keyed.append((int(m.group(1)), f))
    if not keyed:
        raise PoemError(f"no {prefix}.*.json under {folder}")
    return [f for _, f in sorted(keyed)]


def to_simplified(strings):
    """Convert many strings at once with `opencc -c t2s.json` (one per line)."""
    with tempfile.TemporaryDirectory() as tmp:
        src, dst = Path(tmp) / "in.txt", Path(tmp) / "out.txt"
        src.write_text("\n".join(s.replace("\n", " ") for s in strings) + "\n", encoding="utf-8")
        try:
            subprocess.run(["opencc", "-c", "t2s.json", "-i", str(src), "-o", str(dst)], check=True)
        except FileNotFoundError:
            raise PoemError("the `opencc` command is missing (apt-get install opencc)")
        out = dst.read_text(encoding="utf-8").split("\n")
    if out and out[-1] == "":
        out.pop()
    if len(out) != len(strings):
        raise PoemError("opencc changed the number of lines")
    return out


def poems(dist):
    """Every poem as (tier, collection, title, author, paragraphs), simplified, in reading order.

    The 三百首 anthologies only mark which poems and authors are well known; their
    poems are also in the full collections and are read from there.
    """
    out = []
    for p in load(dist / "shijing" / "shijing.json"):
        out.append((TIER_CLASSICS, "诗经", p["title"], f"诗经·{p['section']}", p["content"]))
    for p in load(dist / "chuci" / "chuci.json"):
        title = p["title"] if p["section"] == p["title"] else f"{p['section']}·{p['title']}"
        out.append((TIER_CLASSICS, "楚辞", title, p["author"], p["content"]))

    traditional = []                     # (tier, collection, title, author, paragraphs)
    for f in numbered_files(dist / "quantangshi", "poet.tang"):
        for p in load(f):
            traditional.append((TIER_TANG, "全唐诗", p.get("title", ""), p.get("author", ""), p["paragraphs"]))
    tang300 = [(p.get("title", ""), p.get("author", ""), p["paragraphs"])
               for p in load(dist / "quantangshi" / "唐诗三百首.json")]
    song_shi = []
    for f in numbered_files(dist / "quantangshi", "poet.song"):
        for p in load(f):
            song_shi.append((TIER_SONG, "宋诗", p.get("title", ""), p.get("author", ""), p["paragraphs"]))
    traditional += song_shi

    # One opencc run for all traditional text: titles, authors, paragraphs, then the 300 Tang.
    flat = []
    for _, _, t, a, ps in traditional:
        flat += [t, a] + list(ps)
    for t, a, ps in tang300:
        flat += [t, a] + list(ps)
    simp = iter(to_simplified(flat))
    for tier, coll, _, _, ps in traditional:
        t, a = next(simp), next(simp)
        out.append((tier, coll, t, a, [next(simp) for _ in ps]))
    famous = {"唐": set(), "宋": set()}
    famous_authors = {"唐": set(), "宋": set()}
    for _, _, ps in tang300:
        t, a = next(simp), next(simp)
        body = [next(simp) for _ in ps]
        famous["唐"].add((a, first_sentence(body)))
        famous_authors["唐"].add(a)

    for f in numbered_files(dist / "songci", "ci.song"):
        for p in load(f):               # already simplified; the 词牌 stands as the title
            out.append((TIER_SONG, "宋词", p.get("rhythmic", ""), p.get("author", ""), p["paragraphs"]))
    for p in load(dist / "songci" / "宋词三百首.json"):
        famous["宋"].add((p["author"], first_sentence(p["paragraphs"])))
        famous_authors["宋"].add(p["author"])
    return out, famous, famous_authors


def first_sentence(paragraphs):
    return sentences(paragraphs[0])[0] if paragraphs and sentences(paragraphs[0]) else ""


def sentences(paragraph):
    """A paragraph's sentences (ended by 。！？；), editors' notes removed."""
    text = NOTE.sub("", paragraph).replace("[", "").replace("]", "")
    return [s.strip() for s in SENTENCE_END.split(text) if s.strip()]


def usable(s):
    """Chinese characters and inner commas only, every one with a GBK form."""
    if len(s) > MAX_LINE_CHARS or OMINOUS.intersection(s):
        return False
    for ch in s:
        if ch in INNER_PUNCT:
            continue
        if not ("\u4e00" <= ch <= "\u9fff"):
            return False
    try:
        s.encode("gbk")
    except UnicodeEncodeError:
        return False
    return s[0] not in INNER_PUNCT and s[-1] not in INNER_PUNCT


def clean_field(s):
    """A title or author as shown: editors' notes and brackets out, one space at most."""
    s = " ".join(NOTE.sub("", s).replace("[", "").replace("]", "").split())
    return s if len(s) <= MAX_TITLE_CHARS else s[:MAX_TITLE_CHARS - 1] + "…"


def field_ok(s):
    if not s or "|" in s or "\r" in s or "\n" in s:
        return False
    try:
        s.encode("gbk")
    except UnicodeEncodeError:
        return False
    return True


# ---------------------------------------------------------------- choosing lines

def candidate_lines(all_poems, famous, famous_authors):
    """Every usable sentence as (rank tuple, line, title, author), best first."""
    lines = []
    order = 0
    for tier, coll, title, author, paragraphs in all_poems:
        if FUNEREAL_TITLE.intersection(title):
            continue
        title, author = clean_field(title), clean_field(author)
        if not field_ok(title) or not field_ok(author):
            continue
        era = "唐" if tier == TIER_TANG else "宋" if tier == TIER_SONG else None
        fame = 0
        if era:
            if (author, first_sentence(paragraphs)) in famous[era]:
                fame = 2
            elif author in famous_authors[era]:
                fame = 1
        tail = len(title) + len(author)
        for para in paragraphs:
            for sentence in sentences(para):
                verse = [c.strip() for c in CLAUSE.split(sentence)]
                units = [sentence] + (verse if len(verse) > 1 else [])
                for s in units:
                    if len(s) >= MIN_LINE_CHARS and usable(s):
                        lines.append(((tier, -fame, len(s), tail, order), s, title, author, coll))
                        order += 1
    lines.sort(key=lambda x: x[0])
    return lines


def best_lines(lines, chars, doubled):
    """{(a, b) as candidate indexes, a <= b: line index}, the best line for each pair."""
    index = {ch: i for i, ch in enumerate(chars)}
    best = {}
    for li, (_, s, *_rest) in enumerate(lines):
        ids = sorted({index[ch] for ch in s if ch in index})
        for a, b in combinations(ids, 2):
            best.setdefault((a, b), li)
        for a in ids:
            if chars[a] in doubled and chars[a] * 2 in s:
                best.setdefault((a, a), li)
    return best


def key_in_line_order(a_ch, b_ch, s):
    if a_ch == b_ch:
        return a_ch * 2
    return a_ch + b_ch if s.index(a_ch) < s.index(b_ch) else b_ch + a_ch


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("candidates", nargs="?", default=str(DEFAULT_LIST),
                    help="the candidate list (default: data/suggest/NameCharacterTable.txt)")
    ap.add_argument("--poetry", default=str(DEFAULT_POETRY),
                    help="the chinese-poetry package folder (holding dist/); also $TAVRIN_POETRY_DIR")
    ap.add_argument("--out", default=str(DEFAULT_OUT))
    ap.add_argument("--max-bytes", type=int, default=MAX_BYTES)
    args = ap.parse_args(argv)

    dist = Path(args.poetry) / "dist"
    if not dist.is_dir():
        raise PoemError(f"{dist} not found: install the npm package chinese-poetry and pass --poetry")
    chars, doubled = read_candidates(args.candidates)
    all_poems, famous, famous_authors = poems(dist)
    lines = candidate_lines(all_poems, famous, famous_authors)
    best = best_lines(lines, chars, doubled)

    records = []                          # (max rank, min rank, row)
    for (a, b), li in best.items():
        _, s, title, author, coll = lines[li]
        key = key_in_line_order(chars[a], chars[b], s)
        records.append((b, a, f"|{key}|{s}|{title}|{author}|\r\n", coll))
    records.sort()

    # Keep every pair within the top N characters, N as large as the size allows.
    total, kept, top_n = 0, 0, len(chars)
    sizes = [len(r[2].encode("gbk")) for r in records]
    i = 0
    while i < len(records):
        j, group = i, 0
        while j < len(records) and records[j][0] == records[i][0]:
            group += sizes[j]
            j += 1
        if total + group > args.max_bytes:
            top_n = records[i][0]         # characters 0..top_n-1 are kept
            break
        total += group
        kept = j
        i = j
    rows = [r[2] for r in records[:kept]]
    Path(args.out).write_bytes("".join(rows).encode("utf-8"))

    all_pairs = len(chars) * (len(chars) - 1) // 2
    top_pairs = top_n * (top_n - 1) // 2
    in_top = sum(1 for (a, b) in best if b < top_n and a != b)
    doubled_rows = sum(1 for r in records[:kept] if r[1] == r[0])
    print(f"candidates: {len(chars)} characters ({len(doubled)} fit to be doubled)")
    print(f"usable lines: {len(lines)}")
    print(f"pairs with a line: {sum(1 for (a, b) in best if a != b)} of {all_pairs} "
          f"({100.0 * sum(1 for (a, b) in best if a != b) / max(all_pairs, 1):.1f}%)")
    print(f"kept: pairs within the top {top_n} characters: {in_top} of {top_pairs} "
          f"({100.0 * in_top / max(top_pairs, 1):.1f}%), plus {doubled_rows} doubled")
    print(f"rows: {len(rows)}; GBK bytes: {total}")
    by_coll = {}
    for r in records[:kept]:
        by_coll[r[3]] = by_coll.get(r[3], 0) + 1
    print("rows by collection: " + ", ".join(f"{c} {n}" for c, n in sorted(by_coll.items(), key=lambda x: -x[1])))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except PoemError as e:
        print(f"make_poem_lines: {e}", file=sys.stderr)
        sys.exit(1)
