"""The listing-diagnosis report of free-form answers, against `json.dumps` of the same result."""

import json

from kelvra.amazon_rufus.services.pellomar import Pellomar
from measure import Report, best_seconds

# Answers as the assistant writes them: a marker line, then labelled sentences.
TITLE = (
    "当前标题：MIRVAN Twin Daybed Frame with Trundle and Storage Drawers for Kids Room {n}\n"
    "分析结果\n"
    "关键词堆砌，核心卖点被埋在标题后半段，买家在搜索结果页第一眼看不到抽屉与拖床的组合价值。\n"
    "依据：同类目前十名的标题平均长度为 120 字符，且都把尺寸和材质放在前 60 个字符内。\n"
    "综合建议标题\n"
    "MIRVAN Twin Daybed with Trundle and 3 Storage Drawers, Solid Wood Frame for Kids Room\n"
    "优化点说明\n"
    "- 关键词前置：把 Twin Daybed 与 Trundle 放在最前，提升搜索相关性与点击意愿。"
)
BULLET = (
    "第{n}点：Spacious Storage Drawers Keep the Kids Room Tidy\n"
    "现有表达：Three large drawers give you plenty of space for toys, clothes and bedding.\n"
    "问题：没有说明抽屉的具体尺寸和承重，买家无法判断能否放下被褥和大件玩具。\n"
    "依据：问答区有十多条关于抽屉尺寸的提问，差评中也有人抱怨抽屉太浅。\n"
    "建议改为：写明每个抽屉的长宽高与承重，并配一句放入被褥后的实际场景描述。"
)
IMAGE = (
    "图 {n}｜主图：展示床架整体结构与抽屉展开状态\n"
    "问题：背景杂乱，床的高度与抽屉位置看不清，缩略图里几乎认不出拖床。\n"
    "依据：主图点击率低于同类目平均水平，买家问答里反复确认是否带拖床。\n"
    "建议改为：纯白背景，拖床半拉出，并在角落标注床高与整体尺寸。"
)
MODULE = (
    "模块 {n} 品牌故事与工厂实拍\n"
    "问题：内容空泛，只有品牌口号，没有任何能证明做工与耐用性的细节。\n"
    "依据：评论中有买家担心实木是否为拼接板，退货原因里有两成与做工相关。\n"
    "改进建议：加入工厂实拍、质检流程和木材来源说明，用数据回应耐用性疑虑。"
)
REVIEW = (
    "① 安装简单但说明书不清 {n}\n"
    "| 项目 | 内容 |\n"
    "| --- | --- |\n"
    "| 评论 | 很多买家说安装只需 30 分钟，但说明书的步骤图太小，五金件编号对不上。 |\n"
    "| 问题 | 页面没有提供安装视频，也没有说明需要几个人一起安装。 |\n"
    "| 建议 | 在主图和 A+ 中突出安装时间，并附上二维码链接到安装视频。 |"
)
COMPETITOR = (
    "产品定位\n"
    "竞品 {n} 同为儿童坐卧两用床，主打免工具安装与更高承重，价格比我们高约 15%。\n"
    "核心参数全面对比\n"
    "承重 500 磅对 400 磅，床高 15 英寸对 13 英寸，竞品额外附带两块护栏。\n"
    "综合结论\n"
    "优先补齐安装卖点与承重数据，再用价格优势承接对比搜索的流量。"
)
OVERALL = (
    "整体\n"
    "标题与图片信息不一致 {n}，买家在首屏无法确认拖床和抽屉是否同时存在。\n"
    "问题\n"
    "主图没有展示抽屉，五点也没有写明抽屉尺寸，导致点击后的跳出率偏高。\n"
    "依据\n"
    "问答集中在抽屉和拖床，近三十天的差评里有四条提到与图片不符。\n"
    "建议改为\n"
    "主图加入抽屉展开图，标题前置 Trundle 与 Storage Drawers。"
)


# The same answers cut down to a few words a line, where the cost of each line shows most.
TERSE = [
    "当前标题：MIRVAN Daybed {n}\n分析结果\n关键词堆砌\n综合建议标题\nT\n优化点说明\n- 前置：点击",
    "第{n}点：Storage\n现有表达：Large drawers\n问题：没有尺寸\n依据：评论问到\n建议改为：写明尺寸",
    "图 {n}｜主图\n问题：背景杂乱\n依据：点击率低\n建议改为：纯白背景",
    "模块 {n} 品牌故事\n问题：内容空泛\n改进建议：加入工厂实拍",
    "① 评价{n}\n| 项目 | 内容 |\n| --- | --- |\n| 评论 | 安装 30 分钟 |\n| 建议 | 突出安装 |",
    "产品定位\n坐卧两用床 {n}\n核心参数全面对比\n承重 500 磅\n综合结论\n补齐安装卖点",
    "整体\n标题与图片不一致 {n}\n问题\n没有抽屉\n依据\n问答集中\n建议改为\n加入抽屉图",
]


def diagnosis(items: int, templates=(TITLE, BULLET, IMAGE, MODULE, REVIEW, COMPETITOR, OVERALL)):
    answers = [
        "\n".join(template.format(n=n) for n in range(1, items + 1)) for template in templates
    ]
    return {"asin": "B0BENCH001", "answers": [{"answer": answer} for answer in answers]}


def interleaved(action, yardstick) -> list[float]:
    return best_seconds([action, yardstick], repeats=3, rounds=7)


def main() -> None:
    pellomar = Pellomar()
    with Report("Rufus listing diagnosis report") as report:
        data = diagnosis(6)
        report.ratio(
            "seven free-form answers, against json.dumps",
            *interleaved(
                lambda: [pellomar.format_data(data) for _ in range(100)],
                lambda: [json.dumps(data) for _ in range(100)],
            ),
            at_most=5,
        )
        terse = diagnosis(6, TERSE)
        measured, yardstick = interleaved(
            lambda: [pellomar.format_data(terse) for _ in range(100)],
            lambda: [json.dumps(terse) for _ in range(100)],
        )
        report.note(
            f"the same with a few words a line, against json.dumps: {measured / yardstick:.2f}x"
        )
        short, long = diagnosis(20), diagnosis(160)
        long_time, short_time = interleaved(
            lambda: pellomar.format_data(long), lambda: pellomar.format_data(short)
        )
        report.ratio(
            "time per item of answers eight times longer, against the shorter ones",
            long_time / 8,
            short_time,
            at_most=1.5,
        )


if __name__ == "__main__":
    main()
