"""Hostile questions through the planner entry, up to the longest question it reads.

Each shape repeats one piece of text: a negation word after nothing it could refuse, a list of
one country, a run of letters, digits or time words. Ten times the length may cost at most 1.5
times as much per character, and no question at the bound may take two seconds. Each run plans a
question it has not seen yet (a few leading blanks differ), so that nothing read for an earlier
run is reused.
"""

import itertools
import sys
import tempfile
import time
import uuid
from collections.abc import Callable
from pathlib import Path

from measure import Report, best_seconds

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "examples"))

import sample_account  # noqa: E402
from kelvra.query.services.planner.osveld import MAX_QUERY_CHARS  # noqa: E402

from kelvra.query.services.planner import corvane, entry  # noqa: E402
from kelvra.query.services.planner.metadata_adapter import MetadataAdapter  # noqa: E402

SHAPES = {  # label: (head, repeated piece, tail)
    "上个月 + 以外 repeated": ("上个月", "以外", "的销售额"),
    "上个月 + 九部除外 repeated": ("上个月", "九部除外", "的销售额"),
    "上个月国家是 + 美国、 repeated": ("上个月国家是", "美国、", "的销售额"),
    "上个月销售额 + a repeated": ("上个月销售额", "a", ""),
    "上个月销售额 + ＳＫＵ repeated": ("上个月销售额", "ＳＫＵ", ""),
    "上个月销售额 + 1 repeated": ("上个月销售额", "1", ""),
    "上个月 + 部门为九部和 repeated": ("上个月", "部门为九部和", "的销售额"),
    "销售额 + 上周五 repeated": ("销售额", "上周五", ""),
    "销售额 + 同期 repeated": ("销售额", "同期", ""),
    "销售额 + 12/1、 repeated": ("销售额", "12/1、", ""),
    "销量 + 第50周（W50）和 repeated": ("销量", "第50周（W50）和", ""),
    "本月的销售额 + 截至上周日， repeated": ("本月的销售额", "截至上周日，", ""),
    "上个月 + 从国庆开始 repeated": ("上个月", "从国庆开始", "的销售额"),
    "销量 + 2026121 repeated": ("销量", "2026121", "九部"),
    "上个月各ASIN销量和 + 销售额前5 repeated": ("上个月各ASIN销量和", "销售额前5", ""),
    "上个月各ASIN + 日均销量最高的 repeated": ("上个月各ASIN", "日均销量最高的", ""),
    "上个月 + 星禾-美国、 repeated": ("上个月", "星禾-美国、", "的销售额"),
    "上个月 + 青麦 - 德国和 repeated": ("上个月", "青麦 - 德国和", "的销售额"),
    "上个月 + “星禾美国” repeated": ("上个月", "“星禾美国”", "的销售额"),
    # one unread passage of function words only, and one that a content word ends
    "上个月销售额 + 拉下哪几个 repeated": ("上个月销售额", "拉下哪几个", ""),
    "上个月 + 给个那边 repeated": ("上个月", "给个那边", "头灯的销售额"),
    # a period refused beside the one asked for, and currencies compared
    "不要本月看 repeated + 上月": ("", "不要本月看", "上月的销量"),
    "上月销售额， + 人民币和美元对比 repeated": ("上月销售额，", "人民币和美元对比", ""),
    # blanks after an event word or a number, which every time pattern reads in one pass
    "上架 + B0C1234567 repeated": ("上架", "B0C1234567", "的销售额"),
    "上架 + blanks": ("上架", " ", "x的销售额"),
    "活动开始 + blanks": ("上个月活动开始", " ", "x的销售额"),
    "2024 + blanks + 年": ("上个月销售额2024", " ", "年x"),
    "1-1 + blanks": ("上个月销售额1-1", " ", ""),
    "1月 + blanks": ("上个月销售额1月", " ", "到x"),
    # characters that fold into several words, each an unread passage
    "上月 + ﷺ repeated": ("上月", "ﷺ", "销售额"),
    "上个月 + 除了 repeated": ("上个月", "除了", "的销售额"),
    "上月各国家销售额 + 占比 repeated": ("上月各国家销售额", "占比", ""),
    # parts of one month joined one after another, and weekends said again
    "上个月上旬 + 和中旬 repeated": ("上个月上旬", "和中旬", "的销售额"),
    "最近四个周末 + 周末 repeated": ("最近四个周末", "周末", "的销量"),
    "截至11月底 + 今年每周 repeated": ("截至11月底，", "今年每周", "的销量"),
    # a threshold, a change, a share of the whole and a shop's channels counted
    "上个月销量 + 超过2万的SKU repeated": ("上个月销量", "超过2万的SKU", ""),
    "上周销量比上上周 + 涨了还是跌了 repeated": ("上周销量比上上周", "涨了还是跌了", ""),
    "上月九部销售额 + 占全部的比例 repeated": ("上月九部销售额", "占全部的比例", ""),
    "上月 + 星禾旗下三个站点 repeated": ("上月", "星禾旗下三个站点", "的销量"),
    # a rank's basis, a sum of two figures, a bound held every day and a rank on a change
    "上月哪个部门 + 卖得最多按销售额来 repeated": ("上月哪个部门", "卖得最多按销售额来", ""),
    "昨天各国家 + 可售+在途加起来最少 repeated": ("昨天各国家", "可售+在途加起来最少", ""),
    "最近7天各ASIN + 可售一直低于100 repeated": ("最近7天各ASIN", "可售一直低于100", ""),
    "上周比上上周 + 销量涨得最多 repeated": ("上周比上上周各部门", "销量涨得最多", ""),
    # shares hung on a rank, over rows broken down, and of a member within another
    "上月各ASIN销售额 + 排名+占比 repeated": ("上月各ASIN销售额", "排名+占比", ""),
    "上月美国各渠道 + 占多少 repeated": ("上月美国各渠道", "占多少", ""),
    "上月远川-美国 + 占美国站的比例 repeated": ("上月远川-美国", "占美国站的比例", ""),
    # members and figures asked in clauses after the whole, and another period after a comparison
    "上周卖了多少钱， + B0C1234567多少件 repeated": ("上周卖了多少钱，", "B0C1234567多少件", ""),
    "上周销售额多少， + 多少件是美国站的 repeated": ("上周销售额多少，", "多少件是美国站的", ""),
    "本月销量多少 + 日本各渠道呢 repeated": ("本月销量多少 ", "日本各渠道呢", ""),
    "美国本月销量同比 + 加拿大上个月呢 repeated": ("美国本月销量同比 ", "加拿大上个月呢", ""),
    # rows picked after a count or an order, each read against the same ranks, and members joined
    "上个月销量前五的ASIN + 最后那个， repeated": ("上个月销量前五的ASIN", "最后那个，", ""),
    "上个月各国销量 + 从低到高排 倒数第二个 repeated": (
        "上个月各国销量",
        "从低到高排 倒数第二个 ",
        "",
    ),
    "上个月 + 美国+日本+ repeated": ("上个月", "美国+日本+", "的销量"),
    # bounds said with 至少, one period over another, halves set against each other, and 卖了多少
    # after a figure named
    "上个月销售额 + 起码有5000 repeated": ("上个月销售额", "起码有5000", "的SKU"),
    "上个月 + 至少有一天断货 repeated": ("上个月", "至少有一天断货", "的SKU"),
    "上周销量 + 是上上周的几倍 repeated": ("上周销量", "是上上周的几倍", ""),
    # months after a rank beside a half, each judged whether it counts the half's months
    "下半年 + 最高的3月 repeated": ("下半年", "最高的3月", "销量"),
    "10月上半月 + 比下半月 repeated": ("10月上半月", "比下半月", "多吗"),
    "上周销量 + 上上周卖了多少 repeated": ("上周销量", "上上周卖了多少", ""),
    # members joined by 加 and set against another, a multiple asked or said, most of a figure,
    # and a step that adds the rows up
    "上个月 + 美国加日本加 repeated": ("上个月", "美国加日本加", "的销量"),
    "上个月美国加日本的销量 + 比加拿大多 repeated": (
        "上个月美国加日本的销量",
        "比加拿大多",
        "多少",
    ),
    "上个月九部 + 是二部的10%， repeated": ("上个月九部", "是二部的10%，", "吗"),
    "上个月 + 大部分销量来自 repeated": ("上个月", "大部分销量来自", "哪个渠道"),
    "上个月各国家销量 + ，再求和 repeated": ("上个月各国家销量", "，再求和", ""),
    # months written with a dot, a figure's 各 after the rows, and members ranked by 谁第一
    "销量 + 2026.11和 repeated": ("销量", "2026.11和", "2026.12"),
    "上个月各渠道 + 销量各多少 repeated": ("上个月各渠道", "销量各多少", ""),
    "美国和日本 + 谁第一 repeated": ("美国和日本上个月销量", "谁第一", ""),
    # rows set against one member, picks among the first rows, and a claim asked of after a bound
    "上个月哪些部门的销售额 + 比九部高， repeated": ("上个月哪些部门的销售额", "比九部高，", ""),
    "上个月前3的ASIN， + 最高的是哪个， repeated": ("上个月前3的ASIN，", "最高的是哪个，", ""),
    "上个月销量超过600 + 是吧 repeated": ("上个月销量超过600", "是吧", ""),
    # values after a label that a period ends or starts, countries joined by 加 after their
    # label, a country's warehouse and codes after the word for their number
    "部门：九部 + 近7天 repeated": ("部门：九部", "近7天", "销量"),
    "国家： + 上月的 repeated": ("国家：", "上月的", "美国销量"),
    "国家是美国 + 加日本 repeated": ("国家是美国", "加日本", "上周销量"),
    "+ 加拿大仓、 repeated": ("", "加拿大仓、", "可售库存"),
    "上周 + ASIN号码B0C1234567、 repeated": ("上周", "ASIN号码B0C1234567、", "销量"),
    # staff's words of rank and field, each read as another, and the members asked whether they
    # lead, before and after the rank
    "上个月九部 + 是不是销量大头， repeated": ("上个月九部", "是不是销量大头，", ""),
    "上个月 + 销量最高的是九部吗 repeated": ("上个月", "销量最高的是九部吗", ""),
    "上月 + B0C1234567这条链接、 repeated": ("上月", "B0C1234567这条链接、", "的销量"),
    "上月 + 全部店铺成交垫底的两个 repeated": ("上月", "全部店铺成交垫底的两个", "一共"),
}
VARIANTS = 16  # more than the host keeps of the questions it read last
LONGEST_SECONDS = 2.0


def question(head: str, piece: str, tail: str, length: int, variant: int) -> str:
    body = length - variant - len(head) - len(tail)
    return " " * variant + head + piece * (body // len(piece)) + tail


def planning(shape: tuple[str, str, str], length: int, plan: Callable[[str], object]):
    questions = itertools.cycle([question(*shape, length, k) for k in range(VARIANTS)])
    return lambda: plan(next(questions))


# Shop names that all differ, so that nothing read for one of them serves the next.
SHOP_STEMS = "甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥春夏秋冬梅兰竹菊松柏桃李杏梨枣橙柚桂荷莲"


def distinct_shops_question(length: int, variant: int) -> str:
    names = ("".join(pair) + "-美国、" for pair in itertools.product(SHOP_STEMS, repeat=2))
    text = " " * variant + "上个月"
    for name in names:
        if len(text) + len(name) + len("的销售额") > length:
            break
        text += name
    return text + "的销售额"


def chart_question(length: int, variant: int) -> str:
    words = ["图表"]
    while len(" ".join(words)) + 37 <= length - variant:
        words.append(str(uuid.UUID(int=len(words) * 7919 + variant)))
    return " " * variant + " ".join(words)


def chart_planning(length: int) -> Callable[[], object]:
    questions = itertools.cycle([chart_question(length, k) for k in range(VARIANTS)])
    return lambda: corvane.build_model_corvane(MetadataAdapter({}), next(questions))


def per_character(report: Report, label: str, short: float, long: float, lengths) -> None:
    short_length, long_length = lengths
    report.ratio(
        f"{label}: per character at {long_length:,}, against {short_length:,}",
        long / long_length,
        short / short_length,
        at_most=1.5,
    )
    report.ratio(
        f"{label}: at {long_length:,}, against two seconds", long, LONGEST_SECONDS, at_most=1
    )


def main() -> None:
    folder = Path(tempfile.mkdtemp(prefix="kelvra-bench-"))
    manager = sample_account.SqliteQueryManager(sample_account.create(folder / "account.db"))

    def plan(text: str) -> dict:
        return entry.run_plan(
            text, user_email="bench@example.com", base_dir=folder, query_manager=manager
        )

    lengths = (MAX_QUERY_CHARS // 10, MAX_QUERY_CHARS)
    plan("上个月九部各ASIN的销售额")  # the first question compiles the patterns
    with Report("hostile questions through the planner entry (run_plan)") as report:
        for label, shape in SHAPES.items():
            short, long = best_seconds(
                [planning(shape, length, plan) for length in lengths], repeats=2, rounds=2
            )
            per_character(report, label, short, long, lengths)

        distinct = [
            itertools.cycle([distinct_shops_question(length, k) for k in range(VARIANTS)])
            for length in lengths
        ]
        short, long = best_seconds(
            [lambda questions=questions: plan(next(questions)) for questions in distinct],
            repeats=2,
            rounds=2,
        )
        per_character(report, "上个月 + distinct shop names", short, long, lengths)

        short, long = best_seconds([chart_planning(length) for length in lengths], repeats=3)
        per_character(report, "图表 + identifiers", short, long, lengths)
        huge = "chart " + "x" * 1_000_000
        start = time.perf_counter()
        try:
            corvane.build_model_corvane(MetadataAdapter({}), huge)
            refused = False
        except ValueError:
            refused = True
        spent = time.perf_counter() - start
        report.note(f"a saved-chart question of 1 MB: {'refused' if refused else 'PLANNED'}")
        report.missed |= not refused
        report.ratio("refusing it, against planning one at the bound", spent, long, at_most=1)


if __name__ == "__main__":
    main()
