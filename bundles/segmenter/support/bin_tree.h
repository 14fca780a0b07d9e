#pragma once
// Unbalanced binary search tree with lazy removal and an index of its values in insertion
// order. Owners walk the index to visit every stored value, removed ones included. Stored
// values are not destroyed by clear() unless a subclass's own clear() does so.
// Not safe for concurrent use.

#include "sp_vector.h"

namespace fendrel {

template <typename T>
struct CBinTreeNode {
    CBinTreeNode* left = nullptr;
    CBinTreeNode* right = nullptr;
    T value{};
    bool removed = false;

    explicit CBinTreeNode(const T& v) : value(v) {}
    CBinTreeNode(const CBinTreeNode&) = delete;
    CBinTreeNode& operator=(const CBinTreeNode&) = delete;
    ~CBinTreeNode() {
        delete left;
        delete right;
    }
};

template <typename T>
class CSimpleBinTree {
public:
    using Node = CBinTreeNode<T>;

    CSimpleBinTree() = default;
    CSimpleBinTree(const CSimpleBinTree&) = delete;
    CSimpleBinTree& operator=(const CSimpleBinTree&) = delete;
    virtual ~CSimpleBinTree() { CSimpleBinTree::clear(); }

    // Negative when stored sorts before key, 0 when equal, positive when after.
    virtual int compare(const T& stored, const T& key, int mode) const = 0;

    // The address of the new stored value, or null when an equal key is stored (a removed one
    // comes back into use).
    virtual T* add(const T& key, int mode) { return add(key, 0, mode); }
    // The address of the stored value, new or existing.
    virtual T* find_add(const T& key, int mode) { return add(key, 1, mode); }

    virtual T* add(const T& key, int returnExisting, int mode) {
        Node* node;
        Node** link;
        if (find_ptr(&node, &link, key, mode)) {
            node->removed = false;
            return returnExisting ? &node->value : nullptr;
        }
        return hang(link, key);
    }

    // Stores key in place of an equal stored value (copied to *previous when given first).
    virtual T* replace_add(const T& key, T* previous, int mode) {
        Node* node;
        Node** link;
        if (!find_ptr(&node, &link, key, mode)) return hang(link, key);
        if (previous) *previous = node->value;
        node->value = key;
        node->removed = false;
        return &node->value;
    }

    // 0 when now marked removed, 1 when it already was, -1 when no equal key is stored.
    virtual int remove(const T& key, int mode) {
        Node* node;
        Node** link;
        if (!find_ptr(&node, &link, key, mode)) return -1;
        if (node->removed) return 1;
        node->removed = true;
        return 0;
    }

    virtual int insert(const T& /*key*/, int /*mode*/) { return 0; }

    // Destroys the nodes and empties the index (its capacity stays).
    virtual void clear() {
        delete m_root;
        m_root = nullptr;
        m_index.clear();
    }

    // True when an equal key is stored. *node receives the match (or null), *link the child
    // pointer that holds the match or where the key belongs.
    bool find_ptr(Node** node, Node*** link, const T& key, int mode) const {
        *node = nullptr;
        *link = const_cast<Node**>(&m_root);
        Node* current = m_root;
        while (current) {
            *node = current;
            int c = compare(current->value, key, mode);
            if (c == 0) return true;
            if (c > 0) {
                *link = &current->left;
                current = current->left;
            } else {
                *link = &current->right;
                current = current->right;
            }
        }
        *node = nullptr;
        return false;
    }

    const CBtIndex<T*>& index() const { return m_index; }
    const Node* root() const { return m_root; }

private:
    T* hang(Node** link, const T& key) {
        Node* created = new Node(key);
        *link = created;
        m_index.push_back(&created->value);
        return &created->value;
    }

    Node* m_root = nullptr;
    CBtIndex<T*> m_index;
};

}  // namespace fendrel
