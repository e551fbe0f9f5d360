/*
 * Collects property-list nodes in a list whose positions serve as the archive's UIDs, then writes
 * them out as a binary keyed archive. Callers add classes and values first and use the returned
 * numbers in later objects, ending with the root passed to bytes(). References are not checked,
 * which lets tests build broken archives on purpose.
 */
#pragma once

// Assembles keyed archives object by object, for forms the program's
// archiver never writes: the platform's variants and damaged data.

#include <QByteArray>

#include <plist/plist.h>

#include <initializer_list>
#include <utility>
#include <vector>

class KeyedArchiveBuilder {
public:
    // UID 0 is the "$null" string, which keyed archives use for a nil reference, so the first node
    // added gets UID 1.
    KeyedArchiveBuilder() { mObjects.push_back(plist_new_string("$null")); }
    ~KeyedArchiveBuilder()
    {
        for (plist_t node : mObjects)
            plist_free(node);
    }

    static plist_t uid(uint64_t n) { return plist_new_uid(n); }
    static plist_t string(const char* s) { return plist_new_string(s); }
    static plist_t integer(int64_t n) { return plist_new_uint(uint64_t(n)); }
    static plist_t real(double v) { return plist_new_real(v); }
    static plist_t data(const QByteArray& d) { return plist_new_data(d.constData(), uint64_t(d.size())); }

    // Takes over the node, which must not be freed or added again by the caller.
    uint64_t add(plist_t node)
    {
        mObjects.push_back(node);
        return mObjects.size() - 1;
    }

    // Names run from the class itself up to its base class. The first one is also the
    // "$classname", so the list must not be empty.
    uint64_t classNamed(std::initializer_list<const char*> names)
    {
        plist_t node = plist_new_dict();
        plist_t list = plist_new_array();
        for (const char* n : names)
            plist_array_append_item(list, plist_new_string(n));
        plist_dict_set_item(node, "$classes", list);
        plist_dict_set_item(node, "$classname", plist_new_string(*names.begin()));
        return add(node);
    }

    // A keyed object of the class with the fields (each node is taken).
    uint64_t object(uint64_t classUid, std::initializer_list<std::pair<const char*, plist_t>> fields)
    {
        plist_t node = plist_new_dict();
        plist_dict_set_item(node, "$class", plist_new_uid(classUid));
        for (const auto& [key, value] : fields)
            plist_dict_set_item(node, key, value);
        return add(node);
    }

    // Replaces an object already added (for references to later objects).
    void replace(uint64_t index, plist_t node)
    {
        // The index must come from an earlier add. The slot stays where it is, so UIDs that
        // already point to it now reach the new node.
        plist_free(mObjects[index]);
        mObjects[index] = node;
    }

    static plist_t uidArray(std::initializer_list<uint64_t> uids)
    {
        plist_t list = plist_new_array();
        for (uint64_t u : uids)
            plist_array_append_item(list, plist_new_uid(u));
        return list;
    }

    QByteArray bytes(uint64_t root, const char* archiver = "NSKeyedArchiver")
    {
        plist_t archive = plist_new_dict();
        plist_dict_set_item(archive, "$archiver", plist_new_string(archiver));
        plist_t objects = plist_new_array();
        // The archive frees its children, and the builder frees its own nodes later, so the
        // archive gets copies. This also lets bytes() be called more than once.
        for (plist_t node : mObjects)
            plist_array_append_item(objects, plist_copy(node));
        plist_dict_set_item(archive, "$objects", objects);
        plist_t top = plist_new_dict();
        plist_dict_set_item(top, "root", plist_new_uid(root));
        plist_dict_set_item(archive, "$top", top);
        plist_dict_set_item(archive, "$version", plist_new_uint(100000));
        char* out = nullptr;
        uint32_t length = 0;
        plist_to_bin(archive, &out, &length);
        // The bytes are copied here, before the library's buffer is released.
        QByteArray result(out, qsizetype(length));
        plist_to_bin_free(out);
        plist_free(archive);
        return result;
    }

private:
    // Owned nodes, where a node's index is its UID.
    std::vector<plist_t> mObjects;
};
