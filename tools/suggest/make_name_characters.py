#!/usr/bin/env python3
"""Build the table of given-name characters that name suggestions draw from.

Three inputs:
  - jieba's dictionary (Debian package python3-jieba, jieba/dict.txt): word,
    frequency and part of speech per line.  It gives each character's counts:
      name count  the number of distinct person-name words (tag nr) of two or
                  three characters that open with a common surname (or four
                  characters opening with a two-character surname) in which the
                  character stands in given-name position;
      frequency   the sum of the frequencies of every word holding it.
  - data/suggest/sources/name-characters-reviewed.tsv: the reviewed judgement
    per character (keep or exclude, sex leaning, fit for doubling, meaning,
    and 词 for a character kept as a plain word rather than a name character).
  - data/suggest/sources/modern-favourites.tsv: kept characters that parents
    of the last twenty years favour; the corpus, which holds mostly names of
    earlier generations, ranks them below their use today.

Writes data/suggest/sources/name-character-candidates.tsv (every GBK character
with a name count, plus every reviewed one, with its counts and review state)
and data/suggest/NameCharacterTable.txt (the kept characters, ranked).

Rank (常用度): kept characters sorted by the name count's class
floor(log2(name count + 1)) descending, then frequency descending, then code
point; the first is 1.  A modern favourite counts as being in the highest
class that any kept character reaches, whatever its own name count.  The class
keeps the sparse name counts from deciding fine order on their own: within a
class the general frequency, which follows how familiar and easy to read a
character is, decides.  A character marked 词 (a plain word that names may
use) ranks after every unmarked one, in the same order among its kind: the
corpus counts everyday words often, and that must not make them look like
the most common name characters.

  python3 tools/suggest/make_name_characters.py [--out DIR]
"""

import argparse
import collections
import importlib.util
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
DATA = ROOT / "data" / "suggest"
REVIEWED = DATA / "sources" / "name-characters-reviewed.tsv"
FAVOURITES = DATA / "sources" / "modern-favourites.tsv"
JIEBA_DICT_FALLBACK = Path("/usr/lib/python3/dist-packages/jieba/dict.txt")

# Common single-character surnames of the mainland today (roughly the four
# hundred most frequent).  A person-name word that opens with one of them is
# read as surname + given name.
SURNAMES = set(
    "王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾萧肖田董袁潘于蒋蔡余杜叶"
    "程苏魏吕丁任沈姚卢姜崔钟谭陆汪范金石廖贾夏韦付傅方白邹孟熊秦邱江尹薛闫段雷侯龙史陶黎贺顾"
    "毛郝龚邵万钱严覃武戴莫孔向汤常温康施文牛樊葛邢安齐易乔伍庞颜倪庄聂章鲁岳翟殷詹申欧耿关兰"
    "焦俞左柳甘祝包宁尚符舒阮柯纪梅童凌毕单季裴霍涂成苗谷盛曲翁冉骆蓝路游辛靳管柴蒙鲍华喻祁蒲"
    "房滕屈饶解牟艾尤阳时穆农司卓古吉缪简车项连芦麦褚娄窦戚岑景党宫费卜冷晏席卫米柏宗瞿桂全佟"
    "应臧闵苟邬边卞姬师和仇栾隋商刁沙荣巫寇桑郎甄丛仲虞敖巩明佘池查麻苑迟邝官封谈匡鞠惠荆乐冀"
    "郁胥南班储原栗燕楚鄢劳谌奚皮粟冼蔺楼盘满闻位厉伊仝区郜海阚花权强帅屠豆朴盖练廉禹井祖漆巴"
    "丰支卿国狄平计索宣晋相初门云容敬来扈晁芮都普阙浦戈伏鹿薄邸雍辜羊乌母裘亓修邰赫杭况那宿鲜"
    "印逯隆茹诸战慕危玉银亢嵇公湛宾戎勾茅利於呼居揭干但尉冶斯元束檀衣信展阴昝智幸奉植衡富尧闭由")
DOUBLE_SURNAMES = {
    "欧阳", "司马", "诸葛", "上官", "东方", "皇甫", "尉迟", "公孙", "慕容", "司徒", "令狐",
    "夏侯", "宇文", "长孙", "端木", "独孤", "南宫", "西门", "轩辕", "澹台", "申屠", "太史"}
# Characters that mark a transliterated foreign name (马尔科, 伊万诺夫, 马克思):
# a word holding one of them is not counted as a Chinese name.
TRANSLITERATION = set("尔斯拉特尼蒂姆莱托塔勒萨卡布夫")

LEANINGS = ("男", "女", "中")
EXCLUDE = "删"
PLAIN_WORD = "词"


class DataError(Exception):
    pass


def jieba_dict_path():
    module = importlib.util.find_spec("jieba")
    if module and module.origin:
        p = Path(module.origin).parent / "dict.txt"
        if p.exists():
            return p
    if JIEBA_DICT_FALLBACK.exists():
        return JIEBA_DICT_FALLBACK
    raise DataError("jieba's dict.txt not found (apt-get install python3-jieba)")


def given_name_part(word):
    """The given name of a person-name word, or None when it is not read as one."""
    if any(c in TRANSLITERATION for c in word):
        return None
    if len(word) in (2, 3) and word[0] in SURNAMES:
        return word[1:]
    if len(word) in (3, 4) and word[:2] in DOUBLE_SURNAMES:
        return word[2:]
    return None


def corpus_counts(path):
    name = collections.Counter()
    freq = collections.Counter()
    with open(path, encoding="utf-8") as fh:
        for line in fh:
            parts = line.split()
            if len(parts) != 3:
                continue
            word, f, tag = parts[0], int(parts[1]), parts[2]
            for c in word:
                freq[c] += f
            if tag == "nr":
                given = given_name_part(word)
                if given:
                    name.update(set(given))
    return name, freq


def has_gbk(c):
    try:
        return len(c.encode("gbk")) == 2
    except UnicodeEncodeError:
        return False


def in_gb2312(c):
    try:
        c.encode("gb2312")
        return True
    except UnicodeEncodeError:
        return False


def read_reviewed(path):
    """Map character -> (leaning or 删, 叠字, meaning or reason, plain word)."""
    out = {}
    with open(path, encoding="utf-8") as fh:
        for n, line in enumerate(fh, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cols = line.split("\t")
            if len(cols) not in (4, 5):
                raise DataError(f"{path.name}:{n}: want 4 or 5 tab-separated columns, got {len(cols)}")
            c, lean, double, text = cols[:4]
            kind = cols[4] if len(cols) == 5 else ""
            if kind not in ("", PLAIN_WORD):
                raise DataError(f"{path.name}:{n}: the fifth column is {PLAIN_WORD} or empty, not {kind!r}")
            if len(c) != 1 or not has_gbk(c):
                raise DataError(f"{path.name}:{n}: {c!r} is not one character with a GBK form")
            if c in out:
                raise DataError(f"{path.name}:{n}: {c} reviewed twice")
            if lean == EXCLUDE:
                if kind:
                    raise DataError(f"{path.name}:{n}: an exclusion marked {PLAIN_WORD}")
                if double or not text:
                    raise DataError(f"{path.name}:{n}: an exclusion has no 叠字 mark and needs a reason")
            elif lean not in LEANINGS or double not in ("是", "否"):
                raise DataError(f"{path.name}:{n}: bad leaning {lean!r} or 叠字 {double!r}")
            elif len(text) > 16:
                raise DataError(f"{path.name}:{n}: a meaning of more than 16 characters")
            if "|" in text:
                raise DataError(f"{path.name}:{n}: a field bar in the text")
            out[c] = (lean, double, text, kind == PLAIN_WORD)
    return out


def read_favourites(path, reviewed):
    """The characters lifted into the top class; each must be a kept character."""
    out = set()
    with open(path, encoding="utf-8") as fh:
        for n, line in enumerate(fh, 1):
            c = line.strip()
            if not c or c.startswith("#"):
                continue
            if len(c) != 1:
                raise DataError(f"{path.name}:{n}: want one character a line, got {c!r}")
            if c in out:
                raise DataError(f"{path.name}:{n}: {c} listed twice")
            if c not in reviewed or reviewed[c][0] == EXCLUDE:
                raise DataError(f"{path.name}:{n}: {c} is not a kept character")
            if reviewed[c][3]:
                raise DataError(f"{path.name}:{n}: {c} is marked {PLAIN_WORD}; a favourite is a name character")
            out.add(c)
    return out


def name_class(count):
    return count.bit_length()  # floor(log2(count + 1))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", type=Path, default=DATA, help="folder for the table (default data/suggest)")
    args = ap.parse_args()
    try:
        name, freq = corpus_counts(jieba_dict_path())
        reviewed = read_reviewed(REVIEWED)
        favourites = read_favourites(FAVOURITES, reviewed)
    except DataError as e:
        print(f"error: {e}", file=sys.stderr)
        return 1

    candidates = {c for c in name if has_gbk(c) and "\u4e00" <= c <= "\u9fff"} | set(reviewed)

    # The top class is taken over the kept characters only, so that the lift
    # does not depend on candidates no one reviewed in.
    top = max(name_class(name[c]) for c in reviewed if reviewed[c][0] != EXCLUDE)

    def rank_class(c):
        return top if c in favourites else name_class(name[c])

    def key(c):
        plain = c in reviewed and reviewed[c][3]
        return (plain, -rank_class(c), -freq[c], ord(c))

    ordered = sorted(candidates, key=key)
    args.out.mkdir(parents=True, exist_ok=True)
    cand_dir = args.out / "sources"
    cand_dir.mkdir(exist_ok=True)
    with open(cand_dir / "name-character-candidates.tsv", "w", encoding="utf-8", newline="\n") as fh:
        fh.write("# Generated by tools/suggest/make_name_characters.py; do not edit.\n")
        fh.write("# character\tname count\tname class\tfrequency\tGB2312\treview\tmodern favourite\n")
        for c in ordered:
            state = "未审" if c not in reviewed else ("删" if reviewed[c][0] == EXCLUDE else "收")
            fh.write(f"{c}\t{name[c]}\t{name_class(name[c])}\t{freq[c]}\t"
                     f"{'是' if in_gb2312(c) else '否'}\t{state}\t{'是' if c in favourites else ''}\n")

    kept = [c for c in ordered if c in reviewed and reviewed[c][0] != EXCLUDE]
    with open(args.out / "NameCharacterTable.txt", "w", encoding="utf-8", newline="") as fh:
        for rank, c in enumerate(kept, 1):
            lean, double, meaning, _plain = reviewed[c]
            fh.write(f"|{c}|{lean}|{rank}|{double}|{meaning}|\r\n")

    leanings = collections.Counter(reviewed[c][0] for c in kept)
    excluded = sum(1 for v in reviewed.values() if v[0] == EXCLUDE)
    unreviewed = sum(1 for c in ordered if c not in reviewed)
    with_meaning = sum(1 for c in kept if reviewed[c][2])
    print(f"kept {len(kept)} (男 {leanings['男']}, 女 {leanings['女']}, 中 {leanings['中']}), "
          f"{with_meaning} with meanings, {sum(1 for c in kept if reviewed[c][1] == '是')} doubled, "
          f"{len(favourites)} lifted as modern favourites, "
          f"{sum(1 for c in kept if reviewed[c][3])} ranked last as plain words; excluded {excluded}; unreviewed candidates {unreviewed}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
