"""The Markdown report of a Rufus listing diagnosis, from the answers Rufus gave.

Each answer is free text, numbered the way Rufus numbers it, and answers one section. The report
gives each section its fixed title and subsections, and turns the lists that belong in a table
into Markdown tables.

    .venv/bin/python examples/rufus_report.py
"""

from kelvra.amazon_rufus.services.pellomar import DIAGNOSIS_SECTION_TITLES, Pellomar

TITLE_ANSWER = """以下是诊断：
1、当前标题内容
Kids Twin Bed Frame
（共约 19 字符）
2、问题逐项分析
问题类型
具体问题
关键词
缺少材质
竞品标题
加入 Solid Wood
3、建议
Solid Wood Kids Twin Bed Frame"""


def main() -> None:
    report = Pellomar().format_data({"asin": "b0kettle1", "answers": [{"answer": TITLE_ANSWER}]})
    print(report)
    assert report.startswith("# ASIN B0KETTLE1 ")
    assert f"## 1. {DIAGNOSIS_SECTION_TITLES[1]}" in report
    assert "| 关键词 | 缺少材质 | 竞品标题 | 加入 Solid Wood |" in report


if __name__ == "__main__":
    main()
