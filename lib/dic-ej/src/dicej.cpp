// The DICEJ_ entry points: the start count, the opened list (objects counted by their
// holders) and the forwarded line services.

#include <cstring>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "wb/dicej/egdic_impl.h"
#include "wb/dicstore/dic_api.h"

using namespace wb::dicej;
using namespace QuintarisLibVeskImpl;

namespace {

// One opened dictionary. The name is what dicname reported after opening, so a later open shares
// the object only if its path equals that text exactly.
struct Listed {
    IEGDic* dic;
    std::string name;
    int holders;
};

// The state shared by the entry points, guarded by one mutex. It is recursive, so a thread that
// holds it can enter another locking entry point without blocking itself.
struct Library {
    std::recursive_mutex mutex;
    int starts = 0;
    std::vector<Listed> opened;
};

// A local static is built at the first call, so the state is ready even for a call made during
// static initialisation.
Library& library() {
    static Library l;
    return l;
}

std::string nameOf(const IEGDic* dic) {
    char buf[4097];
    dic->dicname(buf, sizeof buf);
    return buf;
}

// The kind table from the engine's kinds.
int kindFromEngine(int engine) {
    // The two numberings differ: engine kind 3 becomes 1, which DICEJ_open2 opens as an EjExpDic,
    // and engine kind 4 becomes 3, which it refuses with -7. Results not listed become 7.
    switch (engine) {
    case 1: return 0;
    case 3: return 1;
    case 2: return 2;
    case 4: return 3;
    case 0: return 4;
    case -2000: return 5;
    case 5: return 6;
    default: return 7;
    }
}

// Gives null for a null pointer as well as for an EjErrDic, so callers need one test for both.
IEjOptDic* engineBacked(IEGDic* dic) { return dic ? dynamic_cast<IEjOptDic*>(dic) : nullptr; }

}  // namespace

extern "C" {

int DICEJ_init(const char* systemFolder, const char*) {
    try {
        std::lock_guard lock(library().mutex);
        // Starts are counted and only the first one reaches the engine; later calls return 0
        // whatever that first start returned. Each call needs its own DICEJ_end.
        if (++library().starts != 1) return 0;
        const std::string sys = systemFolder ? systemFolder : "";
        const int rc = DIC_init(sys.c_str(), 0);
        init_dispform();
        gendat_init((sys + "/sys/gen").c_str());
        return rc;
    } catch (...) {
        return -16;
    }
}

int DICEJ_end(void) {
    std::lock_guard lock(library().mutex);
    // Ending more often than starting is refused; the count stays at 0 so that the next
    // DICEJ_init starts the engine again.
    if (library().starts <= 0) {
        library().starts = 0;
        return -1;
    }
    // With three starts, the first end returns 2, the second 1, and the third shuts the engine
    // down and returns the result of gendat_term.
    if (--library().starts != 0) return library().starts;
    DIC_end();
    end_dispform();
    return gendat_term();
}

IEGDic* DICEJ_open(const char* path, int mode) { return DICEJ_open2(path, mode, false); }

// Failures come back as an EjErrDic holding the code, which the caller must close too. Null is
// returned only when even that object can't be created.
IEGDic* DICEJ_open2(const char* path, int mode, bool createBare) {
    try {
        std::lock_guard lock(library().mutex);
        const std::string name = path ? path : "";
        // The search comes before the mode check, so a name already listed yields the existing
        // object in the mode it was first opened with.
        for (Listed& l : library().opened) {
            if (l.name == name) {
                ++l.holders;  // the same object for every holder; each close releases one
                return l.dic;
            }
        }
        const int kind = DICEJ_getkind(name.c_str(), false);
        if (!EGDicConst::validMode(mode)) return new EjErrDic(-16);
        // Only the remainder picks the class: 0 gives EjUsrDicCR, 1 EjUsrDicRW, and the rest
        // EjUsrDicRO.
        const int access = mode % 8;
        IEGDic* dic = nullptr;
        switch (kind) {
        case 0: return new EjErrDic(-5);
        case 1:
            if (access != 2) return new EjErrDic(-6);
            dic = new EjExpDic(name);
            break;
        case 3: return new EjErrDic(-7);
        case 4:
            // Kind 4 can be opened only with access 0; kind 5 below accepts anything but access 2.
            if (access != 0) return new EjErrDic(-8);
            break;
        case 5:
            if (access == 2) return new EjErrDic(-1);
            break;
        default: break;
        }
        if (!dic) {
            if (access == 0)
                dic = new EjUsrDicCR(name, createBare);
            else if (access == 1)
                dic = new EjUsrDicRW(name);
            else
                dic = new EjUsrDicRO(name);
        }
        // Only successful opens are listed. Error objects never are, so each failed open gives its
        // caller a separate object.
        library().opened.push_back(Listed{dic, nameOf(dic), 1});
        return dic;
    } catch (const BadFileName&) {
        return new EjErrDic(-1);
    } catch (const FileLockedError&) {
        return new EjErrDic(-9);
    } catch (const FileAccessError&) {
        return new EjErrDic(-2);
    } catch (const FileInvalidError&) {
        return new EjErrDic(-2);
    } catch (...) {
        try {
            return new EjErrDic(-16);
        } catch (...) {
            return nullptr;
        }
    }
}

// Returns 4 for an error object, 1 for a listed dictionary even if other holders keep it open, and
// 0 for null or an unlisted one.
int DICEJ_close(IEGDic* dic) {
    if (!dic) return 0;
    try {
        if (dic->dickind() == 4 && !engineBacked(dic)) {
            delete dic;
            return 4;
        }
        std::lock_guard lock(library().mutex);
        auto& opened = library().opened;
        for (auto it = opened.begin(); it != opened.end(); ++it) {
            if (it->dic != dic) continue;
            if (--it->holders == 0) {
                opened.erase(it);
                delete dic;
            }
            return 1;
        }
        return 0;
    } catch (...) {
        return -16;
    }
}

// Deletes each dictionary once, however many holders it has, so pointers that callers still keep
// are invalid afterwards.
int DICEJ_close_all(void) {
    try {
        std::vector<Listed> all;
        {
            std::lock_guard lock(library().mutex);
            // The list is emptied under the lock and the objects are deleted after its release, so
            // other threads needn't wait for the destructors.
            all.swap(library().opened);
        }
        for (Listed& l : all) delete l.dic;
        return 0;
    } catch (...) {
        return -16;
    }
}

// With lookUp, an opened dictionary answers from its object, 1 or 2, without asking the engine.
// DICEJ_open2 passes false because it has searched the list itself.
int DICEJ_getkind(const char* path, bool lookUp) {
    try {
        if (lookUp && path) {
            std::lock_guard lock(library().mutex);
            for (const Listed& l : library().opened)
                if (l.name == path) return l.dic->dickind();
        }
        return kindFromEngine(DIC_getkind(path));
    } catch (...) {
        return 7;
    }
}

int DICEJ_getrec(IEGDic* dic, const char* headword, int* size, char* buffer) {
    IEjOptDic* d = engineBacked(dic);
    if (!d || d->handle() < 0) return -1001;
    return DIC_getrec(d->handle(), headword, size, buffer);
}

int DICEJ_putword(IEGDic* dic, const char* headword, const char* text, long* count) {
    IEjOptDic* d = engineBacked(dic);
    if (!d || d->handle() < 0) return -1001;
    // Tested after the handle, so a dictionary that isn't open gives -1001 and only an open one
    // can give -4.
    if (d->readOnly()) return -4;
    return DIC_putword(d->handle(), headword, text, count);
}

int DICEJ_delword(IEGDic* dic, const char* headword) {
    IEjOptDic* d = engineBacked(dic);
    if (!d || d->handle() < 0) return -1001;
    if (d->readOnly()) return -4;
    return DIC_delword(d->handle(), headword);
}

// Both sides must have an open engine handle; an error object on either side gives -1001 and
// nothing is replaced.
int DICEJ_takerecords(IEGDic* dic, IEGDic* from) {
    IEjOptDic* d = engineBacked(dic);
    IEjOptDic* f = engineBacked(from);
    if (!d || !f || d->handle() < 0 || f->handle() < 0) return -1001;
    return d->takeRecordsOf(*f);
}

int DICEJ_dispsrc(const char* text, int* size, char* buffer) {
    const int rc = DIC_dispsrc(text, size, buffer);
    // On failure *size isn't set here. On success it becomes the text length plus the terminator,
    // so "abc" gives 4, and a positive engine result is returned as 0.
    if (rc < 0) return rc;
    *size = static_cast<int>(std::strlen(buffer)) + 1;
    return 0;
}

int DICEJ_ifxmain(char* text, int mode, int form, const char** spelled, const char** reserved) {
    return IFX_main(text, mode, form, spelled, reserved);
}

int DICEJ_srcmng_check(const char* text) { return EJS_srccheck(text); }
int DICEJ_reform(const char* text, char* out) { return EJS_reform(text, out); }
int DICEJ_srccmp(const char* a, const char* b) { return EJS_srccmp(a, b); }
int DICEJ_checksrc(const char* text) { return DIC_checksrc(text); }

int DICEJ_parseline(const char** cursor, char* f1, char* f2, char* f3, char* f4, char* f5,
                    char* f6, char* f7, char* f8, char* f9) {
    return EJS_parseline(cursor, f1, f2, f3, f4, f5, f6, f7, f8, f9);
}

}  // extern "C"
