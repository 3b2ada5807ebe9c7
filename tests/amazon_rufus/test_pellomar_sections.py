"""How one answer becomes one report section: its text, its subsections and their Markdown."""

import pytest
from kelvra.amazon_rufus.services.pellomar import Pellomar

from support.rufus_report import bodies, report_of, section, table

# The frame.


@pytest.mark.parametrize(
    ("asin", "written"),
    [(" b0abc12345 ", "B0ABC12345"), (None, "UNKNOWN"), ("", "UNKNOWN"), ("  ", "UNKNOWN"),
     (False, "UNKNOWN"), (1234, "1234"), ("straße", "STRASSE")],
)  # fmt: skip
def test_the_title_line_names_the_asin(asin, written):
    assert report_of(["a"], asin=asin).startswith(f"# ASIN {written} Listing 优化诊断报告\n\n")


def test_sections_beyond_the_seven_get_fallback_titles_and_no_inference():
    report = report_of([{"answer": "x"}] * 9)
    assert report.count("\n---\n") == 8
    assert "\n## 8. 模块8\n\nx\n\n### 1、模块1\n" in report
    assert report.endswith("## 9. 模块9\n\nx\n\n### 1、模块1\n\n无\n\n### 2、模块2\n\n无\n\n"
                           "### 3、模块3\n\n无\n\n### 4、模块4\n\n无\n")  # fmt: skip


def test_one_answer_has_no_separator_and_ends_in_one_line_feed():
    report = report_of([{"answer": "1、当前\nT"}])
    assert "\n---\n" not in report
    assert report.endswith("| 无 |  |\n") and not report.endswith("\n\n")


def test_structured_bodies_are_normalised_like_every_report():
    sub = {"text": "a   \r\nb\n\n\n\n  c\u3000", "title": " "}
    report = Pellomar().format_data(
        {"diagnosis_report": {"sections": [{"title": " ", "subsections": [sub]}]}}
    )
    assert report == "# ASIN UNKNOWN Listing 优化诊断报告\n\n## 1.\n\n### 1、\n\na\nb\n\n  c\n"


# The answer's text.


@pytest.mark.parametrize(
    ("answer", "first_line"),
    [
        ("文本", "第 8 题未获取到答案"),
        (None, "第 8 题未获取到答案"),
        ({"answer": "  ", "text": " ", "summary": "", "summaryText": ""}, "第 8 题未获取到答案"),
        ({"answer": " ", "summaryText": "摘要"}, "摘要"),
        ({"productLinks": ["B0LINK", {"asin": "B0X", "href": "https://a"}], "text": "正文"},
         "- B0LINK"),
        ({"isSuccess": False, "text": "", "blocks": ["块"], "summary": "失败摘要"}, "失败摘要"),
        ({"text": "正文", "blocks": [{"type": "heading", "text": "块", "level": 2}]}, "#### 块"),
        ({"text": "正文\u2028第二行", "blocks": [{"type": "unknown"}]}, "正文"),
    ],
)  # fmt: skip
def test_the_answer_text_comes_from_the_first_field_that_has_one(answer, first_line):
    intro, _ = section(8, answer)  # no inference and no special renderer
    assert intro.split("\n")[0] == first_line


def test_product_links_are_written_with_their_titles_links_and_descriptions():
    links = [" B0A ", {"asin": "B0B", "href": " https://b ", "description": "说明", "source": "x"},
             {"title": "标题"}, {"asin": ""}, 3]  # fmt: skip
    intro, _ = section(8, {"productLinks": links})
    assert intro == "- B0A\n- B0B - https://b\nhttps://b\n说明\n- 标题"


def test_lone_list_marks_join_the_next_line_with_text():
    intro, _ = section(8, {"answer": "•\n\n   \n x \n-\n*\ny\n-"})
    assert intro == "- x\n- *\ny"


# The numbered split.


def test_numbered_headings_merge_and_their_own_text_is_dropped():
    text = "前言\n1、甲\na\n2、乙\nb\n1、丙\nc"
    assert bodies(6, text) == {1: "a\nc", 2: "b", 3: "无", 4: "无", 5: "无", 6: "无"}


@pytest.mark.parametrize(
    "line", ["1、", "01、x", "0、x", "1.x", "1，x", "100、x", "2023、2024款通用"]
)
def test_lines_that_are_no_numbered_heading_are_content(line):
    intro, subsections = section(6, {"answer": line})
    assert intro == line
    assert subsections == {n: "无" for n in range(1, 7)}


def test_a_two_digit_heading_writes_every_subsection_up_to_it():
    subsections = bodies(2, "10、其他\nx")
    assert list(subsections) == list(range(1, 11))
    assert subsections[10] == "x"
    assert subsections[5] == "无"


def test_model_years_stay_content_of_their_subsection():
    subsections = bodies(6, "1、产品定位\n2023、2024款通用\n3、x\n2、y")
    assert subsections[1] == "2023、2024款通用"
    assert len(subsections) == 6


# Cleaning a subsection's lines.


def test_labels_and_number_prefixes_are_dropped_anywhere_and_only_exactly():
    text = "1、当前\na\n问题逐项分析\n问题逐项分析：\n 产品定位 \n2、\n2. x"
    assert bodies(6, text)[1] == "a\n问题逐项分析：\n2. x"


@pytest.mark.parametrize(
    ("lines", "first_row"),
    [
        (["优先级", "图片序号", "核心价值", "P0"], ["P0", "", ""]),
        (["图片序号", "核心价值", "P0"], ["P0", "", ""]),
        (["优先级", "核心价值", "P0"], ["P0", "", ""]),
        (["图片序号", "优先级", "P0"], ["优先级", "P0", ""]),
        (["P0", "优先级"], ["P0", "优先级", ""]),
        (["优先级 ", "P0"], ["P0", "", ""]),
    ],
)
def test_the_tables_own_headers_are_dropped_only_at_the_top_in_their_order(lines, first_row):
    subsections = bodies(3, "3、优先级\n" + "\n".join(lines))
    assert subsections[3].split("\n")[2] == table(first_row)


# Table rows from plain lines.


SENTENCE = "这是一句没有任何标记也没有结尾标点的很长很长的说明文字它足足有四十个字那么长啊啊啊"


@pytest.mark.parametrize(
    ("subsection", "lines", "rows"),
    [
        ("4", ["L1", "L2", "L3", "L4", "L5"], [["L1", "L2"], ["L3", "L4<br>L5"]]),
        ("4", ["L1"], [["L1", ""]]),
        ("2", ["A", "B", "C", "D", "E", "F"], [["A", "B", "C", "D<br>E<br>F"]]),
        ("2", ["A", "B", "C", "D", SENTENCE, "- 注", "（附）", "E", "F", "G", "H"],
         [["A", "B", "C", f"D<br>{SENTENCE}<br>- 注<br>（附）"], ["E", "F", "G", "H"]]),
        ("2", ["A", "B", "C", "D", "结尾带句号。", "P1 优先", "x", "y", "z"],
         [["A", "B", "C", "D<br>结尾带句号。"], ["P1 优先", "x", "y", "z"]]),
        ("2", ["A|B", "C\\D", "E", "F"], [["A\\|B", "C\\\\D", "E", "F"]]),
    ],
)  # fmt: skip
def test_fixed_and_issue_rows(subsection, lines, rows):
    body = bodies(1, f"{subsection}、x\n" + "\n".join(lines))[int(subsection)]
    assert body.split("\n")[2:] == [table(row) for row in rows]


def test_row_start_rows_begin_at_their_marks_and_drop_the_intro():
    lines = ["前言", "第 1 点", "a", "b", "c", "d", "e", "f", "Bullet #2", "g"]
    body = bodies(2, "2、x\n" + "\n".join(lines))[2]
    assert body.split("\n")[2:] == [
        table(["第 1 点", "a", "b", "c", "d<br>e<br>f"]),
        table(["Bullet #2", "g", "", "", ""]),
    ]


def test_row_start_rows_without_a_mark_are_issue_rows():
    body = bodies(4, "2、x\nA\nB\nC\nD\nE\nF")[2]
    assert body.split("\n")[2:] == [table(["A", "B", "C", "D", "E<br>F"])]


def test_module_rows_start_at_latin_names_whatever_their_case():
    body = bodies(4, "2、x\nhero 模块\na\nMODULE 2\nb\nſtory模块\nc")[2]
    assert [line.split(" | ")[0] for line in body.split("\n")[2:]] == [
        "| hero 模块",
        "| MODULE 2",
        "| ſtory模块",
    ]


def test_review_summaries_are_pairs():
    body = bodies(5, "1、x\n维度一\n数据一\n维度二")[1]
    assert body.split("\n")[2:] == [table(["维度一", "数据一"]), table(["维度二", ""])]


# Content renderers.


@pytest.mark.parametrize(
    ("lines", "body"),
    [
        (["T", "（共约 50 字符）", "X"], "> T\n\n**共约 50 字符**\nX"),
        (["(共约 50 字符)"], "**共约 50 字符**"),
        (["T", "U", "V"], "> T\n\nU\nV"),
    ],
)
def test_the_current_title(lines, body):
    assert bodies(1, "1、x\n" + "\n".join(lines))[1] == body


def test_the_suggested_title_and_its_comparison():
    assert bodies(1, "3、x\nT")[3] == "> **T**"
    assert (
        bodies(1, "3、x\nT\nStep 1 改\nX")[3] == "> **T**\n\n#### 优化对比说明\n#### Step 1 改\nX"
    )


NAMED = [f"Title {n}: 内容" for n in range(1, 10)]


@pytest.mark.parametrize(
    ("lines", "body"),
    [
        (["1.", "A", "Bullet 2: B"], "#### Bullet 1：A\n#### Bullet 2：B"),
        (["bullet #3"], "#### Bullet 3"),
        (["说明", "7、"], "说明"),
        (["说明", "7)"], "说明\n\n7)"),
        (NAMED, "\n\n".join([f"#### Bullet {n}：{line}" for n, line in enumerate(NAMED[:8], 1)]
                             + NAMED[8:])),
    ],
)  # fmt: skip
def test_bullet_points(lines, body):
    assert bodies(2, "1、x\n" + "\n".join(lines))[1] == body


def test_summary_bullets():
    long = "这是一句很长的说明，它以句号结尾。"
    text = "\n".join([long, "- a", "短标题", long, "二" * 28, "三" * 29, "结尾冒号："])
    assert bodies(7, "4、x\n" + text)[4] == "\n".join(
        [
            long,
            "- a",
            f"- **1** 短标题 {long}",
            f"- **2** {'二' * 28} {'三' * 29}",
            "- **3** 结尾冒号：",
        ]
    )


def test_plain_lines_set_steps_apart():
    assert bodies(6, "1、x\na\nstep 2 x\n- Step 1")[1] == "a\n\n#### step 2 x\n- Step 1"
    assert bodies(6, "1、x\nStep 1 a")[1] == "#### Step 1 a"


WHITE_SPACE = [chr(c) for c in range(0x3001) if chr(c).isspace()]


@pytest.mark.parametrize("space", WHITE_SPACE)
def test_lines_are_trimmed_of_all_the_interpreters_white_space(space):
    assert bodies(6, f"1、x\n{space}a{space}")[1] == "a"


@pytest.mark.parametrize("other", ["\u200b", "\u180e", "\ufeff", "\x1b", "\u3001"])
def test_other_characters_stay_at_the_ends_of_lines(other):
    assert bodies(6, f"1、x\n{other}a{other}")[1] == f"{other}a{other}"
