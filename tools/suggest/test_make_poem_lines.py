#!/usr/bin/env python3
"""The choice of a pair's poem line, on a small made-up copy of the package's layout.

Needs the `opencc` command (Debian package opencc), as the generator does.
"""

import json
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import make_poem_lines as gen  # noqa: E402


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, ensure_ascii=False), encoding="utf-8")


def tang(title, author, *paragraphs):
    return {"title": title, "author": author, "paragraphs": list(paragraphs)}


class PoemLineChoice(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        root = Path(cls.tmp.name)
        dist = root / "chinese-poetry" / "dist"
        write(dist / "shijing/shijing.json", [
            {"title": "甲篇", "chapter": "国风", "section": "周南",
             "content": ["山有嘉木，云在其上。"]},
        ])
        write(dist / "chuci/chuci.json", [
            {"title": "乙篇", "section": "乙篇", "author": "屈原", "content": ["春兰兮秋菊，长无绝兮终古。"]},
        ])
        famous = tang("名篇", "名家", "明月照高楼，清風滿空堂。")
        write(dist / "quantangshi/poet.tang.0.json", [
            # 山 云 also in 诗经: the classic wins although this line is shorter.
            tang("远游", "无名", "山云远近。"),
            # 明 and 风: an unknown poet's shorter line, a famous poet's other poem, the famous poem.
            tang("小诗", "无名", "明风动竹。"),
            tang("他作", "名家", "明日大风起，吹落满庭花。"),
            famous,
            # 清 and 泉: a couplet when the two stand in different verse lines,
            # the verse line alone when both stand in one.
            tang("丙篇", "无名", "清辉照四野，泉水向东流。"),
            tang("丁篇", "无名", "泉清石上流，月照松间路。"),
            # 花 花 side by side, for a character fit to be doubled.
            tang("戊篇", "无名", "花花相映红，叶叶自成阴。"),
            # a character without a GBK form: the line is skipped.
            tang("己篇", "无名", "𠀀水秋月明。"),
            tang("庚篇", "无名", "月下秋山深，空林不见人。"),
            # a shorter line that speaks of death loses to a plain one.
            tang("辛篇", "无名", "花死水流。"),
            tang("壬篇", "无名", "花开春水生。"),
            # 清 and 秋: the shorter lines stand in poems of mourning or sacrifice
            # (the titles in traditional characters, as the package keeps them).
            tang("挽故人", "无名", "清秋自长。"),
            tang("祭兄文", "无名", "秋清满庭。"),
            tang("弔古", "无名", "清生于秋。"),
            tang("送友人", "无名", "秋来清露白。"),
        ])
        write(dist / "quantangshi/唐诗三百首.json", [dict(famous, tags=["唐诗三百首"])])
        write(dist / "quantangshi/poet.song.0.json", [tang("宋篇", "宋人", "水光月色两相宜。")])
        write(dist / "songci/ci.song.0.json", [
            {"author": "词人", "rhythmic": "浣溪沙", "paragraphs": ["兰舟菊岸远。"]},
        ])
        write(dist / "songci/宋词三百首.json", [])
        (root / "list.txt").write_text(
            "".join(f"|{c}|中|{i}|{'是' if c == '花' else '否'}|义|\r\n"
                    for i, c in enumerate("山云明风清泉花水月兰菊秋", 1)),
            encoding="utf-8", newline="")
        cls.root = root
        cls.rows = cls.run_generator()

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    @classmethod
    def run_generator(cls, *extra):
        out = cls.root / "out.txt"
        gen.main([str(cls.root / "list.txt"), "--poetry", str(cls.root / "chinese-poetry"),
                  "--out", str(out), *extra])
        raw = out.read_bytes().decode("utf-8")
        rows = {}
        for line in raw.split("\r\n")[:-1]:
            key, text, title, author = line.split("|")[1:-1]
            rows["".join(sorted(key))] = (key, text, title, author)
        return rows

    def row(self, a, b):
        return self.rows.get("".join(sorted(a + b)))

    def test_order_of_preference(self):
        cases = [
            # pair, expected (key, line, title, author), why
            ("山云", ("山云", "山有嘉木，云在其上", "甲篇", "诗经·周南"), "诗经 before Tang"),
            ("兰菊", ("兰菊", "春兰兮秋菊", "乙篇", "屈原"), "楚辞 before Song"),
            ("明风", ("明风", "明月照高楼，清风满空堂", "名篇", "名家"), "a 唐诗三百首 poem first"),
            ("清泉", ("泉清", "泉清石上流", "丁篇", "无名"), "the shorter line, a verse line alone"),
            ("月水", ("水月", "水光月色两相宜", "宋篇", "宋人"), "the non-GBK Tang line is skipped"),
            ("花水", ("花水", "花开春水生", "壬篇", "无名"), "no line of ill omen"),
            ("清秋", ("秋清", "秋来清露白", "送友人", "无名"), "no poem of mourning or sacrifice"),
        ]
        for pair, want, why in cases:
            with self.subTest(pair=pair, why=why):
                self.assertEqual(self.row(*pair), want)

    def test_known_poet_before_unknown(self):
        # Without the famous poem, the famous poet's line beats the unknown poet's shorter one.
        got = self.row("风", "花")
        self.assertEqual(got, ("风花", "明日大风起，吹落满庭花", "他作", "名家"))

    def test_doubled_only_where_marked(self):
        self.assertEqual(self.row("花", "花"), ("花花", "花花相映红", "戊篇", "无名"))
        self.assertIsNone(self.rows.get("叶叶"))
        for key, text, *_ in self.rows.values():
            self.assertIn(key[0], text)
            self.assertIn(key[1], text)
            if key[0] != key[1]:
                self.assertLess(text.index(key[0]), text.index(key[1]))

    def test_size_limit_keeps_whole_top_of_the_list(self):
        full = self.rows
        limited = self.run_generator("--max-bytes", "200")
        self.assertLess(len(limited), len(full))
        ranks = {c: i for i, c in enumerate("山云明风清泉花水月兰菊秋")}
        worst = max(max(ranks[c] for c in pair) for pair in limited)
        # Every pair of the full table within the kept top characters is kept.
        expected = {p for p in full if max(ranks[c] for c in p) <= worst}
        self.assertEqual(set(limited), expected)
        size = sum(len(f"|{'|'.join(r)}|\r\n".encode("gbk")) for r in limited.values())
        self.assertLessEqual(size, 200)


if __name__ == "__main__":
    unittest.main()
