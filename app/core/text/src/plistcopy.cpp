/*
 * Hands arrays and dictionaries to their own deepCopy, chosen by the value's type, and lets other
 * values pass straight through.
 */
#include "wb/plistcopy.h"

wb::PlistArray MakeMutableArrayCopy(const wb::PlistArray& array) { return array.deepCopy(); }

wb::PlistDict MakeMutableDictionaryCopy(const wb::PlistDict& dict) { return dict.deepCopy(); }

wb::PlistValue MakeMutablePlistCopy(const wb::PlistValue& value) {
    if (value.isArray()) return MakeMutableArrayCopy(value.toArray());
    if (value.isDict()) return MakeMutableDictionaryCopy(value.toDict());
    return value;
}
