"""Prioritised problems from the user feedback of two periods.

The manager redacts each feedback, sends only the whitelisted text to a classification model in
batches, keeps what the model taught in a problem taxonomy on disk, and counts, scores and sorts
the problems and modules across the periods. The model here is a fake that classifies by keyword;
a real one is `OpenAICompatibleInsightClient`, or any object with a `config` and `classify`.

    .venv/bin/python examples/feedback_insight.py
"""

import tempfile
from pathlib import Path

from kelvra.feedback.services.insight import (
    FeedbackInsightManager,
    FeedbackTaxonomyStore,
    InsightModelConfig,
)


class KeywordModel:
    """Stands in for the chat-completions model: login problems and export problems."""

    config = InsightModelConfig(endpoint="http://model.invalid", api_key="unused", model="fake")

    def __init__(self) -> None:
        self.seen: list[str] = []

    def classify(self, feedbacks: list[dict], existing_problem_taxonomy: list[dict]) -> list:
        answers = []
        for feedback in feedbacks:
            text = " ".join(str(feedback.get(key, "")) for key in ("title", "content"))
            self.seen.append(text)
            login = "登录" in text
            answers.append(
                {
                    "feedback_uuid": feedback["feedback_uuid"],
                    "module": "account" if login else "export",
                    "problem_key": "login_fails" if login else "export_empty",
                    "problem_category": "登录" if login else "导出",
                    "problem_summary": "无法登录" if login else "导出文件为空",
                    "recommended_work": "检查登录流程" if login else "检查导出任务",
                    "confidence": 0.9,
                }
            )
        return answers


def feedback(uuid: str, title: str, user: str) -> dict:
    return {"feedback_uuid": uuid, "title": title, "user_id": user, "severity": "high"}


def main(home: Path) -> None:
    model = KeywordModel()
    manager = FeedbackInsightManager(model, FeedbackTaxonomyStore(home / "taxonomy.json"))
    result = manager.analyze(
        {
            "current_feedbacks": [
                feedback("c1", "登录失败，请联系 ann@example.com", "u1"),
                feedback("c2", "还是无法登录", "u2"),
                feedback("c3", "导出的表格是空的", "u1"),
            ],
            "comparison_feedbacks": [feedback("p1", "导出没有数据", "u3")],
        }
    )
    assert not any("ann@example.com" in text for text in model.seen)
    print("the model saw:", model.seen[0])
    for problem in result["problems"]:
        print(
            f"{problem['priority']} {problem['module']}/{problem['problem_key']}: "
            f"{problem['current_count']} now, {problem['previous_count']} before"
        )


if __name__ == "__main__":
    with tempfile.TemporaryDirectory() as folder:
        main(Path(folder))
