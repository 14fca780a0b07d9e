#pragma once
// A table read from a text file, one element per line, sorted and searched by the subclass.
// Lines are read in pieces of at most 255 bytes; CR LF endings count as LF; lines starting
// with '#' and empty lines are skipped. Not safe for concurrent use; a loaded table that is
// only searched may be read from several threads.

#include <cstdio>
#include <cstring>

namespace fendrel {

template <typename T>
class CExternalTable {
public:
    CExternalTable() = default;
    CExternalTable(const CExternalTable&) = delete;
    CExternalTable& operator=(const CExternalTable&) = delete;
    virtual ~CExternalTable() {
        clear();
        closeFile();
    }

    // Fills element from one line; 0 keeps it, anything else drops it.
    virtual int make_elm(T& element, const char* line) = 0;
    // Moves source's contents into destination; source is left owning nothing.
    virtual int copy_elm(T& destination, T& source) = 0;

    // Replaces the whole content with the file's elements; answers their number (0 when the
    // file cannot be opened or holds none).
    virtual long set_data(const char* path) {
        if (!open(path)) return 0;
        long n = read();
        if (n > 0) sort();
        closeFile();
        return n;
    }
    virtual void sort() = 0;
    virtual int find(const T& key) const = 0;

    bool open(const char* path) {
        clear();
        closeFile();
        if (!path) return false;
        m_file = std::fopen(path, "rb");
        return m_file != nullptr;
    }

    long read() {
        if (!m_file) return 0;
        char line[256];
        while (std::fgets(line, sizeof line, m_file)) {
            std::size_t n = std::strlen(line);
            if (n >= 2 && line[n - 2] == '\r' && line[n - 1] == '\n') {
                line[n - 2] = '\n';
                line[n - 1] = '\0';
            }
            if (line[0] == '#' || line[0] == '\n' || line[0] == '\0') continue;
            T element{};
            if (make_elm(element, line) == 0) add(element);
        }
        return m_count;
    }

    int add(T& element) {
        reallocate(static_cast<unsigned long>(m_count) + 1);
        return copy_elm(m_array[m_count++], element);
    }

    // Grows to capacity + capacity / 2, plus n when that is still below n.
    void reallocate(unsigned long n) {
        if (static_cast<unsigned long>(m_capacity) >= n) return;
        unsigned long capacity = m_capacity + m_capacity / 2;
        if (capacity < n) capacity += n;
        T* grown = new T[capacity]();
        for (long i = 0; i < m_count; ++i) copy_elm(grown[i], m_array[i]);
        delete[] m_array;
        m_array = grown;
        m_capacity = static_cast<long>(capacity);
    }

    void clear() {
        delete[] m_array;
        m_array = nullptr;
        m_count = 0;
        m_capacity = 0;
    }

    long count() const { return m_count; }
    long capacity() const { return m_capacity; }
    const T& at(long i) const { return m_array[i]; }

protected:
    void closeFile() {
        if (m_file) std::fclose(m_file);
        m_file = nullptr;
    }

    std::FILE* m_file = nullptr;
    long m_count = 0;
    T* m_array = nullptr;
    long m_capacity = 0;
};

}  // namespace fendrel
