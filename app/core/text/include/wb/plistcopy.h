#pragma once
// Deep mutable copies of property lists: every nested array and dictionary of the copy is
// new, so changing the copy never changes the original. Safe on any thread as long as the
// original is not changed meanwhile.

#include "wb/plist.h"

wb::PlistArray MakeMutableArrayCopy(const wb::PlistArray& array);
wb::PlistDict MakeMutableDictionaryCopy(const wb::PlistDict& dict);
// A deep copy of an array or dictionary; any other value is returned as it is (values are
// copied by value anyway).
wb::PlistValue MakeMutablePlistCopy(const wb::PlistValue& value);
