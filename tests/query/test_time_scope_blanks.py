"""A long run of blanks between the words of a time expression reads as one blank does.

Each blank run of the time patterns takes all the blanks it meets, in one pass, so that the
parser stays linear in the question; these pin that no reading depends on sharing the blanks
between two runs."""

import pytest

from support.parsing import parse

# `_` stands for a run of blanks
BLANKED = [
    # days counted from an event, which are asked about
    "上架_15_天内的销售额",
    "活动开始_3_天后的销量",
    # written days, months, quarters and ranges of them
    "2024_年_3_月",
    "2024_年_第_2_季度",
    "2024_年_上半年",
    "2024_-_1_-_5_到_2024_-_1_-_9",
    "1_-_1_到_1_-_5",
    "3_月_到_5_月的销量",
    "去年_的_12_月_25_号",
    "截至_12/20_的销量",
    "12/1_至今",
    "11月_1号_以来",
    # festivals, their days and the same days of another year
    "双十一_当天",
    "黑五_+_网一",
    "2024_年_618",
    "今年_的_国庆_假期",
    "去年_同期",
    # relative periods and their parts
    "最近_7_天",
    "上周_三",
    "上个月_的_月底",
    "上月_前_10_天",
    "本月_1_号_到_15_号",
    "上月_和_前一个月_比",
    # days in figures, weeks and halves of a year, and the marks around a range
    "12_/_1_那天",
    "一号_到_昨天",
    "2026_年_第_50_周_（_W50_）",
    "2026_-_W50",
    "week_50_,_2026",
    "去年_H2",
    "H1_2025",
    "年初_至今",
    "从_上个月_15号_开始到现在",
    "截至_上周日_，_本月",
    "国庆_期间",
    "圣诞_那周",
    "平安夜_到_元旦",
    # English
    "last_7_days",
    "Q3_2024",
    "between_Nov_1_and_Nov_5",
]


def reading(question: str) -> tuple:
    scope = parse(question)
    return (
        scope["start"],
        scope["end"],
        scope["resolution_source"],
        scope["matched"],
        scope["comparison"] is not None,
    )


@pytest.mark.parametrize("template", BLANKED)
def test_a_long_blank_run_reads_as_one_blank(template):
    assert reading(template.replace("_", " " * 64)) == reading(template.replace("_", " "))
