// The shared library corvane_platform is made of the platform's static modules,
// linked whole; this file gives the library a translation unit of its own.
namespace corvane::platform {
const char* LibraryName() { return "corvane_platform"; }
}  // namespace corvane::platform
