// The clipboard's plain text, and keeping a text this program put there alive after it ends.
#pragma once

#include <QString>

#include <chrono>
#include <optional>

namespace lintaro {

// The clipboard's text up to its first zero character, as clipboard text ends there; nothing
// when the clipboard holds no text at all (only an image, say). Needs a QGuiApplication.
std::optional<QString> ClipboardText();

// The program beside the formatter that keeps a text on the X11 clipboard (ClipboardHolder.h).
inline constexpr char kClipboardHolder[] = "lintaro-clipboard";
// The longest this program keeps the clipboard's text alive itself.
inline constexpr std::chrono::seconds kHandOverLimit(10);

// Replaces everything on the clipboard with text alone.
void SetClipboardText(const QString& text);

// Replaces everything on the clipboard with text alone, for other programs to paste after this
// program has ended. On X11 the holder program kClipboardHolder, found beside this program, keeps
// the text from a detached process of its own until another program owns the clipboard or a
// clipboard manager has saved a copy; this returns as soon as the text is on the clipboard. Where
// the holder cannot be run, this program keeps the text itself, as HandOverClipboard does.
// Without an X11 display (offscreen) the text is set in-process and this returns at once.
void LeaveClipboardText(const QString& text);

// On X11 a clipboard text lives in the program that put it there and is gone when it ends. Waits,
// without a window, until another program owns the clipboard, at most maxWait; returns at once
// when this program does not own it, when there is no X11 display (the offscreen platform keeps
// the text itself), or when a clipboard manager runs, which takes the text as the program ends.
void HandOverClipboard(std::chrono::milliseconds maxWait = kHandOverLimit);

} // namespace lintaro
