"""The demo script, run as the user runs it."""

import calendar
import os
import re
import subprocess
import sys
from pathlib import Path

import pytest

SCRIPT = Path(__file__).resolve().parents[2] / "examples" / "ask.py"


def ask(question=None):
    environment = dict(os.environ, Q=question or "")
    done = subprocess.run(
        [sys.executable, str(SCRIPT)], env=environment, capture_output=True, text=True, timeout=120
    )
    assert done.returncode == 0, done.stderr
    return done.stdout


def test_the_sample_questions_show_rows_currencies_and_an_ask():
    output = ask()
    assert output.count("问：") == 5
    assert "[USD]" in output and "[CAD]" in output
    assert "部门“销售三部”没有唯一完整等值的授权成员" in output
    stock = output.split("问：昨天各ASIN的可售库存和在途库存")[1]
    assert "数据集：FBA库存快照" in stock and "ASIN        可售库存  在途库存" in stock


@pytest.mark.parametrize(
    ("question", "shown"),
    [
        ("上个月B0C1234567的ASIN销售额", "商品 ID 按原文字面锁定为 B0C1234567"),
        ("图表 uuid: 3fa85f64-5717-4562-b3fc-2c963f66afa6", "kelvra query chart --uuid"),
        ("你好", "需要确认"),
    ],
)
def test_a_question_of_ones_own_is_answered_whatever_its_outcome(question, shown):
    assert shown in ask(question)


def test_a_rank_a_day_and_a_row_a_day_are_shown_as_asked():
    bottom = ask("上月各ASIN销售额后3名")
    amounts = [float(v.replace(",", "")) for v in re.findall(r"B0[0-9A-Z]{8}\s+([\d,.]+)", bottom)]
    assert len(amounts) == 3 and amounts == sorted(amounts)
    assert re.search(r"时间：(\d{4})-11-11：\1-11-11 ~ \1-11-11", ask("11月11日的销售额"))
    from kelvra.query.services.planner import time_scope

    first = time_scope.clock._today().replace(day=1)
    year, month = (first.year, first.month - 1) if first.month > 1 else (first.year - 1, 12)
    daily = ask("上月每天的销售额")
    days = re.findall(rf"^  {year}-{month:02d}-\d\d  ", daily, flags=re.M)
    assert len(days) == calendar.monthrange(year, month)[1]


def test_a_question_per_week_is_shown_as_rows_by_day_and_how_to_total_them():
    from kelvra.query.services.planner import time_scope

    first = time_scope.clock._today().replace(day=1)
    year, month = (first.year, first.month - 1) if first.month > 1 else (first.year - 1, 12)
    weekly = ask("上个月每周的销售额分别是多少")
    days = re.findall(rf"^  {year}-{month:02d}-\d\d  ", weekly, flags=re.M)
    assert len(days) == calendar.monthrange(year, month)[1]
    assert "须按 ISO 周（周一至周日）相加得到每周的数值" in weekly
