#!/usr/bin/env python3
"""Writes a deterministic list of generated names for the batch benchmarks.

Usage: benchmarks/make_names.py [COUNT] [--mixed] > names.txt   (COUNT defaults to 1000000)

Each name is a one-character surname and a one- or two-character given name
drawn from common name characters; ten names to a line, separated by spaces.
The same COUNT always gives the same bytes, so checksums of the scored output
can be compared across builds.

--mixed writes a harder list for comparing outputs, not for timing: items of
zero to five characters (so many are not names), ASCII letters and markup
among the hanzi, characters outside GBK, a control character and NUL bytes,
repeats, and every separator the batch reads (spaces, runs of spaces, LF,
CR LF and a lone CR).
"""
import random
import sys

SURNAMES = ("王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶程苏魏吕丁任沈姚卢"
            "姜崔钟谭陆汪范金石廖贾夏韦付方白邹孟熊秦邱江尹薛闫段雷侯龙史陶黎贺顾毛郝龚邵万钱严覃武戴莫孔向汤")
GIVEN = ("子梓涵浩宇轩泽一诗雨欣怡可晨思佳文博俊杰明天佑嘉瑞安若宁心悦欣然艺家睿航铭昊皓辰逸晓彤雅静婷雪琳萱颖妍楠"
         "玥晗昕奕洋宸煜锦程亦凡诺依沐阳鑫磊超鹏飞鸿")


MIXED = GIVEN + SURNAMES + "欧阳司马龘齉丶乂〇ab<>&\"'9·—😀한\x85\x00"
SEPARATORS = [" "] * 12 + ["  ", "\n", "\r\n", "\r", "   \n"]


def mixed(count: int, rng: random.Random) -> str:
    out = []
    for _ in range(count):
        out.append("".join(rng.choice(MIXED) for _ in range(rng.randint(0, 5))))
        out.append(rng.choice(SEPARATORS))
    return "".join(out)


def main() -> None:
    arguments = [a for a in sys.argv[1:] if a != "--mixed"]
    count = int(arguments[0]) if arguments else 1_000_000
    rng = random.Random(20261211)
    if "--mixed" in sys.argv[1:]:
        sys.stdout.write(mixed(count, rng))
        return
    out = []
    for i in range(1, count + 1):
        name = rng.choice(SURNAMES) + rng.choice(GIVEN)
        if rng.random() < 0.7:
            name += rng.choice(GIVEN)
        out.append(name + ("\n" if i % 10 == 0 else " "))
    sys.stdout.write("".join(out))


if __name__ == "__main__":
    main()
