"""Whole listing-diagnosis reports, which writer makes them, and what any input gives."""

import json
import re
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import pytest
from hypothesis import HealthCheck, given, settings
from hypothesis import strategies as st
from kelvra.amazon_rufus.services.pellomar import (
    DIAGNOSIS_SECTION_TITLES,
    DIAGNOSIS_SUBSECTIONS,
    DIAGNOSIS_TABLE_SCHEMAS,
    Pellomar,
)

REPORTS = Path(__file__).parent / "reports"


def format_data(data):
    return Pellomar().format_data(data)


@pytest.mark.parametrize("name", ["structured", "numbered", "free_form"])
def test_a_diagnosis_gives_its_whole_report(name):
    data = json.loads((REPORTS / f"{name}.json").read_text(encoding="utf-8"))
    expected = (REPORTS / f"{name}.md").read_text(encoding="utf-8")
    assert format_data(data) == expected


def test_the_fixed_tables_are_published():
    assert list(DIAGNOSIS_SECTION_TITLES) == [1, 2, 3, 4, 5, 6, 7]
    assert DIAGNOSIS_SECTION_TITLES[4] == "A+ 内容信任增强分析"
    assert {section: len(titles) for section, titles in DIAGNOSIS_SUBSECTIONS.items()} == {
        1: 4,
        2: 4,
        3: 4,
        4: 4,
        5: 4,
        6: 6,
        7: 4,
    }
    assert DIAGNOSIS_SUBSECTIONS[6][5] == "竞品差距与机会点"
    assert list(DIAGNOSIS_TABLE_SCHEMAS) == [
        (1, 2), (1, 4), (2, 2), (3, 2), (3, 3), (4, 2), (4, 3), (5, 1), (5, 2), (5, 3), (7, 2),
    ]  # fmt: skip
    assert DIAGNOSIS_TABLE_SCHEMAS[(3, 3)] == {
        "headers": ["优先级", "图片序号", "核心价值"],
        "mode": "priority",
    }
    assert DIAGNOSIS_TABLE_SCHEMAS[(4, 2)]["row_start"] == "^(?:模块|Module|[A-Za-z0-9+ ]+模块)"


USABLE = {"sections": [{"title": "结构化"}]}
ANSWERS = {"answers": [{"answer": "回答一"}, {"answer": "回答二"}]}


@pytest.mark.parametrize(
    ("data", "writer"),
    [
        ({}, None),
        ({"diagnosis_report": {}, "diagnosisReport": USABLE}, "structured"),
        ({"listingOptimizationReport": USABLE, **ANSWERS}, "structured"),
        ({"diagnosis_report": "文本报告", "diagnosisReport": USABLE, **ANSWERS}, "answers"),
        ({"diagnosis_report": "文本报告", "diagnosisReport": USABLE}, None),
        ({"diagnosis_report": {"sections": []}, **ANSWERS}, "answers"),
        ({"diagnosis_report": {"sections": "1"}, "answers": {"1": "回答"}}, None),
        ({"answers": "回答"}, None),
        ({"answers": []}, None),
    ],
)
def test_the_structured_report_wins_only_when_it_is_usable(data, writer):
    report = format_data(data)
    if writer is None:
        assert report == ""
    elif writer == "structured":
        assert report == "# ASIN UNKNOWN Listing 优化诊断报告\n\n## 1. 结构化\n"
    else:
        assert report.count("\n## ") == 2
        assert "回答一" in report


def test_the_diagnosis_result_is_not_changed():
    data = json.loads((REPORTS / "structured.json").read_text(encoding="utf-8"))
    before = json.dumps(data, sort_keys=True)
    format_data(data)
    assert json.dumps(data, sort_keys=True) == before


def test_a_result_that_is_no_dict_is_refused():
    with pytest.raises(TypeError):
        format_data([{"answers": ["a"]}])


def test_blocks_nested_past_the_interpreters_limit_raise_a_recursion_error():
    block = {"type": "paragraph", "text": "最深处"}
    for _ in range(100_000):
        block = {"type": "paragraph", "text": [block]}
    with pytest.raises(RecursionError):
        format_data({"diagnosis_report": {"sections": [{"subsections": [{"blocks": [block]}]}]}})


KEYS = st.sampled_from(
    [
        "asin", "answers", "diagnosis_report", "sections", "subsections", "children", "index",
        "title", "table", "headers", "rows", "blocks", "type", "text", "content", "value",
        "summary", "items", "prefix", "label", "body", "level", "answer", "productLinks",
        "summaryText", "isSuccess", "href", "description", "1", "2",
    ]
)  # fmt: skip
TYPES = st.sampled_from(["paragraph", "quote", "heading", "list", "table", "bullet", "其他"])
TEXTS = st.one_of(
    st.text(max_size=30),
    st.sampled_from(
        [
            "1、当前标题",
            "第一点：A",
            "图 1｜主图",
            "模块 2",
            "① 评论",
            "| a | b |",
            "•",
            "## 9. 伪造",
            "a\u2028# ASIN X",
            "<!--",
            "```",
            "---",
            "b\x85### 9、伪造",
        ]
    ),  # fmt: skip
    TYPES,
)
JSON = st.recursive(
    st.one_of(st.none(), st.booleans(), st.integers(), st.floats(allow_nan=False), TEXTS),
    lambda children: st.one_of(
        st.lists(children, max_size=5), st.dictionaries(KEYS, children, max_size=6)
    ),
    max_leaves=40,
)
RESULTS = st.dictionaries(
    st.sampled_from(["asin", "answers", "diagnosis_report", "diagnosisReport"]), JSON, max_size=3
)


@settings(max_examples=300, deadline=None, suppress_health_check=[HealthCheck.too_slow])
@given(RESULTS)
def test_any_json_shaped_result_gives_a_well_formed_report(data):
    report = format_data(data)
    assert isinstance(report, str)
    if not report:
        return
    lines = report.split("\n")
    assert lines[0].startswith("# ASIN ") and " Listing 优化诊断报告\n" in report
    assert report.endswith("\n") and not report.endswith("\n\n")
    assert "\n\n\n" not in report and "\r" not in report
    assert all(line == line.rstrip() for line in lines)
    assert re.search(r"^## -?\d+\.", report, re.MULTILINE)  # a section numbered -1 is written so
    # Only the report writes its structure: its headings, and no comment or fence of an answer.
    assert [line for line in lines if line.startswith("# ")] == [lines[0]]
    assert all(re.match(r"## -?\d+\.( |$)", line) for line in lines if line.startswith("## "))
    assert all(re.match(r"### -?\d+、", line) for line in lines if line.startswith("### "))
    assert not any(line.startswith(("<", "```", "~~~")) for line in lines)


class Nested:
    """A cell whose text is itself a report, written while the outer one is being written."""

    def __init__(self, pause=0.0):
        self.pause = pause

    def __str__(self):
        time.sleep(self.pause)  # lets another thread write its report meanwhile
        return format_data({"answers": [{"answer": "内层"}]}).split("\n")[0]


def report_with_cell(cell):
    table = {"headers": ["h"], "rows": [["外层" * 10], [cell], ["之后"]]}
    return format_data({"diagnosis_report": {"sections": [{"subsections": [{"table": table}]}]}})


def test_a_report_written_inside_another_leaves_both_whole():
    report = report_with_cell(Nested())
    rows = "| " + "外层" * 10 + " |\n| # ASIN UNKNOWN Listing 优化诊断报告 |\n| 之后 |\n"
    assert rows in report


def test_threads_that_write_reports_at_once_get_their_own():
    expected = report_with_cell(Nested())
    with ThreadPoolExecutor(max_workers=4) as pool:
        reports = list(pool.map(lambda _: report_with_cell(Nested(pause=0.01)), range(8)))
    assert reports == [expected] * 8
