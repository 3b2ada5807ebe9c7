"""The report of a structured diagnosis: numbering, bodies and display blocks."""

import re

import pytest
from kelvra.amazon_rufus.services.pellomar import DIAGNOSIS_SECTION_TITLES, Pellomar


def structured(sections):
    return Pellomar().format_data({"diagnosis_report": {"sections": sections}})


def headings(report):
    return re.findall(r"^##+ .*$", report, re.MULTILINE)


def body(subsection, section_index=9):
    """The body of one subsection, in a section without fixed tables."""
    report = structured([{"index": section_index, "subsections": [subsection]}])
    return report.split("\n### ", 1)[1].split("\n", 1)[1].strip("\n")


H = {n: f"## {n}. {title}" for n, title in DIAGNOSIS_SECTION_TITLES.items()}


@pytest.mark.parametrize(
    ("sections", "written"),
    [
        ({"2": {}, "1": {}}, [H[1], H[2]]),
        ({"a": {}, "b": {"title": "乙"}}, [H[1], "## 2. 乙"]),
        ({"a": {"index": 5}, "b": {}}, [H[2], H[5]]),
        ({"a": {"index": "x"}, "b": {}}, [H[2], H[2]]),
        ([{"index": 2}, {"index": 1}], [H[2], H[1]]),
        ([{}, "skip", {"index": "x"}], [H[1], H[2]]),
        ([{"index": "٣"}, {"index": " +０７ "}, {"index": "1_0", "title": 0}],
         [H[3], H[7], "## 10. 模块10"]),
        ([{"index": 1}, {"index": 1}], [H[1], H[1]]),
        ([{"index": 10**30}], [f"## {10**30}. 模块{10**30}"]),
    ],
)  # fmt: skip
def test_sections_are_numbered_by_their_index_or_their_place(sections, written):
    assert headings(structured(sections)) == written


@pytest.mark.parametrize("sections", ["1", [], ["a", 1], {"1": "a"}, None])
def test_a_report_without_a_usable_section_falls_back_to_the_answers(sections):
    data = {"diagnosis_report": {"sections": sections}, "answers": [{"answer": "回答"}]}
    assert Pellomar().format_data(data).startswith("# ASIN UNKNOWN Listing 优化诊断报告\n\n## 1. ")
    assert structured(sections) == ""


def test_a_section_without_subsections_is_its_heading_and_the_separator():
    report = structured([{"title": "甲"}, {"title": "乙", "subsections": [{"index": 2}]}])
    assert report == (
        "# ASIN UNKNOWN Listing 优化诊断报告\n\n## 1. 甲\n\n---\n\n"
        "## 2. 乙\n\n### 2、问题逐项分析\n\n无\n"
    )


def test_subsection_titles_come_from_their_section():
    report = structured([{"index": 6, "subSections": {"5": {}, "x": {"title": " 自定 "}}}])
    assert headings(report)[1:] == ["### 2、自定", "### 5、竞品差距与机会点"]


@pytest.mark.parametrize(
    ("subsection", "written"),
    [
        ({"blocks": [], "text": "文本"}, "无"),
        ({"text": []}, "无"),
        ({"text": "", "content": " ", "summary": "摘要"}, "摘要"),
        ({"text": ["a", None, {"type": "quote", "text": "q"}, ["x"], 3.0]},
         "a\nNone\n> q\n['x']\n3.0"),
        ({"content": {"k": 1}}, "{'k': 1}"),
        ({"text": 1e16}, "1e+16"),
        ({"blocks": ["x", {"type": "list"}, "y", "", "z"]}, "x\n\ny\n\nz"),
        ({"blocks": [{"type": "heading", "text": "h"}]}, None),
        ({"blocks": [{"type": "bullet", "body": "b"}]}, "b"),
        ({"blocks": [{"type": "bullet", "label": "L", "content": ["c"]}]}, "#### L\nc"),
        ({"blocks": [{"type": "quote", "content": "a\n\n b"}]}, "> a\n>\n>  b"),
        ({"blocks": [{"type": " TEXT ", "value": "v"}, {"type": "note", "content": "n"}]},
         "v\n\nn"),
        ({"blocks": [{"type": "list", "items": [{"prefix": "A"}, None, "", {"text": "t"}]}]},
         "- **A**\n- None\n- t"),
        ({"rows": [{"a": 1, "b": 0}, ["x"], "skip"]},
         "| a | b |\n| --- | --- |\n| 1 |  |\n| x |  |"),
        ({"table": {"headers": ["h"], "rows": [{}, [], "s"]}}, "| h |\n| --- |\n|  |\n|  |"),
        ({"table": {"headers": ["h"], "rows": ["s"]}}, "| h |\n| --- |\n| 无 |"),
        ({"table": {"headers": ["h"], "rows": "s"}, "text": "回退"}, "回退"),
        ({"table": {"headers": [" "], "rows": [{"k": "v"}]}}, "| k |\n| --- |\n| v |"),
    ],
)  # fmt: skip
def test_a_subsection_prefers_its_table_then_its_blocks_then_its_values(subsection, written):
    if written is None:  # the heading levels
        levels = [(9, "######"), (5, "#####"), (3, "####"), (0, "####"), ("-3", "####"),
                  (None, "####"), ("x", "####")]  # fmt: skip
        for level, hashes in levels:
            subsection["blocks"][0]["level"] = level
            assert body(subsection) == f"{hashes} h"
        return
    assert body(subsection) == written


def test_an_empty_table_takes_its_headers_from_the_schema():
    assert body({"index": 2, "table": {"headers": [], "rows": []}}, section_index=1) == (
        "| 问题类型 | 具体问题 | 问题依据 | 建议修改 |\n| --- | --- | --- | --- |\n| 无 |  |  |  |"
    )
