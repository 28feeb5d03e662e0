// The clipboard's plain text, and keeping a text this program put there alive after it ends.
#pragma once

#include <QString>

#include <chrono>
#include <optional>

namespace lintaro {

// The clipboard's text up to its first zero character, as clipboard text ends there; nothing
// when the clipboard holds no text at all (only an image, say). Needs a QGuiApplication.
std::optional<QString> ClipboardText();

// Replaces everything on the clipboard with text alone.
void SetClipboardText(const QString& text);

// On X11 a clipboard text lives in the program that put it there and is gone when it ends. Waits,
// without a window, until another program owns the clipboard, at most maxWait; returns at once
// when this program does not own it, when there is no X11 display (the offscreen platform keeps
// the text itself), or when a clipboard manager runs, which takes the text as the program ends.
void HandOverClipboard(std::chrono::milliseconds maxWait = std::chrono::seconds(10));

} // namespace lintaro
