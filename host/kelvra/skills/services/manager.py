"""Links skills of the central skill store into the skill directories of AI agent tools."""

import os
import shutil
from collections.abc import Sequence
from dataclasses import dataclass
from pathlib import Path

from kelvra.skills import packaging

# The skill directory of each agent tool, below the home directory, and the folder whose presence
# shows that the tool is installed.
TOOL_SKILL_DIRS: dict[str, tuple[str, str]] = {
    "claude": (".claude", ".claude/skills"),
    "codex": (".codex", ".codex/skills"),
    "cursor": (".cursor", ".cursor/skills"),
    "gemini": (".gemini", ".gemini/skills"),
}


@dataclass(frozen=True)
class SkillInstall:
    """One skill directory of one tool that now holds the skill."""

    runtime: str
    path: str
    mode: str  # "symlink" or "copy"
    status: str  # "installed", "replaced" or "kept"

    def to_dict(self) -> dict[str, str]:
        return {
            "runtime": self.runtime,
            "path": self.path,
            "mode": self.mode,
            "status": self.status,
        }


@dataclass(frozen=True)
class CentralInstallResult:
    skill_name: str
    installs: tuple[SkillInstall, ...]


class SkillsManager:
    """Puts a skill of the central store into the tools' skill directories."""

    def _install_central(
        self,
        skill_name: str,
        *,
        template_dir: str | os.PathLike,
        link_targets: Sequence[tuple[str, str | os.PathLike]] | None = None,
        cwd: str | os.PathLike | None = None,
        runtime: str | None = None,
        force: bool = False,
    ) -> CentralInstallResult:
        """Links the skill into each target, or copies `template_dir` where no link can be made.

        Without targets the skill goes to the given runtime's directory, or to every tool whose
        folder exists below `cwd`.
        """
        template = Path(template_dir)
        if not (template / "SKILL.md").is_file():
            raise FileNotFoundError(f"技能模板缺少 SKILL.md: {template}")
        base = Path(cwd) if cwd is not None else Path.home()
        targets = list(link_targets) if link_targets else self._tool_targets(base, runtime)
        if not targets:
            raise RuntimeError("未检测到可安装技能的 AI 工具")
        central = packaging.get_central_skills_dir() / skill_name
        installs = [
            self._place(skill_name, label, Path(directory), template, central, force)
            for label, directory in targets
        ]
        return CentralInstallResult(skill_name, tuple(installs))

    @staticmethod
    def _tool_targets(base: Path, runtime: str | None) -> list[tuple[str, Path]]:
        if runtime:
            if runtime not in TOOL_SKILL_DIRS:
                raise ValueError(f"不支持的运行时: {runtime}")
            return [(runtime, base / TOOL_SKILL_DIRS[runtime][1])]
        return [
            (label, base / skills)
            for label, (marker, skills) in TOOL_SKILL_DIRS.items()
            if (base / marker).is_dir()
        ]

    @staticmethod
    def _place(
        skill_name: str, label: str, directory: Path, template: Path, central: Path, force: bool
    ) -> SkillInstall:
        destination = directory / skill_name
        status = "installed"
        if destination.is_symlink() or destination.exists():
            pointing_home = destination.is_symlink() and destination.resolve() == central.resolve()
            if pointing_home and not force:
                return SkillInstall(label, str(destination), "symlink", "kept")
            if destination.is_dir() and not destination.is_symlink():
                shutil.rmtree(destination)
            else:
                destination.unlink()
            status = "replaced"
        directory.mkdir(parents=True, exist_ok=True)
        if central.is_dir():
            try:
                destination.symlink_to(central, target_is_directory=True)
                return SkillInstall(label, str(destination), "symlink", status)
            except OSError:
                pass
        shutil.copytree(template, destination)
        return SkillInstall(label, str(destination), "copy", status)
