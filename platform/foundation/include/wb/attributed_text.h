#pragma once
// AttributedText: the program's mutable styled text. A QString and, for every UTF-16
// unit of it, a set of named attributes (name -> QVariant). Attributes are kept as runs: maximal
// stretches of text with equal attributes; adjacent equal runs always merge, so the runs seen by
// attributesAt()/enumerateAttributes() are the longest ones.
//
//   wb::AttributedText t(QStringLiteral("これはペンです。"));
//   t.addAttribute(QStringLiteral("TRPhraseLevel1Key"), 3, {0, 3});
//   wb::TextRange r;
//   t.attributeAt(QStringLiteral("TRPhraseLevel1Key"), 1, &r);   // 3, r = {0, 3}
//
// Offsets and lengths count UTF-16 units, the characters of the interface side. Ranges outside
// the text are clamped to it (no exception: we keep going with what is there). A QVariant
// attribute value that is invalid means "no such attribute": setting one removes the attribute.
//
// Thread safety: a plain value type (copies are independent); one object must not be changed
// while another thread reads it.

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

namespace wb {

// A stretch of UTF-16 units: where it starts and how many units it holds.
struct TextRange {
    qsizetype location = 0;
    qsizetype length = 0;

    qsizetype end() const { return location + length; }
    bool contains(qsizetype index) const { return index >= location && index < end(); }
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

class AttributedText {
public:
    // Attribute name -> value; an empty map means no attributes.
    using Attributes = QVariantMap;

    AttributedText() = default;
    explicit AttributedText(const QString& text, const Attributes& attributes = {});

    const QString& text() const { return text_; }
    qsizetype length() const { return text_.size(); }
    bool isEmpty() const { return text_.isEmpty(); }

    // ---- Reading attributes ----

    // The attributes of the unit at index, and (when asked) the longest range around it with the
    // same attributes. An index outside the text gives no attributes and an empty range at the
    // index (clamped).
    Attributes attributesAt(qsizetype index, TextRange* effectiveRange = nullptr) const;
    // One attribute at index (invalid when absent), and the longest range around index where
    // that attribute has the same value (or is absent throughout).
    QVariant attributeAt(const QString& name, qsizetype index,
                         TextRange* effectiveRange = nullptr) const;

    // Calls f(attributes, range) for each run within `range`, in order; runs are cut to `range`.
    void enumerateAttributes(const TextRange& range,
                             const std::function<void(const Attributes&, TextRange)>& f) const;
    void enumerateAttributes(const std::function<void(const Attributes&, TextRange)>& f) const {
        enumerateAttributes({0, length()}, f);
    }
    // Calls f(value, range) for each longest stretch within `range` where the attribute `name`
    // keeps one value; value is invalid where the attribute is absent.
    void enumerateAttribute(const QString& name, const TextRange& range,
                            const std::function<void(const QVariant&, TextRange)>& f) const;
    void enumerateAttribute(const QString& name,
                            const std::function<void(const QVariant&, TextRange)>& f) const {
        enumerateAttribute(name, {0, length()}, f);
    }

    // ---- Changing attributes ----

    // Replaces all attributes of `range` with `attributes`.
    void setAttributes(const Attributes& attributes, const TextRange& range);
    // Sets one attribute over `range`, keeping the others. An invalid value removes it.
    void addAttribute(const QString& name, const QVariant& value, const TextRange& range);
    // Sets several attributes over `range`, keeping the others.
    void addAttributes(const Attributes& attributes, const TextRange& range);
    void removeAttribute(const QString& name, const TextRange& range);
    // Removes every attribute from the whole text.
    void clearAttributes();

    // ---- Changing text ----
    // Runs after the edit shift by the change in length; runs cut by it are shortened.

    // Replaces the units of `range` with `text`. The new text takes the attributes of the first
    // replaced unit; when `range` is empty, of the unit before it, or else of the unit after it
    // (so that typed text continues the style it is typed into).
    void replaceCharacters(const TextRange& range, const QString& text);
    // Replaces the units of `range` with `text` and its own attributes.
    void replaceCharacters(const TextRange& range, const AttributedText& text);
    void insert(qsizetype index, const QString& text) { replaceCharacters({index, 0}, text); }
    void insert(qsizetype index, const AttributedText& text) {
        replaceCharacters({index, 0}, text);
    }
    void append(const QString& text) { replaceCharacters({length(), 0}, text); }
    void append(const AttributedText& text) { replaceCharacters({length(), 0}, text); }
    void deleteCharacters(const TextRange& range) { replaceCharacters(range, QString()); }
    // Replaces the whole text, keeping the attributes of its first unit: the new text takes the
    // attributes of the old first character.
    void setText(const QString& text) { replaceCharacters({0, length()}, text); }

    // The units of `range` with their attributes.
    AttributedText substring(const TextRange& range) const;

    // Same text and the same attributes on every unit.
    friend bool operator==(const AttributedText& a, const AttributedText& b);

private:
    struct Run {
        qsizetype length;
        Attributes attributes;
    };

    TextRange clamp(const TextRange& range) const;
    // Makes a run start at pos (splitting the run that holds it); returns the run's index, or
    // runs_.size() when pos is the end of the text.
    qsizetype splitAt(qsizetype pos);
    // Drops empty runs and merges neighbours with equal attributes.
    void normalize();
    // Applies f to the attributes of every unit of `range`.
    void modify(const TextRange& range, const std::function<void(Attributes&)>& f);
    // The run holding index and where it starts. REQUIRES: 0 <= index < length().
    qsizetype runAt(qsizetype index, qsizetype* runStart) const;

    QString text_;
    // Lengths add up to text_.size(); no run is empty; neighbours differ.
    QList<Run> runs_;
};

}  // namespace wb
