"""A chat-completions endpoint on loopback, and the answers it can give."""

import json
import threading
from collections.abc import Callable, Iterable
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

from kelvra.feedback.services.insight import InsightModelConfig, OpenAICompatibleInsightClient

Body = bytes | Iterable[bytes]  # an iterable is sent as it comes, until the client hangs up
Answer = tuple[int, Body] | Callable[[dict], tuple[int, Body]]


def completion(content: str | dict) -> tuple[int, bytes]:
    """A chat-completions answer whose message holds `content` (a dict is written as JSON)."""
    text = content if isinstance(content, str) else json.dumps(content, ensure_ascii=False)
    return 200, json.dumps({"choices": [{"message": {"content": text}}]}).encode()


def classify_all(module="app", problem_key="crash", confidence=0.9, **texts):
    """An answer that classifies every record of the request alike."""

    def answer(request: dict) -> tuple[int, bytes]:
        document = json.loads(request["messages"][1]["content"])
        return completion(
            {
                "classifications": [
                    {
                        "batch_ref": record["batch_ref"],
                        "module": module,
                        "problem_key": problem_key,
                        "problem_category": texts.get("category", "崩溃"),
                        "problem_summary": texts.get("summary", "应用崩溃"),
                        "recommended_work": texts.get("work", "修复崩溃"),
                        "confidence": confidence,
                    }
                    for record in document["feedbacks"]
                ]
            }
        )

    return answer


class ChatServer:
    """A chat-completions endpoint on loopback that gives the scripted answers in turn."""

    def __init__(self):
        self.answers: list[Answer] = []
        self.fallback: Answer | None = None
        self.requests: list[dict] = []
        self.raw_bodies: list[bytes] = []
        self.headers: list[dict] = []
        self.streamed_bytes = 0
        server = self

        class Handler(BaseHTTPRequestHandler):
            def do_POST(self):
                body = self.rfile.read(int(self.headers["Content-Length"]))
                server.raw_bodies.append(body)
                server.headers.append(dict(self.headers))
                request = json.loads(body)
                server.requests.append(request)
                answer = server.answers.pop(0) if server.answers else server.fallback
                status, payload = answer(request) if callable(answer) else answer
                self.send_response(status)
                if 300 <= status < 400:
                    self.send_header("Location", "/elsewhere")
                self.send_header("Content-Type", "application/json")
                if isinstance(payload, bytes):
                    self.send_header("Content-Length", str(len(payload)))
                    self.end_headers()
                    self.wfile.write(payload)
                    return
                self.end_headers()  # no length: the body ends when the connection does
                try:
                    for chunk in payload:
                        self.wfile.write(chunk)
                        server.streamed_bytes += len(chunk)
                except (BrokenPipeError, ConnectionResetError):
                    pass

            def log_message(self, *args):
                pass

        self.http = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.endpoint = f"http://127.0.0.1:{self.http.server_port}/v1/chat/completions"
        threading.Thread(target=self.http.serve_forever, args=(0.05,), daemon=True).start()

    def script(self, *answers: Answer) -> "ChatServer":
        self.answers = list(answers)
        return self

    def client(self, batch_size=100, api_key="sk-test-key-123456") -> OpenAICompatibleInsightClient:
        return OpenAICompatibleInsightClient(
            InsightModelConfig(self.endpoint, api_key, "test-model", batch_size)
        )

    def documents(self) -> list[dict]:
        return [json.loads(request["messages"][1]["content"]) for request in self.requests]
