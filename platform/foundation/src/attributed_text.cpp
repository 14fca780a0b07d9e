/*
 * Keeps a text together with its attributes, stored as a list of runs: each run is a length and
 * the attributes for that many characters. The run lengths add up to the length of the text, no
 * run is empty, and neighbouring runs differ. Edits of a range clamp it, cut the runs at its two
 * ends, change what lies between and normalize the list. Lookups add up run lengths from the start
 * to find a position.
 */
#include "wb/attributed_text.h"

#include <algorithm>

namespace wb {

namespace {
// Invalid values mean "absent"; they are never stored.
AttributedText::Attributes withoutInvalid(const AttributedText::Attributes& attributes) {
    AttributedText::Attributes cleaned;
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it) {
        if (it->isValid()) cleaned.insert(it.key(), *it);
    }
    return cleaned;
}
}  // namespace

AttributedText::AttributedText(const QString& text, const Attributes& attributes) : text_(text) {
    // An empty text has no runs at all, so attributes given with it are dropped.
    if (!text_.isEmpty()) runs_.append(Run{text_.size(), withoutInvalid(attributes)});
}

// Fits a range into the text instead of rejecting it. With length 10, {8, 5} becomes {8, 2} and
// {12, 3} becomes {10, 0}; {-3, 5} becomes {0, 5}, because moving the start does not shorten the
// length.
TextRange AttributedText::clamp(const TextRange& range) const {
    const qsizetype start = std::clamp<qsizetype>(range.location, 0, length());
    const qsizetype len = std::clamp<qsizetype>(range.length, 0, length() - start);
    return {start, len};
}

// Finds the run holding index and where that run starts. An index at or past the end gives
// runs_.size(), which is no valid run, so callers check the bounds first.
qsizetype AttributedText::runAt(qsizetype index, qsizetype* runStart) const {
    qsizetype start = 0;
    for (qsizetype i = 0; i < runs_.size(); ++i) {
        if (index < start + runs_[i].length) {
            *runStart = start;
            return i;
        }
        start += runs_[i].length;
    }
    *runStart = start;
    return runs_.size();
}

// Makes a run boundary at pos and returns the index of the run that starts there. With runs of 4
// and 6, pos 7 leaves runs of 4, 3 and 3 and returns 2. A pos on an existing boundary cuts
// nothing, and the end of the text gives runs_.size().
qsizetype AttributedText::splitAt(qsizetype pos) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < runs_.size(); ++i) {
        if (pos == start) return i;
        const qsizetype end = start + runs_[i].length;
        if (pos < end) {
            Run tail{end - pos, runs_[i].attributes};
            runs_[i].length = pos - start;
            runs_.insert(i + 1, tail);
            return i + 1;
        }
        start = end;
    }
    return runs_.size();
}

// Drops empty runs and joins neighbours with equal attributes. Edits that cut runs must end with
// this, or the cuts would stay behind as needless boundaries.
void AttributedText::normalize() {
    QList<Run> merged;
    merged.reserve(runs_.size());
    for (Run& run : runs_) {
        if (run.length <= 0) continue;
        if (!merged.isEmpty() && merged.last().attributes == run.attributes) {
            merged.last().length += run.length;
        } else {
            merged.append(std::move(run));
        }
    }
    runs_ = std::move(merged);
}

void AttributedText::modify(const TextRange& range, const std::function<void(Attributes&)>& f) {
    const TextRange r = clamp(range);
    if (r.length == 0) return;
    // The lower end is cut first: the second cut lies after it and so leaves this index valid. In
    // the other order, the lower cut would shift the upper index by one.
    const qsizetype first = splitAt(r.location);
    const qsizetype last = splitAt(r.end());  // one past
    for (qsizetype i = first; i < last; ++i) f(runs_[i].attributes);
    normalize();
}

AttributedText::Attributes AttributedText::attributesAt(qsizetype index,
                                                        TextRange* effectiveRange) const {
    if (index < 0 || index >= length()) {
        if (effectiveRange) *effectiveRange = {std::clamp<qsizetype>(index, 0, length()), 0};
        return {};
    }
    qsizetype start = 0;
    const qsizetype i = runAt(index, &start);
    if (effectiveRange) *effectiveRange = {start, runs_[i].length};
    return runs_[i].attributes;
}

QVariant AttributedText::attributeAt(const QString& name, qsizetype index,
                                     TextRange* effectiveRange) const {
    if (index < 0 || index >= length()) {
        if (effectiveRange) *effectiveRange = {std::clamp<qsizetype>(index, 0, length()), 0};
        return {};
    }
    qsizetype start = 0;
    const qsizetype i = runAt(index, &start);
    const QVariant value = runs_[i].attributes.value(name);
    // The range grows over neighbouring runs while this one attribute stays equal, even where
    // others differ; attributesAt() reports just the single run. An absent attribute compares as
    // an invalid value, so a gap gets its full range too.
    if (effectiveRange) {
        qsizetype from = start;
        for (qsizetype j = i - 1; j >= 0 && runs_[j].attributes.value(name) == value; --j) {
            from -= runs_[j].length;
        }
        qsizetype to = start + runs_[i].length;
        for (qsizetype j = i + 1; j < runs_.size() && runs_[j].attributes.value(name) == value;
             ++j) {
            to += runs_[j].length;
        }
        *effectiveRange = {from, to - from};
    }
    return value;
}

void AttributedText::enumerateAttributes(
    const TextRange& range, const std::function<void(const Attributes&, TextRange)>& f) const {
    const TextRange r = clamp(range);
    qsizetype start = 0;
    for (const Run& run : runs_) {
        const qsizetype end = start + run.length;
        const qsizetype from = std::max(start, r.location);
        const qsizetype to = std::min(end, r.end());
        // Reports only the part of the run inside the range: a run covering 0 to 10 and the range
        // {3, 4} give {3, 4}.
        if (from < to) f(run.attributes, TextRange{from, to - from});
        if (end >= r.end()) break;
        start = end;
    }
}

void AttributedText::enumerateAttribute(
    const QString& name, const TextRange& range,
    const std::function<void(const QVariant&, TextRange)>& f) const {
    // Runs with the same value of this one attribute join into one stretch.
    bool pending = false;
    QVariant value;
    TextRange stretch;
    // A stretch is held back until the value changes, because its length is not known before; the
    // last one is sent after the walk. Runs of 3 and 2 with the same value, then 5 without it,
    // give {0, 5} and {5, 5}, the second with an invalid value.
    enumerateAttributes(range, [&](const Attributes& attrs, TextRange r) {
        const QVariant v = attrs.value(name);
        if (pending && v == value) {
            stretch.length += r.length;
            return;
        }
        if (pending) f(value, stretch);
        pending = true;
        value = v;
        stretch = r;
    });
    if (pending) f(value, stretch);
}

void AttributedText::setAttributes(const Attributes& attributes, const TextRange& range) {
    const Attributes cleaned = withoutInvalid(attributes);
    modify(range, [&](Attributes& a) { a = cleaned; });
}

void AttributedText::addAttribute(const QString& name, const QVariant& value,
                                  const TextRange& range) {
    modify(range, [&](Attributes& a) {
        if (value.isValid()) {
            a.insert(name, value);
        } else {
            a.remove(name);
        }
    });
}

// Merges into what is there: names not listed keep their values, while setAttributes() swaps the
// whole set.
void AttributedText::addAttributes(const Attributes& attributes, const TextRange& range) {
    modify(range, [&](Attributes& a) {
        for (auto it = attributes.cbegin(); it != attributes.cend(); ++it) {
            if (it->isValid()) {
                a.insert(it.key(), *it);
            } else {
                a.remove(it.key());
            }
        }
    });
}

void AttributedText::removeAttribute(const QString& name, const TextRange& range) {
    modify(range, [&](Attributes& a) { a.remove(name); });
}

void AttributedText::clearAttributes() {
    runs_.clear();
    if (!text_.isEmpty()) runs_.append(Run{text_.size(), {}});
}

void AttributedText::replaceCharacters(const TextRange& range, const QString& text) {
    const TextRange r = clamp(range);
    // Plain text takes over the attributes of the first character it replaces. An insertion takes
    // those of the character before it, or at the very start those of the first character; in an
    // empty text there are none to take.
    Attributes inherited;
    if (r.length > 0) {
        inherited = attributesAt(r.location);
    } else if (r.location > 0) {
        inherited = attributesAt(r.location - 1);
    } else if (length() > 0) {
        inherited = attributesAt(0);
    }
    replaceCharacters(r, AttributedText(text, inherited));
}

void AttributedText::replaceCharacters(const TextRange& range, const AttributedText& text) {
    const TextRange r = clamp(range);
    // Copy first: `text` may be *this.
    const QList<Run> incoming = text.runs_;
    const QString incomingText = text.text_;
    const qsizetype first = splitAt(r.location);
    const qsizetype last = splitAt(r.end());
    // For an insertion both cuts give the same index, so nothing is removed and the new runs go in
    // at that boundary.
    runs_.remove(first, last - first);
    for (qsizetype i = 0; i < incoming.size(); ++i) runs_.insert(first + i, incoming[i]);
    text_.replace(r.location, r.length, incomingText);
    normalize();
}

AttributedText AttributedText::substring(const TextRange& range) const {
    const TextRange r = clamp(range);
    AttributedText result;
    result.text_ = text_.mid(r.location, r.length);
    // The parts arrive already cut to r, so their lengths add up to the length of the copied text.
    enumerateAttributes(r, [&](const Attributes& a, TextRange part) {
        result.runs_.append(Run{part.length, a});
    });
    return result;
}

// Comparing run by run is enough because normalized runs divide the same content in only one way.
bool operator==(const AttributedText& a, const AttributedText& b) {
    if (a.text_ != b.text_ || a.runs_.size() != b.runs_.size()) return false;
    for (qsizetype i = 0; i < a.runs_.size(); ++i) {
        if (a.runs_[i].length != b.runs_[i].length ||
            a.runs_[i].attributes != b.runs_[i].attributes) {
            return false;
        }
    }
    return true;
}

}  // namespace wb
