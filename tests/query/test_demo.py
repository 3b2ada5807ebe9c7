"""The demo script, run as the user runs it."""

import os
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
