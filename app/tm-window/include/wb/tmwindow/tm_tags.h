#pragma once
// Pattern tags typed into the memory window's editors: "<$" name "=" text ">", named 1, 2, 3...
// Positions are UTF-16 offsets of the editor's text; the memory library judges the tags on
// the text's Shift-JIS form, each call on a manager of its own (never the window's shared one).

#include <QString>
#include <optional>

namespace wb::tmwindow {

// The smallest n for which the text holds no "<$n" (so "<$12" also takes the name 1).
QString nextTagName(const QString& text);
// Whether a tag may enclose the selection (start, length): a non-empty selection whose first
// and last characters the library accepts.
bool canSetTag(const QString& text, int start, int length);
// Whether the position lies inside a tag.
bool isInTag(const QString& text, int position);

// An editor's text after a tag change, with where the caret goes.
struct TagEdit {
    QString text;
    int caret = 0;
    bool operator==(const TagEdit&) const = default;
};
// Encloses the selection in a new tag; the caret at the tag's "<". nullopt when the library
// refuses, with its message in `message`.
std::optional<TagEdit> setTag(const QString& text, int start, int length, QString* message);
// Removes the tag around the position, keeping its text; the caret on the first character
// of that text. nullopt when the position is in no tag.
std::optional<TagEdit> removeTag(const QString& text, int position);

}  // namespace wb::tmwindow
