"""Subsections rebuilt from answers that ignored the numbering."""

import pytest

from support.rufus_report import bodies, rows, section, table

BED = "Kids Twin Bed Frame with Storage Drawers and Trundle, Solid Wood, No Box Spring"


def test_a_title_answer_without_labels_is_its_issue_table_and_its_guessed_title():
    subsections = bodies(1, f"问题\n{BED}\n太长\n依据\n建议")
    assert subsections[1] == f"> {BED}"
    assert rows(subsections[2]) == [table([BED, "太长", "依据", "建议"])]
    assert subsections[3] == "无"
    assert rows(subsections[4]) == [table(["无", ""])]


def test_a_title_is_guessed_only_from_a_long_line_with_a_whole_product_word():
    for line, guessed in [
        ("x" * 56 + " bed", True),
        ("x" * 55 + " bed", False),
        ("x" * 56 + " Bedroom", False),
        ("床" * 57 + "Bed", False),
        ("床" * 56 + " BED", True),
    ]:
        assert (bodies(1, line)[1] == f"> {line}") is guessed, line


def test_a_current_title_without_an_analysis_label_runs_to_the_end():
    subsections = bodies(1, "当前标题：T\nA\nB")
    assert subsections[1] == "> T\n\nA\nB"
    assert rows(subsections[2]) == [table(["当前标题：T", "A", "B", ""])]


def test_a_logic_label_above_the_suggestion_label_is_not_found():
    subsections = bodies(1, "当前标题：T\n分析结果\n优化说明\nx\n建议优化标题\nS\nZ")
    assert subsections[3] == "> **S**\n\n#### 优化对比说明\nZ"
    assert rows(subsections[4]) == [table(["无", ""])]


def test_bullets_are_numbered_in_answer_order_and_keep_every_column():
    text = "第三点：Storage\n依据：评论\n\nbullet 2 Safety\n建议改为：写承重\n综合优化"
    subsections = bodies(2, text)
    assert subsections[1] == "#### Bullet 1：Storage\n#### Bullet 2：Safety"
    assert rows(subsections[2]) == [
        table(["Bullet 1", "表达与决策路径不匹配", "依据：评论", "评论", ""]),
        table(
            [
                "Bullet 2",
                "表达与决策路径不匹配",
                "建议改为：写承重<br>综合优化",
                "",
                "写承重<br>综合优化",
            ]
        ),
    ]
    assert subsections[3] == "#### Bullet 1：Storage\n#### Bullet 2：Safety\n写承重\n综合优化"
    assert subsections[4] == "- **1** Bullet 1：Storage\n- **2** Bullet 2：Safety"


def test_a_label_with_nothing_under_it_is_the_placeholder():
    subsections = bodies(2, "Bullet 1：A\n问题\n依据：x")
    assert rows(subsections[2]) == [table(["Bullet 1", "表达与决策路径不匹配", "无", "x", ""])]


def test_six_images_share_the_lowest_priority_from_the_fourth():
    text = "\n".join(f"图 {n}\n问题：p{n}" for n in range(1, 7))
    subsections = bodies(3, text)
    assert subsections[1] == "无"
    assert [row.split(" | ")[:2] for row in rows(subsections[3])] == [
        [f"| P{rank}", f"图{n}"] for n, rank in enumerate([0, 1, 2, 3, 3, 3], start=1)
    ]


def test_priority_values_are_shortened_to_eighty_characters():
    suggestion = "很长 \n 的方案" + "字" * 90
    body = bodies(4, f"模块 1 —— 场景\n建议改为：{suggestion}")[3]
    value = rows(body)[0].split(" | ")[2].removesuffix(" |")
    assert value == ("很长 的方案" + "字" * 90)[:79] + "…"


def test_reviews_without_a_high_risk_take_the_first_three_as_priorities():
    text = "\n".join(
        f"{mark} 评价{n}\n| 建议 | s{n} |\n| 问题 | p{n} |" for n, mark in enumerate("①②③④")
    )
    subsections = bodies(5, text)
    assert rows(subsections[3]) == [
        table([f"P{n}", f"{m} 评价{n}", f"s{n}"]) for n, m in enumerate("①②③")
    ]


def test_a_complaint_anywhere_in_a_review_makes_it_high_risk():
    text = "① 好评\n| 评论 | 安装快 |\n② 中评\n| 依据 | 有人抱怨 |\n③ 差评\n| 评论 | 负向 |"
    subsections = bodies(5, text)
    assert [row.split(" | ")[1] for row in rows(subsections[2])] == ["中", "高", "高"]
    assert [row.split(" | ")[:2] for row in rows(subsections[3])] == [
        ["| P0", "② 中评"],
        ["| P1", "③ 差评"],
    ]


def test_competitor_headings_in_any_order_and_on_one_line():
    subsections = bodies(6, "开场白\n综合结论\n结\n卖点对比与评论口碑\n口碑\n产品定位\n定位")
    assert subsections == {1: "定位", 2: "无", 3: "无", 4: "口碑", 5: "无", 6: "结"}


FIXED_LOGIC = (
    "优先处理最影响买家快速判断和下单信心的页面信息，先解决描述准确性，再补充场景化与证据型表达。"
)


@pytest.mark.parametrize(
    ("text", "core", "reason", "suggestion", "logic"),
    [
        ("第一行\n第二行", "第一行", ["", ""], "无", FIXED_LOGIC),
        ("问题\n主图\n依据\n问答", "问题", ["主图", ""], "无", FIXED_LOGIC),
        ("前言\n问题\n主图\n依据\n问答\n建议改为：x\n改图\n改动要点\n先改", "前言",
         ["主图<br>问答", "改图"], "改图", "- **1** 先改"),
    ],
)  # fmt: skip
def test_the_overall_verdict(text, core, reason, suggestion, logic):
    subsections = bodies(7, text)
    assert subsections[1] == core
    assert rows(subsections[2]) == [table(["最优先修改项", "首屏转化与信息准确性", *reason])]
    assert subsections[3] == suggestion
    assert subsections[4] == logic


def test_a_missing_answer_is_inferred_like_any_text():
    _, subsections = section(7, None)
    assert subsections[1] == "第 7 题未获取到答案"
    assert subsections[4] == FIXED_LOGIC


def test_inferred_rows_keep_their_empty_cells_and_their_labels():
    """A value that the answer left out stays an empty cell; no row merges into another."""
    image = bodies(3, "图1 主图\n建议改为：白底\n图2\n依据：问答")
    assert rows(image[2]) == [
        table(["图1", "主图", "", "", "白底"]),
        table(["图2", "图片信息表达", "", "问答", ""]),
    ]
    aplus = bodies(4, "图 1 场景\n问题：p\n图 2\n依据：b")
    assert rows(aplus[2]) == [
        table(["图 1 场景", "补充关键信息并增强购买信任", "p", "", ""]),
        table(["图 2", "补充关键信息并增强购买信任", "", "b", ""]),
    ]
    review = bodies(5, "① 评论\n| 建议 | 建议一 |")
    assert rows(review[2]) == [table(["① 评论", "中", "转化信任与卖点强化", "", "", "建议一"])]


@pytest.mark.parametrize(
    ("text", "title"),
    [
        ("当前标题：A 当前标题: B\n分析结果\nx", "> B"),  # after the last mention
        ("当前标题\n维度\nx", "> 无"),  # the label alone is no guessed title
    ],
)
def test_the_current_title_is_what_follows_its_label(text, title):
    assert bodies(1, text)[1] == title


def test_logic_lines_lose_their_marks_and_split_at_the_first_listed_separator():
    text = "优化说明\n- ✅ 简洁 → 更好\n✅ - 保留：关键词\na:b→c\n：开头\n结尾：\n无分隔\n* •"
    assert rows(bodies(1, text)[4]) == [
        table(["简洁", "更好"]),
        table(["- 保留", "关键词"]),
        table(["a:b", "c"]),
        table(["优化点", "开头"]),
        table(["结尾", ""]),
        table(["优化点", "无分隔"]),
    ]


def test_a_label_is_the_label_alone_or_followed_by_a_colon():
    subsections = bodies(2, "Bullet 1\n问题x\n问题 ：y\n问题：p\n依据：b")
    assert rows(subsections[2]) == [table(["Bullet 1", "表达与决策路径不匹配", "p", "b", ""])]


def test_review_tables_skip_headers_delimiters_and_hyphens_and_keep_the_last_value():
    text = (
        "① 评价\n| 项目 | 内容 |\n| --- | --- |\n| 评论 | 旧 |\n| 问题 | p |\n"
        "| 评论 | 新 | 补充 |\n| 建议 | --- |\n| 依据 |  |"
    )
    assert rows(bodies(5, text)[2]) == [
        table(["① 评价", "中", "转化信任与卖点强化", "新 \\| 补充", "p", ""])
    ]
