#pragma once
// Growable vectors of plain data. Elements are trivially copyable and moved bytewise; growth
// by a third of the capacity keeps appending cheap. Not safe for concurrent use.
// Allocation failure throws std::bad_alloc.

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

namespace fendrel {

template <typename T>
class CVectorBase {
public:
    virtual ~CVectorBase() = default;
    virtual void add(const T& element) = 0;
};

template <typename T>
class CSpVector : public CVectorBase<T> {
    static_assert(std::is_trivially_copyable_v<T>, "elements are moved bytewise");

public:
    CSpVector() = default;
    CSpVector(const CSpVector&) = delete;
    CSpVector& operator=(const CSpVector&) = delete;
    ~CSpVector() override { delete[] m_array; }

    void add(const T& element) override { push_back(element); }

    // Appends a copy; answers the new count.
    int push_back(const T& element) {
        if (m_count + 1 > m_capacity) reserve1(m_count + 1);
        m_array[m_count] = element;
        return ++m_count;
    }

    // Grows to capacity + capacity / 3, plus n when that is still below n.
    void reserve1(long n) {
        long capacity = m_capacity + m_capacity / 3;
        if (capacity < n) capacity += n;
        T* grown = new T[capacity]();
        if (m_count > 0) std::memcpy(static_cast<void*>(grown), m_array, sizeof(T) * m_count);
        delete[] m_array;
        m_array = grown;
        m_capacity = static_cast<int>(capacity);
    }

    // Removes [first, last); the capacity stays. Answers first.
    T* erase(T* first, T* last) {
        T* end = m_array + m_count;
        std::memmove(static_cast<void*>(first), last, sizeof(T) * (end - last));
        m_count -= static_cast<int>(last - first);
        return first;
    }

    void clear() { m_count = 0; }
    // Exchanges the elements and the storage of two vectors.
    void swap(CSpVector& other) noexcept {
        std::swap(m_count, other.m_count);
        std::swap(m_array, other.m_array);
        std::swap(m_capacity, other.m_capacity);
    }
    int size() const { return m_count; }
    int capacity() const { return m_capacity; }
    T* begin() { return m_array; }
    T* end() { return m_array + m_count; }
    const T* begin() const { return m_array; }
    const T* end() const { return m_array + m_count; }
    T& operator[](int i) { return m_array[i]; }
    const T& operator[](int i) const { return m_array[i]; }

protected:
    int m_count = 0;
    T* m_array = nullptr;
    int m_capacity = 0;
};

// Segmentation positions.
template <typename T>
class CSegVector : public CSpVector<T> {};

// Index of a tree: addresses of its stored values in insertion order.
template <typename T>
class CBtIndex : public CSpVector<T> {};

}  // namespace fendrel
