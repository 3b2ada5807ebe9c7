"""Text from the diagnosis stays text: cells and headings keep to their line, and no answer can
write the report's own structure."""

import re

import pytest
from kelvra.amazon_rufus.services.pellomar import Pellomar

from support.rufus_report import bodies, report_of, section

# Every line end that `str.splitlines` knows, and so the report's final normalisation too.
LINE_ENDS = ["\n", "\r\n", "\r", "\v", "\f", "\x1c", "\x1d", "\x1e", "\x85", "\u2028", "\u2029"]

# Lines that would open a heading, an HTML block or comment, a code fence or a table, or draw a
# rule or underline the line above into a heading, each with how the report writes it.
STRUCTURE = [
    ("# ASIN B0FORGED Listing 优化诊断报告", r"\# ASIN B0FORGED Listing 优化诊断报告"),
    ("## 8. 伪造", r"\## 8. 伪造"),
    ("### 5、伪造", r"\### 5、伪造"),
    ("#### Bullet 9：伪造", r"\#### Bullet 9：伪造"),
    ("<!-- 其后全被隐藏", r"\<!-- 其后全被隐藏"),
    ("<script>alert(1)</script>", r"\<script>alert(1)\</script>"),
    ("```", r"\```"),
    ("~~~ python", r"\~~~ python"),
    ("| 伪造 | 表格 |", r"\| 伪造 | 表格 |"),
    ("--- | ---", r"\--- | ---"),
    ("---", r"\---"),
    ("* * *", r"\* * *"),
    ("___", r"\___"),
    ("===", r"\==="),
    ("- - -", r"\- - -"),
]


def within_a_line(line):
    """How a line of STRUCTURE is written where it stands after other text: only its HTML is
    kept from opening."""
    return dict(STRUCTURE)[line] if line.startswith("<") else line


def structured(subsection, **report):
    sections = [{"subsections": [subsection]}]
    return Pellomar().format_data({"diagnosis_report": {"sections": sections, **report}})


def headings(report):
    return [line for line in report.split("\n") if line.startswith("#")]


def cells(line):
    return re.split(r"(?<!\\)\|", line)[1:-1]


@pytest.mark.parametrize("end", LINE_ENDS, ids=repr)
def test_a_cell_keeps_every_line_end_on_its_row(end):
    value = f"甲{end}乙{end}{end}{end}丙"
    report = structured({"table": {"headers": ["h", "k"], "rows": [[value, "x"]]}})
    assert "\n| 甲<br>乙<br><br>丙 | x |\n" in report
    if end not in "\r\n":  # the answer's own lines end only at these; the others stay inside
        rows = bodies(1, f"2、标题\n关键词{end}堆砌\n标题过长\n搜索词\n缩短")[2].split("\n")[2:]
        assert rows == ["| 关键词<br>堆砌 | 标题过长 | 搜索词 | 缩短 |"]


@pytest.mark.parametrize("end", LINE_ENDS, ids=repr)
def test_an_asin_or_a_title_with_a_line_end_stays_on_its_heading(end):
    asin = f"b0abc{end}# ASIN B0FORGED"
    assert report_of(["a"], asin=asin).startswith(
        "# ASIN B0ABC # ASIN B0FORGED Listing 优化诊断报告\n\n## 1. "
    )
    blocks = [
        {"type": "heading", "text": f"块{end}## 9. 伪造"},
        {"type": "bullet", "label": "L", "title": f"T{end}### 9、伪造"},
    ]
    report = Pellomar().format_data(
        {
            "asin": f"b0{end}x",
            "diagnosis_report": {
                "sections": [
                    {
                        "title": f"甲 {end} ## 9. 伪造",
                        "subsections": [{"title": f"乙{end}### 9、伪造", "blocks": blocks}],
                    }
                ]
            },
        }
    )
    assert headings(report) == [
        "# ASIN B0 X Listing 优化诊断报告",
        "## 1. 甲 ## 9. 伪造",
        "### 1、乙 ### 9、伪造",
        "#### 块 ## 9. 伪造",
        "#### L：T ### 9、伪造",
    ]


@pytest.mark.parametrize(("line", "written"), STRUCTURE)
def test_answer_lines_cannot_write_the_reports_structure(line, written):
    answer = f"正文\n{line}\n  {line}\n结尾"
    intro, _ = section(8, {"answer": answer})  # plain lines
    assert intro == f"正文\n{written}\n{written}\n结尾"
    assert bodies(6, f"1、标题\n{line}\n2、标题\n{line}")[2] == written
    # Hidden behind a line end that only the final normalisation knows.
    assert bodies(6, f"1、标题\n正文\u2028{line}")[1] == f"正文\n{written}"
    title, _, *notes = bodies(1, f"1、标题\n当前标题\n{line}\n{line}\u2029{line}")[1].split("\n")
    assert notes == [written] * 3
    assert bodies(2, f"1、标题\n{line}")[1] == written
    # An answer's display blocks: their texts are escaped, their own heading and table are kept.
    blocks = [f"正文\n{line}", {"type": "heading", "text": line},
              {"type": "table", "headers": [line], "rows": [[line]]}]  # fmt: skip
    intro, _ = section(8, {"blocks": blocks})
    inline = within_a_line(line)
    cell = inline.replace("|", "\\|")
    assert intro.split("\n") == ["正文", written, f"#### {inline}", f"| {cell} |", "| --- |",
                                  f"| {cell} |"]  # fmt: skip


@pytest.mark.parametrize(
    ("line", "written"),
    [
        ("> ## 8. 伪造", r"> \## 8. 伪造"), ("> > ```", r"> > \```"), ("- # 伪造", r"- \# 伪造"),
        ("*\t<!-- 隐藏", "*\t\\<!-- 隐藏"), ("12) | 伪造 |", r"12) \| 伪造 |"),
        ("+ ---", r"+ \---"), ("- 要点", "- 要点"), ("1.5 # 不是列表", "1.5 # 不是列表"),
        ("-# 不是列表", "-# 不是列表"),
        # A rule needs three marks; "- -" is a list item that holds an underline's "-".
        ("- -", r"- \-"), ("> --", r"> \--"), ("1. =", r"1. \="), ("= =", "= ="),
        ("- * *", "- * *"), ("* * * *", r"\* * * *"),
    ],
)  # fmt: skip
def test_structure_behind_a_quote_or_list_mark_is_written_as_text(line, written):
    intro, _ = section(8, {"answer": f"正文\n{line}"})
    assert intro == f"正文\n{written}"
    quoted = structured({"blocks": [{"type": "quote", "text": line}]})
    assert quoted.endswith(f"\n\n> {written}\n")


@pytest.mark.parametrize(
    ("subsection", "line", "quoted"),
    [
        (1, "## 8. 伪造", r"> \## 8. 伪造"), (1, "```", r"> \```"), (1, "- - -", r"> \- - -"),
        (1, "- -", r"> - \-"), (1, "<!-- 隐藏", r"> \<!-- 隐藏"),
        (3, "* *", r"> \*** ***"), (3, "_", "> **_**"),  # in bold, "_" is no rule
    ],
)  # fmt: skip
def test_the_quoted_titles_hold_only_text(subsection, line, quoted):
    """The current title and the suggested one are quoted, and their quote holds only text."""
    assert bodies(1, f"{subsection}、标题\n{line}")[subsection] == quoted


def test_summary_lines_cannot_write_the_reports_structure():
    summary = bodies(7, "4、标题\n- - -\n## 8. 伪造的一句话。\n```python 代码里的一整句话。")[4]
    assert summary == "\\- - -\n\\## 8. 伪造的一句话。\n\\```python 代码里的一整句话。"


@pytest.mark.parametrize(("line", "written"), STRUCTURE)
def test_structured_texts_cannot_write_the_reports_structure(line, written):
    block_list = {"type": "list", "items": [f"项{line}", {"prefix": "P", "text": f"t\n{line}"}]}
    subsection = {
        "blocks": [f"正文\n{line}", {"type": "paragraph", "text": [f"甲\n{line}", line]},
                   {"type": "quote", "text": line}, block_list]
    }  # fmt: skip
    report = structured(subsection)
    body = report.split("### 1、当前标题内容\n\n", 1)[1]
    assert body == (
        f"正文\n{written}\n\n甲\n{written}\n{written}\n\n> {written}\n\n"
        f"- 项{within_a_line(line)}\n- **P** t\n{written}\n"
    )
    assert structured({"text": f"{line}\n{line}"}).endswith(f"\n\n{written}\n{written}\n")


def test_the_reports_own_structure_is_still_written():
    report = report_of(
        [
            {"answer": "1、标题\nT\n2、标题\n关键词\n过长\n依据\n缩短"},
            None,
            None,
            None,
            None,
            None,
            None,
        ]
    )
    lines = report.split("\n")
    assert lines.count("---") == 6
    assert len([line for line in lines if line.startswith("## ")]) == 7
    assert "| 问题类型 | 具体问题 | 问题依据 | 建议修改 |" in lines
    assert "| 关键词 | 过长 | 依据 | 缩短 |" in lines
    assert "- 要点" in bodies(7, "4、标题\n- 要点")[4].split("\n")


# Markup that a viewer runs wherever it stands in a line.
MARKUP = [
    "<script>alert(1)</script>",
    "<img src=x onerror=alert(1)>",
    "<a href='javascript:alert(1)'>看</a>",
    "</div>",
    "<!-- 隐藏",
    "<!DOCTYPE html>",
    "<?php echo 1 ?>",
    "<javascript:alert(1)>",
    "\\\\<b>粗</b>",  # an even run of backslashes escapes only itself
]


def raw_markup(report):
    """Each "<" of the report that would open markup, with no backslash to escape it."""
    found = []
    for match in re.finditer(r"(\\*)<(?=[A-Za-z/!?])", report):
        if len(match.group(1)) % 2 == 0 and not report.startswith("<br>", match.end() - 1):
            found.append(report[match.start() : match.start() + 24])
    return found


@pytest.mark.parametrize("markup", MARKUP)
def test_no_markup_opens_after_other_text(markup):
    text = f"正文 {markup} 结尾"
    answers = [
        {"answer": f"1、标题\n{text}\n2、标题\n{text}\n{text}\n依据\n{text}"},
        {"answer": f"3、标题\n- {text}\n> {text}\n1. {text}"},
        None,
        None,
        {"answer": f"1、标题\n{text}\n好评：{text}"},
        None,
        {"answer": f"{text}\n4、标题\n{text}"},
    ]
    blocks = [text, {"type": "heading", "text": text}, {"type": "bullet", "label": text,
              "title": text, "text": text}, {"type": "quote", "text": text},
              {"type": "list", "items": [text, {"prefix": text, "text": text}]},
              {"type": "table", "headers": [text], "rows": [[text, f"甲\n{text}"]]}]  # fmt: skip
    reports = [
        report_of(answers, asin=f"B0 {markup}"),
        report_of([{"blocks": blocks}]),
        structured({"title": text, "blocks": blocks, "text": text}, title=text),
    ]
    assert [raw_markup(report) for report in reports] == [[], [], []]
    written = markup.split("<")[1]  # what stands between its first two marks
    assert all(report.count(written) >= 5 for report in reports)


def test_text_that_opens_no_markup_is_written_as_it_stands():
    text = "价格 < 10 且 3<5，a <= b，<br> 换行，\\<b> 已转义"
    intro, _ = section(8, {"answer": f"正文 {text}"})
    assert intro == f"正文 {text}"
