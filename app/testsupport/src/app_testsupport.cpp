// The library's fakes are in the files listed beside this one in CMakeLists.txt.
namespace wb::apptest {}
