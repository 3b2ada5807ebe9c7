"""Writes the type stubs of built modules from their run-time signatures.

Usage: write_stubs.py SITE OUTPUT DOTTED_NAME...
"""

import dataclasses
import importlib
import inspect
import sys
import textwrap
import types
import typing
from collections.abc import Iterator
from pathlib import Path


class Source(str):
    """Text that a signature prints as it stands."""

    __repr__ = str.__str__


class Stub:
    def __init__(self, module: types.ModuleType) -> None:
        self.module = module
        self.imports = {"typing"}

    def render(self) -> str:
        body = [
            line
            for name, value in vars(self.module).items()
            if not name.startswith("_")
            for line in self.member(name, value)
        ]
        return "\n".join([*(f"import {name}" for name in sorted(self.imports)), "", *body, ""])

    def member(self, name: str, value: object) -> Iterator[str]:
        if isinstance(value, staticmethod):
            yield "@staticmethod"
            yield from self.function(name, value.__func__)
        elif isinstance(value, property):
            result = self.annotation(inspect.signature(value.fget).return_annotation)
            yield (
                f"{name}: {result}"
                if value.fset
                else f"@property\ndef {name}(self) -> {result}: ..."
            )
        elif not (inspect.isclass(value) or inspect.isroutine(value)):
            yield f"{name}: {self.annotation(type(value))}"
        elif value.__module__ != self.module.__name__:
            yield f"from {value.__module__} import {value.__name__} as {name}"
        elif inspect.isclass(value):
            yield from self.klass(name, value)
        else:
            yield from self.function(name, value)

    def function(self, name: str, function: typing.Callable) -> Iterator[str]:
        signature = inspect.signature(function)
        signature = signature.replace(
            parameters=[
                parameter.replace(
                    annotation=self.annotation(parameter.annotation),
                    default=parameter.empty
                    if parameter.default is parameter.empty
                    else Source("..."),
                )
                for parameter in signature.parameters.values()
            ],
            return_annotation=self.annotation(signature.return_annotation),
        )
        yield f"{'async ' if inspect.iscoroutinefunction(function) else ''}def {name}{signature}:"
        yield f"    {function.__doc__!r}" if function.__doc__ else "    ..."

    def klass(self, name: str, cls: type) -> Iterator[str]:
        members = {key: value for key, value in vars(cls).items() if not key.startswith("_")}
        body = [repr(cls.__doc__)]
        if dataclasses.is_dataclass(cls):
            self.imports.add("dataclasses")
            yield "@dataclasses.dataclass(frozen=True)"
            for field in dataclasses.fields(cls):
                required = field.default is field.default_factory is dataclasses.MISSING
                body.append(
                    f"{field.name}: {self.annotation(field.type)}{'' if required else ' = ...'}"
                )
                members.pop(field.name, None)
        elif "__init__" in vars(cls):
            body.extend(self.function("__init__", cls.__init__))
        for key, value in members.items():
            body.extend(self.member(key, value))
        yield f"class {name}({', '.join(map(self.annotation, cls.__bases__))}):"
        yield textwrap.indent("\n".join(body), "    ")

    def annotation(self, annotation: typing.Any) -> typing.Any:
        if annotation is inspect.Signature.empty:
            return annotation
        if annotation in (None, types.NoneType):
            return Source("None")
        if typing.get_origin(annotation) in (types.UnionType, typing.Union):
            return Source(" | ".join(map(self.annotation, typing.get_args(annotation))))
        if arguments := typing.get_args(annotation):  # a generic, such as Sequence[str]
            generic = self.annotation(typing.get_origin(annotation))
            return Source(f"{generic}[{', '.join(map(self.annotation, arguments))}]")
        if annotation.__module__ in ("builtins", self.module.__name__):
            return Source(annotation.__qualname__)
        self.imports.add(annotation.__module__)
        return Source(f"{annotation.__module__}.{annotation.__qualname__}")


if __name__ == "__main__":
    site, output, *dotted_names = sys.argv[1:]
    sys.path.insert(0, site)
    for dotted_name in dotted_names:
        target = Path(output, *dotted_name.split(".")).with_suffix(".pyi")
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(Stub(importlib.import_module(dotted_name)).render(), encoding="utf-8")
