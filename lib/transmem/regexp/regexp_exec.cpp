// Running a compiled program: all paths at once, one pass over the text.

#include <algorithm>
#include <cstring>
#include <limits>

#include "transmem/regexp/block_allocator.h"
#include "transmem/regexp/char_class.h"
#include "transmem/regexp/mbcs_util.h"
#include "transmem/regexp/regexp.h"
#include "transmem/support/file_io.h"

namespace tallvane::regexp {

using helper::MBCSUtil;
using Ranges = std::array<REMatchRange, kReGroupCount>;

// Keeps the pointer without copying the text, so the text must stay alive while a run or a later
// matchedRange() reads it. The ranges of an earlier match are cleared here.
void RETextManager::reset(const char* text, std::size_t length, bool ignoreCase, int code) {
    text_ = text;
    length_ = length;
    ignoreCase_ = ignoreCase;
    code_ = code;
    ranges.fill(REMatchRange{});
}

// Reads one character of one or two bytes and sets `next` to the offset behind it. In SJIS the
// bytes 0x83 0x41 give 0x8341 and `next` = offset + 2. At the end of the text the result is -1 and
// `next` does not move.
int RETextManager::getChar(std::size_t offset, std::size_t* next) const {
    if (offset >= length_) {
        *next = offset;
        return -1;
    }
    const auto c = static_cast<unsigned char>(text_[offset]);
    const bool lead = code_ == helper::kJCodeSJIS ? Ctype::isSJIS1(c) : Ctype::isEUC1(c);
    // A lead byte that is the last byte of the text has no partner, so it is read as a single
    // character.
    if (lead && offset + 1 < length_) {
        *next = offset + 2;
        return c << 8 | static_cast<unsigned char>(text_[offset + 1]);
    }
    *next = offset + 1;
    // Case folding touches single bytes; two-byte codes were returned above unchanged.
    return ignoreCase_ ? Ctype::toLower(c) : c;
}

// Thread and group records.
struct ParenMatch {
    ParenMatch* link = nullptr;
    Ranges ranges{};
};

// What a thread carries along: where its match began and, once a group was met, its group ranges.
// Threads that split share one record, and `refs` counts the list entries that point to it.
struct MatchingInfo {
    MatchingInfo* link = nullptr;
    int32_t refs = 0;
    int32_t start = -1;
    ParenMatch* parens = nullptr;
    int32_t resume = -1;  // while a back reference is being skipped: where it ends
};

namespace {

// Thrown when records, steps or sub-run depth run out. REProgram::runOnce() catches it and turns
// it into tooComplex_.
struct TooComplex {};

// Each pool holds at most half of the records a run may make.
using RecordAllocator = BlockAllocator<65536, kReMaxRecordBytes / 2>;

}  // namespace

class ParenMatchPool : public RecycledInstancePool<ParenMatch, RecordAllocator> {};

// Thread records with reference counts, and their group records; one pool per call.
class MatchingInfoPool {
public:
    // The new record has a count of 0; pushSame() raises it for each thread that takes the record
    // up.
    MatchingInfo* make(int32_t start) {
        MatchingInfo* r = infos_.getInstance();
        if (!r) throw TooComplex{};
        r->start = start;
        return r;
    }
    // A private copy for a thread about to change its record.
    MatchingInfo* own(MatchingInfo* r) {
        // With a single holder nobody else can see the change, so no copy is needed. Otherwise the
        // caller's reference moves from `r` to the copy, and the caller must go on with the
        // returned pointer.
        if (r->refs == 1) return r;
        MatchingInfo* c = infos_.cloneInstance(*r);
        if (!c) throw TooComplex{};
        c->refs = 1;
        c->link = nullptr;
        c->parens = nullptr;
        // The group record is cloned too; sharing it would let one thread's groups show up in
        // another.
        if (r->parens) {
            c->parens = parens_.cloneInstance(*r->parens);
            if (!c->parens) throw TooComplex{};
        }
        --r->refs;
        return c;
    }
    // Creates the group record on first use, so threads that meet no group cost none. Call own()
    // first when the ranges are to be written.
    Ranges& ranges(MatchingInfo* r) {
        if (!r->parens) {
            r->parens = parens_.getInstance();
            if (!r->parens) throw TooComplex{};
        }
        return r->parens->ranges;
    }
    void release(MatchingInfo* r) {
        if (--r->refs > 0) return;
        recycle(r);
    }
    // Also called directly for a fresh record that no thread took up.
    void recycle(MatchingInfo* r) {
        if (r->parens) parens_.recycle(r->parens);
        r->parens = nullptr;
        infos_.recycle(r);
    }

private:
    RecycledInstancePool<MatchingInfo, RecordAllocator> infos_;
    ParenMatchPool parens_;
};

// Simulates the state machine with a list of threads for the current position and one for the
// next, so the text is not read again for each alternative. Order in the lists is priority, and a
// state is entered once per position by the first thread to reach it. Frames, records and budget
// are shared by all runs of one executer, including nested ones.
class REExecuter {
public:
    struct Result {
        bool matched = false;
        REMatchRange match;
        Ranges ranges;
    };

    // Keeps references to the program and text and the pointer to the budget, so all three must
    // outlive the executer. The budget belongs to the caller and goes on shrinking from run to
    // run.
    REExecuter(const REProgram& program, const RETextManager& text, bool useKeywords,
               uint64_t* budget)
        : m_(program.machine_),
          classes_(program.classes_),
          keywords_(useKeywords ? &program.keywordSearch_ : nullptr),
          text_(text),
          p_(reinterpret_cast<const unsigned char*>(text.text())),
          len_(text.length()),
          util_(text.code()),
          budget_(budget) {}

    // One run from `entry`'s successors at `from`. Sub-runs (depth > 0) are anchored and carry
    // the record of the thread that started them; a look-ahead run stops at its first success.
    bool do_match(uint16_t entry, bool tracking, bool anchored, std::size_t from,
                  MatchingInfo* inherited, int depth, bool lookAhead, Result& r);

private:
    struct Thread {
        uint16_t state;
        MatchingInfo* rec;
    };
    // The working lists of one depth. A sub-run starts in the middle of a step of the outer run,
    // so it must not touch the outer lists or marks.
    struct Frame {
        std::vector<Thread> cur, next, stack;
        std::vector<uint32_t> markA, markB;
        uint32_t stamp = 0;
    };

    // Frames are held by pointer, so a reference to an outer frame stays valid when a deeper one
    // is added to the vector.
    Frame& frame(int depth) {
        while (static_cast<int>(frames_.size()) <= depth) frames_.push_back(std::make_unique<Frame>());
        Frame& f = *frames_[static_cast<std::size_t>(depth)];
        if (f.markA.size() != m_.states.size()) {
            f.markA.assign(m_.states.size(), 0);
            f.markB.assign(m_.states.size(), 0);
            f.stamp = 0;
        }
        return f;
    }
    // A state counts as marked when its entry equals the current stamp, so a new stamp clears all
    // marks at once. Near the top of the range the entries are really zeroed and counting starts
    // again at 1.
    static uint32_t newStamp(Frame& f) {
        if (f.stamp >= std::numeric_limits<uint32_t>::max() - 4) {
            std::fill(f.markA.begin(), f.markA.end(), 0);
            std::fill(f.markB.begin(), f.markB.end(), 0);
            f.stamp = 0;
        }
        return ++f.stamp;
    }

    // Called once per thread step, in sub-runs too, which bounds the total work of patterns that
    // nest runs.
    void spend() {
        if (*budget_ == 0) throw TooComplex{};
        --*budget_;
    }

    // The character that ends right before `offset`, for word boundaries.
    int charBefore(std::size_t offset) const {
        if (offset == 0 || offset > len_) return -1;
        // If the byte before `offset` is the second half of a two-byte character, both bytes are
        // joined in the same form that getChar() returns.
        if (offset >= 2 && util_.scanJCharPart(p_, p_ + offset - 1) == 2)
            return p_[offset - 2] << 8 | p_[offset - 1];
        return p_[offset - 1];
    }
    // A two-byte character is judged by its lead byte: 0x8341 is tested as 0x83. The -1 at either
    // end of the text is not a word character.
    bool isWord(int c) const {
        if (c < 0) return false;
        return util_.isWordChar(static_cast<unsigned>(c > 255 ? c >> 8 : c));
    }

    // The next keyword hit at or behind `from` that starts a character, or -1.
    long nextKeyword(std::size_t from) const {
        while (from < len_) {
            // The hit is relative to the start of the searched part: with `from` = 4 a hit of 3
            // means offset 7.
            const long h = keywords_->search(text_.text() + from, len_ - from);
            if (h < 0) return -1;
            const std::size_t at = from + static_cast<std::size_t>(h);
            if (at >= len_) return -1;
            if (at == 0 || util_.scanJCharPart(p_, p_ + at) != 2) return static_cast<long>(at);
            // The hit began on the second byte of a character, so the search goes on one byte
            // further.
            from = at + 1;
        }
        return -1;
    }

    const StateMachine& m_;
    const std::vector<RECharClass>& classes_;
    const REKeywordSearch* keywords_;
    const RETextManager& text_;
    const unsigned char* p_;
    std::size_t len_;
    MBCSUtil util_;
    uint64_t* budget_;
    std::vector<std::unique_ptr<Frame>> frames_;
    MatchingInfoPool pool_;
};

// Each round handles one text position: first the waiting threads, then a new thread if a match
// may start here, then the lists are swapped. Offsets are absolute in sub-runs as well, so text
// and line anchors mean the same at every depth.
bool REExecuter::do_match(uint16_t entry, bool tracking, bool anchored, std::size_t from,
                          MatchingInfo* inherited, int depth, bool lookAhead, Result& r) {
    // Look-aheads and back-referenced groups call this method again, so the depth limit also
    // bounds the use of the call stack.
    if (depth > kReMaxSubRunDepth) throw TooComplex{};
    Frame& f = frame(depth);
    f.cur.clear();
    f.next.clear();
    f.stack.clear();
    uint32_t* curMark = f.markA.data();
    uint32_t* nextMark = f.markB.data();
    uint32_t curStamp = newStamp(f);
    uint32_t nextStamp = newStamp(f);
    const int which = tracking ? 1 : 0;
    // Skipping to a keyword is for the outermost search alone; an anchored run has to begin
    // exactly at `from`.
    const bool useKeywords = keywords_ && !anchored && depth == 0;

    r.matched = false;
    r.match = REMatchRange{};
    r.ranges.fill(REMatchRange{});
    bool noMoreStarts = false;
    bool stop = false;
    std::size_t i = from;
    int prevC = charBefore(from);
    int c = -1;
    std::size_t nxt = from;

    // Puts the successors of a state on the stack for the same position. They are pushed backwards
    // so that the first is popped first: for 5, 8 the push order is 8, 5 and state 5 runs first.
    const auto pushSame = [&](uint16_t s, MatchingInfo* rec) {
        const uint16_t* l = m_.list(s, which);
        for (uint16_t k = m_.listSize(s, which); k-- > 0;) {
            const uint16_t t = l[k];
            // Marking also ends loops that consume no text, since a state cannot be queued twice
            // at one position.
            if (curMark[t] == curStamp) continue;
            curMark[t] = curStamp;
            f.stack.push_back({t, rec});
            ++rec->refs;
        }
    };
    // Queues the state itself, not its successors. A back reference uses this to wait in place
    // until its text has gone by.
    const auto addNextOne = [&](uint16_t t, MatchingInfo* rec) {
        if (nextMark[t] == nextStamp) return;
        nextMark[t] = nextStamp;
        f.next.push_back({t, rec});
        ++rec->refs;
    };
    const auto addNext = [&](uint16_t s, MatchingInfo* rec) {
        const uint16_t* l = m_.list(s, which);
        // Forward order here, because the list is later read from the front.
        for (uint16_t k = 0; k < m_.listSize(s, which); ++k) addNextOne(l[k], rec);
    };
    // The earliest start wins, then the longest end. With 2..5 recorded, 2..7 replaces it and 3..9
    // does not. Another 2..5 replaces it too and brings its own groups.
    const auto record = [&](int32_t start, int32_t end, const Ranges* ranges) {
        if (!r.matched || start < r.match.start ||
            (start == r.match.start && end >= r.match.end)) {
            r.matched = true;
            r.match = {start, end};
            if (tracking) {
                if (ranges)
                    r.ranges = *ranges;
                else
                    r.ranges.fill(REMatchRange{});
                r.ranges[0] = r.match;
            }
        }
        if (lookAhead) stop = true;
    };
    const auto drain = [&](std::vector<Thread>& list) {
        for (const Thread& t : list) pool_.release(t.rec);
        list.clear();
    };
    const auto pos = [](std::size_t v) { return static_cast<int32_t>(v); };

    // Takes over the thread's reference to its record and gives it back on every way out.
    const auto step = [&](Thread t) {
        spend();
        const REState& st = m_.states[t.state];
        MatchingInfo* rec = t.rec;
        // A match with an earlier start is known, so this thread can no longer win.
        if (r.matched && rec->start > r.match.start) {
            pool_.release(rec);
            return;
        }
        bool pass = false;
        switch (st.kind) {
        case StateKind::Char:
            if (c == st.value) addNext(t.state, rec);
            break;
        case StateKind::Any:
            if (c >= 0 && c != '\n') addNext(t.state, rec);
            break;
        case StateKind::Class:
            if (c >= 0 && classes_[st.value].matches(c)) addNext(t.state, rec);
            break;
        case StateKind::NegatedClass:
            if (c >= 0 && !classes_[st.value].matches(c)) addNext(t.state, rec);
            break;
        case StateKind::Accept:
        case StateKind::LookAheadEnd:
            record(rec->start, pos(i), rec->parens ? &rec->parens->ranges : nullptr);
            break;
        // A lazy path may go on only until this run has found a match.
        case StateKind::LazyMarker: pass = !r.matched; break;
        case StateKind::TextStart:
            pass = i == 0;
            // The pattern's leading text start has failed behind offset 0 and would fail at every
            // later offset, so no new threads are started.
            if (!pass && (st.flags & REState::kFlagLeadingTextStart)) noMoreStarts = true;
            break;
        // Also holds before a newline that ends the text: in "ab\n" both offset 2 and offset 3
        // pass. The length test comes first so that p_[i] is not read past the end.
        case StateKind::TextEnd: pass = i == len_ || (i + 1 == len_ && p_[i] == '\n'); break;
        case StateKind::LineStart: pass = i == 0 || p_[i - 1] == '\n'; break;
        case StateKind::LineEnd: pass = i == len_ || p_[i] == '\n'; break;
        // In "ab cd" offset 2 lies between 'b' and a blank, so exactly one side is a word
        // character and the test passes.
        case StateKind::WordBoundary: pass = isWord(prevC) != isWord(c); break;
        case StateKind::NonBoundary: pass = isWord(prevC) == isWord(c); break;
        case StateKind::GroupOpen:
        case StateKind::GroupClose: {
            // Threads that split earlier may still share this record, so it must be private before
            // a group range is written.
            rec = pool_.own(rec);
            // Groups with higher numbers still match but leave no range.
            if (st.value < kReGroupCount) {
                Ranges& g = pool_.ranges(rec);
                if (st.kind == StateKind::GroupOpen)
                    g[st.value].start = pos(i);
                else
                    g[st.value].end = pos(i);
            }
            if (!(st.flags & REState::kFlagBackReferenced)) {
                pass = true;
                break;
            }
            // The rest of this thread runs on its own, so that its groups stay its own.
            Result sub;
            // Inside one run, threads that differ only in their groups would be merged by the
            // marks. The sub-run has its own marks and follows the pattern to its end, so its end
            // is the end of the match. `pass` stays false, because the outer run has nothing left
            // to do for this thread.
            if (do_match(t.state, true, true, i, rec, depth + 1, false, sub))
                record(rec->start, sub.match.end, &sub.ranges);
            break;
        }
        case StateKind::LookAhead:
        case StateKind::NegativeLookAhead: {
            Result sub;
            // Only the yes or no is used: groups set inside are dropped and the thread goes on at
            // the same offset. A negative look-ahead passes when nothing was found.
            const bool found = do_match(st.first, tracking, true, i, rec, depth + 1, true, sub);
            pass = found == (st.kind == StateKind::LookAhead);
            break;
        }
        case StateKind::BackReference: {
            // The referenced text was already compared, and the thread is just waiting for the run
            // to reach its end. With 3 bytes matched at offset 10, `resume` is 13: it queues
            // itself again until offset 13, then goes on with `second`.
            if (rec->resume >= 0) {
                if (pos(i) == rec->resume) {
                    // No copy is needed here, as the record was made private when `resume` was
                    // set.
                    rec->resume = -1;
                    pushSame(st.second, rec);
                } else if (pos(i) < rec->resume) {
                    addNextOne(t.state, rec);
                }
                break;
            }
            const REMatchRange g =
                rec->parens && st.value < kReGroupCount ? rec->parens->ranges[st.value] : REMatchRange{};
            // A group that has not been closed yet makes the back reference fail.
            if (g.start < 0 || g.end < g.start) break;
            const std::size_t n = static_cast<std::size_t>(g.end - g.start);
            // An empty group consumes nothing, so the thread goes on at this same position without
            // waiting.
            if (n == 0) {
                pushSame(st.second, rec);
                break;
            }
            if (i + n > len_) break;
            const bool same = text_.ignoreCase()
                                  ? util_.compareIcase(p_ + i, p_ + g.start, n) == 0
                                  : std::memcmp(p_ + i, p_ + g.start, n) == 0;
            if (!same) break;
            // `resume` belongs to this thread alone; in a shared record it would make other
            // threads wait as well.
            rec = pool_.own(rec);
            rec->resume = pos(i + n);
            addNextOne(t.state, rec);
            break;
        }
        case StateKind::BackReferenceEnd: pass = true; break;
        default: break;
        }
        // Push before release: the successors must hold the record before this thread's reference
        // goes, or the record could be recycled under them.
        if (pass) pushSame(t.state, rec);
        pool_.release(rec);
    };

    const auto process = [&](std::size_t k) {
        for (;;) {
            Thread t;
            if (!f.stack.empty()) {
                // The stack goes first, so all that one thread can reach without consuming text is
                // done before the next thread in the list gets its turn.
                t = f.stack.back();
                f.stack.pop_back();
            } else if (k < f.cur.size()) {
                t = f.cur[k++];
            } else {
                break;
            }
            // After a look-ahead has succeeded the remaining threads are not run, but their
            // references still have to be returned.
            if (stop) {
                pool_.release(t.rec);
                continue;
            }
            step(t);
        }
        // Each entry has been released by now, so clearing the list is enough.
        f.cur.clear();
    };

    for (;;) {
        c = text_.getChar(i, &nxt);
        // Older threads run before a new one is started, so on a shared state the earlier start
        // keeps its place.
        process(0);
        const bool mayStart = !noMoreStarts && !stop &&
                              (anchored ? i == from : (!r.matched || pos(i) <= r.match.start));
        if (mayStart) {
            // The caller keeps its own reference to an inherited record during the sub-run. The
            // count is then at least 2 for any thread here, and own() copies instead of changing
            // the caller's record.
            MatchingInfo* rec = inherited ? inherited : pool_.make(pos(i));
            const int32_t before = rec->refs;
            pushSame(entry, rec);
            // All successors were already taken at this position, so nobody holds the new record.
            if (!inherited && rec->refs == before) pool_.recycle(rec);
            process(0);
        }
        // The end of the text is tested after the threads have run, so the position behind the
        // last character gets its round, with `c` = -1, for end anchors and accepting states.
        if (stop || i >= len_) break;
        const bool canStartLater = !anchored && !noMoreStarts && !r.matched;
        if (f.next.empty() && !canStartLater) break;
        std::size_t ni = nxt;
        int nextPrev = c;
        // With no thread alive, nothing can match before the next keyword, so the text in between
        // is skipped.
        if (f.next.empty() && useKeywords) {
            const long h = nextKeyword(ni);
            if (h < 0) break;
            if (static_cast<std::size_t>(h) != ni) {
                ni = static_cast<std::size_t>(h);
                // After a jump `c` is no longer the character before the new position, and word
                // boundaries depend on it.
                nextPrev = charBefore(ni);
            }
        }
        std::swap(f.cur, f.next);
        // The marks set while filling `next` go with it, so a state already waiting there is not
        // entered again by pushSame().
        std::swap(curMark, nextMark);
        curStamp = nextStamp;
        nextStamp = newStamp(f);
        prevC = nextPrev;
        i = ni;
    }
    // Leftover threads give back their references, so an inherited record returns to the count its
    // caller had.
    drain(f.cur);
    drain(f.next);
    drain(f.stack);
    return r.matched;
}

// ---------------------------------------------------------------------------------------------
// REProgram

void REProgram::setCode(int code) { code_ = MBCSUtil(code).code(); }

// Keywords of a case-sensitive pattern would miss hits when case is ignored just for this call. If
// the pattern itself has the option, they remain usable. runIgnoreCase_ must be set before the
// call.
bool REProgram::keywordsUsable() const {
    return hasKeywords_ && (!runIgnoreCase_ || (options_ & kReIgnoreCase));
}

// One search from `from`. False means either no match or giving up; tooComplex_ tells the two
// apart.
bool REProgram::runOnce(REExecuter& ex, std::size_t from, bool tracking, bool anchored,
                        REMatchRange* match, Ranges* ranges) {
    const bool useKeywords = keywordsUsable() && !anchored;
    try {
        if (useKeywords) {
            const std::size_t len = text_.length();
            // A usable keyword needs at least one character, so there is nothing to find at the
            // end of the text.
            if (from >= len) return false;
            // Only where a keyword begins can a match begin: the one run starts at the first.
            const MBCSUtil util(code_);
            const auto* p = reinterpret_cast<const unsigned char*>(text_.text());
            for (;;) {
                const long h = keywordSearch_.search(text_.text() + from, len - from);
                if (h < 0) return false;
                from += static_cast<std::size_t>(h);
                if (from >= len) return false;
                if (from == 0 || util.scanJCharPart(p, p + from) != 2) break;
                ++from;
                if (from >= len) return false;
            }
        }
        REExecuter::Result r;
        if (!ex.do_match(StateMachine::kStartState, tracking, anchored, from, nullptr, 0, false, r))
            return false;
        *match = r.match;
        if (tracking) {
            *ranges = r.ranges;
        } else {
            // Without tracking, just range 0 is known and the groups stay unset.
            ranges->fill(REMatchRange{});
            (*ranges)[0] = r.match;
        }
        return true;
    } catch (const TooComplex&) {
    } catch (const std::bad_alloc&) {
    }
    tooComplex_ = true;
    return false;
}

namespace {
// Allows 4 steps per state and position: 50 states and 999 bytes give 4 * 50 * 1000 = 200000, or
// kReMinStepBudget if that is more. The test on the length keeps the product from overflowing.
uint64_t stepBudget(std::size_t states, std::size_t length) {
    const uint64_t perText =
        length >= (uint64_t(1) << 40) ? std::numeric_limits<uint64_t>::max() / 2
                                      : uint64_t(4) * states * (uint64_t(length) + 1);
    return std::max<uint64_t>(kReMinStepBudget, perText);
}
// Positions are kept as int32_t, so longer texts could not be addressed.
constexpr std::size_t kMaxTextLength = static_cast<std::size_t>(std::numeric_limits<int32_t>::max()) - 1;
}  // namespace

// A length of 0 means that the text ends at its first zero byte.
bool REProgram::execute(const char* text, std::size_t length, int options) {
    tooComplex_ = false;
    lastMatched_ = false;
    // Drops the old text and ranges first, so a call that returns early leaves nothing of the
    // previous match.
    text_.reset(nullptr, 0, false, code_);
    if (status_ != 0 || !text) return false;
    if (length == 0) length = std::strlen(text);
    if (length > kMaxTextLength) {
        tooComplex_ = true;
        return false;
    }
    // Tracking stays on for later calls, while ignoring case as an argument applies to this call
    // alone.
    if (options & kReTrackGroups) options_ |= kReTrackGroups;
    runIgnoreCase_ = ((options_ | options) & kReIgnoreCase) != 0;
    text_.reset(text, length, runIgnoreCase_, code_);
    uint64_t budget = stepBudget(machine_.states.size(), length);
    const bool tracking = (options_ & kReTrackGroups) != 0;
    REMatchRange m;
    REExecuter ex(*this, text_, keywordsUsable(), &budget);
    lastMatched_ = runOnce(ex, 0, tracking, false, &m, &text_.ranges);
    lastTracked_ = tracking;
    return lastMatched_;
}

// Needs a successful execute() before it, with its text still in memory, since asking for a group
// may run the match again.
REMatchRange REProgram::matchedRange(int n) {
    if (!lastMatched_) return {};
    n = std::clamp(n, 0, kReGroupCount - 1);
    if (n > 0 && !lastTracked_) {
        // Groups were not recorded: run once more from the match start, tracking them.
        options_ |= kReTrackGroups;
        // Set before the run, so that a run that fails is not tried again for the next group.
        lastTracked_ = true;
        uint64_t budget = stepBudget(machine_.states.size(), text_.length());
        const REMatchRange whole = text_.ranges[0];
        REMatchRange m;
        Ranges ranges;
        REExecuter ex(*this, text_, false, &budget);
        // The run is anchored at the known start. If it fails, the old ranges stay: the whole
        // match is known and the groups are unset.
        if (runOnce(ex, static_cast<std::size_t>(whole.start), true, true, &m, &ranges))
            text_.ranges = ranges;
    }
    return text_.ranges[static_cast<std::size_t>(n)];
}

// Builds the new text in `result` and returns true if anything was replaced; otherwise `result` is
// a copy of the text, or empty for a null text. `text` must not point into `result`, which is
// cleared first.
bool REProgram::substitute(const char* text, std::size_t length, std::string& result,
                           int options) {
    result.clear();
    tooComplex_ = false;
    lastMatched_ = false;
    if (!text) return false;
    if (length == 0) length = std::strlen(text);
    if (status_ != 0 || length > kMaxTextLength) {
        tooComplex_ = status_ == 0;
        result.assign(text, length);
        return false;
    }
    const int opts = options_ | options;
    const bool tracking = (opts & kReTrackGroups) != 0;
    const bool global = (opts & kReGlobal) != 0;
    runIgnoreCase_ = (opts & kReIgnoreCase) != 0;
    text_.reset(text, length, runIgnoreCase_, code_);
    // One budget for all matches of the call, so many matches do not multiply the allowed work.
    uint64_t budget = stepBudget(machine_.states.size(), length);
    std::size_t from = 0;
    // Everything before `copied` is already in `result`. Replacing "ab" by "-" in "xabyab"
    // globally: the match 1..3 adds "x-" and sets it to 3, the match 4..6 adds "y-" and sets it to
    // 6.
    std::size_t copied = 0;
    bool any = false;
    REExecuter ex(*this, text_, keywordsUsable(), &budget);
    for (;;) {
        REMatchRange m;
        Ranges ranges;
        if (!runOnce(ex, from, tracking, false, &m, &ranges)) break;
        any = true;
        const auto start = static_cast<std::size_t>(m.start);
        const auto end = static_cast<std::size_t>(m.end);
        result.append(text + copied, start - copied);
        for (const RESubstBlock& b : blocks_) {
            result += b.text;
            // Group text can be inserted only when groups were tracked; the literal part of the
            // block is added either way.
            if (b.group < 0 || !tracking) continue;
            const REMatchRange g = ranges[static_cast<std::size_t>(std::min(b.group, kReGroupCount - 1))];
            if (g.start >= 0 && g.end >= g.start)
                result.append(text + g.start, static_cast<std::size_t>(g.end - g.start));
        }
        copied = from = end;
        // An empty match would be found again at the same place, so one whole character is copied
        // and skipped. An empty pattern replaced by "-" turns "ab" into "-a-b".
        if (start == end && from < length) {
            std::size_t behind;
            text_.getChar(from, &behind);
            result.append(text + from, behind - from);
            copied = from = behind;
        }
        if (!global || from >= length) break;
    }
    // Giving up halfway discards the replacements made so far, so the caller gets the unchanged
    // text and not a partly edited one.
    if (!any || tooComplex_) {
        result.assign(text, length);
        return false;
    }
    result.append(text + copied, length - copied);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Regexp

bool Regexp::regexec(const char* text, unsigned long length, int options) {
    return program_.execute(text, length, options);
}

// Accepts a number from 0 to 35 or a letter of either case: 'A' and 'a' give 10, 'Z' gives 35. Any
// other value is taken as 35.
REMatchRange Regexp::getMatchedRange(unsigned long n) {
    int index;
    if (n <= 35)
        index = static_cast<int>(n);
    else if (n >= 'A' && n <= 'Z')
        index = static_cast<int>(n - 'A') + 10;
    else if (n >= 'a' && n <= 'z')
        index = static_cast<int>(n - 'a') + 10;
    else
        index = 35;
    return program_.matchedRange(index);
}

bool Regexp::regsubst(const char* text, unsigned long length, std::string& result, int options) {
    return program_.substitute(text, length, result, options);
}

// The buffer is written only after a successful replacement; on false it is left as it was.
bool Regexp::regsubst(const char* text, unsigned long length, char* buffer,
                      unsigned long capacity, int options) {
    std::string result;
    if (!program_.substitute(text, length, result, options)) return false;
    if (buffer && capacity > 0) copy_c_str(result, buffer, capacity);
    return true;
}

}  // namespace tallvane::regexp
